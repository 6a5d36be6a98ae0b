#pragma once

#include "server/HttpLimits.h"
#include "server/HttpMessages.h"

#include <memory>
#include <string>

namespace lumo {

// HTTP/1.1 on an event loop shared by a few threads: every connection costs a little memory
// and no thread, so thousands of slow or idle clients cannot starve the others.
class HttpService {
  public:
    HttpService(HttpLimits limits, RequestHandler handler);
    ~HttpService();
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    // Binds host:port (0 picks a free port); the bound port, or -1 when it cannot be bound,
    // with the system's reason in `reason` when given.
    int bind(const std::string& host, int port, std::string* reason = nullptr);
    // Starts answering on that many threads of its own.
    void start(int threads);
    // Stops answering and closes every connection; safe to call more than once.
    void stop();
    // Blocks until stop() has been called and the threads are done.
    void wait();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace lumo
