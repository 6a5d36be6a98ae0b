// Speed and memory of the whole game, driven in-process like the desktop host's script mode:
// the time to build each screen's view (cold picture cache), the frame cost of the busiest
// moments (skin care while spraying, the gift-box burst, the show stage's confetti) and a
// whole playthrough (tests/e2e/boy_partner.script) repeated, with the resident memory after
// each round.
//
//   VG_RES_DIR=build/res bench_game_screens                     # software renderer, headless
//   VG_RES_DIR=build/res VG_BENCH_WINDOW=1 xvfb-run -a bench_game_screens   # in a window
//   VG_E2E_SCRIPT=tests/e2e/boy_partner.script ... --benchmark_filter=Playthrough
//   (run from the repository root, the script's default place; VG_BENCH_ROUNDS=N rounds)
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/NodePath.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderView.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenTable.h"
#include "game/platform/HostBridge.h"
#include "game/platform/SDKManager.h"
#include "game/service/LumoADManager.h"
#include "game/shell/BaseView.h"
#include "game/shell/ScreenManager.h"

using namespace vg;

namespace {

// Game time moves by this fixed step however long a frame really takes, so a wait of 6.5 s is 390
// frames on a fast or a slow machine.
constexpr float kFrame = 1.f / 60.f;
constexpr int kWidth = 576, kHeight = 768;  // the desktop host's default window

/// A host that offers nothing: every bridge call is skipped, as with a bare device.
class QuietHost : public HostBridge {
  public:
    HostResult callStatic(const std::string&, const std::string&, const std::string&,
                          const std::vector<HostValue>&) override {
        return {};
    }
};

// Returns the number after the first line that starts with the field name, or -1 if the file can't
// be read or has no such line. Pass the name with its colon, as in "VmRSS:": atol then skips the
// blanks and stops before the unit.
long procStatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    }
    return -1;
}

/// The game booted once per process, and the few moves the benchmarks make.
class GameRig {
  public:
    static GameRig& get() {
        // Built on the first call, which the benchmarks make ahead of their loops, so booting
        // stays out of the timings. The game then lives on from one benchmark to the next; each
        // must go to the screen it needs and not count on a fresh start.
        static GameRig rig;
        return rig;
    }
    bool windowed() const { return !view_->isHeadless(); }
    std::string rendererName() const {
        SDL_RendererInfo info{};
        if (!view_->getSDLRenderer() || SDL_GetRendererInfo(view_->getSDLRenderer(), &info) != 0)
            return "none";
        return info.name;
    }

