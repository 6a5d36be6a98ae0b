#pragma once
// Loopback services for the client's tests: the real reference service, and a scripted
// one that answers each path with a fixed status and body and records what it was sent.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/HttpClient.h"
#include "server/Catalogue.h"
#include "server/LumoServer.h"
#include "tests/support/ScratchFolders.h"

namespace service_test {

/// The discovered tests may not carry the whole test environment (a list-valued property
/// keeps only its first entry), so the defaults are set here; values given win.
inline const bool kEnvironmentReady = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("VG_RES_DIR", SERVICE_TEST_RES_DIR, 0);
    return true;
}();

const char* const kGamePackage = "com.brindlefox.VanityGlowParlor";

inline std::string scratchFile(const std::string& name) {
    static const std::string folder = vgtest::makeScratchFolder("vg_service_");
    return folder + "/" + name;
}

/// Runs the frame thread's side of the HTTP client until `done` or a real-time limit.
inline bool pumpUntil(const std::function<bool()>& done, double seconds = 10.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
        ge::HttpClient::getInstance()->dispatchCompletions();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ge::HttpClient::getInstance()->dispatchCompletions();
    return done();
}

/// The reference service with its own database, on an ephemeral loopback port.
class RealService {
  public:
    RealService() : server_(options()) { started_ = server_.start(); }
    /// The client's idle keep-alive connection would hold the server's stop for seconds.
    ~RealService() { ge::HttpClient::getInstance()->shutdown(); }
    bool started() const { return started_; }
    std::string url() const { return server_.publicUrl(); }
    /// Count of a report kind from /stats.json, -1 when unreadable.
    long long count(const std::string& kind) const {
        httplib::Client client("127.0.0.1", server_.port());
        auto res =
            client.Get("/stats.json", {{"Authorization", std::string("Bearer ") + kMakerKey}});
        if (!res || res->status != 200) return -1;
        const std::string key = "\"" + kind + "\":";
        size_t at = res->body.find(key);
        return at == std::string::npos ? -1 : std::atoll(res->body.c_str() + at + key.size());
    }

  private:
    static constexpr const char* kMakerKey = "service-test-maker-key-1";
    static lumo::ServerOptions options() {
        static std::atomic<int> serial{0};
        lumo::ServerOptions o;
        o.port = 0;
        o.dbPath = scratchFile("reports" + std::to_string(serial++) + ".db");
        o.iconDir = LUMO_TEST_ICON_DIR;
        o.makerKey = kMakerKey;
        return o;
    }
    lumo::LumoServer server_;
    bool started_ = false;
};

/// One scripted answer.
struct Reply {
    int status = 200;
    std::string body;
    std::string type = "application/json";
    /// Answered only once the test calls ScriptedService::letHeldRepliesGo (a slow service).
    bool held = false;
};

/// A loopback server that answers paths from a table and records each request's body.
class ScriptedService {
  public:
    ScriptedService() {
        auto answer = [this](const httplib::Request& req, httplib::Response& res) {
            Reply reply;
            bool known = false;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                bodies_[req.path].push_back(req.body);
                auto found = replies_.find(req.path);
                if ((known = found != replies_.end())) reply = found->second;
            }
            if (!known) {
                res.status = 404;
                return;
            }
            if (reply.held) {
                // Bounded, so that a test that forgets to let go cannot hang.
                std::unique_lock<std::mutex> lock(mutex_);
                letGo_.wait_for(lock, std::chrono::seconds(60), [this] { return heldGo_; });
            }
            res.status = reply.status;
            res.set_content(reply.body, reply.type.c_str());
        };
        http_.Get(".*", answer);
        http_.Post(".*", answer);
        // One request per connection, so that stopping never waits for an idle client.
        http_.set_keep_alive_max_count(1);
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ScriptedService() { stop(); }
    void stop() {
        letHeldRepliesGo();
        http_.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void reply(const std::string& path, const Reply& r) {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[path] = r;
    }
    std::vector<std::string> bodies(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        return bodies_[path];
    }
    size_t requestCount(const std::string& path) { return bodies(path).size(); }
    /// Sends every held reply, now and from now on.
    void letHeldRepliesGo() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            heldGo_ = true;
        }
        letGo_.notify_all();
    }

  private:
    httplib::Server http_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable letGo_;
    bool heldGo_ = false;
    std::map<std::string, Reply> replies_;
    std::map<std::string, std::vector<std::string>> bodies_;
};

/// A catalogue app named `stem` with package "com.brindlefox.<stem>".
inline lumo::CatalogueApp app(const std::string& stem) {
    return {stem, "https://brindlefox.example/apps/" + stem, std::string("com.brindlefox.") + stem,
            "puddle_jump_pets.png"};
}

/// A list reply of `count` apps with this game at 1-based place `ownAt` (0: nowhere).
inline std::string listReply(int count, int ownAt, const std::string& iconBase) {
    std::vector<lumo::CatalogueApp> apps;
    for (int k = 1; k <= count; ++k)
        apps.push_back(app(k == ownAt ? "VanityGlowParlor" : "App" + std::to_string(k)));
    return lumo::Catalogue(apps).listReply(iconBase, 1000);
}

}  // namespace service_test
