/*
 * Switches screens either at once or in timed steps behind a loading view. Both paths record the
 * new screen number first and end in loadingCallBack, which sets up the button layer, music, ads
 * and the view from the makeScreen hook. The delayed steps read currentScene when they run, not
 * when they were queued. They run as actions on the loading view, so they depend on that view
 * staying on the stage.
 */
#include "game/shell/ScreenManager.h"

#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "game/platform/SDKManager.h"
#include "game/shell/ButtonLayer.h"
#include "game/shell/EffectLayer.h"
#include "game/shell/HeadManager.h"
#include "game/shell/LanguageManager.h"
#include "game/shell/LoadingView.h"
#include "game/shell/MainLayer.h"
#include "game/shell/SUIManager.h"
#include "game/shell/ShellHooks.h"
#include "game/shell/UiLayer.h"
#include "game/state/DataManager.h"
#include "game/state/SoundManager.h"

namespace vg {

void ScreenManager::changeScene(CURRENTSCENE scene, bool withLoading) {
    // Popups of the new screen count from zero again, so their touch priorities don't keep growing
    // from screen to screen.
    SUIManager::getInstance()->setSUIView_index(0);
    // Must come before currentScene is overwritten, as the hook needs the number of the screen
    // being left.
    captureLeavingFace(currentScene);
    currentScene = scene;
    ButtonLayer::getInstance()->setNextVisible(false);
    SDKManager::hideBanner();
    // Done before startLoading, which adds the loading view to this same layer.
    EffectLayer::getInstance()->removeAllChildren();
    // A screen whose files have not all arrived waits behind the loading view.
    if (withLoading || !filesReady(scene)) return startLoading();
    // The direct path empties only the main layer; clearOldScreen, with its popup, sound and
    // language steps, runs only on the loading path.
    MainLayer::getInstance()->removeAllChildren();
    loadingCallBack();
}

void ScreenManager::captureLeavingFace(CURRENTSCENE previous) {
    if (ShellHooks::get().leaveScreen) ShellHooks::get().leaveScreen(previous);
}

void ScreenManager::startLoading() {
    LoadingView* loading = LoadingView::create();
    // Without a loading view there is nothing to run the delays on, so clearing and building
    // happen immediately.
    if (!loading) {
        clearOldScreen();
        return loadingCallBack();
    }
    EffectLayer::getInstance()->addChild(loading, 200);
    // The old screen goes after 0.3 s, cached data is purged at 0.8 s, once that screen has let go
    // of it, and building is tried at 1.3 s.
    loading->runAction(ge::Sequence::create({
        ge::DelayTime::create(0.3f),
        ge::CallFunc::create([this] { clearOldScreen(); }),
        ge::DelayTime::create(0.5f),
        ge::CallFunc::create([] { ge::Director::getInstance()->purgeCachedData(); }),
        ge::DelayTime::create(0.5f),
        ge::CallFunc::create([this, loading] { buildWhenReady(loading); }),
    }));
}

bool ScreenManager::filesReady(CURRENTSCENE scene) const {
    return ge::FileUtils::getInstance()->isGroupReady("screen-" + std::to_string(scene));
}

void ScreenManager::buildWhenReady(LoadingView* loading) {
    // Asked again every tenth of a second while the host is still fetching; a screen
    // switched away from meanwhile is not built.
    CURRENTSCENE scene = currentScene;
    if (!filesReady(scene)) {
        loading->runAction(ge::Sequence::create({
            ge::DelayTime::create(0.1f),
            ge::CallFunc::create([this, loading, scene] {
                // The number captured at the time of asking is compared with the current one; if
                // they differ, the polling ends here.
                if (scene == currentScene) buildWhenReady(loading);
            }),
        }));
        return;
    }
    loadingCallBack();
    loading->runAction(ge::Sequence::create({
        ge::DelayTime::create(0.2f),
        ge::CallFunc::create([loading] { loading->onClear(); }),
    }));
}

void ScreenManager::clearOldScreen() {
    MainLayer::getInstance()->removeAllChildren();
    UiLayer::getInstance()->removeAllChildren();
    SoundManager::getInstance()->onStopAllEffect();
    HeadManager::getInstance()->removeClickHead();
    HeadManager::getInstance()->removeMoveHead(1);
    LanguageManager::getInstance()->onLanguageChanged();
}

void ScreenManager::loadingCallBack() {
    // Relies on currentScene being set already, since the button layer is handed this switcher to
    // ask.
    ButtonLayer::getInstance()->changeScene(*this);
    SoundManager::getInstance()->onPlayBgSound("sound/bg.mp3");
    requestAds(currentScene);
    const auto& makeScreen = ShellHooks::get().makeScreen;
    MainLayer::getInstance()->addUINode(makeScreen ? makeScreen(currentScene) : nullptr);
}

void ScreenManager::requestAds(CURRENTSCENE scene) {
    // Only screens 2 to 12 get ads; the logo screen, 1, keeps the banner hidden by changeScene.
    if (scene < SCENE_HOME || scene > SCENE_SHOW) return;
    SDKManager::showBanner();
    switch (scene) {
        case SCENE_HOME:
            // The flag starts false, so the first home visit shows no interstitial and later ones
            // do.
            if (DataManager::getInstance()->getFirstHome()) SDKManager::showCBInterstial();
            DataManager::getInstance()->setFirstHome(true);
            EffectLayer::getInstance()->addScreenStar();
            break;
        case SCENE_MASK:
        case SCENE_DRESSUP:
        case SCENE_NANDRESSUP:
        case SCENE_NVMAKEUP:
            SDKManager::showCBInterstial();
            break;
        case SCENE_MAKEUP:
        case SCENE_SELECTPARTNER:
        case SCENE_NVDRESSUP:
        case SCENE_SHOW:
            SDKManager::showAmobInterstial();
            break;
        default:
            break;
    }
}

}  // namespace vg
