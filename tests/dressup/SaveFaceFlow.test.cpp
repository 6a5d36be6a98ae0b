// The made-up face travels: paint the lips on the makeup screen, leave it through the screen
// switcher, and find the painted pixels in the girl's face on the dress-up screen.
#include <filesystem>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/RenderView.h"
#include "game/beauty/MakeUpView.h"
#include "game/paint/DrawManager.h"
#include "game/shell/MainLayer.h"
#include "game/shell/ScreenManager.h"
#include "game/state/DataManager.h"
#include "tests/beauty/MakeUpStage.h"
#include "tests/support/GameHarness.h"

using namespace vg;

namespace {

// SetUp writes a transparent picture at this path, and the first test asks DrawManager for the
// image under the same path to look for paint. Both must use the same string, or the search would
// read a picture that was never painted.
const char* kLipStart = "ss_2/ss_zhuangban/ss_kouhong1.png";

// A dress-up layout whose girl has a face of another size than the makeup face.
const char* kDressUpLayout = R"({"root": {"type": "node", "size": [768, 1024], "children": [
  {"type": "node", "name": "girl", "x": 384, "y": 560, "children": [
    {"type": "sprite", "name": "face", "x": 0, "y": 0, "size": [200, 200]}]}]}})";

// Each test gets its own directory of layouts and pictures and a game that reads from it. Files
// may still be added inside a test, as long as they are written before the changeScene call that
// needs them.
class SaveFaceFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the directory name keeps test processes that run at the same time out
        // of each other's files.
        scratch =
            std::filesystem::temp_directory_path() / ("vg_face_" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch);
        game.launch();
        // Only this test's layouts and pictures: the stroke below is aimed at them.
        ge::FileUtils::getInstance()->setResourceRoot(scratch.string());
        // Lookups made during launch() belong to the former resource root, so they are dropped
        // once the root has changed and before any of the files below are asked for.
        ge::FileUtils::getInstance()->purgeCachedEntries();
        write("2.csb", beauty_test::makeUpLayout("ss_2/ss_zhuangban/", ""));
        write("2_ui.csb", beauty_test::brushBarLayout());
        write("list.csb", beauty_test::kListLayout);
        write("3.csb", kDressUpLayout);
        // The start picture has alpha 0 everywhere, so opaque pixels found in it later can only
        // come from the stroke.
        picture(kLipStart, ge::Color4B(0, 0, 0, 0));
        // This opaque red (230, 20, 60) is what the first test expects on the girl's face: its
        // limits, red above 180 and green below 80, leave room for blending around it.
        picture("ss_2/ss_zhuangban/ss_kouhong2.png", ge::Color4B(230, 20, 60, 255));
        // The other start pictures are transparent too, so none of them adds a colour that could
        // pass for lipstick or cover it.
        for (const char* start :
             {"ss_2/ss_zhuangban/ss_meimao1_1.png", "ss_2/ss_zhuangban/ss_jiemao0.png",
              "ss_2/ss_zhuangban/ss_yanxian1.png", "ss_2/ss_zhuangban/ss_yanying0.png",
              "ss_2/ss_zhuangban/ss_saihong0.png"})
            picture(start, ge::Color4B(0, 0, 0, 0));
    }
    void TearDown() override {
        // With an error_code argument remove_all reports a failure instead of throwing, so a file
        // that can't be deleted doesn't fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }

    // The mode "w" replaces an existing file. The name is joined directly to the scratch directory
    // and no folder is created here, unlike in picture().
    void write(const std::string& name, const std::string& text) {
        FILE* file = std::fopen((scratch / name).string().c_str(), "w");
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }
    void picture(const std::string& name, ge::Color4B colour) {
        // Picture names carry folders such as ss_2/ss_zhuangban, which must exist before the PNG
        // can be saved.
        std::filesystem::create_directories((scratch / name).parent_path());
        // Four bytes for each pixel in the order red, green, blue, alpha: 200 * 200 * 4 = 160000
        // bytes. The pixel search in the first test relies on this 200 x 200 size.
        std::vector<uint8_t> pixels(200 * 200 * 4);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = colour.r;
            pixels[i + 1] = colour.g;
            pixels[i + 2] = colour.b;
            pixels[i + 3] = colour.a;
        }
        ge::Image* image = ge::create<ge::Image>();
        image->initWithRawData(pixels.data(), 200, 200);
        image->saveToPNG((scratch / name).string());
    }

    GameHarness game;
    std::filesystem::path scratch;
};

