// Bunnymark: N sprites of one 32 x 32 blended texture with random tints, moving and
// bouncing off the window edges, drawn through the engine's nodes and, in the same run,
// the same quads through raw SDL_RenderGeometry. One benchmark iteration is one frame
// (fixed seed, fixed frame count). Runs on the software renderer always, and on the
// windowed (accelerated) renderer when a display is present (e.g. under xvfb-run).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/RenderView.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace {

// Draws the same moving quads in two ways and compares the time per frame. engineFrames gives
// every bunny a sprite and lets the director draw the scene, while rawFrames fills vertex arrays
// and hands them to SDL in one call. Both start from makeBunnies and step with move, so the work
// matches bunny for bunny. Each run installs its own view first and resets the director at the
// end. RatioReporter gathers the times by name while the benchmarks run, and main prints the
// ratios once all are done.
constexpr int kWidth = 768;
constexpr int kHeight = 1024;
constexpr int kBunny = 32;
constexpr int kFrames = 200;
constexpr float kDt = 1.f / 60.f;

struct Bunny {
    float x, y, vx, vy;
    SDL_Color tint;
};

std::vector<Bunny> makeBunnies(int count) {
    // Seeded anew on each call, so the engine run and the raw run of one count get identical
    // bunnies.
    std::mt19937 random(20261222u);
    // Speeds are in points per second: 240 is at most 4 points a frame on each axis.
    std::uniform_real_distribution<float> px(0.f, kWidth), py(0.f, kHeight), v(-240.f, 240.f);
    std::uniform_int_distribution<int> c(64, 255);
    std::vector<Bunny> bunnies(static_cast<size_t>(count));
    for (Bunny& b : bunnies) {
        // A braced list is evaluated from left to right, so the order of the random draws is
        // fixed: x, y, vx, vy, then the three tint channels.
        b = {px(random), py(random), v(random), v(random),
             SDL_Color{Uint8(c(random)), Uint8(c(random)), Uint8(c(random)), 255}};
    }
    return bunnies;
}

// Only the speed is flipped; the position is not clamped. As the step is constant, the next move
// undoes the overshoot: at 240 a second, x goes from 766 to 770, the speed turns, and the next
// frame is back at 766. A varying step could leave a bunny outside, turning on every frame.
void move(Bunny& b) {
    b.x += b.vx * kDt;
    b.y += b.vy * kDt;
    if (b.x < 0.f || b.x > kWidth) b.vx = -b.vx;
    if (b.y < 0.f || b.y > kHeight) b.vy = -b.vy;
}

/// A soft round blob: opaque centre, alpha falling off to the edge.
std::vector<uint8_t> bunnyPixels() {
    std::vector<uint8_t> pixels(size_t(kBunny) * kBunny * 4);
    for (int y = 0; y < kBunny; ++y) {
        for (int x = 0; x < kBunny; ++x) {
            // The centre lies between pixels 15 and 16, hence 15.5. Pixel (15, 15) has d = 0.044
            // and alpha 254, pixel (0, 15) has d = 0.97 and alpha 15, and the corner (0, 0) has d
            // = 1.37, which the test below turns into 0 instead of a negative value.
            float d = std::hypot(x - 15.5f, y - 15.5f) / 16.f;
            uint8_t* p = &pixels[size_t(y * kBunny + x) * 4];
            p[0] = 255;
            p[1] = uint8_t(200 + 55 * (y % 2));
            p[2] = 230;
            p[3] = uint8_t(d >= 1.f ? 0 : 255 * (1.f - d * d));
        }
    }
    return pixels;
}

enum class Surface { Software, Windowed };

// The reset comes before the new view is made, so nothing of the previous benchmark's scene is
// carried over. Returns false when no view could be made, and the callers then skip their
// benchmark.
bool installView(Surface surface) {
    ge::setLogQuiet(true);
    ge::Director* director = ge::Director::getInstance();
    director->reset();
    ge::RenderView* view =
        surface == Surface::Software
            ? ge::RenderView::createHeadless(kWidth, kHeight)
            : ge::RenderView::createWindowed("bunnymark", kWidth, kHeight, false);
    if (!view) return false;
    director->setRenderView(view);
    return true;
}

/// Names the SDL render driver in the report (the windowed one depends on the display).
void labelWithDriver(benchmark::State& state) {
    SDL_RendererInfo info;
    SDL_Renderer* sdl = ge::Director::getInstance()->getRenderer()->getSDLRenderer();
    if (SDL_GetRendererInfo(sdl, &info) == 0) state.SetLabel(info.name);
}

ge::Texture2D* bunnyTexture() {
    std::vector<uint8_t> pixels = bunnyPixels();
    ge::Texture2D* texture = ge::Texture2D::create();
    texture->initWithData(pixels.data(), kBunny, kBunny);
    return texture;
}

void engineFrames(benchmark::State& state, Surface surface, int count) {
    if (!installView(surface)) {
        state.SkipWithError("no renderer");
        return;
    }
    ge::Director* director = ge::Director::getInstance();
    ge::Scene* scene = ge::Scene::create();
    director->runWithScene(scene);
    ge::Texture2D* texture = bunnyTexture();
    std::vector<Bunny> bunnies = makeBunnies(count);
    // Plain pointers, in the same order as the bunnies, so index i means the same one in both;
    // they are not used after the reset at the end.
    std::vector<ge::Sprite*> sprites;
    for (const Bunny& b : bunnies) {
        ge::Sprite* sprite = ge::Sprite::createWithTexture(texture);
        sprite->setColor(ge::Color3B(b.tint.r, b.tint.g, b.tint.b));
        scene->addChild(sprite);
        sprites.push_back(sprite);
    }
    director->mainLoop(kDt);  // settle: drains the pool, first draw
    for (auto _ : state) {
        for (size_t i = 0; i < bunnies.size(); ++i) {
            move(bunnies[i]);
            sprites[i]->setPosition(bunnies[i].x, bunnies[i].y);
        }
        director->drawScene();
    }
    state.counters["draw_calls"] = director->getLastDrawCalls();
    labelWithDriver(state);
    director->reset();
}

