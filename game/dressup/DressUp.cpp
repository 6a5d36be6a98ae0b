/*
 * Runs the common course of a dress-up screen: layouts and starting clothes first, then the tool
 * bar and a hidden item list after 1.5 s. Opening a list slides the progress bar in and closing it
 * slides the bar out again. A pick goes through wearPick, which rebuilds the clothing and records
 * its category in categoryKeys_. Those keys alone decide the bar's length, the lit stars and when
 * the next button appears.
 */
#include "game/dressup/DressUp.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/ProgressBar.h"
#include "engine/Sprite.h"
#include "game/dressup/DressUpItemListView.h"
#include "game/dressup/DressUpLiWuView.h"
#include "game/shell/ButtonLayer.h"
#include "game/shell/ReaderManager.h"
#include "game/shell/ScreenFit.h"
#include "game/tools/ToolView.h"

namespace vg {

namespace {
constexpr float kDesignW = 768.f;
constexpr float kDesignH = 1024.f;
constexpr int kBarSteps = 10;
constexpr float kBarStepTime = 0.06f;
// 10 steps of 0.06 s make 0.6 s, so the new star pops just as the bar stops growing.
constexpr float kStarDelay = kBarSteps * kBarStepTime;

// Worked out on each call, so it follows the current window's width.
float slideOffset() {
    return 100.f * ScreenFit::getScreenFullScaleX(kDesignW);
}
}  // namespace

void DressUp::onRunScreen() {
    const DRESSUP_SCREEN& screen = getScreen();
    auto reader = ReaderManager::getInstance();
    if (auto bg = reader->getNodeFromStudio(screen.bgLayout, ALIGN_CENTER, SCALE_BIG, kDesignW,
                                            kDesignH)) {
        setUIBgNode(bg);
        addChild(bg);
    }
    if (auto ui = reader->getNodeFromStudio(screen.uiLayout, ALIGN_CENTER, SCALE_SMALL, kDesignW,
                                            kDesignH)) {
        setUINode(ui);
        addChild(ui);
    }
    // The table holds member function pointers, called on this screen. Builders get false here for
    // the starting clothes and true from wearPick.
    if (screen.face) (this->*screen.face)();
    for (DressUpBuilder builder : screen.startBuilders) (this->*builder)(false);
    ButtonLayer::getInstance()->setNextVisible(false);
    runAction(ge::Sequence::create(
        {ge::DelayTime::create(1.5f), ge::CallFunc::create([this] { addBars(); })}));
    // The qualified name calls this class's version even if a screen overrides onRun.
    DressUp::onRun();
}

void DressUp::addBars() {
    toolView_ = createToolView();
    if (toolView_) {
        addChild(toolView_);
        toolView_->addComeAction(TOOL_COME_RIGHT);
    }
    listView_ = createListView();
    if (listView_) {
        addChild(listView_);
        // The list stays hidden until showList brings it in.
        listView_->setVisible(false);
    }
}

void DressUp::onRun() {
    jinDuView_ = createJinDuView();
    if (jinDuView_) {
        addChild(jinDuView_);
        jinDuView_->setVisible(false);
    }
    // One empty slot per category; addJinDu fills them.
    categoryKeys_.assign(getScreen().categories.size(), std::string());
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the screens override it with this signature
void DressUp::addList(DRESSUP_TYPE, std::vector<int>) {}

void DressUp::showList(DRESSUP_TYPE type, const std::vector<int>& items) {
    addJinDu();
    if (!listView_) return;
    listView_->addComeAction(TOOL_COME_DOWN);
    // A list of another type still slides in but gets no icons from here.
    if (auto list = dynamic_cast<DressUpItemListView*>(listView_)) list->addListIcon(type, items);
}

void DressUp::wearPick(const DRESSUP_CATEGORY& category) {
    (this->*category.builder)(true);
    addJinDu(category.key);
}

void DressUp::onListClosed() {
    removeJinDu();
    if (getToolView()) getToolView()->addComeAction(TOOL_COME_RIGHT);
}

void DressUp::addHeZi(DRESSUP_TYPE type) {
    // Stored first, so the type is kept even when no box can be created.
    currentType_ = type;
    auto box = DressUpLiWuView::create();
    if (!box) return;
    box->setBusy(true);
    addChild(box);
}

void DressUp::addJinDu() {
    if (!jinDuView_) return;
    // A slide-out may still be running, and its Hide step would make the bar vanish again. The
    // window fit left by removeJinDu is dropped too, as it would move the bar aside.
    jinDuView_->stopAllActions();
    jinDuView_->setWindowFit(nullptr);
    jinDuView_->setVisible(true);
    jinDuView_->setPositionX(slideOffset());
    jinDuView_->runAction(ge::EaseBackOut::create(ge::MoveTo::create(0.5f, ge::Vec2(0, 0))));
}

void DressUp::removeJinDu() {
    if (!jinDuView_) return;
    jinDuView_->stopAllActions();
    auto out = ge::EaseBackOut::create(ge::MoveTo::create(0.5f, ge::Vec2(slideOffset(), 0)));
    ge::Node* bar = jinDuView_;
    // The fit is set only once the bar is hidden, so it cannot disturb the slide.
    jinDuView_->runAction(ge::Sequence::create(
        {out, ge::Hide::create(), ge::CallFunc::create([bar] {
             // Aside by the new window's offset should the window change.
             bar->setWindowFit([](ge::Node* self) { self->setPosition(slideOffset(), 0.f); });
         })}));
}

void DressUp::addJinDu(const std::string& key) {
    // Only the first pick in a category counts. With slots "a", "", "" another "a" changes
    // nothing, while "b" takes the second slot and moves the bar.
    if (std::find(categoryKeys_.begin(), categoryKeys_.end(), key) != categoryKeys_.end()) return;
    auto slot = std::find(categoryKeys_.begin(), categoryKeys_.end(), std::string());
    if (slot == categoryKeys_.end()) return;
    *slot = key;
    changeJinDu();
}

// Part-way values sit 8 below the true share: 2 of 5 gives 40 - 8 = 32, while 5 of 5 gives 100.
// Zero slots also return 100, before any division.
float DressUp::getJinDuPercent(int done, int slots) {
    if (done >= slots) return 100.f;
    return float(done) / float(slots) * 100.f - 8.f;
}

const char* DressUp::getStarFile() const {
    return getScreen().starFile;
}

void DressUp::changeJinDu() {
    int slots = int(categoryKeys_.size());
    int done = int(std::count_if(categoryKeys_.begin(), categoryKeys_.end(),
                                 [](const std::string& key) { return !key.empty(); }));
    float target = getJinDuPercent(done, slots);
    // The next button needs a pick in every category.
    if (done >= slots) ButtonLayer::getInstance()->setNextVisible(true);
    animateBar(target);
    lightStars(done);
}

void DressUp::animateBar(float target) {
    if (!jinDuView_ || !jinDuView_->getUINode()) return;
    auto bar = jinDuView_->getUINode()->getChildByName("jindutiao");
    auto pro = bar ? dynamic_cast<ge::ProgressBar*>(bar->getChildByName("pro")) : nullptr;
    if (!pro) return;
    // Going from 12 to 32 adds 2 on each of the 10 ticks.
    float step = (target - pro->getPercent()) / kBarSteps;
    auto tick = ge::Sequence::create(
        {ge::DelayTime::create(kBarStepTime),
         ge::CallFunc::create([pro, step] { pro->setPercent(pro->getPercent() + step); })});
    pro->runAction(ge::Repeat::create(tick, kBarSteps));
}

// Dots are compared by tag with the number done. For 3 done, tags below 3 get the star at once,
// tag 3 waits for the bar and then grows from nothing during one full turn, and higher tags stay
// as they are.
void DressUp::lightStars(int done) {
    if (!jinDuView_ || !jinDuView_->getUINode()) return;
    auto bar = jinDuView_->getUINode()->getChildByName("jindutiao");
    if (!bar) return;
    std::string star = getStarFile();
    for (ge::Node* child : bar->getChildren()) {
        auto dot = dynamic_cast<ge::Sprite*>(child);
        if (!dot || dot->getName() != "dian") continue;
        if (dot->getTag() < done) {
            dot->setTexture(star);
        } else if (dot->getTag() == done) {
            auto light = ge::CallFunc::create([dot, star] {
                dot->setTexture(star);
                dot->setScale(0.f);
                dot->setRotation(0.f);
            });
            auto turn = ge::Sequence::create(
                {ge::RotateBy::create(0.3f, 180.f), ge::RotateBy::create(0.3f, 180.f)});
            auto pop = ge::Spawn::create({ge::ScaleTo::create(0.6f, 1.f), turn});
            dot->runAction(ge::Sequence::create({ge::DelayTime::create(kStarDelay), light, pop}));
        }
    }
}

}  // namespace vg
