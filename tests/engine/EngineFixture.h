#pragma once
// Shared set-up of the engine tests: a fresh headless run with an empty running scene.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/RenderView.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace ge_test {

constexpr float kFrame = 1.f / 60.f;

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ge::Director* director = ge::Director::getInstance();
        director->reset();
        // As a host does when it starts the game.
        director->getScheduler()->adoptCurrentThreadAsFrameThread();
        if (!director->getRenderView())
            director->setRenderView(ge::RenderView::createHeadless(768, 1024));
        scene = ge::Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override { ge::Director::getInstance()->reset(); }

    /// Advances virtual time by whole frames.
    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) ge::Director::getInstance()->mainLoop(dt);
    }

    ge::Scene* scene = nullptr;
};

}  // namespace ge_test
