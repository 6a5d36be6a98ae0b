#pragma once
// The one request form of the service client: POST of a plain parameter text to the
// service, GET of a picture URL, and the rule of what counts as a good reply.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/HttpClient.h"

namespace vg {

class LumoHttp {
  public:
    using Completion = std::function<void(const ge::HttpResponse&)>;
    /// Parameter names and values, in the order they go out.
    using Fields = std::vector<std::pair<std::string, std::string>>;
    /// "name=value&name=value", the values as they stand (no encoding).
    static std::string formBody(const Fields& fields);
    /// POST to the base URL + `path`; the body goes out as it stands (no encoding).
    static void post(const std::string& path, const std::string& body, const std::string& tag,
                     Completion completion);
    /// GET of an outside URL. False (nothing sent) unless it is http or https.
    static bool get(const std::string& url, const std::string& tag, Completion completion);
    /// Succeeded, status 200, and no bigger than `maxBytes`.
    static bool isGood(const ge::HttpResponse& response, size_t maxBytes);
};

}  // namespace vg
