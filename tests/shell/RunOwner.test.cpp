// One process, run after run: an ended run leaves no object of its own behind, and the next
// draws the same first frames as the first did.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/RenderView.h"
#include "engine/RunState.h"
#include "engine/Sprite.h"
#include "game/ads/LockManager.h"
#include "game/dressup/PrintScreenManager.h"
#include "game/paint/DrawManager.h"
#include "game/state/DataManager.h"
#include "tests/support/GameHarness.h"

using namespace vg;

namespace {

// The moments compared: the logo, the title loading, the title.
const float kMoments[] = {0.3f, 1.2f, 3.5f};

std::vector<std::vector<uint8_t>> firstFrames() {
    GameHarness game;
    game.host().setReturn("getBannerHeight", std::string("50"));
    game.launch();
    std::vector<std::vector<uint8_t>> frames;
    float at = 0.f;
    for (float moment : kMoments) {
        game.step(moment - at);
        at = moment;
        ge::Director::getInstance()->renderScene();
        ge::Image* frame = ge::Director::getInstance()->getRenderView()->captureFrame();
        EXPECT_NE(frame, nullptr);
        if (!frame) return frames;
        frames.emplace_back(frame->getData(), frame->getData() + frame->getDataLen());
        frame->release();
    }
    return frames;
}

TEST(RunOwner, EndingARunLetsGoOfEveryObjectItMade) {
    const size_t before = ge::Ref::getLiveCount();
    firstFrames();
    EXPECT_EQ(ge::Ref::getLiveCount(), before);
    EXPECT_EQ(ge::RunState::current().getInstanceCount(), 0u);
    // SDL's own blocks (surfaces, textures, the renderer) do not pile up run after run.
    const int sdlAfterOne = SDL_GetNumAllocations();
    firstFrames();
    EXPECT_EQ(ge::Ref::getLiveCount(), before);
    EXPECT_EQ(SDL_GetNumAllocations(), sdlAfterOne);
}

// The painter keeps decoded pictures and textures of its own, the screenshot and the saved
// faces keep theirs, the locks the item waiting for its video: the run's end takes them too.
TEST(RunOwner, ManagersLetGoOfWhatTheyHold) {
    const size_t before = ge::Ref::getLiveCount();
    {
        GameHarness game;
        game.launch();
        game.step(0.5f);
        ge::Sprite* sprite = ge::Sprite::create("hei.png");
        ASSERT_NE(sprite, nullptr);
        sprite->retain();
        DrawManager* painter = DrawManager::getInstance();
        painter->onDrawBegan(ge::Vec2(2.f, 2.f));
        painter->onDrawImage(sprite, ge::Vec2(3.f, 3.f), "hei.png", "ads.png", DRAW_COPY, 4, false);
        painter->refreshTexture(sprite);
        painter->onDrawEnd();
        EXPECT_NE(painter->getInitImageIcon("hei.png"), nullptr);
        EXPECT_NE(PrintScreenManager::getInstance()->printScreen(), nullptr);
        // A saved face is handed to the play state with a reference of its own.
        ge::RenderTexture* face = ge::RenderTexture::create(8, 8);
        ASSERT_NE(face, nullptr);
        face->retain();
        DataManager::getInstance()->setSaveFace(face);
        LockManager::getInstance()->setOpenLock(sprite);
        sprite->release();
        game.step(0.1f);
    }
    EXPECT_EQ(ge::Ref::getLiveCount(), before);
}

TEST(RunOwner, TheNextRunDrawsTheFirstRunsFrames) {
    const auto first = firstFrames();
    const auto second = firstFrames();
    ASSERT_EQ(first.size(), std::size(kMoments));
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_TRUE(first[i] == second[i]) << "the frame at " << kMoments[i] << " s differs";
    EXPECT_FALSE(first[0] == first[2]) << "the frames compared never changed";
}

}  // namespace
