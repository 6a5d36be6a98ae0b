#pragma once
// Asynchronous HTTP on a worker thread (libcurl). Completions run on the frame thread
// during Director::mainLoop. Only http and https, also on redirects; bounded time and size.
#include <cstddef>
#include <memory>

#include "engine/HttpMessages.h"

namespace ge {

class HttpClient {
  public:
    static HttpClient* getInstance();
    /// Queues the request. A URL that is not http(s) completes at once as failed (on the
    /// next frame), without touching the network.
    void send(HttpRequest request);
    void setConnectTimeout(float seconds);  ///< default 10
    void setTotalTimeout(float seconds);    ///< default 30
    void setMaxBodyBytes(size_t bytes);     ///< default 8 MiB; larger replies fail
    /// Runs finished requests' completions (the director calls it every frame).
    void dispatchCompletions();
    size_t getPendingCount() const;
    /// Cancels what is in flight and joins the worker; completions are dropped. A later
    /// send() starts a new worker.
    void shutdown();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

  private:
    HttpClient();
    ~HttpClient();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ge
