#include "server/LumoServer.h"

#include "server/Routes.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>

namespace lumo {

namespace {

// The game's reports are a few dozen bytes; anything much larger is not one of them.
constexpr size_t kMaxBodyBytes = 4096;

std::string urlHost(const std::string& host) {
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

}  // namespace

LumoServer::LumoServer(const ServerOptions& options)
    : options_(options),
      catalogue_(Catalogue::brindlefox()),
      store_(options.dbPath),
      icons_(options.iconDir),
      http_(std::make_unique<httplib::Server>()) {}

LumoServer::~LumoServer() {
    stop();
}

bool LumoServer::start() {
    if (listener_.joinable()) return true;
    http_->set_payload_max_length(kMaxBodyBytes);
    port_ = options_.port == 0
                ? http_->bind_to_any_port(options_.host)
                : (http_->bind_to_port(options_.host, options_.port) ? options_.port : -1);
    if (port_ <= 0) return false;
    publicUrl_ = options_.publicUrl.empty()
                     ? "http://" + urlHost(options_.host) + ":" + std::to_string(port_)
                     : options_.publicUrl;
    routes_ = std::make_unique<Routes>(catalogue_, store_, icons_, publicUrl_);
    routes_->install(*http_);
    if (options_.logRequests) setUpLogging();
    listenerDone_ = false;
    listener_ = std::thread([this] {
        http_->listen_after_bind();
        listenerDone_ = true;
    });
    return true;
}

void LumoServer::stop() {
    if (!listener_.joinable()) return;
    // A stop that comes before the accept loop is up would be lost, so wait for it first.
    while (!http_->is_running() && !listenerDone_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http_->stop();
    listener_.join();
}

void LumoServer::wait() {
    if (listener_.joinable()) listener_.join();
}

std::vector<std::string> LumoServer::missingIcons() const {
    std::vector<std::string> missing;
    for (const CatalogueApp& app : catalogue_.apps())
        if (!icons_.exists(app.iconFile)) missing.push_back(app.iconFile);
    return missing;
}

void LumoServer::setUpLogging() {
    http_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::printf("%s %s -> %d\n", req.method.c_str(), req.path.c_str(), res.status);
        std::fflush(stdout);
    });
}

}  // namespace lumo
