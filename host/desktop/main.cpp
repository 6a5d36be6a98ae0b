// The desktop host of Vanity Glow Parlor: a window, or headless from a script.

#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/Director.h"
#include "engine/RenderView.h"
#include "game/app/GameInstance.h"
#include "host/common/HostOptions.h"
#include "host/common/HostOverlay.h"
#include "host/common/HostSetup.h"
#include "host/common/InProcessBridge.h"
#include "host/common/ScriptRunner.h"
#include "host/common/StopSignals.h"
#include "host/desktop/FileUseLog.h"
#include "host/desktop/WindowLoop.h"

using namespace vg;

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!parseHostOptions(argc, argv, options, error)) {
        std::cerr << "vanityglow: " << error << "\n" << hostUsage();
        return 64;
    }
    if (options.showHelp || options.showVersion) {
        std::cout << (options.showHelp ? hostHelp() : "vanityglow " VG_VERSION "\n");
        return 0;
    }
    // The run owns every manager from here on: the file record's observer, the view, the
    // resources; closeHost ends it.
    GameInstance run;
    // VG_FILE_LOG=FILE records which screen reads which resource (the web build's packs).
    FileUseLog fileUse;
    if (const char* log = std::getenv("VG_FILE_LOG"); log && *log && !fileUse.open(log)) {
        std::cerr << "vanityglow: cannot write " << log << "\n";
        return 1;
    }
    ge::RenderView* view = openHostView(options);
    if (!view) return 1;
    InProcessBridge host(hostConfigFor(options));
    setHostBridge(&host);
    int code = 0;
    if (options.headless) {
        // Nobody watches a script run: draw a frame in eight (screenshots draw afresh).
        ge::Director::getInstance()->setDrawEveryNthFrame(8);
        run.launch();
        ScriptRunner runner(host, options.outDir);
        code = runner.runFile(options.scriptFile);
    } else {
        HostOverlay overlay(host, view->getSDLRenderer(), options.width, options.height,
                            options.parentalGate);
        host.setPresenter(&overlay);
        run.launch();
        code = WindowLoop(overlay, *view).run();
        host.setPresenter(nullptr);
    }
    // Asked to stop: the log is written line by line already, and an orderly close could wait
    // seconds on a name lookup in flight.
    if (int signal = stopSignal()) std::_Exit(128 + signal);
    closeHost(run);
    setHostBridge(nullptr);
    return code;
}
