#pragma once
// What a view needs of the screen switcher: which screen is up, and a way to another.
// The switcher hands itself over as this, so the views it lays out need not include it.
#include "game/state/SceneIds.h"

namespace vg {

class SceneSwitch {
  public:
    virtual void changeScene(CURRENTSCENE scene, bool withLoading) = 0;
    virtual CURRENTSCENE getCurrentScene() const = 0;

  protected:
    SceneSwitch() = default;
    SceneSwitch(const SceneSwitch&) = default;
    SceneSwitch& operator=(const SceneSwitch&) = default;
    ~SceneSwitch() = default;
};

}  // namespace vg
