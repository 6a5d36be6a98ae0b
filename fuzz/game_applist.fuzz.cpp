// App-list replies from the service: any bytes give a list (maybe empty), never a crash.
#include <cstdint>
#include <string>

#include "engine/HttpClient.h"
#include "fuzz/FuzzSupport.h"
#include "game/service/LumoAppManager.h"

using namespace vg;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzBootEngine();
    std::string text(reinterpret_cast<const char*>(data), size);
    auto apps = LumoAppManager::parseAppList(text, "com.brindlefox.VanityGlowParlor");
    for (const auto& app : apps)
        if (app.id < 1) __builtin_trap();  // ids are 1-based positions
    ge::HttpResponse reply;
    reply.succeeded = true;
    reply.status = 200;
    reply.body = text;
    LumoAppManager::getInstance()->onResponseCallback_Load(reply);
    return 0;
}
