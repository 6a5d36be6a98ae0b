// Languages: the device rule, the text files and lookups, the bubble and the picker, and
// the language change that rebuilds the title with the new service language code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/FileUtils.h"
#include "game/service/LumoAppManager.h"
#include "game/shell/ButtonLayer.h"
#include "game/shell/EffectLayer.h"
#include "game/shell/LanguageManager.h"
#include "game/shell/LanguageView.h"
#include "game/shell/MainLayer.h"
#include "game/shell/UiLayer.h"
#include "game/state/SceneIds.h"
#include "tests/service/ServiceGame.h"

using namespace vg;

using namespace service_test;

namespace {

// Fetches the shared manager afresh on every call, so no test here keeps a pointer to it from one
// step to the next.
LanguageManager* languages() {
    return LanguageManager::getInstance();
}

/// The only visible child of a node, or null when none or several are visible.
ge::Node* onlyVisibleChild(ge::Node* node) {
    ge::Node* shown = nullptr;
    // A null node is treated as one with no children, so a name lookup that finds nothing ends in
    // a null result rather than a crash.
    for (ge::Node* child : node ? node->getChildren() : std::vector<ge::Node*>()) {
        if (!child->isVisible()) continue;
        // A second visible child makes the answer null. A test that expects exactly one flag
        // therefore fails when two show, instead of accepting the first.
        if (shown) return nullptr;
        shown = child;
    }
    return shown;
}

// Finds the picker by its type among the direct children of the UI layer. Null means that no
// picker is open, and the tests rely on that answer to see it close.
LanguageView* openPicker() {
    for (ge::Node* child : UiLayer::getInstance()->getChildren()) {
        if (auto* picker = dynamic_cast<LanguageView*>(child)) return picker;
    }
    return nullptr;
}

// The picker's buttons share the name "language" and differ by tag, which is the language number:
// 1 for Chinese, 2 for English. Only direct children of the picker's UI node are searched.
ge::Node* pickerButton(LanguageView* picker, int tag) {
    for (ge::Node* child : picker->getUINode()->getChildren()) {
        if (child->getName() == "language" && child->getTag() == tag) return child;
    }
    return nullptr;
}

}  // namespace

// A device language that starts with lowercase "zh" gives 1, whatever follows it. The other
// samples give 2, including the empty text, the lone "z" and the uppercase "ZH".
TEST(LanguageManager, DeviceLanguageRule) {
    const struct {
        const char* device;
        int language;
    } cases[] = {{"zh", 1}, {"zh-Hant", 1}, {"zh_CN", 1}, {"en", 2}, {"fr", 2},
                 {"de", 2}, {"", 2},        {"z", 2},     {"ZH", 2}, {"pt-BR", 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageManager::languageForDevice(c.device), c.language) << c.device;
    }
}

TEST(LanguageManager, TextFiles) {
    // The order is that of the language numbers, one below each: language 1 reads names[0] and
    // must give "language/language_zhongwen.xml".
    const char* const names[] = {"zhongwen", "yingyu",  "alaboyu", "putaoyayu", "xibanyayu",
                                 "yuenanyu", "yinniyu", "eyu",     "fayu",      "hanyu",
                                 "riyu",     "taiyu",   "deyu"};
    for (int language = 1; language <= 13; ++language) {
        EXPECT_EQ(LanguageManager::textFileOf(language),
                  std::string("language/language_") + names[language - 1] + ".xml");
    }
    // Numbers just outside 1 to 13 give a path with no name in it, not an error.
    EXPECT_EQ(LanguageManager::textFileOf(0), "language/language_.xml");
    EXPECT_EQ(LanguageManager::textFileOf(14), "language/language_.xml");
}

TEST(LanguageManager, StartsFromTheDeviceAndLooksTextsUp) {
    GameHarness game;
    // Set before the first question to the manager, so that "zh-Hans" decides the starting
    // language.
    game.host().setReturn("getLanguage", std::string("zh-Hans"));
    EXPECT_EQ(languages()->getCurrentLanguage(), 1);
    // A language taken from the device does not count as a change. The flag is seen true only
    // after a tap in the picker, in the test further down.
    EXPECT_FALSE(languages()->getIsXiuGai());
    const std::string chinese = languages()->getInfo("start");
    EXPECT_FALSE(chinese.empty());
    languages()->setCurrentLanguage(2);
    // The same id gives another text after the switch, so lookups follow the current language.
    EXPECT_EQ(languages()->getInfo("start"), "Start");
    EXPECT_NE(chinese, "Start");
    EXPECT_EQ(languages()->getInfo("no such id"), "");
    languages()->setCurrentLanguage(0);
    EXPECT_EQ(languages()->getCurrentLanguage(), 1) << "0 asks the device again";
}

TEST(LanguageManager, MissingAndMalformedFilesAnswerEmpty) {
    GameHarness game;
    languages()->setCurrentLanguage(14);  // no file of its own
    // With no file behind the language, a lookup answers empty text.
    EXPECT_EQ(languages()->getInfo("start"), "");
    // The file of an unknown language is "language_.xml"; give it odd entries.
    const std::string folder = scratchFile("odd_language");
    // The text file path starts with "language/", so the scratch folder needs that subfolder to
    // work as a search path.
    std::filesystem::create_directories(folder + "/language");
    std::ofstream(folder + "/language/language_.xml")
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><array>"
           "<string>not a dictionary</string>"
           "<dict><key>info</key><string>no id</string></dict>"
           "<dict><key>id</key><string>bare</string></dict>"
           "<dict><key>id</key><string>start</string><key>info</key><string>First</string></dict>"
           "<dict><key>id</key><string>start</string><key>info</key><string>Second</string></dict>"
           "</array></plist>";
    ge::FileUtils::getInstance()->addSearchPath(folder);
    // The lookups above have already failed to find this file. Purging the cached entries lets the
    // next one look in the folder just added.
    ge::FileUtils::getInstance()->purgeCachedEntries();
    languages()->setCurrentLanguage(14);
    EXPECT_EQ(languages()->getInfo("start"), "First") << "the first match in file order";
    EXPECT_EQ(languages()->getInfo("bare"), "");
    // An empty id does not match the entry that has no id, so "no id" is not returned.
    EXPECT_EQ(languages()->getInfo(""), "");
}

