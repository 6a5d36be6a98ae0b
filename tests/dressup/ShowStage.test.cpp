// The show stage: the vote, the winner's lights, mirroring a character and the zoom slider.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/ParticleSystem.h"
#include "engine/ProgressBar.h"
#include "game/dressup/ShowPKView.h"
#include "game/dressup/ShowToolView.h"
#include "game/dressup/ShowView.h"
#include "game/dressup/ShowZhaoXiangView.h"
#include "game/shell/ScreenFit.h"
#include "game/state/DataManager.h"
#include "tests/dressup/DressUpStage.h"

using namespace vg;

namespace {

// The girl's score is the sum of these numbers, so callers pick them for the score they want: 4,
// 3, 2, 1, 10 gives 20.
void dressGirl(int dress, int bag, int bracelet, int necklace, int shoes) {
    auto d = DataManager::getInstance();
    d->setDressLianYiQun(dress);
    d->setDressShouChi(bag);
    d->setDressShouLian(bracelet);
    d->setDressXiangLian(necklace);
    d->setDressXieZi(shoes);
}

// Also selects partner 1, because the chosen partner decides which outfit the partner's score is
// taken from.
void dressBoy(int top, int bag, int hair, int trousers, int shoes) {
    auto d = DataManager::getInstance();
    d->setSelectPartner(1);
    d->setNanShangYi(top);
    d->setNanShouChi(bag);
    d->setNanTouFa(hair);
    d->setNanXiaYi(trousers);
    d->setNanXieZi(shoes);
    // Set to something other than 0 on purpose: if it were counted, a score of 10 would come out
    // as 19.
    d->setNanLingJie(9);  // a bow tie never counts
}

// Finds the vote by its type among the direct children. Null means that it is no longer part of
// the stage.
ShowPKView* findVote(ShowView* show) {
    for (ge::Node* child : show->getChildren())
        if (auto vote = dynamic_cast<ShowPKView*>(child)) return vote;
    return nullptr;
}

// The vote on a bar like the layout's.
class FittedVote : public ShowPKView {
  public:
    GE_CREATE(FittedVote)
    void onRun() override {
        // Builds the jindu and pro nodes in code in place of a layout. addAction() comes last,
        // when the bar can already be reached through the UI node.
        auto ui = ge::Node::create();
        auto jindu = ge::Node::create();
        jindu->setName("jindu");
        bar = ge::ProgressBar::create("");
        bar->setName("pro");
        jindu->addChild(bar);
        ui->addChild(jindu);
        setUINode(ui);
        addChild(ui);
        addAction();
    }
    // Points into the node tree without holding a reference, so it must not be used once the vote
    // has been taken down.
    ge::ProgressBar* bar = nullptr;
};

// Node space of a centred layout root equals the window on a 768 x 1024 window.
void designSpace(ge::Node* root) {
    root->setContentSize(ge::Size(768, 1024));
}

// The stage nodes the layout carries: the two characters and the two spotlights.
void fitStage(ShowView* show) {
    auto ui = show->getUINode();
    designSpace(ui);
    for (const char* name : {"girl", "nan", "nv", "guang1", "guang2"}) {
        // Nodes that the layout already has are kept with their own position and visibility; only
        // missing ones are added.
        if (ui->getChildByName(name)) continue;
        auto node = DressUpStage::flatSprite(120, 300, 240, 180, 200);
        node->setName(name);
        // The girl stands at 240 and everything else at 510. The zoom test measures its shifts
        // from these two places.
        node->setPosition(std::string(name) == "girl" ? 240 : 510, 500);
        node->setVisible(std::string(name) == "girl");  // as set-up leaves them for a boy
        ui->addChild(node);
    }
}

}  // namespace

// The rows fit scores that start at 30, with 2 more for the girl on a tie, and a share of 100 * g
// / (g + p) cut down to a whole number: 50 / 90 gives 55, 42 / 82 gives 51, 32 / 62 gives 51 and
// 30 / 120 gives 25.
TEST(ShowVote, SharesFollowTheScoresAndTiesGoToTheGirl) {
    struct CASE {
        int girl, partner, share;
        bool girlWins;
    };
    const CASE cases[] = {
        {20, 10, 55, true},   // g = 50, p = 40
        {10, 10, 51, true},   // tie: g = 42, p = 40
        {0, 0, 51, true},     // tie at the start values
        {10, 20, 44, false},  // g = 40, p = 50
        {0, 60, 25, false},   // partner far ahead
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(ShowPKView::getVoteShare(c.girl, c.partner), c.share)
            << c.girl << ":" << c.partner;
        EXPECT_EQ(ShowPKView::getGirlWins(c.girl, c.partner), c.girlWins)
            << c.girl << ":" << c.partner;
    }
}

