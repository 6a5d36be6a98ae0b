#pragma once
// What an HTTP request asks and what its reply holds, shared by the client and the rules
// every transfer keeps.
#include <functional>
#include <string>
#include <vector>

namespace ge {

struct HttpResponse {
    std::string tag;
    bool succeeded = false;  ///< the transfer completed (any status)
    long status = 0;         ///< HTTP status, 0 when no reply arrived
    std::string body;
    std::string error;  ///< why it failed, empty on success
};

struct HttpRequest {
    enum class Method { GET, POST };
    std::string url;
    Method method = Method::GET;
    std::string body;
    std::vector<std::string> headers;  ///< "Name: value"
    std::string tag;
    std::function<void(const HttpResponse&)> onComplete;
};

}  // namespace ge
