// The category progress of the dress-up screens: percentages, stars, a category counted
// once, and the next button with the last category.
#include <gtest/gtest.h>

#include "engine/ProgressBar.h"
#include "engine/Sprite.h"
#include "game/dressup/DressUpCharacter.h"
#include "game/shell/ButtonLayer.h"
#include "tests/dressup/DressUpStage.h"

using namespace vg;

namespace {

// The tests compare these paths with a dot's current picture to tell a lit star from a grey one.
const char* kGirlStar = "ss_5nanzhuangban/ss_jindutiao/nvhaixing.png";
const char* kBoyStar = "ss_5nanzhuangban/ss_jindutiao/nanhaixing.png";
const char* kGreyStar = "ss_5nanzhuangban/ss_jindutiao/huixing.png";

// A progress tree like the layout's: "jindutiao" with "pro" and one "dian" per slot.
ge::ProgressBar* fitBar(DressUp* screen, int slots) {
    // Builds the tree and makes it the progress view's UI node. Call it before the first addJinDu,
    // so that the bar and stars being animated are the ones the test holds.
    auto ui = ge::Node::create();
    auto bar = ge::Node::create();
    bar->setName("jindutiao");
    auto pro = ge::ProgressBar::create("");
    pro->setName("pro");
    pro->setPercent(0);
    bar->addChild(pro);
    for (int tag = 1; tag <= slots; ++tag) {
        auto dot = ge::Sprite::create(kGreyStar);
        // If the grey picture yields no sprite, an empty one takes its place, so every slot still
        // has a dot to find.
        if (!dot) dot = ge::Sprite::create();
        dot->setName("dian");
        // Tags count from 1, so the star of the n-th finished category is the dot with tag n.
        dot->setTag(tag);
        bar->addChild(dot);
    }
    ui->addChild(bar);
    screen->getJinDuView()->addChild(ui);
    screen->getJinDuView()->setUINode(ui);
    return pro;
}

// Matches name and tag together, since the bar itself is a child of the same node. The cast holds
// because fitBar gives the name "dian" to sprites only. Returns null for a tag beyond the last
// slot.
ge::Sprite* star(DressUp* screen, int tag) {
    auto bar = screen->getJinDuView()->getUINode()->getChildByName("jindutiao");
    for (ge::Node* child : bar->getChildren())
        if (child->getName() == "dian" && child->getTag() == tag)
            return static_cast<ge::Sprite*>(child);
    return nullptr;
}

// A missing button counts as not visible.
bool nextVisible() {
    auto next = ButtonLayer::getInstance()->getNextButton();
    return next && next->isVisible();
}

}  // namespace

// Each step stops 8 points short of its even share, and the last goes to the full 100. For 2 of 5
// that is 40 - 8 = 32; for 1 of 6 it is 16.6667 - 8 = 8.6667.
TEST(DressUpProgress, PercentStopsShortOfEachStarUntilTheLast) {
    struct CASE {
        int done, slots;
        float percent;
    };
    const CASE cases[] = {{1, 5, 12},       {2, 5, 32},       {3, 5, 52},       {4, 5, 72},
                          {5, 5, 100},      {1, 6, 8.6667f},  {2, 6, 25.3333f}, {3, 6, 42},
                          {4, 6, 58.6667f}, {5, 6, 75.3333f}, {6, 6, 100}};
    for (const CASE& c : cases)
        EXPECT_NEAR(DressUp::getJinDuPercent(c.done, c.slots), c.percent, 1e-3)
            << c.done << " of " << c.slots;
}

TEST(DressUpProgress, GirlFillsFiveCategoriesWithStarsAndTheNextButton) {
    DressUpStage stage;
    auto screen = stage.show(DressUpView::create());
    ASSERT_EQ(screen->getCategoryKeys().size(), 5u);
    auto pro = fitBar(screen, 5);
    // The button layer is shared by the whole program, so the button is hidden first. Seeing it at
    // the end then means that the fifth category brought it.
    ButtonLayer::getInstance()->setNextVisible(false);
    const char* keys[] = {"lianyiqun", "xianglian", "shoulian", "shouchi", "xiezi"};
    const float percents[] = {12, 32, 52, 72, 100};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(nextVisible()) << "before category " << i + 1;
        screen->addJinDu(keys[i]);
        // The first 0.65 s lets the bar arrive, the second lets the star finish its pop. Checking
        // the scale earlier would catch it half grown.
        stage.wait(0.65f);
        EXPECT_NEAR(pro->getPercent(), percents[i], 0.01f) << keys[i];
        stage.wait(0.65f);
        EXPECT_FLOAT_EQ(star(screen, i + 1)->getScale(), 1.f);
        EXPECT_EQ(star(screen, i + 1)->getPictureFile(), kGirlStar);
        // The next star has tag i + 2. After the fifth category there is none, and the lookup
        // would return null.
        if (i + 2 <= 5) {
            EXPECT_NE(star(screen, i + 2)->getPictureFile(), kGirlStar);
        }
    }
    EXPECT_TRUE(nextVisible());
}

