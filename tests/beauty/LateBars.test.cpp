// The beauty screens' bars come 1.5 s after the screen is built: none a little before, all of
// them just after.
#include <functional>
#include <string>

#include "tests/beauty/MakeUpStage.h"
#include "tests/beauty/MaskStage.h"

using namespace vg;

namespace beauty_test {
namespace {

class LateBars : public MakeUpStage, public ::testing::WithParamInterface<std::string> {
  protected:
    /// Builds the screen under test; answers how many of its bars are there.
    std::function<int()> buildScreen() {
        if (GetParam() == "skin_care") {
            writeFile("1.csb", kMaskLayout);
            writeFile("1_ui.csb", maskToolLayout());
            MaskView* mask = MaskView::create();
            scene->addChild(mask);
            return [mask] { return int(mask->getMaskToolView() != nullptr); };
        }
        if (GetParam() == "makeup")
            build<MakeUpView>("2.csb", "ss_2/ss_zhuangban/", "");
        else
            build<NvMakeUpView>("5_huazhuang1.csb", "ss_5nvhuazhuang/ss_zhuangban/", "nv1/");
        return [this] {
            return int(screen->getMakeUpToolView() != nullptr) +
                   int(screen->getMakeUpListView() != nullptr);
        };
    }
};

TEST_P(LateBars, ComeOneAndAHalfSecondsAfterTheBuild) {
    std::function<int()> bars = buildScreen();
    const int all = GetParam() == "skin_care" ? 1 : 2;  // makeup: the brush bar and the strip
    run(1.4f);
    EXPECT_EQ(bars(), 0) << "at 1.4 s";
    run(0.15f);
    EXPECT_EQ(bars(), all) << "at 1.55 s";
}

INSTANTIATE_TEST_SUITE_P(Screens, LateBars,
                         ::testing::Values("skin_care", "makeup", "partner_makeup"),
                         [](const auto& test) { return test.param; });

}  // namespace
}  // namespace beauty_test
