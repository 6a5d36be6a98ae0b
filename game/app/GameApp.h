#pragma once
namespace vg {

// The hooks a host calls. The host creates the render view, installs the host bridge and
// the resource root, then calls onLaunch().
class GameApp {
  public:
    /// Frame interval 1/60, no frame-rate overlay, GameMain::onRun, then the logo screen.
    static void onLaunch();
    /// The app went to the background: the frame driver's animation stops, and the music and
    /// the sounding effects hold.
    static void onBackground();
    /// Back in front: the sounds go on and the animation starts again.
    static void onForeground();
};

}  // namespace vg
