#pragma once
// A particle emitter configured from a .plist file (keys in FORMATS.md). Particles live in
// world space, so moving the emitter leaves them behind.
#include <string>

#include "engine/Node.h"

namespace ge {

class ParticleSystem : public Node {
public:
    /// Null when the file is missing or malformed.
    static ParticleSystem* create(const std::string& plistFile);
    bool initWithFile(const std::string& plistFile);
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
    const char* getTypeName() const override { return "particle"; }
    std::string getPictureFile() const override;
};

}  // namespace ge
