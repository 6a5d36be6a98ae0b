/*
 * Builds a complete makeup screen from generated JSON layouts and plain-coloured pictures, so that
 * tests can paint, tap and drag without the game's real assets. The layout functions return text,
 * which the fixture writes to files before a screen is created from them. A test normally calls
 * open(), which builds the screen, lets its bars arrive and fills the shared screen, bar and list
 * pointers. The drag helpers then work in the order pull, moveFinger, release and share the last
 * finger position. Node names and page numbers in the layouts are what the lookups rely on, so
 * both have to change together.
 */
#pragma once
// The makeup screens on the beauty stage with small layouts of their own: a face with its six
// painted layers (transparent starting pictures, opaque source pictures), the brush bar with
// every brush on its page, and the item strip.
#include <string>

#include "game/beauty/MakeUpCharacter.h"
#include "game/beauty/MakeUpListView.h"
#include "game/beauty/MakeUpToolView.h"
#include "game/beauty/MakeUpView.h"
#include "game/paint/DrawManager.h"
#include "game/state/DataManager.h"
#include "tests/beauty/BeautyStage.h"

namespace beauty_test {

/// The makeup screen's layout with its layer pictures taken from `folder` (and `variant`
/// for lashes and lipstick).
inline std::string makeUpLayout(const std::string& folder, const std::string& variant) {
    // The flag says whether the variant goes between folder and file name. With variant "nv1/" the
    // lashes come from folder + "nv1/ss_jiemao0.png", while the brows stay at folder +
    // "ss_meimao1_1.png". An empty variant makes both paths alike.
    struct {
        const char* name;
        const char* start;
        bool variant;
    } layers[] = {{"meimao", "ss_meimao1_1.png", false}, {"jiemao", "ss_jiemao0.png", true},
                  {"yanxian", "ss_yanxian1.png", false}, {"yanying", "ss_yanying0.png", false},
                  {"saihong", "ss_saihong0.png", false}, {"kouhong", "ss_kouhong1.png", true}};
    // The eyes come first and without a comma, so each layer added below can start with one and
    // the JSON list stays valid.
    std::string children = R"({"type": "sprite", "name": "yanjing", "x": 200, "y": 250})";
    for (const auto& layer : layers)
        children += std::string(R"(,{"type": "sprite", "name": ")") + layer.name +
                    R"(", "x": 200, "y": 200, "file": ")" + folder +
                    (layer.variant ? variant : "") + layer.start + "\"}";
    return R"({"root": {"type": "node", "size": [768, 1024], "children": [
      {"type": "sprite", "name": "toufahou", "x": 384, "y": 520, "size": [300, 300]},
      {"type": "node", "name": "face", "x": 384, "y": 500, "anchor": [0.5, 0.5], "size": [400, 400], "children": [)" +
           children + R"(]},
      {"type": "sprite", "name": "toufa", "x": 384, "y": 600, "size": [300, 300]},
      {"type": "sprite", "name": "toushi", "x": 384, "y": 760, "size": [80, 80]},
      {"type": "sprite", "name": "erhuan", "x": 200, "y": 450, "size": [30, 30]}]}})";
}

inline std::string brushBarLayout() {
    // With tip set, the brush gets a child named "tou", the node whose picture changes when an
    // item is picked. Bottles and dress-up tools have none.
    auto tool = [](const char* name, int x, bool tip) {
        return std::string(R"({"type": "sprite", "name": ")") + name + R"(", "x": )" +
               std::to_string(x) + R"(, "y": 60, "size": [40, 80])" +
               (tip ? R"(, "children": [{"type": "sprite", "name": "tou", "x": 20, "y": 70}])"
                    : "") +
               "}";
    };
    // Pages stand side by side, one window width apart: page 3 starts at x = (3 - 1) * 768 = 1536.
    // Each page but the first brings its own leading comma, so page 1 has to be joined first.
    auto page = [](int i, const std::string& tools) {
        return std::string(i > 1 ? "," : "") + R"({"type": "node", "name": "tool)" +
               std::to_string(i) + R"(", "x": )" + std::to_string((i - 1) * 768) +
               R"(, "children": [)" + tools + "]}";
    };
    std::string pages =
        page(1, tool("yanjing", 100, false) + "," + tool("toufa", 200, false) + "," +
                    tool("toushi", 300, false) + "," + tool("erhuan", 400, false)) +
        page(2, tool("yanyingping", 100, false) + "," + tool("yanying", 200, true) + "," +
                    tool("yanxian", 300, true)) +
        page(3, tool("jiemaoping1", 100, false) + "," + tool("jiemao1", 160, true) + "," +
                    tool("jiemaoping2", 260, false) + "," + tool("jiemao2", 320, true) + "," +
                    tool("jiemaoping3", 420, false) + "," + tool("jiemao3", 480, true)) +
        page(4, tool("meimao1", 100, true) + "," + tool("meimao2", 200, true) + "," +
                    tool("meimao3", 300, true)) +
        page(5, tool("saihongping", 100, false) + "," + tool("saihong", 200, true) + "," +
                    tool("kouhong", 300, true)) +
        page(6, "");
    return R"({"root": {"type": "node", "size": [768, 1024], "children": [
      {"type": "sprite", "name": "bg", "x": 384, "y": 60, "size": [768, 120]},
      {"type": "node", "name": "tool", "children": [)" +
           pages + "]}]}}";
}

