// What the two girls' makeup screens paint from: folders, partner variant read at each use.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/beauty/MakeUpGirl.h"
#include "game/state/DataManager.h"

using namespace vg;

namespace {

// One partner choice with the layout, lash picture and lipstick picture it should lead to. The
// lipstick names end in 7, the value the test sets.
struct VARIANT_CASE {
    int partner;
    const char* layout;
    const char* lashStart;
    const char* lipSource;
};

class SecondGirlVariant : public ::testing::TestWithParam<VARIANT_CASE> {};

// The choice and the lipstick value live in the shared DataManager, so each row sets both before
// it asks for a picture. For partner 3 and value 7 the lipstick comes from nv1/ss_kouhong7.png.
TEST_P(SecondGirlVariant, LashesAndLipstickFollowThePartnerChoice) {
    const VARIANT_CASE& c = GetParam();
    DataManager::getInstance()->setSelectPartner(c.partner);
    DataManager::getInstance()->setKouHong(7);
    const MakeUpGirl* girl = MakeUpSecondGirl::getInstance();
    EXPECT_EQ(girl->getLayoutFile(), c.layout);
    EXPECT_EQ(girl->getStartPicture(*MakeUpTable::findLayer("jiemao")), c.lashStart);
    EXPECT_EQ(girl->getSourcePicture(*MakeUpTable::findBrush("kouhong")), c.lipSource);
    // The eyebrows have no partner folder: their start picture is the same in every row.
    EXPECT_EQ(girl->getStartPicture(*MakeUpTable::findLayer("meimao")),
              "ss_5nvhuazhuang/ss_zhuangban/ss_meimao1_1.png");
}

// Partner 3 gets the first layout and nv1. The row for partner 1 shows that a choice which is
// neither 3 nor 4 gets the second layout and nv2, just as 4 does.
INSTANTIATE_TEST_SUITE_P(
    Partners, SecondGirlVariant,
    ::testing::Values(
        VARIANT_CASE{3, "5_huazhuang1.csb", "ss_5nvhuazhuang/ss_zhuangban/nv1/ss_jiemao0.png",
                     "ss_5nvhuazhuang/ss_zhuangban/nv1/ss_kouhong7.png"},
        VARIANT_CASE{4, "5_huazhuang2.csb", "ss_5nvhuazhuang/ss_zhuangban/nv2/ss_jiemao0.png",
                     "ss_5nvhuazhuang/ss_zhuangban/nv2/ss_kouhong7.png"},
        VARIANT_CASE{1, "5_huazhuang2.csb", "ss_5nvhuazhuang/ss_zhuangban/nv2/ss_jiemao0.png",
                     "ss_5nvhuazhuang/ss_zhuangban/nv2/ss_kouhong7.png"}));

// A source picture's name joins the number of the brush and the value shared by its kind. Brush
// meimao3 with value 5 gives ss_meimao3_5.png, and jiemaoping2 with value 3 gives
// ss_jiemao2_3.png. The picture for the tip follows the same pattern, but in a folder and under a
// name of its own.
TEST(MakeUpGirl, SourcePicturesCarryThePencilAndTheSharedValue) {
    DataManager::getInstance()->setMeiMao(5);
    DataManager::getInstance()->setJieMao(3);
    const MakeUpGirl* first = MakeUpFirstGirl::getInstance();
    EXPECT_EQ(first->getSourcePicture(*MakeUpTable::findBrush("meimao3")),
              "ss_2/ss_zhuangban/ss_meimao3_5.png");
    EXPECT_EQ(first->getSourcePicture(*MakeUpTable::findBrush("jiemaoping2")),
              "ss_2/ss_zhuangban/ss_jiemao2_3.png");
    EXPECT_EQ(MakeUpTable::getTipPicture(*MakeUpTable::findBrush("meimao3")),
              "ss_2/ss_shiyong/shuatou/ss_meimaose3_5.png");
}

// Whatever the partner, leaving wipes both girl friends' lashes and lipstick.
TEST(MakeUpGirl, LeavingReloadsEveryStartPictureInEveryPartnerFolder) {
    // Sorting makes the comparison independent of the order in which the pictures are listed. The
    // expected lists must then be written in sorted order themselves, which is why the nv1 and nv2
    // entries stand before those starting with ss_.
    auto sorted = [](std::vector<std::string> pictures) {
        std::sort(pictures.begin(), pictures.end());
        return pictures;
    };
    const std::string first = "ss_2/ss_zhuangban/";
    EXPECT_EQ(sorted(MakeUpFirstGirl::getInstance()->getLeavingPictures()),
              (std::vector<std::string>{first + "ss_jiemao0.png", first + "ss_kouhong1.png",
                                        first + "ss_meimao1_1.png", first + "ss_saihong0.png",
                                        first + "ss_yanxian1.png", first + "ss_yanying0.png"}));
    const std::string nv = "ss_5nvhuazhuang/ss_zhuangban/";
    // Both partners must give the same eight pictures: four shared ones, plus the lashes and the
    // lipstick from each of the two folders, 4 + 2 * 2 = 8. A list built only for the current
    // partner would have six and fail.
    for (int partner : {3, 4}) {
        DataManager::getInstance()->setSelectPartner(partner);
        EXPECT_EQ(sorted(MakeUpSecondGirl::getInstance()->getLeavingPictures()),
                  (std::vector<std::string>{nv + "nv1/ss_jiemao0.png", nv + "nv1/ss_kouhong1.png",
                                            nv + "nv2/ss_jiemao0.png", nv + "nv2/ss_kouhong1.png",
                                            nv + "ss_meimao1_1.png", nv + "ss_saihong0.png",
                                            nv + "ss_yanxian1.png", nv + "ss_yanying0.png"}))
            << partner;
    }
}

}  // namespace
