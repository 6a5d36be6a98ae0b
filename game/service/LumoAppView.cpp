#include "game/service/LumoAppView.h"

#include <cmath>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "game/platform/SDKManager.h"
#include "game/service/LumoAppManager.h"
#include "game/shell/EffectManager.h"
#include "game/shell/ReaderManager.h"
#include "game/state/SoundManager.h"

namespace vg {

namespace {

const char* const DIR = "lumoad/lumoad_shuping/";
/// The page's spinner stands where the first rows will, in the content's design space, and
/// is plainer than the faint ones of the slots: it is alone on the pink page.
const ge::Vec2 kWaitingSpinnerAt(340.f, 700.f);
const uint8_t kWaitingSpinnerOpacity = 255;

ge::Node* load(const char* file, ALIGNTYPE align, SCALETYPE scale) {
    return ReaderManager::getNodeFromStudio(std::string(DIR) + file, align, scale, 680, 1024);
}

}  // namespace

void LumoAppView::onEnter() {
    hideBannerForPopup();
    LumoAppBaseView::onEnter();
}

void LumoAppView::onExit() {
    LumoAppBaseView::onExit();
    restoreBannerAfterPopup();
}

void LumoAppView::onRun() {
    addGrayLayer();
    LumoAppManager::getInstance()->onClickAppHttp();
    ge::Node* bg = load("lumoad_app_bj.csb", ALIGN_CENTER, SCALE_BIG);
    setUIBgNode(bg);
    ge::Node* content = load("lumoad_app.csb", ALIGN_TOP_CENTER, SCALE_SMALL);
    setUINode(content);
    if (LumoAppManager::getInstance()->getCountry() == "zh-CN") {
        if (auto* title = dynamic_cast<ge::Sprite*>(content->getChildByName("biaoti")))
            title->setTexture(std::string(DIR) + "moregames_z.png");
    }
    addChild(bg);
    ge::Node* back = load("lumoad_app_fanhui.csb", ALIGN_LEFT_TOP, SCALE_SMALL);
    // Pinned to the top left, below the notch.
    back->setWindowFit([](ge::Node* self) {
        ReaderManager::applyScale(self, SCALE_SMALL, 680, 1024);
        ReaderManager::applyAlign(self, ALIGN_LEFT_TOP, 680, 1024);
        self->setPositionY(self->getPositionY() - SDKManager::getTopInset());
    });
    addChild(back, 2, "fanhui");
    addScroll();
    // After the layouts' own fits (children go first): the page around them.
    setWindowFit([](ge::Node* self) { static_cast<LumoAppView*>(self)->fitPage(); });
    addComeAction();
}

void LumoAppView::fitPage() {
    if (!scroll_) return;
    const ge::Size win = ge::Director::getInstance()->getVisibleSize();
    const float top = std::trunc(SDKManager::getTopInset());
    scroll_->setViewSize(ge::Size(win.width, win.height - top));
    // The window's corner as seen from where the page comes to rest (the origin), even if
    // the window changes while it slides in.
    scroll_->setPosition(0.f, 0.f);
    // The content from its fitted place again: fitting the rows moves it from there.
    if (ge::Node* content = getUINode()) content->applyWindowFit();
    if (rows_ > 0) return fitScrollToRows(rows_);
    scroll_->setInnerSize(win);
    scroll_->setContentOffset(scroll_->minContainerOffset());
}

void LumoAppView::addScroll() {
    const ge::Size win = ge::Director::getInstance()->getVisibleSize();
    const float top = std::trunc(SDKManager::getTopInset());
    scroll_ = ge::ScrollView::create(ge::Size(win.width, win.height - top));
    if (!scroll_) return;
    scroll_->setDirection(ge::ScrollView::Direction::Vertical);
    scroll_->setAnchorPoint(ge::Vec2(0.f, 0.f));
    // Converting the world origin puts the scroll view at the window's corner wherever this view
    // stands.
    scroll_->setPosition(convertToNodeSpace(ge::Vec2(0.f, 0.f)));
    // This view forwards its touches itself; the scroll view must not take them first.
    scroll_->setTouchEnabled(false);
    scroll_->setName("scroll_view");
    addChild(scroll_);
    // The content hangs in the scroll container, not directly in this view, so that it moves with
    // the page; onRun therefore adds only the background and the back button.
    if (getUINode()) scroll_->getContainer()->addChild(getUINode());
    // Until the rows arrive the page is one window high, so that the title stands where the
    // fitted list keeps it; an empty scroll view would pin the content above the window.
    scroll_->setInnerSize(win);
    scroll_->setContentOffset(scroll_->minContainerOffset());
    decodeApp();
}

void LumoAppView::decodeApp() {
    LumoAppManager* apps = LumoAppManager::getInstance();
    if (!apps->getIsLoadIdle()) return decodeAppLater();
    // An empty list after a finished request counts as no list, so a failed load is asked for
    // again at the next poll.
    if (apps->getAppList().empty()) {
        apps->onLoadAppHttp();
        return decodeAppLater();
    }
    addIcon();
}

void LumoAppView::decodeAppLater() {
    ge::Node* content = getUINode();
    // The wait may repeat many times; the name test keeps it to one spinner, which addIcon
    // removes.
    if (content && !content->getChildByName("loader_view"))
        addSpinner(content, kWaitingSpinnerAt, 1.f, kWaitingSpinnerOpacity);
    runAction(ge::Sequence::create(
        {ge::DelayTime::create(1.f), ge::CallFunc::create([this] { decodeApp(); })}));
}

ge::Node* LumoAppView::appRows() const {
    ge::Node* content = const_cast<LumoAppView*>(this)->getUINode();
    return content ? content->getChildByName("app") : nullptr;
}

void LumoAppView::addIcon() {
    ge::Node* rowsNode = appRows();
    if (!rowsNode) return;
    getUINode()->removeChildByName("loader_view");
    const int n = static_cast<int>(LumoAppManager::getInstance()->getAppList().size());
    // Rounds up to whole rows: 8 apps give 7 / 4 + 1 = 2 rows, 9 give 8 / 4 + 1 = 3. decodeApp
    // calls this only with a list that is not empty.
    const int rows = (n - 1) / 4 + 1;
    for (int k = 0; k < rows; ++k) {
        ge::Node* row = load("lumoad_app_icon.csb", ALIGN_NONE, SCALE_NONE);
        // Rows are 200 apart and hang downwards, at -100, -300, -500 and so on.
        row->setPosition(0.f, -100.f - 200.f * k);
        rowsNode->addChild(row);
        // 4 * k is the place of the row's first app in the list, 8 for the third row.
        addApp(row->getChildByName("app"), false, 4 * k);
    }
    fitScrollToRows(rows);
}

void LumoAppView::fitScrollToRows(int rows) {
    rows_ = rows;
    ge::Node* rowsNode = appRows();
    ge::Node* content = getUINode();
    if (!scroll_ || !rowsNode || !content) return;
    const ge::Size win = ge::Director::getInstance()->getVisibleSize();
    const ge::Vec2 bottom(340.f, -200.f * (rows - 1) - 220.f);
    // Measured as if the container sat at offset zero, wherever the waiting page or a
    // scroll has left it.
    const ge::Node* container = scroll_->getContainer();
    const float y = container->convertToNodeSpace(rowsNode->convertToWorldSpace(bottom)).y +
                    scroll_->getPositionY();
    const float height = win.height - y + 20.f;
    scroll_->setInnerSize(ge::Size(win.width, height));
    content->setPosition(content->getPositionX(), height - win.height + content->getPositionY());
    scroll_->setContentOffset(scroll_->minContainerOffset());
}

ge::Node* LumoAppView::backButton() const {
    ge::Node* back = getChildByName("fanhui");
    // The layout's root was given the same name as the button, so the button is sought inside it.
    return back ? back->findDescendant("fanhui") : nullptr;
}

bool LumoAppView::onTouchBegan(ge::Touch* touch, ge::Event* event) {
    setClickNode(nullptr);
    if (!isSettled()) return true;
    ge::Node* back = backButton();
    if (getIsClickNode(back, touch->getLocation())) {
        setClickNode(back);
        return true;
    }
    if (scroll_) scroll_->onTouchBegan(touch, event);
    touchStart_ = touch->getLocation();
    // This view as its own click node marks a page gesture, which touch-moved and touch-ended test
    // for; a press that began on the back button never scrolls.
    setClickNode(this);
    return true;
}

void LumoAppView::onTouchMoved(ge::Touch* touch, ge::Event* event) {
    if (getClickNode() == this && scroll_) scroll_->onTouchMoved(touch, event);
}

void LumoAppView::onTouchEnded(ge::Touch* touch, ge::Event* event) {
    ge::Node* click = getClickNode();
    if (!click) return;
    if (click != this) {
        SoundManager::getInstance()->playClickToolDouDou();
        EffectManager::playToFlatToInit(click, 1.f, 1.f);
        return addExitAction();
    }
    // The scroll view gets its end before the tap test, so that a drag is finished there too.
    if (scroll_) scroll_->onTouchEnded(touch, event);
    const ge::Vec2 end = touch->getLocation();
    // Up to 20 units on each axis still count as a tap: from (100, 300) to (115, 310) opens an
    // app, to (100, 325) only scrolls. Just the two end points are compared.
    if (std::fabs(end.x - touchStart_.x) > 20.f || std::fabs(end.y - touchStart_.y) > 20.f) return;
    if (ge::Node* slot = slotAt(end)) {
        SoundManager::getInstance()->playClickToolDouDou();
        LumoAppManager::getInstance()->clickApp(slot->getTag());
    }
}

ge::Node* LumoAppView::slotAt(const ge::Vec2& point) {
    ge::Node* rowsNode = appRows();
    if (!rowsNode) return nullptr;
    // Each row has its own "app" node, so the rows are asked in turn and the first hit wins.
    for (ge::Node* row : rowsNode->getChildren()) {
        if (ge::Node* slot = getClickSlot(row->getChildByName("app"), point)) return slot;
    }
    return nullptr;
}

}  // namespace vg
