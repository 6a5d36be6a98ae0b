/*
 * Decides what is locked by looking up an item's name and number in a table, and hangs a badge on
 * each item it finds there. A tap stores the item in openLock_ and starts the video; a completed
 * close schedules the unlock, which erases the row, takes the badge off and has the remaining
 * badges redrawn. Badges join and leave lockViews_ themselves through the LockBadgeList calls.
 */
#include "game/ads/LockManager.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/RunState.h"
#include "game/ads/LockView.h"
#include "game/ads/VideoFailView.h"
#include "game/ads/VideoLoadingView.h"
#include "game/platform/SDKManager.h"
#include "game/shell/EffectLayer.h"
#include "game/shell/UiLayer.h"
#include "game/state/SoundManager.h"

namespace vg {

namespace {

// Every list locks its even numbers 2, 4, ... up to the bound.
struct LockList {
    const char* name;
    int highest;
};

const LockList kLockLists[] = {
    {"icon_dressup_yanjing", 12},        {"icon_makeup_yanying", 12},
    {"icon_makeup_yanxian", 12},         {"icon_makeup_jiemao", 12},
    {"icon_makeup_meimao", 6},           {"icon_makeup_saihong", 12},
    {"icon_makeup_kouhong", 12},         {"icon_dressup_girl_toufa", 8},
    {"icon_dressup_girl_erhuan", 8},     {"icon_dressup_girl_toushi", 8},
    {"icon_dressup_nv_yanjing", 12},     {"icon_makeup_nv_yanying", 12},
    {"icon_makeup_nv_yanxian", 12},      {"icon_makeup_nv_jiemao", 12},
    {"icon_makeup_nv_meimao", 12},       {"icon_makeup_nv_saihong", 12},
    {"icon_makeup_nv_kouhong", 12},      {"icon_dressup_nv_toufa", 12},
    {"icon_dressup_nv_erhuan", 12},      {"icon_dressup_nv_toushi", 12},
    {"icon_dressup_girl_lianyiqun", 16}, {"icon_dressup_girl_xianglian", 12},
    {"icon_dressup_girl_shoulian", 12},  {"icon_dressup_girl_shouchi", 12},
    {"icon_dressup_girl_xiezi", 12},     {"icon_dressup_nv_lianyiqun", 16},
    {"icon_dressup_nv_shouchi", 12},     {"icon_dressup_nv_shoulian", 12},
    {"icon_dressup_nv_xianglian", 12},   {"icon_dressup_nv_xiezi", 12},
    {"icon_dressup_nan_toufa", 12},      {"icon_dressup_nan_lingjie", 12},
    {"icon_dressup_nan_shangyi", 12},    {"icon_dressup_nan_xiayi", 12},
    {"icon_dressup_nan_xiezi", 12},      {"icon_dressup_nan_shouchi", 12},
};

// Must match the name LockView::addLockPng gives the badge, since removal finds it by this name.
const char* const kBadgeName = "lock_ad_buy";

}  // namespace

LockManager* LockManager::getInstance() {
    // The table is filled before anyone receives the manager, so no item is ever looked up in an
    // unfilled one.
    auto make = [] {
        LockManager* manager = new LockManager();
        manager->onInitLock();
        return manager;
    };
    return ge::RunState::current().get<LockManager>(make,
                                                    [](LockManager* manager) { delete manager; });
}

LockManager::~LockManager() {
    // The item waiting for its video is held until the run ends.
    setOpenLock(nullptr);
}

void LockManager::onInitLock() {
    // Clearing first means a repeated call restores the rows opened so far instead of doubling the
    // others.
    lockTable_.clear();
    for (const LockList& list : kLockLists) {
        // A bound of 6 gives rows 2, 4 and 6; a bound of 12 gives six rows. Odd numbers never get
        // a row and so are free from the start.
        for (int num = 2; num <= list.highest; num += 2) lockTable_.push_back({list.name, num});
    }
}

bool LockManager::isLocked(const std::string& name, int num) const {
    return std::any_of(lockTable_.begin(), lockTable_.end(),
                       [&](const LOCK_TYPE& row) { return row.num == num && row.name == name; });
}

bool LockManager::eraseLock(const std::string& name, int num) {
    auto row = std::find_if(lockTable_.begin(), lockTable_.end(),
                            [&](const LOCK_TYPE& r) { return r.num == num && r.name == name; });
    if (row == lockTable_.end()) return false;
    // Erasing one row is enough: the names in kLockLists are distinct, so a pair occurs at most
    // once.
    lockTable_.erase(row);
    return true;
}

bool LockManager::getIconIsLock(LockIcon* icon) {
    return icon && isLocked(icon->getIconName(), icon->getIconNum());
}

bool LockManager::getNodeIsLock(ge::Node* node) {
    // A plain node is locked under its own name and tag, where a strip cell answers through
    // LockIcon.
    return node && isLocked(node->getName(), node->getTag());
}

void LockManager::addIconLock(LockIcon* icon) {
    if (getIconIsLock(icon)) addBadge(dynamic_cast<ge::Node*>(icon), 0.4f);
}

void LockManager::addNodeLock(ge::Node* node) {
    if (getNodeIsLock(node)) addBadge(node, 0.5f);
}

void LockManager::addBadge(ge::Node* item, float heightFactor) {
    LockView* badge = LockView::create();
    if (!badge) return;
    // Set before addChild, because the badge reports to its list on entering the stage and would
    // stay unknown to the manager without one.
    badge->setBadgeList(this);
    badge->addLockPng();
    item->addChild(badge);
    const ge::Size& size = item->getContentSize();
    // Centred across the item. On an item of 100 by 200 the badge sits at (50, 80) for a cell with
    // factor 0.4 and at (50, 100) for a node with 0.5.
    badge->setPosition(size.width * 0.5f, size.height * heightFactor);
}

void LockManager::removeIconLock(LockIcon* icon) {
    if (!icon) return;
    eraseLock(icon->getIconName(), icon->getIconNum());
    // LockIcon is not a node type, so the cast goes across to the cell's node side and gives null
    // if it has none.
    if (auto* node = dynamic_cast<ge::Node*>(icon)) node->removeChildByName(kBadgeName, true);
}

void LockManager::removeNodeLock(ge::Node* node) {
    if (!node) return;
    eraseLock(node->getName(), node->getTag());
    node->removeChildByName(kBadgeName, true);
}

void LockManager::onClickIconLock(LockIcon* icon) {
    onClickLock(dynamic_cast<ge::Node*>(icon));
}

void LockManager::onClickNodeLock(ge::Node* node, bool isTool) {
    onClickLock(node);
}

void LockManager::onClickLock(ge::Node* item) {
    if (!item) return;
    if (SDKManager::isRewardVideoLoader()) {
        VideoLoadingView* spinner = VideoLoadingView::create();
        if (spinner) {
            spinner->setName("video_loading");
            UiLayer::getInstance()->addChild(spinner);
        }
        // The item and the spinner are in place before the video starts, since onRewardVideoClose
        // looks for both.
        setOpenLock(item);
        SDKManager::showRewardVideo();
        return;
    }
    VideoFailView* notice = VideoFailView::create();
    if (notice) UiLayer::getInstance()->addChild(notice);
    SDKManager::addRewardVideo();
}

void LockManager::onRewardVideoClose(bool completed) {
    UiLayer::getInstance()->removeChildByName("video_loading", true);
    // A video broken off leaves the item locked and still held in openLock_ until another tapped
    // item replaces it.
    if (!openLock_ || !completed) return;
    if (!openLock_->isRunning()) {
        setOpenLock(nullptr);  // the item left the stage: nothing left to open
        return;
    }
    // The callback takes the item from openLock_ when it fires, not from here, and does nothing if
    // that has been cleared by then.
    openLock_->runAction(ge::Sequence::create(
        {ge::DelayTime::create(0.2f), ge::CallFunc::create([this] { onUnlockOpenLock(); })}));
}

void LockManager::onUnlockOpenLock() {
    ge::Node* item = openLock_;
    if (!item) return;
    item->retain();  // removing the badge must not free the item under us
    // The same kind of test as at the lookup: a cell is erased by its icon name and number, any
    // other node by its name and tag.
    if (auto* icon = dynamic_cast<LockIcon*>(item)) {
        removeIconLock(icon);
    } else {
        removeNodeLock(item);
    }
    EffectLayer::getInstance()->addParticle("xiaoxing.plist", item);
    SoundManager::getInstance()->onPlayEffect("lingling.mp3");
    setOpenLock(nullptr);
    // Balances the retain above. It comes last because setOpenLock(nullptr) has already given up
    // the manager's own hold.
    item->release();
    changeLockIcon();
}

void LockManager::changeLockIcon() {
    if (lockViews_.empty()) return;
    // The first badge merely carries the timer; the callback redraws whichever badges are listed
    // when it fires.
    lockViews_.front()->runAction(
        ge::Sequence::create({ge::DelayTime::create(0.2f), ge::CallFunc::create([this] {
                                  // Loops over a copy, so a badge entering or leaving during the
                                  // redraw cannot invalidate the iteration.
                                  std::vector<LockView*> badges = lockViews_;
                                  for (LockView* badge : badges) badge->changeLockPng();
                              })}));
}

ge::Node* LockManager::getOpenLock() {
    return openLock_;
}

void LockManager::setOpenLock(ge::Node* node) {
    if (node == openLock_) return;
    // The new node is retained before the old one is released, in case the old one held the last
    // reference to it.
    if (node) node->retain();
    if (openLock_) openLock_->release();
    openLock_ = node;
}

bool LockManager::getRewardVideoSuccess() {
    return rewardVideoSuccess_;
}

void LockManager::setRewardVideoSuccess(bool ready) {
    rewardVideoSuccess_ = ready;
}

void LockManager::addLockView(LockView* view) {
    // The pointer is not retained; it stays valid because the badge takes itself off the list in
    // onExit.
    lockViews_.push_back(view);
}

void LockManager::removeLockView(LockView* view) {
    auto found = std::find(lockViews_.begin(), lockViews_.end(), view);
    // A view that is not listed is ignored.
    if (found != lockViews_.end()) lockViews_.erase(found);
}

}  // namespace vg
