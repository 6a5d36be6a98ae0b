#include "server/ServerOptions.h"

#include "server/FieldRules.h"
#include "server/MakerKey.h"
#include "server/ReportStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#ifndef LUMO_DEFAULT_ICON_DIR
#define LUMO_DEFAULT_ICON_DIR "icons"
#endif

namespace lumo {

namespace {

// Descriptors kept for everything but clients: the database, its journal, icons being read.
constexpr size_t kSpareDescriptors = 256;
constexpr size_t kDefaultConnections = 10000;

template <typename Number>
bool parseNumber(const std::string& text, Number& number, long long smallest, long long largest) {
    if (!FieldRules::isCount(text) || text.size() > 9) return false;
    long long value = std::stoll(text);
    if (value < smallest || value > largest) return false;
    number = Number(value);
    return true;
}

bool parseMillis(const std::string& text, std::chrono::milliseconds& time, long long smallest,
                 long long largest) {
    long long ms = 0;
    if (!parseNumber(text, ms, smallest, largest)) return false;
    time = std::chrono::milliseconds(ms);
    return true;
}

// The key is the file's first line; the file must be a regular one of a sane size, so a
// mistaken path (a FIFO, a device) cannot hang or bloat the start.
bool readKeyFile(const std::string& path, std::string& key) {
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    char text[4096];
    ssize_t got = -1;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= off_t(sizeof text))
        got = read(fd, text, sizeof text);
    close(fd);
    if (got < 0) return false;
    std::string line(text, size_t(got));
    line = line.substr(0, line.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!MakerKey::isUsable(line)) return false;
    key = line;
    return true;
}

// Stores one option's value; false when the value is not acceptable.
bool applyOption(ServerOptions& options, const std::string& name, const std::string& value) {
    if (name == "--port") return parseNumber(value, options.port, 0, 65535);
    if (name == "--threads") return parseNumber(value, options.threads, 0, 256);
    if (name == "--max-connections") return parseNumber(value, options.maxConnections, 1, 1000000);
    if (name == "--max-waiting-reports")
        return parseNumber(value, options.waitingReports, 1, 1000000);
    if (name == "--report-time") return parseMillis(value, options.reportTime, 200, 60000);
    if (name == "--maker-key-file") return readKeyFile(value, options.makerKey);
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

size_t ServerOptions::connectionCap(size_t descriptorLimit) const {
    size_t spare = std::min(kSpareDescriptors, descriptorLimit / 4);
    size_t most = descriptorLimit > spare ? descriptorLimit - spare : 1;
    return std::max<size_t>(1,
                            std::min(maxConnections ? maxConnections : kDefaultConnections, most));
}

std::string ServerOptions::defaultIconDir() {
    return LUMO_DEFAULT_ICON_DIR;
}

std::string ServerOptions::usage(const std::string& program) {
    return "usage: " + program +
           " [--host ADDR] [--port N] [--db FILE | --database ADDR] [--icons DIR]\n"
           "       [--public-url URL] [--threads N] [--max-connections N]\n"
           "       [--max-waiting-reports N] [--report-time MS] [--maker-key-file FILE] [--log]\n"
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
           "  --max-connections      connections held at once (default 10000, and always\n"
           "                         256 or a quarter below the descriptor limit)\n"
           "  --max-waiting-reports  reports waiting for their commit (default 20000)\n"
           "  --report-time MS       a report is answered within this (default 4000)\n"
           "  --maker-key-file FILE  first line: the key of the counts pages (16+ characters);\n"
           "                         without it the counts pages are off\n"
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
            if (name == "--maker-key-file")
                error +=
                    " (it needs a regular file whose first line is the key: 16 to 1024 "
                    "printable characters, no spaces)";
            return std::nullopt;
        } else {
            ++i;
        }
    }
    return options;
}

}  // namespace lumo
