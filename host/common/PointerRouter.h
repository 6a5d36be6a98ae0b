#pragma once
// One pointer (the mouse, or the finger that plays) on its way to the game: a press the
// overlay takes stays with the overlay until it lifts; every other press is one touch of
// the game, numbered afresh.
class HostOverlay;

class PointerRouter {
  public:
    /// `pointsHigh`: the view's height in points, to turn y-down host points into the
    /// game's y-up world.
    PointerRouter(HostOverlay& overlay, float pointsHigh);
    /// Positions in view points, y down.
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    bool isPressed() const { return pressed_; }
    /// The view's new height in points, after a change of window.
    void setPointsHigh(float pointsHigh) { pointsHigh_ = pointsHigh; }

  private:
    HostOverlay& overlay_;
    float pointsHigh_;
    bool pressed_ = false;
    bool overlayTouch_ = false;
    int touchId_ = 0;
};
