// The maker's service misbehaving while a child plays: down, slow, answering 500, garbage or
// a huge body. Frames must keep coming at their usual pace; only a network call made on the
// frame thread could make one frame wait for the service.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "engine/Director.h"
#include "game/service/LumoADManager.h"
#include "tests/support/GameHarness.h"

using namespace vg;

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

enum class Fault { Down, Slow, ServerError, Garbage, HugeBody };

struct FaultCase {
    const char* name;
    Fault fault;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

/// A loopback service that answers every request with the same fault.
class FaultyService {
  public:
    explicit FaultyService(Fault fault) : fault_(fault) {
        auto handler = [this](const httplib::Request&, httplib::Response& res) { answer(res); };
        server_.Get(".*", handler);
        server_.Post(".*", handler);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~FaultyService() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int requests() const { return requests_; }
    /// Requests the service holds at this moment (a slow reply in progress).
    int inFlight() const { return inFlight_; }

  private:
    void answer(httplib::Response& res) {
        ++requests_;
        ++inFlight_;
        switch (fault_) {
            case Fault::Slow:
                for (int i = 0; i < 60 && !stopping_; ++i) std::this_thread::sleep_for(50ms);
                res.set_content("{\"code\":0,\"data\":[]}", "application/json");
                break;
            case Fault::ServerError:
                res.status = 500;
                res.set_content("internal error", "text/plain");
                break;
            case Fault::Garbage:
                res.set_content(std::string("\x89{\"data\":[{\"app_image\":\0\xff]]", 28),
                                "application/json");
                break;
            case Fault::HugeBody:
                res.set_content(std::string(24u << 20, 'x'), "application/json");
                break;
            case Fault::Down:
                break;
        }
        --inFlight_;
    }

    Fault fault_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::atomic<int> inFlight_{0};
};

/// A closed loopback port: connections are refused at once.
const char* kDownUrl = "http://127.0.0.1:9";

class ServiceFaults : public ::testing::TestWithParam<FaultCase> {
  protected:
    /// Runs one frame, paced to roughly real time so replies land while the child plays.
    void frame() {
        auto start = Clock::now();
        game_.step(1.f / 60.f);
        auto spent = Clock::now() - start;
        longest_ = std::max(longest_, spent);
        if (spent > 50ms) ++slowFrames_;
        if (service_ && service_->inFlight() > 0) ++framesWhileWaiting_;
        std::this_thread::sleep_until(start + 8ms);
    }
    void play(float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) frame();
    }
    void tapNode(const char* path) {
        game_.tapNode(path);
        frame();
    }

    std::unique_ptr<FaultyService> service_;
    GameHarness game_;
    Clock::duration longest_{};
    int slowFrames_ = 0;
    int framesWhileWaiting_ = 0;
};

TEST_P(ServiceFaults, FramesKeepComingWhileTheServiceMisbehaves) {
    if (GetParam().fault != Fault::Down)
        service_ = std::make_unique<FaultyService>(GetParam().fault);
    LumoADManager::getInstance()->setBaseUrl(service_ ? service_->url() : kDownUrl);
    game_.launch();
    play(6.f);
    tapNode("start");  // the story, then the map with its app panel
    play(9.f);
    tapNode("next");
    play(2.f);
    tapNode("btn_set_on");
    play(0.6f);
    tapNode("app_btn");  // the more-games list asks the service again
    play(3.f);
    tapNode("fanhui/fanhui");
    play(1.f);

    EXPECT_EQ(game_.currentScene(), 4) << "the play went on to the map";
    if (service_) {
        EXPECT_GT(service_->requests(), 0) << "the service was never asked";
    }
    if (GetParam().fault == Fault::Slow) {
        EXPECT_GT(framesWhileWaiting_, 60) << "no frames ran while a reply was outstanding";
    }
    // Building a screen may take a frame of a few hundred ms on a busy machine; a frame held
    // by a slow reply (3 s) or a 24 MiB body read on the frame thread would pass this bound.
    auto longestMs = std::chrono::duration_cast<std::chrono::milliseconds>(longest_).count();
    EXPECT_LT(longestMs, 1500) << "a frame waited for the network";
    RecordProperty("longest_frame_ms", int(longestMs));
    RecordProperty("frames_over_50ms", slowFrames_);
    std::printf("%s: longest frame %lld ms, %d frames over 50 ms, %d frames while waiting\n",
                GetParam().name, (long long)longestMs, slowFrames_, framesWhileWaiting_);
}

const FaultCase kFaults[] = {
    {"down", Fault::Down},       {"slow", Fault::Slow},          {"error500", Fault::ServerError},
    {"garbage", Fault::Garbage}, {"huge_body", Fault::HugeBody},
};

INSTANTIATE_TEST_SUITE_P(Service, ServiceFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& test) {
                             return std::string(test.param.name);
                         });

}  // namespace
