// Tool bars: hit order, click versus drag, pulls, locks, boxes, home places, slides and the
// floating copy.
#include "game/tools/ToolView.h"
#include "game/shell/ScreenFit.h"

#include "engine/Sprite.h"
#include "game/ads/LockManager.h"
#include "game/ads/VideoFailView.h"
#include "tests/tools/ToolStage.h"

using namespace vg;

namespace {

// Notes which hook was called and for which tool, then passes drags on to the real onDropBegin,
// onDropMove and onDropEnd, so the tests see the true floating copy.
class TestBar : public ToolView {
  public:
    GE_CREATE(TestBar)
    bool onToolDropBegan(ge::Touch* touch) override {
        // Noted before the decision below, so a test can see that a drag was asked for even when
        // startsDrag is false and the bar refuses it.
        dropAsked.push_back(getClickNode()->getName());
        if (!startsDrag) return false;
        // onDropBegin is given no node, so the tool under the finger is named as the drop node
        // first. The 1.2 passed next is the enlargement that the drag test later finds in the
        // copy's scale.
        setDropNode(getClickNode());
        onDropBegin(touch, "", false, 0.f, 1.2f, false);
        return true;
    }
    void onToolDropMoved(ge::Touch* touch) override {
        ++moves;
        onDropMove(touch);
    }
    void onToolDropEnded(ge::Touch* touch) override {
        ++ends;
        onDropEnd(touch);
    }
    void onToolClick(ge::Touch* touch) override { clicks.push_back(getClickNode()->getName()); }

    // Hangs the group under getToolNode(), so it relies on the "tool" node that init() adds.
    ge::Node* group(const std::string& name) {
        ge::Node* g = ge::Node::create();
        g->setName(name);
        getToolNode()->addChild(g);
        return g;
    }
    bool init() override {
        if (!ToolView::init()) return false;
        ge::Node* ui = ge::Node::create();
        ui->setContentSize(ge::Size(768, 1024));
        addChild(ui);
        setUINode(ui);
        ge::Node* tool = ge::Node::create();
        tool->setName("tool");
        ui->addChild(tool);
        return true;
    }

