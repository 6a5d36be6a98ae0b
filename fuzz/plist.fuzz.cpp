// Property lists (settings of particles, the language texts): any bytes read as a value
// or as nothing, never a crash.
#include <cstdint>
#include <string>

#include "engine/FileUtils.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Walks the whole value the way readers do, touching every conversion.
size_t walk(const ge::Value& v, int depth) {
    if (depth > 64) return 0;
    size_t n = v.asString().size() + size_t(v.asInt() != 0) + size_t(v.asBool());
    for (const ge::Value& item : v.asValueVector()) n += walk(item, depth + 1);
    for (const auto& entry : v.asValueMap()) n += walk(entry.second, depth + 1);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzBootEngine();
    ge::Value value =
        ge::FileUtils::parsePlist(std::string(reinterpret_cast<const char*>(data), size));
    volatile size_t seen = walk(value, 0);
    (void)seen;
    return 0;
}
