/*
 * Sets up one libcurl easy handle from a request, gathers the reply and turns libcurl's result
 * code into an HttpResponse. The handle is given pointers into this object, so the object must
 * outlive the transfer and stay at one address. Whoever runs the handle calls finish once
 * afterwards, because finish moves the body out. onBody and finish share tooLarge_, which records
 * why a transfer was aborted.
 */
#include "engine/HttpTransfer.h"

#include <curl/curl.h>

namespace ge {

HttpTransfer::HttpTransfer(HttpRequest request, const HttpLimits& limits)
    : request_(std::move(request)), maxBody_(limits.maxBodyBytes) {
    easy_ = curl_easy_init();
    if (easy_) applyOptions(limits);
}

HttpTransfer::~HttpTransfer() {
    // The handle goes first, since it refers to the header list, which libcurl does not copy.
    if (easy_) curl_easy_cleanup(easy_);
    if (headers_) curl_slist_free_all(headers_);
}

bool HttpTransfer::isAllowedUrl(const std::string& url) {
    return HttpRules::isAllowedUrl(url);
}

void HttpTransfer::applyOptions(const HttpLimits& limits) {
    curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
    // Redirects may not leave http(s) either (no file://, no gopher:// ...).
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for time-outs, which is unsuitable off the main thread.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    // Refuses a declared oversized reply before it arrives; onBody catches the rest.
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBodyBytes));
    curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpTransfer::onBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    applyMethodAndHeaders();
}

void HttpTransfer::applyMethodAndHeaders() {
    if (request_.method == HttpRequest::Method::POST) {
        curl_easy_setopt(easy_, CURLOPT_POST, 1L);
        // The explicit size lets a body hold zero bytes. POSTFIELDS keeps only the pointer, so
        // request_.body must not change until the transfer ends.
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request_.body.size()));
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body.data());
    }
    for (const std::string& header : request_.headers)
        headers_ = curl_slist_append(headers_, header.c_str());
    if (headers_) curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
}

size_t HttpTransfer::onBody(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    size_t bytes = size * count;
    // With a cap of 100 and 90 bytes held, a piece of 20 is refused whole, while a piece of 10
    // still fits.
    if (transfer->body_.size() + bytes > transfer->maxBody_) {
        transfer->tooLarge_ = true;
        return 0;  // aborts the transfer
    }
    transfer->body_.append(data, bytes);
    return bytes;
}

HttpResponse HttpTransfer::finish(int curlCode) {
    HttpResponse response;
    response.tag = request_.tag;
    if (curlCode == CURLE_OK) {
        response.succeeded = true;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(body_);
        return response;
    }
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response.status);
    // The flag is needed because an abort from onBody reaches here as a general write error, whose
    // text would not mention the size.
    if (tooLarge_ || curlCode == CURLE_FILESIZE_EXCEEDED)
        response.error = HttpRules::tooLargeText(maxBody_);
    else
        response.error = errorText_[0] ? errorText_ : curl_easy_strerror(CURLcode(curlCode));
    return response;
}

HttpResponse HttpTransfer::refused(const HttpRequest& request, const std::string& why) {
    return HttpRules::refused(request, why);
}

}  // namespace ge
