/*
 * Runs the screenshot popup. onRun starts the flash and sound, loads the layout, then has
 * PrintScreenManager take the picture and hangs it in the layout; a window-fit callback sizes the
 * picture and evens out the buttons. A touch picks its button when it begins and acts when it
 * ends: email and photo go to the manager, close removes the popup. onExit shows the effect layer
 * again and drops the listener that onEnter added.
 */
#include "game/dressup/PrintScreenView.h"

#include <iterator>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "game/dressup/PrintScreenManager.h"
#include "game/shell/EffectLayer.h"
#include "game/shell/EffectManager.h"
#include "game/shell/ReaderManager.h"
#include "game/shell/ScreenFit.h"
#include "game/shell/ScreenManager.h"
#include "game/shell/UiLayer.h"
#include "game/state/SoundManager.h"

namespace vg {

namespace {
const char* const kButtons[] = {"close", "email", "photo"};
}

void PrintScreenView::onRun() {
    EffectManager::getInstance()->addPrintScreen();
    runAction(ge::Sequence::create({ge::DelayTime::create(0.2f), ge::CallFunc::create([] {
                                        EffectLayer::getInstance()->setVisible(false);
                                    })}));
    SoundManager::getInstance()->onPlayEffect("printscreen/xiangji.mp3");
    if (auto bg = ge::Sprite::create("printscreen/printscreen_alpha_bg.png")) {
        bg->setWindowFit([](ge::Node* self) {
            ge::Size win = ge::Director::getInstance()->getVisibleSize();
            self->setPosition(win.width * 0.5f, win.height * 0.5f);
            self->setScale(ScreenFit::getScreenBigScale(680, 1024));
        });
        addChild(bg);
    }
    auto ui = ReaderManager::getInstance()->getNodeFromStudio("printscreen/printscreen.csb",
                                                              ALIGN_CENTER, SCALE_FULL, 680, 1024);
    if (!ui) return;
    setUINode(ui);
    addChild(ui);
    addPicture();
    // After the layout's own fit (children go first), so its new scales are known.
    setWindowFit([](ge::Node* self) {
        auto* view = static_cast<PrintScreenView*>(self);
        view->fitPicture();
        view->keepButtonShapes();
    });
}

PrintScreenView::~PrintScreenView() {
    if (picture_) picture_->release();
}

// The manager hands out one shared picture, which may still hang in an earlier popup, so it is
// detached before it gets a new parent. The retain pairs with the release in the destructor.
void PrintScreenView::addPicture() {
    ge::RenderTexture* picture = PrintScreenManager::getInstance()->printScreen();
    auto holder = getUINode()->findDescendant("png");
    if (!picture || !holder) return;
    if (picture->getParent()) picture->removeFromParentAndCleanup(false);
    ge::Size size = holder->getContentSize();
    picture->setPosition(size.width * 0.5f, size.height * 0.5f);
    holder->addChild(picture);
    picture->retain();
    picture_ = picture;
}

void PrintScreenView::fitPicture() {
    auto core = getUINode()->findDescendant("core");
    if (!picture_ || !core) return;
    // The picture's own size: it was taken in the window of its day.
    ge::Size shot = picture_->getContentSize();
    // Each axis is scaled on its own: a frame 400 wide at scale 1.2 and a shot 800 wide give 400 *
    // 1.2 / 800 = 0.6.
    ge::Size frame = core->getContentSize();
    if (shot.width > 0 && shot.height > 0)
        picture_->setScale(frame.width * core->getScaleX() / shot.width,
                           frame.height * core->getScaleY() / shot.height);
}

// Cancels the larger of the layout's two stretches on each button. With sx 1.0 and sy 1.25 the
// button's y scale is multiplied by 0.8, so it ends up stretched by 1.0 both ways.
void PrintScreenView::keepButtonShapes() {
    float sx = getUINode()->getScaleX(), sy = getUINode()->getScaleY();
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        auto button = getUINode()->findDescendant(kButtons[i]);
        if (!button) continue;
        // From the layout's own scales each time, as the stretch changes with the window.
        if (buttonScales_.size() <= i) buttonScales_.resize(i + 1, ge::Vec2(-1.f, -1.f));
        // A negative x marks a button not recorded yet. Recording only once keeps the corrections
        // from piling up over repeated fits.
        if (buttonScales_[i].x < 0.f)
            buttonScales_[i] = ge::Vec2(button->getScaleX(), button->getScaleY());
        const ge::Vec2 base = buttonScales_[i];
        if (sx <= sy)
            button->setScale(base.x, base.y * sx / sy);
        else
            button->setScale(base.x * sy / sx, base.y);
    }
}

void PrintScreenView::onEnter() {
    listener_ = makeTouchListener();
    ge::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        listener_, kTouchPriority);
    ge::Node::onEnter();  // NOLINT(bugprone-parent-virtual-call): skipped on purpose
}

void PrintScreenView::onExit() {
    EffectLayer::getInstance()->setVisible(true);
    // Each onEnter makes a new listener, so leaving it registered would give a re-entered popup
    // two.
    if (listener_) {
        ge::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
        listener_ = nullptr;
    }
    ge::Node::onExit();  // NOLINT(bugprone-parent-virtual-call): skipped on purpose
}

// Claims the touch even when it misses the buttons; the cleared click node then makes onTouchEnded
// do nothing.
bool PrintScreenView::onTouchBegan(ge::Touch* touch, ge::Event*) {
    setClickNode(nullptr);
    if (!getUINode()) return true;
    for (const char* name : kButtons) {
        auto button = getUINode()->findDescendant(name);
        if (getIsClickNode(button, touch->getLocation())) {
            setClickNode(button);
            break;
        }
    }
    return true;
}

void PrintScreenView::onTouchEnded(ge::Touch*, ge::Event*) {
    auto button = getClickNode();
    if (!button) return;
    auto manager = PrintScreenManager::getInstance();
    if (button->getName() == "email") manager->sendEmailPrintScreen();
    if (button->getName() == "photo") manager->savePrintScreen();
    // Close is tested last because removing the popup may destroy this view and the button whose
    // name is read above.
    if (button->getName() == "close") UiLayer::getInstance()->removeHideBannerUI(this);
}

}  // namespace vg
