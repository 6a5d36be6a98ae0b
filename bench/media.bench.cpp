// Costs of the engine's media pieces on the headless software renderer: a particle
// emitter's update + one-batch draw, parsing a layout file and building its node tree,
// scrolling a table view through its cells, and decoding a PNG (an honest one, and a small
// icon whose image data floods on past the picture). One iteration is one frame or one load.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EmitterDef.h"
#include "engine/Image.h"
#include "engine/LayoutBuilder.h"
#include "engine/LayoutParser.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/RenderView.h"
#include "engine/Scene.h"
#include "engine/TableView.h"
#include "engine/Texture2D.h"
#include "tests/support/PngBuilder.h"

namespace {

// Fixed step of one sixtieth of a second, so the simulated time does not depend on how fast the
// machine runs.
constexpr float kDt = 1.f / 60.f;

// Starts each benchmark from a reset director with an empty running scene. The 768 x 1024 headless
// view is made only when the director has none after the reset.
ge::Scene* freshScene() {
    ge::setLogQuiet(true);
    ge::Director* director = ge::Director::getInstance();
    director->reset();
    if (!director->getRenderView())
        director->setRenderView(ge::RenderView::createHeadless(768, 1024));
    ge::Scene* scene = ge::Scene::create();
    director->runWithScene(scene);
    return scene;
}

// A 16 x 16 white picture written once to the temp folder.
std::string sparkPicture() {
    std::string path = "/tmp/ge_bench_spark.png";
    ge::Image* image = new ge::Image();
    image->initEmpty(16, 16);
    // Filling every byte with 255 gives white at full opacity without having to know the channel
    // order.
    for (size_t i = 0; i < image->getDataLen(); ++i) image->getData()[i] = 255;
    image->saveToPNG(path);
    // The image was made with plain new and not autoreleased, so its reference is dropped by hand.
    image->release();
    return path;
}

void BM_ParticleFrame(benchmark::State& state) {
    ge::Random::current().seed(1);
    ge::Scene* scene = freshScene();
    ge::EmitterDef def;
    def.maxParticles = int(state.range(0));
    def.life = 2.f;
    def.emissionRate = float(def.maxParticles) / def.life;
    def.speed = 120.f;
    def.angleVar = 180.f;
    def.startSize = 24.f;
    def.endSize = 4.f;
    def.texture = sparkPicture();
    ge::ParticleSystem* system = ge::ParticleSystem::createWithDef(def);
    system->setPosition(384, 512);
    scene->addChild(system);
    for (int i = 0; i < 150; ++i) ge::Director::getInstance()->mainLoop(kDt);  // fill the pool
    for (auto _ : state) ge::Director::getInstance()->mainLoop(kDt);
    state.counters["particles"] = system->getParticleCount();
    ge::Director::getInstance()->reset();
}
BENCHMARK(BM_ParticleFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Each of the `count` nodes carries one sprite child, so with the root a count of 100 gives 201
// nodes.
std::string layoutWithNodes(int count) {
    std::string json = R"({"root": {"type": "node", "name": "root", "children": [)";
    for (int i = 0; i < count; ++i) {
        json += std::string(i ? "," : "") + R"({"type": "node", "name": "n)" + std::to_string(i) +
                R"(", "x": 10, "y": 20, "scale": [1, 2], "color": [1, 2, 3], "children": [
                {"type": "sprite", "name": "s", "anchor": [0, 0]}]})";
    }
    return json + "]}}";
}

void BM_LayoutParseAndBuild(benchmark::State& state) {
    freshScene();
    // Built once outside the loop, so composing the text is not timed.
    std::string json = layoutWithNodes(int(state.range(0)));
    for (auto _ : state) {
        ge::LayoutDef def;
        std::string error;
        ge::LayoutParser::parse(json, def, error);
        ge::Node* root = ge::LayoutBuilder::build(def.root);
        benchmark::DoNotOptimize(root);
        // No frame runs in this loop, so the pool is drained by hand; autoreleased objects would
        // otherwise pile up across iterations.
        ge::AutoreleasePool::getInstance().drain();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(json.size()));
}
BENCHMARK(BM_LayoutParseAndBuild)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

class Rows : public ge::TableSource {
  public:
    ge::Size cellSize(ge::TableView*, int) override { return ge::Size(300, 80); }
    ge::TableCell* cellAt(ge::TableView* table, int) override {
        // Prefers a recycled cell and creates one only when none is waiting, so the benchmark
        // exercises reuse.
        ge::TableCell* cell = table->dequeueCell();
        return cell ? cell : ge::TableCell::create();
    }
    int cellCount(ge::TableView*) override { return 500; }
};

void BM_TableScrollStep(benchmark::State& state) {
    ge::Scene* scene = freshScene();
    // The table gets a pointer to this local, so the director is reset before the function
    // returns.
    Rows rows;
    ge::TableView* table = ge::TableView::create(&rows, ge::Size(300, 800));
    scene->addChild(table);
    table->reloadData();
    float y = table->minContainerOffset().y;
    for (auto _ : state) {
        // At 7 points a step, an 80 point row goes by every 11 or 12 steps.
        y += 7.f;
        // Jumps back to the far end once past 0, so the loop can run for any number of iterations.
        if (y > 0.f) y = table->minContainerOffset().y;
        table->setContentOffset(ge::Vec2(0, y));
    }
    ge::Director::getInstance()->reset();
}
BENCHMARK(BM_TableScrollStep)->Unit(benchmark::kMicrosecond);

}  // namespace

// Arguments: the side of a square RGBA picture, and the megabytes of zeros its image data
// goes on inflating past the last row (refused now; decoded after the flood before).
void BM_DecodePng(benchmark::State& state) {
    ge::setLogQuiet(true);
    static std::map<std::pair<int64_t, int64_t>, std::vector<uint8_t>> made;
    const auto key = std::make_pair(state.range(0), state.range(1));
    if (!made.count(key)) {
        const png_builder::Header header{uint32_t(key.first), uint32_t(key.first), 8, 6, 0};
        made[key] = png_builder::png(header, size_t(key.second) << 20);
    }
    const std::vector<uint8_t>& png = made[key];
    for (auto _ : state) {
        ge::Image* image = new ge::Image();
        benchmark::DoNotOptimize(image->initWithEncodedData(png.data(), png.size()));
        image->release();
    }
    state.counters["encoded_kb"] = double(png.size()) / 1024.0;
}
BENCHMARK(BM_DecodePng)
    ->Args({64, 0})
    ->Args({1024, 0})
    ->Args({64, 64})
    ->Args({64, 1024})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
