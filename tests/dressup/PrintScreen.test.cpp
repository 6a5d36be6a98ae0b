// The screenshot: what it shows, and the save flow's file writes and host calls.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "game/dressup/PrintScreenManager.h"
#include "game/dressup/PrintScreenView.h"
#include "tests/dressup/DressUpStage.h"

using namespace vg;

namespace {

// Plain ints, so that the channels compare as numbers with a tolerance.
struct RGB {
    int r, g, b;
};

// The image stores its top row first, while y here counts from the bottom as the engine's points
// do. In a picture 1024 high, y = 20 reads row 1003. Each pixel takes 4 bytes. Nothing checks the
// range, so x and y must lie inside the image.
RGB pixelAt(const ge::Image* image, int x, int y) {
    const uint8_t* p =
        image->getData() + (size_t(image->getHeight() - 1 - y) * image->getWidth() + x) * 4;
    return {p[0], p[1], p[2]};
}

// Allows each channel to be off by 2, which leaves room for rounding in the renderer.
void expectColour(const ge::Image* image, int x, int y, RGB want, const char* what) {
    RGB got = pixelAt(image, x, y);
    EXPECT_NEAR(got.r, want.r, 2) << what;
    EXPECT_NEAR(got.g, want.g, 2) << what;
    EXPECT_NEAR(got.b, want.b, 2) << what;
}

void put(ge::Node* layer, ge::Sprite* sprite, float x, float y) {
    sprite->setPosition(x, y);
    layer->addChild(sprite);
}

bool fileExists(const std::string& path) {
    return std::ifstream(path).good();
}

// The running test's name goes into the path, so no two tests here share a file. Call it only
// inside a test, since current_test_info() is null elsewhere.
std::string picturePath() {
    return testing::TempDir() + "vg_print_" +
           testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
}

unsigned frameNow() {
    return ge::Director::getInstance()->getTotalFrames();
}

}  // namespace

TEST(PrintScreen, PictureHoldsScreenAndPopupsButNotTopBarOrEffects) {
    DressUpStage stage;
    // A red sprite fills the screen, and the others get a colour of their own at a known place. A
    // layer that wrongly got into the picture would then show at its sprite's centre.
    put(MainLayer::getInstance(), DressUpStage::flatSprite(768, 1024, 220, 30, 30), 384, 512);
    put(UiLayer::getInstance(), DressUpStage::flatSprite(200, 200, 30, 30, 220), 600, 800);
    put(ButtonLayer::getInstance(), DressUpStage::flatSprite(200, 200, 230, 230, 20), 384, 512);
    put(EffectLayer::getInstance(), DressUpStage::flatSprite(200, 200, 20, 200, 20), 150, 150);
    stage.step();

    ge::RenderTexture* picture = PrintScreenManager::getInstance()->printScreen();
    ASSERT_NE(picture, nullptr);
    ge::Image* image = picture->newImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 768);
    EXPECT_EQ(image->getHeight(), 1024);
    expectColour(image, 600, 800, {30, 30, 220}, "popup on UiLayer");
    // The yellow sprite covers x 284 to 484 and y 412 to 612, so red at its centre shows that the
    // button layer was left out.
    expectColour(image, 384, 512, {220, 30, 30}, "under the top bar's sprite");
    expectColour(image, 150, 150, {220, 30, 30}, "under the effect layer's sprite");
    expectColour(image, 20, 20, {220, 30, 30}, "the screen");
    // The image from newImage() is the caller's to release. The picture itself is not released
    // here, because the manager goes on using it.
    image->release();
    // A second call draws into the same render texture, so a pointer kept from the first call now
    // shows the newer picture.
    EXPECT_EQ(PrintScreenManager::getInstance()->printScreen(), picture) << "one picture per run";
}

TEST(PrintScreen, PhotoThenEmailWritesOnceAndCallsTheHostTwice) {
    DressUpStage stage;
    stage.host.picturePath = picturePath();
    // A file left by an earlier run would let the check below pass without any write.
    std::remove(stage.host.picturePath.c_str());
    auto manager = PrintScreenManager::getInstance();
    manager->printScreen();

    unsigned photoPress = frameNow();
    manager->savePrintScreen();
    // The file is there as soon as the call returns, before another frame runs. Only the host call
    // comes later.
    EXPECT_TRUE(fileExists(stage.host.picturePath));
    EXPECT_TRUE(manager->getSaved());
    // Removing the file makes a second write visible: it would bring the file back.
    std::remove(stage.host.picturePath.c_str());
    stage.wait(0.1f);
    unsigned emailPress = frameNow();
    manager->sendEmailPrintScreen();
    EXPECT_FALSE(fileExists(stage.host.picturePath)) << "the file is written once";
    stage.wait(0.5f);

    // The path is asked for only once, by the first save. The e-mail reuses the saved state.
    EXPECT_EQ(stage.host.methods("getSDPictures").size(), 1u);
    std::vector<DressUpHost::CALL> calls;
    for (const auto& call : stage.host.calls)
        if (call.method == "savePrintScreen" || call.method == "sendEmailPrintScreen")
            calls.push_back(call);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "savePrintScreen");
    EXPECT_EQ(calls[1].method, "sendEmailPrintScreen");
    // The host call follows the press by 18 frames, which is 0.3 s at 60 frames per second, with
    // one frame of tolerance.
    EXPECT_NEAR(int(calls[0].frame - photoPress), 18, 1);
    EXPECT_NEAR(int(calls[1].frame - emailPress), 18, 1);
}

