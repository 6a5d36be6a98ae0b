#pragma once
// A particle emitter configured from a .plist file (keys in FORMATS.md). Particles live in
// world space, so moving the emitter leaves them behind; the node's world scale scales
// their sizes and motion. All particles are drawn as one batch.
#include <string>
#include <vector>

#include "engine/EmitterDef.h"
#include "engine/Node.h"
#include "engine/Renderer.h"

namespace ge {

class Texture2D;

class ParticleSystem : public Node {
  public:
    /// Null when the file is missing or malformed.
    static ParticleSystem* create(const std::string& plistFile);
    /// An emitter from settings already in memory.
    static ParticleSystem* createWithDef(const EmitterDef& def);
    bool initWithFile(const std::string& plistFile);
    bool initWithDef(const EmitterDef& def);
    /// When on, the node removes itself once emission ended and every particle died.
    void setAutoRemoveOnFinish(bool on);
    bool isAutoRemoveOnFinish() const;
    /// Stops emitting; living particles finish their lives.
    void stopSystem();
    void resetSystem();
    bool isActive() const;
    int getParticleCount() const;
    void setDuration(float seconds);
    float getDuration() const;
    void setEmissionRate(float perSecond);
    float getEmissionRate() const { return def_.emissionRate; }
    const EmitterDef& getDef() const { return def_; }
    /// World positions of the living particles (tests, dumps).
    std::vector<Vec2> getParticlePositions() const;
    const char* getTypeName() const override { return "particle"; }
    std::string getPictureFile() const override;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const DrawContext& self) override;

    ParticleSystem() = default;

  protected:
    ~ParticleSystem() override;

  private:
    struct Particle {
        Vec2 position, start;  ///< world points; start is the birth place (radial centre)
        Vec2 velocity;
        float radialAccel, tangentialAccel;
        float angle, degreesPerSecond, radius, deltaRadius;  ///< radial mode
        Color4F color, deltaColor;
        float size, deltaSize;
        float rotation, deltaRotation;
        float timeToLive;
    };
    void emit(float dt);
    void spawnParticle();
    void initMotion(Particle& p, float scale);
    void initLook(Particle& p);
    void advance(Particle& p, float dt, float scale) const;
    float worldScale() const;
    /// Queues a textured square of `side` points turned by `spin` degrees (clockwise).
    void appendSquare(const Vec2& centre, float side, float spin, const Color4B& tint);

    EmitterDef def_;
    Texture2D* texture_ = nullptr;
    std::vector<Particle> particles_;
    std::vector<Vertex> vertices_;  ///< the batch, kept between frames
    std::vector<int> indices_;
    float emitCounter_ = 0.f;
    float elapsed_ = 0.f;
    bool active_ = true;
    bool autoRemove_ = false;
};

}  // namespace ge