void rawFrames(benchmark::State& state, Surface surface, int count) {
    if (!installView(surface)) {
        state.SkipWithError("no renderer");
        return;
    }
    ge::Director* director = ge::Director::getInstance();
    SDL_Renderer* sdl = director->getRenderer()->getSDLRenderer();
    ge::Texture2D* texture = bunnyTexture();
    // No sprite holds the texture here, so this reference keeps it through the loop; the release
    // after the loop balances it.
    texture->retain();
    SDL_Texture* sdlTexture = texture->getSDLTexture();
    std::vector<Bunny> bunnies = makeBunnies(count);
    const size_t n = bunnies.size();
    // Each quad has 4 vertices of 2 floats and 6 indices, as its two triangles share two vertices.
    std::vector<float> xy(n * 8), uv(n * 8);
    std::vector<SDL_Color> colors(n * 4);
    std::vector<int> indices(n * 6);
    // Vertices run bottom left, bottom right, top left, top right. V is 1 at the bottom because
    // the first pixel row is the top of the picture. The two triangles share the edge between
    // vertices 1 and 2.
    static const float quadUV[8] = {0, 1, 1, 1, 0, 0, 1, 0};
    static const int quadIdx[6] = {0, 1, 2, 2, 1, 3};
    // Texture coordinates and indices do not change from frame to frame, so they are filled once,
    // outside the timing. Quad 1 gets the indices 4, 5, 6, 6, 5, 7.
    for (size_t i = 0; i < n; ++i) {
        for (int k = 0; k < 8; ++k) uv[i * 8 + k] = quadUV[k];
        for (int k = 0; k < 6; ++k) indices[i * 6 + k] = int(i * 4) + quadIdx[k];
    }
    const float half = kBunny * 0.5f;
    int drawCalls = 0;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (size_t i = 0; i < n; ++i) {
            Bunny& b = bunnies[i];
            move(b);
            float left = b.x - half, right = b.x + half;
            // Bunnies live with y pointing up, SDL has y pointing down. For b.y = 100 the quad
            // reaches from 908 at the top to 940 at the bottom.
            float bottom = kHeight - (b.y - half), top = kHeight - (b.y + half);
            float* q = &xy[i * 8];
            q[0] = left, q[1] = bottom, q[2] = right, q[3] = bottom;
            q[4] = left, q[5] = top, q[6] = right, q[7] = top;
            // SDL blends colours between vertices, so all four need the same tint for a flat one.
            for (int k = 0; k < 4; ++k) colors[i * 4 + k] = b.tint;
        }
        SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
        // The strides are in bytes: 8 between positions and between texture coordinates, 4 between
        // colours. With 10,000 bunnies the call takes 40,000 vertices and 60,000 indices.
        SDL_RenderGeometryRaw(sdl, sdlTexture, xy.data(), 2 * sizeof(float), colors.data(),
                              sizeof(SDL_Color), uv.data(), 2 * sizeof(float), int(n * 4),
                              indices.data(), int(indices.size()), sizeof(int));
        drawCalls = 1;
        SDL_RenderPresent(sdl);
    }
    state.counters["draw_calls"] = drawCalls;
    labelWithDriver(state);
    texture->release();
    director->reset();
}

/// Prints engine / raw time ratios after the usual console table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Keeps the time under the full benchmark name, a later run of the same name replacing the
    // earlier one, then lets the base class print its table.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // Finds each engine entry's partner by swapping the 7 characters "engine/" for "raw/" in its
    // name. Entries without a partner, or whose partner has no positive time, are passed over,
    // which also avoids a division by zero. A ratio of 1.25 means the engine's frame takes a
    // quarter longer.
    void printRatios() const {
        for (const auto& entry : times_) {
            std::string name = entry.first;
            size_t at = name.find("engine/");
            if (at == std::string::npos) continue;
            std::string raw = name;
            raw.replace(at, 7, "raw/");
            auto other = times_.find(raw);
            if (other == times_.end() || other->second <= 0.0) continue;
            std::printf("ratio engine/raw %-40s %.3f\n", name.c_str(),
                        entry.second / other->second);
        }
    }

  private:
    std::map<std::string, double> times_;
};

// The engine and raw names must differ in that one part only, and both must use the same time
// unit, or printRatios finds no pair or divides unlike values.
void registerSurface(const char* label, Surface surface) {
    for (int n : {1000, 10000}) {
        std::string suffix = std::string(label) + "/N=" + std::to_string(n);
        benchmark::RegisterBenchmark(("bunnymark/engine/" + suffix).c_str(), engineFrames, surface,
                                     n)

            ->Iterations(kFrames)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("bunnymark/raw/" + suffix).c_str(), rawFrames, surface, n)

            ->Iterations(kFrames)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    registerSurface("software", Surface::Software);
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none. If the window still cannot be made, the benchmark itself
    // reports an error and is skipped.
    if (display && *display) registerSurface("windowed", Surface::Windowed);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
