#include "server/ServerOptions.h"

#include "TestServer.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>

namespace {

using lumo::ServerOptions;
using lumo_test::ScratchDir;

// The real executable as a child process, with its stdout on a pipe.
class ServerProcess {
  public:
    explicit ServerProcess(const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            std::vector<char*> argv{const_cast<char*>(LUMO_SERVER_EXE)};
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execv(LUMO_SERVER_EXE, argv.data());
            _exit(127);
        }
        close(fds[1]);
        out_ = fdopen(fds[0], "r");
    }
    ~ServerProcess() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_) fclose(out_);
    }
    std::string firstLine() {
        char line[256] = {};
        if (!out_ || !fgets(line, sizeof line, out_)) return "";
        std::string text = line;
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
    // Exit status after the signal (or without one when sig is 0); -1 when it did not exit.
    int stop(int sig) {
        if (sig) kill(pid_, sig);
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    bool reaped_ = false;
};

TEST(ServerProcessTest, StartsOnLoopbackAnswersAndStopsCleanlyOnSigterm) {
    ScratchDir dir;
    ServerProcess server(
        {"--port", "0", "--db", dir.file("reports.db"), "--icons", LUMO_TEST_ICON_DIR});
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
    EXPECT_EQ(server.stop(SIGTERM), 0);
}

TEST(ServerProcessTest, BadCommandLineExitsWithUsage) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--port", "70000"},
                                          {"--port"},
                                          {"--bogus", "1"},
                                          {"--db", ""}}) {
        ServerProcess server(args);
        EXPECT_EQ(server.stop(0), 2) << args[0];
    }
}

TEST(ServerProcessTest, UnusableDatabaseExitsWithError) {
    ScratchDir dir;
    ServerProcess server({"--port", "0", "--db", dir.file("no/such/dir/reports.db")});
    EXPECT_EQ(server.stop(0), 1);
}

TEST(ServerOptionsTest, ReadsEveryOption) {
    const char* argv[] = {"lumo_server", "--host",       "::1",        "--port",
                          "1234",        "--db",         "x.db",       "--icons",
                          "/tmp/icons",  "--public-url", "http://a:1", "--log"};
    std::string error;
    auto options = ServerOptions::parse(12, argv, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->host, "::1");
    EXPECT_EQ(options->port, 1234);
    EXPECT_EQ(options->dbPath, "x.db");
    EXPECT_EQ(options->iconDir, "/tmp/icons");
    EXPECT_EQ(options->publicUrl, "http://a:1");
    EXPECT_TRUE(options->logRequests);
}

TEST(ServerOptionsTest, DefaultsToLoopbackOnTheUsualPort) {
    const char* argv[] = {"lumo_server"};
    std::string error;
    auto options = ServerOptions::parse(1, argv, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->host, "127.0.0.1");
    EXPECT_EQ(options->port, 8917);
    EXPECT_EQ(options->iconDir, LUMO_TEST_ICON_DIR);
}

}  // namespace