// At 0.55 s the bar is still moving and the star is grey. At 0.65 s the picture has been swapped
// and the star has just begun to grow from near zero; by 1.35 s it is at full size.
TEST(DressUpProgress, StarPopsOnlyWhenTheBarArrives) {
    DressUpStage stage;
    auto screen = stage.show(DressUpView::create());
    fitBar(screen, 5);
    screen->addJinDu("xiezi");
    stage.wait(0.55f);
    EXPECT_NE(star(screen, 1)->getPictureFile(), kGirlStar);
    stage.wait(0.1f);
    EXPECT_EQ(star(screen, 1)->getPictureFile(), kGirlStar);
    EXPECT_LT(star(screen, 1)->getScale(), 0.2f);
    stage.wait(0.7f);
    EXPECT_FLOAT_EQ(star(screen, 1)->getScale(), 1.f);
}

TEST(DressUpProgress, ACategoryCountsOnceHoweverOftenItIsPicked) {
    DressUpStage stage;
    auto screen = stage.show(DressUpView::create());
    auto pro = fitBar(screen, 5);
    for (int i = 0; i < 3; ++i) {
        screen->addJinDu("lianyiqun");
        stage.wait(0.7f);
    }
    // One category of five is 20 - 8 = 12. Counting the repeats would have given 52.
    EXPECT_NEAR(pro->getPercent(), 12, 0.01f);
    EXPECT_EQ(screen->getCategoryKeys()[0], "lianyiqun");
    EXPECT_EQ(screen->getCategoryKeys()[1], "");
}

TEST(DressUpProgress, BoyNeedsAllSixCategories) {
    DressUpStage stage;
    auto screen = stage.show(NanDressUpView::create());
    ASSERT_EQ(screen->getCategoryKeys().size(), 6u);
    auto pro = fitBar(screen, 6);
    ButtonLayer::getInstance()->setNextVisible(false);
    for (const char* key : {"toufa", "lingjie", "shangyi", "xiayi", "shouchi"}) {
        screen->addJinDu(key);
        stage.wait(0.7f);
    }
    // Five of six gives 83.333 - 8 = 75.333, and the next button has to stay hidden until the
    // sixth.
    EXPECT_NEAR(pro->getPercent(), 75.333f, 0.01f);
    EXPECT_FALSE(nextVisible());
    screen->addJinDu("xiezi");
    stage.wait(1.3f);
    EXPECT_NEAR(pro->getPercent(), 100, 0.01f);
    EXPECT_TRUE(nextVisible());
    EXPECT_EQ(star(screen, 6)->getPictureFile(), kBoyStar);
}

// The boy has a progress view and star of his own; both girls share theirs.
TEST(DressUpProgress, EachScreenShowsItsCharactersProgressViewAndStar) {
    struct CASE {
        const char* who;
        // A plain function pointer, so the lambdas below must capture nothing and must name
        // DressUp* as their return type. Without it each would return its own screen type and
        // would not convert.
        DressUp* (*make)();
        const char* layout;
        const char* star;
    };
    const CASE cases[] = {
        {"girl", []() -> DressUp* { return DressUpView::create(); }, "3_jindu_nv.csb", kGirlStar},
        {"boy", []() -> DressUp* { return NanDressUpView::create(); }, "3_jindu_nan.csb", kBoyStar},
        {"girl friend", []() -> DressUp* { return NvDressUpView::create(); }, "3_jindu_nv.csb",
         kGirlStar},
    };
    DressUpStage stage;
    for (const CASE& c : cases) {
        auto screen = stage.show(c.make());
        // The cast is needed to ask for the layout file. It also gives null when the screen has no
        // progress view, which the assertion then reports.
        auto view = dynamic_cast<DressUpJinDuView*>(screen->getJinDuView());
        ASSERT_NE(view, nullptr) << c.who;
        EXPECT_STREQ(view->getLayoutFile(), c.layout) << c.who;
        EXPECT_STREQ(screen->getStarFile(), c.star) << c.who;
    }
}

TEST(DressUpProgress, ProgressViewSlidesInAndOut) {
    DressUpStage stage;
    auto screen = stage.show(DressUpView::create());
    auto view = screen->getJinDuView();
    EXPECT_FALSE(view->isVisible());
    // Without a key the call still brings the view in, starting 100 to the right of its place and
    // sliding to 0.
    screen->addJinDu();
    EXPECT_TRUE(view->isVisible());
    EXPECT_FLOAT_EQ(view->getPositionX(), 100.f);
    stage.wait(0.6f);
    EXPECT_NEAR(view->getPositionX(), 0.f, 1e-3);
    screen->removeJinDu();
    // The view is hidden only once it is back at x = 100, so both are checked after the slide.
    stage.wait(0.6f);
    EXPECT_NEAR(view->getPositionX(), 100.f, 1e-3);
    EXPECT_FALSE(view->isVisible());
}
