/*
 * Writes small emitter plists and a picture into a temporary folder, loads them as particle
 * systems and steps the director to see how many particles live and where they are. baseEmitter
 * supplies the keys, a test overrides a few, plist wraps them in XML, and load writes the file and
 * hangs the new system in the running scene. The director and the current random source are shared
 * by the tests, so SetUp seeds the source and TearDown resets the director. Positions and scales
 * are set before the first frames, so that particles are born with them.
 */
#include "engine/ParticleSystem.h"

#include <gtest/gtest.h>

#include <map>

#include "MediaTestFiles.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "engine/Scene.h"

namespace {

// Keys of a small emitter; tests override single entries.
std::map<std::string, std::string> baseEmitter() {
    // Each value is a complete XML element, so an override must bring its own tags. Ten particles
    // a second that live one second settle at about ten alive, well under the cap of 50. Angle 90
    // sends them straight up.
    return {
        {"texture", "<string>spark.png</string>"},
        {"mode", "<integer>0</integer>"},
        {"maxParticles", "<integer>50</integer>"},
        {"duration", "<real>-1</real>"},
        {"emissionRate", "<real>10</real>"},
        {"life", "<real>1</real>"},
        {"angle", "<real>90</real>"},
        {"speed", "<real>100</real>"},
        {"startSize", "<real>8</real>"},
        {"endSize", "<real>-1</real>"},
        {"startColor", "<array><real>1</real><real>0.5</real><real>0</real><real>1</real></array>"},
        {"endColor", "<array><real>1</real><real>1</real><real>1</real><real>0</real></array>"},
        {"blendAdditive", "<true/>"}};
}

// Keys and values are joined without escaping, so they must already be well-formed XML. The map
// hands them out sorted by key, not in the order in which they were listed.
std::string plist(const std::map<std::string, std::string>& keys) {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>)";
    for (const auto& entry : keys) xml += "<key>" + entry.first + "</key>" + entry.second;
    return xml + "</dict></plist>";
}

class ParticleSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Seeded before any emitter exists, so each test draws the same numbers however many tests
        // ran before it.
        ge::Random::current().seed(7);
        files_.writePicture("fx/spark.png", 8, 8);
        scene_ = ge::Scene::create();
        ge::Director::getInstance()->runWithScene(scene_);
    }
    void TearDown() override { ge::Director::getInstance()->reset(); }

    // Returns null when the file is refused, which callers must check before use. Every call
    // writes the same fx/effect.plist, so a second load in one test replaces the first file.
    ge::ParticleSystem* load(const std::map<std::string, std::string>& keys) {
        ge::ParticleSystem* system =
            ge::ParticleSystem::create(files_.write("fx/effect.plist", plist(keys)));
        if (system) scene_->addChild(system);
        return system;
    }
    // Steps of 1/60 s, so 30 frames are half a second.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) ge::Director::getInstance()->mainLoop(1.f / 60.f);
    }

    media_test::TempFolder files_{"ge_particles"};
    ge::Scene* scene_ = nullptr;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndLeavesParticlesInWorldSpace) {
    ge::ParticleSystem* system = load(baseEmitter());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getPictureFile(), files_.file("fx/spark.png"));
    EXPECT_TRUE(system->getDef().blendAdditive);
    system->setPosition(100, 100);
    frames(30);
    // 10 a second over 0.5 s gives 5, and none has reached its life of 1 s yet. The slack of 1
    // covers a birth that falls on a neighbouring frame.
    EXPECT_NEAR(system->getParticleCount(), 5, 1);
    for (const ge::Vec2& p : system->getParticlePositions()) {
        EXPECT_NEAR(p.x, 100.f, 1e-3);  // straight up, no variance
        EXPECT_GT(p.y, 100.f);
    }
    // Moving the emitter leaves the living particles where they are.
    std::vector<ge::Vec2> before = system->getParticlePositions();
    system->setPosition(500, 100);
    frames(1);
    std::vector<ge::Vec2> after = system->getParticlePositions();
    int leftBehind = 0;
    // 200 lies between the old place at x = 100 and the new one at 500. A particle dragged along
    // with the emitter would land near 500 and not be counted.
    for (const ge::Vec2& p : after) leftBehind += p.x < 200.f;
    EXPECT_GE(leftBehind, int(before.size()) - 1);
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystemTest, DrawsEveryParticleInOneBatch) {
    auto keys = baseEmitter();
    // 600 a second for 6 frames would be 60 particles, more than the cap of 50, so at least 40
    // must be alive when the draw calls are counted.
    keys["emissionRate"] = "<real>600</real>";
    ge::ParticleSystem* system = load(keys);
    ASSERT_NE(system, nullptr);
    frames(6);
    EXPECT_GE(system->getParticleCount(), 40);
    EXPECT_EQ(ge::Director::getInstance()->getLastDrawCalls(), 1);
}

