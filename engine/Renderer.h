#pragma once
// Draws textured, coloured triangles through SDL's renderer, batching consecutive
// triangles that share a texture and blend mode into one SDL_RenderGeometry call.
#include <vector>

#include "engine/BlendMode.h"
#include "engine/Types.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace ge {

class Texture2D;

struct Vertex {
    Vec2 position;  ///< world points (or target points inside a render texture)
    Color4B color;  ///< tint x opacity, straight alpha
    Vec2 uv;        ///< 0..1, (0, 0) = top-left of the texture
};

class Renderer {
  public:
    explicit Renderer(SDL_Renderer* sdl);
    SDL_Renderer* getSDLRenderer() const { return sdl_; }

    /// Queues triangles; `texture` may be null for plain colour.
    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend = BlendMode::Alpha);
    /// Queues one quad: corners bottom-left, bottom-right, top-left, top-right.
    void drawQuad(Texture2D* texture, const Vec2 corners[4], const Rect& uv, const Color4B& color,
                  BlendMode blend = BlendMode::Alpha);
    /// Sends the queued batch to SDL.
    void flush();

    /// Points-to-pixels mapping of the current target: pixel = point * scale, y flipped.
    void setTargetSize(float pointsHigh, float pixelsPerPoint);
    float getTargetPointsHigh() const { return targetPointsHigh_; }
    float getPixelsPerPoint() const { return pixelsPerPoint_; }

    /// Directs drawing into `target` (null: the window / surface) until popTarget(); the
    /// target is `pointsHigh` points high at one pixel per point.
    void pushTarget(SDL_Texture* target, float pointsHigh);
    void popTarget();
    /// Clears the current target to a straight-alpha colour (stored premultiplied).
    void clearTarget(const Color4B& color);

    /// SDL_RenderGeometry calls since resetStats().
    int getDrawCalls() const { return drawCalls_; }
    int getTriangleCount() const { return triangles_; }
    void resetStats() {
        drawCalls_ = 0;
        triangles_ = 0;
    }

  private:
    SDL_Renderer* sdl_;
    SDL_Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    std::vector<float> xy_;
    std::vector<int> colors_;
    std::vector<float> uvs_;
    std::vector<int> indices_;
    struct TargetState {
        SDL_Texture* target;
        float pointsHigh;
        float pixelsPerPoint;
    };
    std::vector<TargetState> targets_;
    float targetPointsHigh_ = 0.f;
    float pixelsPerPoint_ = 1.f;
    int drawCalls_ = 0;
    int triangles_ = 0;
};

}  // namespace ge
