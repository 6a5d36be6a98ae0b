/*
 * Starts the game for each test, moves it to a quiet screen and feeds touches straight into the
 * engine's event dispatcher. Fixtures built on it call its SetUp first, since scene() needs a
 * running scene before nodes can be added. The touch helpers follow one finger: down() takes a
 * fresh id, and move() and up() reuse it until the next down().
 */
#pragma once
// A launched game on an empty screen (only the top bar), plus touch helpers with explicit
// touch ids and a tool-bar builder for hand-made layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "game/shell/EffectLayer.h"
#include "game/shell/ScreenManager.h"
#include "game/shell/UiLayer.h"
#include "tests/support/GameHarness.h"

struct ToolStage : ::testing::Test {
    explicit ToolStage(HarnessOptions options = HarnessOptions()) : game(options) {}
    GameHarness game;
    int touchId = 100;

    void SetUp() override {
        game.launch();
        vg::ScreenManager::getInstance()->changeScene(99, false);  // no screen view: a quiet stage
        game.step(0.1f);
    }
    static ge::EventDispatcher* events() {
        return ge::Director::getInstance()->getEventDispatcher();
    }
    static ge::Scene* scene() { return ge::Director::getInstance()->getRunningScene(); }
    void down(ge::Vec2 p) { events()->dispatchTouchBegan(++touchId, p); }
    void move(ge::Vec2 p) { events()->dispatchTouchMoved(touchId, p); }
    void up(ge::Vec2 p) { events()->dispatchTouchEnded(touchId, p); }
    // Sends the whole gesture with no frame in between, so a test that waits for an animation
    // steps the game itself.
    void press(ge::Vec2 from, ge::Vec2 to) {
        down(from);
        move(to);
        up(to);
    }
    static ge::Node* box(ge::Node* parent, const std::string& name, int tag, float x, float y,
                         float w = 60.f, float h = 60.f) {
        ge::Node* node = ge::Node::create();
        node->setName(name);
        node->setTag(tag);
        node->setContentSize(ge::Size(w, h));
        node->setPosition(x, y);
        parent->addChild(node);
        return node;
    }
    static int childrenNamed(ge::Node* parent, const std::string& name) {
        int n = 0;
        // Each comparison adds 1 or 0, and only direct children are counted.
        for (ge::Node* child : parent->getChildren()) n += child->getName() == name;
        return n;
    }
};
