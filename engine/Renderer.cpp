/*
 * Collects triangles in growing arrays and hands them to SDL in as few calls as their order
 * allows. Points become pixels as vertices are queued, so a later setTargetSize() leaves them as
 * they are. A change of texture or blend mode, a switch of target and a clear each flush first,
 * because queued triangles belong to the state they were queued under. The last batch waits until
 * something calls flush().
 */
#include "engine/Renderer.h"

#include <SDL.h>

#include <cstring>

#include "engine/Texture2D.h"

namespace ge {

namespace {

SDL_BlendMode toSDL(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Keeps the four bytes in memory order, so flush() can hand the ints to SDL as SDL_Color.
int packColor(const Color4B& color) {
    SDL_Color sdl{color.r, color.g, color.b, color.a};
    int packed;
    std::memcpy(&packed, &sdl, sizeof packed);
    return packed;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {
    xy_.reserve(8192);
    colors_.reserve(4096);
    uvs_.reserve(8192);
    indices_.reserve(6144);
}

void Renderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount, BlendMode blend) {
    SDL_Texture* sdlTexture = texture ? texture->getSDLTexture() : nullptr;
    if ((texture && !sdlTexture) || vertexCount <= 0 || indexCount <= 0) return;
    // flush() draws with the batch's texture and blend mode, so it must run before they change.
    if (sdlTexture != batchTexture_ || blend != batchBlend_) {
        flush();
        batchTexture_ = sdlTexture;
        batchBlend_ = blend;
    }
    // Callers number vertices from 0, so indices shift by those already queued: after one quad, 0,
    // 1, 2, 2, 1, 3 becomes 4, 5, 6, 6, 5, 7.
    int base = int(colors_.size());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        xy_.push_back(v.position.x * pixelsPerPoint_);
        xy_.push_back((targetPointsHigh_ - v.position.y) * pixelsPerPoint_);
        colors_.push_back(packColor(v.color));
        uvs_.push_back(v.uv.x);
        uvs_.push_back(v.uv.y);
    }
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

void Renderer::drawQuad(Texture2D* texture, const Vec2 corners[4], const Rect& uv,
                        const Color4B& color, BlendMode blend) {
    static const int quadIndices[6] = {0, 1, 2, 2, 1, 3};
    const float u0 = uv.origin.x, v0 = uv.origin.y;
    const float u1 = u0 + uv.size.width, v1 = v0 + uv.size.height;
    // The bottom corners take v1, as v grows downwards in the texture while world y grows upwards.
    const Vertex vertices[4] = {{corners[0], color, Vec2(u0, v1)},
                                {corners[1], color, Vec2(u1, v1)},
                                {corners[2], color, Vec2(u0, v0)},
                                {corners[3], color, Vec2(u1, v0)}};
    drawTriangles(texture, vertices, 4, quadIndices, 6, blend);
}

void Renderer::flush() {
    if (indices_.empty()) return;
    // SDL takes the blend mode from the texture when there is one, else from the renderer.
    if (batchTexture_) {
        SDL_SetTextureBlendMode(batchTexture_, toSDL(batchBlend_));
    } else {
        SDL_SetRenderDrawBlendMode(sdl_, toSDL(batchBlend_));
    }
    SDL_RenderGeometryRaw(sdl_, batchTexture_, xy_.data(), 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(colors_.data()), sizeof(int),
                          uvs_.data(), 2 * sizeof(float), int(colors_.size()), indices_.data(),
                          int(indices_.size()), sizeof(int));
    ++drawCalls_;
    triangles_ += int(indices_.size() / 3);
    xy_.clear();
    colors_.clear();
    uvs_.clear();
    indices_.clear();
}

void Renderer::setTargetSize(float pointsHigh, float pixelsPerPoint) {
    targetPointsHigh_ = pointsHigh;
    pixelsPerPoint_ = pixelsPerPoint;
}

void Renderer::pushTarget(SDL_Texture* target, float pointsHigh) {
    flush();
    // The old mapping is saved with the target, so pushes can nest.
    targets_.push_back({SDL_GetRenderTarget(sdl_), targetPointsHigh_, pixelsPerPoint_});
    SDL_SetRenderTarget(sdl_, target);
    setTargetSize(pointsHigh, 1.f);
}

void Renderer::popTarget() {
    flush();
    if (targets_.empty()) return;
    TargetState previous = targets_.back();
    targets_.pop_back();
    SDL_SetRenderTarget(sdl_, previous.target);
    setTargetSize(previous.pointsHigh, previous.pixelsPerPoint);
}

void Renderer::clearTarget(const Color4B& color) {
    flush();
    // Render targets hold premultiplied colour so that blending into them composes right.
    auto premultiply = [&](uint8_t c) { return uint8_t((unsigned(c) * color.a + 127) / 255); };
    // With alpha 128 a channel of 200 becomes (25600 + 127) / 255 = 100.
    SDL_SetRenderDrawColor(sdl_, premultiply(color.r), premultiply(color.g), premultiply(color.b),
                           color.a);
    SDL_RenderClear(sdl_);
}

}  // namespace ge
