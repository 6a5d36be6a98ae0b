/*
 * Runs HTTP requests on a worker thread and hands the replies back to the thread that dispatches
 * frames. A request goes from send() into the queue, from there into the worker's own map of
 * active transfers, and returns through the finished list, which dispatchCompletions() empties.
 * The mutex guards both lists, the limits and the count; the map belongs to the worker alone and
 * needs no lock.
 */
#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/HttpTransfer.h"
#include "engine/RunState.h"

namespace ge {

// One worker thread drives every transfer through a curl multi handle, so shutdown can
// wake it and drop what is in flight without waiting for slow servers.
struct HttpClient::Impl {
    mutable std::mutex mutex;
    HttpLimits limits;
    std::deque<HttpRequest> queued;
    std::deque<std::pair<HttpRequest, HttpResponse>> finished;
    // Counts requests from send() until their completion is dispatched, so finished ones still
    // waiting are included.
    size_t inFlight = 0;
    CURLM* multi = nullptr;
    std::thread worker;
    std::atomic<bool> stopping{false};

    void startWorker();
    void stopWorker();
    void run();
    void admitQueued(std::unordered_map<CURL*, std::unique_ptr<HttpTransfer>>& active);
    void collectFinished(std::unordered_map<CURL*, std::unique_ptr<HttpTransfer>>& active);
    void complete(HttpRequest request, HttpResponse response);
};

void HttpClient::Impl::startWorker() {
    if (worker.joinable()) return;
    // Reset for a restart after shutdown, and set together with the multi handle before the thread
    // that reads both begins.
    stopping = false;
    multi = curl_multi_init();
    worker = std::thread([this] { run(); });
}

void HttpClient::Impl::stopWorker() {
    if (!worker.joinable()) return;
    stopping = true;
    // Cuts short a poll that could otherwise sleep up to 200 ms. The handle is freed only after
    // the join, since the worker uses it until then.
    curl_multi_wakeup(multi);
    worker.join();
    curl_multi_cleanup(multi);
    multi = nullptr;
}

void HttpClient::Impl::run() {
    std::unordered_map<CURL*, std::unique_ptr<HttpTransfer>> active;
    while (!stopping) {
        admitQueued(active);
        int running = 0;
        curl_multi_perform(multi, &running);
        collectFinished(active);
        // A wakeup sent before this call is not lost: it makes the next poll return at once.
        curl_multi_poll(multi, nullptr, 0, 200, nullptr);
    }
    // Handles leave the multi handle before the map destroys their transfers.
    for (auto& entry : active) curl_multi_remove_handle(multi, entry.first);
}

void HttpClient::Impl::admitQueued(
    std::unordered_map<CURL*, std::unique_ptr<HttpTransfer>>& active) {
    std::deque<HttpRequest> fresh;
    HttpLimits current;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Takes the whole queue in one step, so transfers are set up without holding the lock.
        // They get the limits in force now, not those at the time of send().
        fresh.swap(queued);
        current = limits;
    }
    for (HttpRequest& request : fresh) {
        auto transfer = std::make_unique<HttpTransfer>(std::move(request), current);
        if (!transfer->isReady()) {
            HttpRequest& failed = transfer->getRequest();
            complete(failed, HttpTransfer::refused(failed, "could not start the request"));
            continue;
        }
        curl_multi_add_handle(multi, transfer->getHandle());
        active[transfer->getHandle()] = std::move(transfer);
    }
}

void HttpClient::Impl::collectFinished(
    std::unordered_map<CURL*, std::unique_ptr<HttpTransfer>>& active) {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto found = active.find(message->easy_handle);
        if (found == active.end()) continue;
        HttpTransfer& transfer = *found->second;
        // The result is read before the handle is removed, because removal invalidates the
        // message.
        HttpResponse response = transfer.finish(message->data.result);
        curl_multi_remove_handle(multi, message->easy_handle);
        complete(std::move(transfer.getRequest()), std::move(response));
        active.erase(found);
    }
}

void HttpClient::Impl::complete(HttpRequest request, HttpResponse response) {
    std::lock_guard<std::mutex> lock(mutex);
    finished.emplace_back(std::move(request), std::move(response));
}

HttpClient* HttpClient::getInstance() {
    // The lambdas sit inside a member function, which gives them access to the private constructor
    // and destructor.
    return RunState::current().get<HttpClient>([] { return new HttpClient(); },
                                               [](HttpClient* client) { delete client; });
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    Director::getInstance()->addFrameHook([this] { dispatchCompletions(); });
    // Transfers end, unheard, before anything their completions would call goes.
    RunState::current().addTearDownStep([this] { shutdown(); });
}

HttpClient::~HttpClient() {
    // Harmless after the tear-down step has run: there is no worker left to join and the lists are
    // empty.
    shutdown();
}

void HttpClient::send(HttpRequest request) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Refused requests are counted too, because dispatchCompletions() subtracts one for each
    // finished entry.
    impl_->inFlight++;
    if (!HttpTransfer::isAllowedUrl(request.url)) {
        HttpResponse response = HttpTransfer::refused(request, "only http and https URLs");
        impl_->finished.emplace_back(std::move(request), std::move(response));
        return;
    }
    impl_->queued.push_back(std::move(request));
    // The lock is still held, so a new worker waits in admitQueued until send() returns.
    impl_->startWorker();
    curl_multi_wakeup(impl_->multi);
}

void HttpClient::setConnectTimeout(float seconds) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Seconds become whole milliseconds: 2.5 gives 2500.
    impl_->limits.connectTimeoutMs = long(seconds * 1000.f);
}

void HttpClient::setTotalTimeout(float seconds) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->limits.totalTimeoutMs = long(seconds * 1000.f);
}

void HttpClient::setMaxBodyBytes(size_t bytes) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->limits.maxBodyBytes = bytes;
}

void HttpClient::dispatchCompletions() {
    std::deque<std::pair<HttpRequest, HttpResponse>> done;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        // Callbacks run after the lock is released, so one may call send() without deadlock; a
        // request refused there waits for the next dispatch. With three in flight and two
        // finished, the count is already 1 when they run.
        done.swap(impl_->finished);
        impl_->inFlight -= done.size();
    }
    for (auto& entry : done) {
        if (entry.first.onComplete) entry.first.onComplete(entry.second);
    }
}

size_t HttpClient::getPendingCount() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->inFlight;
}

void HttpClient::shutdown() {
    // Must come before the lock: the worker may need the mutex to finish its round, and joining it
    // while holding the mutex would hang. Clearing afterwards also drops replies it stored on its
    // way out.
    impl_->stopWorker();
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->queued.clear();
    impl_->finished.clear();
    impl_->inFlight = 0;
}

}  // namespace ge
