#pragma once
// The brush painter the tool views call: one stroke is onDrawBegan, one onDrawImage per
// finger sample, onDrawEnd. Painting accumulates in the cached starting picture; the
// sprite's texture is refreshed on every third sample that changed a pixel.
#include <string>
#include <vector>

#include "engine/SoleInstance.h"
#include "engine/Sprite.h"
#include "game/paint/DrawCopyManager.h"

namespace ge {
class Texture2D;
}

namespace vg {

class DrawManager : public DrawCopyManager, public ge::SoleInstance<DrawManager> {
  public:
    /// Starts a stroke at `point` (world coordinates).
    void onDrawBegan(ge::Vec2 point);
    /// Paints one sample onto `sprite`, which shows the starting picture `initName`.
    void onDrawImage(ge::Sprite* sprite, ge::Vec2 point, const std::string& initName,
                     const std::string& drawName, DRAWTYPE type, int radius, bool isAuto);
    void onDrawEnd();
    /// Reloads every cached starting picture of that name from its file.
    void onClearDrawImage(const std::string& name);
    /// Decodes `fileName` into every cached starting picture of that name.
    void onDrawImageAll(const std::string& name, const std::string& fileName);

    /// Builds the stamp list of a sample between two points in the sprite's node space.
    void onDecodeDrawImage(ge::Vec2 previous, ge::Vec2 current);
    void decodePointVector(ge::Vec2 point);
    void decodeLineVector(ge::Vec2 point, bool vertical);

    /// Shows the whole starting picture on the sprite (only the changed part is sent when
    /// the sprite already shows a texture made by this painter from that picture).
    void refreshTexture(ge::Sprite* sprite);
    /// The rectangle the next refresh of this sprite would send (empty: nothing or all).
    DrawDirtyRect getPendingRefresh(ge::Sprite* sprite);

  private:
    friend class ge::SoleInstance<DrawManager>;
    struct OwnTexture {
        ge::Texture2D* texture = nullptr;  // retained
        ge::Image* image = nullptr;
        DrawDirtyRect dirty;
    };

    DrawManager() = default;
    ~DrawManager() override;
    void runPass(DRAWTYPE type);
    void spreadDirty(ge::Image* image, const DrawDirtyRect& rect);
    void markWholeImageDirty(ge::Image* image);
    OwnTexture* findOwnTexture(ge::Texture2D* texture, ge::Image* image);
    void dropUnusedTextures();

    ge::Vec2 previousPoint_;
    std::vector<OwnTexture> ownTextures_;
};

}  // namespace vg
