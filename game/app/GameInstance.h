#pragma once
namespace vg {

// One run of the game. From the first getInstance() on, the run holds every manager of the
// game and the engine (ge::RunState); end() lets go of each node, texture, sound, timer,
// HTTP transfer and listener, and what comes after starts as in a fresh process. A phone
// app's activity, a test case and a desktop session are each one run.
class GameInstance {
  public:
    /// The game's random draws start as they do in a new process.
    GameInstance();
    /// Ends the run unless end() already did.
    ~GameInstance();
    GameInstance(const GameInstance&) = delete;
    GameInstance& operator=(const GameInstance&) = delete;

    /// The application start hook (GameApp::onLaunch), once the host has installed its view,
    /// host bridge and folders. The calling thread becomes the frame thread: every frame runs
    /// on it from here on.
    void launch();
    /// Ends the run; the next getInstance() builds afresh. A second call does nothing.
    void end();
    bool hasEnded() const { return ended_; }

  private:
    bool ended_ = false;
};

}  // namespace vg
