// Brush painting speed on a 768 x 1024 layer: cost of one stroke sample (stamps + pass)
// against the bare cost of reading and writing the pixels it covers (the same visits in the
// fewest runs, a memcpy for a copy), and cost of one texture refresh (only the painted
// rectangle) against a full-picture upload.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/RenderView.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "game/paint/DrawManager.h"

using namespace vg;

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

struct RowSpan {
    int y, from, to;
};

std::vector<RowSpan> stampRows(const std::vector<DrawRect>& rects, int radius) {
    std::vector<RowSpan> rows;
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
            if (from <= to) rows.push_back({y, from, to});
        }
    }
    return rows;
}

// The same pixel visits as fewest runs: a pixel covered by n stamps appears in n runs, and
// on each row layer k holds the stretches covered at least k times. A one-column strip is
// then no longer a run of its own but part of the row it lies in, as the pass paints it.
std::vector<Span> mergedRuns(const std::vector<RowSpan>& rows) {
    std::vector<Span> runs;
    std::vector<int> depth(size_t(kWidth) + 1);
    std::vector<RowSpan> sorted = rows;
    std::sort(sorted.begin(), sorted.end(),
              [](const RowSpan& a, const RowSpan& b) { return a.y < b.y; });
    for (size_t i = 0; i < sorted.size();) {
        const int y = sorted[i].y;
        std::fill(depth.begin(), depth.end(), 0);
        int deepest = 0;
        for (; i < sorted.size() && sorted[i].y == y; ++i) {
            ++depth[size_t(sorted[i].from)];
            --depth[size_t(sorted[i].to) + 1];
        }
        for (int x = 0, d = 0; x < kWidth; ++x) {
            d += depth[size_t(x)];
            depth[size_t(x)] = d;
            deepest = std::max(deepest, d);
        }
        depth[size_t(kWidth)] = 0;
        for (int layer = 1; layer <= deepest; ++layer)
            for (int x = 0; x < kWidth;) {
                if (depth[size_t(x)] < layer) {
                    ++x;
                    continue;
                }
                const int from = x;
                while (x < kWidth && depth[size_t(x)] >= layer) ++x;
                runs.push_back({(size_t(from) + size_t(kWidth) * (kHeight - y)) * 4, x - from});
            }
    }
    return runs;
}

size_t pixelsOf(const std::vector<Span>& spans) {
    size_t n = 0;
    for (const Span& span : spans) n += size_t(span.count);
    return n;
}

// Reads both pictures and writes the start picture over a run, which is what any blend of
// the run must at least do: two pixels a step, or eight where the CPU has AVX2.
void readWriteWords(uint8_t* s, const uint8_t* d, int count) {
    int i = 0;
    for (; i + 2 <= count; i += 2) {
        uint64_t a, b;
        std::memcpy(&a, s + i * 4, 8);
        std::memcpy(&b, d + i * 4, 8);
        a ^= b;
        std::memcpy(s + i * 4, &a, 8);
    }
    if (i < count) {
        uint32_t a, b;
        std::memcpy(&a, s + i * 4, 4);
        std::memcpy(&b, d + i * 4, 4);
        a ^= b;
        std::memcpy(s + i * 4, &a, 4);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void readWriteAvx2(uint8_t* s, const uint8_t* d, int count) {
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i * 4));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i * 4));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(s + i * 4), _mm256_xor_si256(a, b));
    }
    readWriteWords(s + i * 4, d + i * 4, count - i);
}
#endif

void readWriteRun(uint8_t* s, const uint8_t* d, int count) {
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return readWriteAvx2(s, d, count);
#endif
    readWriteWords(s, d, count);
}

// The floor: every pixel visit of the pass, over the merged runs, at the cost of memory
// alone: a copy is a memcpy, a blend reads both pictures and writes one.
double floorSeconds(const std::vector<std::vector<Span>>& stroke, DRAWTYPE type, uint8_t* start,
                    const uint8_t* source) {
    const auto begin = Clock::now();
    for (const auto& runs : stroke)
        for (const Span& run : runs) {
            if (type == DRAW_COPY)
                std::memcpy(start + run.offset, source + run.offset, size_t(run.count) * 4);
            else
                readWriteRun(start + run.offset, source + run.offset, run.count);
        }
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

// The merged runs of every sample of the stroke; empty if they would not visit exactly the
// pixels of the stamps.
std::vector<std::vector<Span>> strokeRuns(DrawManager* dm, int radius) {
    std::vector<std::vector<Span>> stroke;
    for (int i = 1; i < kSamples; ++i) {
        dm->getDrawRects().clear();
        dm->onDecodeDrawImage(strokePoint(i - 1), strokePoint(i));
        const std::vector<RowSpan> rows = stampRows(dm->getDrawRects(), radius);
        size_t visits = 0;
        for (const RowSpan& row : rows) visits += size_t(row.to - row.from + 1);
        stroke.push_back(mergedRuns(rows));
        if (pixelsOf(stroke.back()) != visits) return {};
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
    const auto stroke = strokeRuns(dm, radius);
    if (stroke.empty()) {
        state.SkipWithError("the floor's runs miss pixels of the stamps");
        return;
    }
    size_t pixels = 0, runs = 0;
    for (const auto& spans : stroke) {
        pixels += pixelsOf(spans);
        runs += spans.size();
    }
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
        floorTimes.push_back(floorSeconds(stroke, type, dm->getInitImage()->getData(),
                                          dm->getDrawImage()->getData()));
    }
    dm->getDrawRects().clear();
    const double perSample = median(passTimes) / (kSamples - 1);
    const double floorPerSample = median(floorTimes) / (kSamples - 1);
    state.counters["us_per_sample"] = perSample * 1e6;
    state.counters["us_read_write"] = floorPerSample * 1e6;
    state.counters["ratio_vs_read_write"] = perSample / floorPerSample;
    state.counters["pixels_per_sample"] = double(pixels) / (kSamples - 1);
    state.counters["runs_per_sample"] = double(runs) / (kSamples - 1);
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
