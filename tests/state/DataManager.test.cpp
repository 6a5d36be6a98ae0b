// The play state's defaults and accessors; the stored settings at first launch.
#include <gtest/gtest.h>

#include <functional>

#include "engine/UserDefault.h"
#include "game/state/DataManager.h"
#include "game/state/LocalManager.h"
#include "game/state/MapManager.h"
#include "game/state/SoundManager.h"
#include "tests/support/GameHarness.h"

using namespace vg;

namespace {

// One row of the table below: the expected default and a getter and setter wrapped as functions,
// so that one loop can check accessors with different names.
struct IntMember {
    const char* name;
    int defaultValue;
    std::function<int()> get;
    std::function<void(int)> set;
};

// Builds a row from the accessor name alone: MEMBER(MeiMao, 2) yields the name "MeiMao" and
// lambdas that call getMeiMao and setMeiMao. The lambdas capture nothing and fetch the DataManager
// anew on each call. A new item needs a getter and a setter that follow this naming.
#define MEMBER(Name, value)                                                                   \
    IntMember {                                                                               \
#Name, value, [] { return data()->get##Name(); }, [](int v) { data()->set##Name(v); } \
    }

DataManager* data() {
    return DataManager::getInstance();
}

}  // namespace

// No harness is created here, so the test reads the DataManager as it finds it. The defaults must
// be checked before the first set, and the values set here are not put back at the end.
TEST(DataManager, EveryItemStartsAtItsDefaultAndKeepsWhatIsSet) {
    const IntMember members[] = {
        MEMBER(MeiMao, 2),        MEMBER(YanYing, 1),        MEMBER(YanXian, 2),
        MEMBER(JieMao, 1),        MEMBER(SaiHong, 1),        MEMBER(KouHong, 2),
        MEMBER(DressYanJing, 1),  MEMBER(DressTouFa, 1),     MEMBER(DressTouShi, 0),
        MEMBER(DressErHuan, 0),   MEMBER(DressXiangLian, 0), MEMBER(DressLianYiQun, 1),
        MEMBER(DressXieZi, 1),    MEMBER(DressShouChi, 0),   MEMBER(DressShouLian, 0),
        MEMBER(NanTouFa, 1),      MEMBER(NanLingJie, 0),     MEMBER(NanShouChi, 0),
        MEMBER(NanShangYi, 1),    MEMBER(NanXiaYi, 1),       MEMBER(NanXieZi, 1),
        MEMBER(NvYanJing, 1),     MEMBER(NvTouFa, 1),        MEMBER(NvTouShi, 0),
        MEMBER(NvErHuan, 0),      MEMBER(NvXiangLian, 0),    MEMBER(NvLianYiQun, 1),
        MEMBER(NvXieZi, 1),       MEMBER(NvShouChi, 0),      MEMBER(NvShouLian, 0),
        MEMBER(SelectPartner, 1),
    };
    for (const IntMember& m : members) EXPECT_EQ(m.get(), m.defaultValue) << m.name;
    // All 31 items are written, with 100 to 130, before the first is read back. If two shared
    // storage, the later write would show up in the earlier item; setting and reading them one at
    // a time would miss that.
    for (size_t i = 0; i < std::size(members); ++i) members[i].set(100 + int(i));
    for (size_t i = 0; i < std::size(members); ++i) {
        EXPECT_EQ(members[i].get(), 100 + int(i)) << members[i].name << " has its own slot";
    }
    EXPECT_FALSE(data()->getFirstHome());
    EXPECT_FALSE(data()->getBannerVisible());
    EXPECT_FALSE(data()->getBannerSuccess());
    EXPECT_EQ(data()->getSaveFace(), nullptr);
    EXPECT_EQ(data()->getSaveNvFace(), nullptr);
}

TEST(DataManager, FirstLaunchReadsSoundOnAndOpensEveryLevel) {
    GameHarness game;
    // Starts from the opposite of the expected value, so the check after onReadLocal proves that
    // the read turned the sound on.
    SoundManager::getInstance()->setSoundFlag(false);
    for (int id = 1; id <= 6; ++id) EXPECT_FALSE(MapManager::getInstance()->getMap(id).open);
    LocalManager::getInstance()->onReadLocal();
    EXPECT_TRUE(SoundManager::getInstance()->getSoundFlag());
    for (int id = 1; id <= 6; ++id) {
        EXPECT_EQ(MapManager::getInstance()->getMap(id).id, id);
        EXPECT_TRUE(MapManager::getInstance()->getMap(id).open) << id;
    }
    // Level 7 lies just past the six that are opened: asking for it still yields an entry with the
    // requested id, but a closed one.
    EXPECT_FALSE(MapManager::getInstance()->getMap(7).open);
    EXPECT_EQ(MapManager::getInstance()->getMap(7).id, 7);
    EXPECT_EQ(MapManager::getInstance()->getCurrentMap(), 1);
}

TEST(DataManager, SoundFlagIsWrittenUnderItsKeyAsTheSwitchReportsIt) {
    GameHarness game;
    LocalManager::getInstance();  // hooks itself to the switch
    SoundManager::getInstance()->onStopSound();
    // Reloading first makes the check look at what was stored, not just at a value held in memory.
    ge::UserDefault::getInstance()->reload();
    // The fallback is the opposite of the expected value, here and at the end of the test, so a
    // missing key fails the check.
    EXPECT_FALSE(ge::UserDefault::getInstance()->getBoolForKey("sound_flag", true));
    // The store writes the value it is handed and does not read the switch back.
    SoundManager::getInstance()->setSoundFlag(false);
    LocalManager::getInstance()->onWriteLocal_Sound(true);
    ge::UserDefault::getInstance()->reload();
    EXPECT_TRUE(ge::UserDefault::getInstance()->getBoolForKey("sound_flag", false));
}
