#include "game/shell/ButtonLayer.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/RunState.h"
#include "game/platform/SDKManager.h"
#include "game/shell/EffectLayer.h"
#include "game/shell/EffectManager.h"
#include "game/shell/ScreenFit.h"
#include "game/shell/ShellHooks.h"
#include "game/shell/UiLayer.h"
#include "game/state/SoundManager.h"

namespace vg {

namespace {

const char* const CLICK = "click_btn.mp3";

void click() {
    SoundManager::getInstance()->onPlayEffect(CLICK);
}

float barScale() {
    return ScreenFit::getScreenSmallScale(768, 1024);
}

void setShown(ge::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

bool isShown(ge::Node* node) {
    return node && node->isVisible();
}

}  // namespace

ButtonLayer* ButtonLayer::getInstance() {
    // The run holds the layer, so it outlives screen switches and goes with the run. What its
    // buttons make may ask for the layer again while it fills.
    auto make = [] {
        ButtonLayer* layer = ButtonLayer::create();
        layer->retain();
        return layer;
    };
    return ge::RunState::current().get<ButtonLayer>(
        make, [](ButtonLayer* layer) { layer->release(); },
        [](ButtonLayer* layer) { layer->onRun(); });
}

ButtonLayer::~ButtonLayer() {
    if (pulse_) pulse_->release();
}

bool ButtonLayer::init() {
    if (!ge::Layer::init()) return false;
    margin_ = 10.f;
    return true;
}

// Returns null when the button cannot be created, so users of the result have to cope with null.
// The one picture serves all three button states, and the pressed button itself is passed to the
// action as a non-null `item`.
ge::ImageButton* ButtonLayer::makeItem(const std::string& name, const std::string& picture,
                                       void (ButtonLayer::*action)(ge::Node*)) {
    ge::ImageButton* item = ge::ImageButton::create(
        picture, picture, picture, [this, action](ge::ImageButton* b) { (this->*action)(b); });
    if (!item) return nullptr;
    item->setName(name);
    item->setScale(barScale());
    item->setPosition(0.f, 0.f);
    return item;
}

void ButtonLayer::onRun() {
    setOn_ = makeItem("btn_set_on", "mainbtn_set_on.png", &ButtonLayer::onSetOn);
    setOff_ = makeItem("btn_set_off", "mainbtn_set_off.png", &ButtonLayer::onSetOff);
    home_ = makeItem("btn_home", "mainbtn_home.png", &ButtonLayer::onHome);
    musicOn_ = makeItem("btn_music_on", "mainbtn_music_on.png", &ButtonLayer::onMusicOff);
    musicOff_ = makeItem("btn_music_off", "mainbtn_music_off.png", &ButtonLayer::onMusicOn);
    next_ = makeItem("btn_next", "mainbtn_next.png", &ButtonLayer::onNext);
    save_ = makeItem("btn_save", "mainbtn_save.png", &ButtonLayer::onSave);
    common_ = makeItem("btn_common", "mainbtn_common.png", &ButtonLayer::onCommon);
    map_ = makeItem("btn_map", "mainbtn_map.png", &ButtonLayer::onMap);

    std::vector<ge::ImageButton*> items;
    for (ge::ImageButton* item :
         {home_, musicOn_, musicOff_, save_, common_, map_, setOn_, setOff_}) {
        if (item) items.push_back(item);  // a missing picture leaves its button out
    }
    mainMenu_ = ge::ButtonMenu::create(items);
    addChild(mainMenu_);
    mainMenu_->setPosition(0.f, 0.f);
    nextMenu_ = ge::ButtonMenu::create(next_ ? std::vector<ge::ImageButton*>{next_}
                                             : std::vector<ge::ImageButton*>{});
    addChild(nextMenu_);
    nextMenu_->setPosition(0.f, 0.f);
    const auto& makeCorner = ShellHooks::get().makeCornerButton;
    cornerButton_ = makeCorner ? makeCorner() : nullptr;
    if (cornerButton_) addChild(cornerButton_);
    setWindowFit([](ge::Node* self) { static_cast<ButtonLayer*>(self)->fitToWindow(); });

    onSetOff(nullptr);
    if (SoundManager::getInstance()->getSoundFlag()) {
        onMusicOn(nullptr);
    } else {
        onMusicOff(nullptr);
    }
}

void ButtonLayer::fitToWindow() {
    ge::Director* director = ge::Director::getInstance();
    setContentSize(director->getVisibleSize());
    const float s = barScale();
    for (ge::ImageButton* item :
         {home_, musicOn_, musicOff_, save_, common_, map_, setOn_, setOff_}) {
        if (!item) continue;
        item->stopAllActions();
        item->setScale(s);
    }
    ge::Size set = setOn_ ? setOn_->getContentSize() : ge::Size();
    gx_ = (set.width + margin_) * s;
    gy_ = (set.height + margin_) * s;
    ge::Rect safe = director->getSafeAreaRect();
    const float top = safe.getMaxY() - 160.f * ScreenFit::getScreenFullScaleY(1024);
    menuHome_ = ge::Vec2((set.width * 0.5f + margin_) * s, top);
    placeNextButton(top);
    const float shift = slid_ ? 200.f * s : 0.f;
    mainMenu_->stopAllActions();
    mainMenu_->setPosition(menuHome_.x - shift, menuHome_.y);
    nextMenu_->stopAllActions();
    nextMenu_->setPosition(shift, 0.f);
    placeFold(shift);
}

void ButtonLayer::placeNextButton(float top) {
    if (!next_) return;
    // The pulse is rebuilt for the new scale and put back where the old one had got to.
    float pulsed = pulse_ ? pulse_->getElapsed() : 0.f;
    if (pulse_) {
        next_->stopAction(pulse_);
        pulse_->release();
    }
    const float s = barScale();
    next_->setScale(s);
    const float w = ge::Director::getInstance()->getVisibleSize().width;
    next_->setPosition(w - (next_->getContentSize().width * 0.5f + margin_) * s, top);
    pulse_ = ge::RepeatForever::create(ge::Sequence::create(
        {ge::ScaleTo::create(1.5f, 0.8f * s), ge::ScaleTo::create(1.5f, 1.2f * s)}));
    pulse_->retain();
    next_->runAction(pulse_);
    if (pulsed > 0.f) pulse_->step(pulsed);
}

void ButtonLayer::placeFold(float shift) {
    // Where the fold-out animations end, at once.
    const bool sound = SoundManager::getInstance()->getSoundFlag();
    setShown(setOn_, !open_);
    setShown(setOff_, open_);
    for (ge::Node* button : {setOn_, setOff_}) {
        if (button) button->setRotation(0.f);
    }
    for (ge::Node* button : {home_, musicOn_, musicOff_, save_, common_, map_}) {
        if (!button) continue;
        button->setRotation(0.f);
        button->setPosition(0.f, 0.f);
        if (button != map_) setShown(button, open_);
    }
    if (open_) {
        if (home_) home_->setPosition(gx_, 0.f);
        setShown(musicOn_, sound);
        setShown(musicOff_, !sound);
        for (ge::Node* button : {musicOn_, musicOff_}) {
            if (button) button->setPosition(0.f, -gy_);
        }
        if (save_) save_->setPosition(0.f, -2 * gy_);
        if (common_) common_->setPosition(0.f, -3 * gy_);
    }
    if (map_) map_->setPosition(0.f, open_ ? -4 * gy_ : -gy_);
    if (cornerButton_) {
        cornerButton_->stopAllActions();
        cornerButton_->setRotation(0.f);
        cornerButton_->setPosition(menuHome_.x - shift, menuHome_.y - cornerDrop(open_));
    }
}

void ButtonLayer::onEnter() {
    ge::Layer::onEnter();
    // While the fold-out is open, a touch that no button takes closes it.
    touch_.listen(
        this, [this](ge::Touch*, ge::Event*) { return isVisible() && isShown(setOff_); },
        [this](ge::Touch*, ge::Event*) { onSetOff(nullptr); });
}

void ButtonLayer::onExit() {
    touch_.stop();
    ge::Layer::onExit();
}

void ButtonLayer::travel(ge::Node* node, const ge::Vec2& to, float degrees, bool opening,
                         bool hideAfter) {
    if (!node) return;
    // Drops a move still under way, including the Hide at the end of an earlier fold, which would
    // otherwise make a button vanish just after the menu is reopened.
    node->stopAllActions();
    ge::ActionInterval* move = ge::MoveTo::create(0.3f, to);
    // Opening overshoots the target and settles back; closing pulls away a little before moving
    // in. Move and turn share 0.3 s, straightening takes 0.1 s more, so a hiding button disappears
    // after 0.4 s.
    ge::ActionInterval* eased =
        opening ? static_cast<ge::ActionInterval*>(ge::EaseBackOut::create(move))
                : static_cast<ge::ActionInterval*>(ge::EaseBackIn::create(move));
    std::vector<ge::FiniteTimeAction*> steps = {
        ge::Spawn::create({eased, ge::RotateTo::create(0.3f, degrees)}),
        ge::RotateTo::create(0.1f, 0.f)};
    if (hideAfter) steps.push_back(ge::Hide::create());
    node->runAction(ge::Sequence::create(steps));
}

// The two turns add up to 0.3 s, the same as the delay in showAfterFold(), so one settings button
// disappears as the other appears. Change both times together.
void ButtonLayer::turnThenToggle(ge::Node* node, bool showAfter) {
    if (!node) return;
    node->runAction(
        ge::Sequence::create({ge::RotateTo::create(0.15f, 60.f), ge::RotateTo::create(0.15f, 0.f),
                              showAfter ? static_cast<ge::FiniteTimeAction*>(ge::Show::create())
                                        : static_cast<ge::FiniteTimeAction*>(ge::Hide::create())}));
}

void ButtonLayer::showAfterFold(ge::Node* node) {
    if (!node) return;
    node->runAction(ge::Sequence::create({ge::DelayTime::create(0.3f), ge::Show::create()}));
}

// Distance of the corner button below the settings button, one row more when the map button is
// shown. With gy_ = 90 it is 470 open with map, 380 open without, 200 folded with map and 110
// folded without.
float ButtonLayer::cornerDrop(bool open) const {
    const bool withMap = isShown(map_);
    if (open) return withMap ? gy_ * 5 + 20 : gy_ * 4 + 20;
    return withMap ? gy_ * 2 + 20 : gy_ + 20;
}

void ButtonLayer::onSetOn(ge::Node*) {
    open_ = true;
    click();
    turnThenToggle(setOn_, false);
    showAfterFold(setOff_);
    const bool sound = SoundManager::getInstance()->getSoundFlag();
    setShown(home_, true);
    travel(home_, ge::Vec2(gx_, 0), 60.f, true, false);
    setShown(musicOn_, sound);
    travel(musicOn_, ge::Vec2(0, -gy_), -60.f, true, false);
    setShown(musicOff_, !sound);
    travel(musicOff_, ge::Vec2(0, -gy_), -60.f, true, false);
    setShown(save_, true);
    travel(save_, ge::Vec2(0, -2 * gy_), -60.f, true, false);
    setShown(common_, true);
    travel(common_, ge::Vec2(0, -3 * gy_), -60.f, true, false);
    travel(map_, ge::Vec2(0, -4 * gy_), -60.f, true, false);
    travel(cornerButton_, ge::Vec2(menuHome_.x, menuHome_.y - cornerDrop(true)), -60.f, true,
           false);
}

void ButtonLayer::onSetOff(ge::Node* item) {
    open_ = false;
    if (item) click();
    showAfterFold(setOn_);
    turnThenToggle(setOff_, false);
    travel(home_, ge::Vec2(0, 0), 60.f, false, true);
    for (ge::Node* button : {musicOn_, musicOff_, save_, common_}) {
        travel(button, ge::Vec2(0, 0), -60.f, false, true);
    }
    travel(map_, ge::Vec2(0, -gy_), -60.f, false, false);
    travel(cornerButton_, ge::Vec2(menuHome_.x, menuHome_.y - cornerDrop(false)), -60.f, false,
           false);
}

// Keeps a plain pointer to `screens`, which must stay alive for as long as the buttons can be
// pressed.
void ButtonLayer::changeScene(SceneSwitch& screens) {
    screens_ = &screens;
    const CURRENTSCENE scene = screens.getCurrentScene();
    // A range test, so it depends on the order of the CURRENTSCENE values: each screen from
    // SCENE_LOGO to SCENE_JUQING hides the bar.
    const bool barShown = !(scene >= SCENE_LOGO && scene <= SCENE_JUQING);
    setVisible(barShown);
    // A hidden layer would still get touches: its menus go quiet with it.
    if (mainMenu_) mainMenu_->setEnabled(barShown);
    if (nextMenu_) nextMenu_->setEnabled(barShown);
    setShown(next_, !(scene == SCENE_MAP || scene == SCENE_SELECTPARTNER || scene == SCENE_SHOW));
    // Must come before onSetOff(), because cornerDrop() looks at the map button's visibility to
    // place the corner button.
    setShown(map_, scene != SCENE_MAP);
    onSetOff(nullptr);
}

void ButtonLayer::setNextVisible(bool visible) {
    // Asking to show a button that is already shown does nothing, so the sparkle and chime mark
    // only the change from hidden to shown.
    if (!next_ || (next_->isVisible() && visible)) return;
    next_->setVisible(visible);
    if (!visible) return;
    EffectLayer::getInstance()->addParticle("xiaoxing.plist", next_);
    SoundManager::getInstance()->onPlayEffect("lingling.mp3");
}

// Before the first screen is laid out there is nowhere to switch from.
void ButtonLayer::switchTo(CURRENTSCENE scene) {
    if (screens_) screens_->changeScene(scene, true);
}

void ButtonLayer::pressButton(ge::Node* node) {
    EffectManager::playToFlatToInit(node, barScale(), barScale());
}

void ButtonLayer::onHome(ge::Node*) {
    onSetOff(nullptr);
    switchTo(SCENE_HOME);
    click();
}

void ButtonLayer::onMap(ge::Node*) {
    onSetOff(nullptr);
    switchTo(SCENE_MAP);
    click();
}

void ButtonLayer::onNext(ge::Node*) {
    click();
    if (!screens_) return;
    // SCENE_NVMAKEUP leads on to SCENE_NVDRESSUP; from any other screen next goes to the map.
    const bool secondGirl = screens_->getCurrentScene() == SCENE_NVMAKEUP;
    switchTo(secondGirl ? SCENE_NVDRESSUP : SCENE_MAP);
}

void ButtonLayer::onMusicOff(ge::Node* item) {
    if (item) click();
    SoundManager::getInstance()->onStopSound();
    // The flag is read back after the call, so the picture follows the sound manager's real state,
    // and the second button is the inverse of the first.
    setShown(musicOn_, SoundManager::getInstance()->getSoundFlag());
    setShown(musicOff_, !isShown(musicOn_));
    pressButton(musicOff_);
}

void ButtonLayer::onMusicOn(ge::Node* item) {
    if (item) click();
    SoundManager::getInstance()->onPlaySound();
    setShown(musicOn_, SoundManager::getInstance()->getSoundFlag());
    setShown(musicOff_, !isShown(musicOn_));
    pressButton(musicOn_);
}

void ButtonLayer::onSave(ge::Node*) {
    const auto& makePopup = ShellHooks::get().makeSavePopup;
    // The hook may be unset or give no popup; the button then still clicks and bounces.
    if (ge::Node* popup = makePopup ? makePopup() : nullptr)
        UiLayer::getInstance()->addHideBannerUI(popup);
    click();
    pressButton(save_);
}

void ButtonLayer::onCommon(ge::Node*) {
    SDKManager::showCommon();
    click();
    pressButton(common_);
}

void ButtonLayer::slide(ge::Node* node, const ge::Vec2& to) {
    if (!node) return;
    node->stopAllActions();
    node->runAction(ge::MoveTo::create(0.3f, to));
}

void ButtonLayer::onDropStartAction() {
    slid_ = true;
    const float shift = 200.f * barScale();
    slide(mainMenu_, ge::Vec2(menuHome_.x - shift, menuHome_.y));
    slide(nextMenu_, ge::Vec2(shift, 0));
    if (cornerButton_) {
        slide(cornerButton_, ge::Vec2(menuHome_.x - shift, cornerButton_->getPositionY()));
    }
}

void ButtonLayer::onDropEndAction() {
    slid_ = false;
    slide(mainMenu_, menuHome_);
    slide(nextMenu_, ge::Vec2(0, 0));
    if (cornerButton_) slide(cornerButton_, ge::Vec2(menuHome_.x, cornerButton_->getPositionY()));
}

}  // namespace vg
