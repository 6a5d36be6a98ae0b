/*
 * Moves a trail node through real frames and counts its points, to show that distance adds points
 * and time removes them. The steps build on each other: ten long moves fill the trail, five tiny
 * ones add nothing, and a long rest empties it down to the resting point.
 */
#include "engine/RibbonTrail.h"

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

TEST(RibbonTrail, AddsPointsForLongEnoughMovesAndFadesThem) {
    ge::Director* director = ge::Director::getInstance();
    ASSERT_NE(director->ensureRenderer(), nullptr);
    ge::Scene* scene = ge::Scene::create();
    director->runWithScene(scene);
    ge::RibbonTrail* trail = ge::RibbonTrail::create(0.5f, 5.f, 10.f, ge::Color3B::WHITE, "");
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getTypeName(), std::string("trail"));
    scene->addChild(trail);

    for (int i = 0; i < 10; ++i) {
        trail->setPosition(100.f + 10.f * i, 100.f);
        director->mainLoop(1.f / 60.f);
    }
    EXPECT_EQ(trail->getPointCount(), 10u);
    EXPECT_EQ(director->getLastDrawCalls(), 1) << "the ribbon is one batch";
    // These positions reach 193 at most, only 3 from the last point at 190. So far 15 frames, or
    // 0.25 s, have passed, too few for the half-second fade.
    for (int i = 0; i < 5; ++i) {
        trail->setPosition(191.f + i * 0.5f, 100.f);  // shorter than the minimum segment
        director->mainLoop(1.f / 60.f);
    }
    EXPECT_EQ(trail->getPointCount(), 10u);

    // 40 frames last about 0.67 s, longer than the fade time of 0.5 s.
    for (int i = 0; i < 40; ++i) director->mainLoop(1.f / 60.f);
    EXPECT_EQ(trail->getPointCount(), 1u) << "only the point where the node rests";
    trail->reset();
    EXPECT_EQ(trail->getPointCount(), 0u);

    EXPECT_EQ(ge::RibbonTrail::create(0.f, 1.f, 1.f, ge::Color3B::WHITE, ""), nullptr);
    director->reset();
}

}  // namespace
