// Partner choice: the ring, the busy slide, and the starting outfits.
#include <gtest/gtest.h>

#include "engine/ParticleSystem.h"
#include "game/dressup/SelectPartnerView.h"
#include "game/dressup/StepEndView.h"
#include "game/shell/ScreenManager.h"
#include "game/state/DataManager.h"
#include "tests/dressup/DressUpStage.h"

using namespace vg;

namespace {

// Four partners and the three buttons, like the layout's.
void fitPartners(SelectPartnerView* view) {
    auto ui = view->getUINode();
    // Drops whatever the loaded layout brought, so that positions and button sizes are known to
    // the tests. The four partners then share one home at (384, 500).
    ui->removeAllChildren();
    for (int tag = 1; tag <= 4; ++tag) {
        auto partner = ge::Node::create();
        // The partners all have the same name and differ only by tag, which is why partner() below
        // has to compare both.
        partner->setName("partner");
        partner->setTag(tag);
        partner->setPosition(384, 500);
        ui->addChild(partner);
    }
    // The arrows stand 284 points to either side of the middle: 384 - 284 = 100 and 384 + 284 =
    // 668.
    const struct {
        const char* name;
        float x;
    } buttons[] = {{"last", 100}, {"next", 668}, {"sure", 384}};
    for (const auto& b : buttons) {
        auto button = DressUpStage::flatSprite(80, 80, 250, 200, 60);
        button->setName(b.name);
        button->setPosition(b.x, 120);
        ui->addChild(button);
    }
}

// Gives null if no partner has this tag; the test on the shipped layout relies on that to report a
// missing one.
ge::Node* partner(SelectPartnerView* view, int tag) {
    for (ge::Node* child : view->getUINode()->getChildren())
        if (child->getName() == "partner" && child->getTag() == tag) return child;
    return nullptr;
}

ge::Vec2 button(SelectPartnerView* view, const char* name) {
    return DressUpStage::centreOf(view->getUINode()->getChildByName(name));
}

}  // namespace

// Direction 2 counts up and wraps from 4 to 1, direction 1 counts down and wraps from 1 to 4.
TEST(SelectPartner, FourPartnersFormARing) {
    struct CASE {
        int from, direction, to;
    };
    for (const CASE& c :
         {CASE{1, 2, 2}, CASE{3, 2, 4}, CASE{4, 2, 1}, CASE{1, 1, 4}, CASE{2, 1, 1}, CASE{4, 1, 3}})
        EXPECT_EQ(SelectPartnerView::getRingPartner(c.from, c.direction), c.to)
            << c.from << " dir " << c.direction;
}

// The first tap starts a slide. The second comes 0.3 seconds later, during the slide, and must
// neither move on to partner 3 nor be remembered for later. At about 0.6 seconds the view takes
// taps again.
TEST(SelectPartner, SecondArrowTapWithinHalfASecondIsIgnored) {
    DressUpStage stage;
    auto view = stage.show(SelectPartnerView::create());
    fitPartners(view);
    EXPECT_EQ(view->getCurrentPartner(), 1);
    stage.tap(button(view, "next"));
    EXPECT_TRUE(view->getBusy());
    stage.wait(0.3f);
    stage.tap(button(view, "next"));
    // The current partner changes at the tap, not at the end of the slide, so 2 is already right
    // here while 3 would mean that the second tap had counted.
    EXPECT_EQ(view->getCurrentPartner(), 2);
    stage.wait(0.3f);
    EXPECT_FALSE(view->getBusy());
    EXPECT_TRUE(partner(view, 2)->isVisible());
    EXPECT_FALSE(partner(view, 1)->isVisible());
    EXPECT_NEAR(partner(view, 1)->getPositionX(), 384.f, 0.01f);  // put back home
    EXPECT_NEAR(partner(view, 2)->getPositionX(), 384.f, 0.01f);
    stage.tap(button(view, "last"));
    // Waiting out the slide is needed between the two taps, or the second would be ignored. From
    // partner 2 they lead to 1 and then round the ring to 4.
    stage.wait(0.6f);
    stage.tap(button(view, "last"));
    stage.wait(0.6f);
    EXPECT_EQ(view->getCurrentPartner(), 4);
    EXPECT_TRUE(partner(view, 4)->isVisible());
}

TEST(SelectPartner, NextSlidesTheOldPartnerOutRightAndTheNewInFromTheLeft) {
    DressUpStage stage;
    auto view = stage.show(SelectPartnerView::create());
    fitPartners(view);
    stage.tap(button(view, "next"));
    // 0.2 seconds falls within the slide, so both partners are away from their home at x = 384 and
    // still on the move.
    stage.wait(0.2f);
    EXPECT_GT(partner(view, 1)->getPositionX(), 384.f);
    EXPECT_LT(partner(view, 2)->getPositionX(), 384.f);
    EXPECT_TRUE(partner(view, 1)->isVisible());
    EXPECT_FALSE(partner(view, 3)->isVisible());
}

