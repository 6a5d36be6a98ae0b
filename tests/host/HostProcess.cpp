/*
 * Starts the host executable with posix_spawn, its stdout and stderr redirected into two files,
 * and learns of its end by polling waitpid. The constructor sets pid_, waitFor stores the result
 * in code_, and the destructor kills and reaps a child whose end was not collected. A code_ of
 * -1000 means no end has been collected yet, so code() says nothing about the child until waitFor
 * has returned true.
 */
#include "HostProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/ScratchFolders.h"

extern char** environ;

std::string scratchFolder() {
    return vgtest::makeScratchFolder("vg-host-");
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

HostProcess::HostProcess(const std::vector<std::string>& args, const std::string& dir)
    : outPath_(dir + "/stdout.txt"), errPath_(dir + "/stderr.txt") {
    // argv holds bare pointers into these strings, so words must be complete before the pointers
    // are taken and must live until the spawn.
    std::vector<std::string> words{VG_HOST_EXE};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&files, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // With pid_ at -1, waitFor returns false at once and the destructor has nothing to kill.
    if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
}

HostProcess::~HostProcess() {
    if (pid_ > 0 && code_ == -1000) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool HostProcess::waitFor(double seconds) {
    if (pid_ <= 0) return false;
    // A collected child can't be waited for again, so later calls answer from the stored code.
    if (code_ != -1000) return true;
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // A child that calls exit(3) gives 3; one killed by SIGKILL gives -9.
            code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            return true;
        }
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int HostProcess::run(const std::vector<std::string>& args, const std::string& dir, std::string* out,
                     std::string* err) {
    HostProcess host(args, dir);
    // Generous: the whole suite runs in parallel on a shared machine.
    host.waitFor(240);
    if (out) *out = host.out();
    if (err) *err = host.err();
    return host.code();
}
