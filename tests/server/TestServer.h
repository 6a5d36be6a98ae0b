#pragma once
// A real service on an ephemeral loopback port with its own database, for one test.

#include "server/LumoServer.h"

#include <httplib.h>

#include <rapidjson/document.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace lumo_test {

const char* const kFormType = "application/x-www-form-urlencoded";
// The maker key the tests' services are given, and the header that shows it.
const char* const kMakerKey = "test-maker-key-5f1c9e2a";
const httplib::Headers kMakerHeaders = {{"Authorization", std::string("Bearer ") + kMakerKey}};
const char* const kGamePackage = "com.brindlefox.VanityGlowParlor";

// A scratch folder removed with the object.
class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lumo_test_XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// dbPath is a SQLite file, or any store address ("sqlite:FILE", "postgresql://...").
inline lumo::ServerOptions loopbackOptions(const std::string& dbPath) {
    lumo::ServerOptions options;
    options.port = 0;
    (lumo::ReportStore::isAddress(dbPath) ? options.database : options.dbPath) = dbPath;
    options.iconDir = LUMO_TEST_ICON_DIR;
    options.makerKey = kMakerKey;
    return options;
}

// Starts on construction, stops on destruction; client() talks to it.
class TestServer {
  public:
    explicit TestServer(const std::string& dbPath) : TestServer(loopbackOptions(dbPath)) {}
    explicit TestServer(const lumo::ServerOptions& options) : server_(options) {
        started_ = server_.start();
    }
    bool started() const { return started_; }
    int port() const { return server_.port(); }
    const std::string& publicUrl() const { return server_.publicUrl(); }
    httplib::Client client() const {
        httplib::Client c("127.0.0.1", server_.port());
        c.set_connection_timeout(5);
        c.set_read_timeout(5);
        return c;
    }
    // The status of a POST, or -1 when no reply came.
    int post(const std::string& path, const std::string& body) const {
        auto res = client().Post(path.c_str(), body, kFormType);
        return res ? res->status : -1;
    }
    // Count of one report kind from /stats.json, or -1 when it cannot be read.
    long long count(const std::string& kind) const {
        auto res = client().Get("/stats.json", kMakerHeaders);
        if (!res || res->status != 200) return -1;
        rapidjson::Document doc;
        doc.Parse(res->body.c_str());
        if (!doc.IsObject() || !doc.HasMember(kind.c_str())) return -1;
        return doc[kind.c_str()].GetInt64();
    }

  private:
    lumo::LumoServer server_;
    bool started_ = false;
};

}  // namespace lumo_test
