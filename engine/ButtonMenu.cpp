/*
 * Draws picture buttons and turns touches into their callbacks. While the menu is on stage a
 * swallowing touch listener feeds it: a touch that begins on a usable button claims it, moves
 * switch its pressed look on and off, and lifting the finger over it activates it. One button can
 * be claimed at a time and the menu retains it meanwhile, so it survives being removed in
 * mid-touch. The listener's lambdas capture the menu, so it must be removed before the menu goes,
 * which onExit and the destructor see to.
 */
#include "engine/ButtonMenu.h"

#include "engine/EventDispatcher.h"
#include "engine/Renderer.h"
#include "engine/RunServices.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/TouchArea.h"

namespace ge {

// ---- ImageButton ------------------------------------------------------------------------

ImageButton* ImageButton::create(const std::string& normal, const std::string& pressed,
                                 const std::string& disabled, const Callback& callback) {
    auto* button = new (std::nothrow) ImageButton();
    if (button && button->initWithFiles(normal, pressed, disabled, callback)) {
        button->autorelease();
        return button;
    }
    if (button) button->release();
    return nullptr;
}

bool ImageButton::initWithFiles(const std::string& normal, const std::string& pressed,
                                const std::string& disabled, const Callback& callback) {
    // Just the normal picture is required: shownPicture falls back to it when the pressed or
    // disabled one is missing.
    load(normal_, normal);
    if (!normal_.texture) return false;
    load(pressedPicture_, pressed);
    load(disabled_, disabled);
    callback_ = callback;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(normal_.texture->getContentSize());
    return true;
}

ImageButton::~ImageButton() {
    for (Picture* p : {&normal_, &pressedPicture_, &disabled_}) {
        if (p->texture) p->texture->release();
    }
}

void ImageButton::load(Picture& picture, const std::string& file) {
    Texture2D* texture = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
    if (!file.empty() && !texture) return;  // keep the old picture
    // The new texture is retained before the old one is released: both may be the same, and its
    // last reference must not go in between.
    if (texture) texture->retain();
    if (picture.texture) picture.texture->release();
    picture.texture = texture;
    picture.file = texture ? file : std::string();
}

void ImageButton::setCallback(const Callback& callback) {
    callback_ = callback;
}

void ImageButton::setEnabled(bool on) {
    enabled_ = on;
    // A button disabled under a finger loses its pressed look, and enabling it again does not
    // bring that back.
    if (!on) pressed_ = false;
}

bool ImageButton::isEnabled() const {
    return enabled_;
}

void ImageButton::setNormalImage(const std::string& file) {
    load(normal_, file);
    if (normal_.texture) setContentSize(normal_.texture->getContentSize());
}

void ImageButton::setPressedImage(const std::string& file) {
    load(pressedPicture_, file);
}

void ImageButton::activate() {
    if (!enabled_ || !callback_) return;
    retain();  // the callback may remove this button
    // Runs a copy, as the callback may call setCallback and so replace the function that is
    // running.
    Callback callback = callback_;
    callback(this);
    release();
}

void ImageButton::setPressed(bool pressed) {
    pressed_ = pressed && enabled_;
}

bool ImageButton::containsWorldPoint(const Vec2& world) const {
    return isInTouchArea(*this, world);
}

const ImageButton::Picture& ImageButton::shownPicture() const {
    if (!enabled_ && disabled_.texture) return disabled_;
    if (pressed_ && pressedPicture_.texture) return pressedPicture_;
    return normal_;
}

std::string ImageButton::getPictureFile() const {
    return shownPicture().file;
}

void ImageButton::draw(Renderer& renderer, const DrawContext& self) {
    const Picture& picture = shownPicture();
    if (!picture.texture || self.opacity == 0) return;
    const Size& size = getContentSize();
    const Vec2 corners[4] = {self.transform.apply(Vec2(0.f, 0.f)),
                             self.transform.apply(Vec2(size.width, 0.f)),
                             self.transform.apply(Vec2(0.f, size.height)),
                             self.transform.apply(Vec2(size.width, size.height))};
    renderer.drawQuad(picture.texture, corners, Rect(0.f, 0.f, 1.f, 1.f),
                      Color4B(self.color.r, self.color.g, self.color.b, self.opacity));
}

// ---- ButtonMenu -------------------------------------------------------------------------

ButtonMenu* ButtonMenu::create(const std::vector<ImageButton*>& buttons) {
    auto* menu = new (std::nothrow) ButtonMenu();
    if (menu && menu->initWithButtons(buttons)) {
        menu->autorelease();
        return menu;
    }
    if (menu) menu->release();
    return nullptr;
}

bool ButtonMenu::initWithButtons(const std::vector<ImageButton*>& buttons) {
    for (ImageButton* button : buttons) addButton(button);
    return true;
}

ButtonMenu::~ButtonMenu() {
    releaseListener();
    if (claimed_) claimed_->release();
}

void ButtonMenu::addButton(ImageButton* button) {
    if (button) addChild(button);
}

void ButtonMenu::setEnabled(bool on) {
    enabled_ = on;
}
bool ButtonMenu::isEnabled() const {
    return enabled_;
}

void ButtonMenu::onEnter() {
    Node::onEnter();
    if (listener_) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { touchCancelled(); };
    if (TargetListeners* listeners = RunServices::current().getTargetListeners())
        listeners->addEventListenerWithSceneGraphPriority(listener_, this);
}

void ButtonMenu::onExit() {
    // Lets go of a claimed button first: once the listener is gone, no end of the touch would
    // arrive to reset and release it.
    touchCancelled();
    releaseListener();
    Node::onExit();
}

void ButtonMenu::releaseListener() {
    if (!listener_) return;
    // The Director withdraws its listeners from RunServices when it is destroyed, so null is
    // possible here; the menu's own reference is still released.
    if (TargetListeners* listeners = RunServices::current().getTargetListeners())
        listeners->removeEventListener(listener_);
    listener_->release();
    listener_ = nullptr;
}

bool ButtonMenu::visibleOnScreen() const {
    // A hidden ancestor hides the menu without changing its own flag, so the whole chain up to the
    // root is checked.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

ImageButton* ButtonMenu::buttonAt(const Vec2& world) const {
    const std::vector<Node*>& children = getChildren();
    // Goes backwards so that the topmost button, the later child, wins where two overlap. The test
    // reads i before lowering it: three children give 2, 1, 0, and an empty list ends at once
    // without using a wrapped index.
    for (size_t i = children.size(); i-- > 0;) {
        auto* button = dynamic_cast<ImageButton*>(children[i]);
        if (button && button->isVisible() && button->isEnabled() &&
            button->containsWorldPoint(world))
            return button;
    }
    return nullptr;
}

bool ButtonMenu::touchBegan(Touch* touch) {
    // Returning false leaves the touch to other listeners; a second finger gets this while the
    // first holds a button.
    if (!enabled_ || claimed_ || !visibleOnScreen()) return false;
    ImageButton* button = buttonAt(touch->getLocation());
    if (!button) return false;
    claimed_ = button;
    claimed_->retain();
    claimed_->setPressed(true);
    return true;
}

void ButtonMenu::touchMoved(Touch* touch) {
    if (claimed_) claimed_->setPressed(claimed_->containsWorldPoint(touch->getLocation()));
}

void ButtonMenu::touchEnded(Touch* touch) {
    if (!claimed_) return;
    ImageButton* button = claimed_;
    // The claim moves to a local before the callback runs: should that take the menu off the
    // stage, onExit calls touchCancelled, which would otherwise release the button a second time.
    claimed_ = nullptr;
    button->setPressed(false);
    bool stillOnIt = button->containsWorldPoint(touch->getLocation());
    // A button taken out of the menu during the touch does not fire.
    if (stillOnIt && enabled_ && button->getParent() == this) button->activate();
    button->release();
}

void ButtonMenu::touchCancelled() {
    if (!claimed_) return;
    claimed_->setPressed(false);
    claimed_->release();
    claimed_ = nullptr;
}

}  // namespace ge
