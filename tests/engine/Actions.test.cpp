/*
 * Checks the engine's actions by running them on nodes in a live scene and stepping whole frames,
 * 60 to the second. Durations are mostly chosen to end on a frame boundary, so a test can look at
 * the exact middle and end of a move. Besides values, the tests count running actions, since a
 * finished or cancelled action has to leave the manager. Callbacks that log or count show the
 * order and the frame in which parts of a sequence run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/Node.h"

using namespace ge;
using ge_test::EngineTest;
using ge_test::kFrame;

namespace {

class ActionsTest : public EngineTest {
  protected:
    // The base SetUp has to run first, because the scene used here belongs to the fixture. Each
    // test gets a fresh node at its default position, scale and opacity.
    void SetUp() override {
        EngineTest::SetUp();
        node = Node::create();
        scene->addChild(node);
    }
    Node* node = nullptr;
};

/// Easing table: value at the mid-point and the end of a 1 s move from 0 to 100.
struct EaseCase {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    // A fraction of the whole distance, not a position; it may lie below 0 or above 1 for easings
    // that overshoot.
    float mid;
};

}  // namespace

// Each action lasts 30 frames and is read after 15 and after 30. RotateTo 270 is expected at -90
// because it takes the shorter way round, so its middle is -45. JumpBy is at its full height of 40
// halfway and back at 0 at the end.
TEST_F(ActionsTest, IntervalActionsReachEndValuesExactlyOnTime) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
        std::function<float(Node*)> read;
        float mid, end;
    };
    const Case cases[] = {
        {"MoveTo", [] { return MoveTo::create(0.5f, Vec2(60, 0)); },
         [](Node* n) { return n->getPositionX(); }, 30, 60},
        {"MoveBy", [] { return MoveBy::create(0.5f, Vec2(0, -40)); },
         [](Node* n) { return n->getPositionY(); }, -20, -40},
        {"RotateBy", [] { return RotateBy::create(0.5f, 720); },
         [](Node* n) { return n->getRotation(); }, 360, 720},
        {"RotateTo", [] { return RotateTo::create(0.5f, 270); },
         [](Node* n) { return n->getRotation(); }, -45, -90},
        {"ScaleTo", [] { return ScaleTo::create(0.5f, 3.f, 0.5f); },
         [](Node* n) { return n->getScaleX(); }, 2, 3},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 1.f, 4.f); },
         [](Node* n) { return n->getScaleY(); }, 2.5f, 4},
        {"FadeOut", [] { return FadeOut::create(0.5f); },
         [](Node* n) { return float(n->getOpacity()); }, 128, 0},
        {"FadeTo", [] { return FadeTo::create(0.5f, 55); },
         [](Node* n) { return float(n->getOpacity()); }, 155, 55},
        {"TintTo", [] { return TintTo::create(0.5f, 55, 0, 0); },
         [](Node* n) { return float(n->getColor().r); }, 155, 55},
        {"JumpBy", [] { return JumpBy::create(0.5f, Vec2(100, 0), 40, 1); },
         [](Node* n) { return n->getPositionY(); }, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* target = Node::create();
        scene->addChild(target);
        target->runAction(c.make());
        frames(15);
        EXPECT_NEAR(c.read(target), c.mid, 0.6f);
        EXPECT_EQ(target->getNumberOfRunningActions(), 1u);
        frames(15);  // exactly 0.5 s
        EXPECT_NEAR(c.read(target), c.end, 1e-4f);
        // The action has to be gone in the very frame in which it reaches its end value, not one
        // frame later.
        EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionsTest, EasingsBendProgressAndEndOnTarget) {
    // BackIn first pulls back: its middle is about -0.088, so the node stands near -8.8. BackOut
    // mirrors this at about 1.088, beyond the target. ExpIn has covered only 2^-5, about 3.1 of
    // 100, by half time.
    const EaseCase cases[] = {
        {"BackIn", [](ActionInterval* a) { return EaseBackIn::create(a); },
         0.125f * (2.70158f * 0.5f - 1.70158f) * 2.f},
        {"BackOut", [](ActionInterval* a) { return EaseBackOut::create(a); },
         1.f + 0.25f * (-2.70158f * 0.5f + 1.70158f)},
        {"ExpIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); },
         std::pow(2.f, -5.f)},
        {"ExpOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); },
         1.f - std::pow(2.f, -5.f)},
        {"ExpInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }, 0.5f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The node is shared by all rows, so a leftover action or position would shift the next
        // row's readings.
        node->stopAllActions();
        node->setPosition(0, 0);
        node->runAction(c.wrap(MoveTo::create(1.f, Vec2(100, 0))));
        frames(30);
        EXPECT_NEAR(node->getPositionX(), 100.f * c.mid, 0.05f);
        frames(30);
        EXPECT_NEAR(node->getPositionX(), 100.f, 1e-3f);
    }
    // Back-out overshoots on the way: its maximum exceeds the end.
    node->setPosition(0, 0);
    node->runAction(EaseBackOut::create(MoveTo::create(1.f, Vec2(100, 0))));
    float highest = 0.f;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        highest = std::max(highest, node->getPositionX());
    }
    EXPECT_GT(highest, 105.f);
}

// A step of 0.07 s is 4.2 frames long. If each step began on a fresh frame it would take 5, and
// the callback would come at frame 200 instead of 168. The loop runs to 200 so that a late or
// repeated call would show up in the list.
TEST_F(ActionsTest, SequenceHandsLeftoverTimeOnSoLongChainsDoNotDrift) {
    std::vector<int> firedAtFrame;
    int frame = 0;
    std::vector<FiniteTimeAction*> steps;
    // 40 steps of 0.07 s: 2.8 s in total, which is frame 168 at 60 frames per second.
    for (int i = 0; i < 40; ++i) {
        steps.push_back(MoveBy::create(0.07f, Vec2(1, 0)));
    }
    steps.push_back(CallFunc::create([&] { firedAtFrame.push_back(frame); }));
    node->runAction(Sequence::create(steps));
    for (frame = 1; frame <= 200; ++frame) frames(1);
    ASSERT_EQ(firedAtFrame.size(), 1u);
    EXPECT_EQ(firedAtFrame[0], 168);
    EXPECT_NEAR(node->getPositionX(), 40.f, 1e-3f);
}

// The spawn lasts as long as its longer part, 0.5 s, and the three repeats add 0.25 s each, so the
// end mark is due at 1.25 s, which is frame 75. Callbacks take no time, so they fire in the same
// frame in which the part before them ends.
TEST_F(ActionsTest, SequenceSpawnRepeatTimings) {
    std::vector<std::string> log;
    auto mark = [&](const char* what) {
        return CallFunc::create([&log, what] { log.push_back(what); });
    };
    node->runAction(Sequence::create({
        mark("start"),
        Spawn::create({MoveBy::create(0.5f, Vec2(50, 0)), FadeOut::create(0.25f)}),
        mark("spawned"),
        Repeat::create(Sequence::create({DelayTime::create(0.25f), mark("tick")}), 3),
        mark("end"),
    }));
    frames(1);
    EXPECT_EQ(log, std::vector<std::string>({"start"}));
    frames(15);  // 0.2667 s: fade done, move still going
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_LT(node->getPositionX(), 50.f);
    frames(14);  // 0.5 s
    EXPECT_EQ(log.back(), "spawned");
    frames(15);  // 0.75 s
    EXPECT_EQ(log.back(), "tick");
    frames(30);  // 1.25 s
    EXPECT_EQ(log, std::vector<std::string>({"start", "spawned", "tick", "tick", "tick", "end"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatForeverKeepsPhaseOverManyLoops) {
    node->runAction(RepeatForever::create(RotateBy::create(0.3f, 90.f)));
    // One loop is 18 frames, so 600 frames leave 6 over, a third of 90 degrees. Time lost at each
    // restart would add up over 33 loops and show here.
    frames(600);  // 10 s = 33 loops and 1/3 of one
    EXPECT_NEAR(std::fmod(node->getRotation(), 90.f), 30.f, 0.05f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, ReversesUndoTheirAction) {
    // Start values other than the defaults prove that the reverse returns to where the node was
    // and does not merely reset it.
    node->setPosition(10, 10);
    node->setScale(2.f);
    FiniteTimeAction* forward = Sequence::create(
        {MoveBy::create(0.2f, Vec2(30, -5)), ScaleBy::create(0.2f, 3.f), RotateBy::create(0.2f, 45),
         JumpBy::create(0.2f, Vec2(5, 5), 10, 2), DelayTime::create(0.1f)});
    // The reversed sequence must undo the parts in opposite order. The scale, for example, goes
    // from 2 to 6 and back to 2.
    FiniteTimeAction* back = forward->reverse();
    ASSERT_NE(back, nullptr);
    node->runAction(Sequence::create({forward, back}));
    frames(108);  // 2 x 0.9 s
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 10.f, 1e-3f);
    EXPECT_NEAR(node->getScale(), 2.f, 1e-4f);
    EXPECT_NEAR(node->getRotation(), 0.f, 1e-3f);
    EXPECT_NE(FadeIn::create(1.f)->reverse(), nullptr);
    // A move to a fixed point does not know where it will start, so it has no reverse and gives
    // null.
    EXPECT_EQ(MoveTo::create(1.f, Vec2())->reverse(), nullptr);
}

TEST_F(ActionsTest, ActionsStopByTagAndWithTheirNode) {
    Action* tagged = MoveBy::create(1.f, Vec2(60, 0));
    tagged->setTag(5);
    node->runAction(tagged);
    Action* other = RotateBy::create(1.f, 60);
    other->setTag(6);
    node->runAction(other);
    EXPECT_EQ(node->getActionByTag(5), tagged);
    frames(30);
    // Stopping leaves the node where it is, at 30 after half of the move, while the rotation with
    // the other tag runs on to 60.
    node->stopActionByTag(5);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 60.f, 1e-3f);

    Node* child = Node::create();
    scene->addChild(child);
    bool called = false;
    child->runAction(
        Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { called = true; })}));
    // Removing the node cancels its actions, so the callback due at 0.5 s never comes. The count
    // covers the whole manager, so it also shows that nothing of the earlier actions is left.
    child->removeFromParent();
    frames(60);
    EXPECT_FALSE(called);
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ActionsMayRemoveTheirNodeOrStartOthersMidUpdate) {
    Node* child = Node::create();
    scene->addChild(child);
    int after = 0;
    child->runAction(Sequence::create(
        {DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })}));
    // The callback stops the very sequence that is calling it and starts a new move. The manager
    // has to survive both changes during its update, and the new move must still run to its end.
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([this] {
                                          node->stopAllActions();
                                          node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
                                      })}));
    frames(6);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(after, 0);  // cancelled with the node
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
}

// A null from one create can be passed straight into the next wrapper or into runAction, and each
// of them answers with null again.
TEST_F(ActionsTest, BadInputGivesNullActions) {
    EXPECT_EQ(Sequence::create({}), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseBackOut::create(nullptr), nullptr);
    EXPECT_EQ(Animate::create({"no/such/picture.png"}, 0.1f), nullptr);
    EXPECT_EQ(node->runAction(nullptr), nullptr);
}

// The easing bends the time of the whole sequence, not of each move. The callback sits at eased
// time 0.5, which is reached at about 0.9 s, so it has not fired at half time but has fired by the
// end.
TEST_F(ActionsTest, EasedSequenceRunsItsPartsInEasedTime) {
    int calls = 0;
    node->runAction(EaseExponentialIn::create(
        Sequence::create({MoveBy::create(0.5f, Vec2(50, 0)), CallFunc::create([&] { ++calls; }),
                          MoveBy::create(0.5f, Vec2(50, 0))})));
    frames(30);  // eased time 2^-5 s: still early in the first move
    EXPECT_NEAR(node->getPositionX(), 100.f * std::pow(2.f, -5.f), 0.1f);
    EXPECT_EQ(calls, 0);
    frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getPositionX(), 100.f, 1e-3f);
}
