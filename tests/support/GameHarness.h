#pragma once
// Boots the game headless for behaviour tests: a software-rendered view (768 x 1024 by
// default), resources from $VG_RES_DIR, a fresh data folder per harness, a RecordingHost
// installed, and virtual time advanced in exact 1/60 s frames.
//
//   GameHarness game;            // or GameHarness game({1080, 1920});
//   game.host().setReturn("getBannerHeight", std::string("50"));
//   game.launch();               // the application start hook: logo screen
//   game.step(2.0f);             // two seconds of frames
//   game.tapNode("start");       // tap the centre of the topmost visible "start"
//   EXPECT_EQ(game.currentScene(), 3);
//
// The harness owns one run of the game (GameInstance): its end lets go of every manager, so
// the next harness, in the same process, starts as fresh as a new one.
#include <string>

#include "engine/Types.h"
#include "game/app/GameInstance.h"
#include "tests/support/RecordingHost.h"

namespace ge {
class Node;
}

struct HarnessOptions {
    int width = 768;
    int height = 1024;
    /// Points at the top of the window outside the safe area (a simulated notch).
    float safeAreaTop = 0.f;
    /// Reuse this data folder (to test what survives a restart); empty: a fresh temp folder.
    std::string dataDir;
};

class GameHarness {
  public:
    explicit GameHarness(const HarnessOptions& options = HarnessOptions());
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    RecordingHost& host() { return host_; }
    /// The folder of the stored settings and other written files.
    const std::string& dataDir() const { return dataDir_; }

    /// Runs the application start hook (GameApp::onLaunch).
    void launch();
    /// Advances `seconds` in whole 1/60 s frames (rounded to the nearest frame).
    void step(float seconds);
    /// Touch down and up at a world point (y up), within the current frame.
    void tap(const ge::Vec2& point);
    /// Press at `from`, move a step per frame for `seconds`, release at `to`.
    void drag(const ge::Vec2& from, const ge::Vec2& to, float seconds);
    /// Taps the centre of findNode(path); false (and no touch) when nothing matches.
    bool tapNode(const std::string& path);
    /// The topmost visible node of the running scene whose name path ends with `path`
    /// ("tool/tool1/sure", "level#5"); null when none.
    ge::Node* findNode(const std::string& path) const;
    /// The centre of a node's box in world points.
    static ge::Vec2 centreOf(ge::Node* node);
    /// Draws the current frame and writes it as PNG; false on failure.
    bool screenshot(const std::string& pngPath);
    /// ScreenManager's current screen.
    int currentScene() const;

  private:
    vg::GameInstance run_;
    RecordingHost host_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    int nextTouchId_ = 1;
};
