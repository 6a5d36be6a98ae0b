#pragma once

#include "server/Catalogue.h"
#include "server/HttpMessages.h"
#include "server/IconFolder.h"
#include "server/ReportStore.h"
#include "server/ServerOptions.h"

#include <memory>
#include <string>
#include <vector>

namespace lumo {

class HttpService;
class Routes;

// The whole service: binds, answers on its own threads, and stops on request.
class LumoServer {
  public:
    // Opens the report database; throws std::runtime_error when it cannot.
    explicit LumoServer(const ServerOptions& options);
    ~LumoServer();
    LumoServer(const LumoServer&) = delete;
    LumoServer& operator=(const LumoServer&) = delete;

    // Binds and starts answering in the background; false when the address cannot be bound
    // (startError() says why).
    bool start();
    const std::string& startError() const { return startError_; }
    void stop();
    // Blocks until the server stops.
    void wait();

    int port() const { return port_; }
    const std::string& publicUrl() const { return publicUrl_; }
    // Icon files the catalogue names that the icon folder lacks.
    std::vector<std::string> missingIcons() const;

  private:
    void answer(const HttpRequest& req, ReplySink reply) const;

    ServerOptions options_;
    Catalogue catalogue_;
    ReportStore store_;
    IconFolder icons_;
    std::unique_ptr<Routes> routes_;
    std::unique_ptr<HttpService> http_;
    int port_ = -1;
    std::string publicUrl_;
    std::string startError_;
};

}  // namespace lumo