TEST_F(SaveFaceFlow, ThePaintedLipsShowInTheDressUpFace) {
    ScreenManager::getInstance()->changeScene(SCENE_MAKEUP, true);
    // The switch takes time, so the game is run on for 4 seconds before the current UI node is
    // expected to be the new screen.
    game.step(4.f);
    auto* makeup = dynamic_cast<MakeUpView*>(MainLayer::getInstance()->getUINode());
    ASSERT_NE(makeup, nullptr);
    ASSERT_NE(makeup->getMakeUpToolView(), nullptr);
    MakeUpToolView* bar = makeup->getMakeUpToolView();
    // The lipstick is looked up below as tool5/kouhong, so page 5 has to be set up, and given 0.3
    // seconds, before the search.
    bar->setCurrentPage(5);
    bar->onInitPage(true);
    game.step(0.3f);

    // Pull the lipstick up and rub it across the face.
    ge::Node* lipstick = game.findNode("tool5/kouhong");
    ASSERT_NE(lipstick, nullptr);
    ge::Vec2 from = GameHarness::centreOf(lipstick);
    ge::Sprite* lips = makeup->getLayer("kouhong");
    // (100, 100) is the middle of the 200 x 200 lip picture, here turned into the world point that
    // the drag needs.
    ge::Vec2 centre = lips->convertToWorldSpace(ge::Vec2(100, 100));
    // The stroke ends 40 points right of and 40 below the middle of the lips, so it crosses the
    // layer instead of stopping at its edge.
    game.drag(from, centre + ge::Vec2(40, -40), 1.5f);
    game.step(0.5f);

    // A pixel the stroke painted, in world points of the makeup screen.
    ge::Image* buffer = DrawManager::getInstance()->getInitImageIcon(kLipStart);
    // True only if the whole 9 x 9 block around (x, y) has alpha 255. Rows are stored top first
    // while y counts upwards, hence 200 - y - dy: y = 5 with dy = -4 reads row 199, the last one.
    auto paintedAt = [buffer](int x, int y) {
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                if (buffer->getData()[(x + dx + 200 * (200 - y - dy)) * 4 + 3] != 255) return false;
        return true;
    };
    ge::Vec2 painted(-1, -1);  // inside the stroke, clear of its edge
    // The range 5 to 194 keeps the 9 x 9 block inside the picture. The break below leaves only the
    // inner loop, so the test on painted.x is what ends the outer one after a hit.
    for (int y = 5; y < 195 && painted.x < 0; y += 3)
        for (int x = 5; x < 195; x += 3)
            if (paintedAt(x, y)) {
                // Adding 0.5 aims at the middle of the pixel, not at its corner.
                painted = lips->convertToWorldSpace(ge::Vec2(x + 0.5f, y + 0.5f));
                break;
            }
    ASSERT_GE(painted.x, 0) << "the stroke painted the lip layer";
    ge::Node* makeupFace = makeup->getUINode()->getChildByName("face");
    // A node's position is given in its parent's space, so the parent converts it. This must be
    // done before the switch below, while the makeup screen is still the current one.
    ge::Vec2 facePoint = makeupFace->getParent()->convertToWorldSpace(makeupFace->getPosition());

    ScreenManager::getInstance()->changeScene(SCENE_DRESSUP, true);
    game.step(4.f);
    ge::RenderTexture* face = DataManager::getInstance()->getSaveFace();
    ASSERT_NE(face, nullptr);
    ge::Node* girlFace = game.findNode("girl/face");
    ASSERT_NE(girlFace, nullptr);
    // The capture itself must hang under the girl's face node, because the conversions below go
    // through its parents' transforms.
    ASSERT_EQ(face->getParent(), girlFace);

    // Where that pixel lands now: same offset from the face point, scaled with the face.
    ge::Vec2 local = face->getAnchorPointInPoints() + (painted - facePoint);
    ge::Vec2 expected = face->convertToWorldSpace(local);
    // A point 150 left of and 150 below the face point, measured before scaling, is well away from
    // the lips and shows that the red isn't simply everywhere.
    ge::Vec2 outside =
        face->convertToWorldSpace(face->getAnchorPointInPoints() + ge::Vec2(-150, -150));
    ge::Director::getInstance()->drawScene();
    ge::Image* frame = ge::Director::getInstance()->getRenderView()->captureFrame();
    ASSERT_NE(frame, nullptr);
    // Gives the first byte of the pixel under a world point, so [0] is red and [1] is green. The
    // frame is stored top row first: in a frame 1024 high, y = 0 is row 1023. The point must lie
    // inside the frame.
    auto at = [frame](const ge::Vec2& p) {
        return frame->getData() +
               (int(p.x) + frame->getWidth() * (frame->getHeight() - 1 - int(p.y))) * 4;
    };
    EXPECT_GT(at(expected)[0], 180) << "lipstick red at " << expected.x << "," << expected.y;
    EXPECT_LT(at(expected)[1], 80);
    EXPECT_FALSE(at(outside)[0] > 180 && at(outside)[1] < 80) << "no lipstick outside the lips";
    game.screenshot("vg_face_dressup.png");  // into the build tree, to look at
    // The test holds the reference that came with captureFrame() and has to give it back.
    frame->release();
}

TEST_F(SaveFaceFlow, LeavingTheSecondGirlsMakeupCapturesHerFace) {
    // Partner 3 goes with the nv1 pictures used in the layout below, so the choice is stored
    // before the makeup screen is opened.
    DataManager::getInstance()->setSelectPartner(3);
    write("5_huazhuang1.csb", beauty_test::makeUpLayout("ss_5nvhuazhuang/ss_zhuangban/", "nv1/"));
    write("5_nv.csb", R"({"root": {"type": "node", "size": [768, 1024], "children": [
      {"type": "node", "name": "nv", "x": 384, "y": 560, "children": [
        {"type": "sprite", "name": "face", "size": [150, 150]}]}]}})");
    ScreenManager::getInstance()->changeScene(SCENE_NVMAKEUP, true);
    game.step(4.f);
    ASSERT_NE(dynamic_cast<MakeUpView*>(MainLayer::getInstance()->getUINode()), nullptr);
    ScreenManager::getInstance()->changeScene(SCENE_NVDRESSUP, true);
    game.step(4.f);
    ge::RenderTexture* face = DataManager::getInstance()->getSaveNvFace();
    ASSERT_NE(face, nullptr);
    // The two girls' captures are kept in separate slots: leaving this screen fills the Nv one and
    // must leave the other empty.
    EXPECT_EQ(DataManager::getInstance()->getSaveFace(), nullptr);
    ge::Node* nvFace = game.findNode("nv/face");
    ASSERT_NE(nvFace, nullptr);
    EXPECT_EQ(face->getParent(), nvFace);
    // The capture is scaled by target width over captured width: 150 / 400 = 0.375.
    EXPECT_FLOAT_EQ(face->getScaleX(), 150.f / 400.f);
}

}  // namespace
