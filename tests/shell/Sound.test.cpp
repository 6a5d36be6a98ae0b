// The sound switch and the effects it gates; canned animations.
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/UserDefault.h"
#include "game/shell/ButtonLayer.h"
#include "game/shell/EffectLayer.h"
#include "game/shell/EffectManager.h"
#include "game/shell/ScreenManager.h"
#include "game/state/LocalManager.h"
#include "game/state/SoundManager.h"
#include "tests/support/GameHarness.h"

using namespace vg;

namespace {

SoundManager* sound() {
    return SoundManager::getInstance();
}

/// Launched and resting on the map, so that no pending switch clears the effect layer.
void launchOnMap(GameHarness& game) {
    game.launch();
    ScreenManager::getInstance()->changeScene(SCENE_MAP, false);
}

}  // namespace

TEST(Sound, SwitchOffSurvivesARestart) {
    GameHarness game;
    game.launch();
    EXPECT_TRUE(sound()->getSoundFlag()) << "first launch: no stored key, sound on";
    // Calls the button's handler directly, with no sender.
    ButtonLayer::getInstance()->onMusicOff(nullptr);
    EXPECT_FALSE(sound()->getSoundFlag());

    // A restart: the stored file is read again from disk.
    ge::UserDefault::getInstance()->reload();
    // Sets the flag in memory to the opposite of what was stored, so that the false read back can
    // only come from onReadLocal.
    sound()->setSoundFlag(true);
    LocalManager::getInstance()->onReadLocal();
    EXPECT_FALSE(sound()->getSoundFlag());

    ButtonLayer::getInstance()->onMusicOn(nullptr);
    ge::UserDefault::getInstance()->reload();
    // The same in reverse: memory says off and the stored value must turn it on.
    sound()->setSoundFlag(false);
    LocalManager::getInstance()->onReadLocal();
    EXPECT_TRUE(sound()->getSoundFlag());
}

TEST(Sound, LaunchWithStoredSoundOffShowsMusicOffAndSilencesTheMusic) {
    GameHarness first;
    // Has to come after the harness is made and before launch(), because the launch reads the
    // stored key.
    ge::UserDefault::getInstance()->setBoolForKey("sound_flag", false);
    first.launch();
    EXPECT_FALSE(sound()->getSoundFlag());
    first.step(2.f);  // the title plays the music at volume 0
    // The volume is checked only if music is really playing.
    if (ge::Audio::getInstance()->isMusicPlaying()) {
        EXPECT_FLOAT_EQ(ge::Audio::getInstance()->getMusicVolume(), 0.f);
    }
    sound()->onPlaySound();
    // Switching the sound on raises the volume of the music that is already set.
    EXPECT_FLOAT_EQ(ge::Audio::getInstance()->getMusicVolume(), 1.f);
    EXPECT_EQ(ge::Audio::getInstance()->getMusicFile(), "sound/bg.mp3") << "not restarted";
}

TEST(Sound, SoundOffRefusesEffectsAndLoops) {
    GameHarness game;
    game.launch();
    sound()->onStopSound();
    // With the sound off no effect starts and the id returned is 0. That id may be handed on to
    // onStopEffect, as the next line does.
    EXPECT_EQ(sound()->onPlayEffect("click_btn.mp3"), 0u);
    sound()->onStopEffect(0);
    sound()->onPlayLoopEffect("spray.mp3");
    EXPECT_TRUE(sound()->getLoopEffects().empty());
    // A refused effect is not counted as played either.
    EXPECT_EQ(sound()->countPlayed("click_btn.mp3"), 0);
}

TEST(Sound, LoopEffectsStopFirstMatchAndSwitchOffForgetsThem) {
    GameHarness game;
    game.launch();
    sound()->onPlaySound();
    sound()->onPlayLoopEffect("a.mp3");
    sound()->onPlayLoopEffect("b.mp3");
    sound()->onPlayLoopEffect("a.mp3");
    // Two loops share this name and only the earlier one goes: a, b, a becomes b, a. Each start
    // therefore needs a stop of its own.
    sound()->onStopLoopEffect("a.mp3");
    ASSERT_EQ(sound()->getLoopEffects().size(), 2u);
    EXPECT_EQ(sound()->getLoopEffects()[0].name, "b.mp3");
    EXPECT_EQ(sound()->getLoopEffects()[1].name, "a.mp3");
    // Stopping a name that is not in the list changes nothing.
    sound()->onStopLoopEffect("nothing.mp3");
    EXPECT_EQ(sound()->getLoopEffects().size(), 2u);
    sound()->onStopSound();
    EXPECT_TRUE(sound()->getLoopEffects().empty());
    sound()->onPlaySound();
    EXPECT_TRUE(sound()->getLoopEffects().empty()) << "not restarted";
}

