#pragma once
// A fading ribbon that follows the node's position: each move adds a point (when at least
// `minSegment` from the last), points fade out over `fadeTime` seconds. Points are kept in
// world space, so the ribbon stays where the node has been.
#include <string>
#include <vector>

#include "engine/Node.h"

namespace ge {

class Texture2D;

class RibbonTrail : public Node {
  public:
    /// `textureFile` may be empty (plain colour). Null for a non-positive fade time.
    static RibbonTrail* create(float fadeTime, float minSegment, float strokeWidth,
                               const Color3B& color, const std::string& textureFile);
    bool initWithFade(float fadeTime, float minSegment, float strokeWidth, const Color3B& color,
                      const std::string& textureFile);
    /// Forgets every point.
    void reset();
    /// Points still on the ribbon (tests, dumps).
    size_t getPointCount() const { return points_.size(); }
    const char* getTypeName() const override { return "trail"; }
    std::string getPictureFile() const override { return textureFile_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const DrawContext& self) override;

    RibbonTrail() = default;

  protected:
    ~RibbonTrail() override;

  private:
    struct TrailPoint {
        Vec2 position;  ///< world points
        float age;      ///< seconds
    };
    void addPointIfFar(const Vec2& world);
    /// Half the stroke, across the direction of travel at point `i`.
    Vec2 sideAt(size_t i) const;

    float fadeTime_ = 0.5f;
    float minSegment_ = 1.f;
    float strokeWidth_ = 8.f;
    Color3B strokeColor_;
    std::string textureFile_;
    Texture2D* texture_ = nullptr;
    std::vector<TrailPoint> points_;
};

}  // namespace ge
