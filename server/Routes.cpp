/*
 * Matches each request's path and method to an endpoint and passes the reply to a sink. The app
 * list and icons are answered within the call, while a valid report or an admitted counts request
 * is handed to the store, whose callback later builds the reply. Those callbacks own the sink and
 * capture nothing of the request or of Routes, since both may be done with by then. The table in
 * reportRoutes drives both the report endpoints and the kinds shown in the counts.
 */
#include "server/Routes.h"

#include "server/FieldRules.h"
#include "server/FormBody.h"

#include <optional>

namespace lumo {

namespace {

const char* const kJson = "application/json; charset=utf-8";
const std::string kOk = R"({"code":0,"msg":"ok"})";
const std::string kIconPrefix = "/icons/";

HttpReply reply(int status, std::string body, const char* contentType) {
    HttpReply r;
    r.status = status;
    r.body = std::move(body);
    r.contentType = contentType;
    return r;
}

// The status is repeated in the body: 404 with "no such path" gives {"code":404,"msg":"no such
// path"}. The reason is inserted without JSON escaping, so it must hold no quotes or backslashes;
// callers here pass literals and field names from the fixed lists.
HttpReply reject(int status, const std::string& reason) {
    return reply(status, "{\"code\":" + std::to_string(status) + ",\"msg\":\"" + reason + "\"}",
                 kJson);
}

// The body as fields, when it parses and every required field is present and well formed;
// otherwise the refusal in error.
std::optional<FormBody> requiredFields(const HttpRequest& req,
                                       const std::vector<std::string>& names, HttpReply& error) {
    std::optional<FormBody> body = FormBody::parse(req.body);
    if (!body) {
        error = reject(400, "body is not a list of name=value pairs");
        return std::nullopt;
    }
    // Checked in list order, so the refusal names the first bad field only.
    for (const std::string& name : names) {
        if (!body->has(name) || !FieldRules::isValid(name, body->get(name))) {
            error = reject(400, "missing or malformed field " + name);
            return std::nullopt;
        }
    }
    return body;
}

// HEAD is answered as GET; the connection leaves the body out.
bool isGet(const HttpRequest& req) {
    return req.method == "GET" || req.method == "HEAD";
}

// The game may run in a page served from another origin (the web build): its endpoints
// say any origin may read them, and answer the browser's preflight. No credentials are
// involved, so "*" is enough.
ReplySink readableFromAnyOrigin(ReplySink sink) {
    // The header is added when the reply arrives, so refusals and answers from the store's thread
    // carry it too, and the web build can read why a request failed.
    return [sink = std::move(sink)](HttpReply r) {
        r.headers.emplace_back("Access-Control-Allow-Origin", "*");
        sink(std::move(r));
    };
}

// The 204 status means success with no body. Max-Age lets the browser reuse this answer for 600
// seconds, ten minutes, before asking again.
HttpReply preflight(const char* methods) {
    HttpReply r;
    r.status = 204;
    r.headers = {{"Access-Control-Allow-Methods", methods},
                 {"Access-Control-Allow-Headers", "Content-Type"},
                 {"Access-Control-Max-Age", "600"}};
    return r;
}

const std::vector<std::string> kAppListFields = {"id", "country", "limit"};

}  // namespace

// The catalogue, store and icons are kept by reference and must outlive this object. "/icons" is
// appended to publicUrl, so it should come without a trailing slash.
Routes::Routes(const Catalogue& catalogue, ReportStore& store, const IconFolder& icons,
               std::string publicUrl, MakerKey makerKey)
    : catalogue_(catalogue),
      store_(store),
      icons_(icons),
      publicUrl_(std::move(publicUrl)),
      makerKey_(std::move(makerKey)) {}

const std::string& Routes::appListPath() {
    static const std::string path = "/v1/api/appList";
    return path;
}

// An entry added here gains an endpoint in answer and a line in the counts with no other change.
// Renaming a kind leaves rows stored under the old name out of the counts.
const std::vector<ReportRoute>& Routes::reportRoutes() {
    static const std::vector<ReportRoute> routes = {
        {"/v1/api/checkCode", "check_in", {"app_code", "app_bag"}},
        {"/v1/api/moreClick", "more_games", {"country", "app_code"}},
        {"/v1/api/commentClick", "rate_us", {"country", "app_code"}},
    };
    return routes;
}

// Any method but the one a known path is meant for is a malformed request.
void Routes::answer(const HttpRequest& req, ReplySink sink) const {
    const HttpReply wrongMethod = reject(400, "wrong method");
    const bool preflighting = req.method == "OPTIONS";
    if (req.path == appListPath()) {
        // The sink is wrapped before the method is looked at, so the preflight and the
        // wrong-method refusal carry the header as well.
        sink = readableFromAnyOrigin(std::move(sink));
        if (preflighting) return sink(preflight("POST, OPTIONS"));
        return sink(req.method == "POST" ? answerAppList(req) : wrongMethod);
    }
    for (const ReportRoute& route : reportRoutes()) {
        if (req.path != route.path) continue;
        sink = readableFromAnyOrigin(std::move(sink));
        if (preflighting) return sink(preflight("POST, OPTIONS"));
        if (req.method != "POST") return sink(wrongMethod);
        return answerReport(route, req, std::move(sink));
    }
    // Only a single name may follow the prefix: "/icons/a.png" goes on to answerIcon, while
    // "/icons/a/b.png" falls through to the 404. The search starts after the prefix to skip its
    // own slashes.
    if (req.path.rfind(kIconPrefix, 0) == 0 &&
        req.path.find('/', kIconPrefix.size()) == std::string::npos) {
        sink = readableFromAnyOrigin(std::move(sink));
        if (preflighting) return sink(preflight("GET, HEAD, OPTIONS"));
        return sink(isGet(req) ? answerIcon(req.path.substr(kIconPrefix.size())) : wrongMethod);
    }
    // The sink is not wrapped here, so browsers keep the counts from pages of other origins, and
    // OPTIONS is refused like any other wrong method.
    if (req.path == "/stats" || req.path == "/stats.json") {
        if (!isGet(req)) return sink(wrongMethod);
        return answerStats(req, req.path == "/stats", std::move(sink));
    }
    sink(reject(404, "no such path"));
}

HttpReply Routes::answerAppList(const HttpRequest& req) const {
    HttpReply error;
    std::optional<FormBody> body = requiredFields(req, kAppListFields, error);
    if (!body) return error;
    // std::stoul throws on text that is no number or is too large, so this depends on the field
    // check having passed "limit" first.
    size_t limit = std::stoul(body->get("limit"));
    return reply(200, catalogue_.listReply(publicUrl_ + "/icons", limit), kJson);
}

void Routes::answerReport(const ReportRoute& route, const HttpRequest& req, ReplySink sink) const {
    HttpReply error;
    std::optional<FormBody> body = requiredFields(req, route.fields, error);
    if (!body) return sink(error);
    // The body is needed only during this call, as addAsync copies its fields into the queued
    // report. With kBusy the callback runs at once on the calling thread.
    store_.addAsync(route.kind, *body, [sink = std::move(sink)](ReportStore::Outcome outcome) {
        // The status tells a client whether sending again is harmless: 503 means the report was
        // not stored, while the 500 for kUnknown means it may have been, so a repeat could count
        // twice.
        switch (outcome) {
            case ReportStore::Outcome::kStored:
                return sink(reply(200, kOk, kJson));
            case ReportStore::Outcome::kBusy:
                return sink(reject(503, "too many reports"));
            case ReportStore::Outcome::kNotStored:
                return sink(reject(503, "report not stored"));
            case ReportStore::Outcome::kUnknown:
                break;
        }
        sink(reject(500, "report may not be stored"));
    });
}

HttpReply Routes::answerIcon(const std::string& name) const {
    // The name is checked before the folder is read, so a malformed one gets 400 and a well-formed
    // one without a file 404.
    if (!IconFolder::isIconName(name)) return reject(400, "malformed icon name");
    std::optional<std::string> bytes = icons_.read(name);
    if (!bytes) return reject(404, "no such icon");
    return reply(200, std::move(*bytes), "image/png");
}

namespace {

// Every kind the service takes, zero when never reported.
ReportCounts countsOfEveryKind(const ReportCounts& stored) {
    // Built from the route table, not from the stored map: with only rate_us stored as 5, the
    // result is check_in 0, more_games 0, rate_us 5. Stored kinds without a route are left out.
    ReportCounts counts;
    for (const ReportRoute& route : Routes::reportRoutes()) {
        auto it = stored.find(route.kind);
        counts[route.kind] = it == stored.end() ? 0 : it->second;
    }
    return counts;
}

HttpReply statsPage(const ReportCounts& counts) {
    std::string rows;
    for (const auto& [kind, count] : counts)
        rows += "<tr><td>" + kind + "</td><td>" + std::to_string(count) + "</td></tr>\n";
    return reply(200,
                 "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Reports</title>"
                 "</head>\n<body><h1>Reports received</h1>\n<table border=\"1\">\n"
                 "<tr><th>kind</th><th>count</th></tr>\n" +
                     rows + "</table></body></html>\n",
                 "text/html; charset=utf-8");
}

HttpReply statsJson(const ReportCounts& counts) {
    std::string json = "{";
    for (const auto& [kind, count] : counts) {
        // Longer than the opening brace means a pair is already there, so a comma goes before
        // every pair but the first.
        if (json.size() > 1) json += ",";
        json += "\"" + kind + "\":" + std::to_string(count);
    }
    return reply(200, json + "}", kJson);
}

}  // namespace

// The maker's pages: behind the key, and answered once the store has read its counts.
void Routes::answerStats(const HttpRequest& req, bool asPage, ReplySink sink) const {
    // Both key checks come before the store is asked, so a refused request costs no database read.
    // The 401 carries WWW-Authenticate, which makes a browser prompt for the key; the 403 does
    // not, as no key could be accepted.
    if (!makerKey_.isSet()) return sink(reject(403, "the counts are off: no maker key is set"));
    if (!makerKey_.admits(req.authorization)) {
        HttpReply refusal = reject(401, "the counts need the maker key");
        refusal.headers.emplace_back("WWW-Authenticate", "Basic realm=\"lumo counts\"");
        return sink(std::move(refusal));
    }
    store_.countsAsync([asPage, sink = std::move(sink)](std::optional<ReportCounts> stored) {
        HttpReply answer = !stored  ? reject(503, "counts not available now")
                           : asPage ? statsPage(countsOfEveryKind(*stored))
                                    : statsJson(countsOfEveryKind(*stored));
        // Set on the 503 as well, so neither old counts nor a passing failure is kept by a cache.
        answer.headers.emplace_back("Cache-Control", "no-store");
        sink(std::move(answer));
    });
}

}  // namespace lumo
