#include "host/web/WebFiles.h"

#include <emscripten.h>

#include <string>

#include "engine/FileUtils.h"

// clang-format off
EM_JS(int, vg_group_ready, (const char* name), {
    var loader = globalThis.vgLoader;
    // A page without the loader has every file from the start.
    if (!loader || typeof loader.groupReady !== 'function') return 1;
    try { return loader.groupReady(UTF8ToString(name)) ? 1 : 0; } catch (e) { console.error(e); return 1; }
});
// clang-format on

namespace webfiles {

void askThePage() {
    ge::FileUtils::getInstance()->setGroupCheck(
        [](const std::string& group) { return vg_group_ready(group.c_str()) != 0; });
}

}  // namespace webfiles
