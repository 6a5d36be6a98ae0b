#pragma once
// What the nodes, sprites and textures of one run share: its scheduler and action manager,
// the touch dispatch as a node sees it, the view and renderer that draw the run, the
// running scene and the window the nodes fit into. It lives in the run (RunState), so a
// node reaches its run's services without the frame driver, and a test can draw a sprite
// with a view and renderer of its own.
#include <functional>
#include <memory>
#include <utility>

#include "engine/Types.h"

struct SDL_Renderer;

namespace ge {

class ActionManager;
class RenderView;
class Renderer;
class Scene;
class Scheduler;
class TargetListeners;

class RunServices {
  public:
    /// The current run's services, made on first use and ended with the run.
    static RunServices& current();
    RunServices();
    ~RunServices();
    RunServices(const RunServices&) = delete;
    RunServices& operator=(const RunServices&) = delete;

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actions_.get(); }
    /// The touch and key dispatch, null while the run has none (then no node has listeners).
    TargetListeners* getTargetListeners() const { return listeners_; }
    void setTargetListeners(TargetListeners* listeners) { listeners_ = listeners; }

    /// The view and the renderer that draws into it, owned by whoever installs them (the
    /// frame driver); null and null take them away.
    void setDisplay(RenderView* view, Renderer* renderer);
    RenderView* getRenderView() const { return view_; }
    Renderer* getRenderer() const { return renderer_; }
    /// Installs a display on demand when something must draw or make a texture before one
    /// is installed (the frame driver makes a headless view). Empty: nothing is made.
    void setDisplayMaker(std::function<void()> make) { makeDisplay_ = std::move(make); }
    /// The renderer, asking the display maker first when there is none. Null without a
    /// display.
    Renderer* ensureRenderer();
    /// The SDL renderer textures are made on (the display's), as ensureRenderer() finds it.
    SDL_Renderer* ensureDevice();

    /// The scene on stage, set by the frame driver; touches reach only its listeners.
    void setRunningScene(Scene* scene) { scene_ = scene; }
    Scene* getRunningScene() const { return scene_; }

    /// The window in points: the view's size, or the size the first view will get.
    Size getVisibleSize() const;
    void setPendingWindowSize(const Size& points) { pendingSize_ = points; }
    const Size& getPendingWindowSize() const { return pendingSize_; }
    /// Counts the changes of window size and safe area (a node's window fit reruns when
    /// the count it last saw is behind).
    unsigned getWindowGeneration() const { return windowGeneration_; }
    void noteWindowChange() { ++windowGeneration_; }

  private:
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    TargetListeners* listeners_ = nullptr;
    RenderView* view_ = nullptr;
    Renderer* renderer_ = nullptr;
    std::function<void()> makeDisplay_;
    Scene* scene_ = nullptr;
    Size pendingSize_{768.f, 1024.f};
    unsigned windowGeneration_ = 0;
};

}  // namespace ge