TEST(ShowVote, ScoresSumTheItemNumbersOfEachOutfit) {
    // 4 + 3 + 2 + 1 + 10 = 20 for the girl and 1 + 2 + 3 + 4 + 0 = 10 for the boy, whose bow tie
    // is left out.
    dressGirl(4, 3, 2, 1, 10);
    dressBoy(1, 2, 3, 4, 0);
    EXPECT_EQ(ShowPKView::getGirlScore(), 20);
    EXPECT_EQ(ShowPKView::getPartnerScore(), 10);
    auto d = DataManager::getInstance();
    // With partner 3 the score comes from the nv values, 7 + 1 + 1 + 0 + 2 = 11, although the
    // boy's numbers are still stored.
    d->setSelectPartner(3);
    d->setNvLianYiQun(7);
    d->setNvXiangLian(1);
    d->setNvXieZi(1);
    d->setNvShouChi(0);
    d->setNvShouLian(2);
    EXPECT_EQ(ShowPKView::getPartnerScore(), 11);
}

TEST(ShowVote, BarSwingsAndSettlesOnTheShareThenTheWinnerLightsUp) {
    DressUpStage stage;
    // Scores of 20 and 10 give the share of 55 that the bar has to settle on.
    dressGirl(4, 3, 2, 1, 10);
    dressBoy(1, 2, 3, 4, 0);
    auto show = stage.show(ShowView::create());
    fitStage(show);
    auto vote = FittedVote::create();
    // The bar can be read before the vote joins the stage because create() has already run
    // onRun().
    auto pro = vote->bar;
    show->addChild(vote);

    // Each starts at the opposite end of the scale, so the two limits checked below have to be
    // reached by the bar itself.
    float highest = 0, lowest = 100;
    // 170 frames at 60 a second are about 2.83 seconds: the bar has come to rest, but the lights,
    // due at about 3.1 seconds, are still off.
    for (int frame = 0; frame < 170; ++frame) {  // the bar needs 2.45 s
        stage.step();
        highest = std::max(highest, pro->getPercent());
        lowest = std::min(lowest, pro->getPercent());
    }
    EXPECT_FLOAT_EQ(highest, 100.f);
    EXPECT_FLOAT_EQ(lowest, 0.f);
    EXPECT_FLOAT_EQ(pro->getPercent(), 55.f);
    EXPECT_FALSE(show->getStageNode("guang1")->isVisible());
    // Brings the total to about 3.2 seconds, just after the lights are due: 3.1 - 2.83 + 0.1 is a
    // wait of roughly 0.37 seconds.
    stage.wait(3.1f - 170 / 60.f + 0.1f);
    EXPECT_TRUE(show->getStageNode("guang1")->isVisible());
    EXPECT_FALSE(show->getStageNode("guang2")->isVisible());
    // About 6.2 seconds in, the vote has removed itself, the light is off and the tools are back.
    stage.wait(3.0f);
    EXPECT_EQ(findVote(show), nullptr);
    EXPECT_FALSE(show->getStageNode("guang1")->isVisible());
    EXPECT_TRUE(show->getToolView()->isVisible());
}

TEST(ShowStage, ShortTapMirrorsACharacterLongerMovesDoNot) {
    DressUpStage stage;
    DataManager::getInstance()->setSelectPartner(1);
    auto show = stage.show(ShowView::create());
    fitStage(show);
    auto girl = show->getStageNode("girl");
    ge::Vec2 at = DressUpStage::centreOf(girl);
    float scale = girl->getScaleX();
    // The limit holds for each axis by itself and includes 10: this move is about 14 points long
    // and still counts as a tap, while 11 along a single axis doesn't.
    stage.drag(at, at + ge::Vec2(10, -10));
    EXPECT_FLOAT_EQ(girl->getScaleX(), -scale);
    stage.drag(at, at + ge::Vec2(11, 0));
    EXPECT_FLOAT_EQ(girl->getScaleX(), -scale);
    stage.drag(at, at + ge::Vec2(0, 11));
    EXPECT_FLOAT_EQ(girl->getScaleX(), -scale);
    // Mirroring flips the sign of the horizontal scale, so a second tap brings back the first
    // value.
    stage.tap(at);
    EXPECT_FLOAT_EQ(girl->getScaleX(), scale);
    auto nan = show->getStageNode("nan");
    float nanScale = nan->getScaleX();
    nan->setVisible(false);
    stage.tap(DressUpStage::centreOf(nan));  // hidden: never hit
    EXPECT_FLOAT_EQ(nan->getScaleX(), nanScale);
}

