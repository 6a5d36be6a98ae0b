#pragma once
// One HTTP request over the browser's fetch (emscripten_fetch), for the web build's
// HttpClient. The browser calls back between frames; the transfer only records what it
// learns there, and HttpClient's frame hook polls it, so completions run on the frame.
#include <string>
#include <vector>

#include "engine/HttpMessages.h"
#include "engine/HttpRules.h"

struct emscripten_fetch_t;

namespace ge {

class FetchTransfer {
  public:
    FetchTransfer(HttpRequest request, const HttpLimits& limits, double nowMs);
    ~FetchTransfer();  ///< aborts a transfer still running
    FetchTransfer(const FetchTransfer&) = delete;
    FetchTransfer& operator=(const FetchTransfer&) = delete;

    /// Hands the request to the browser; false when it would not take it.
    bool start();
    /// Enforces the total time-out; true once the response is ready.
    bool poll(double nowMs);
    HttpResponse takeResponse() { return std::move(response_); }
    HttpRequest& getRequest() { return request_; }

  private:
    static void onSuccess(emscripten_fetch_t* fetch);
    static void onError(emscripten_fetch_t* fetch);
    static void onProgress(emscripten_fetch_t* fetch);
    static void onReadyStateChange(emscripten_fetch_t* fetch);
    static FetchTransfer* owner(emscripten_fetch_t* fetch);

    void finish(bool gotReply);
    void abortWith(const std::string& why);
    void close();
    bool finalUrlAllowed() const;
    std::string timedOutText() const;

    HttpRequest request_;
    HttpLimits limits_;
    double startMs_;
    emscripten_fetch_t* fetch_ = nullptr;
    std::vector<std::string> headerText_;
    std::vector<const char*> headerPointers_;
    bool done_ = false;
    bool lengthChecked_ = false;
    HttpResponse response_;
};

}  // namespace ge
