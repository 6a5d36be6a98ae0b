/*
 * Writes a layout file and pictures into a temporary folder, has LayoutReader build node trees and
 * timelines from them, and checks the result field by field or frame by frame. The fixture puts
 * the folder on the search path and starts an empty scene; loadIntoScene() attaches a built tree,
 * and frames() steps the director so that actions advance. Search paths, caches and the director
 * are shared by the whole process, so TearDown() restores or empties them for the next test.
 */
#include "engine/LayoutReader.h"

#include <gtest/gtest.h>

#include "MediaTestFiles.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/ProgressBar.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

namespace {

// Written to disk as ui/screen.csb, which holds JSON text. The tracks that find a node end at
// frames 30, 60, 90 and 120, and the last track names a node that is not in the tree, so the
// timeline must run on when a target is missing.
const char* const kScreen = R"({
  "version": 1,
  "root": {"type": "node", "name": "root", "size": [768, 1024], "children": [
    {"type": "sprite", "name": "bg", "file": "ui/bg.png", "x": 384, "y": 512},
    {"type": "node", "name": "tool", "x": 10, "y": 20, "opacity": 128, "cascadeColor": true,
     "color": [200, 100, 50], "children": [
      {"type": "sprite", "name": "tool1", "tag": 1, "file": "ui/tool.png", "x": 100, "y": 80,
       "scale": [2, 0.5], "rotation": 30, "flipX": true},
      {"type": "sprite", "name": "yingzi", "tag": 2, "file": "ui/missing.png", "z": -1,
       "anchor": [0, 0], "visible": false}
    ]},
    {"type": "text", "name": "title", "text": "Hello", "fontSize": 32, "x": 384, "y": 900},
    {"type": "progress", "name": "bar", "file": "ui/tool.png", "percent": 40, "direction": "right"},
    {"type": "scroll", "name": "list", "size": [200, 100], "innerSize": [200, 400],
     "children": [{"type": "node", "name": "inside"}]}
  ]},
  "timeline": {"fps": 60, "frames": 120, "tracks": [
    {"node": "tool1", "property": "position", "keys": [
      {"frame": 0, "value": [0, 0]}, {"frame": 60, "value": [120, 60]}]},
    {"node": "title", "property": "opacity", "keys": [
      {"frame": 0, "value": 0}, {"frame": 30, "value": 255}]},
    {"node": "tool1", "property": "visible", "keys": [
      {"frame": 0, "value": true}, {"frame": 90, "value": false}]},
    {"node": "root", "property": "scale", "keys": [
      {"frame": 0, "value": 1}, {"frame": 120, "value": [2, 3]}]},
    {"node": "bg", "property": "picture", "keys": [
      {"frame": 0, "value": "ui/bg.png"}, {"frame": 60, "value": "ui/tool.png"}]},
    {"node": "tool", "property": "rotation", "keys": [
      {"frame": 0, "value": 0, "ease": "in"}, {"frame": 60, "value": 90}]},
    {"node": "nobody", "property": "rotation", "keys": [{"frame": 0, "value": 5}]}
  ]}
})";

class LayoutReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        files_.writePicture("ui/bg.png", 40, 30);
        files_.writePicture("ui/tool.png", 16, 8);
        files_.write("ui/screen.csb", kScreen);
        // The old paths are saved before the temporary folder is added, since TearDown() puts this
        // copy back.
        savedPaths_ = ge::FileUtils::getInstance()->getSearchPaths();
        ge::FileUtils::getInstance()->addSearchPath(files_.path().string(), true);
        // Cached lookups are dropped because the tests use the same relative names, each with a
        // folder of its own; an old entry could point into a deleted one.
        ge::FileUtils::getInstance()->purgeCachedEntries();
        scene_ = ge::Scene::create();
        ge::Director::getInstance()->runWithScene(scene_);
    }
    void TearDown() override {
        ge::Director::getInstance()->reset();
        ge::FileUtils::getInstance()->setSearchPaths(savedPaths_);
        ge::FileUtils::getInstance()->purgeCachedEntries();
        // The parsed layouts are purged too, because each test writes its file under the same name
        // and one of them counts cache entries from zero.
        ge::LayoutReader::purgeCache();
    }
    // Each step is 1/60 s, so for the 60 fps timeline in kScreen one step is one frame.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) ge::Director::getInstance()->mainLoop(1.f / 60.f);
    }
    // Returns null when the layout can't be built. Attaching the tree to the running scene is what
    // lets its actions advance in frames().
    ge::Node* loadIntoScene() {
        ge::Node* root = ge::LayoutReader::createNode("ui/screen.csb");
        if (root) scene_->addChild(root);
        return root;
    }

    media_test::TempFolder files_{"ge_layout"};
    std::vector<std::string> savedPaths_;
    ge::Scene* scene_ = nullptr;
};

