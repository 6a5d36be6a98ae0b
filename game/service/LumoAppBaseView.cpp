/*
 * Fills slots with apps from LumoAppManager and moves popups on and off the stage. addApp hides
 * the slots, waits in one-second steps until a list is there, picks indices and hands each slot an
 * app id. Each slot then polls for its own icon every 0.1 s, showing a spinner until the image
 * arrives or is refused. Both waits are tagged actions on the node they serve, so a new one
 * replaces the old. The slides use opacity 254 as the mark that touches must wait.
 */
#include "game/service/LumoAppBaseView.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "game/platform/SDKManager.h"
#include "game/service/LumoAppManager.h"
#include "game/state/DataManager.h"

namespace vg {

namespace {

/// Tag of a container's pending list retry and of a slot's icon poll: one of each at most.
const int RETRY_TAG = 0x4c41;
const int POLL_TAG = 0x4c50;

// The tag lets the caller cancel the wait with stopActionByTag before it starts another.
ge::Action* later(float seconds, const std::function<void()>& call, int tag) {
    ge::Action* action =
        ge::Sequence::create({ge::DelayTime::create(seconds), ge::CallFunc::create(call)});
    action->setTag(tag);
    return action;
}

}  // namespace

void LumoAppBaseView::addApp(ge::Node* container, bool random, int start) {
    if (!container) return;
    // Slots are shown again one by one in fillSlot, so those without an app stay hidden when the
    // list is short.
    for (ge::Node* slot : container->getChildren()) slot->setVisible(false);
    LumoAppManager* apps = LumoAppManager::getInstance();
    if (!apps->getIsLoadIdle()) return retryAddApp(container);
    if (apps->getAppList().empty()) {
        // Starts the load, then comes back through the retry to look for the result.
        apps->onLoadAppHttp();
        return retryAddApp(container);
    }
    const std::vector<LUMOAPP_TYPE>& list = apps->getAppList();
    const auto& slots = container->getChildren();
    std::vector<int> chosen = chooseAppIndices(static_cast<int>(list.size()),
                                               static_cast<int>(slots.size()), random, start);
    std::vector<int> ids;
    ids.reserve(chosen.size());
    // The ids are copied out before any slot is filled, so the filling loop does not read the app
    // list through its reference.
    for (int index : chosen) ids.push_back(list[index].id);
    const std::vector<ge::Node*> slotList = slots;  // filling may not reorder, but be safe
    for (size_t j = 0; j < slotList.size() && j < ids.size(); ++j) fillSlot(slotList[j], ids[j]);
}

void LumoAppBaseView::retryAddApp(ge::Node* container) {
    // Runs on the container (which lives with this view) so that a second wait replaces
    // the first instead of piling up.
    container->stopActionByTag(RETRY_TAG);
    container->runAction(later(
        1.f, [this, container] { addApp(container, true, 0); }, RETRY_TAG));
}

std::vector<int> LumoAppBaseView::chooseAppIndices(int count, int slots, bool random, int start) {
    std::vector<int> chosen;
    if (start < 0) start = 0;
    // More apps than slots, with random set: with 10 apps, 4 slots and start 0, four different
    // indices from 0 to 9 are drawn. As start is not negative, count exceeds slots here, so an
    // unused index is always left and the loop can finish.
    if (count - start > slots && random) {
        while (static_cast<int>(chosen.size()) < slots) {
            int r = ge::Random::current().below(count);
            bool taken = false;
            for (int c : chosen) taken = taken || c == r;
            if (!taken) chosen.push_back(r);
        }
    } else if (count - start > slots) {
        // With 10 apps, 4 slots and start 3 this gives 3, 4, 5, 6.
        for (int k = start; k < start + slots; ++k) chosen.push_back(k);
    } else {
        // Too few or just enough apps: all from start on are taken in order, random or not. With 5
        // apps, 4 slots and start 3 that is 3, 4; a start at or past count gives none.
        for (int k = start; k < count; ++k) chosen.push_back(k);
    }
    return chosen;
}

void LumoAppBaseView::fillSlot(ge::Node* slot, int id) {
    slot->setVisible(true);
    if (auto* name = dynamic_cast<ge::Label*>(slot->getChildByName("name"))) {
        name->setString(LumoAppManager::getInstance()->getApp(id).app_name);
        name->setFontSize(19.f);
    }
    addAppPng(slot, id);
    slot->setTag(id);
}

void LumoAppBaseView::addAppPng(ge::Node* slot, int id) {
    if (!slot) return;
    // Drops the poll of an earlier fill, which would otherwise go on to put the former app's icon
    // into this slot.
    slot->stopActionByTag(POLL_TAG);
    ge::Node* icon = slot->getChildByName("icon");
    if (LumoAppManager::getInstance()->getApp(id).image) return setIcon(slot, icon, id);
    if (LumoAppManager::getInstance()->isIconRefused(id)) {
        // It will not come: the empty frame, not a spinner that turns for ever.
        slot->removeChildByName("loader_view");
        if (icon) icon->setVisible(true);
        return;
    }
    // Each poll passes here again, so the check by name keeps spinners from piling up.
    if (!slot->getChildByName("loader_view")) addLoader(slot);
    if (icon) icon->setVisible(false);
    LumoAppManager::getInstance()->onDownAppHttp(id);
    slot->runAction(later(
        0.1f, [this, slot, id] { addAppPng(slot, id); }, POLL_TAG));
}

void LumoAppBaseView::setIcon(ge::Node* slot, ge::Node* icon, int id) {
    slot->removeChildByName("loader_view");
    auto* sprite = dynamic_cast<ge::Sprite*>(icon);
    if (!sprite) return;
    sprite->setLocalZOrder(-1);
    sprite->setVisible(true);
    ge::Texture2D* texture = ge::Texture2D::create();
    const LUMOAPP_TYPE app = LumoAppManager::getInstance()->getApp(id);
    if (!texture || !texture->initWithImage(app.image.get())) return;
    // emplace keeps an existing entry, so the scale stored is the one from before the first change
    // below. Reading the current scale on each refill would compound the factors.
    auto known = iconScales_.emplace(sprite, sprite->getScaleX()).first;
    sprite->setTexture(texture);
    const float width = sprite->getContentSize().width;
    // A content width of 160 and a layout scale of 0.5 give 80 / 160 * 0.5 = 0.25. The test for
    // width avoids dividing by zero.
    if (width > 0.f) sprite->setScale(80.f / width * known->second);
}

void LumoAppBaseView::addLoader(ge::Node* slot) {
    const ge::Size size = slot->getContentSize();
    addSpinner(slot, ge::Vec2(size.width * 0.5f, size.height * 0.5f), 0.5f, 255);
}

ge::Sprite* LumoAppBaseView::addSpinner(ge::Node* parent, const ge::Vec2& at, float scale,
                                        uint8_t opacity) {
    ge::Sprite* loader = ge::Sprite::create("lumoad/loading.png");
    if (!loader) return nullptr;
    loader->setPosition(at);
    loader->setOpacity(opacity);
    loader->setScale(scale);
    parent->addChild(loader, 0, "loader_view");
    // One full turn takes two seconds; the angle is then set back to 0 so that each round starts
    // alike.
    loader->runAction(ge::RepeatForever::create(
        ge::Sequence::create({ge::RotateTo::create(1.f, 180.f), ge::RotateTo::create(1.f, 360.f),
                              ge::CallFunc::create([loader] { loader->setRotation(0.f); })})));
    return loader;
}

ge::Node* LumoAppBaseView::getClickSlot(ge::Node* container, const ge::Vec2& point) {
    if (!container) return nullptr;
    for (ge::Node* slot : container->getChildren()) {
        for (ge::Node* child : slot->getChildren()) {
            // The first hit in child order wins, and the slot is returned rather than the child,
            // since the slot carries the app id.
            if (getIsClickNode(child, point)) return slot;
        }
    }
    return nullptr;
}

void LumoAppBaseView::addComeAction() {
    const float width = ge::Director::getInstance()->getVisibleSize().width;
    // 254 looks the same as full opacity but makes isSettled false; the callback after the move
    // sets 255 and lets touches in.
    setOpacity(254);
    setPosition(-width, getPositionY());
    runAction(ge::Sequence::create({ge::MoveTo::create(0.3f, ge::Vec2(0.f, 0.f)),
                                    ge::CallFunc::create([this] { setOpacity(255); })}));
}

void LumoAppBaseView::addExitAction() {
    const float width = ge::Director::getInstance()->getVisibleSize().width;
    // Not set back to 255, so isSettled stays false until the view is removed at the end of the
    // slide.
    setOpacity(254);
    runAction(ge::Sequence::create(
        {ge::MoveTo::create(0.3f, ge::Vec2(-width, 0.f)), ge::RemoveSelf::create()}));
}

void LumoAppBaseView::hideBannerForPopup() {
    // Must be read before hideBanner, which clears this same flag.
    bannerWasVisible_ = DataManager::getInstance()->getBannerVisible();
    SDKManager::hideBanner();
}

void LumoAppBaseView::restoreBannerAfterPopup() {
    // A banner that was already hidden before the popup stays hidden.
    if (bannerWasVisible_) SDKManager::showBanner();
}

}  // namespace vg
