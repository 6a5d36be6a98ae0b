// HttpClient for the web build: the browser's fetch instead of libcurl and no worker
// thread. Transfers start at once on the frame thread; the frame hook polls them for
// their time-out and hands finished replies to their callbacks.
#include <emscripten/emscripten.h>

#include <deque>
#include <memory>
#include <utility>

#include "engine/Director.h"
#include "engine/FetchTransfer.h"
#include "engine/HttpClient.h"
#include "engine/HttpRules.h"
#include "engine/RunState.h"

namespace ge {

struct HttpClient::Impl {
    HttpLimits limits;
    std::deque<std::unique_ptr<FetchTransfer>> active;
    std::deque<std::pair<HttpRequest, HttpResponse>> finished;

    void collectFinished();
};

void HttpClient::Impl::collectFinished() {
    double now = emscripten_get_now();
    for (auto it = active.begin(); it != active.end();) {
        if (!(*it)->poll(now)) {
            ++it;
            continue;
        }
        HttpResponse response = (*it)->takeResponse();
        finished.emplace_back(std::move((*it)->getRequest()), std::move(response));
        it = active.erase(it);
    }
}

HttpClient* HttpClient::getInstance() {
    return RunState::current().get<HttpClient>([] { return new HttpClient(); },
                                               [](HttpClient* client) { delete client; });
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    Director::getInstance()->addFrameHook([this] { dispatchCompletions(); });
    // Transfers end, unheard, before anything their completions would call goes.
    RunState::current().addTearDownStep([this] { shutdown(); });
}

HttpClient::~HttpClient() {
    shutdown();
}

void HttpClient::send(HttpRequest request) {
    if (!HttpRules::isAllowedUrl(request.url)) {
        HttpResponse response = HttpRules::refused(request, "only http and https URLs");
        impl_->finished.emplace_back(std::move(request), std::move(response));
        return;
    }
    auto transfer =
        std::make_unique<FetchTransfer>(std::move(request), impl_->limits, emscripten_get_now());
    if (!transfer->start()) {
        HttpRequest& failed = transfer->getRequest();
        HttpResponse response = HttpRules::refused(failed, "could not start the request");
        impl_->finished.emplace_back(std::move(failed), std::move(response));
        return;
    }
    impl_->active.push_back(std::move(transfer));
}

// The browser has no separate connect time-out; only the total one applies here.
void HttpClient::setConnectTimeout(float seconds) {
    impl_->limits.connectTimeoutMs = long(seconds * 1000.f);
}

void HttpClient::setTotalTimeout(float seconds) {
    impl_->limits.totalTimeoutMs = long(seconds * 1000.f);
}

void HttpClient::setMaxBodyBytes(size_t bytes) {
    impl_->limits.maxBodyBytes = bytes;
}

void HttpClient::dispatchCompletions() {
    impl_->collectFinished();
    std::deque<std::pair<HttpRequest, HttpResponse>> done;
    done.swap(impl_->finished);
    for (auto& entry : done) {
        if (entry.first.onComplete) entry.first.onComplete(entry.second);
    }
}

size_t HttpClient::getPendingCount() const {
    return impl_->active.size() + impl_->finished.size();
}

void HttpClient::shutdown() {
    impl_->active.clear();
    impl_->finished.clear();
}

}  // namespace ge