    void frame() {
        director()->mainLoop(kFrame);
        if (windowed()) view_->present();
    }
    void frames(float seconds) {
        // Adding a half rounds to the nearest frame, so float error in the division can't lose
        // one: 1.4 s gives 84 frames. Zero seconds runs none.
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) frame();
    }
    void goTo(CURRENTSCENE scene, float settle) {
        ScreenManager::getInstance()->changeScene(scene, false);
        frames(settle);
    }
    // Looks the path up afresh in the scene running now. Callers here use the result at once or
    // while its screen stays up, since a scene change may free the node.
    ge::Node* find(const std::string& path) const {
        return ge::findNodeByPath(director()->getRunningScene(), path);
    }
    static ge::Vec2 centreOf(ge::Node* node) {
        const ge::Size& size = node->getContentSize();
        return node->convertToWorldSpace(ge::Vec2(size.width * 0.5f, size.height * 0.5f));
    }
    // A frame runs between press and release, so the game updates once with the finger down. One
    // tap therefore costs two frames of game time.
    void tap(const ge::Vec2& at) {
        int id = touchId_++;
        events()->dispatchTouchBegan(id, at);
        frame();
        events()->dispatchTouchEnded(id, at);
        frame();
    }
    // True means only that the node was there to be tapped, not that it reacted.
    bool tapNode(const std::string& path) {
        ge::Node* node = find(path);
        if (node) tap(centreOf(node));
        return node != nullptr;
    }
    void drag(const ge::Vec2& from, const ge::Vec2& to, float seconds) {
        int id = press(from);
        // At least one move is sent even for a zero duration. Half a second gives 30 moves, the
        // last exactly on the end point, and the press and release add a frame each.
        int steps = std::max(1, int(seconds / kFrame + 0.5f));
        for (int i = 1; i <= steps; ++i) {
            events()->dispatchTouchMoved(id, from + (to - from) * (float(i) / float(steps)));
            frame();
        }
        release(id, to);
    }
    // The finger stays down until the caller hands the returned id to release(); move() needs the
    // same id to continue this touch.
    int press(const ge::Vec2& at) {
        int id = touchId_++;
        events()->dispatchTouchBegan(id, at);
        frame();
        return id;
    }
    void move(int id, const ge::Vec2& to) {
        events()->dispatchTouchMoved(id, to);
        frame();
    }
    void release(int id, const ge::Vec2& at) {
        events()->dispatchTouchEnded(id, at);
        frame();
    }
    // Counts emitters, not their live particles, whose picture name contains the given text. An
    // empty text is found in any name, so it counts every emitter in the running scene.
    int countParticles(const std::string& picturepart) const {
        int count = 0;
        countIn(director()->getRunningScene(), picturepart, count);
        return count;
    }

  private:
    GameRig() {
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        view_ = std::getenv("VG_BENCH_WINDOW")
                    ? ge::RenderView::createWindowed("bench", kWidth, kHeight, false)
                    : nullptr;
        // Covers both headless cases: no window was asked for, or one was asked for and could not
        // be made.
        if (!view_) view_ = ge::RenderView::createHeadless(kWidth, kHeight);
        const char* res = std::getenv("VG_RES_DIR");
        ge::FileUtils::getInstance()->setResourceRoot(res ? res : "res");
        // The folder is kept apart from the game's normal data but is not emptied here, so files
        // saved by an earlier run are still in it.
        std::string data = (std::filesystem::temp_directory_path() / "vg_bench_data").string();
        std::filesystem::create_directories(data);
        ge::FileUtils::getInstance()->setWritablePath(data);
        ge::UserDefault::getInstance()->setFilePath(data + "/settings.json");
        // Points back at this machine, so requests built on this base do not depend on an outside
        // network.
        LumoADManager::getInstance()->setBaseUrl("http://127.0.0.1:9");
        // The bridge gets the address of a member, which is valid for the whole run because the
        // rig itself is static.
        setHostBridge(&host_);
        director()->setRenderView(view_);
        director()->setSafeAreaRect(ge::Rect(0, 0, float(kWidth), float(kHeight)));
        // Launch comes last, once the view, folders, settings file and bridge it may use are in
        // place. The 300 frames after it let the start-up play out before anything is measured.
        GameApp::onLaunch();
        frames(5.f);
    }
    static ge::Director* director() { return ge::Director::getInstance(); }
    static ge::EventDispatcher* events() { return director()->getEventDispatcher(); }
    // Walks the tree depth first and adds to the caller's counter. A null node, such as no running
    // scene, adds nothing.
    static void countIn(ge::Node* node, const std::string& part, int& count) {
        if (!node) return;
        if (dynamic_cast<ge::ParticleSystem*>(node) &&
            node->getPictureFile().find(part) != std::string::npos)
            ++count;
        for (ge::Node* child : node->getChildren()) countIn(child, part, count);
    }

    QuietHost host_;
    ge::RenderView* view_ = nullptr;
    int touchId_ = 1;
};

void labelRenderer(benchmark::State& state) {
    GameRig& rig = GameRig::get();
    state.SetLabel((rig.windowed() ? "window/" : "headless/") + rig.rendererName());
}

// ---- building each screen's view from its layouts, with nothing cached ----

