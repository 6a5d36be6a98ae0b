#include "server/Routes.h"

#include "server/FieldRules.h"
#include "server/FormBody.h"

#include <httplib.h>

#include <optional>

namespace lumo {

namespace {

const char* const kJson = "application/json; charset=utf-8";
const std::string kOk = R"({"code":0,"msg":"ok"})";

void reject(httplib::Response& res, int status, const std::string& reason) {
    res.status = status;
    res.set_content("{\"code\":" + std::to_string(status) + ",\"msg\":\"" + reason + "\"}", kJson);
}

// The body as fields, when it parses and every required field is present and well formed.
std::optional<FormBody> requiredFields(const httplib::Request& req,
                                       const std::vector<std::string>& names,
                                       httplib::Response& res) {
    std::optional<FormBody> body = FormBody::parse(req.body);
    if (!body) {
        reject(res, 400, "body is not a list of name=value pairs");
        return std::nullopt;
    }
    for (const std::string& name : names) {
        if (!body->has(name) || !FieldRules::isValid(name, body->get(name))) {
            reject(res, 400, "missing or malformed field " + name);
            return std::nullopt;
        }
    }
    return body;
}

// Any method but the one a path is meant for is a malformed request.
void rejectOtherMethods(httplib::Server& server, const std::string& path, bool isPost) {
    auto wrongMethod = [](const httplib::Request&, httplib::Response& res) {
        reject(res, 400, "wrong method");
    };
    if (isPost) server.Get(path, wrongMethod);
    if (!isPost) server.Post(path, wrongMethod);
    server.Put(path, wrongMethod);
    server.Patch(path, wrongMethod);
    server.Delete(path, wrongMethod);
}

// The game may run in a page served from another origin (the web build): its endpoints
// say any origin may read them, and answer the browser's preflight. No credentials are
// involved, so "*" is enough.
void allowAnyOrigin(httplib::Response& res) {
    res.set_header("Access-Control-Allow-Origin", "*");
}

void answerPreflight(httplib::Server& server, const std::string& path, const char* methods) {
    server.Options(path, [methods](const httplib::Request&, httplib::Response& res) {
        allowAnyOrigin(res);
        res.set_header("Access-Control-Allow-Methods", methods);
        res.set_header("Access-Control-Allow-Headers", "Content-Type");
        res.set_header("Access-Control-Max-Age", "600");
        res.status = 204;
    });
}

const std::vector<std::string> kAppListFields = {"id", "country", "limit"};
const std::string kIconPath = R"(/icons/([^/]*))";

}  // namespace

Routes::Routes(const Catalogue& catalogue, ReportStore& store, const IconFolder& icons,
               std::string publicUrl)
    : catalogue_(catalogue), store_(store), icons_(icons), publicUrl_(std::move(publicUrl)) {}

const std::string& Routes::appListPath() {
    static const std::string path = "/v1/api/appList";
    return path;
}

const std::vector<ReportRoute>& Routes::reportRoutes() {
    static const std::vector<ReportRoute> routes = {
        {"/v1/api/checkCode", "check_in", {"app_code", "app_bag"}},
        {"/v1/api/moreClick", "more_games", {"country", "app_code"}},
        {"/v1/api/commentClick", "rate_us", {"country", "app_code"}},
    };
    return routes;
}

void Routes::install(httplib::Server& server) const {
    using httplib::Request;
    using httplib::Response;
    server.Post(appListPath(), [this](const Request& q, Response& r) {
        allowAnyOrigin(r);
        answerAppList(q, r);
    });
    rejectOtherMethods(server, appListPath(), true);
    answerPreflight(server, appListPath(), "POST, OPTIONS");
    for (const ReportRoute& route : reportRoutes()) {
        server.Post(route.path, [this, &route](const Request& q, Response& r) {
            allowAnyOrigin(r);
            answerReport(route, q, r);
        });
        rejectOtherMethods(server, route.path, true);
        answerPreflight(server, route.path, "POST, OPTIONS");
    }
    server.Get(kIconPath, [this](const Request& q, Response& r) {
        allowAnyOrigin(r);
        answerIcon(q, r);
    });
    rejectOtherMethods(server, kIconPath, false);
    answerPreflight(server, kIconPath, "GET, OPTIONS");
    server.Get("/stats", [this](const Request&, Response& r) { answerStatsPage(r); });
    rejectOtherMethods(server, "/stats", false);
    server.Get("/stats.json", [this](const Request&, Response& r) { answerStatsJson(r); });
    rejectOtherMethods(server, "/stats.json", false);
}

void Routes::answerAppList(const httplib::Request& req, httplib::Response& res) const {
    std::optional<FormBody> body = requiredFields(req, kAppListFields, res);
    if (!body) return;
    size_t limit = std::stoul(body->get("limit"));
    res.set_content(catalogue_.listReply(publicUrl_ + "/icons", limit), kJson);
}

void Routes::answerReport(const ReportRoute& route, const httplib::Request& req,
                          httplib::Response& res) const {
    std::optional<FormBody> body = requiredFields(req, route.fields, res);
    if (!body) return;
    if (!store_.add(route.kind, *body)) return reject(res, 500, "report not stored");
    res.set_content(kOk, kJson);
}

void Routes::answerIcon(const httplib::Request& req, httplib::Response& res) const {
    std::string name = req.matches[1];
    if (!IconFolder::isIconName(name)) return reject(res, 400, "malformed icon name");
    std::optional<std::string> bytes = icons_.read(name);
    if (!bytes) return reject(res, 404, "no such icon");
    res.set_content(*bytes, "image/png");
}

std::map<std::string, long long> Routes::counts() const {
    std::map<std::string, long long> stored = store_.countsByKind();
    std::map<std::string, long long> counts;
    for (const ReportRoute& route : reportRoutes()) counts[route.kind] = stored[route.kind];
    return counts;
}

void Routes::answerStatsPage(httplib::Response& res) const {
    std::string rows;
    for (const auto& [kind, count] : counts())
        rows += "<tr><td>" + kind + "</td><td>" + std::to_string(count) + "</td></tr>\n";
    res.set_content(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Reports</title></head>\n"
        "<body><h1>Reports received</h1>\n<table border=\"1\">\n"
        "<tr><th>kind</th><th>count</th></tr>\n" +
            rows + "</table></body></html>\n",
        "text/html; charset=utf-8");
}

void Routes::answerStatsJson(httplib::Response& res) const {
    std::string json = "{";
    for (const auto& [kind, count] : counts()) {
        if (json.size() > 1) json += ",";
        json += "\"" + kind + "\":" + std::to_string(count);
    }
    res.set_content(json + "}", kJson);
}

}  // namespace lumo
