#include "game/app/GameInstance.h"

#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/RunState.h"
#include "engine/Scheduler.h"
#include "game/app/GameApp.h"

namespace vg {

namespace {
// What the game's draws start from in a new process.
constexpr unsigned kFreshProcessSeed = 1;
}  // namespace

GameInstance::GameInstance() {
    // A run left unended before this one must not hand on where its draws had got to.
    ge::Random::current().seed(kFreshProcessSeed);
}

GameInstance::~GameInstance() {
    end();
}

void GameInstance::launch() {
    ge::Director::getInstance()->getScheduler()->adoptCurrentThreadAsFrameThread();
    GameApp::onLaunch();
}

void GameInstance::end() {
    if (ended_) return;
    ended_ = true;
    ge::RunState::current().tearDown();
}

}  // namespace vg
