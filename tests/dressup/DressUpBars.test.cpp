// The dress-up screens' category bar and item list come 1.5 s after the screen is built:
// neither a little before, both just after.
#include <gtest/gtest.h>

#include <string>

#include "game/dressup/DressUpCharacter.h"
#include "tests/dressup/DressUpStage.h"

using namespace vg;

namespace {

DressUp* createScreen(const std::string& who) {
    if (who == "girl") return DressUpView::create();
    if (who == "boy") return NanDressUpView::create();
    return NvDressUpView::create();
}

int barsOf(DressUp* screen) {
    return int(screen->getToolView() != nullptr) + int(screen->getListView() != nullptr);
}

class DressUpBars : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(DressUpBars, ComeOneAndAHalfSecondsAfterTheBuild) {
    DressUpStage stage;
    DressUp* screen = stage.show(createScreen(GetParam()));  // one frame gone
    ASSERT_NE(screen, nullptr);
    stage.wait(1.4f - 1 / 60.f);
    EXPECT_EQ(barsOf(screen), 0) << "at 1.4 s";
    stage.wait(0.15f);
    EXPECT_EQ(barsOf(screen), 2) << "at 1.55 s";
}

INSTANTIATE_TEST_SUITE_P(Screens, DressUpBars, ::testing::Values("girl", "boy", "girl_friend"),
                         [](const auto& test) { return test.param; });