// onStopBgSoundAD and onPlayBgSoundAD bracket a video. The second call brings the volume back to 1
// only while the sound flag is on; otherwise the end of a video would undo the player's choice of
// silence.
TEST(Sound, VideoMutesAndRestoresTheMusicOnlyWhileSoundIsOn) {
    GameHarness game;
    game.launch();
    sound()->onPlaySound();
    sound()->onStopBgSoundAD();
    EXPECT_FLOAT_EQ(ge::Audio::getInstance()->getMusicVolume(), 0.f);
    sound()->onPlayBgSoundAD();
    EXPECT_FLOAT_EQ(ge::Audio::getInstance()->getMusicVolume(), 1.f);
    sound()->onStopSound();
    sound()->onPlayBgSoundAD();
    EXPECT_FLOAT_EQ(ge::Audio::getInstance()->getMusicVolume(), 0.f);
}

TEST(Sound, PressRestartsFromTheSquash) {
    GameHarness game;
    launchOnMap(game);
    ge::Node* node = ge::Node::create();
    EffectLayer::getInstance()->addChild(node);
    // The two numbers are the scale to return to. The squash is relative to them and reached after
    // 0.1 s: 2 * 1.1 = 2.2 wide and 2 * 0.7 = 1.4 high.
    EffectManager::playToFlatToInit(node, 2, 2);
    game.step(0.1f);
    EXPECT_NEAR(node->getScaleX(), 2.2f, 1e-3);
    EXPECT_NEAR(node->getScaleY(), 1.4f, 1e-3);
    game.step(0.05f);
    // Called again at 0.15 s, while the first animation is still running. The new one has to
    // replace it, or both would be changing the scale and the 1.4 below would not be met.
    EffectManager::playToFlatToInit(node, 2, 2);
    game.step(0.1f);
    EXPECT_NEAR(node->getScaleY(), 1.4f, 1e-3) << "starts over from the squash";
    game.step(0.2f);
    // 0.3 s after the second call the node rests at exactly the given scale, so repeated presses
    // do not add up to a drift.
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2.f);
}

TEST(Sound, PopInAndShake) {
    GameHarness game;
    launchOnMap(game);
    ge::Node* node = ge::Node::create();
    EffectLayer::getInstance()->addChild(node);
    node->setScale(0.6f);
    EffectManager::playBySmallToBig(node);
    // The node is set to 0 inside the call, before any frame, and grows back to the scale it had,
    // here 0.6. That scale must therefore be set before the call.
    EXPECT_FLOAT_EQ(node->getScale(), 0.f);
    game.step(0.5f);
    EXPECT_FLOAT_EQ(node->getScale(), 0.6f);
    EffectManager::playShake(node);
    game.step(0.5f);
    // The shake swings between two angles: -15 degrees after half a second and 15 after a full
    // one.
    EXPECT_NEAR(node->getRotation(), -15.f, 1e-3);
    game.step(0.5f);
    EXPECT_NEAR(node->getRotation(), 15.f, 1e-3);
}

TEST(Sound, DressUpSparklePicksOneOfThreeParticles) {
    GameHarness game;
    launchOnMap(game);
    ge::Node* node = ge::Node::create();
    node->setPosition(100, 200);
    EffectLayer::getInstance()->addChild(node);
    // A fixed seed makes the twelve random picks the same on every run.
    ge::Random::current().seed(7);
    for (int i = 0; i < 12; ++i) EffectManager::addDressUpPar(node);
    EXPECT_EQ(sound()->countPlayed("dress.mp3"), 12);
    for (ge::Node* child : EffectLayer::getInstance()->getChildren()) {
        // The dressed node is a child of this layer too; the other children are the particles,
        // which must sit at its position.
        if (child == node) continue;
        EXPECT_EQ(child->getPosition(), ge::Vec2(100, 200));
    }
}

TEST(Sound, PhotoFlashCoversTheWindowAndGoesAway) {
    GameHarness game;
    launchOnMap(game);
    // The count is compared with this value, not with zero, as the layer may already hold other
    // children.
    const size_t before = EffectLayer::getInstance()->getChildrenCount();
    EffectManager::addPrintScreen();
    EXPECT_EQ(sound()->countPlayed("printscreen/xiangji.mp3"), 1);
    ASSERT_EQ(EffectLayer::getInstance()->getChildrenCount(), before + 1);
    // The flash is the child added last. It starts at opacity 100 and is as large as the design
    // window.
    ge::Node* flash = EffectLayer::getInstance()->getChildren().back();
    EXPECT_EQ(flash->getOpacity(), 100);
    EXPECT_FLOAT_EQ(flash->getBoundingBox().size.width, 768.f);
    EXPECT_FLOAT_EQ(flash->getBoundingBox().size.height, 1024.f);
    // The flash removes itself; nothing else has to take it off the layer.
    game.step(0.25f);
    EXPECT_EQ(EffectLayer::getInstance()->getChildrenCount(), before);
}
