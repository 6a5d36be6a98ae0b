#pragma once
// The skin-care screen on the beauty stage, with small layouts of its own: a face with
// every element the screen uses and a tool bar with the thirteen tools on its first page.
#include <string>

#include "engine/Types.h"
#include "game/beauty/MaskToolTable.h"
#include "game/beauty/MaskToolView.h"
#include "game/beauty/MaskView.h"
#include "tests/beauty/BeautyStage.h"

namespace beauty_test {

// Face elements (UI coordinates = world coordinates on a 768 x 1024 window).
inline const char* kMaskLayout = R"({"root": {"type": "node", "size": [768, 1024], "children": [
  {"type": "node", "name": "face", "x": 184, "y": 300, "size": [400, 400], "children": [
    {"type": "sprite", "name": "yanpi", "x": 200, "y": 250, "size": [200, 40]},
    {"type": "sprite", "name": "ganzao", "x": 200, "y": 200, "size": [400, 400]},
    {"type": "sprite", "name": "zangwu", "x": 200, "y": 100, "size": [120, 120], "opacity": 7},
    {"type": "sprite", "name": "heiyanquan1", "x": 120, "y": 220, "size": [60, 30]},
    {"type": "sprite", "name": "heiyanquan2", "x": 280, "y": 220, "size": [60, 30]},
    {"type": "sprite", "name": "ximiannai", "x": 200, "y": 200, "size": [400, 400]},
    {"type": "sprite", "name": "shuangfushui", "x": 200, "y": 200, "size": [400, 400]},
    {"type": "sprite", "name": "mianmo", "x": 200, "y": 200, "size": [400, 400]},
    {"type": "sprite", "name": "jinghuaye", "x": 200, "y": 200, "size": [400, 400]},
    {"type": "sprite", "name": "bushui", "x": 200, "y": 330, "size": [120, 80]}
  ]},
  {"type": "sprite", "name": "shuiguopian1", "x": 304, "y": 550, "size": [70, 70]},
  {"type": "sprite", "name": "shuiguopian2", "x": 464, "y": 550, "size": [70, 70]},
  {"type": "sprite", "name": "yantie1", "x": 304, "y": 480, "size": [70, 40]},
  {"type": "sprite", "name": "yantie2", "x": 464, "y": 480, "size": [70, 40]},
  {"type": "node", "name": "zamei", "children": [
    {"type": "sprite", "name": "mao", "x": 300, "y": 650, "size": [30, 30]},
    {"type": "sprite", "name": "mao", "x": 310, "y": 650, "size": [30, 30]}
  ]}
]}})";

// The thirteen tools on page 1 (y = 60, spaced 56 apart), the fixed drop nodes on their pages.
inline std::string maskToolLayout() {
    const char* names[] = {"ximiannai",    "pentou1",        "shuangfushui", "shou",   "mianmoping",
                           "shuiguopian1", "pentou2",        "jinghuaping",  "bushui", "yantie",
                           "niezi",        "hufushuangping", "fendiping"};
    std::string page1;
    for (int i = 0; i < 13; ++i)
        page1 += std::string(i ? "," : "") + R"({"type": "sprite", "name": ")" + names[i] +
                 R"(", "tag": 1, "x": )" + std::to_string(48 + i * 56) +
                 R"(, "y": 60, "size": [50, 50]})";
    auto page = [](int i, const std::string& children) {
        return R"(,{"type": "node", "name": "tool)" + std::to_string(i) + R"(", "x": )" +
               std::to_string((i - 1) * 768) + R"(, "children": [)" + children + "]}";
    };
    auto fixed = [](const char* name) {
        return std::string(R"({"type": "sprite", "name": ")") + name +
               R"(", "tag": 1, "x": 300, "y": 60, "size": [50, 50]})";
    };
    return R"({"root": {"type": "node", "size": [768, 1024], "children": [
      {"type": "sprite", "name": "bg", "x": 384, "y": 60, "size": [768, 120]},
      {"type": "node", "name": "tool", "children": [{"type": "node", "name": "tool1", "children": [)" +
           page1 + "]}" + page(2, fixed("mianmo")) + page(3, "") + page(4, fixed("jinghua")) +
           page(5, "") + page(6, fixed("hufushuang") + "," + fixed("fendi")) + "]}]}}";
}

class MaskStage : public BeautyStage {
  protected:
    void SetUp() override {
        BeautyStage::SetUp();
        writeFile("1.csb", kMaskLayout);
        writeFile("1_ui.csb", maskToolLayout());
        for (const char* copy :
             {"ss_1/ss_shiyong/ss_xiaoshou2.png", "ss_1/ss_shiyong/ss_huasa.png",
              "ss_1/ss_shiyong/ss_shuangfushui1.png", "ss_1/ss_shiyong/ss_xiaoshou1.png",
              "ss_1/ss_shiyong/ss_niezi1.png", "ss_1/ss_shiyong/ss_niezi2.png"})
            picture(copy);
        screen = vg::MaskView::create();
        scene->addChild(screen);
        run(2.1f);  // the tool bar comes 1.5 s after the build and slides in over 0.5 s
        bar = screen->getMaskToolView();
        ASSERT_NE(bar, nullptr);
    }

    ge::Node* ui(const char* name) { return screen->getUINode()->getChildByName(name); }
    ge::Node* face(const char* name) { return screen->getFaceChild(name); }

    /// The world place of a tool on the bar's first page.
    ge::Vec2 toolAt(const char* name) {
        ge::Node* page = bar->getToolNode()->getChildByName("tool1");
        ge::Node* tool = page->getChildByName(name);
        return page->convertToWorldSpace(tool->getPosition());
    }

    /// Pulls the tool up out of the bar and waits for the copy to settle at 1.2 x.
    void pull(const char* name) {
        ge::Vec2 at = toolAt(name);
        touchDown(at);
        touchMove(at + ge::Vec2(0, 70));
        run(0.6f);
        finger_ = at + ge::Vec2(0, 70);
    }

    /// Moves the finger so that the tool's brush point lands on `point`.
    void brushTo(const char* name, const ge::Vec2& point) {
        const vg::MASK_TOOL& tool = vg::getMaskTools()[vg::findMaskTool(name)];
        ge::Sprite* copy = bar->getDropingView();
        ASSERT_NE(copy, nullptr);
        ge::Vec2 offset(tool.kx * copy->getContentSize().width * copy->getScaleX(),
                        tool.ky * copy->getContentSize().height * copy->getScaleY());
        finger_ = point - offset;
        touchMove(finger_);
    }

    void release() {
        touchUp(finger_);
        run(0.4f);  // the copy flies home
    }

    /// Picks a tool up and puts it straight back.
    void useTool(const char* name) {
        pull(name);
        release();
    }

    ge::Vec2 worldOf(ge::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }

    vg::MaskView* screen = nullptr;
    vg::MaskToolView* bar = nullptr;

  private:
    ge::Vec2 finger_;
};

}  // namespace beauty_test
