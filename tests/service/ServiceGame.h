/*
 * Joins a headless game to a test service, so that a test can drive frames and network replies
 * together. The constructor points the shared LumoADManager at the given address, and runUntil
 * then alternates between delivering finished HTTP requests and stepping the game. The static
 * helpers read the running scene and picture names.
 */
#pragma once
// The headless game (built resources, recording host) pointed at a loopback service.
#include <chrono>
#include <string>
#include <thread>

#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "game/service/LumoADManager.h"
#include "tests/service/ServiceTestKit.h"
#include "tests/support/GameHarness.h"

namespace service_test {

class ServiceGame {
  public:
    explicit ServiceGame(const std::string& serviceUrl) {
        vg::LumoADManager::getInstance()->setBaseUrl(serviceUrl);
    }
    GameHarness& harness() { return game_; }
    /// Runs frames (real time passes too, for the network) until `done` or the limit.
    bool runUntil(const std::function<bool()>& done, float seconds = 10.f) {
        // The limit is in real time, not in game time, since replies arrive by the wall clock.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            ge::HttpClient::getInstance()->dispatchCompletions();
            game_.step(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, so a condition met during the last round still counts.
        return done();
    }
    static ge::Scene* scene() { return ge::Director::getInstance()->getRunningScene(); }
    static std::string pictureOf(ge::Node* node) { return node ? node->getPictureFile() : ""; }
    static bool endsWith(const std::string& text, const std::string& tail) {
        // The length is checked first because the unsigned subtraction would wrap round when the
        // text is shorter than the tail.
        return text.size() >= tail.size() &&
               text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }

  private:
    GameHarness game_;
};

}  // namespace service_test