    bool startsDrag = false;
    std::vector<std::string> dropAsked, clicks;
    int moves = 0, ends = 0;
};

// Two groups are ready before the bar is on stage; they let the tests compare order within a group
// with order between groups.
struct ToolViewTest : ToolStage {
    TestBar* bar = nullptr;
    ge::Node* g1 = nullptr;
    ge::Node* g2 = nullptr;
    void SetUp() override {
        ToolStage::SetUp();
        bar = TestBar::create();
        g1 = bar->group("tool1");
        g2 = bar->group("tool2");
    }
    // Kept apart from SetUp so that tests can add tools first: home places are recorded and lock
    // badges put on when the bar enters the scene. A tool added later has no recorded home.
    void enter() { scene()->addChild(bar); }
};

TEST_F(ToolViewTest, ClickNeedsAMoveOfAtMostFiftyPoints) {
    box(g1, "brush", 1, 300, 300, 100, 100);
    enter();
    bar->setDropType(TOOL_DROP_PULL);
    struct Case {
        float dx, dy;
        bool click;
    };
    // 50.9 still clicks while 51 does not, so the distance loses its fraction before it is
    // compared with 50. Each axis is judged alone: (-50.9, 50.9) is about 72 points long and is
    // still a click.
    for (Case c : {Case{50, 0, true}, Case{0, -50, true}, Case{-50.9f, 50.9f, true},
                   Case{51, 0, false}, Case{0, 51, false}, Case{-51, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        bar->clicks.clear();
        press({320, 320}, {320 + c.dx, 320 + c.dy});
        EXPECT_EQ(bar->clicks.size(), c.click ? 1u : 0u);
    }
}

TEST_F(ToolViewTest, LaterToolInAGroupAndEarlierGroupWin) {
    box(g1, "under", 1, 100, 100);
    box(g1, "over", 2, 120, 120);
    box(g1, "noclick", 3, 100, 100, 200, 200);  // decoration on top: never hit
    box(g1, "yingzi", 4, 400, 400);             // a shadow alone is never hit
    box(g2, "later_group", 5, 100, 100, 200, 200);
    enter();
    // (130, 130) lies in both "under" and "over", and the later one wins. (105, 105) lies in
    // "under" and in "later_group", and the earlier group wins. At (250, 250) "noclick" is passed
    // over, which leaves the second group's tool.
    for (auto [point, expected] : std::vector<std::pair<ge::Vec2, std::string>>{
             {{130, 130}, "over"}, {{105, 105}, "under"}, {{250, 250}, "later_group"}}) {
        bar->clicks.clear();
        press(point, point);
        ASSERT_EQ(bar->clicks.size(), 1u);
        EXPECT_EQ(bar->clicks[0], expected);
    }
    bar->clicks.clear();
    // Inside the shadow's box, 400 to 460, and nowhere else.
    press({410, 410}, {410, 410});
    EXPECT_TRUE(bar->clicks.empty());
    EXPECT_EQ(bar->getClickNode(), nullptr) << "a touch that hits nothing is not claimed";
}

TEST_F(ToolViewTest, BackgroundIsHitButNeverClicksOrDrags) {
    box(g1, "bg", 1, 0, 0, 768, 200);
    enter();
    bar->setDropType(TOOL_DROP_PULL);
    press({100, 100}, {100, 100});
    // 150 points upwards, more than a pull needs on an ordinary tool, so the refusal comes from
    // the background and not from the distance.
    press({100, 50}, {100, 200});
    EXPECT_TRUE(bar->clicks.empty());
    EXPECT_TRUE(bar->dropAsked.empty());
}

TEST_F(ToolViewTest, TouchTypeAsksForADragAtOnce) {
    box(g1, "brush", 1, 300, 300, 100, 100);
    enter();
    EXPECT_EQ(bar->getDropType(), TOOL_DROP_TOUCH) << "plain bars run with 1 on stage";
    bar->startsDrag = true;
    down({320, 320});
    // The request comes with the first touch, before any move.
    EXPECT_EQ(bar->dropAsked.size(), 1u);
    // Once the drag is accepted the click node is cleared, so the release ends the drag and is not
    // also taken as a click.
    EXPECT_EQ(bar->getClickNode(), nullptr);
    move({330, 330});
    up({330, 330});
    EXPECT_EQ(bar->moves, 1);
    EXPECT_EQ(bar->ends, 1);
    EXPECT_TRUE(bar->clicks.empty());
}

TEST_F(ToolViewTest, PullOutOfAHorizontalBarNeedsSixtyUpwards) {
    box(g1, "brush", 1, 300, 300, 100, 100);
    enter();
    bar->setDropType(TOOL_DROP_PULL);
    // The needed distance grows and shrinks with the screen scale, so the cases are built from the
    // same factor.
    const float s = ScreenFit::getScreenSmallScale(768, 1024);
    struct Case {
        ge::Vec2 to;
        bool drags;
    };
    // One point short fails and exactly 60 * s passes. The 100 points down, right and left are
    // longer moves in directions that must not pull.
    for (Case c :
         {Case{{320, 320 + 60 * s - 1}, false}, Case{{320, 220}, false}, Case{{420, 320}, false},
          Case{{220, 320}, false}, Case{{320, 320 + 60 * s}, true}}) {
        // startsDrag stays false here, so each case counts requests only and no floating copy is
        // left to take the next touch.
        bar->dropAsked.clear();
        down({320, 320});
        move(c.to);
        up(c.to);
        EXPECT_EQ(bar->dropAsked.size(), c.drags ? 1u : 0u) << c.to.x << "," << c.to.y;
    }
}

TEST_F(ToolViewTest, VerticalBarIsPulledToTheLeft) {
    box(g1, "brush", 1, 300, 300, 100, 100);
    enter();
    bar->setDropType(TOOL_DROP_PULL);
    bar->setIsVertical(true);
    // 100 points up would pull a tool out of a horizontal bar; a vertical one ignores it and
    // answers to 60 points left.
    press({320, 320}, {320, 420});
    EXPECT_TRUE(bar->dropAsked.empty());
    press({320, 320}, {260, 320});
    EXPECT_EQ(bar->dropAsked.size(), 1u);
}

TEST_F(ToolViewTest, LockedToolNeverDragsAndItsTapOpensTheOffer) {
    ge::Node* dress = box(g1, "icon_dressup_girl_lianyiqun", 2, 300, 300, 100, 100);
    enter();
    ASSERT_NE(dress->getChildByName("lock_ad_buy"), nullptr) << "badge put on at entry";
    bar->startsDrag = true;
    // This tap is the one that opens the offer. The second gesture travels 100 points, too far for
    // a click, so the counts below stay at one.
    press({320, 320}, {320, 320});  // touch type: no drag asked for a locked tool
    bar->setDropType(TOOL_DROP_PULL);
    press({320, 320}, {320, 420});  // a pull is ignored too
    EXPECT_TRUE(bar->dropAsked.empty());
    EXPECT_TRUE(bar->clicks.empty());
    EXPECT_EQ(game.host().count("addRewardVideo"), 1) << "no video ready: ask for one";
    // Counts by type: the cast gives null for other children of the layer, so each notice adds 1.
    int notices = 0;
    for (ge::Node* child : UiLayer::getInstance()->getChildren())
        notices += dynamic_cast<VideoFailView*>(child) != nullptr;
    EXPECT_EQ(notices, 1);
}

// A box is a pair of looks sharing the name before "_guan" and "_kai". With no box open the
// "_guan" look shows and the "_kai" look is hidden.
TEST_F(ToolViewTest, BoxLooksOpenOneBoxAtATime) {
    ge::Node* aGuan = box(g1, "a_guan", 1, 0, 0);
    ge::Node* aKai = box(g1, "a_kai", 1, 0, 0);
    ge::Node* bGuan = box(g2, "bb_guan", 2, 0, 0);
    ge::Node* bKai = box(g2, "bb_kai", 2, 0, 0);
    ge::Node* shortName = box(g2, "kai", 3, 0, 0);
    ge::Node* cGuan = box(g2, "c_guan", 9, 0, 0);
    // Carries tag 9 like "c_guan"; the shadows in these tests have the tag of the node they belong
    // to.
    ge::Node* cShadow = box(g2, "yingzi", 9, 0, 0);
    enter();
    auto looks = [&] {
        return std::vector<bool>{aGuan->isVisible(), aKai->isVisible(), bGuan->isVisible(),
                                 bKai->isVisible()};
    };
    using V = std::vector<bool>;
    // Null opens nothing and puts the boxes into their closed look, a known start for the steps
    // that follow.
    bar->onDecodeHeZiState(nullptr);
    EXPECT_EQ(looks(), (V{true, false, true, false}));
    bar->onDecodeHeZiState(bGuan);
    EXPECT_EQ(looks(), (V{true, false, false, true}));
    EXPECT_EQ(bar->getCurrentHeZiName(), "bb");
    // Opening "a" also closes "bb", so two boxes never stand open together in this sequence.
    bar->onDecodeHeZiState(aGuan);
    EXPECT_EQ(looks(), (V{false, true, true, false}));
    EXPECT_EQ(bar->getCurrentHeZiName(), "a");
    // Passing the look that is already open closes its box again.
    bar->onDecodeHeZiState(aKai);
    EXPECT_EQ(looks(), (V{true, false, true, false}));
    // Opened once more first; otherwise the short name would have nothing to close and the check
    // would pass without proving anything.
    bar->onDecodeHeZiState(aGuan);
    bar->onDecodeHeZiState(shortName);  // shorter than 5 characters: like null
    EXPECT_EQ(looks(), (V{true, false, true, false}));
    // A look's shadow takes the look's visibility.
    bar->onDecodeHeZiState(cGuan);
    // Opening the box hides its closed look, and the shadow has to go with it; the null call below
    // brings the shadow back.
    EXPECT_FALSE(cGuan->isVisible());
    EXPECT_FALSE(cShadow->isVisible());
    bar->onDecodeHeZiState(nullptr);
    EXPECT_TRUE(cShadow->isVisible());
}

// The record of homes is made as the bar enters, so "brush" is known, while "late" and the twin in
// the other group come too late to be in it.
TEST_F(ToolViewTest, InitToolRestoresOnlyRecordedNodes) {
    ge::Node* brush = box(g1, "brush", 1, 100, 100);
    brush->setRotation(10.f);
    enter();
    ge::Node* late = box(g1, "late", 2, 50, 50);
    ge::Node* renamed = g2;  // group name is part of the record: same child name elsewhere
    ge::Node* twin = box(renamed, "brush", 1, 500, 500);
    // Position, rotation, opacity, visibility and colour are all changed, so each restored value
    // below is proved on its own.
    brush->setPosition(400, 400);
    brush->setRotation(90.f);
    brush->setOpacity(0);
    brush->setVisible(false);
    brush->setColor(ge::Color3B::GRAY);
    // Moved by 10 after being added: a reset that touched unrecorded nodes would show as a changed
    // position.
    late->setPosition(60, 60);
    twin->setPosition(510, 510);
    bar->onInitTool();
    EXPECT_EQ(brush->getPosition(), ge::Vec2(100, 100));
    EXPECT_FLOAT_EQ(brush->getRotation(), 10.f);
    EXPECT_TRUE(brush->isVisible());
    EXPECT_EQ(brush->getOpacity(), 255);
    EXPECT_EQ(brush->getColor(), ge::Color3B::WHITE);
    EXPECT_EQ(late->getPosition(), ge::Vec2(60, 60));
    EXPECT_EQ(twin->getPosition(), ge::Vec2(510, 510));
    EXPECT_EQ(bar->getToolPositions().size(), 1u);
    // The key is the group name followed by the tool name. The twin would be "tool2brush", so it
    // cannot be mistaken for the first one.
    EXPECT_EQ(bar->getToolPositions()[0].name, "tool1brush");
}

TEST_F(ToolViewTest, DraggedCopyRidesTheEffectLayerAndFliesHome) {
    ge::Node* brush = box(g1, "brush", 7, 300, 300, 100, 100);
    ge::Node* shadow = box(g1, "yingzi", 7, 300, 290, 100, 100);
    box(brush, "cap", 1, 10, 10, 20, 20);
    enter();
    bar->startsDrag = true;
    // The bar is still of the touch type, so this first contact already starts the drag and
    // creates the copy.
    down({320, 320});
    ge::Node* copy = EffectLayer::getInstance()->getChildByName("drop_view");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getLocalZOrder(), 100);
    EXPECT_EQ(copy->getAnchorPoint(), ge::Vec2(0.8f, 0.2f));
    EXPECT_EQ(copy->getPosition(), ge::Vec2(320, 320));
    // The one child is the "cap" of the original: the copy takes the tool's children along.
    EXPECT_EQ(copy->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(copy->getRotation(), 30.f);
    // The tool and its shadow are hidden while the copy is out, so the tool is not seen twice.
    EXPECT_FALSE(brush->isVisible());
    EXPECT_FALSE(shadow->isVisible());
    game.step(0.5f);
    const float s = ScreenFit::getScreenSmallScale(768, 1024);
    // The screen scale times the 1.2 that TestBar passes to onDropBegin; half a second is enough
    // for the growth and for the turn from 30 degrees to 0.
    EXPECT_NEAR(copy->getScale(), s * 1.2f, 1e-4);
    EXPECT_NEAR(copy->getRotation(), 0.f, 1e-3);
    move({500, 600});
    EXPECT_EQ(copy->getPosition(), ge::Vec2(500, 600));
    // While the copy exists the effect layer swallows every new touch.
    TestBar* below = bar;
    const size_t asked = below->dropAsked.size();
    // A second finger with its own id, so the drag in progress is left alone while the bar is
    // checked for new requests.
    events()->dispatchTouchBegan(999, {320, 320});
    events()->dispatchTouchEnded(999, {320, 320});
    EXPECT_EQ(below->dropAsked.size(), asked);
    up({500, 600});
    game.step(0.2f);
    // The flight home takes time: the copy is still there after 0.2 s and gone by 0.35 s, when the
    // originals are visible again and both drop pointers are null.
    EXPECT_NE(EffectLayer::getInstance()->getChildByName("drop_view"), nullptr);
    game.step(0.15f);
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("drop_view"), nullptr);
    EXPECT_TRUE(brush->isVisible());
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_EQ(bar->getDropNode(), nullptr);
    EXPECT_EQ(bar->getDropingView(), nullptr);
}

TEST_F(ToolViewTest, ExitSlideClosesTheBarAndComeBringsItBack) {
    box(g1, "brush", 1, 300, 300, 100, 100);
    enter();
    const float fx = ScreenFit::getScreenFullScaleX(768);
    bar->addExitAction(TOOL_EXIT_RIGHT);
    EXPECT_TRUE(bar->getIsClose());
    // Sent before any frame has run, so the slide is still going on and the closed flag turns the
    // touch away.
    press({320, 320}, {320, 320});
    EXPECT_TRUE(bar->clicks.empty()) << "a closing bar takes no touches";
    game.step(0.55f);
    // The flag covers the slide only: once it has finished the flag drops and the bar is hidden
    // instead.
    EXPECT_FALSE(bar->getIsClose());
    EXPECT_FALSE(bar->isVisible());
    // The bar ends 400 design points to the right, widened by the horizontal screen factor.
    EXPECT_NEAR(bar->getPositionX(), fx * 400.f, 1e-3);
    bar->addComeAction(TOOL_COME_DOWN);
    EXPECT_TRUE(bar->isVisible());
    game.step(0.55f);
    // It left to the right but comes back with a different direction, so both axes must end at 0,
    // not just the one that slides in.
    EXPECT_NEAR(bar->getPositionX(), 0.f, 1e-3);
    EXPECT_NEAR(bar->getPositionY(), 0.f, 1e-3);
    bar->addExitAction(TOOL_COME_ROTAION(9));  // unknown: only closed, no slide
    EXPECT_TRUE(bar->getIsClose());
    EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);
}

TEST_F(ToolViewTest, ClickFeedbackMovesTheToolAndItsShadow) {
    ge::Node* brush = box(g1, "brush", 3, 300, 300, 100, 100);
    ge::Node* shadow = box(g1, "yingzi", 3, 300, 290, 100, 100);
    enter();
    press({320, 320}, {320, 320});
    // Takes no node and works on the tool that was just pressed, so the press has to come first.
    bar->onToolClickJump();
    EXPECT_FALSE(shadow->isVisible());
    game.step(0.25f);
    // Halfway through, the tool is above its place with the shadow hidden; by 0.55 s it is back at
    // 300 and the shadow shows again.
    EXPECT_GT(brush->getPositionY(), 300.f);
    game.step(0.3f);
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_NEAR(brush->getPositionY(), 300.f, 1e-3);
    bar->onForeverJumpTool("brush", true);
    // The endless hop hides the shadow by opacity, where the single jump above used visibility.
    EXPECT_EQ(shadow->getOpacity(), 0);
    game.step(2.1f);
    // Still running after 2.1 s, far longer than the single jump lasted; onInitTool is what stops
    // it.
    EXPECT_EQ(brush->getNumberOfRunningActions(), 1u) << "hops until reset";
    bar->onInitTool();
    EXPECT_EQ(brush->getNumberOfRunningActions(), 0u);
    bar->onForeverJumpTool("nothing", false);  // no such tool: nothing happens
}

}  // namespace
