/*
 * Drives a launched game with random input and lets it run a few frames after each event. play
 * repeats oneEvent, which rolls once to choose a tap, drag, swipe, back key or host callback, and
 * at intervals moves to the next screen first. The choices come from random_, which gets the same
 * seed as the engine's own generator, so the order of draws is part of what a seed reproduces.
 * counts_ gathers the totals along the way.
 */
#include "tests/monkey/Monkey.h"

#include <cstdio>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/platform/SDKManager.h"
#include "game/shell/ScreenManager.h"
#include "tests/support/GameHarness.h"

using namespace vg;

namespace {

ge::Director* director() {
    return ge::Director::getInstance();
}

// A hidden or fully transparent ancestor hides the node too, so the chain is walked up to the
// root.
bool reallyVisible(const ge::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible() || node->getOpacity() == 0) return false;
    return true;
}

// Named, visible nodes with a size: what a child's finger is drawn to.
void collectTargets(ge::Node* node, std::vector<ge::Node*>& out) {
    // Drops the whole subtree. A node with opacity 0 is not cut here, but its descendants then
    // fail reallyVisible.
    if (!node->isVisible()) return;
    const ge::Size& size = node->getContentSize();
    if (!node->getName().empty() && size.width > 0 && size.height > 0 && reallyVisible(node))
        out.push_back(node);
    for (ge::Node* child : node->getChildren()) collectTargets(child, out);
}

}  // namespace

Monkey::Monkey(GameHarness& game, uint32_t seed, unsigned drawEvery) : game_(game), random_(seed) {
    ge::Random::current().seed(seed);  // what the game draws
    // Drawing dominates a headless frame; drawing now and then still exercises it.
    director()->setDrawEveryNthFrame(drawEvery);
}

float Monkey::uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random_);
}

bool Monkey::chance(float p) {
    return uniform(0.f, 1.f) < p;
}

void Monkey::frames(int count) {
    // A fixed step, so game time does not depend on the speed of the machine.
    for (int i = 0; i < count; ++i) director()->mainLoop(1.f / 60.f);
    counts_.frames += count;
}

void Monkey::play(long events, long reportEvery) {
    for (long i = 1; i <= events; ++i) {
        oneEvent();
        // Zero or less turns the reports off and keeps the modulo from dividing by zero.
        if (reportEvery > 0 && i % reportEvery == 0)
            std::fprintf(stderr, "monkey: %ld events, screen %d, %ld frames\n", i,
                         game_.currentScene(), counts_.frames);
    }
}

void Monkey::oneEvent() {
    if (++sinceScreen_ >= kEventsPerScreen) nextScreen();
    float roll = uniform(0.f, 1.f);
    // The bounds are cumulative: 62% taps, 18% drags, 10% swipes, 3% back keys and the remaining
    // 7% host callbacks.
    if (roll < 0.62f) {
        tapSomething();
    } else if (roll < 0.80f) {
        dragSomething(false);
    } else if (roll < 0.90f) {
        dragSomething(true);
    } else if (roll < 0.93f) {
        director()->getEventDispatcher()->dispatchKey(ge::KeyCode::BACK, true);
        director()->getEventDispatcher()->dispatchKey(ge::KeyCode::BACK, false);
        ++counts_.backs;
    } else {
        hostEvent();
    }
    frames(1 + int(random_() % 3));
}

void Monkey::tapSomething() {
    ++counts_.taps;
    ge::Size win = director()->getVisibleSize();
    std::vector<ge::Node*> targets;
    if (chance(0.6f) && director()->getRunningScene())
        collectTargets(director()->getRunningScene(), targets);
    // Stays the tap point when the roll or the scene leaves no targets.
    ge::Vec2 at(uniform(0, win.width), uniform(0, win.height));
    if (!targets.empty()) at = GameHarness::centreOf(targets[random_() % targets.size()]);
    game_.tap(at);
}

void Monkey::dragSomething(bool swipe) {
    swipe ? ++counts_.swipes : ++counts_.drags;
    ge::Size win = director()->getVisibleSize();
    ge::Vec2 from(uniform(0, win.width), uniform(0, win.height));
    ge::Vec2 to = swipe ? from + ge::Vec2(uniform(-500, 500), uniform(-80, 80))
                        : ge::Vec2(uniform(0, win.width), uniform(0, win.height));
    float seconds = swipe ? uniform(0.03f, 0.1f) : uniform(0.05f, 0.25f);
    game_.drag(from, to, seconds);
    // The drag does not go through frames(), so its share is estimated: 0.125 s gives 7.5, cut to
    // 7, plus 1 makes 8.
    counts_.frames += long(seconds * 60.f) + 1;
}

void Monkey::hostEvent() {
    ++counts_.hostEvents;
    switch (random_() % 4) {
        case 0:
            SDKManager::onBannerSuccess();
            break;
        case 1:
            SDKManager::onRewardVideoSuccess();
            break;
        case 2:
            SDKManager::onRewardVideoClose(true);
            break;
        default:
            SDKManager::onRewardVideoClose(false);
            break;
    }
}

void Monkey::nextScreen() {
    sinceScreen_ = 0;
    ++counts_.screenChanges;
    // Cycles through 1 to 12: the first change goes from 1 to 2, and 12 % 12 + 1 wraps to 1.
    screen_ = screen_ % 12 + 1;
    ScreenManager::getInstance()->changeScene(screen_, chance(0.7f));
    frames(90);  // let the loading view build the screen
}