void BM_ScreenViewBuild(benchmark::State& state) {
    GameRig& rig = GameRig::get();
    rig.goTo(SCENE_MAP, 1.f);
    auto scene = CURRENTSCENE(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // Works only because the view of the previous iteration is already gone: while it lived,
        // its pictures would still be in use and stay cached, and the next build would skip
        // reading them.
        ge::TextureCache::getInstance()->removeUnusedTextures();
        state.ResumeTiming();
        BaseView* view = createScreenView(scene);
        benchmark::DoNotOptimize(view);
        state.PauseTiming();
        rig.frame();  // drains the autorelease pool: the unused view goes
        state.ResumeTiming();
    }
    labelRenderer(state);
}
// The range includes both ends, one run per screen. The iteration count is fixed because the
// library would otherwise choose it from the timed part alone, repeating the untimed work as
// often.
BENCHMARK(BM_ScreenViewBuild)
    ->DenseRange(SCENE_LOGO, SCENE_SHOW)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The whole switch as the loading view runs it: the old screen out, the new view built,
// entered and drawn once; pictures not held by the screen before are read afresh.
void BM_ScreenSwitch(benchmark::State& state) {
    GameRig& rig = GameRig::get();
    auto scene = CURRENTSCENE(state.range(0));
    // The start must differ from the target or there would be no switch to time: the map is
    // entered from home, every other screen from the map.
    CURRENTSCENE before = scene == SCENE_MAP ? SCENE_HOME : SCENE_MAP;
    for (auto _ : state) {
        state.PauseTiming();
        rig.goTo(before, 0.1f);
        ge::TextureCache::getInstance()->removeUnusedTextures();
        state.ResumeTiming();
        ScreenManager::getInstance()->changeScene(scene, false);
        rig.frame();
    }
    labelRenderer(state);
}
BENCHMARK(BM_ScreenSwitch)
    ->DenseRange(SCENE_LOGO, SCENE_SHOW)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// ---- frame cost on the busiest moments ----

void BM_FrameSkinCareSpraying(benchmark::State& state) {
    GameRig& rig = GameRig::get();
    rig.goTo(SCENE_MASK, 6.5f);
    ge::Node* spray = rig.find("tool1/pentou1");
    if (!spray) return state.SkipWithError("no spray on the skin-care screen");
    ge::Vec2 from = GameRig::centreOf(spray), target = from + ge::Vec2(-67, 257);
    int id = rig.press(from);
    // Carries the spray to its target in 60 small moves of one frame each, a second of game time,
    // as a finger would. The last one lands on the target.
    for (int i = 1; i <= 60; ++i) rig.move(id, from + (target - from) * (i / 60.f));
    int i = 0;
    for (auto _ : state) {
        // Circles the target on an ellipse 120 wide and 80 high, with the finger still down. At
        // 0.15 radians a frame a lap takes about 42 frames, so 300 iterations make some seven
        // laps, and each iteration is exactly one frame.
        float a = 0.15f * float(i++);
        rig.move(id, target + ge::Vec2(60.f * std::cos(a), 40.f * std::sin(a)));
    }
    // Must be read before the release, while the spray is still in use.
    state.counters["emitters_while_spraying"] = rig.countParticles("");
    rig.release(id, target);
    labelRenderer(state);
}
BENCHMARK(BM_FrameSkinCareSpraying)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_FrameGiftBoxBurst(benchmark::State& state) {
    GameRig& rig = GameRig::get();
    rig.goTo(SCENE_DRESSUP, 5.5f);
    const char* categories[] = {"lianyiqun", "xianglian", "shoulian", "shouchi", "xiezi"};
    int round = 0, burstFrames = 0;
    std::chrono::steady_clock::duration burstTime{};
    for (auto _ : state) {
        state.PauseTiming();
        // Each round picks the next category, so the five iterations visit each once; the
        // remainder wraps round if the count is raised.
        rig.tapNode(categories[round++ % 5]);
        rig.frames(1.4f);
        bool box = rig.tapNode("hezi2/hezi_guan");
        // Resumed before the check so that the pause is closed on both paths, the early break
        // included.
        state.ResumeTiming();
        if (!box) {
            state.SkipWithError("no gift box to open");
            break;
        }
        // A clock of its own covers just the burst frames, over all rounds. Five full rounds give
        // 480 frames, and dividing by that count turns the benchmark's time per burst into a time
        // per frame.
        auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < 96; ++f, ++burstFrames) rig.frame();  // the burst: 1.6 s
        burstTime += std::chrono::steady_clock::now() - start;
        state.PauseTiming();
        rig.frames(1.2f);
        rig.tapNode("sure");
        rig.frames(0.8f);
        state.ResumeTiming();
    }
    double ms = std::chrono::duration<double, std::milli>(burstTime).count();
    state.counters["ms_per_frame"] = burstFrames ? ms / burstFrames : 0.0;
    labelRenderer(state);
}
BENCHMARK(BM_FrameGiftBoxBurst)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FrameShowConfetti(benchmark::State& state) {
    GameRig& rig = GameRig::get();
    // The vote needs a partner: the second boy.
    rig.goTo(SCENE_SELECTPARTNER, 3.5f);
    rig.tapNode("next");
    rig.frames(0.6f);
    rig.tapNode("sure");
    rig.frames(4.5f);
    rig.goTo(SCENE_SHOW, 3.5f);
    rig.tapNode("changjing");  // the vote comes after a backdrop is chosen
    rig.frames(0.7f);
    rig.tapNode("sure");
    rig.frames(0.5f);
    // The taps before this one go unchecked; if they did not lead to the vote, the missing button
    // shows it here and the benchmark is skipped.
    if (!rig.tapNode("pk")) return state.SkipWithError("no vote button on the show stage");
    rig.frames(3.5f);
    // Taken once, before the timed frames, so it tells how many emitters the loop starts with; 300
    // iterations then play 5 s of the show.
    state.counters["confetti_emitters"] = rig.countParticles("confetti");
    for (auto _ : state) rig.frame();
    labelRenderer(state);
}
BENCHMARK(BM_FrameShowConfetti)->Unit(benchmark::kMillisecond)->Iterations(300);