TEST_F(ParticleSystemTest, FiniteDurationEndsAndAutoRemoveIsAFlag) {
    for (bool autoRemove : {false, true}) {
        SCOPED_TRACE(autoRemove);
        auto keys = baseEmitter();
        keys["duration"] = "<real>0.25</real>";
        keys["life"] = "<real>0.5</real>";
        ge::ParticleSystem* system = load(keys);
        ASSERT_NE(system, nullptr);
        EXPECT_FALSE(system->isAutoRemoveOnFinish());
        system->setAutoRemoveOnFinish(autoRemove);
        // Keeps the pointer valid in the round where the finished system is removed from the
        // scene. The release at the end of the loop pairs with it.
        system->retain();
        // 18 frames are 0.3 s, just past the duration of 0.25 s, while the particles with their
        // 0.5 s of life are still in flight.
        frames(18);
        EXPECT_FALSE(system->isActive());
        int count = system->getParticleCount();
        EXPECT_GT(count, 0);
        frames(6);
        EXPECT_LE(system->getParticleCount(), count) << "no new particles after the duration";
        // This makes 64 frames in all, about 1.07 s. The last particle is gone by 0.25 + 0.5 =
        // 0.75 s.
        frames(40);
        EXPECT_EQ(system->getParticleCount(), 0);
        // The parent is gone in the auto-remove round and still there in the other.
        EXPECT_EQ(system->getParent() != nullptr, !autoRemove);
        // A finished system can be started again, even when it no longer has a parent.
        system->resetSystem();
        EXPECT_TRUE(system->isActive());
        system->removeFromParent();
        system->release();
    }
}

TEST_F(ParticleSystemTest, RadialModeCirclesItsBirthPlace) {
    auto keys = baseEmitter();
    keys["mode"] = "<integer>1</integer>";
    // Equal start and end radius keep the distance at 50 for the whole life, so only the angle
    // changes and one check fits particles of every age.
    keys["startRadius"] = "<real>50</real>";
    keys["endRadius"] = "<real>50</real>";
    keys["rotatePerSecond"] = "<real>180</real>";
    ge::ParticleSystem* system = load(keys);
    ASSERT_NE(system, nullptr);
    system->setPosition(300, 300);
    frames(40);
    // Without this the loop below would pass on an empty list.
    ASSERT_GT(system->getParticleCount(), 0);
    for (const ge::Vec2& p : system->getParticlePositions())
        EXPECT_NEAR(p.distance(ge::Vec2(300, 300)), 50.f, 1e-2);
}

TEST_F(ParticleSystemTest, ScaleGrowsMotion) {
    auto keys = baseEmitter();
    keys["emissionRate"] = "<real>60</real>";
    ge::ParticleSystem* system = load(keys);
    ASSERT_NE(system, nullptr);
    system->setScale(2.f);
    frames(2);
    ASSERT_GE(system->getParticleCount(), 1);
    frames(30);
    // The system stays at y = 0, so a particle's y is the height it has climbed.
    float highest = 0.f;
    for (const ge::Vec2& p : system->getParticlePositions()) highest = std::max(highest, p.y);
    // 100 points/s for about 0.5 s, doubled by the scale.
    EXPECT_GT(highest, 80.f);
    // The oldest particle has lived up to 32 frames, or 0.53 s: about 53 points unscaled and 107
    // scaled. The window from 80 to 110 therefore rules out both an ignored scale and one applied
    // twice.
    EXPECT_LT(highest, 110.f);
}

TEST_F(ParticleSystemTest, MissingOrMalformedFilesGiveNull) {
    EXPECT_EQ(ge::ParticleSystem::create(files_.file("fx/none.plist")), nullptr);
    // Cut off XML is refused, and so, on the next line, is a well-formed plist whose dict is
    // empty.
    EXPECT_EQ(ge::ParticleSystem::create(files_.write("fx/bad.plist", "<plist><dict>")), nullptr);
    EXPECT_EQ(ge::ParticleSystem::create(files_.write("fx/empty.plist", plist({}))), nullptr);
    // A missing texture still simulates (and draws nothing).
    auto keys = baseEmitter();
    keys["texture"] = "<string>nothing.png</string>";
    ge::ParticleSystem* system = load(keys);
    ASSERT_NE(system, nullptr);
    frames(30);
    EXPECT_GT(system->getParticleCount(), 0);
}

}  // namespace