TEST_F(LayoutReaderTest, BuildsTheNestedTreeWithEveryField) {
    ge::Node* root = ge::LayoutReader::createNode("ui/screen.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), ge::Size(768, 1024));
    EXPECT_EQ(root->getAnchorPoint(), ge::Vec2(0, 0));

    auto* bg = dynamic_cast<ge::Sprite*>(root->getChildByName("bg"));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getContentSize(), ge::Size(40, 30));  // the picture's size
    // Neither bg nor root gives an anchor in the file: the sprite defaults to its centre, the
    // plain node to its lower-left corner.
    EXPECT_EQ(bg->getAnchorPoint(), ge::Vec2(0.5f, 0.5f));
    EXPECT_EQ(bg->getPosition(), ge::Vec2(384, 512));

    ge::Node* tool = root->getChildByName("tool");
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->getOpacity(), 128);
    EXPECT_EQ(tool->getColor(), ge::Color3B(200, 100, 50));
    EXPECT_TRUE(tool->isCascadeColorEnabled());
    ASSERT_EQ(tool->getChildrenCount(), 2u);

    auto* tool1 = dynamic_cast<ge::Sprite*>(root->findDescendant("tool1"));
    ASSERT_NE(tool1, nullptr);
    EXPECT_EQ(tool1->getParent(), tool);
    EXPECT_EQ(tool1->getTag(), 1);
    EXPECT_EQ(tool1->getScaleX(), 2.f);
    EXPECT_EQ(tool1->getScaleY(), 0.5f);
    EXPECT_EQ(tool1->getRotation(), 30.f);
    EXPECT_TRUE(tool1->isFlippedX());

    // A missing picture leaves an empty sprite with its other fields.
    auto* shadow = dynamic_cast<ge::Sprite*>(tool->getChildByTag(2));
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getName(), "yingzi");
    EXPECT_EQ(shadow->getTexture(), nullptr);
    EXPECT_EQ(shadow->getLocalZOrder(), -1);
    EXPECT_FALSE(shadow->isVisible());
    EXPECT_EQ(shadow->getAnchorPoint(), ge::Vec2(0, 0));

    auto* title = dynamic_cast<ge::Label*>(root->getChildByName("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Hello");
    EXPECT_GT(title->getContentSize().width, 0.f);

    auto* bar = dynamic_cast<ge::ProgressBar*>(root->getChildByName("bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 40.f);
    EXPECT_EQ(bar->getDirection(), ge::ProgressBar::Direction::FromRight);

    auto* list = dynamic_cast<ge::ScrollView*>(root->getChildByName("list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getViewSize(), ge::Size(200, 100));
    EXPECT_EQ(list->getInnerSize(), ge::Size(200, 400));
    // Children given under a scroll node end up in its container, not directly below the view.
    EXPECT_EQ(list->getContainer()->getChildByName("inside")->getName(), "inside");
}

TEST_F(LayoutReaderTest, TimelineReachesKeyValuesAtExactFrames) {
    ge::Node* root = loadIntoScene();
    ASSERT_NE(root, nullptr);
    ge::TimelineAction* timeline = ge::LayoutReader::createTimeline("ui/screen.csb");
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getTag(), 1101);
    EXPECT_EQ(timeline->getFrameCount(), 120);
    EXPECT_EQ(timeline->getFrameRate(), 60.f);
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);

    ge::Node* tool1 = root->findDescendant("tool1");
    ge::Node* title = root->getChildByName("title");
    auto* bg = dynamic_cast<ge::Sprite*>(root->getChildByName("bg"));
    EXPECT_EQ(title->getOpacity(), 0);  // frame 0 applies at once

    frames(30);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_EQ(title->getOpacity(), 255);
    // Half way between the keys at frames 0 and 60: (120, 60) * 30 / 60 gives (60, 30). The title
    // is already at its last key.
    EXPECT_NEAR(tool1->getPositionX(), 60.f, 1e-3);
    EXPECT_NEAR(tool1->getPositionY(), 30.f, 1e-3);
    // Eased in: a quarter of the way at half time.
    EXPECT_NEAR(root->getChildByName("tool")->getRotation(), 22.5f, 1e-3);
    // Picture keys switch rather than blend, so ui/bg.png stays until the key at frame 60.
    EXPECT_EQ(bg->getPictureFile(), "ui/bg.png");

    frames(30);
    EXPECT_EQ(tool1->getPosition(), ge::Vec2(120, 60));
    EXPECT_EQ(root->getChildByName("tool")->getRotation(), 90.f);
    EXPECT_EQ(bg->getPictureFile(), "ui/tool.png");
    EXPECT_EQ(bg->getContentSize(), ge::Size(16, 8));
    EXPECT_TRUE(tool1->isVisible());

    frames(30);
    EXPECT_FALSE(tool1->isVisible());
    // Frame 90 of 120 is three quarters of the way from 1 to 2.
    EXPECT_NEAR(root->getScaleX(), 1.75f, 1e-4);

    frames(30);
    EXPECT_EQ(root->getScaleX(), 2.f);
    EXPECT_EQ(root->getScaleY(), 3.f);
    EXPECT_EQ(root->getActionByTag(1101), nullptr) << "a timeline played once finishes";
}

// Two trees are built from one file, and the timeline runs on the second. Tracks refer to nodes by
// name, and the names are resolved in the tree that runs the action, so the first tree keeps the
// values from the file.
TEST_F(LayoutReaderTest, LoopingTimelineRunsOnAnotherTreeOfTheSameFile) {
    ge::Node* first = loadIntoScene();
    ge::Node* second = loadIntoScene();
    ASSERT_TRUE(first && second);
    ge::TimelineAction* timeline = ge::LayoutReader::createTimeline("ui/screen.csb");
    ASSERT_NE(timeline, nullptr);
    // The starting frame is set before runAction() here and after it in the test above; both
    // orders have to work.
    timeline->gotoFrameAndPlay(0, true);
    second->runAction(timeline);

    frames(150);  // one whole loop and 30 frames
    EXPECT_TRUE(timeline->isLooping());
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_EQ(second->getActionByTag(1101), timeline);
    EXPECT_EQ(second->getChildByName("title")->getOpacity(), 255);
    EXPECT_NEAR(second->findDescendant("tool1")->getPositionX(), 60.f, 1e-3);
    // The first tree is left alone.
    EXPECT_EQ(first->findDescendant("tool1")->getPosition(), ge::Vec2(100, 80));
    EXPECT_EQ(first->getChildByName("title")->getOpacity(), 255);
    EXPECT_EQ(first->getScaleX(), 1.f);

    ge::Action* copy = timeline->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTag(), 1101);
}

TEST_F(LayoutReaderTest, MissingOrMalformedFilesGiveNull) {
    // broken.csb stops in the middle of its JSON, and notype.csb is valid JSON without a node
    // type. still.csb is a good layout that has no timeline, so it gives a node but a null
    // timeline.
    files_.write("ui/broken.csb", R"({"root": {"type": "node", "children": [)");
    files_.write("ui/notype.csb", R"({"root": {"children": []}})");
    files_.write("ui/still.csb", R"({"root": {"type": "sprite", "file": "ui/bg.png"}})");
    for (const char* file : {"ui/none.csb", "ui/broken.csb", "ui/notype.csb", ""}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(ge::LayoutReader::createNode(file), nullptr);
        EXPECT_EQ(ge::LayoutReader::createTimeline(file), nullptr);
    }
    EXPECT_NE(ge::LayoutReader::createNode("ui/still.csb"), nullptr);
    EXPECT_EQ(ge::LayoutReader::createTimeline("ui/still.csb"), nullptr) << "no timeline";
}

TEST_F(LayoutReaderTest, ARelativeResourceRootWorks) {
    ge::FileUtils* files = ge::FileUtils::getInstance();
    std::string savedRoot = files->getResourceRoot();
    std::filesystem::path savedDir = std::filesystem::current_path();
    // Makes the folder's bare name a valid relative path. The search paths are then emptied so
    // that the file has to be found through the resource root, and cached lookups are dropped so
    // that an earlier result isn't reused.
    std::filesystem::current_path(files_.path().parent_path());
    files->setSearchPaths({});
    files->setResourceRoot(files_.path().filename().string());
    files->purgeCachedEntries();
    ge::Node* root = ge::LayoutReader::createNode("ui/screen.csb");
    // The working directory and resource root belong to the whole process, and a failed ASSERT
    // returns from the test at once, so both are put back before the first check. TearDown()
    // restores the search paths.
    std::filesystem::current_path(savedDir);
    files->setResourceRoot(savedRoot);
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->findDescendant("tool1"), nullptr);
}

TEST_F(LayoutReaderTest, ParsedFilesAreCachedUntilPurged) {
    ASSERT_NE(ge::LayoutReader::createNode("ui/screen.csb"), nullptr);
    EXPECT_EQ(ge::LayoutReader::getCachedCount(), 1u);
    ge::TimelineAction* timeline = ge::LayoutReader::createTimeline("ui/screen.csb");
    // The extra reference keeps the timeline alive across the purge, until release() at the end
    // gives it back.
    timeline->retain();
    ge::Director::getInstance()->purgeCachedData();
    EXPECT_EQ(ge::LayoutReader::getCachedCount(), 0u);
    // A timeline made before the purge keeps its own data.
    ge::Node* root = loadIntoScene();
    // The root comes from a fresh parse, since the purge emptied the cache, so the tree and the
    // timeline stem from separate parses of the same text; the tracks still find their nodes by
    // name.
    root->runAction(timeline);
    frames(30);
    EXPECT_EQ(root->getChildByName("title")->getOpacity(), 255);
    timeline->release();
}

}  // namespace
