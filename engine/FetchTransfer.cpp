#include "engine/FetchTransfer.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace ge {

namespace {

// This emscripten's emscripten_fetch_close() forgets the request without aborting it, and
// the browser's late events would then write into freed memory: detach them and abort here.
EM_JS(void, vg_fetch_abort, (unsigned id), {
    var xhr = Fetch.xhrs[id - 1];
    if (!xhr) return;
    xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
    xhr.abort();
});

// Where the reply came from after the browser followed any redirects ("" when unknown).
EM_JS(char*, vg_fetch_final_url, (unsigned id), {
    var xhr = Fetch.xhrs[id - 1];
    var url = xhr && xhr.responseURL ? xhr.responseURL : "";
    var bytes = lengthBytesUTF8(url) + 1;
    var text = _malloc(bytes);
    if (text) stringToUTF8(url, text, bytes);
    return text;
});

constexpr unsigned short kHeadersReceived = 2;
constexpr unsigned short kDone = 4;

}  // namespace

FetchTransfer::FetchTransfer(HttpRequest request, const HttpLimits& limits, double nowMs)
    : request_(std::move(request)), limits_(limits), startMs_(nowMs) {
    response_.tag = request_.tag;
}

FetchTransfer::~FetchTransfer() {
    if (fetch_ && !done_) vg_fetch_abort(fetch_->id);
    close();
}

bool FetchTransfer::start() {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    bool post = request_.method == HttpRequest::Method::POST;
    std::strcpy(attr.requestMethod, post ? "POST" : "GET");
    // REPLACE: straight to the network. Without it the browser first looks in IndexedDB and
    // starts the request later, out of reach of an abort in the meantime.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    // The frame hook enforces the total time; the browser's own time-out, a little later,
    // only backs it up while frames stall (a hidden tab).
    attr.timeoutMSecs = (unsigned long)std::max(0L, limits_.totalTimeoutMs) + 1000;
    attr.userData = this;
    attr.onsuccess = &FetchTransfer::onSuccess;
    attr.onerror = &FetchTransfer::onError;
    attr.onprogress = &FetchTransfer::onProgress;
    attr.onreadystatechange = &FetchTransfer::onReadyStateChange;
    if (post) {
        attr.requestData = request_.body.data();
        attr.requestDataSize = request_.body.size();
    }
    // Name and value pairs, ended by a null; a malformed line is dropped, not sent.
    std::string name, value;
    for (const std::string& line : request_.headers) {
        if (!HttpRules::splitHeader(line, name, value)) continue;
        headerText_.push_back(name);
        headerText_.push_back(value);
    }
    for (const std::string& text : headerText_) headerPointers_.push_back(text.c_str());
    headerPointers_.push_back(nullptr);
    attr.requestHeaders = headerPointers_.data();
    fetch_ = emscripten_fetch(&attr, request_.url.c_str());
    // A send the browser threw on has already finished through onError.
    return fetch_ != nullptr;
}

bool FetchTransfer::poll(double nowMs) {
    if (!done_ && HttpRules::isPastDeadline(startMs_, nowMs, limits_.totalTimeoutMs))
        abortWith(timedOutText());
    if (done_) close();
    return done_;
}

FetchTransfer* FetchTransfer::owner(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<FetchTransfer*>(fetch->userData);
    return transfer && !transfer->done_ ? transfer : nullptr;
}

void FetchTransfer::onSuccess(emscripten_fetch_t* fetch) {
    if (FetchTransfer* transfer = owner(fetch)) transfer->finish(true);
}

void FetchTransfer::onError(emscripten_fetch_t* fetch) {
    // A finished exchange with an error status is still a reply, as on the desktop.
    if (FetchTransfer* transfer = owner(fetch))
        transfer->finish(fetch->readyState == kDone && fetch->status > 0 && fetch->status < 600);
}

void FetchTransfer::onProgress(emscripten_fetch_t* fetch) {
    FetchTransfer* transfer = owner(fetch);
    if (!transfer) return;
    size_t received = size_t(fetch->dataOffset + fetch->numBytes);
    size_t declared = fetch->totalBytes > SIZE_MAX ? SIZE_MAX : size_t(fetch->totalBytes);
    if (HttpRules::exceedsBodyCap(received, declared, transfer->limits_.maxBodyBytes))
        transfer->abortWith(HttpRules::tooLargeText(transfer->limits_.maxBodyBytes));
}

void FetchTransfer::onReadyStateChange(emscripten_fetch_t* fetch) {
    FetchTransfer* transfer = owner(fetch);
    if (!transfer || transfer->lengthChecked_ || fetch->readyState < kHeadersReceived) return;
    transfer->lengthChecked_ = true;
    // Refuse a declared oversized reply before its body arrives.
    size_t size = emscripten_fetch_get_response_headers_length(fetch);
    if (size == 0 || size > 64 * 1024) return;
    std::string headers(size, '\0');
    emscripten_fetch_get_response_headers(fetch, &headers[0], size);
    size_t declared = HttpRules::declaredLength(headers);
    if (HttpRules::exceedsBodyCap(0, declared, transfer->limits_.maxBodyBytes))
        transfer->abortWith(HttpRules::tooLargeText(transfer->limits_.maxBodyBytes));
}

void FetchTransfer::finish(bool gotReply) {
    done_ = true;
    if (!gotReply) {
        // The browser says no more than "no reply": refused, unreachable, a redirect off
        // http(s), or a cross-origin reply the page may not read.
        response_.error =
            HttpRules::isPastDeadline(startMs_, emscripten_get_now(), limits_.totalTimeoutMs)
                ? timedOutText()
                : "no reply from the server";
        return;
    }
    if (!finalUrlAllowed()) {
        response_.error = "redirected away from http(s)";
        return;
    }
    size_t bytes = size_t(fetch_ ? fetch_->numBytes : 0);
    response_.status = fetch_ ? fetch_->status : 0;
    if (HttpRules::exceedsBodyCap(bytes, 0, limits_.maxBodyBytes)) {
        response_.error = HttpRules::tooLargeText(limits_.maxBodyBytes);
        return;
    }
    response_.succeeded = true;
    if (bytes && fetch_->data) response_.body.assign(fetch_->data, bytes);
}

std::string FetchTransfer::timedOutText() const {
    return "timed out after " + std::to_string(limits_.totalTimeoutMs) + " ms";
}

bool FetchTransfer::finalUrlAllowed() const {
    if (!fetch_) return true;
    char* url = vg_fetch_final_url(fetch_->id);
    bool allowed = !url || !*url || HttpRules::isAllowedUrl(url);
    std::free(url);
    return allowed;
}

void FetchTransfer::abortWith(const std::string& why) {
    if (done_) return;
    if (fetch_) vg_fetch_abort(fetch_->id);
    done_ = true;
    response_.error = why;
}

void FetchTransfer::close() {
    if (!fetch_) return;
    // Closing an unfinished fetch reports an error once more; nobody owns it any longer.
    fetch_->userData = nullptr;
    emscripten_fetch_close(fetch_);
    fetch_ = nullptr;
}

}  // namespace ge
