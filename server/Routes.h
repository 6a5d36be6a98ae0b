#pragma once

#include "server/Catalogue.h"
#include "server/HttpMessages.h"
#include "server/IconFolder.h"
#include "server/MakerKey.h"
#include "server/ReportStore.h"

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
    // app list are built from it. The counts pages are open to makerKey only.
    Routes(const Catalogue& catalogue, ReportStore& store, const IconFolder& icons,
           std::string publicUrl, MakerKey makerKey);

    // Answers through sink: at once, or for a report or the counts once the store has
    // answered (on the store's thread). Nothing here waits on the store.
    void answer(const HttpRequest& req, ReplySink sink) const;

    static const std::string& appListPath();
    static const std::vector<ReportRoute>& reportRoutes();

  private:
    HttpReply answerAppList(const HttpRequest& req) const;
    void answerReport(const ReportRoute& route, const HttpRequest& req, ReplySink sink) const;
    HttpReply answerIcon(const std::string& name) const;
    void answerStats(const HttpRequest& req, bool asPage, ReplySink sink) const;

    const Catalogue& catalogue_;
    ReportStore& store_;
    const IconFolder& icons_;
    std::string publicUrl_;
    MakerKey makerKey_;
};

}  // namespace lumo
