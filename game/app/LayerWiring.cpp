/*
 * Connects the shell and the host calls to the classes above them by filling two hook tables. The
 * shell can then build screens, popups and the corner button without knowing their classes. The
 * lambdas fetch their managers when they are called, not while wiring, and each assignment
 * replaces what the slot held before.
 */
#include "game/app/LayerWiring.h"

#include "game/ads/LockManager.h"
#include "game/app/ScreenTable.h"
#include "game/dressup/PrintScreenView.h"
#include "game/dressup/SaveFaceView.h"
#include "game/platform/PlatformHooks.h"
#include "game/service/LumoAppManager.h"
#include "game/service/LumoAppTuiChuView.h"
#include "game/service/LumoAppZhuAnNiuView.h"
#include "game/shell/ButtonLayer.h"
#include "game/shell/LanguageManager.h"
#include "game/shell/MainLayer.h"
#include "game/shell/ShellHooks.h"

namespace vg {

namespace {

// Must be called while the screen being left is still the main layer's UI node, since the face is
// taken from that view. Other screens return at once, and each of the two makeup screens has its
// own save method.
void captureLeavingFace(CURRENTSCENE previous) {
    if (previous != SCENE_MAKEUP && previous != SCENE_NVMAKEUP) return;
    // The screen view may be missing (its creation failed) or not be a face screen at all:
    // then there is no face to capture.
    auto* view = dynamic_cast<SaveFaceView*>(MainLayer::getInstance()->getUINode());
    if (!view) return;
    if (previous == SCENE_MAKEUP) {
        view->onSaveFace();
    } else {
        view->onSaveNvFace();
    }
}

// The app list is cleared and the country set before the corner button is told, so it switches
// with the new country in place. Any language other than LANGUAGE_ZHONGWEN gives "en-US".
void followLanguage() {
    LumoAppManager* apps = LumoAppManager::getInstance();
    apps->clearAppList();
    const bool chinese = LanguageManager::getInstance()->getCurrentLanguage() == LANGUAGE_ZHONGWEN;
    apps->setCountry(chinese ? "zh-CN" : "en-US");
    auto* corner =
        dynamic_cast<LumoAppZhuAnNiuView*>(ButtonLayer::getInstance()->getCornerButton());
    // Null when there is no corner button or when it is of another class.
    if (corner) corner->changeLanguage();
}

}  // namespace

void wireLayers() {
    ShellHooks& hooks = ShellHooks::get();
    // Widens the BaseView pointer to the ge::Node that the hook returns; a screen without a view
    // stays null.
    hooks.makeScreen = [](CURRENTSCENE scene) -> ge::Node* { return createScreenView(scene); };
    hooks.leaveScreen = captureLeavingFace;
    hooks.makeCornerButton = []() -> ge::Node* { return LumoAppZhuAnNiuView::create(); };
    hooks.makeSavePopup = []() -> ge::Node* { return PrintScreenView::create(); };
    hooks.makeExitPopup = []() -> ge::Node* { return LumoAppTuiChuView::create(); };
    hooks.languageChanged = followLanguage;
    PlatformHooks& platform = PlatformHooks::get();
    platform.isRewardVideoReady = [] {
        return LockManager::getInstance()->getRewardVideoSuccess();
    };
    platform.rewardVideoReady = [](bool ready) {
        LockManager* locks = LockManager::getInstance();
        // Stored before the badges are refreshed, so the refresh can already see the new state. A
        // report of "not ready" changes only this flag.
        locks->setRewardVideoSuccess(ready);
        if (ready) locks->changeLockIcon();  // the badges show the video is there
    };
    platform.rewardVideoClosed = [](bool completed) {
        LockManager::getInstance()->onRewardVideoClose(completed);
    };
}

}  // namespace vg
