#pragma once
// One HTTP request on a libcurl easy handle: options, the bounded body buffer and the
// response built when the transfer ends. Private to HttpClient.
#include <cstddef>
#include <string>

#include "engine/HttpMessages.h"
#include "engine/HttpRules.h"

typedef void CURL;
struct curl_slist;

namespace ge {

class HttpTransfer {
  public:
    HttpTransfer(HttpRequest request, const HttpLimits& limits);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    /// False when the handle could not be made; the response then says why.
    bool isReady() const { return easy_ != nullptr; }
    CURL* getHandle() const { return easy_; }
    /// The response for a finished transfer with libcurl's result code.
    HttpResponse finish(int curlCode);
    /// The response for a request that never reached the network.
    static HttpResponse refused(const HttpRequest& request, const std::string& why);
    HttpRequest& getRequest() { return request_; }

    /// True for http:// and https:// URLs (any letter case).
    static bool isAllowedUrl(const std::string& url);

  private:
    void applyOptions(const HttpLimits& limits);
    void applyMethodAndHeaders();
    static size_t onBody(char* data, size_t size, size_t count, void* self);

    HttpRequest request_;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::string body_;
    size_t maxBody_ = 0;
    bool tooLarge_ = false;
    char errorText_[256] = {0};
};

}  // namespace ge