// The knob moves between 0 at the top and -99 at the bottom. Both ends belong to the track, and
// values beyond them land on the nearer end.
TEST(ShowZoom, KnobIsClampedToItsTrack) {
    struct CASE {
        float in, out;
    };
    for (const CASE& c : {CASE{5, 0}, CASE{0, 0}, CASE{-0.5f, -0.5f}, CASE{-50, -50},
                          CASE{-99, -99}, CASE{-140, -99}})
        EXPECT_FLOAT_EQ(ShowZhaoXiangView::clampKnob(c.in), c.out) << c.in;
}

TEST(ShowZoom, DraggingTheKnobZoomsTheStageAndBackRestoresIt) {
    DressUpStage stage;
    DataManager::getInstance()->setSelectPartner(3);
    auto show = stage.show(ShowView::create());
    fitStage(show);
    auto photo = ShowZhaoXiangView::create();
    show->addChild(photo);
    stage.step();
    auto scroll = photo->getUINode()->getChildByName("scroll");
    auto back = photo->getUINode()->getChildByName("back");
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(back, nullptr);
    auto knob = scroll->getChildByName("pro");
    ASSERT_NE(knob, nullptr);
    // World points per knob point.
    float unit =
        scroll->convertToWorldSpace(ge::Vec2(0, 1)).y - scroll->convertToWorldSpace(ge::Vec2()).y;

    ge::Vec2 at = DressUpStage::centreOf(scroll);
    stage.drag(at, at + ge::Vec2(0, 40 * unit));  // above the top: no zoom
    EXPECT_FLOAT_EQ(knob->getPositionY(), 0.f);
    EXPECT_FLOAT_EQ(show->getUINode()->getScale(), 1.f);
    // Half of the 99-point track gives half of the zoom: scale 1 + 49.5 / 99 = 1.5 and the stage
    // lowered by 0.5 * 256 to 384. The characters each move 25 points towards the middle, from 240
    // to 265 and from 510 to 485.
    stage.drag(at, at + ge::Vec2(0, -49.5f * unit));
    EXPECT_NEAR(knob->getPositionY(), -49.5f, 1e-3);
    EXPECT_NEAR(show->getUINode()->getScale(), 1.5f, 1e-4);
    EXPECT_NEAR(show->getUINode()->getPositionY(), 512.f - 0.5f * 256.f, 1e-2);
    EXPECT_NEAR(show->getStageNode("girl")->getPositionX(), 265.f, 1e-2);
    EXPECT_NEAR(show->getStageNode("nv")->getPositionX(), 485.f, 1e-2);
    stage.drag(at, at + ge::Vec2(0, -300 * unit));  // below the bottom: full zoom
    EXPECT_FLOAT_EQ(knob->getPositionY(), -99.f);
    EXPECT_FLOAT_EQ(show->getUINode()->getScale(), 2.f);
    EXPECT_FLOAT_EQ(show->getUIBgNode()->getScale(), 2.f);

    // Going back undoes everything the zoom changed: scale, height and background, and the places
    // of both characters, nan included although nv is the partner here.
    stage.tap(DressUpStage::centreOf(back));
    EXPECT_FLOAT_EQ(show->getUINode()->getScale(), 1.f);
    EXPECT_FLOAT_EQ(show->getUINode()->getPositionY(), 512.f);
    EXPECT_FLOAT_EQ(show->getUIBgNode()->getScale(), 1.f);
    EXPECT_FLOAT_EQ(show->getStageNode("girl")->getPositionX(), 240.f);
    EXPECT_FLOAT_EQ(show->getStageNode("nan")->getPositionX(), 510.f);
    EXPECT_TRUE(show->getToolView()->isVisible());
    for (ge::Node* child : show->getChildren())
        EXPECT_EQ(dynamic_cast<ShowZhaoXiangView*>(child), nullptr);
}

// Photo mode on the shipped layout at a window size (width, height).
class ShowZoomAtSize : public ::testing::TestWithParam<std::pair<int, int>> {};

