#include "server/HttpService.h"

#include "server/HttpSession.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace lumo {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

constexpr int kAcceptBatch = 256;
// Connections let in past the cap while the ones pushed out to make room are still closing.
constexpr size_t kClosingSlack = 64;

const std::string kFullBody = R"({"code":503,"msg":"too many connections"})";
const std::string kFull =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json; charset=utf-8\r\n"
    "Content-Length: " +
    std::to_string(kFullBody.size()) + "\r\nRetry-After: 1\r\nConnection: close\r\n\r\n" +
    kFullBody;

// Tells a client past the cap so in one write that never waits, then closes; what it already
// sent is read first, so the close does not reset the connection before the answer is read.
void refuseFull(tcp::socket& socket) {
    boost::system::error_code ignored;
    socket.non_blocking(true, ignored);
    socket.send(asio::buffer(kFull), 0, ignored);
    socket.shutdown(tcp::socket::shutdown_send, ignored);
    char sink[4096];
    for (int i = 0; i < 4 && socket.receive(asio::buffer(sink), 0, ignored) > 0; ++i) {
    }
    socket.close(ignored);
}

}  // namespace

struct HttpService::State {
    State(HttpLimits l, RequestHandler h) : limits(l), handler(std::move(h)) {}

    void accept();
    void serve(tcp::socket socket);

    HttpLimits limits;
    RequestHandler handler;
    // Before io: sessions destroyed with io's pending work still count themselves out.
    std::atomic<size_t> connections{0};
    WaitingSessions waiting;
    asio::io_context io;
    tcp::acceptor acceptor{io};
    asio::steady_timer retry{io};
    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable stopped;
    bool done = false;
};

void HttpService::State::serve(tcp::socket socket) {
    // Full: the connection that has waited longest for a request makes room; when every
    // one is busy with a request, the newcomer is told so.
    size_t open = connections.load();
    if (open >= limits.connections) {
        std::shared_ptr<HttpSession> oldest =
            open < limits.connections + kClosingSlack ? waiting.takeOldest() : nullptr;
        if (!oldest) return refuseFull(socket);
        oldest->evict();
    }
    boost::system::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    std::make_shared<HttpSession>(std::move(socket), limits, handler, connections, waiting)
        ->start();
}

void HttpService::State::accept() {
    // Each connection gets a strand of its own, so its handlers never run side by side.
    acceptor.async_accept(asio::make_strand(io),
                          [this](boost::system::error_code error, tcp::socket socket) {
                              if (error == asio::error::operation_aborted) return;
                              if (error) {
                                  // Out of descriptors, most likely: wait for some to be freed
                                  // instead of spinning.
                                  retry.expires_after(std::chrono::milliseconds(50));
                                  retry.async_wait([this](boost::system::error_code e) {
                                      if (!e) accept();
                                  });
                                  // The timer alone restarts the chain here; going on would serve
                                  // a socket that never connected and start a second chain.
                                  return;
                              }
                              serve(std::move(socket));
                              // A burst of new clients waits in the kernel's queue; one accept per
                              // turn of the loop would leave them there behind every busy
                              // connection's work, so take a batch.
                              for (int taken = 0; taken < kAcceptBatch; ++taken) {
                                  tcp::socket next(asio::make_strand(io));
                                  acceptor.accept(next, error);
                                  // An empty queue reports an error at once, as bind() made the
                                  // acceptor non-blocking. Other errors end the batch too, and a
                                  // lasting one comes back through the next async_accept.
                                  if (error) break;
                                  serve(std::move(next));
                              }
                              accept();
                          });
}

HttpService::HttpService(HttpLimits limits, RequestHandler handler)
    : state_(std::make_unique<State>(limits, std::move(handler))) {}

HttpService::~HttpService() {
    stop();
}

int HttpService::bind(const std::string& host, int port, std::string* reason) {
    boost::system::error_code error;
    auto failed = [&](const char* step) {
        if (reason) *reason = std::string(step) + ": " + error.message();
        return -1;
    };
    tcp::resolver resolver(state_->io);
    auto found =
        resolver.resolve(host, std::to_string(port), tcp::resolver::numeric_service, error);
    if (error) return failed("not an address");
    if (found.empty()) return failed("no address");
    tcp::endpoint endpoint = found.begin()->endpoint();
    tcp::acceptor& acceptor = state_->acceptor;
    const char* step = "cannot open a socket";
    acceptor.open(endpoint.protocol(), error);
    if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (!error) step = "cannot bind";
    if (!error) acceptor.bind(endpoint, error);
    if (!error) step = "cannot listen";
    if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (!error) acceptor.non_blocking(true, error);  // so a batch of accepts stops when empty
    if (error) {
        int code = failed(step);
        boost::system::error_code ignored;
        acceptor.close(ignored);
        return code;
    }
    return acceptor.local_endpoint().port();
}

void HttpService::start(int threads) {
    // Joined threads stay in the vector, so start() also does nothing after a stop().
    if (!state_->threads.empty()) return;
    // run() returns when it has no work, so an accept must be pending before the first thread
    // enters it.
    state_->accept();
    for (int i = 0; i < std::max(1, threads); ++i)
        state_->threads.emplace_back([this] { state_->io.run(); });
}

void HttpService::stop() {
    // The lock is held through the joins, so a second caller returns only once the threads have
    // ended. None of those threads may call this, as it would be joining itself.
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (state_->done) return;
    state_->io.stop();
    for (std::thread& thread : state_->threads) thread.join();
    state_->done = true;
    state_->stopped.notify_all();
}

void HttpService::wait() {
    std::unique_lock<std::mutex> lock(state_->mutex);
    // The flag covers a stop() that finished before this call, as well as spurious wake-ups.
    state_->stopped.wait(lock, [this] { return state_->done; });
}

}  // namespace lumo
