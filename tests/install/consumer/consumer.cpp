// A program built against the installed library, as an outside project builds it: the
// headers compile, the static libraries link, the resources are where the package says,
// and the phone library loads and offers its load hook.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RenderView.h"
#include "engine/Scheduler.h"
#include "game/app/GameApp.h"
#include "game/platform/HostBridge.h"
#include "game/platform/SDKManager.h"
#include "game/shell/ScreenManager.h"
#include "game/state/SceneIds.h"

// The app's own class that shares its name with one of the game's screens: the game must
// still show its own logo screen, and the app keep its own class (its virtual functions
// and the table that finds them included).
class LogoView {
  public:
    virtual ~LogoView() = default;
    virtual int frames() const { return frames_; }

  private:
    int frames_ = 3;
};

// Made behind a pointer the compiler cannot see through, so the call below is a real one.
LogoView* (*volatile makeOwnLogoView)() = [] { return new LogoView; };

bool launchesBesideTheAppsOwnLogoView() {
    LogoView* own = makeOwnLogoView();
    bool ownIntact = own->frames() == 3;
    delete own;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return false;
    ge::Director* director = ge::Director::getInstance();
    director->setRenderView(ge::RenderView::createHeadless(1024, 768));
    director->getScheduler()->adoptCurrentThreadAsFrameThread();
    vg::GameApp::onLaunch();
    // Under the logo's half second: the logo screen is still showing.
    for (int i = 0; i < 10; ++i) director->mainLoop(1.f / 60.f);
    return ownIntact && vg::ScreenManager::getInstance()->getCurrentScene() == vg::SCENE_LOGO;
}

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    int failures = 0;
    ge::FileUtils::getInstance()->setResourceRoot(argv[1]);
    if (!ge::FileUtils::getInstance()->isFileExist("1.csb")) {
        std::printf("no resources under %s\n", argv[1]);
        ++failures;
    }
    // No host bridge installed: the game's host calls are skipped.
    if (vg::getHostBridge() != nullptr || !vg::SDKManager::getLanguage().empty()) {
        std::printf("a host answered where none is installed\n");
        ++failures;
    }
    if (argc > 2) {
        void* jni = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
        if (!jni || !dlsym(jni, "JNI_OnLoad") ||
            dlsym(jni, "_ZN2vg10SDKManager11getLanguageB5cxx11Ev")) {
            std::printf("the phone library does not load or shows its insides: %s\n", argv[2]);
            ++failures;
        }
    }
    if (!launchesBesideTheAppsOwnLogoView()) {
        std::printf("the game's logo screen and the app's own LogoView got mixed up\n");
        ++failures;
    }
    std::printf("%s\n", failures ? "consumer failed" : "consumer ran");
    return failures ? 1 : 0;
}
