/*
 * Drives the game through the engine's singletons, with no window and no real clock. The
 * constructor sets up the view, paths, settings file, host and service address, and has to run
 * before launch. After that, time passes only in step and drag, which run the main loop frame by
 * frame, while touches go straight to the event dispatcher. The destructor ends the run before it
 * takes the host away and clears up the data folder.
 */
#include "tests/support/GameHarness.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/NodePath.h"
#include "engine/RenderView.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"
#include "game/platform/HostBridge.h"
#include "game/service/LumoADManager.h"
#include "game/shell/ScreenManager.h"

using namespace vg;

namespace {

const float FRAME = 1.f / 60.f;

std::string makeTempDir() {
    // mkdtemp replaces the six X's in place, so the string must be writable and holds the finished
    // path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "vg_harness_XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path().string();
    return pattern;
}

ge::EventDispatcher* events() {
    return ge::Director::getInstance()->getEventDispatcher();
}

/// $VG_RES_DIR, else the build's resource tree seen from the test's working folder.
std::string resourceRoot() {
    // The variable is taken as it is, with no check that the folder exists.
    if (const char* res = std::getenv("VG_RES_DIR")) return res;
    for (const char* guess : {"res", "../res"}) {
        if (std::filesystem::is_directory(guess)) return std::filesystem::absolute(guess).string();
    }
    return "res";
}

}  // namespace

GameHarness::GameHarness(const HarnessOptions& options) {
    ownsDataDir_ = options.dataDir.empty();
    dataDir_ = ownsDataDir_ ? makeTempDir() : options.dataDir;
    std::filesystem::create_directories(dataDir_);

    ge::Director* director = ge::Director::getInstance();
    // The harness runs the frames, so its thread is the frame thread.
    director->getScheduler()->adoptCurrentThreadAsFrameThread();
    director->setRenderView(ge::RenderView::createHeadless(options.width, options.height));
    // With y pointing up, a lower height cuts the strip off at the top: 1024 with a safeAreaTop of
    // 40 leaves 0 to 984.
    director->setSafeAreaRect(
        ge::Rect(0, 0, float(options.width), float(options.height) - options.safeAreaTop));
    ge::FileUtils* files = ge::FileUtils::getInstance();
    files->setResourceRoot(resourceRoot());
    files->setWritablePath(dataDir_);
    ge::UserDefault::getInstance()->setFilePath(dataDir_ + "/settings.json");
    setHostBridge(&host_);
    // Start-up requests stay on loopback (port 9 refuses at once) unless a test says where.
    const char* service = std::getenv("VG_SERVICE_URL");
    LumoADManager::getInstance()->setBaseUrl(service ? service : "http://127.0.0.1:9");
}

GameHarness::~GameHarness() {
    // The run ends explicitly while the host is still installed. Left to the members' destructors,
    // host_ would be destroyed before run_, since it is declared after it.
    run_.end();
    setHostBridge(nullptr);
    if (!ownsDataDir_) return;
    // The overload with an error code reports failure without throwing, which matters in a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

void GameHarness::launch() {
    run_.launch();
}

void GameHarness::step(float seconds) {
    // Rounds to whole frames: 0.25 s is 15 frames, while anything under half a frame, such as
    // 0.005 s, runs none.
    const long frames = std::lround(seconds / FRAME);
    for (long i = 0; i < frames; ++i) ge::Director::getInstance()->mainLoop(FRAME);
}

void GameHarness::tap(const ge::Vec2& point) {
    const int id = nextTouchId_++;
    events()->dispatchTouchBegan(id, point);
    events()->dispatchTouchEnded(id, point);
}

void GameHarness::drag(const ge::Vec2& from, const ge::Vec2& to, float seconds) {
    const int id = nextTouchId_++;
    events()->dispatchTouchBegan(id, from);
    // At least one frame runs, so a drag of 0 s still sends a move. Counting from 1 puts the last
    // move exactly on `to`: 0.05 s gives three moves, at 1/3, 2/3 and the full distance.
    const long frames = std::max(1L, std::lround(seconds / FRAME));
    for (long i = 1; i <= frames; ++i) {
        const float t = float(i) / float(frames);
        events()->dispatchTouchMoved(id, from + (to - from) * t);
        ge::Director::getInstance()->mainLoop(FRAME);
    }
    events()->dispatchTouchEnded(id, to);
}

ge::Node* GameHarness::findNode(const std::string& path) const {
    return ge::findNodeByPath(ge::Director::getInstance()->getRunningScene(), path);
}

ge::Vec2 GameHarness::centreOf(ge::Node* node) {
    const ge::Size size = node->getContentSize();
    return node->convertToWorldSpace(ge::Vec2(size.width * 0.5f, size.height * 0.5f));
}

bool GameHarness::tapNode(const std::string& path) {
    ge::Node* node = findNode(path);
    if (!node) return false;
    // The touch goes to a point, not to the node, so true means only that the node was found, not
    // that it reacted.
    tap(centreOf(node));
    return true;
}

bool GameHarness::screenshot(const std::string& pngPath) {
    ge::Director* director = ge::Director::getInstance();
    if (!director->getRenderView()) return false;
    director->drawScene();
    ge::Image* frame = director->getRenderView()->captureFrame();
    if (!frame) return false;
    const bool saved = frame->saveToPNG(pngPath, true);
    // The captured image is released here whether or not saving worked.
    frame->release();
    return saved;
}

int GameHarness::currentScene() const {
    return ScreenManager::getInstance()->currentScene;
}
