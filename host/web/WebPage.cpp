/*
 * Forwards each event to the handler of the same name on the page's global vgPage object, through
 * one JavaScript bridge that takes two strings and an integer.
 */
#include "host/web/WebPage.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, vg_page_call, (const char* name, const char* a, const char* b, int n), {
    var page = globalThis.vgPage;
    var fn = page && page[UTF8ToString(name)];
    if (typeof fn === 'function') {
        // An exception from the handler is logged here and goes no further, so it cannot unwind
        // into the C++ caller.
        try { fn.call(page, UTF8ToString(a), UTF8ToString(b), n); } catch (e) { console.error(e); }
    }
});
// clang-format on

namespace {
void call(const char* name, const std::string& a = {}, const std::string& b = {}, int n = 0) {
    vg_page_call(name, a.c_str(), b.c_str(), n);
}
}  // namespace

namespace webpage {

void openLink(const std::string& url) {
    call("openLink", url);
}
void offerPicture(const std::string& path) {
    call("offerPicture", path);
}
void syncStorage() {
    call("syncStorage");
}
void firstFrame() {
    call("firstFrame");
}
void rendererChosen(const std::string& name) {
    call("rendererChosen", name);
}
void sceneShown(int scene) {
    call("sceneShown", {}, {}, scene);
}
// The page's handler receives the error, the folder and then the exit code, not this order.
void scriptFinished(int exitCode, const std::string& error, const std::string& outDir) {
    call("scriptFinished", error, outDir, exitCode);
}

}  // namespace webpage
