#include "game/shell/UiLayer.h"

#include "engine/RunState.h"
#include "game/platform/SDKManager.h"
#include "game/state/DataManager.h"

namespace vg {

UiLayer* UiLayer::getInstance() {
    // The run holds the layer, so it outlives screen switches and goes with the run.
    auto make = [] {
        UiLayer* layer = UiLayer::create();
        layer->retain();
        return layer;
    };
    return ge::RunState::current().get<UiLayer>(make, [](UiLayer* layer) { layer->release(); });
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

}  // namespace vg
