// The desktop host of Vanity Glow Parlor: a window, or headless from a script.

#include <iostream>
#include <string>

#include "engine/Director.h"
#include "engine/RenderView.h"
#include "game/shell/GameApp.h"
#include "host/common/DesktopHost.h"
#include "host/common/HostOptions.h"
#include "host/common/HostOverlay.h"
#include "host/common/HostSetup.h"
#include "host/common/ScriptRunner.h"
#include "host/desktop/WindowLoop.h"

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!parseHostOptions(argc, argv, options, error) || options.showHelp) {
        if (!error.empty()) std::cerr << "vanityglow: " << error << "\n";
        std::cerr << hostUsage();
        return options.showHelp ? 0 : 64;
    }
    ge::RenderView* view = openHostView(options);
    if (!view) return 1;
    DesktopHost host(hostConfigFor(options));
    setHostBridge(&host);
    int code = 0;
    if (options.headless) {
        // Nobody watches a script run: draw a frame in eight (screenshots draw afresh).
        ge::Director::getInstance()->setDrawEveryNthFrame(8);
        GameApp::onLaunch();
        ScriptRunner runner(host, options.outDir);
        code = runner.runFile(options.scriptFile);
    } else {
        HostOverlay overlay(host, view->getSDLRenderer(), options.width, options.height,
                            options.parentalGate);
        host.setPresenter(&overlay);
        GameApp::onLaunch();
        code = WindowLoop(overlay, *view).run();
        host.setPresenter(nullptr);
    }
    closeHost();
    setHostBridge(nullptr);
    return code;
}
