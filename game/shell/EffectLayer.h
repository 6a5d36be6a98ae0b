#pragma once
// The top layer: particles, title stars, the loading view, the dragged copy ("drop_view")
// and guide hands. While a "drop_view" child exists it swallows every touch.
#include <string>

#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "game/shell/SwallowingTouch.h"

namespace vg {

class EffectLayer : public ge::Layer {
  public:
    static EffectLayer* getInstance();
    /// A particle effect at a world position, scaled by the small screen scale. It stays
    /// until the next screen switch. A missing file is skipped (null).
    ge::Node* addParticle(const char* file, const ge::Vec2& position);
    /// The same at the node's position in world space.
    ge::Node* addParticle(const char* file, ge::Node* node);
    /// The twinkling title stars: one new star every 0.1 s, each living 1.1 s.
    void addScreenStar();
    void onEnter() override;
    void onExit() override;

    GE_CREATE(EffectLayer)
    EffectLayer() = default;

  private:
    void spawnStar(ge::Node* holder);
    SwallowingTouch touch_;
};

}  // namespace vg
