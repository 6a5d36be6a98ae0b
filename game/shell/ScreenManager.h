#pragma once
// The screen switcher: one current screen, an optional loading view between two.
#include "engine/SoleInstance.h"
#include "game/shell/SceneSwitch.h"
#include "game/state/SceneIds.h"

namespace vg {

class LoadingView;

class ScreenManager : public ge::SoleInstance<ScreenManager>, public SceneSwitch {
  public:
    /// Switches to `scene`; with loading the new screen is built 1.3 s later under the
    /// loading view, which then dissolves over 1.5 s.
    void changeScene(CURRENTSCENE scene, bool withLoading) override;
    /// Builds the view of currentScene into MainLayer (with banner and interstitial).
    virtual void loadingCallBack();
    CURRENTSCENE getCurrentScene() const override { return currentScene; }

    /// The screen that is built or being built; 0 before the first switch. Written only by
    /// changeScene, read directly by the top bar and others.
    CURRENTSCENE currentScene = 0;

  private:
    friend class ge::SoleInstance<ScreenManager>;
    ScreenManager() = default;
    virtual ~ScreenManager() = default;
    void captureLeavingFace(CURRENTSCENE previous);
    void startLoading();
    bool filesReady(CURRENTSCENE scene) const;
    /// Builds the current screen under `loading` once its files are present.
    void buildWhenReady(LoadingView* loading);
    void clearOldScreen();
    void requestAds(CURRENTSCENE scene);
};

}  // namespace vg