// Partners 1 and 2 fill the nan values and leave the nv ones alone; partners 3 and 4 do the
// reverse.
TEST(SelectPartner, ConfirmingStoresThePartnerAndItsStartingOutfitOnly) {
    struct CASE {
        int partner;
        std::vector<int> nan;  // xiaYi, shangYi, touFa, xieZi, lingJie, shouChi
        std::vector<int> nv;   // touFa, lianYiQun, shouChi, shouLian, xiangLian, xieZi
    };
    // 5 appears in none of the starting outfits, so a value that is still 5 was certainly not
    // written.
    const std::vector<int> unchangedNan = {5, 5, 5, 5, 5, 5}, unchangedNv = {5, 5, 5, 5, 5, 5};
    const CASE cases[] = {{1, {6, 9, 12, 12, 0, 0}, unchangedNv},
                          {2, {7, 8, 1, 12, 0, 0}, unchangedNv},
                          {3, unchangedNan, {3, 16, 0, 0, 0, 1}},
                          {4, unchangedNan, {2, 15, 0, 0, 0, 1}}};
    auto d = DataManager::getInstance();
    for (const CASE& c : cases) {
        // Each case starts from 5 everywhere, otherwise values from the partner before could pass
        // for this one's.
        for (auto set :
             {&DataManager::setNanXiaYi, &DataManager::setNanShangYi, &DataManager::setNanTouFa,
              &DataManager::setNanXieZi, &DataManager::setNanLingJie, &DataManager::setNanShouChi,
              &DataManager::setNvTouFa, &DataManager::setNvLianYiQun, &DataManager::setNvShouChi,
              &DataManager::setNvShouLian, &DataManager::setNvXiangLian, &DataManager::setNvXieZi})
            (d->*set)(5);
        SelectPartnerView::applyStartingOutfit(c.partner);
        // The extra parentheses are needed because the macro would take the commas inside the
        // braces as separators between its arguments.
        EXPECT_EQ((std::vector<int>{d->getNanXiaYi(), d->getNanShangYi(), d->getNanTouFa(),
                                    d->getNanXieZi(), d->getNanLingJie(), d->getNanShouChi()}),
                  c.nan)
            << "partner " << c.partner;
        EXPECT_EQ((std::vector<int>{d->getNvTouFa(), d->getNvLianYiQun(), d->getNvShouChi(),
                                    d->getNvShouLian(), d->getNvXiangLian(), d->getNvXieZi()}),
                  c.nv)
            << "partner " << c.partner;
    }
}

// One step back from partner 1 goes round the ring to 4, whose starting dress is 15. The choice
// and the outfit are stored at the tap itself, while the change of screen comes about a second
// later.
TEST(SelectPartner, SureCelebratesHidesTheButtonsAndReturnsToTheMap) {
    DressUpStage stage;
    auto view = stage.show(SelectPartnerView::create());
    fitPartners(view);
    stage.tap(button(view, "last"));
    stage.wait(0.6f);
    stage.tap(button(view, "sure"));
    EXPECT_EQ(DataManager::getInstance()->getSelectPartner(), 4);
    EXPECT_EQ(DataManager::getInstance()->getNvLianYiQun(), 15);
    bool celebrating = false;
    // The celebration view is recognised by its type among the children of the partner view.
    for (ge::Node* child : view->getChildren())
        celebrating = celebrating || dynamic_cast<StepEndView*>(child) != nullptr;
    EXPECT_TRUE(celebrating);
    bool hearts = false;
    for (ge::Node* child : EffectLayer::getInstance()->getChildren())
        hearts = hearts || (dynamic_cast<ge::ParticleSystem*>(child) &&
                            child->getPosition() == ge::Vec2(384, 0));
    EXPECT_TRUE(hearts) << "the celebration rises from the bottom edge";
    for (const char* name : {"last", "next", "sure"})
        EXPECT_FALSE(view->getUINode()->getChildByName(name)->isVisible()) << name;
    // Checked before the wait, so the map must not open straight from the tap; it has to be there
    // after 1.05 seconds.
    EXPECT_NE(ScreenManager::getInstance()->currentScene, SCENE_MAP);
    stage.wait(1.05f);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, SCENE_MAP);
}

TEST(SelectPartner, AlwaysOpensOnTheFirstPartner) {
    DressUpStage stage;
    // The stored choice is set before the view is created, so a view that took its start from the
    // play state would open on 3.
    DataManager::getInstance()->setSelectPartner(3);
    auto view = stage.show(SelectPartnerView::create());
    EXPECT_EQ(view->getCurrentPartner(), 1);
}

// Unlike the other tests with a view, this one leaves the layout as loaded, so it also checks the
// names and tags that the view depends on.
TEST(SelectPartner, ShippedLayoutShowsOnePartnerAndBlinks) {
    DressUpStage stage;
    auto view = stage.show(SelectPartnerView::create());
    for (int tag = 1; tag <= 4; ++tag) ASSERT_NE(partner(view, tag), nullptr) << tag;
    EXPECT_TRUE(partner(view, 1)->isVisible());
    EXPECT_FALSE(partner(view, 3)->isVisible());
    auto lids = partner(view, 1)->getChildByName("ren")->getChildByName("yanpi");
    EXPECT_FALSE(lids->isVisible());
    // The lids are shown at about 1.85 seconds and hidden again 0.1 seconds later, so both waits
    // are tied to the blink's timing and must change with it.
    stage.wait(1.85f);
    EXPECT_TRUE(lids->isVisible());
    stage.wait(0.1f);
    EXPECT_FALSE(lids->isVisible());
    stage.tap(button(view, "last"));
    stage.wait(0.6f);
    EXPECT_EQ(view->getCurrentPartner(), 4);
    EXPECT_TRUE(partner(view, 4)->isVisible());
    EXPECT_FALSE(partner(view, 1)->isVisible());
}
