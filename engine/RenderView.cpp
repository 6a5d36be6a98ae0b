#include "engine/RenderView.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Image.h"
#include "engine/Log.h"

namespace ge {

namespace {

void initImageCodecs() {
    static bool done = false;
    if (done) return;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    done = true;
}

/// The top-left `w` x `h` pixels of rows `pitchPixels` wide, as a new (retained) image.
Image* croppedImage(const std::vector<uint8_t>& pixels, int pitchPixels, int w, int h) {
    auto* image = new Image();
    if (!image->initEmpty(w, h)) {
        image->release();
        return nullptr;
    }
    // Source rows are `pitchPixels` wide but the image's are `w`, so each row is copied alone.
    // With a pitch of 1500 and `w` 1200, row 2 is read from byte 12000 and written at byte 9600.
    // `w` must not exceed the pitch.
    for (int row = 0; row < h; ++row) {
        std::memcpy(image->getData() + size_t(row) * w * 4,
                    pixels.data() + size_t(row) * pitchPixels * 4, size_t(w) * 4);
    }
    return image;
}

}  // namespace

RenderView* RenderView::createWindowed(const std::string& title, int pointsWide, int pointsHigh,
                                       bool resizable) {
    if (pointsWide <= 0 || pointsHigh <= 0) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logWarning(std::string("no video: ") + SDL_GetError());
        return nullptr;
    }
    initImageCodecs();
    Uint32 flags = SDL_WINDOW_SHOWN | (resizable ? SDL_WINDOW_RESIZABLE : 0);
#ifdef __EMSCRIPTEN__
    // A page's canvas gets the device's pixels, so a phone draws sharp.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, pointsWide, pointsHigh, flags);
    if (!window) return nullptr;
    // The host paces frames itself, so no vsync here.
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
#ifdef __EMSCRIPTEN__
    if (!renderer && (flags & SDL_WINDOW_ALLOW_HIGHDPI)) {
        // Without WebGL, SDL's software frame is one pixel per CSS pixel and lands in the
        // top-left corner of a canvas of device pixels. A canvas of CSS pixels is filled
        // whole (the browser scales it up), and holds its frame rate.
        SDL_DestroyWindow(window);
        flags &= ~Uint32(SDL_WINDOW_ALLOW_HIGHDPI);
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  pointsWide, pointsHigh, flags);
        if (!window) return nullptr;
    }
#endif
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_RenderSetLogicalSize(renderer, pointsWide, pointsHigh);
    auto* view = new RenderView();
    view->window_ = window;
    view->renderer_ = renderer;
    view->points_ = Size(float(pointsWide), float(pointsHigh));
    return view;
}

RenderView* RenderView::createHeadless(int pointsWide, int pointsHigh) {
    if (pointsWide <= 0 || pointsHigh <= 0) return nullptr;
    initImageCodecs();
    // RGBA32 means bytes in the order R, G, B, A on either endianness, the order captureFrame()
    // asks for too.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, pointsWide, pointsHigh, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto* view = new RenderView();
    view->surface_ = surface;
    view->renderer_ = renderer;
    view->points_ = Size(float(pointsWide), float(pointsHigh));
    return view;
}

RenderView::~RenderView() {
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

bool RenderView::resize(int pointsWide, int pointsHigh) {
    const int kMaxSide = 16384;
    if (pointsWide <= 0 || pointsHigh <= 0 || pointsWide > kMaxSide || pointsHigh > kMaxSide)
        return false;
    if (window_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w != pointsWide || h != pointsHigh) SDL_SetWindowSize(window_, pointsWide, pointsHigh);
        SDL_RenderSetLogicalSize(renderer_, pointsWide, pointsHigh);
    } else if (!resizeOffscreen(pointsWide, pointsHigh)) {
        return false;
    }
    points_ = Size(float(pointsWide), float(pointsHigh));
    return true;
}

bool RenderView::resizeOffscreen(int pointsWide, int pointsHigh) {
    // A software renderer is tied to its surface for life; a new renderer would lose every
    // texture, so another size draws into a target picture of the same renderer.
    SDL_Texture* frame = nullptr;
    if (pointsWide != surface_->w || pointsHigh != surface_->h) {
        frame = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                  pointsWide, pointsHigh);
        if (!frame) {
            logWarning(std::string("cannot resize the off-screen view: ") + SDL_GetError());
            return false;
        }
    }
    SDL_SetRenderTarget(renderer_, frame);
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = frame;
    return true;
}

void RenderView::present() {
    SDL_RenderPresent(renderer_);
}

Image* RenderView::captureFrame() const {
    int width = int(points_.width), height = int(points_.height);
    SDL_Rect viewport{0, 0, width, height};
    float sx = 1.f, sy = 1.f;
    if (window_) {
        // What a window showed is gone after the swap: draw the frame again, unshown.
        if (redraw_) redraw_();
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        SDL_RenderGetViewport(renderer_, &viewport);
        SDL_RenderGetScale(renderer_, &sx, &sy);
    }
    // A letterboxed window: SDL reads only the scaled viewport, into the top-left of the
    // window-sized buffer, which is then cropped to that area.
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             width * 4) != 0) {
        return nullptr;
    }
    int shownW = std::min(width, int(std::lround(viewport.w * sx)));
    int shownH = std::min(height, int(std::lround(viewport.h * sy)));
    return croppedImage(pixels, width, shownW, shownH);
}

bool RenderView::readPixels(uint8_t* rgba, int width, int height) const {
    // The picture drawn into is the view's size: the surface, or after a resize the target.
    if (!surface_ || !rgba || width != int(points_.width) || height != int(points_.height))
        return false;
    // Reading through the renderer first draws what it still has queued.
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba, width * 4) == 0;
}

void RenderView::setFullscreen(bool on) {
    if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace ge
