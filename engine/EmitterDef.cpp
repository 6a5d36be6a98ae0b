/*
 * Fills a particle emitter's settings from a parsed key-value map. fromValueMap settles mode,
 * particle limit, lifetime and emission rate itself, then passes the same map to readMotion and
 * readLook. Most keys are optional: the helpers write only what they find, so the caller's values
 * in def act as defaults.
 */
#include "engine/EmitterDef.h"

#include <algorithm>
#include <cmath>

namespace ge {

namespace {

// Infinity and NaN are dropped like a missing key, so one bad number cannot spread through the
// particle arithmetic.
void read(const ValueMap& map, const char* key, float& out) {
    auto found = map.find(key);
    if (found == map.end()) return;
    float v = found->second.asFloat();
    if (std::isfinite(v)) out = v;
}

void readColor(const ValueMap& map, const char* key, Color4F& out) {
    auto found = map.find(key);
    if (found == map.end() || found->second.getType() != Value::Type::VECTOR) return;
    const ValueVector& parts = found->second.asValueVector();
    // A colour is taken whole or not at all: fewer than four parts leave out untouched, and parts
    // after the fourth are ignored. Channels run from 0 to 1, so a 255 ends up as 1.
    if (parts.size() < 4) return;
    float* channels[4] = {&out.r, &out.g, &out.b, &out.a};
    for (int i = 0; i < 4; ++i) *channels[i] = std::clamp(parts[i].asFloat(), 0.f, 1.f);
}

void readMotion(const ValueMap& map, EmitterDef& def) {
    read(map, "angle", def.angle);
    read(map, "angleVar", def.angleVar);
    read(map, "speed", def.speed);
    read(map, "speedVar", def.speedVar);
    read(map, "gravityX", def.gravity.x);
    read(map, "gravityY", def.gravity.y);
    read(map, "radialAccel", def.radialAccel);
    read(map, "radialAccelVar", def.radialAccelVar);
    read(map, "tangentialAccel", def.tangentialAccel);
    read(map, "tangentialAccelVar", def.tangentialAccelVar);
    // The radius keys are read whatever the mode is, as are gravity and the accelerations above.
    read(map, "startRadius", def.startRadius);
    read(map, "startRadiusVar", def.startRadiusVar);
    read(map, "endRadius", def.endRadius);
    read(map, "endRadiusVar", def.endRadiusVar);
    read(map, "rotatePerSecond", def.rotatePerSecond);
    read(map, "rotatePerSecondVar", def.rotatePerSecondVar);
    read(map, "posVarX", def.positionVar.x);
    read(map, "posVarY", def.positionVar.y);
}

void readLook(const ValueMap& map, EmitterDef& def) {
    read(map, "startSize", def.startSize);
    read(map, "startSizeVar", def.startSizeVar);
    read(map, "endSize", def.endSize);
    read(map, "endSizeVar", def.endSizeVar);
    read(map, "startSpin", def.startSpin);
    read(map, "startSpinVar", def.startSpinVar);
    read(map, "endSpin", def.endSpin);
    read(map, "endSpinVar", def.endSpinVar);
    readColor(map, "startColor", def.startColor);
    readColor(map, "startColorVar", def.startColorVar);
    readColor(map, "endColor", def.endColor);
    readColor(map, "endColorVar", def.endColorVar);
    auto blend = map.find("blendAdditive");
    if (blend != map.end()) def.blendAdditive = blend->second.asBool();
    auto texture = map.find("texture");
    if (texture != map.end()) def.texture = texture->second.asString();
}

}  // namespace

bool EmitterDef::fromValueMap(const ValueMap& map, EmitterDef& def) {
    // An empty map is refused before anything is written, so def is unchanged on failure.
    if (map.empty()) return false;
    float mode = 0.f, count = float(def.maxParticles);
    read(map, "mode", mode);
    // Unlike the other settings, a missing mode does not keep def's value but selects Gravity.
    // Rounding makes 0.9 count as 1, and numbers other than 1 also mean Gravity.
    def.mode = std::lround(mode) == 1 ? Mode::Radial : Mode::Gravity;
    read(map, "maxParticles", count);
    // Clamped while still a float, so a huge number cannot overflow the int; the fraction is cut
    // off, and 12.9 gives 12.
    def.maxParticles = int(std::clamp(count, 1.f, float(kMaxParticles)));
    read(map, "duration", def.duration);
    read(map, "life", def.life);
    read(map, "lifeVar", def.lifeVar);
    def.life = std::max(0.f, def.life);
    // The default rate replaces particles as fast as they die: 100 particles living 2 s need 50
    // per second. It depends on the clamped limit and life, so both come first; a life of 0 gives
    // rate 0 instead of a division by zero.
    def.emissionRate = def.life > 0.f ? float(def.maxParticles) / def.life : 0.f;
    // An explicit rate overrides the derived one, which is why this read must follow it.
    read(map, "emissionRate", def.emissionRate);
    def.emissionRate = std::max(0.f, def.emissionRate);
    readMotion(map, def);
    readLook(map, def);
    return true;
}

}  // namespace ge
