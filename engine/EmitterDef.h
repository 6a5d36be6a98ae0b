#pragma once
// The settings of a particle emitter, read from a .plist dictionary (keys in FORMATS.md).
#include <string>

#include "engine/Types.h"
#include "engine/Value.h"

namespace ge {

struct EmitterDef {
    enum class Mode { Gravity = 0, Radial = 1 };
    std::string texture;
    Mode mode = Mode::Gravity;
    int maxParticles = 100;
    float duration = -1.f;     ///< seconds; negative: endless
    float emissionRate = 0.f;  ///< per second
    float life = 1.f, lifeVar = 0.f;
    float angle = 90.f, angleVar = 0.f;  ///< degrees, 0 right, 90 up
    float speed = 0.f, speedVar = 0.f;
    Vec2 gravity;
    float radialAccel = 0.f, radialAccelVar = 0.f;
    float tangentialAccel = 0.f, tangentialAccelVar = 0.f;
    float startRadius = 0.f, startRadiusVar = 0.f;
    float endRadius = 0.f, endRadiusVar = 0.f;
    float rotatePerSecond = 0.f, rotatePerSecondVar = 0.f;
    float startSize = 16.f, startSizeVar = 0.f;
    float endSize = -1.f, endSizeVar = 0.f;  ///< endSize -1 keeps the start size
    float startSpin = 0.f, startSpinVar = 0.f, endSpin = 0.f, endSpinVar = 0.f;
    Color4F startColor, startColorVar{0.f, 0.f, 0.f, 0.f};
    Color4F endColor, endColorVar{0.f, 0.f, 0.f, 0.f};
    Vec2 positionVar;
    bool blendAdditive = false;

    /// Reads a property-list dictionary. False (def unchanged in meaning) when it is empty.
    static bool fromValueMap(const ValueMap& map, EmitterDef& def);
    /// Largest pool accepted from a file.
    static constexpr int kMaxParticles = 10000;
};

}  // namespace ge
