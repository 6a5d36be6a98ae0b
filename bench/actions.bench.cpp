// Cost of one frame of action updates with 10,000 running actions (no drawing): a mix of
// the kinds the game runs all the time (moves in sequences, rotations, eased scales, fades).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace {

// Hangs 10,000 nodes on one scene, gives each an endless action and times nothing but
// ActionManager::update at a fixed step of 1/60 s. The index modulo 4 picks the kind of action, so
// each kind gets 2,500 nodes. Every action is wrapped in RepeatForever, which keeps the load from
// shrinking while the frames run.
constexpr int kActions = 10000;

ge::Action* actionFor(int i) {
    switch (i % 4) {
        case 0: {
            ge::MoveBy* go = ge::MoveBy::create(0.4f, ge::Vec2(30, 10));
            // The reverse moves by (-30, -10), so a node is back at its start after each 0.8 s
            // cycle and does not drift away.
            return ge::RepeatForever::create(ge::Sequence::create({go, go->reverse()}));
        }
        case 1:
            return ge::RepeatForever::create(ge::RotateBy::create(1.f, 360.f));
        case 2:
            return ge::RepeatForever::create(ge::Sequence::create(
                {ge::EaseBackOut::create(ge::ScaleTo::create(0.3f, 1.2f)),
                 ge::EaseExponentialIn::create(ge::ScaleTo::create(0.3f, 1.f))}));
        default:
            return ge::RepeatForever::create(
                ge::Sequence::create({ge::FadeOut::create(0.5f), ge::FadeIn::create(0.5f)}));
    }
}

void BM_ActionFrame(benchmark::State& state) {
    ge::setLogQuiet(true);
    ge::Director* director = ge::Director::getInstance();
    director->reset();
    ge::Scene* scene = ge::Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < kActions; ++i) {
        ge::Node* node = ge::Node::create();
        scene->addChild(node);
        node->runAction(actionFor(i));
    }
    ge::ActionManager* actions = director->getActionManager();
    // Drained before the loop, so that releasing the objects left over from setup is not charged
    // to a timed update.
    ge::AutoreleasePool::getInstance().drain();
    for (auto _ : state) actions->update(1.f / 60.f);
    state.counters["actions"] = double(actions->getNumberOfRunningActions());
    director->reset();
}
// 600 updates of 1/60 s make 10 s of action time, or 12.5 cycles of the 0.8 s move.
BENCHMARK(BM_ActionFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
