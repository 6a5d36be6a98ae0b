// The game with no display: plays from the logo to the level map as a child would, by
// tapping the title's start button and the story's next button, and saves the map as a PNG.
// Usage: example_headless RES_DIR DATA_DIR OUT.png
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/NodePath.h"
#include "engine/RenderView.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "game/app/GameInstance.h"
#include "game/shell/ScreenManager.h"
#include "game/state/SceneIds.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

ge::Director* director() {
    return ge::Director::getInstance();
}

int scene() {
    return vg::ScreenManager::getInstance()->getCurrentScene();
}

void play(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) director()->mainLoop(kFrame);
}

// Taps the middle of a node named on the running scene; false while it is not there.
bool tap(const std::string& name) {
    ge::Node* node = ge::findNodeByPath(director()->getRunningScene(), name);
    if (!node) return false;
    const ge::Size& size = node->getContentSize();
    ge::Vec2 at = node->convertToWorldSpace(ge::Vec2(size.width / 2, size.height / 2));
    director()->getEventDispatcher()->dispatchTouchBegan(1, at);
    play(kFrame);
    director()->getEventDispatcher()->dispatchTouchEnded(1, at);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RES_DIR DATA_DIR OUT.png\n", argv[0]);
        return 64;
    }
    const std::string res = argv[1], data = argv[2], out = argv[3];
    vg::GameInstance run;  // every manager made from here on belongs to this run
    // No window and no sound device: SDL's off-screen drivers.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
    ge::RenderView* view = ge::RenderView::createHeadless(1024, 768);
    if (!view) return 1;
    director()->setRenderView(view);
    director()->setSafeAreaRect(ge::Rect(0, 0, 1024, 768));
    ge::FileUtils::getInstance()->setResourceRoot(res);
    std::filesystem::create_directories(data);
    ge::FileUtils::getInstance()->setWritablePath(data);
    ge::UserDefault::getInstance()->setFilePath(data + "/settings.json");
    director()->setDrawEveryNthFrame(8);  // nobody watches; the picture is drawn afresh
    run.launch();

    // A minute of game time is far more than the way to the map takes.
    for (float waited = 0; scene() != vg::SCENE_MAP; waited += 0.5f) {
        if (waited > 60) {
            std::fprintf(stderr, "the map did not come: still on screen %d\n", scene());
            return 1;
        }
        if (scene() == vg::SCENE_HOME) tap("start");
        if (scene() == vg::SCENE_JUQING) tap("next");
        play(0.5f);
    }
    play(1.0f);  // the map's entrance
    director()->drawScene();
    ge::Image* frame = view->captureFrame();
    bool saved = frame && frame->saveToPNG(out, false);
    if (frame) frame->release();
    std::printf("%s %s\n", saved ? "saved the map in" : "could not save", out.c_str());
    run.end();
    SDL_Quit();
    return saved ? 0 : 1;
}
