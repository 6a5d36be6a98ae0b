// Downloaded icons through the game's own path: size caps, decoding, storing on the app.
#include <cstdint>
#include <string>

#include "engine/HttpClient.h"
#include "engine/Ref.h"
#include "fuzz/FuzzSupport.h"
#include "game/service/LumoAppManager.h"

using namespace vg;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzBootEngine();
    ge::HttpResponse reply;
    reply.succeeded = true;
    reply.status = 200;
    reply.tag = "1";
    reply.body.assign(reinterpret_cast<const char*>(data), size);
    LumoAppManager::getInstance()->onResponseCallback_Down(reply);
    ge::AutoreleasePool::getInstance().drain();
    return 0;
}
