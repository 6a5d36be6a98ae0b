/*
 * Lets the player step through a ring of four partners and confirm one. onRun loads the layout,
 * starts the idle animations and shows the current partner; "last" and "next" slide one figure out
 * and another in, while busy_ refuses further steps. Confirming stores the partner and a starting
 * outfit in DataManager, where SaveFaceView's add methods read the item numbers, and changes the
 * scene a second later. Partners 1 and 2 use the boy's slots, 3 and 4 the second girl's.
 */
#include "game/dressup/SelectPartnerView.h"

#include "engine/Actions.h"
#include "engine/Touch.h"
#include "game/dressup/StepEndView.h"
#include "game/shell/EffectManager.h"
#include "game/shell/ScreenManager.h"
#include "game/state/DataManager.h"

namespace vg {

namespace {

constexpr float kSlideTime = 0.5f;
constexpr float kSlideDistance = 768.f;

struct NanOutfit {
    int xiaYi, shangYi, touFa, xieZi;
};
struct NvOutfit {
    int touFa, lianYiQun;
};

// Writes all six slots that SaveFaceView draws for the boy, so nothing picked for an earlier
// partner remains in them.
void applyNan(const NanOutfit& o) {
    auto data = DataManager::getInstance();
    data->setNanXiaYi(o.xiaYi);
    data->setNanShangYi(o.shangYi);
    data->setNanTouFa(o.touFa);
    data->setNanXieZi(o.xieZi);
    data->setNanLingJie(0);
    data->setNanShouChi(0);
}

// NvOutfit holds only what differs between partners 3 and 4; the other values set here are the
// same for both.
void applyNv(const NvOutfit& o) {
    auto data = DataManager::getInstance();
    data->setNvTouFa(o.touFa);
    data->setNvLianYiQun(o.lianYiQun);
    data->setNvShouChi(0);
    data->setNvShouLian(0);
    data->setNvXiangLian(0);
    data->setNvXieZi(1);
}

}  // namespace

void SelectPartnerView::onRun() {
    addBgLayout("4_bj.csb");
    ge::Node* ui = addUILayout("4.csb");
    for (const char* name : {"last", "next"}) {
        auto arrow = ui->getChildByName(name);
        if (!arrow) continue;
        arrow->runAction(ge::RepeatForever::create(ge::Sequence::create(
            {ge::ScaleTo::create(1.0f, 1.1f), ge::ScaleTo::create(1.0f, 0.9f)})));
    }
    onEye();
    onSelectPartner(0);
}

// Shows the eyelids for 0.1 s after every 1.8 s without them. Hidden partners get the loop too, so
// this runs once; another call would add a second loop to the same lids.
void SelectPartnerView::onEye() {
    if (!getUINode()) return;
    for (ge::Node* partner : getUINode()->getChildren()) {
        if (partner->getName() != "partner") continue;
        auto figure = partner->getChildByName("ren");
        auto lids = figure ? figure->getChildByName("yanpi") : nullptr;
        if (!lids) continue;
        lids->setVisible(false);
        lids->runAction(ge::RepeatForever::create(
            ge::Sequence::create({ge::DelayTime::create(1.8f), ge::Show::create(),
                                  ge::DelayTime::create(0.1f), ge::Hide::create()})));
    }
}

// Direction 1 steps down and anything else steps up, wrapping within 1 to 4: from 1 down gives 4,
// from 4 up gives 1.
int SelectPartnerView::getRingPartner(int partner, int direction) {
    if (direction == 1) return partner < 2 ? 4 : partner - 1;
    return partner > 3 ? 1 : partner + 1;
}

void SelectPartnerView::onSelectPartner(int direction) {
    if (busy_ || !getUINode()) return;
    busy_ = true;
    // Direction 0 shows the current partner without a slide, so the lock is released at once.
    if (direction == 0) {
        busy_ = false;
        for (ge::Node* child : getUINode()->getChildren())
            if (child->getName() == "partner")
                child->setVisible(child->getTag() == currentPartner_);
        return;
    }
    // The lock lasts as long as the slide. A step taken sooner would make slidePartner read a
    // half-way position as a figure's home.
    runAction(ge::Sequence::create(
        {ge::DelayTime::create(kSlideTime), ge::CallFunc::create([this] { busy_ = false; })}));
    int old = currentPartner_;
    currentPartner_ = getRingPartner(old, direction);
    float dx = direction == 1 ? -kSlideDistance : kSlideDistance;
    for (ge::Node* child : getUINode()->getChildren()) {
        if (child->getName() != "partner") continue;
        // Everyone is hidden first; slidePartner then shows just the two figures that move.
        child->setVisible(false);
        if (child->getTag() == old) slidePartner(child, dx, true);
        if (child->getTag() == currentPartner_) slidePartner(child, dx, false);
    }
}

void SelectPartnerView::slidePartner(ge::Node* partner, float dx, bool leaving) {
    ge::Vec2 home = partner->getPosition();
    partner->setVisible(true);
    if (leaving) {
        // Hides the figure before putting it back, so the jump is not seen. It must end at home
        // because the next slide starts from its position.
        auto away = ge::MoveTo::create(kSlideTime, home + ge::Vec2(dx, 0));
        partner->runAction(
            ge::Sequence::create({away, ge::Hide::create(), ge::Place::create(home)}));
        return;
    }
    // With home.x 320 and dx -768 the figure starts at 1088 and moves left, following the one that
    // leaves.
    partner->setPositionX(home.x - dx);
    partner->runAction(ge::MoveTo::create(kSlideTime, home));
}

bool SelectPartnerView::onTouchBegan(ge::Touch* touch, ge::Event*) {
    setClickNode(nullptr);
    if (!getUINode()) return false;
    for (const char* name : {"last", "next", "sure"}) {
        auto button = getUINode()->getChildByName(name);
        if (getIsClickNode(button, touch->getLocation())) {
            setClickNode(button);
            return true;
        }
    }
    return false;
}

void SelectPartnerView::onTouchEnded(ge::Touch*, ge::Event*) {
    auto button = getClickNode();
    if (!button) return;
    if (button->getName() == "last") onSelectPartner(1);
    if (button->getName() == "next") onSelectPartner(2);
    if (button->getName() == "sure") onSure();
}

void SelectPartnerView::applyStartingOutfit(int partner) {
    switch (partner) {
        case 1:
            // Values follow the field order of NanOutfit: xiaYi 6, shangYi 9, touFa 12, xieZi 12.
            return applyNan({6, 9, 12, 12});
        case 2:
            return applyNan({7, 8, 1, 12});
        case 3:
            return applyNv({3, 16});
        case 4:
            return applyNv({2, 15});
        default:
            return;
    }
}

void SelectPartnerView::onSure() {
    auto sure = getUINode()->getChildByName("sure");
    EffectManager::getInstance()->playToFlatToInit(sure, 1, 1);
    // Stored before the scene changes, because the second girl's eye art is chosen by this number.
    DataManager::getInstance()->setSelectPartner(currentPartner_);
    applyStartingOutfit(currentPartner_);
    if (auto celebration = StepEndView::create()) addChild(celebration);
    for (const char* name : {"last", "next", "sure"})
        if (auto button = getUINode()->getChildByName(name)) button->setVisible(false);
    runAction(ge::Sequence::create({ge::DelayTime::create(1.0f), ge::CallFunc::create([] {
                                        ScreenManager::getInstance()->changeScene(4, true);
                                    })}));
}

}  // namespace vg