// The grab area has to follow the knob: each pull starts at the knob's present place, so it fails
// if only the starting place reacts to touches.
TEST_P(ShowZoomAtSize, TheKnobIsGrabbedAgainWhereverItStands) {
    DressUpStage stage(GetParam().first, GetParam().second);
    DataManager::getInstance()->setSelectPartner(3);
    auto show = stage.show(ShowView::create());
    auto photo = ShowZhaoXiangView::create();
    show->addChild(photo);
    stage.step();
    auto scroll = photo->getUINode()->getChildByName("scroll");
    ASSERT_NE(scroll, nullptr);
    auto knob = scroll->getChildByName("pro");
    ASSERT_NE(knob, nullptr);
    const float unit =
        scroll->convertToWorldSpace(ge::Vec2(0, 1)).y - scroll->convertToWorldSpace(ge::Vec2()).y;
    // The stage's unzoomed scale depends on the window, so the zoom is expected on top of this
    // value and not on top of 1.
    const float small = ScreenFit::getScreenSmallScale(768, 1024);
    const ge::Size window = ge::Director::getInstance()->getVisibleSize();

    // Each pull starts on the knob's picture where the last one left it.
    struct PULL {
        float by, knobY;
    };
    // Each pull adds to the position left by the one before, then the track limits apply: -40, -40
    // - 30 = -70, -70 + 50 = -20, -220 held at -99, -99 + 60 = -39, and 261 held at 0.
    for (const PULL& p : {PULL{-40, -40}, PULL{-30, -70}, PULL{50, -20}, PULL{-200, -99},
                          PULL{60, -39}, PULL{300, 0}}) {
        const ge::Vec2 at = DressUpStage::centreOf(knob);
        EXPECT_TRUE(at.x > 0 && at.x < window.width && at.y > 0 && at.y < window.height)
            << "the knob is on the screen";
        stage.drag(at, at + ge::Vec2(0, p.by * unit));
        EXPECT_NEAR(knob->getPositionY(), p.knobY, 1e-2) << "pulled by " << p.by;
        // The zoom grows evenly from nothing at 0 to one full unit at -99, so a knob at -39 adds
        // about 0.39 to the window's own scale.
        EXPECT_NEAR(show->getUINode()->getScale(), small + p.knobY / -99.f, 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ShowZoomAtSize,
                         ::testing::Values(std::make_pair(768, 1024), std::make_pair(576, 768),
                                           std::make_pair(1080, 2340), std::make_pair(1536, 2048),
                                           std::make_pair(1024, 768)),
                         [](const auto& test) {
                             // Names each run after its window, such as 768x1024, so that a
                             // failure shows the size at once. Test names may not hold spaces or
                             // punctuation.
                             return std::to_string(test.param.first) + "x" +
                                    std::to_string(test.param.second);
                         });

// Lights and confetti after a vote won by the girl (true) or the partner (false).
static void expectWinnersHalf(bool girlWins) {
    DressUpStage stage;
    auto show = stage.show(ShowView::create());
    fitStage(show);
    auto vote = FittedVote::create();
    show->addChild(vote);
    // The effect layer is shared and may hold leftovers, so it is emptied right before the call to
    // make the count below cover this win alone.
    EffectLayer::getInstance()->removeAllChildren();
    // Called directly with the winner given, so neither the scores nor the time the bar needs play
    // a part.
    vote->addDengAction(girlWins);
    EXPECT_EQ(show->getStageNode("guang1")->isVisible(), girlWins);
    EXPECT_EQ(show->getStageNode("guang2")->isVisible(), !girlWins);
    int effects = 0;
    for (ge::Node* child : EffectLayer::getInstance()->getChildren()) {
        if (!dynamic_cast<ge::ParticleSystem*>(child)) continue;
        ++effects;
        float x = child->getPositionX();
        // The centre effect belongs to neither half and has no side to check, but it has already
        // been counted.
        if (x == 384.f && child->getPositionY() == 512.f) continue;  // the centre one
        EXPECT_EQ(x < 384.f, girlWins) << "x " << x;
        EXPECT_GE(child->getScale(), 0.3f);
        EXPECT_LE(child->getScale(), 0.5f);
    }
    // The total takes in the centre effect as well as the scattered ones.
    EXPECT_EQ(effects, 6);
}

TEST(ShowVote, GirlsWinLightsHerSideAndScattersOverTheLeftHalf) {
    expectWinnersHalf(true);
}

// For the partner the scattered effects must lie at x = 384 or more, the mirror image of the
// girl's case.
TEST(ShowVote, PartnersWinLightsTheRightSideAndScattersOverIt) {
    expectWinnersHalf(false);
}