// ---- a whole playthrough, repeated, with the memory it holds ----

/// Plays a host script in-process; steps naming a node that is not there (an item already
/// opened in an earlier round) are skipped and counted.
class ScriptPlayer {
  public:
    explicit ScriptPlayer(GameRig& rig) : rig_(rig) {}
    int skipped = 0;

    void play(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) step(words(line));
    }

  private:
    // Splits at blanks and stops at a word that starts with '#', so "wait 2 # settle" gives "wait"
    // and "2". Blank and comment lines give an empty list, which step() ignores.
    static std::vector<std::string> words(const std::string& line) {
        std::vector<std::string> out;
        std::istringstream in(line);
        std::string word;
        while (in >> word && word[0] != '#') out.push_back(word);
        return out;
    }
    static float num(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

    // A command runs only if its word count fits as well. Anything else does nothing and is not
    // added to the skipped steps, which count missing nodes alone.
    void step(const std::vector<std::string>& w) {
        if (w.empty()) return;
        const std::string& cmd = w[0];
        if (cmd == "wait" && w.size() == 2) {
            rig_.frames(num(w[1]));
        } else if (cmd == "tap" && w.size() == 3) {
            rig_.tap({num(w[1]), num(w[2])});
        } else if (cmd == "drag" && w.size() == 6) {
            rig_.drag({num(w[1]), num(w[2])}, {num(w[3]), num(w[4])}, num(w[5]));
        } else if (cmd == "tapnode" && w.size() == 2) {
            if (!rig_.tapNode(w[1])) ++skipped;
        } else if (cmd == "dragnode" && w.size() == 5) {
            dragNode(w);
        } else if (cmd == "key" && w.size() == 2) {
            // Press and release both go out before the single frame that follows. The key's name
            // in the script is not read: every key step sends BACK.
            auto* events = ge::Director::getInstance()->getEventDispatcher();
            events->dispatchKey(ge::KeyCode::BACK, true);
            events->dispatchKey(ge::KeyCode::BACK, false);
            rig_.frame();
        } else if (cmd == "host" && w.size() == 2) {
            hostEvent(w[1]);
            rig_.frame();
        }
    }
    // The script gives an offset from the node's centre, not an end point, so the step still fits
    // if the layout moves the node.
    void dragNode(const std::vector<std::string>& w) {
        ge::Node* node = rig_.find(w[1]);
        if (!node) {
            ++skipped;
            return;
        }
        ge::Vec2 from = GameRig::centreOf(node);
        rig_.drag(from, from + ge::Vec2(num(w[2]), num(w[3])), num(w[4]));
    }
    // Calls the SDK callbacks directly, since the quiet host never reports an ad by itself. The
    // flag tells a video watched to its end from one closed early.
    static void hostEvent(const std::string& event) {
        if (event == "banner-loaded") SDKManager::onBannerSuccess();
        if (event == "video-loaded") SDKManager::onRewardVideoSuccess();
        if (event == "video-complete") SDKManager::onRewardVideoClose(true);
        if (event == "video-closed") SDKManager::onRewardVideoClose(false);
    }

    GameRig& rig_;
};

