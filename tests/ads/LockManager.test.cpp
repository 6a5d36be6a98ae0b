// Item locks: the table, badges, the tap flow with and without a ready video, the unlock
// after a completed close, and late callbacks for items that are gone.
#include "game/ads/LockManager.h"

#include <set>

#include "engine/Sprite.h"
#include "game/ads/LockView.h"
#include "game/ads/VideoFailView.h"
#include "game/ads/VideoLoadingView.h"
#include "game/platform/SDKManager.h"
#include "game/tools/ListIconView.h"
#include "game/tools/ToolView.h"
#include "tests/tools/ToolStage.h"

using namespace vg;

namespace {

// A one-tool bar that counts the clicks reaching the play step.
class OneToolBar : public ToolView {
  public:
    // The bar holds a single tool: ui, then tool, then tool1, then the dress node tagged 6. Name
    // and tag together pick the row of the lock table, so the item starts out locked.
    GE_CREATE(OneToolBar)
    bool init() override {
        if (!ToolView::init()) return false;
        ge::Node* ui = ge::Node::create();
        addChild(ui);
        setUINode(ui);
        ge::Node* tool = ToolStage::box(ui, "tool", 0, 0, 0, 0, 0);
        ge::Node* group = ToolStage::box(tool, "tool1", 0, 0, 0, 0, 0);
        dress = ToolStage::box(group, "icon_dressup_girl_xiezi", 6, 300, 300, 120, 120);
        return true;
    }
    void onToolClick(ge::Touch*) override { ++clicks; }
    // The comma expression counts the call and then answers false, so the drop is declined but
    // still shows up in the count.
    bool onToolDropBegan(ge::Touch*) override { return ++drops, false; }
    // Kept so that the test can look for the badge directly on the node the bar built.
    ge::Node* dress = nullptr;
    int clicks = 0, drops = 0;
};

LockManager* locks() {
    return LockManager::getInstance();
}

// A completed unlock takes a row out of the shared lock table, 211 down to 210, while other tests
// expect 211 again. Each test therefore depends on starting from a full table.
struct LockTest : ToolStage {
    // Puts a box with this name and tag on the stage and registers it, which is what hangs a badge
    // on it if the table has a row for the pair.
    ge::Node* item(const std::string& name, int tag) {
        ge::Node* node = box(scene(), name, tag, 300, 300, 100, 80);
        locks()->addNodeLock(node);
        return node;
    }
    int uiChildren(const std::string& name) { return childrenNamed(UiLayer::getInstance(), name); }
    // Counts by C++ type instead of node name; each successful cast adds 1, so two stacked notices
    // give 2.
    template <class T>
    int uiViews() {
        int n = 0;
        for (ge::Node* child : UiLayer::getInstance()->getChildren())
            n += dynamic_cast<T*>(child) != nullptr;
        return n;
    }
};

// Pins the table's size, its first and last rows and the rule that lock numbers are even. It only
// reads, so the other tests' row counts are not affected by it.
TEST(LockTable, ThirtySixNamesAndTwoHundredElevenRows) {
    const auto& table = locks()->getLockTable();
    EXPECT_EQ(table.size(), 211u);
    // The set drops repeats: 211 rows collapse to 36 names because one name has a row for each of
    // its locked numbers.
    std::set<std::string> names;
    for (const LOCK_TYPE& row : table) {
        names.insert(row.name);
        EXPECT_EQ(row.num % 2, 0) << row.name;
    }
    EXPECT_EQ(names.size(), 36u);
    EXPECT_EQ(table.front().name, "icon_dressup_yanjing");
    EXPECT_EQ(table.front().num, 2);
    EXPECT_EQ(table.back().name, "icon_dressup_nan_shouchi");
    EXPECT_EQ(table.back().num, 12);
}

TEST_F(LockTest, EvenNumbersUpToTheBoundShowBadges) {
    // The locked numbers are written out in full, so an extra badge fails the comparison just as a
    // missing one does. The last case covers a name with no rows at all.
    struct Case {
        std::string name;
        std::vector<int> locked;
    };
    const std::vector<Case> cases = {
        {"icon_makeup_yanying", {2, 4, 6, 8, 10, 12}},
        {"icon_makeup_meimao", {2, 4, 6}},
        {"icon_dressup_girl_lianyiqun", {2, 4, 6, 8, 10, 12, 14, 16}},
        {"icon_dressup_nv_lianyiqun", {2, 4, 6, 8, 10, 12, 14, 16}},
        {"icon_dressup_girl_toufa", {2, 4, 6, 8}},
        {"not_in_the_table", {}},
    };
    for (const Case& c : cases) {
        std::vector<int> badged;
        // Running to 17 goes one past the highest lock among the cases, 16, and takes in the odd
        // numbers, which must stay free.
        for (int num = 1; num <= 17; ++num) {
            ListIconView* cell = ListIconView::create();
            cell->setContentSize(ge::Size(100, 50));
            cell->setIconName(c.name);
            cell->setIconNum(num);
            locks()->addIconLock(cell);
            if (ge::Node* badge = cell->getChildByName("lock_ad_buy")) {
                badged.push_back(num);
                // The cell is 100 x 50, so the badge belongs at 0.5 x 100 = 50 and 0.4 x 50 = 20.
                EXPECT_EQ(badge->getPosition(), ge::Vec2(50, 20)) << "cells: 0.5 x 0.4";
                EXPECT_NE(badge->getChildByName("lock"), nullptr);
            }
            // The last entry of badged equals num only if this very cell just got a badge, so the
            // lock query must agree with what is shown. The empty test comes first because back()
            // on an empty vector is undefined.
            EXPECT_EQ(locks()->getIconIsLock(cell), !badged.empty() && badged.back() == num);
        }
        EXPECT_EQ(badged, c.locked) << c.name;
    }
    ge::Node* tool = item("icon_makeup_kouhong", 4);
    ASSERT_NE(tool->getChildByName("lock_ad_buy"), nullptr);
    // Plain nodes carry the badge in the middle, unlike cells: half of 100 x 80 is 50, 40.
    EXPECT_EQ(tool->getChildByName("lock_ad_buy")->getPosition(), ge::Vec2(50, 40));
    // A null node is answered as not locked.
    EXPECT_FALSE(locks()->getNodeIsLock(nullptr));
}

// Taps are not merged: the second one stacks a second notice and sends a second load request, so
// both counts equal the number of taps. No item becomes the one waiting to open, since no video
// was shown.
TEST_F(LockTest, TapWithoutVideoShowsTheNoticeAndAsksForOneEveryTime) {
    ge::Node* dress = item("icon_dressup_nan_xiezi", 2);
    for (int i = 1; i <= 2; ++i) {
        locks()->onClickNodeLock(dress, true);
        EXPECT_EQ(uiViews<VideoFailView>(), i);
        EXPECT_EQ(game.host().count("addRewardVideo"), i);
    }
    EXPECT_EQ(game.host().count("showRewardVideo"), 0);
    EXPECT_EQ(locks()->getOpenLock(), nullptr);
    // "ok" closes the notice; a touch elsewhere does not.
    ge::Node* ok = game.findNode("ok");
    ASSERT_NE(ok, nullptr);
    // The point lies away from the button, so both notices must survive it; the tap on "ok" then
    // closes one of the two.
    game.tap({5, 5});
    EXPECT_EQ(uiViews<VideoFailView>(), 2);
    game.tap(GameHarness::centreOf(ok));
    EXPECT_EQ(uiViews<VideoFailView>(), 1);
}

TEST_F(LockTest, CompletedVideoOpensTheTappedItemWithSparkleAndChime) {
    // Same name but number 4, so the unlock has to match the number as well; matching by name
    // alone would free this one too.
    ge::Node* other = item("icon_dressup_nan_xiezi", 4);
    ge::Node* dress = item("icon_dressup_nan_xiezi", 2);
    // Looks the picture up afresh on each call, because the rebuild replaces it and a stored
    // pointer would then point at the old one.
    auto otherLock = [other] {
        return other->getChildByName("lock_ad_buy")->getChildByName("lock");
    };
    SDKManager::onRewardVideoSuccess();  // the host loaded a video
    EXPECT_TRUE(locks()->getRewardVideoSuccess());
    locks()->onClickNodeLock(dress, true);
    EXPECT_EQ(uiChildren("video_loading"), 1);
    EXPECT_EQ(game.host().count("showRewardVideo"), 1);
    EXPECT_FALSE(locks()->getRewardVideoSuccess()) << "a second tap finds no ready video";
    EXPECT_EQ(locks()->getOpenLock(), dress);
    // Taken before the close callback, so that the sparkle is the only addition measured later.
    const size_t effects = EffectLayer::getInstance()->getChildrenCount();
    SDKManager::onRewardVideoClose(true);
    EXPECT_EQ(uiChildren("video_loading"), 0);
    // Measured from the close callback, the steps add up to 0.15 s, still locked, and then 0.25 s,
    // open. The 0.2 s wait falls between the two.
    game.step(0.15f);
    EXPECT_TRUE(locks()->getNodeIsLock(dress)) << "opens 0.2 s after the callback";
    game.step(0.1f);
    EXPECT_FALSE(locks()->getNodeIsLock(dress));
    EXPECT_EQ(dress->getChildByName("lock_ad_buy"), nullptr);
    // Opening an item removes exactly one row, and that is what keeps it free when it is built
    // again at the end of the test.
    EXPECT_EQ(locks()->getLockTable().size(), 210u);
    EXPECT_EQ(locks()->getOpenLock(), nullptr);
    EXPECT_EQ(EffectLayer::getInstance()->getChildrenCount(), effects + 1) << "xiaoxing sparkle";
    EXPECT_TRUE(locks()->getNodeIsLock(other));
    // A newly built picture does not carry this tag, so the tag tells the old one from its
    // replacement. It is still there 0.35 s after the callback and gone by 0.5 s.
    otherLock()->setTag(777);  // marks the picture before the rebuild
    game.step(0.1f);
    EXPECT_EQ(otherLock()->getTag(), 777) << "not before the 0.2 s wait";
    game.step(0.15f);
    ASSERT_NE(otherLock(), nullptr);
    EXPECT_NE(otherLock()->getTag(), 777) << "the remaining badges are rebuilt 0.2 s later";
    // A second completed close with no tap in between does nothing.
    SDKManager::onRewardVideoClose(true);
    // Half a second is more than the unlock wait and the rebuild wait together, so a wrongly
    // started unlock would have shown by now.
    game.step(0.5f);
    EXPECT_TRUE(locks()->getNodeIsLock(other));
    EXPECT_EQ(locks()->getLockTable().size(), 210u);
    // The item stays free when it is built again.
    ge::Node* rebuilt = item("icon_dressup_nan_xiezi", 2);
    EXPECT_EQ(rebuilt->getChildByName("lock_ad_buy"), nullptr);
}

// The same flow as above, but driven by real touches through a tool bar, to show that a locked
// tool keeps its taps from the bar until it is opened.
TEST_F(LockTest, UnlockFlowFromTapToFreeTool) {
    OneToolBar* bar = OneToolBar::create();
    scene()->addChild(bar);
    // The point is 60 in from the dress node's 300, 300, half of its 120 side.
    const ge::Vec2 onDress(360, 360);
    ASSERT_NE(bar->dress->getChildByName("lock_ad_buy"), nullptr);
    game.tap(onDress);  // no video yet: the notice and a load request
    EXPECT_EQ(uiViews<VideoFailView>(), 1);
    EXPECT_EQ(game.host().count("addRewardVideo"), 1);
    game.tapNode("ok");
    EXPECT_EQ(uiViews<VideoFailView>(), 0);
    SDKManager::onRewardVideoSuccess();  // host: video-loaded
    game.step(0.3f);
    game.tap(onDress);
    EXPECT_EQ(game.host().count("showRewardVideo"), 1);
    EXPECT_EQ(uiChildren("video_loading"), 1);
    game.tap(onDress);  // the spinner swallows everything while the video runs
    EXPECT_EQ(game.host().count("showRewardVideo"), 1);
    EXPECT_EQ(game.host().count("addRewardVideo"), 1);
    SDKManager::onRewardVideoClose(true);  // host: video-complete
    game.step(0.25f);
    EXPECT_EQ(bar->dress->getChildByName("lock_ad_buy"), nullptr);
    // Three taps on the item have gone by: without a video, with one ready, and under the spinner.
    // None of them may have reached the bar.
    EXPECT_EQ(bar->clicks, 0);
    EXPECT_EQ(bar->drops, 0);
    game.tap(onDress);
    EXPECT_EQ(bar->clicks, 1) << "the free tool now reaches the play step";
    EXPECT_EQ(bar->drops, 1);
}

// A close reported as not completed removes the spinner but must start no unlock; the 0.5 s step
// outlasts the 0.2 s an unlock would take.
TEST_F(LockTest, VideoClosedEarlyLeavesTheItemLocked) {
    ge::Node* dress = item("icon_makeup_saihong", 6);
    SDKManager::onRewardVideoSuccess();
    locks()->onClickNodeLock(dress, true);
    SDKManager::onRewardVideoClose(false);
    EXPECT_EQ(uiChildren("video_loading"), 0);
    game.step(0.5f);
    EXPECT_TRUE(locks()->getNodeIsLock(dress));
    EXPECT_NE(dress->getChildByName("lock_ad_buy"), nullptr);
}

// Covers both moments at which the item can leave: before the close callback and between the
// callback and the delayed unlock. The table must keep all 211 rows in both cases.
TEST_F(LockTest, LateCompletedCloseForAnItemThatLeftDoesNothing) {
    ge::Node* dress = item("icon_makeup_jiemao", 8);
    SDKManager::onRewardVideoSuccess();
    locks()->onClickNodeLock(dress, true);
    dress->removeFromParent();  // the screen changed while the video ran
    game.step(0.1f);            // the autorelease pool drains: only the lock keeps it
    SDKManager::onRewardVideoClose(true);
    game.step(0.5f);
    EXPECT_EQ(locks()->getOpenLock(), nullptr);
    EXPECT_EQ(locks()->getLockTable().size(), 211u);
    // Gone between the callback and the unlock step: the pending step goes with it.
    ge::Node* second = item("icon_makeup_jiemao", 10);
    SDKManager::onRewardVideoSuccess();
    locks()->onClickNodeLock(second, true);
    SDKManager::onRewardVideoClose(true);
    // Removal follows the callback without a step in between, so the 0.2 s unlock is already
    // pending but has not run.
    second->removeFromParent();
    game.step(0.5f);
    EXPECT_EQ(locks()->getLockTable().size(), 211u);
}

// The list of locked nodes shrinks in two ways: by itself when a node leaves its parent, and
// through removeNodeLock while the node stays on stage.
TEST_F(LockTest, BadgesFollowTheStage) {
    ge::Node* a = item("icon_makeup_kouhong", 2);
    item("icon_makeup_kouhong", 4);
    EXPECT_EQ(locks()->getLockViews().size(), 2u);
    a->removeFromParent();
    EXPECT_EQ(locks()->getLockViews().size(), 1u);
    // The first node is already off the stage, so the name now finds the one tagged 4.
    locks()->removeNodeLock(game.findNode("icon_makeup_kouhong"));
    EXPECT_TRUE(locks()->getLockViews().empty());
    locks()->changeLockIcon();  // nothing on stage: nothing to refresh
}

TEST_F(LockTest, SpinnerSwallowsTouches) {
    ge::Node* dress = item("icon_makeup_kouhong", 2);
    SDKManager::onRewardVideoSuccess();
    locks()->onClickNodeLock(dress, true);
    // The cast also proves the type: another kind of node under that name would give null and stop
    // the test.
    auto* spinner =
        dynamic_cast<VideoLoadingView*>(UiLayer::getInstance()->getChildByName("video_loading"));
    ASSERT_NE(spinner, nullptr);
    ge::Touch touch(1, {10, 10});
    // Answering true claims the touch, which is how the spinner keeps it from what lies below.
    EXPECT_TRUE(spinner->onTouchBegan(&touch, nullptr));
    // Nothing is checked afterwards; the step runs a second of frames with the spinner still up.
    game.step(1.0f);
}

}  // namespace
