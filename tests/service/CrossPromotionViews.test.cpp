// The cross-promotion views in the running game: the more-games list, the exit popup and
// the title and top-bar widgets, against loopback services.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/RenderView.h"
#include "engine/ScrollView.h"
#include "game/service/LumoAppBaseView.h"
#include "game/service/LumoAppDiTuView.h"
#include "game/service/LumoAppHomeView.h"
#include "game/service/LumoAppManager.h"
#include "game/service/LumoAppView.h"
#include "game/shell/ButtonLayer.h"
#include "game/shell/MainLayer.h"
#include "game/shell/ScreenManager.h"
#include "game/state/DataManager.h"
#include "tests/service/ServiceGame.h"

using namespace vg;

using namespace service_test;

namespace {

// An idle manager with an empty list does not count as loaded, so a failed or unstarted request
// cannot satisfy a wait on this.
bool listLoaded() {
    return LumoAppManager::getInstance()->getIsLoadIdle() &&
           !LumoAppManager::getInstance()->getAppList().empty();
}

/// Visible slots of a container, and their tags.
std::vector<int> shownTags(ge::Node* container) {
    std::vector<int> tags;
    // A missing container reads as no slots, so the caller's comparison fails instead of the test
    // crashing.
    if (!container) return tags;
    for (ge::Node* slot : container->getChildren()) {
        if (slot->isVisible()) tags.push_back(slot->getTag());
    }
    return tags;
}

// The rows are the children of the page's "app" node, and each row has an "app" node of its own
// that holds its slots. Without the outer node the result is empty, which the tests take as the
// list not being there yet.
std::vector<ge::Node*> rowsOf(LumoAppView* view) {
    ge::Node* rows = view->getUINode()->getChildByName("app");
    return rows ? rows->getChildren() : std::vector<ge::Node*>();
}

// A slot still waits while it has a spinner or its icon is hidden. Hidden slots are skipped, as a
// short last row leaves some unused. A page without rows gives true, so check that there are rows
// before relying on this.
bool allIconsShown(LumoAppView* view) {
    for (ge::Node* row : rowsOf(view)) {
        for (ge::Node* slot : row->getChildByName("app")->getChildren()) {
            if (!slot->isVisible()) continue;
            if (slot->getChildByName("loader_view") || !slot->getChildByName("icon")->isVisible())
                return false;
        }
    }
    return true;
}

/// The game on its title screen with the real service's list loaded.
struct WithRealService : ::testing::Test {
    // The service is declared before the game because the game's initialiser asks it for its
    // address; it is also destroyed after the game, which may talk to it until then.
    RealService service;
    ServiceGame game{service.url()};
    void SetUp() override {
        ASSERT_TRUE(service.started());
        // The language is set before the launch, so the game finds it from its first frame; the
        // picture names expected in the tests below are the English ones.
        game.harness().host().setReturn("getLanguage", std::string("en"));
        game.harness().launch();
        ASSERT_TRUE(game.runUntil(listLoaded));
        game.harness().step(4.f);
        ASSERT_EQ(game.harness().currentScene(), SCENE_HOME);
    }
    // Adds the page to the running scene and steps past its entrance, during which it ignores
    // taps. The scene holds the page, so the pointer is good while the page stays there.
    LumoAppView* openList() {
        LumoAppView* view = LumoAppView::create();
        ServiceGame::scene()->addChild(view);
        game.harness().step(0.4f);
        return view;
    }
};

/// A node's box in world points.
ge::Rect worldBoxOf(ge::Node* node) {
    // Two opposite corners are mapped, which takes in the position and scale of the node and its
    // parents. For a rotated node they would not span the whole box.
    const ge::Size size = node->getContentSize();
    const ge::Vec2 low = node->convertToWorldSpace(ge::Vec2());
    const ge::Vec2 high = node->convertToWorldSpace(ge::Vec2(size.width, size.height));
    return ge::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// A point exactly on the window's edge counts as outside.
bool onWindow(const ge::Vec2& point) {
    const ge::Size window = ge::Director::getInstance()->getVisibleSize();
    return point.x > 0.f && point.x < window.width && point.y > 0.f && point.y < window.height;
}

/// Relative luminance of an sRGB colour, as WCAG defines it.
double luminance(const uint8_t* rgb) {
    double sum = 0.0;
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
        // Each channel is made linear before weighting, and the weights add up to 1, so black
        // gives 0 and white 1. A mid grey of 128 gives about 0.216, not 0.5.
        const double c = rgb[i] / 255.0;
        sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

/// The strongest WCAG contrast between a drawn spinner and the page just around it (the
/// median of a ring outside its dots), read off the frame the player sees.
double contrastOnScreen(ge::Node* spinner) {
    ge::Director* director = ge::Director::getInstance();
    // The scene is drawn first so that the captured frame shows the state the test has just
    // reached.
    director->drawScene();
    ge::Image* frame = director->getRenderView()->captureFrame();
    // A real contrast is at least 1, so 0 fails every minimum a caller may sensibly set.
    if (!frame) return 0.0;
    const ge::Size window = director->getVisibleSize();
    const double perPoint = frame->getWidth() / double(window.width);
    const ge::Vec2 centre = GameHarness::centreOf(spinner);
    // The bottom edge is measured as a vector in world points, so its length stays the same
    // however far the spinner has turned. Its x part alone would shrink with the angle.
    const ge::Vec2 side =
        spinner->convertToWorldSpace(ge::Vec2(spinner->getContentSize().width, 0)) -
        spinner->convertToWorldSpace(ge::Vec2());
    const double radius = std::hypot(side.x, side.y) * 0.5 * perPoint;
    // World y grows upwards and picture rows grow downwards, hence the flip: in a frame 1024
    // pixels high at one pixel per point, a centre at y = 800 lies on row 224.
    const double cx = centre.x * perPoint, cy = frame->getHeight() - centre.y * perPoint;
    // Coordinates are clamped, so a ring that reaches past the frame samples its border pixels.
    // The pointer goes into the frame's own data, four bytes to a pixel, and must not be used
    // after the release below.
    auto pixel = [&](double x, double y) -> const uint8_t* {
        const int px = std::clamp(int(x), 0, frame->getWidth() - 1);
        const int py = std::clamp(int(y), 0, frame->getHeight() - 1);
        return frame->getData() + (size_t(py) * frame->getWidth() + px) * 4;
    };
    std::vector<double> ring;
    // The 48 samples stand 7.5 degrees apart, at 1.3 times the radius so that they miss the
    // spinner itself.
    for (int k = 0; k < 48; ++k) {
        const double a = k * 2.0 * M_PI / 48.0;
        ring.push_back(
            luminance(pixel(cx + 1.3 * radius * std::cos(a), cy + 1.3 * radius * std::sin(a))));
    }
    // The median keeps a few stray samples from passing for the page: if 10 of the 48 fall on a
    // brighter picture, entry 24 in sorted order still comes from the other 38.
    std::nth_element(ring.begin(), ring.begin() + 24, ring.end());
    const double page = ring[24];
    double strongest = 1.0;
    for (double y = cy - radius; y <= cy + radius; y += 1.0) {
        for (double x = cx - radius; x <= cx + radius; x += 1.0) {
            // The scan covers a square; its corners lie outside the spinner's circle and would
            // measure the surroundings.
            if (std::hypot(x - cx, y - cy) > radius) continue;
            const double l = luminance(pixel(x, y));
            // The lighter value goes on top, so the ratio is the same for a light spinner on a
            // dark page and the reverse. Equal colours give 1, white on black 1.05 / 0.05 = 21.
            // One pixel that stands out is enough to set the result.
            strongest =
                std::max(strongest, (std::max(l, page) + 0.05) / (std::min(l, page) + 0.05));
        }
    }
    frame->release();
    return strongest;
}

// Three to one is the least a part of the picture that says something may have on its page.
constexpr double kPlainlyVisible = 3.0;

/// The more-games page while its list is missing: the title whole in the top part of the
/// window, a turning spinner on the window, no rows.
void expectWaitingPage(LumoAppView* view, GameHarness& harness) {
    const ge::Size window = ge::Director::getInstance()->getVisibleSize();
    const ge::Rect title = worldBoxOf(view->getUINode()->getChildByName("biaoti"));
    EXPECT_GE(title.getMinX(), 0.f);
    EXPECT_LE(title.getMaxX(), window.width);
    EXPECT_LE(title.getMaxY(), window.height);
    // The title's lower edge has to be above three quarters of the height, so the whole title lies
    // in the top quarter.
    EXPECT_GT(title.getMinY(), window.height * 0.75f);
    ge::Node* spinner = view->getUINode()->getChildByName("loader_view");
    // A failed ASSERT leaves this helper but not the test that called it, so the caller goes on
    // with its own steps.
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isVisible());
    EXPECT_TRUE(onWindow(GameHarness::centreOf(spinner)));
    const float angle = spinner->getRotation();
    // The check itself moves the game on by a quarter of a second, which callers that count time
    // must allow for.
    harness.step(0.25f);
    EXPECT_NE(spinner->getRotation(), angle) << "it turns";
    EXPECT_GE(contrastOnScreen(spinner), kPlainlyVisible) << "the spinner fades into the page";
    EXPECT_TRUE(rowsOf(view).empty());
}

/// The page leaves through its back button.
void expectBackLeaves(LumoAppView* view, GameHarness& harness) {
    // The extra reference keeps the page alive once its parent has let go of it, so that getParent
    // can still be asked; the release at the end gives it back. The page must have finished its
    // entrance before this is called, or the tap is ignored.
    view->retain();
    harness.tap(GameHarness::centreOf(view->getChildByName("fanhui")->getChildByName("fanhui")));
    harness.step(0.5f);
    EXPECT_EQ(view->getParent(), nullptr);
    view->release();
}

}  // namespace

// With no service, or one that always fails, the page waits calmly and can be left.
class MoreGamesWithoutAList : public ::testing::TestWithParam<const char*> {};

TEST_P(MoreGamesWithoutAList, ShowsItsTitleAndASpinnerAndStaysUsable) {
    const std::string kind = GetParam();
    ScriptedService service;
    // The address is taken while the service runs. After stop() the game still gets a well-formed
    // address, but one where nobody answers.
    std::string url = service.url();
    if (kind == "no service") service.stop();
    if (kind == "failing") service.reply("/v1/api/appList", {500, "{}"});
    if (kind == "garbled") service.reply("/v1/api/appList", {200, "<html>busy", "text/html"});
    ServiceGame game(url);
    game.harness().launch();
    game.harness().step(0.1f);
    LumoAppView* view = LumoAppView::create();
    ServiceGame::scene()->addChild(view);
    game.harness().step(0.4f);
    expectWaitingPage(view, game.harness());
    // The page keeps asking, once a second, and keeps waiting.
    if (kind != "no service")
        EXPECT_TRUE(game.runUntil([&] { return service.requestCount("/v1/api/appList") >= 3; }));
    else
        game.runUntil([] { return false; }, 1.f);
    // Looked at again after several tries, since a failed or garbled answer must not end the
    // waiting, leave rows behind or stop the spinner.
    expectWaitingPage(view, game.harness());
    // Dropping the calls recorded so far makes the count below speak for this tap and drag alone.
    game.harness().host().clear();
    const ge::Vec2 middle(384.f, 512.f);
    game.harness().tap(middle);
    game.harness().drag(middle, middle + ge::Vec2(0.f, 200.f), 0.3f);
    EXPECT_EQ(game.harness().host().count("onOpenOther"), 0);
    expectWaitingPage(view, game.harness());
    expectBackLeaves(view, game.harness());
}

INSTANTIATE_TEST_SUITE_P(Services, MoreGamesWithoutAList,
                         ::testing::Values("no service", "failing", "garbled"),
                         [](const auto& test) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "no service" becomes "no_service".
                             std::string name = test.param;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(MoreGamesWithASlowService, TheSpinnerGivesWayToTheRowsUnderTheSameTitle) {
    ScriptedService service;
    // The last value, true, has the reply held until letHeldRepliesGo(), so the test decides when
    // the list arrives instead of racing it.
    service.reply("/v1/api/appList",
                  {200, listReply(6, 0, service.url() + "/icons"), "application/json", true});
    ServiceGame game(service.url());
    game.harness().launch();
    game.harness().step(0.1f);
    LumoAppView* view = LumoAppView::create();
    ServiceGame::scene()->addChild(view);
    game.harness().step(0.4f);
    // The condition is never met, so this runs to its limit; the assertion after it makes sure
    // that the list is still missing.
    game.runUntil([] { return false; }, 0.5f);  // many seconds of frames
    ASSERT_FALSE(listLoaded()) << "the reply is held back";
    expectWaitingPage(view, game.harness());
    // The title's place is noted while the page waits, to be compared with its place once the rows
    // are there: the title must not jump.
    const ge::Rect waiting = worldBoxOf(view->getUINode()->getChildByName("biaoti"));

    service.letHeldRepliesGo();
    ASSERT_TRUE(game.runUntil([view] { return !rowsOf(view).empty(); }));
    EXPECT_EQ(view->getUINode()->getChildByName("loader_view"), nullptr);
    const ge::Rect shown = worldBoxOf(view->getUINode()->getChildByName("biaoti"));
    EXPECT_FLOAT_EQ(shown.getMinX(), waiting.getMinX());
    EXPECT_FLOAT_EQ(shown.getMinY(), waiting.getMinY());
    // Six apps at four to a row fill one row and leave two for the second.
    ASSERT_EQ(rowsOf(view).size(), 2u);
    ge::Node* first = rowsOf(view)[0]->getChildByName("app")->getChildren()[0];
    EXPECT_TRUE(first->isVisible());
    const ge::Vec2 slot = GameHarness::centreOf(first);
    EXPECT_TRUE(onWindow(slot));
    EXPECT_LT(slot.y, shown.getMinY()) << "the rows stand below the title";
    expectBackLeaves(view, game.harness());
}

// Slots whose icons are on their way show a spinner that stands out from the slot; once an
// icon has come and been refused, the slot shows its empty frame instead of turning for ever.
TEST(MoreGamesIcons, WaitWithAVisibleSpinnerAndARefusedOneShowsTheEmptyFrame) {
    ScriptedService service;
    service.reply("/v1/api/appList", {200, listReply(2, 0, service.url() + "/icons")});
    // The reply has status 200 and an image type but a body that is no picture, so the refusal has
    // to come from reading the data, not from the reply's status. It is held back to give the test
    // time to see the spinner.
    service.reply("/icons/puddle_jump_pets.png", {200, "not a picture", "image/png", true});
    ServiceGame game(service.url());
    game.harness().launch();
    game.harness().step(0.1f);
    LumoAppView* view = LumoAppView::create();
    ServiceGame::scene()->addChild(view);
    ASSERT_TRUE(game.runUntil([view] { return !rowsOf(view).empty(); }));
    game.harness().step(0.3f);
    ge::Node* slot = rowsOf(view)[0]->getChildByName("app")->getChildren()[0];
    ge::Node* spinner = slot->getChildByName("loader_view");
    ASSERT_NE(spinner, nullptr) << "the icon is held back: its slot waits";
    EXPECT_GE(contrastOnScreen(spinner), kPlainlyVisible) << "the slot's spinner fades away";

    service.letHeldRepliesGo();
    ASSERT_TRUE(game.runUntil([slot] { return !slot->getChildByName("loader_view"); }, 3.f))
        << "a refused icon leaves its slot spinning";
    // The empty frame is drawn by the icon node itself, so that node has to be visible although no
    // picture came.
    EXPECT_TRUE(slot->getChildByName("icon")->isVisible());
    // Further frames give a repeated request the chance to show up; the count of 1 below would
    // mean little right after the refusal.
    game.runUntil([] { return false; }, 1.f);
    EXPECT_EQ(service.requestCount("/icons/puddle_jump_pets.png"), 1u);
    expectBackLeaves(view, game.harness());
}

TEST_F(WithRealService, MoreGamesListsNineAppsInRowsOfFourFourOne) {
    LumoAppView* view = openList();
    const std::vector<ge::Node*> rows = rowsOf(view);
    ASSERT_EQ(rows.size(), 3u);
    // The tags are the apps' ids, not their positions: the nine ids run from 1 to 10 without 3,
    // which is why the first row ends at 5.
    EXPECT_EQ(shownTags(rows[0]->getChildByName("app")), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(shownTags(rows[1]->getChildByName("app")), (std::vector<int>{6, 7, 8, 9}));
    EXPECT_EQ(shownTags(rows[2]->getChildByName("app")), (std::vector<int>{10}));
    // Icons arrive one at a time while the slots poll; each is shown 80 points wide.
    ASSERT_TRUE(game.runUntil([view] { return allIconsShown(view); }));
    ge::Node* icon = rows[1]->getChildByName("app")->getChildren()[0]->getChildByName("icon");
    // The width on the page is content size times scale, so a picture 128 wide needs a scale of
    // 0.625 to come to 80.
    EXPECT_NEAR(icon->getContentSize().width * icon->getScaleX(), 80.f, 0.01f);
    EXPECT_EQ(icon->getContentSize().width, 128.f) << "the downloaded picture";
    // The report of the opened page reaches the service by a request of its own, so the count is
    // waited for, not read once.
    EXPECT_TRUE(game.runUntil([this] { return service.count("more_games") == 1; }));
}

TEST_F(WithRealService, ListTapOpensTheStore) {
    LumoAppView* view = openList();
    ge::Node* slot = rowsOf(view)[0]->getChildByName("app")->getChildren()[2];
    ASSERT_EQ(slot->getTag(), 4);
    game.harness().host().clear();
    const ge::Vec2 at = GameHarness::centreOf(slot->getChildByName("icon"));
    // The finger moves 15 points along each axis, about 21.2 in a straight line, and this must
    // still be a tap. A limit of 20 measured along that line would fail here.
    game.harness().drag(at, at + ge::Vec2(15.f, -15.f), 0.1f);
    auto calls = game.harness().host().callsTo("onOpenOther");
    ASSERT_EQ(calls.size(), 1u) << "a wobble within 20 points is a tap";
    EXPECT_EQ(std::get<std::string>(calls[0].args.at(0)),
              "https://brindlefox.example/apps/com.brindlefox.StarlightPony");
}

TEST(CrossPromotionList, LongListScrollsAndADragOpensNothing) {
    ScriptedService service;
    service.reply("/v1/api/appList", {200, listReply(22, 3, service.url() + "/icons")});
    ServiceGame game(service.url());
    game.harness().launch();
    ASSERT_TRUE(game.runUntil(listLoaded));
    game.harness().step(4.f);
    LumoAppView* view = LumoAppView::create();
    ServiceGame::scene()->addChild(view);
    game.harness().step(0.4f);
    // Six rows with a single slot in the last make 5 x 4 + 1 = 21 apps on show, the last with id
    // 22.
    ASSERT_EQ(rowsOf(view).size(), 6u);
    EXPECT_EQ(shownTags(rowsOf(view)[5]->getChildByName("app")), (std::vector<int>{22}));
    auto* scroll = dynamic_cast<ge::ScrollView*>(view->getChildByName("scroll_view"));
    ASSERT_NE(scroll, nullptr);
    // The top of the list shows first: the first row is on the screen.
    ge::Node* first = rowsOf(view)[0]->getChildByName("app")->getChildren()[0];
    const ge::Vec2 top = GameHarness::centreOf(first);
    EXPECT_GT(top.y, 0.f);
    EXPECT_LT(top.y, 1024.f);

    game.harness().host().clear();
    // y grows upwards, so the drag pushes the list up. The row has to follow by more than half of
    // the 120 points, which leaves room for a dead zone or some settling.
    game.harness().drag(top, top + ge::Vec2(0.f, 120.f), 0.3f);
    EXPECT_EQ(game.harness().host().count("onOpenOther"), 0) << "a drag opens nothing";
    EXPECT_GT(GameHarness::centreOf(first).y, top.y + 60.f) << "but scrolls the list";
}

TEST_F(WithRealService, BackButtonSlidesTheListAwayAndRestoresTheBanner) {
    // The banner is switched on beforehand so that leaving the page has something to bring back.
    DataManager::getInstance()->setBannerVisible(true);
    LumoAppView* view = LumoAppView::create();
    ServiceGame::scene()->addChild(view);
    // Cleared after the page has opened, so that the showBanner counted at the end comes from its
    // leaving.
    game.harness().host().clear();
    ge::Node* back = view->getChildByName("fanhui")->getChildByName("fanhui");
    // This tap falls at the very start of the entrance, as no frame has been stepped since the
    // page was added. The same tap half a second later is the one that works.
    game.harness().tap(GameHarness::centreOf(back));
    game.harness().step(0.5f);
    EXPECT_EQ(view->getParent(), ServiceGame::scene()) << "taps during the slide do nothing";
    game.harness().tap(GameHarness::centreOf(back));
    EXPECT_EQ(game.harness().host().count("onOpenOther"), 0);
    game.harness().step(0.5f);
    EXPECT_EQ(ServiceGame::scene()->getChildByName("scroll_view"), nullptr);
    // The page was not retained, so its pointer may be dangling by now; the scene's children are
    // searched by type instead.
    for (ge::Node* child : ServiceGame::scene()->getChildren())
        EXPECT_EQ(dynamic_cast<LumoAppView*>(child), nullptr) << "the list has left";
    EXPECT_EQ(game.harness().host().count("showBanner"), 1);
}

TEST_F(WithRealService, BackKeyOpensOneExitPopupWhoseExitEndsTheGame) {
    ge::EventDispatcher* events = ge::Director::getInstance()->getEventDispatcher();
    // The second press comes while the popup of the first is open and must not add another.
    for (int k = 0; k < 2; ++k) {
        events->dispatchKey(ge::KeyCode::BACK, true);
        events->dispatchKey(ge::KeyCode::BACK, false);
        game.harness().step(0.1f);
    }
    int popups = 0;
    for (ge::Node* child : ServiceGame::scene()->getChildren())
        popups += child->getName() == "tuichu";
    ASSERT_EQ(popups, 1);
    game.harness().step(0.4f);
    // The popup, the frame inside it and the exit button all carry the name "tuichu", so each has
    // to be looked up from the level above it.
    ge::Node* frame = ServiceGame::scene()->getChildByName("tuichu")->findDescendant("tuichu");
    // English: the non-Chinese pictures.
    EXPECT_TRUE(ServiceGame::endsWith(ServiceGame::pictureOf(frame), "tuichu/kuang2.png"));
    EXPECT_TRUE(ServiceGame::endsWith(ServiceGame::pictureOf(frame->getChildByName("tuichu")),
                                      "tuichu/tuichu1.png"));
    EXPECT_TRUE(ServiceGame::endsWith(ServiceGame::pictureOf(frame->getChildByName("gengguo")),
                                      "tuichu/tuijian1.png"));
    EXPECT_EQ(shownTags(frame->getChildByName("app")).size(), 3u);
    // Checked just before the tap, so that the ending seen afterwards can be put down to the exit
    // button.
    EXPECT_FALSE(ge::Director::getInstance()->isEnding());
    game.harness().tap(GameHarness::centreOf(frame->getChildByName("tuichu")));
    EXPECT_TRUE(ge::Director::getInstance()->isEnding());
}

TEST_F(WithRealService, ExitPopupOpensMoreGamesAndCloses) {
    // The event with false is sent without the one with true before it, and that alone must open
    // the popup.
    ge::Director::getInstance()->getEventDispatcher()->dispatchKey(ge::KeyCode::BACK, false);
    ge::Node* popup = ServiceGame::scene()->getChildByName("tuichu");
    ASSERT_NE(popup, nullptr);
    ge::Node* frame = popup->findDescendant("tuichu");
    // A tap right after opening meets the popup during its entrance and must be ignored, or the
    // popup would be gone half a second later.
    game.harness().tap(GameHarness::centreOf(frame->getChildByName("close")));
    game.harness().step(0.5f);
    ASSERT_EQ(ServiceGame::scene()->getChildByName("tuichu"), popup) << "still sliding in";

    auto listsOpen = [] {
        int lists = 0;
        for (ge::Node* child : ServiceGame::scene()->getChildren())
            lists += dynamic_cast<LumoAppView*>(child) != nullptr;
        return lists;
    };
    game.harness().tap(GameHarness::centreOf(frame->getChildByName("gengguo")));
    EXPECT_EQ(listsOpen(), 1);
    ge::Node* app = frame->getChildByName("app")->getChildren()[1];
    game.harness().step(0.5f);
    game.harness().host().clear();
    for (ge::Node* child : ServiceGame::scene()->getChildren()) {
        if (dynamic_cast<LumoAppView*>(child)) child->removeFromParent();
    }
    // Which apps the popup shows is not fixed here, so the expected address is looked up in the
    // manager by the slot's tag.
    game.harness().tap(GameHarness::centreOf(app->getChildByName("icon")));
    auto calls = game.harness().host().callsTo("onOpenOther");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::get<std::string>(calls[0].args.at(0)),
              LumoAppManager::getInstance()->getApp(app->getTag()).app_url);

    game.harness().tap(GameHarness::centreOf(frame->getChildByName("close")));
    game.harness().step(0.5f);
    EXPECT_EQ(ServiceGame::scene()->getChildByName("tuichu"), nullptr);
    // Closing the popup must not end the game; that is left to the exit button.
    EXPECT_FALSE(ge::Director::getInstance()->isEnding());
}

TEST_F(WithRealService, TitleAndTopBarWidgets) {
    // The corner button of the top bar shows the English picture for "en-US".
    ge::Node* corner = ButtonLayer::getInstance()->getCornerButton();
    ASSERT_NE(corner, nullptr);
    EXPECT_TRUE(ServiceGame::endsWith(ServiceGame::pictureOf(corner->findDescendant("app_btn")),
                                      "lumoad_shuping/app_home1.png"));
    // The title's panel holds three different apps of the list.
    ge::Node* panel = game.harness().findNode("app_btn")->getParent()->getChildByName("app");
    std::vector<int> tags = shownTags(panel);
    EXPECT_EQ(tags.size(), 3u);
    // A set drops repeated ids, so its size of three proves that no app is shown twice.
    EXPECT_EQ(std::set<int>(tags.begin(), tags.end()).size(), 3u);
    // Getting back an app with the same id shows that the tag belongs to an app of the loaded
    // list.
    for (int tag : tags) EXPECT_EQ(LumoAppManager::getInstance()->getApp(tag).id, tag);
    // Its more-games button opens the list over everything.
    game.harness().host().clear();
    ASSERT_TRUE(game.harness().tapNode("app_btn"));
    bool opened = false;
    for (ge::Node* child : ServiceGame::scene()->getChildren())
        opened = opened || dynamic_cast<LumoAppView*>(child) != nullptr;
    EXPECT_TRUE(opened);
}

TEST_F(WithRealService, MapPanelChangesAppsAndKeepsItsIconSize) {
    ScreenManager::getInstance()->changeScene(SCENE_MAP, false);
    LumoAppDiTuView* panel = nullptr;
    auto* map = dynamic_cast<BaseView*>(MainLayer::getInstance()->getUINode());
    ASSERT_NE(map, nullptr);
    // The panel is found by its type among the children of the map's UI node, and the first match
    // is taken.
    for (ge::Node* child : map->getUINode()->getChildren()) {
        if (!panel) panel = dynamic_cast<LumoAppDiTuView*>(child);
    }
    ASSERT_NE(panel, nullptr);
    ge::Node* slot = panel->getUINode()->getChildByName("app")->getChildren()[0];
    ge::Node* icon = slot->getChildByName("icon");
    // The icon may still be visible from the previous app while the next one loads, so the spinner
    // must be gone as well.
    auto iconShown = [slot, icon] {
        return icon->isVisible() && !slot->getChildByName("loader_view");
    };
    ASSERT_TRUE(game.runUntil(iconShown));
    const float width = icon->getContentSize().width * icon->getScaleX();
    EXPECT_NEAR(width, 80.f, 0.01f);
    std::set<int> seen;
    for (int refresh = 0; refresh < 4; ++refresh) {
        // The tag is noted before each wait of five seconds, giving four samples. Random picks may
        // repeat, so the test asks for no more than two different ids: 4, 4, 7, 4 would pass.
        seen.insert(slot->getTag());
        game.harness().step(5.f);
        ASSERT_TRUE(game.runUntil(iconShown));
        // The slot and icon nodes are kept across refills. Measuring each refill against the first
        // width catches a scale that builds up or is left over from the previous picture.
        EXPECT_NEAR(icon->getContentSize().width * icon->getScaleX(), width, 0.01f)
            << "a refilled slot keeps its icon size";
    }
    EXPECT_GT(seen.size(), 1u) << "a new random app every five seconds";
    game.harness().host().clear();
    game.harness().tap(GameHarness::centreOf(icon));
    auto calls = game.harness().host().callsTo("onOpenOther");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::get<std::string>(calls[0].args.at(0)),
              LumoAppManager::getInstance()->getApp(slot->getTag()).app_url);
}

TEST(LumoAppBaseView, ChoosingApps) {
    // Each row gives the number of apps, the slots, whether to draw at random, the start index and
    // the expected indices. A start of 8 among nine apps leaves one index, so the last page comes
    // out short. With no more apps than slots, a random choice returns them all in order, which is
    // why those rows can be compared exactly.
    const struct {
        int count, slots;
        bool random;
        int start;
        std::vector<int> expected;
    } cases[] = {
        {9, 4, false, 0, {0, 1, 2, 3}}, {9, 4, false, 4, {4, 5, 6, 7}}, {9, 4, false, 8, {8}},
        {2, 4, true, 0, {0, 1}},        {4, 4, true, 0, {0, 1, 2, 3}},  {0, 4, true, 0, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LumoAppBaseView::chooseAppIndices(c.count, c.slots, c.random, c.start),
                  c.expected)
            << c.count << " apps, " << c.slots << " slots from " << c.start;
    }
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // Fixed seeds make a failing draw repeatable, and twenty of them cover more than one lucky
        // draw. The values themselves are not compared, just that the four are distinct and lie
        // within 0 to 8.
        ge::Random::current().seed(seed);
        std::vector<int> drawn = LumoAppBaseView::chooseAppIndices(9, 4, true, 0);
        std::set<int> distinct(drawn.begin(), drawn.end());
        EXPECT_EQ(distinct.size(), 4u);
        // A set is sorted, so its first and last entries are the smallest and largest index drawn.
        EXPECT_GE(*distinct.begin(), 0);
        EXPECT_LE(*distinct.rbegin(), 8);
    }
}