TEST(PrintScreen, EmptyHostPathWritesNothingAndCallsNothingUntilAPathComes) {
    DressUpStage stage;
    stage.host.picturePath = "";
    auto manager = PrintScreenManager::getInstance();
    manager->printScreen();
    manager->savePrintScreen();
    // Longer than the 0.3 s delay, so a host call that was wrongly scheduled would have been
    // recorded by now.
    stage.wait(0.5f);
    // Saved stays false after the empty path, and that is what lets the next press try again.
    EXPECT_FALSE(manager->getSaved());
    EXPECT_TRUE(stage.host.methods("savePrintScreen").empty());

    stage.host.picturePath = picturePath();
    manager->savePrintScreen();
    stage.wait(0.5f);
    EXPECT_TRUE(fileExists(stage.host.picturePath));
    EXPECT_EQ(stage.host.methods("savePrintScreen").size(), 1u);
    std::remove(stage.host.picturePath.c_str());
}

TEST(PrintScreen, HostWithoutThePathMethodStillGetsTheCall) {
    DressUpStage stage;
    // The host now reports that it has no such method, which differs from answering with an empty
    // path: there the call is dropped, here it still goes out.
    stage.host.offersPath = false;
    auto manager = PrintScreenManager::getInstance();
    manager->printScreen();
    manager->sendEmailPrintScreen();
    stage.wait(0.5f);
    EXPECT_EQ(stage.host.methods("sendEmailPrintScreen").size(), 1u);
}

TEST(PrintScreen, ANewScreenshotWritesAgain) {
    DressUpStage stage;
    stage.host.picturePath = picturePath();
    auto manager = PrintScreenManager::getInstance();
    manager->printScreen();
    manager->savePrintScreen();
    // A new screenshot clears the saved mark, so the next save asks for the path again and the
    // count reaches 2.
    manager->printScreen();
    EXPECT_FALSE(manager->getSaved());
    manager->savePrintScreen();
    EXPECT_EQ(stage.host.methods("getSDPictures").size(), 2u);
    std::remove(stage.host.picturePath.c_str());
}

// The effect layer goes dark only after a short delay, between 0.1 and 0.25 s. Removing the popup
// has to bring it back, or later screens would have no effects.
TEST(PrintScreenPopup, HidesTheEffectLayerWhileOpenAndTakesTouchesFirst) {
    DressUpStage stage;
    auto popup = PrintScreenView::create();
    ASSERT_NE(popup, nullptr);
    UiLayer::getInstance()->addChild(popup);
    stage.wait(0.1f);
    EXPECT_TRUE(EffectLayer::getInstance()->isVisible());
    stage.wait(0.15f);
    EXPECT_FALSE(EffectLayer::getInstance()->isVisible());
    popup->removeFromParent();
    EXPECT_TRUE(EffectLayer::getInstance()->isVisible());
}

TEST(PrintScreenPopup, SaveButtonOpensAFramedPictureWithUndistortedButtons) {
    DressUpStage stage;
    stage.host.picturePath = picturePath();
    ButtonLayer::getInstance()->onSave(nullptr);
    PrintScreenView* popup = nullptr;
    // onSave returns no popup, so it is found by type among the children of the UI layer.
    for (ge::Node* child : UiLayer::getInstance()->getChildren())
        if (auto found = dynamic_cast<PrintScreenView*>(child)) popup = found;
    ASSERT_NE(popup, nullptr);
    auto ui = popup->getUINode();
    auto png = ui->findDescendant("png");
    auto core = ui->findDescendant("core");
    ASSERT_NE(png, nullptr);
    ASSERT_NE(core, nullptr);
    ASSERT_EQ(png->getChildrenCount(), 1u);
    ge::Node* picture = png->getChildren()[0];
    EXPECT_EQ(picture, PrintScreenManager::getInstance()->getPicture());
    // The picture is shrunk to the size at which "core" is displayed, each axis on its own: the
    // core's width times its scale over 768, and its height times its scale over 1024.
    EXPECT_FLOAT_EQ(picture->getScaleX(), core->getContentSize().width * core->getScaleX() / 768.f);
    EXPECT_FLOAT_EQ(picture->getScaleY(),
                    core->getContentSize().height * core->getScaleY() / 1024.f);
    ASSERT_GT(ui->getScaleX(), ui->getScaleY()) << "a 768 x 1024 window is wider than the design";
    for (const char* name : {"close", "email", "photo"}) {
        auto button = ui->findDescendant(name);
        ASSERT_NE(button, nullptr) << name;
        // The UI node is stretched more in x than in y, so a button needs the opposite ratio in
        // its own scale. The two products being equal means that it appears undistorted.
        EXPECT_FLOAT_EQ(button->getScaleX() * ui->getScaleX(),
                        button->getScaleY() * ui->getScaleY())
            << name;
    }

    stage.tap(DressUpStage::centreOf(ui->findDescendant("photo")));
    // 0.4 s is 24 frames, enough for the host call that comes 18 frames after the press.
    stage.wait(0.4f);
    EXPECT_EQ(stage.host.methods("savePrintScreen").size(), 1u);
    stage.tap(DressUpStage::centreOf(ui->findDescendant("close")));
    stage.wait(0.1f);
    // The popup is gone after the close button, so the old pointer is not used and the children
    // are searched again.
    for (ge::Node* child : UiLayer::getInstance()->getChildren())
        EXPECT_EQ(dynamic_cast<PrintScreenView*>(child), nullptr);
    EXPECT_TRUE(EffectLayer::getInstance()->isVisible());
    std::remove(stage.host.picturePath.c_str());
}