TEST(Languages, PickingChineseRebuildsTheTitleWithTheNewCode) {
    ScriptedService service;
    // Five apps, of which the third is this game.
    service.reply("/v1/api/appList", {200, listReply(5, 3, service.url() + "/icons")});
    ServiceGame game(service.url());
    // Must be set before launch, because the title shows the flag of the language it was built
    // with.
    game.harness().host().setReturn("getLanguage", std::string("en"));
    game.harness().launch();
    // Waits for the first list, so that the second request counted below can only come from the
    // rebuilt title.
    ASSERT_TRUE(game.runUntil([] { return !LumoAppManager::getInstance()->getAppList().empty(); }));
    game.harness().step(4.f);
    ASSERT_EQ(game.harness().currentScene(), SCENE_HOME);
    // Kept only to compare addresses; the node is not used once the title may have been replaced.
    ge::Node* oldTitle = MainLayer::getInstance()->getUINode();

    // Only the English flag shows in the bubble; it opens the picker.
    ge::Node* flag = onlyVisibleChild(game.harness().findNode("paopao"));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->getTag(), 2);
    game.harness().tap(GameHarness::centreOf(flag));
    LanguageView* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(EffectLayer::getInstance()->isVisible()) << "no stars over the popup";

    ge::Node* chinese = pickerButton(picker, 1);
    ASSERT_NE(chinese, nullptr);
    game.harness().tap(GameHarness::centreOf(chinese));
    EXPECT_EQ(languages()->getCurrentLanguage(), 1);
    // Checked before the game runs on, because the scene switch that rebuilds the title clears
    // this flag. The language itself has changed already.
    EXPECT_TRUE(languages()->getIsXiuGai());
    ASSERT_TRUE(game.runUntil([&] { return MainLayer::getInstance()->getUINode() != oldTitle; }));
    EXPECT_EQ(game.harness().currentScene(), SCENE_HOME);
    EXPECT_EQ(openPicker(), nullptr);
    EXPECT_TRUE(EffectLayer::getInstance()->isVisible());
    EXPECT_FALSE(languages()->getIsXiuGai()) << "the switch took the change";
    // The host still reports "en", so the code comes from the picked language and not from the
    // device.
    EXPECT_EQ(LumoAppManager::getInstance()->getCountry(), "zh-CN");

    // The new title asks for the list again, in the new language.
    ASSERT_TRUE(game.runUntil([&] { return service.requestCount("/v1/api/appList") == 2; }));
    // The latest body carries the new code in its country field.
    EXPECT_EQ(service.bodies("/v1/api/appList").back(), "id=10&country=zh-CN&limit=1000");
    game.harness().step(1.f);
    EXPECT_EQ(onlyVisibleChild(game.harness().findNode("paopao"))->getTag(), 1);
    // Compared by its ending, so the folders in front of the picture name do not matter.
    EXPECT_TRUE(ServiceGame::endsWith(ServiceGame::pictureOf(game.harness().findNode("common")),
                                      "rateus/pingjia_zhongwen.png"));
    EXPECT_EQ(onlyVisibleChild(game.harness().findNode("yinsizhengce"))->getTag(), 1);
    ge::Node* corner = ButtonLayer::getInstance()->getCornerButton();
    EXPECT_TRUE(ServiceGame::endsWith(ServiceGame::pictureOf(corner->findDescendant("app_btn")),
                                      "app_home1_z.png"));
}

TEST(Languages, PickerCloseRemovesItAtOnceAndSwallowsTouches) {
    // Nothing needs to answer here: the test uses no list, and port 9 refuses the connection.
    ServiceGame game("http://127.0.0.1:9");
    game.harness().launch();
    game.harness().step(4.f);
    ge::Node* title = MainLayer::getInstance()->getUINode();
    // The picker is added directly, without a tap on the flag, so only its own behaviour is under
    // test.
    UiLayer::getInstance()->addChild(LanguageView::create());
    LanguageView* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(EffectLayer::getInstance()->isVisible());
    ASSERT_TRUE(game.harness().tapNode("start")) << "under the popup";
    // Gives a scene change time to happen if the tap did reach the start button.
    game.harness().step(2.f);
    EXPECT_EQ(game.harness().currentScene(), SCENE_HOME) << "the popup took the touch";
    game.harness().tap(GameHarness::centreOf(picker->getUINode()->findDescendant("close")));
    // No step runs between the tap and this check, so the picker has to be gone by the time the
    // tap returns.
    EXPECT_EQ(openPicker(), nullptr);
    EXPECT_TRUE(EffectLayer::getInstance()->isVisible());
    // Closing without a choice keeps the same title node, whereas picking a language replaces it.
    EXPECT_EQ(MainLayer::getInstance()->getUINode(), title);
    EXPECT_EQ(languages()->getCurrentLanguage(), 2);
}
