// Brush painting speed on a 768 x 1024 layer: cost of one stroke sample (stamps + pass)
// against the bare cost of reading and writing the pixels it covers, and cost of one
// texture refresh (only the painted rectangle) against a full-picture upload.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/RenderView.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "game/paint/DrawManager.h"

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1024;
constexpr int kSamples = 100;

using Clock = std::chrono::steady_clock;

std::string writeLayer(const std::string& name, uint8_t seed) {
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 7 + seed);
    ge::Image image;
    image.initWithRawData(pixels.data(), kWidth, kHeight);
    const std::string path = "/tmp/vg_paint_bench_" + name + ".png";
    image.saveToPNG(path);
    return path;
}

struct Layer {
    std::string start = writeLayer("start", 3);
    std::string source = writeLayer("source", 101);
    ge::Sprite* sprite = nullptr;

    Layer() {
        ge::Director::getInstance()->setRenderView(ge::RenderView::createHeadless(kWidth, kHeight));
        sprite = ge::Sprite::create(start);
        sprite->retain();
        sprite->setAnchorPoint(ge::Vec2(0.f, 0.f));
    }
    static Layer& get() {
        static Layer layer;
        return layer;
    }
};

// A finger moving about 6 points a frame along a gentle wave.
ge::Vec2 strokePoint(int i) {
    return ge::Vec2(100.f + 6.f * i, 400.f + 40.f * std::sin(i / 8.f));
}

DrawManager* prepare(DRAWTYPE type, int radius) {
    Layer& layer = Layer::get();
    DrawManager* dm = DrawManager::getInstance();
    dm->setInitImage(dm->getInitImageIcon(layer.start));
    dm->setDrawImage(dm->getDrawImageIcon(layer.source));
    dm->setDrawType(type);
    dm->setRadius(radius);
    dm->setIsAuto(true);
    return dm;
}

void runPass(DrawManager* dm, DRAWTYPE type) {
    if (type == DRAW_COPY) dm->drawCopyData();
    if (type == DRAW_COVER) dm->drawCoverData();
    if (type == DRAW_CLEAR) dm->drawClearData();
}

// The pixels the stamps of a sample cover, as clipped row spans (one per stamp row).
struct Span {
    size_t offset;
    int count;
};

std::vector<Span> coveredSpans(const std::vector<DrawRect>& rects, int radius) {
    std::vector<Span> spans;
    for (const DrawRect& r : rects) {
        for (int y = std::max(r.bottom, 1); y <= std::min(r.top, kHeight); ++y) {
            int from = std::max(r.left, 0), to = std::min(r.right, kWidth - 1);
            if (r.circle) {
                const int dy = y - r.centerY;
                const int m = radius * radius - dy * dy;
                if (m <= 0) continue;
                int k = int(std::sqrt(double(m - 1)));
                while ((k + 1) * (k + 1) < m) ++k;
                from = std::max(from, r.centerX - k);
                to = std::min(to, r.centerX + k);
            }
            if (from <= to)
                spans.push_back(
                    {(size_t(from) + size_t(kWidth) * (kHeight - y)) * 4, to - from + 1});
        }
    }
    return spans;
}

