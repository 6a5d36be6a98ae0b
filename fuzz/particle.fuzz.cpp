// Particle emitter files: any dictionary makes an emitter (or none) that can run.
#include <cstdint>
#include <string>

#include "engine/EmitterDef.h"
#include "engine/FileUtils.h"
#include "engine/ParticleSystem.h"
#include "engine/Ref.h"
#include "fuzz/FuzzSupport.h"

// The bytes become text, then a property-list value, then an emitter definition; the emitter is
// stepped only if both fromValueMap and createWithDef succeed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzBootEngine();
    ge::Value value =
        ge::FileUtils::parsePlist(std::string(reinterpret_cast<const char*>(data), size));
    ge::EmitterDef def;
    if (ge::EmitterDef::fromValueMap(value.asValueMap(), def)) {
        if (ge::ParticleSystem* emitter = ge::ParticleSystem::createWithDef(def)) {
            // Thirty steps of 1/60 s make half a second of simulated running.
            for (int i = 0; i < 30; ++i) emitter->update(1.f / 60.f);
        }
    }
    ge::AutoreleasePool::getInstance().drain();
    return 0;
}
