#pragma once
// Canned node animations (pop, shake, press) and effect bundles (particle + sound).
#include "engine/Node.h"
#include "engine/SoleInstance.h"

namespace vg {

class EffectManager : public ge::SoleInstance<EffectManager> {
  public:
    /// Scale 0 at once, then back-out to the current scale over 0.5 s.
    static void playBySmallToBig(ge::Node* node);
    /// Forever: rotate to -15 then 15 degrees, 0.5 s each.
    static void playShake(ge::Node* node);
    /// The standard button press: squash, stretch, rest at (sx, sy), 0.1 s each.
    static void playToFlatToInit(ge::Node* node, float sx, float sy);
    /// One of "sanhua1..3.plist" at the node, then "dress.mp3".
    static void addDressUpPar(ge::Node* node);
    /// The photo flash over the window with the camera sound.
    static void addPrintScreen();

  private:
    friend class ge::SoleInstance<EffectManager>;
    EffectManager() = default;
};

}  // namespace vg
