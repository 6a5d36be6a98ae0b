/*
 * Runs the real server executable to check its start, its messages and its exit status, and calls
 * ServerOptions directly to check how a command line is read. The process tests pass port 0 and
 * learn the real port from the line the child prints, so reading that line must come before the
 * first request. Exit status 0 is a clean stop, 1 a failure to start and 2 a bad command line.
 */
#include "server/ServerOptions.h"

#include "ServerProcess.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>

namespace {

using lumo::ServerOptions;
using lumo_test::ScratchDir;
using lumo_test::ServerProcess;

TEST(ServerProcessTest, StartsOnLoopbackAnswersAndStopsCleanlyOnSigterm) {
    ScratchDir dir;
    // Port 0 lets the system pick a free port, so tests running side by side do not collide.
    ServerProcess server(
        {"--port", "0", "--db", dir.file("reports.db"), "--icons", LUMO_TEST_ICON_DIR});
    // Blocks until the child prints a line or closes its output, so no sleep is needed before
    // connecting.
    std::string line = server.firstLine();
    const std::string prefix = "listening on http://127.0.0.1:";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    int port = std::stoi(line.substr(prefix.size()));
    httplib::Client client("127.0.0.1", port);
    auto res = client.Post("/v1/api/checkCode",
                           "app_code=V2024001&app_bag=com.brindlefox.VanityGlowParlor",
                           lumo_test::kFormType);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // A process that the signal itself ended would give -1 here; 0 means it caught SIGTERM and
    // exited normally.
    EXPECT_EQ(server.stop(SIGTERM), 0);
}

TEST(ServerProcessTest, BadCommandLineExitsWithUsage) {
    ScratchDir dir;
    std::ofstream(dir.file("short.key")) << "too-short\n";
    std::ofstream(dir.file("spaced.key")) << "a key with spaces in it\n";
    std::ofstream(dir.file("empty.key"));
    // The first element names its type so that the braced lists after it can be read as string
    // vectors too. The key file cases cover a missing file, bad contents, a directory and
    // /dev/zero, which never ends, so the key must not be read without a limit.
    for (std::vector<std::string> args : {std::vector<std::string>{"--port", "70000"},
                                          {"--maker-key-file", dir.file("missing.key")},
                                          {"--maker-key-file", dir.file("short.key")},
                                          {"--maker-key-file", dir.file("spaced.key")},
                                          {"--maker-key-file", dir.file("empty.key")},
                                          {"--maker-key-file", dir.path()},
                                          {"--maker-key-file", "/dev/zero"},
                                          {"--max-connections", "0"},
                                          {"--max-waiting-reports", "0"},
                                          {"--report-time", "10"},
                                          {"--port"},
                                          {"--bogus", "1"},
                                          {"--database", "mysql://db/reports"},
                                          {"--database", "sqlite:"},
                                          {"--threads", "1000"},
                                          {"--db", ""}}) {
        ServerProcess server(args);
        // No signal is sent and the wait has no time limit: a child that accepted the arguments
        // and began to serve would hang the test here.
        EXPECT_EQ(server.stop(0), 2) << args[0];
    }
}

TEST(ServerProcessTest, UnusableDatabaseExitsWithError) {
    ScratchDir dir;
    // Status 1 rather than 2: the command line is well formed, and only opening the file fails, as
    // its folder does not exist.
    ServerProcess server({"--port", "0", "--db", dir.file("no/such/dir/reports.db")});
    EXPECT_EQ(server.stop(0), 1);
}

TEST(ServerProcessTest, TakenPortIsNamedWithTheReason) {
    ScratchDir dir;
    ServerProcess first({"--port", "0", "--db", dir.file("first.db")});
    int port = first.listeningPort();
    ASSERT_GT(port, 0);
    // The last argument puts stderr on the pipe as well, so that firstLine can read the error
    // message. The first server must stay up until this one has exited, or the port would be free
    // again.
    ServerProcess second({"--port", std::to_string(port), "--db", dir.file("second.db")}, true);
    EXPECT_EQ(second.firstLine(), "cannot listen on 127.0.0.1 port " + std::to_string(port) +
                                      ": cannot bind: Address already in use");
    EXPECT_EQ(second.stop(0), 1);
    EXPECT_EQ(first.stop(SIGTERM), 0);
}

TEST(ServerOptionsTest, ReadsEveryOption) {
    ScratchDir dir;
    // The Windows line ending is deliberate: neither the carriage return nor the newline may end
    // up in the key compared below.
    std::ofstream(dir.file("maker.key")) << "0123456789abcdefXYZ\r\n";
    const std::string keyFile = dir.file("maker.key");
    // The --log option stands alone, while the others take the next word as their value; a parser
    // that gave it one would swallow --threads.
    const char* argv[] = {"lumo_server",
                          "--host",
                          "::1",
                          "--port",
                          "1234",
                          "--db",
                          "x.db",
                          "--icons",
                          "/tmp/icons",
                          "--public-url",
                          "http://a:1",
                          "--log",
                          "--threads",
                          "3",
                          "--database",
                          "postgresql://h/db",
                          "--max-connections",
                          "500",
                          "--max-waiting-reports",
                          "7",
                          "--report-time",
                          "1500",
                          "--maker-key-file",
                          keyFile.c_str()};
    std::string error;
    auto options = ServerOptions::parse(int(std::size(argv)), argv, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->host, "::1");
    EXPECT_EQ(options->port, 1234);
    EXPECT_EQ(options->dbPath, "x.db");
    EXPECT_EQ(options->iconDir, "/tmp/icons");
    EXPECT_EQ(options->publicUrl, "http://a:1");
    EXPECT_TRUE(options->logRequests);
    EXPECT_EQ(options->threads, 3);
    // Both --db and --database were given: the named database decides the store address, though
    // dbPath keeps its value.
    EXPECT_EQ(options->storeAddress(), "postgresql://h/db");
    EXPECT_EQ(options->maxConnections, 500u);
    EXPECT_EQ(options->waitingReports, 7u);
    EXPECT_EQ(options->reportTime, std::chrono::milliseconds(1500));
    EXPECT_EQ(options->makerKey, "0123456789abcdefXYZ");
}

// The cap stays below the descriptor limit whatever is asked, with room for the store's
// own files.
TEST(ServerOptionsTest, ConnectionCapStaysBelowTheDescriptorLimit) {
    struct Case {
        size_t asked, descriptors, cap;
    };
    // Each case is asked, descriptors, cap, and asking for 0 means no number was given. Then 20000
    // descriptors give the default of 10000, while 1024 give 768 (256 kept back) and 64 give 48
    // (16 kept back). Asking for 50000 of 20000 gives 20000 - 256 = 19744, and 500 is granted as
    // it stands.
    for (const Case& c :
         {Case{0, 1024, 768}, Case{0, 20000, 10000}, Case{0, 1u << 20, 10000}, Case{0, 64, 48},
          Case{500, 20000, 500}, Case{50000, 20000, 19744}, Case{5000, 1024, 768}}) {
        ServerOptions options;
        options.maxConnections = c.asked;
        EXPECT_EQ(options.connectionCap(c.descriptors), c.cap)
            << c.asked << " of " << c.descriptors;
    }
}

TEST(ServerOptionsTest, DbFileIsTheSqliteStoreUnlessADatabaseIsNamed) {
    const char* argv[] = {"lumo_server", "--db", "x.db"};
    std::string error;
    auto options = ServerOptions::parse(3, argv, error);
    ASSERT_TRUE(options) << error;
    // The file name gains the "sqlite:" scheme, so the store always gets one address whose start
    // tells which database it is.
    EXPECT_EQ(options->storeAddress(), "sqlite:x.db");
}

TEST(ServerOptionsTest, DefaultsToLoopbackOnTheUsualPort) {
    const char* argv[] = {"lumo_server"};
    std::string error;
    auto options = ServerOptions::parse(1, argv, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->host, "127.0.0.1");
    EXPECT_EQ(options->port, 8917);
    EXPECT_EQ(options->iconDir, LUMO_TEST_ICON_DIR);
    EXPECT_EQ(options->makerKey, "") << "the counts pages have no built-in key";
}

}  // namespace
