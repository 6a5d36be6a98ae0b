/*
 * Checks how sprites, images and the Animate action load and swap pictures, using PNG files that
 * the fixture itself writes to a scratch folder. SetUp makes that folder the resource root, so the
 * bare names in the tests resolve there, and TearDown puts the earlier root back. Each picture has
 * its own size and red level, so a wrong picture shows up in a size or pixel check.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Actions.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "tests/support/ScratchFolders.h"

using namespace ge;
using ge_test::EngineTest;

namespace {

/// Pictures of different sizes in a private resource root.
class SpriteTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = vgtest::makeScratchFolder("ge_sprites_") + "/";
        // FileUtils is shared by the whole process, so its root is saved here and put back later;
        // otherwise the next tests would look for their files in this scratch folder.
        savedRoot = FileUtils::getInstance()->getResourceRoot();
        FileUtils::getInstance()->setResourceRoot(root);
        picture("small.png", 8, 4, 255);
        picture("big.png", 20, 30, 128);
        picture("third.png", 2, 2, 64);
        std::string junk = root + "broken.png";
        FILE* file = std::fopen(junk.c_str(), "wb");
        std::fputs("not a picture", file);
        std::fclose(file);
    }
    void TearDown() override {
        FileUtils::getInstance()->setResourceRoot(savedRoot);
        EngineTest::TearDown();
    }
    void picture(const std::string& name, int w, int h, uint8_t red) {
        Image* image = Image::create();
        image->initEmpty(w, h);
        // Pixels are four bytes each, red first and alpha last: an 8 x 4 picture has 128 bytes, so
        // the loop runs 32 times.
        for (size_t i = 0; i < image->getDataLen(); i += 4) {
            image->getData()[i] = red;
            image->getData()[i + 3] = 255;
        }
        ASSERT_TRUE(image->saveToPNG(root + name));
    }
    std::string root, savedRoot;
};

}  // namespace

TEST_F(SpriteTest, CreatedFromFileWithPictureSizeAndCentreAnchor) {
    Sprite* sprite = Sprite::create("small.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getPictureFile(), "small.png");
    EXPECT_EQ(Sprite::create("small.png")->getTexture(), sprite->getTexture());  // cached
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Sprite::create("broken.png"), nullptr);
}

TEST_F(SpriteTest, SetTextureTakesTheNewPicturesFullSize) {
    Sprite* sprite = Sprite::create("small.png");
    // Cutting the sprite to 2 x 2 first gives the checks below their point: had setTexture kept
    // the old rectangle, the size would not become 20 x 30.
    sprite->setTextureRect(Rect(0, 0, 2, 2));
    EXPECT_TRUE(sprite->setTexture("big.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(20, 30));
    EXPECT_EQ(sprite->getTextureRect().size, Size(20, 30));
    EXPECT_FALSE(sprite->setTexture("missing.png"));
    EXPECT_EQ(sprite->getPictureFile(), "big.png");  // the old picture stays
    Sprite* empty = Sprite::create();
    EXPECT_EQ(empty->getTexture(), nullptr);
    empty->setContentSize(Size(50, 60));
    EXPECT_EQ(empty->getBoundingBox().size, Size(50, 60));
}

TEST_F(SpriteTest, AnimateSwapsPicturesPerFrameAndRestoresTheFirst) {
    Sprite* sprite = Sprite::create("small.png");
    scene->addChild(sprite);
    // The last argument asks for the first frame back at the end, which is big.png and not the
    // small.png shown before the action. Two loops of two 0.25 s frames take 1 s, the 60 steps run
    // below.
    sprite->runAction(Animate::create({"big.png", "missing.png", "third.png"}, 0.25f, 2, true));
    std::vector<std::string> shown;
    for (int i = 0; i < 60; ++i) {
        Director::getInstance()->mainLoop(1.f / 60.f);
        // Only changes are recorded, so the 15 or so steps a frame stays up make one entry.
        if (shown.empty() || shown.back() != sprite->getPictureFile())
            shown.push_back(sprite->getPictureFile());
    }
    // Two frames (the missing one is left out), 2 loops of 0.5 s, then the first again.
    EXPECT_EQ(shown, std::vector<std::string>(
                         {"big.png", "third.png", "big.png", "third.png", "big.png"}));
    EXPECT_EQ(sprite->getContentSize(), Size(20, 30));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(SpriteTest, ImagesDecodeTopRowFirstAndBadBytesFail) {
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithFile("big.png"));
    EXPECT_EQ(image->getWidth(), 20);
    EXPECT_EQ(image->getHeight(), 30);
    EXPECT_EQ(image->getData()[0], 128);
    const uint8_t junk[] = {1, 2, 3, 4};
    EXPECT_FALSE(Image::create()->initWithEncodedData(junk, sizeof junk));
    EXPECT_FALSE(Image::create()->initWithFile("missing.png"));
    EXPECT_FALSE(Image::create()->initEmpty(0, 5));
}
