/*
 * Lays a photo frame over the stage and turns the drag of a slider knob into a zoom of the stage's
 * own nodes. onTouchBegan picks the control, onTouchMoved moves the knob and calls applyZoom, and
 * onTouchEnded fires the buttons. The zoom changes nodes that outlive this view, so onBack resets
 * it before leaving.
 */
#include "game/dressup/ShowZhaoXiangView.h"

#include "engine/Director.h"
#include "engine/Touch.h"
#include "game/dressup/ShowStage.h"
#include "game/shell/ButtonLayer.h"
#include "game/shell/ReaderManager.h"
#include "game/shell/ScreenFit.h"

namespace vg {

namespace {
// Positions at zoom 0. Full zoom moves each character 50 inwards, to 290 and 460, which narrows
// the gap from 270 to 170.
constexpr float kGirlX = 240.f;
constexpr float kPartnerX = 510.f;
constexpr float kCloser = 50.f;
}  // namespace

void ShowZhaoXiangView::onRun() {
    auto reader = ReaderManager::getInstance();
    if (auto bg =
            reader->getNodeFromStudio("6_zhaoxiang_bj.csb", ALIGN_CENTER, SCALE_FULL, 768, 1024)) {
        setUIBgNode(bg);
        addChild(bg);
    }
    if (auto ui =
            reader->getNodeFromStudio("6_zhaoxiang.csb", ALIGN_CENTER, SCALE_SMALL, 768, 1024)) {
        setUINode(ui);
        addChild(ui);
    }
    // The stage's zoom follows the window: its layouts were just fitted without it.
    setWindowFit([](ge::Node* self) {
        auto* view = static_cast<ShowZhaoXiangView*>(self);
        // At zoom 0 the freshly fitted layouts are already right, so nothing is applied again.
        if (view->zoom_ != 0.f) view->applyZoom(view->zoom_);
    });
}

ShowStage* ShowZhaoXiangView::getShow() const {
    return dynamic_cast<ShowStage*>(getParent());
}

ge::Node* ShowZhaoXiangView::getButton(const char* name) {
    return getUINode() ? getUINode()->getChildByName(name) : nullptr;
}

// Examples: 12 becomes 0, -40 stays, -120 becomes -99.
float ShowZhaoXiangView::clampKnob(float y) {
    if (y >= 0.f) return 0.f;
    if (y <= kKnobMin) return kKnobMin;
    return y;
}

bool ShowZhaoXiangView::onTouchBegan(ge::Touch* touch, ge::Event*) {
    setClickNode(nullptr);
    ge::Vec2 at = touch->getLocation();
    if (getIsClickNode(getButton("scroll"), at)) {
        lastTouch_ = at;
        setClickNode(getButton("scroll"));
        return true;
    }
    for (const char* name : {"zhaoxiang", "back"}) {
        if (getIsClickNode(getButton(name), at)) {
            setClickNode(getButton(name));
            break;
        }
    }
    // Claims the touch even when no control was hit; the cleared click node then makes the move
    // and the end do nothing.
    return true;
}

void ShowZhaoXiangView::onTouchMoved(ge::Touch* touch, ge::Event*) {
    auto scroll = getClickNode();
    if (!scroll || scroll->getName() != "scroll") return;
    auto knob = scroll->getChildByName("pro");
    if (!knob) return;
    // Both points are converted into the slider's space, so the knob follows the finger even when
    // the layout is scaled.
    ge::Vec2 now = scroll->convertToNodeSpace(touch->getLocation());
    ge::Vec2 before = scroll->convertToNodeSpace(lastTouch_);
    knob->setPositionY(clampKnob(knob->getPositionY() + now.y - before.y));
    // Dividing by the negative limit gives 0 to 1: a knob at -49.5 means a zoom of 0.5.
    applyZoom(knob->getPositionY() / kKnobMin);
    lastTouch_ = touch->getLocation();
}

void ShowZhaoXiangView::applyZoom(float z) {
    auto show = getShow();
    if (!show) return;
    zoom_ = z;
    float height = ge::Director::getInstance()->getVisibleSize().height;
    if (auto ui = show->getUINode()) {
        // The zoom is added to the fitted scale, not multiplied: a fit of 1.0 at zoom 0.5 gives
        // 1.5.
        ui->setScale(ScreenFit::getScreenSmallScale(768, 1024) + z);
        // Lowers the stage as it grows: with a height of 1024, y goes from 512 at zoom 0 to 256 at
        // zoom 1.
        ui->setPositionY(height * 0.5f - z * height * 0.25f);
    }
    if (auto bg = show->getUIBgNode()) bg->setScale(ScreenFit::getScreenBigScale(768, 1024) + z);
    if (auto girl = show->getStageNode("girl")) girl->setPositionX(kGirlX + kCloser * z);
    for (const char* name : {"nan", "nv"})
        if (auto partner = show->getStageNode(name)) partner->setPositionX(kPartnerX - kCloser * z);
}

void ShowZhaoXiangView::onTouchEnded(ge::Touch*, ge::Event*) {
    auto button = getClickNode();
    if (!button) return;
    if (button->getName() == "zhaoxiang") onPhoto();
    if (button->getName() == "back") onBack();
}

void ShowZhaoXiangView::onPhoto() {
    // The popup photographs the screen as it is now: our own controls stay out of it.
    setVisible(false);
    ButtonLayer::getInstance()->onSave(nullptr);
    setVisible(true);
}

void ShowZhaoXiangView::onBack() {
    // Must come before the removal, since the stage is found through getParent.
    applyZoom(0.f);
    auto show = getShow();
    if (show) show->onPopupClosed();
    // Keeps the view alive while its own touch handler is still running; the autorelease pool
    // drops this reference later.
    retain();
    removeFromParent();
    autorelease();
}

}  // namespace vg