// The floor: read both pictures and write the start picture once per covered pixel
// (one 32-bit word per pixel, the same spans the pass visits).
double readWriteSeconds(const std::vector<std::vector<Span>>& stroke, uint8_t* start,
                        const uint8_t* source) {
    const auto begin = Clock::now();
    for (const auto& spans : stroke)
        for (const Span& span : spans) {
            uint8_t* s = start + span.offset;
            const uint8_t* d = source + span.offset;
            for (int i = 0; i < span.count; ++i) {
                uint32_t a, b;
                std::memcpy(&a, s + i * 4, 4);
                std::memcpy(&b, d + i * 4, 4);
                a ^= b;
                std::memcpy(s + i * 4, &a, 4);
            }
        }
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

std::vector<std::vector<Span>> strokeStamps(DrawManager* dm, int radius) {
    std::vector<std::vector<Span>> stroke;
    for (int i = 1; i < kSamples; ++i) {
        dm->getDrawRects().clear();
        dm->onDecodeDrawImage(strokePoint(i - 1), strokePoint(i));
        stroke.push_back(coveredSpans(dm->getDrawRects(), radius));
    }
    dm->getDrawRects().clear();
    return stroke;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// One iteration = one stroke of 100 samples: stamps and pass, no texture refresh. Each is
// followed by the floor over the same pixels, so both meet the same machine (a shared host
// swings memory speed by a third); the counters are medians over the iterations.
void BM_StrokeSample(benchmark::State& state) {
    const DRAWTYPE type = DRAWTYPE(state.range(0));
    const int radius = int(state.range(1));
    DrawManager* dm = prepare(type, radius);
    const auto stroke = strokeStamps(dm, radius);
    size_t pixels = 0;
    for (const auto& spans : stroke)
        for (const Span& span : spans) pixels += size_t(span.count);
    std::vector<double> passTimes, floorTimes;
    for (auto _ : state) {
        const auto begin = Clock::now();
        for (int i = 1; i < kSamples; ++i) {
            dm->getDrawRects().clear();
            dm->onDecodeDrawImage(strokePoint(i - 1), strokePoint(i));
            runPass(dm, type);
        }
        const double pass = std::chrono::duration<double>(Clock::now() - begin).count();
        passTimes.push_back(pass);
        state.SetIterationTime(pass);
        floorTimes.push_back(
            readWriteSeconds(stroke, dm->getInitImage()->getData(), dm->getDrawImage()->getData()));
    }
    dm->getDrawRects().clear();
    const double perSample = median(passTimes) / (kSamples - 1);
    const double floorPerSample = median(floorTimes) / (kSamples - 1);
    state.counters["us_per_sample"] = perSample * 1e6;
    state.counters["us_read_write"] = floorPerSample * 1e6;
    state.counters["ratio_vs_read_write"] = perSample / floorPerSample;
    state.counters["pixels_per_sample"] = double(pixels) / (kSamples - 1);
}

// What a refresh without regions costs: a new texture from the whole picture.
double fullUploadSeconds(ge::Image* image) {
    const auto begin = Clock::now();
    ge::Texture2D* texture = ge::create<ge::Texture2D>();
    texture->initWithImage(image);
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

// The whole picture sent into an existing texture.
double wholeRegionSeconds(ge::Image* image, ge::Texture2D* texture) {
    const auto begin = Clock::now();
    texture->updateRegion(image->getData(), kWidth * 4, 0, 0, kWidth, kHeight);
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

// One iteration = three samples of a stroke (untimed) and the refresh that shows them.
void BM_Refresh(benchmark::State& state) {
    const DRAWTYPE type = DRAWTYPE(state.range(0));
    const int radius = int(state.range(1));
    Layer& layer = Layer::get();
    DrawManager* dm = DrawManager::getInstance();
    dm->onDrawBegan(strokePoint(0));
    dm->onDrawImage(layer.sprite, strokePoint(0), layer.start, layer.source, type, radius, true);
    dm->refreshTexture(layer.sprite);  // the sprite gets its own texture once
    int i = 1;
    double refreshSeconds = 0.0;
    size_t refreshedPixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dm->setDrawLockNum(-1000);  // keep onDrawImage from refreshing by itself
        for (int k = 0; k < 3; ++k, i = i % (kSamples - 1) + 1) {
            if (i == 1) dm->onDrawBegan(strokePoint(0));
            dm->onDrawImage(layer.sprite, strokePoint(i), layer.start, layer.source, type, radius,
                            true);
        }
        const DrawDirtyRect area = dm->getPendingRefresh(layer.sprite);
        refreshedPixels += area.isEmpty() ? 0
                                          : size_t(area.right - area.left + 1) *
                                                size_t(area.bottom - area.top + 1);
        state.ResumeTiming();
        const auto begin = Clock::now();
        dm->refreshTexture(layer.sprite);
        refreshSeconds += std::chrono::duration<double>(Clock::now() - begin).count();
    }
    double uploadSeconds = 0.0, wholeSeconds = 0.0;
    for (int k = 0; k < 20; ++k) {
        uploadSeconds += fullUploadSeconds(dm->getInitImage());
        wholeSeconds += wholeRegionSeconds(dm->getInitImage(), layer.sprite->getTexture());
    }
    ge::AutoreleasePool::getInstance().drain();
    const double perRefresh = refreshSeconds / double(state.iterations());
    state.counters["us_per_refresh"] = perRefresh * 1e6;
    state.counters["px_per_refresh"] = double(refreshedPixels) / double(state.iterations());
    state.counters["ns_per_refreshed_px"] =
        perRefresh * 1e9 / (double(refreshedPixels) / double(state.iterations()));
    state.counters["us_full_upload"] = uploadSeconds / 20.0 * 1e6;
    state.counters["ratio_vs_full_upload"] = perRefresh / (uploadSeconds / 20.0);
    state.counters["ratio_vs_whole_region"] = perRefresh / (wholeSeconds / 20.0);
}

void PaintArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"type", "radius"});
    for (int type : {DRAW_COPY, DRAW_COVER, DRAW_CLEAR})
        for (int radius : {25, 50}) b->Args({type, radius});
}

BENCHMARK(BM_StrokeSample)->Apply(PaintArgs)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refresh)->Apply(PaintArgs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
