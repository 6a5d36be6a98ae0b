#include "server/ServerOptions.h"

#include "server/FieldRules.h"
#include "server/ReportStore.h"

#include <map>

#ifndef LUMO_DEFAULT_ICON_DIR
#define LUMO_DEFAULT_ICON_DIR "icons"
#endif

namespace lumo {

namespace {

bool parseNumber(const std::string& text, int& number, int largest) {
    if (!FieldRules::isCount(text) || text.size() > 5) return false;
    number = std::stoi(text);
    return number <= largest;
}

// Stores one option's value; false when the value is not acceptable.
bool applyOption(ServerOptions& options, const std::string& name, const std::string& value) {
    if (name == "--port") return parseNumber(value, options.port, 65535);
    if (name == "--threads") return parseNumber(value, options.threads, 256);
    if (name == "--database" && !ReportStore::isAddress(value)) return false;
    std::map<std::string, std::string*> texts = {{"--host", &options.host},
                                                 {"--db", &options.dbPath},
                                                 {"--database", &options.database},
                                                 {"--icons", &options.iconDir},
                                                 {"--public-url", &options.publicUrl}};
    auto it = texts.find(name);
    if (it == texts.end() || value.empty()) return false;
    *it->second = value;
    return true;
}

}  // namespace

std::string ServerOptions::storeAddress() const {
    return database.empty() ? "sqlite:" + dbPath : database;
}

std::string ServerOptions::defaultIconDir() {
    return LUMO_DEFAULT_ICON_DIR;
}

std::string ServerOptions::usage(const std::string& program) {
    return "usage: " + program +
           " [--host ADDR] [--port N] [--db FILE | --database ADDR] [--icons DIR]\n"
           "       [--public-url URL] [--threads N] [--log]\n"
           "  --host        address to listen on (default 127.0.0.1)\n"
           "  --port        port to listen on, 0 for any free one (default 8917)\n"
           "  --db          SQLite file for the reports (default lumo_server.db)\n"
           "  --database    where the reports are kept: sqlite:FILE or a PostgreSQL address\n"
           "                (postgresql://user:password@host:port/dbname); overrides --db\n"
           "  --icons       folder of the icon pictures (default " +
           defaultIconDir() +
           ")\n"
           "  --public-url  base of the icon URLs in the app list (default http://HOST:PORT)\n"
           "  --threads     threads answering requests (default one per usable core)\n"
           "  --log         print one line per request\n";
}

std::optional<ServerOptions> ServerOptions::parse(int argc, const char* const* argv,
                                                  std::string& error) {
    ServerOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--log") {
            options.logRequests = true;
        } else if (i + 1 >= argc || !applyOption(options, name, argv[i + 1])) {
            error = "bad or incomplete option " + name;
            return std::nullopt;
        } else {
            ++i;
        }
    }
    return options;
}

}  // namespace lumo
