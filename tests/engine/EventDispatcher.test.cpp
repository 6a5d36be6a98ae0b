/*
 * Checks who receives a touch or key, in which order, and what happens when listeners or nodes
 * change in the middle of it. Most tests register listeners that append their phase and name to a
 * shared log, send touches through the director's dispatcher and compare the whole log, so an
 * extra call fails as surely as a missing one. Listeners are tied either to a fixed number or to a
 * node in the scene. The listeners do no hit testing, so touch positions matter only in the test
 * that reads them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Touch.h"

using namespace ge;
using ge_test::EngineTest;

namespace {

class DispatchTest : public EngineTest {
  protected:
    EventDispatcher* events() { return Director::getInstance()->getEventDispatcher(); }

    /// A listener that logs its name for every phase and claims when `claims` is set.
    EventListenerTouchOneByOne* logger(const std::string& name, bool claims = true,
                                       bool swallows = false) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The name and the flag are copied, since the listener runs after this helper has
        // returned; the log is reached through the fixture.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back("began " + name);
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back("moved " + name); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back("ended " + name); };
        return listener;
    }
    Node* child(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }
    // One complete touch with id 0; the end reaches just the listeners that claimed the beginning.
    void tap() {
        events()->dispatchTouchBegan(0, Vec2(10, 10));
        events()->dispatchTouchEnded(0, Vec2(10, 10));
    }
    std::vector<std::string> log;
};

}  // namespace

TEST_F(DispatchTest, OrderIsNegativeFixedThenTopmostNodeFirstThenPositiveFixed) {
    Node* a = child(scene, 0);
    Node* b = child(scene, 1);
    Node* behindA = child(a, -1);
    Node* overA = child(a, 0);
    // Registered out of order on purpose, so the result must come from sorting. Nodes are drawn
    // behindA, a, overA, b, and touches visit them in reverse. Negative numbers run before all
    // nodes and positive ones after, each group in ascending order.
    events()->addEventListenerWithFixedPriority(logger("+10"), 10);
    events()->addEventListenerWithSceneGraphPriority(logger("a"), a);
    events()->addEventListenerWithFixedPriority(logger("-1"), -1);
    events()->addEventListenerWithSceneGraphPriority(logger("behindA"), behindA);
    events()->addEventListenerWithSceneGraphPriority(logger("b"), b);
    events()->addEventListenerWithFixedPriority(logger("+3"), 3);
    events()->addEventListenerWithSceneGraphPriority(logger("overA"), overA);
    events()->addEventListenerWithFixedPriority(logger("-5"), -5);
    // All of these listeners claim the touch but none swallows it, so it travels through the whole
    // list.
    events()->dispatchTouchBegan(0, Vec2(1, 1));
    std::vector<std::string> expected = {"began -5", "began -1",      "began b",  "began overA",
                                         "began a",  "began behindA", "began +3", "began +10"};
    EXPECT_EQ(log, expected);
}

TEST_F(DispatchTest, SwallowingHidesTouchFromLaterListenersAndOnlyClaimersFollow) {
    Node* low = child(scene, 0);
    Node* high = child(scene, 1);
    // Declines the touch, so it sees the beginning but no move or end. It does not stop the touch
    // from reaching the next listener.
    events()->addEventListenerWithFixedPriority(logger("watcher", false), -1);
    // Claims and swallows, so the lower node's listener never hears of this touch.
    events()->addEventListenerWithSceneGraphPriority(logger("high", true, true), high);
    events()->addEventListenerWithSceneGraphPriority(logger("low"), low);
    events()->dispatchTouchBegan(3, Vec2(1, 1));
    events()->dispatchTouchMoved(3, Vec2(2, 2));
    events()->dispatchTouchEnded(3, Vec2(3, 3));
    std::vector<std::string> expected = {"began watcher", "began high", "moved high", "ended high"};
    EXPECT_EQ(log, expected);
}

TEST_F(DispatchTest, TouchCarriesStartPreviousAndCurrentLocation) {
    Vec2 start, previous, current;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchMoved = [&](Touch* touch, Event*) {
        start = touch->getStartLocation();
        previous = touch->getPreviousLocation();
        current = touch->getLocation();
    };
    events()->addEventListenerWithFixedPriority(listener, -1);
    events()->dispatchTouchBegan(1, Vec2(5, 5));
    events()->dispatchTouchMoved(1, Vec2(7, 9));
    // A second move tells the previous location apart from the start: it must be (7, 9), not (5,
    // 5).
    events()->dispatchTouchMoved(1, Vec2(20, 30));
    EXPECT_EQ(start, Vec2(5, 5));
    EXPECT_EQ(previous, Vec2(7, 9));
    EXPECT_EQ(current, Vec2(20, 30));
}

TEST_F(DispatchTest, ListenersRemovedOrAddedDuringDispatchAreSafe) {
    EventListenerTouchOneByOne* second = logger("second");
    EventListenerTouchOneByOne* late = logger("late");
    auto* first = EventListenerTouchOneByOne::create();
    // Changes the listener list from inside a running dispatch: one listener still to come is
    // removed, then the running one itself, and a new one is added.
    first->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("began first");
        events()->removeEventListener(second);
        events()->removeEventListener(first);  // itself, while running
        events()->addEventListenerWithFixedPriority(late, -3);
        // Claims the touch although it has just been removed; the removal wins, so its end handler
        // is not called.
        return true;
    };
    first->onTouchEnded = [&](Touch*, Event*) { log.push_back("ended first"); };
    events()->addEventListenerWithFixedPriority(first, -2);
    events()->addEventListenerWithFixedPriority(second, -1);
    tap();
    // The second listener was removed before its turn, and the new one takes no part in the touch
    // that was under way when it was added.
    EXPECT_EQ(log, std::vector<std::string>({"began first"}));
    log.clear();
    tap();
    // The next touch finds just the late listener, which now gets both phases.
    EXPECT_EQ(log, std::vector<std::string>({"began late", "ended late"}));
    EXPECT_EQ(events()->getListenerCount(), 1u);
}

TEST_F(DispatchTest, OffStageAndPausedNodesAreSkippedButInvisibleOnesAreNot) {
    Node* hidden = child(scene, 0);
    hidden->setVisible(false);
    Node* paused = child(scene, 0);
    paused->pause();
    Node* loose = Node::create();
    // This node has no parent to own it, so the test holds a reference until the touch has been
    // sent and gives it back at the end.
    loose->retain();
    events()->addEventListenerWithSceneGraphPriority(logger("hidden"), hidden);
    events()->addEventListenerWithSceneGraphPriority(logger("paused"), paused);
    events()->addEventListenerWithSceneGraphPriority(logger("loose"), loose);
    tap();
    // Being invisible does not block touches, so code that hides a node must also check visibility
    // itself if it should ignore them.
    EXPECT_EQ(log, std::vector<std::string>({"began hidden", "ended hidden"}));
    loose->release();
}

TEST_F(DispatchTest, RemovingNodeWithCleanupDropsItsListenersEvenMidTouch) {
    Node* node = child(scene, 0);
    events()->addEventListenerWithSceneGraphPriority(logger("node"), node);
    events()->dispatchTouchBegan(0, Vec2());
    // The listener claimed the touch, yet it goes away together with the node, so the end that
    // follows is delivered to nobody.
    node->removeFromParent();
    events()->dispatchTouchEnded(0, Vec2());
    EXPECT_EQ(log, std::vector<std::string>({"began node"}));
    EXPECT_EQ(events()->getListenerCount(), 0u);
}

TEST_F(DispatchTest, KeyboardBackKeyIsCodeSix) {
    std::vector<int> keys;
    auto* listener = EventListenerKeyboard::create();
    // Only the release handler is set. Both a press and a release are sent, and the single
    // recorded key shows that the press did not land here.
    listener->onKeyReleased = [&](KeyCode key, Event*) { keys.push_back(int(key)); };
    events()->addEventListenerWithSceneGraphPriority(listener, child(scene, 0));
    events()->dispatchKey(KeyCode::BACK, true);
    events()->dispatchKey(KeyCode::BACK, false);
    EXPECT_EQ(keys, std::vector<int>({6}));
}
