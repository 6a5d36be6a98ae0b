#pragma once

#include "server/Catalogue.h"
#include "server/HttpMessages.h"
#include "server/IconFolder.h"
#include "server/ReportStore.h"

#include <map>
#include <string>
#include <vector>

namespace lumo {

// A report the game posts: where, under which kind it is stored, and the fields it must carry.
struct ReportRoute {
    std::string path;
    std::string kind;
    std::vector<std::string> fields;
};

// The service's endpoints, answering exactly the requests the game sends.
class Routes {
  public:
    // publicUrl is how clients reach this server ("http://127.0.0.1:8917"); icon URLs in the
    // app list are built from it.
    Routes(const Catalogue& catalogue, ReportStore& store, const IconFolder& icons,
           std::string publicUrl);

    // Answers through sink: at once, or for a report once it is stored (on the store's
    // thread).
    void answer(const HttpRequest& req, ReplySink sink) const;

    static const std::string& appListPath();
    static const std::vector<ReportRoute>& reportRoutes();

  private:
    HttpReply answerAppList(const HttpRequest& req) const;
    void answerReport(const ReportRoute& route, const HttpRequest& req, ReplySink sink) const;
    HttpReply answerIcon(const std::string& name) const;
    HttpReply answerStatsPage() const;
    HttpReply answerStatsJson() const;
    std::map<std::string, long long> counts() const;

    const Catalogue& catalogue_;
    ReportStore& store_;
    const IconFolder& icons_;
    std::string publicUrl_;
};

}  // namespace lumo
