#include "host/web/WebFiles.h"

#include <emscripten.h>

#include <string>

#include "engine/Audio.h"
#include "engine/FileUtils.h"

// clang-format off
EM_JS(int, vg_group_ready, (const char* name), {
    var loader = globalThis.vgLoader;
    // A page without the loader has every file from the start.
    if (!loader || typeof loader.groupReady !== 'function') return 1;
    try { return loader.groupReady(UTF8ToString(name)) ? 1 : 0; } catch (e) { console.error(e); return 1; }
});
// clang-format on

extern "C" {
// The loader put a pack's files in place (only once the game runs): music asked for before
// its file was there starts now.
EMSCRIPTEN_KEEPALIVE void vg_web_files_arrived() {
    ge::Audio::getInstance()->startLateMusic();
}
// The music playing ("" for none) and the music still waiting for its file, for the tests.
EMSCRIPTEN_KEEPALIVE const char* vg_web_music() {
    static std::string text;
    ge::Audio* audio = ge::Audio::getInstance();
    text = (audio->isMusicPlaying() ? audio->getMusicFile() : std::string()) + "\n" +
           audio->getLateMusicFile();
    return text.c_str();
}
}

namespace webfiles {

void askThePage() {
    ge::FileUtils::getInstance()->setGroupCheck(
        [](const std::string& group) { return vg_group_ready(group.c_str()) != 0; });
}

}  // namespace webfiles
