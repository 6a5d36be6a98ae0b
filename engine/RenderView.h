#pragma once
// The drawing surface: a window with an accelerated renderer, or an off-screen surface
// with SDL's software renderer for headless runs (no display needed).
#include <cstdint>
#include <string>

#include "engine/Types.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace ge {

class Image;

class RenderView {
  public:
    /// A window of `pointsWide` x `pointsHigh` points (1 pixel per point at creation;
    /// later resizes scale the picture, the point size stays). Null on failure.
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
    /// Shows the finished frame (windowed) or nothing (headless).
    void present();
    /// Reads the frame back, top row first, at the size it is shown (a window draws the
    /// running scene again for it). Null on failure (retained image).
    Image* captureFrame() const;
    /// Copies the drawn frame of an off-screen view into `rgba` (width x height RGBA pixels,
    /// top row first), straight, with no picture in between. False for a window, for a size
    /// that is not the surface's, or when the read fails.
    bool readPixels(uint8_t* rgba, int width, int height) const;
    void setFullscreen(bool on);

  private:
    RenderView() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    Size points_;
};

}  // namespace ge
