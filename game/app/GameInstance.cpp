#include "game/app/GameInstance.h"

#include <cstdlib>

#include "engine/Director.h"
#include "engine/RunState.h"
#include "engine/Scheduler.h"
#include "game/app/GameApp.h"

namespace vg {

namespace {
// What the C library's draws start from in a new process.
constexpr unsigned kFreshProcessSeed = 1;
}  // namespace

GameInstance::GameInstance() {
    std::srand(kFreshProcessSeed);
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
