#pragma once
// The drawing surface: a window with an accelerated renderer, or an off-screen surface
// with SDL's software renderer for headless runs (no display needed).
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/Types.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace ge {

class Image;

class RenderView {
  public:
    /// A window of `pointsWide` x `pointsHigh` points (1 pixel per point at creation; a
    /// window the user drags to another size scales the picture until resize() is called).
    /// Null on failure.
    static RenderView* createWindowed(const std::string& title, int pointsWide, int pointsHigh,
                                      bool resizable);
    /// An off-screen RGBA surface of that many points (1 pixel per point).
    static RenderView* createHeadless(int pointsWide, int pointsHigh);
    ~RenderView();

    bool isHeadless() const { return window_ == nullptr; }
    SDL_Window* getWindow() const { return window_; }
    SDL_Renderer* getSDLRenderer() const { return renderer_; }
    /// The design surface in points (what the game sees as the window size).
    Size getPointSize() const { return points_; }
    /// Gives the view a new size in points (1 to 16384 each way), keeping its renderer, so
    /// every texture survives. A window takes that size; an off-screen view draws into a
    /// picture of that size. False, and nothing changed, when the size is refused or SDL
    /// cannot make the picture.
    bool resize(int pointsWide, int pointsHigh);
    /// Shows the finished frame (windowed) or nothing (headless).
    void present();
    /// Reads the frame back, top row first, at the size it is shown (a window draws the
    /// frame again for it, through the redraw). Null on failure (retained image).
    Image* captureFrame() const;
    /// How the frame is drawn again, unshown, for captureFrame() of a window (the frame
    /// driver that installs the view sets it; what a window showed is gone after the swap).
    void setRedraw(std::function<void()> redraw) { redraw_ = std::move(redraw); }
    /// Copies the drawn frame of an off-screen view into `rgba` (width x height RGBA pixels,
    /// top row first), straight, with no picture in between. False for a window, for a size
    /// that is not the view's point size, or when the read fails.
    bool readPixels(uint8_t* rgba, int width, int height) const;
    void setFullscreen(bool on);

  private:
    RenderView() = default;
    bool resizeOffscreen(int pointsWide, int pointsHigh);
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    /// Off-screen at a size other than the surface's: the picture drawn into instead.
    SDL_Texture* frame_ = nullptr;
    Size points_;
    std::function<void()> redraw_;
};

}  // namespace ge
