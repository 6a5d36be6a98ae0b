#include "server/LumoServer.h"

#include "server/HttpService.h"
#include "server/Routes.h"

#include <sched.h>
#include <sys/resource.h>

#include <cstdio>

namespace lumo {

namespace {

std::string urlHost(const std::string& host) {
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

// As many threads as cores this process may run on (not the machine's), at least two.
int threadCount() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    int count = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 2;
    return std::max(2, count);
}

// Every connection is a descriptor; the usual soft limit of 1,024 would refuse clients long
// before memory or time ran short. The limit in force afterwards.
size_t raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        rlim_t wanted = limit.rlim_max;
        limit.rlim_cur = wanted;
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) getrlimit(RLIMIT_NOFILE, &limit);
    }
    return limit.rlim_cur == RLIM_INFINITY ? size_t(1) << 20 : size_t(limit.rlim_cur);
}

StoreLimits storeLimits(const ServerOptions& options) {
    StoreLimits limits;
    limits.waitingReports = options.waitingReports;
    limits.reportTime = options.reportTime;
    return limits;
}

}  // namespace

LumoServer::LumoServer(const ServerOptions& options)
    : options_(options),
      catalogue_(Catalogue::brindlefox()),
      store_(options.storeAddress(), storeLimits(options)),
      icons_(options.iconDir) {}

LumoServer::~LumoServer() {
    stop();
}

bool LumoServer::start() {
    if (http_) return true;
    HttpLimits limits;
    limits.requestTime = options_.requestTime;
    limits.connections = options_.connectionCap(raiseDescriptorLimit());
    auto http = std::make_unique<HttpService>(
        limits, [this](const HttpRequest& req, ReplySink reply) { answer(req, std::move(reply)); });
    port_ = http->bind(options_.host, options_.port, &startError_);
    if (port_ <= 0) return false;
    publicUrl_ = options_.publicUrl.empty()
                     ? "http://" + urlHost(options_.host) + ":" + std::to_string(port_)
                     : options_.publicUrl;
    routes_ = std::make_unique<Routes>(catalogue_, store_, icons_, publicUrl_,
                                       MakerKey(options_.makerKey));
    http_ = std::move(http);
    http_->start(options_.threads > 0 ? options_.threads : threadCount());
    return true;
}

void LumoServer::answer(const HttpRequest& req, ReplySink reply) const {
    if (!options_.logRequests) return routes_->answer(req, std::move(reply));
    routes_->answer(
        req, [method = req.method, path = req.path, reply = std::move(reply)](HttpReply answered) {
            std::printf("%s %s -> %d\n", method.c_str(), path.c_str(), answered.status);
            std::fflush(stdout);
            reply(std::move(answered));
        });
}

void LumoServer::stop() {
    if (!http_) return;
    http_->stop();
    // Reports still being committed and counts still being read answer into the stopped
    // loop; they must be done before the loop and its connections are torn down.
    store_.flush();
}

void LumoServer::wait() {
    if (http_) http_->wait();
}

std::vector<std::string> LumoServer::missingIcons() const {
    std::vector<std::string> missing;
    for (const CatalogueApp& app : catalogue_.apps())
        if (!icons_.exists(app.iconFile)) missing.push_back(app.iconFile);
    return missing;
}

}  // namespace lumo
