#pragma once
// The frame driver. One mainLoop(dt) step: schedules, actions, HTTP completions and
// frame-thread tasks, drawing, then the autorelease pool drain. Touches are fed in by
// the host through the event dispatcher before the step. It owns the view, the renderer
// and the touch dispatch, and hands them to the run's services, where nodes find them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/RunServices.h"
#include "engine/SoleInstance.h"
#include "engine/Types.h"

namespace ge {

class ActionManager;
class EventDispatcher;
class RenderView;
class Renderer;
class Scene;
class Scheduler;

class Director : public SoleInstance<Director> {
  public:
    /// Installs the drawing surface (owned by the director from now on).
    void setRenderView(RenderView* view);
    RenderView* getRenderView() const { return view_.get(); }
    Renderer* getRenderer() const { return renderer_.get(); }
    /// The renderer, creating a headless 768 x 1024 view first when none is installed
    /// (textures need a renderer). Null only when SDL cannot make one.
    Renderer* ensureRenderer();

    /// Window size in points (the game's W x H).
    Size getVisibleSize() const;
    Size getWinSize() const { return getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    /// The part of the window clear of notches; defaults to the whole window. Kept as the
    /// four insets it leaves, so it follows a later change of window size.
    void setSafeAreaRect(const Rect& rect);
    Rect getSafeAreaRect() const;

    /// Changes the window to `points` (the game's W x H, 1 to 16384 each way) while the game
    /// runs: the view, the renderer's target and every node's window fit follow, then the
    /// window-change hooks run. False, with nothing changed, for a size the view refuses.
    /// Before any view is installed it only sets the size the first view will get.
    bool setWindowSize(const Size& points);
    /// The safe area as insets from the four edges, in points (negative and non-finite
    /// values count as 0); re-fits like setWindowSize when they change.
    void setSafeAreaInsets(const Insets& insets);
    /// Both at once, as one change (one re-fit): what a host calls when the device turns.
    bool setWindow(const Size& points, const Insets& insets);
    const Insets& getSafeAreaInsets() const { return insets_; }
    /// Counts the changes of window size and safe area (a node's window fit reruns when
    /// the count it last saw is behind).
    unsigned getWindowGeneration() const { return services_->getWindowGeneration(); }
    /// Runs `hook` after each change of window, once the running scene is re-fitted. One
    /// hook per key: a second call replaces it, an empty hook removes it.
    void setWindowChangeHook(const std::string& key, const std::function<void()>& hook);

    /// Seconds per frame the host should aim for, usually 1/60.
    void setAnimationInterval(float seconds) { interval_ = seconds; }
    float getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }

    /// The first scene; the director retains it.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return scene_; }

    /// One frame of `dt` seconds. While stopped it only runs the queued frame-thread tasks and
    /// drains the pool. It draws into the view but does not present: the host draws its own
    /// overlays on top and then calls RenderView::present().
    void mainLoop(float dt);
    /// Draws the running scene into the view without advancing time, and shows it.
    void drawScene();
    /// Draws the running scene into the view without showing it (read-backs of a window,
    /// whose shown buffer cannot be read).
    void renderScene();
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    /// Drops cached data nobody uses (unused textures, parsed layouts).
    void purgeCachedData();
    /// Ends the run: the host's loop checks isEnding() and quits.
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }

    Scheduler* getScheduler() const { return services_->getScheduler(); }
    ActionManager* getActionManager() const { return services_->getActionManager(); }
    EventDispatcher* getEventDispatcher() const { return events_.get(); }
    unsigned getTotalFrames() const { return frames_; }
    /// Draws only every n-th step (1: every step). Long virtual-time runs (the monkey) use
    /// it; the host never does.
    void setDrawEveryNthFrame(unsigned n) { drawEvery_ = n ? n : 1; }
    /// Draw calls of the last drawn frame.
    int getLastDrawCalls() const { return lastDrawCalls_; }

    /// Registered by subsystems that need a hook in every step (HTTP completions), run
    /// after actions and before drawing.
    void addFrameHook(const std::function<void()>& hook);
    /// Registered by caches (parsed layouts, ...) to be emptied by purgeCachedData().
    void addPurgeHook(const std::function<void()>& hook);

    /// Clears the stage, the caches and the frame count while this director lives on (engine
    /// tests reuse one); ending a whole run is ge::RunState::tearDown().
    void reset();

  private:
    friend class SoleInstance<Director>;
    Director();
    ~Director();
    // The run's services outlive the Director (they are made before it). The Director owns
    // the window view, the renderer drawing into it and the touch dispatch; the scheduler
    // and the action manager are the services'. The running scene is reference counted.
    RunServices* services_;
    std::unique_ptr<RenderView> view_;
    std::unique_ptr<Renderer> renderer_;
    Scene* scene_ = nullptr;
    std::unique_ptr<EventDispatcher> events_;
    float interval_ = 1.f / 60.f;
    bool displayStats_ = false;
    bool animating_ = true;
    bool ending_ = false;
    Insets insets_;
    std::map<std::string, std::function<void()>> windowHooks_;
    unsigned frames_ = 0;
    int lastDrawCalls_ = 0;
    unsigned drawEvery_ = 1;
    std::vector<std::function<void()>> frameHooks_;
    std::vector<std::function<void()>> purgeHooks_;
    void setScene(Scene* scene);
    void dropScene(Scene* scene);
    /// Lets go of the scene, listeners, actions and timers, and frees what that released.
    void releaseStage();
    void windowChanged();
};

}  // namespace ge
