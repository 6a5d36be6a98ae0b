/*
 * Holds popups that hide the banner: adding one records whether the banner was wanted, and
 * removing one uses that record.
 */
#include "game/shell/UiLayer.h"

#include "game/platform/SDKManager.h"
#include "game/state/DataManager.h"

UiLayer* UiLayer::getInstance() {
    static UiLayer* instance = nullptr;
    if (!instance) {
        instance = UiLayer::create();
        // This reference keeps the layer alive even while it has no parent.
        instance->retain();
    }
    return instance;
}

void UiLayer::addHideBannerUI(ge::Node* view) {
    if (!view) return;
    addChild(view);
    bannerWasVisible_ = DataManager::getInstance()->getBannerVisible();
    if (bannerWasVisible_) SDKManager::hideBanner();
}

void UiLayer::removeHideBannerUI(ge::Node* view) {
    if (view && view->getParent() == this) removeChild(view, true);
    if (bannerWasVisible_) SDKManager::showBanner();
}