// A file that can't be opened yields an empty text, which the caller takes as a reason to skip.
std::string e2eScript() {
    const char* path = std::getenv("VG_E2E_SCRIPT");
    std::ifstream in(path ? path : "tests/e2e/boy_partner.script");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_Playthrough(benchmark::State& state) {
    GameRig& rig = GameRig::get();
    std::string script = e2eScript();
    if (script.empty()) return state.SkipWithError("set VG_E2E_SCRIPT to the e2e script");
    long firstKb = -1, lastKb = -1;
    int round = 0, skipped = 0;
    // Drawn like the host's script mode: one frame in eight, so ten rounds take minutes.
    ge::Director::getInstance()->setDrawEveryNthFrame(8);
    for (auto _ : state) {
        // Zero settle time runs no frames here, so the script's own waits govern the round from
        // its first step.
        rig.goTo(SCENE_LOGO, 0.f);
        ScriptPlayer player(rig);
        player.play(script);
        skipped += player.skipped;
        long heldKb = procStatusKb("VmRSS:");
        malloc_trim(0);  // what the allocator keeps for reuse is not held by the game
        lastKb = procStatusKb("VmRSS:");
        // The first round is the baseline, so what the game loads once and keeps is not taken for
        // growth: 200 MB after round one and 210 MB after the last count as 10 MB.
        if (firstKb < 0) firstKb = lastKb;
        std::fprintf(stderr,
                     "playthrough %d: RSS %ld kB (%ld kB before trimming the heap), peak %ld kB, "
                     "%d steps skipped\n",
                     ++round, lastKb, heldKb, procStatusKb("VmHWM:"), player.skipped);
    }
    // The director is shared by the whole process, so full drawing has to be restored for whatever
    // runs next.
    ge::Director::getInstance()->setDrawEveryNthFrame(1);
    state.counters["rss_first_MB"] = firstKb / 1024.0;
    state.counters["rss_last_MB"] = lastKb / 1024.0;
    state.counters["growth_after_first_MB"] = (lastKb - firstKb) / 1024.0;
    // The peak belongs to the process, so benchmarks run earlier in it count too; filter for the
    // playthrough alone to get its own figure.
    state.counters["peak_MB"] = procStatusKb("VmHWM:") / 1024.0;
    state.counters["skipped_steps"] = skipped;
    labelRenderer(state);
}
}  // namespace

// Ten rounds by default; VG_BENCH_ROUNDS=N for another count (e.g. under heaptrack).
int main(int argc, char** argv) {
    // Registered at run time because the round count comes from the environment, and before the
    // run starts so that filters can find it. Text that is not a number reads as 0 and is raised
    // to one round.
    const char* rounds = std::getenv("VG_BENCH_ROUNDS");
    benchmark::RegisterBenchmark("BM_Playthrough", BM_Playthrough)
        ->Unit(benchmark::kSecond)
        ->Iterations(rounds ? std::max(1, std::atoi(rounds)) : 10);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
