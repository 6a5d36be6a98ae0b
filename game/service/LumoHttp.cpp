#include "game/service/LumoHttp.h"

#include <utility>

#include "game/service/LumoADManager.h"

namespace vg {

std::string LumoHttp::formBody(const Fields& fields) {
    std::string body;
    bool first = true;
    for (const auto& [name, value] : fields) {
        // The separator goes before each field but the first, so none trails; no fields give an
        // empty text.
        if (!first) body += '&';
        first = false;
        body += name;
        body += '=';
        body += value;
    }
    return body;
}

void LumoHttp::post(const std::string& path, const std::string& body, const std::string& tag,
                    Completion completion) {
    ge::HttpRequest request;
    request.url = LumoADManager::getInstance()->getBaseUrl() + path;
    request.method = ge::HttpRequest::Method::POST;
    request.body = body;
    request.tag = tag;
    request.onComplete = std::move(completion);
    ge::HttpClient::getInstance()->send(std::move(request));
}

bool LumoHttp::get(const std::string& url, const std::string& tag, Completion completion) {
    // False also tells the caller that no completion will follow, which the icon download uses for
    // its busy flag.
    if (!LumoADManager::isWebUrl(url)) return false;
    ge::HttpRequest request;
    request.url = url;
    request.method = ge::HttpRequest::Method::GET;
    request.tag = tag;
    request.onComplete = std::move(completion);
    ge::HttpClient::getInstance()->send(std::move(request));
    return true;
}

bool LumoHttp::isGood(const ge::HttpResponse& response, size_t maxBytes) {
    // The limit is inclusive: a body of exactly `maxBytes` passes.
    return response.succeeded && response.status == 200 && response.body.size() <= maxBytes;
}

}  // namespace vg