inline const char* kListLayout = R"({"root": {"type": "node", "size": [768, 1024], "children": [
  {"type": "sprite", "name": "bg", "x": 688, "y": 512, "size": [160, 1024]},
  {"type": "node", "name": "quyu", "x": 613, "y": 112, "size": [150, 800]}]}})";

class MakeUpStage : public BeautyStage {
  protected:
    // The base stage comes first, then the two layouts that both girls' screens share. The girl's
    // own layout waits for build(), which knows her folder.
    void SetUp() override {
        BeautyStage::SetUp();
        writeFile("2_ui.csb", brushBarLayout());
        writeFile("list.csb", kListLayout);
    }

    /// Writes the girl's layout and pictures and puts her screen on the stage, bars to come.
    template <class Screen>
    void build(const std::string& layout, const std::string& folder, const std::string& variant) {
        // Layout and pictures are written before the screen is created, so they are there when it
        // loads them. Screen has to be MakeUpView or a class derived from it, since the result is
        // kept in that pointer.
        writeFile(layout, makeUpLayout(folder, variant));
        // Alpha 0 everywhere, so any pixel with alpha later on was painted.
        for (const char* start :
             {"ss_meimao1_1.png", "ss_yanxian1.png", "ss_yanying0.png", "ss_saihong0.png"})
            picture(folder + start, 200, 200, ge::Color4B(0, 0, 0, 0));
        // These two must match the layers flagged as variant in makeUpLayout(), otherwise the
        // layout names pictures that were not written.
        for (const char* start : {"ss_jiemao0.png", "ss_kouhong1.png"})
            picture(folder + variant + start, 200, 200, ge::Color4B(0, 0, 0, 0));
        screen = Screen::create();
        scene->addChild(screen);
    }

    /// Builds her screen and waits until its bars are in.
    template <class Screen>
    void open(const std::string& layout, const std::string& folder, const std::string& variant) {
        build<Screen>(layout, folder, variant);
        // The bar and the list are fetched only after this wait. After build() alone both pointers
        // are still null, so tests that need them have to use open().
        run(2.1f);
        bar = screen->getMakeUpToolView();
        list = screen->getMakeUpListView();
        // ASSERT macros need a function that returns void, which is why open() hands its results
        // over through the members.
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(list, nullptr);
    }

    void showPage(int page) {
        // The page number is set first because onInitPage() is not told which page to show.
        bar->setCurrentPage(page);
        bar->onInitPage(true);
        run(0.3f);
    }

    // Pages count from 1. The chain does not check for null, so the page and the name have to
    // exist in brushBarLayout().
    ge::Node* tool(int page, const char* name) {
        return bar->getToolNode()
            ->getChildByName("tool" + std::to_string(page))
            ->getChildByName(name);
    }
    ge::Vec2 toolAt(int page, const char* name) {
        // A node's position is given in its parent's space, so the parent converts it. The result
        // moves with the pages: call showPage() first for a brush that is to be touched.
        ge::Node* node = tool(page, name);
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    ge::Sprite* layer(const char* name) { return screen->getLayer(name); }

    /// Pulls a brush out of its page and waits for the copy to settle.
    void pull(int page, const char* name) {
        showPage(page);
        // Brushes stand at y = 60 and the bar's background reaches up to 120, so 70 further up the
        // finger is at 130, clear of the bar.
        finger = toolAt(page, name) + ge::Vec2(0, 70);
        touchDown(toolAt(page, name));
        touchMove(finger);
        run(0.6f);
    }
    void moveFinger(const ge::Vec2& to) {
        // Remembered so that release() lifts the finger where it last was.
        finger = to;
        touchMove(finger);
    }
    void release() {
        // Lifts at the stored position, so pull() or moveFinger() must have set it. The wait lets
        // the copy go home before the next drag.
        touchUp(finger);
        run(0.4f);
    }

    vg::MakeUpView* screen = nullptr;
    vg::MakeUpToolView* bar = nullptr;
    vg::MakeUpListView* list = nullptr;
    ge::Vec2 finger;
};

}  // namespace beauty_test
