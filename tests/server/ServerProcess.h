#pragma once
// The real executable as a child process, with its stdout (and stderr when asked) on a pipe.

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace lumo_test {

class ServerProcess {
  public:
    explicit ServerProcess(const std::vector<std::string>& args, bool withErrors = false) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDOUT_FILENO);
            if (withErrors) dup2(fds[1], STDERR_FILENO);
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

    // Like stop, but gives up after the wait: then -2, and the process is killed.
    int stopWithin(int sig, std::chrono::milliseconds wait) {
        kill(pid_, sig);
        auto giveUp = std::chrono::steady_clock::now() + wait;
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > giveUp) return -2;  // the destructor kills
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The port from the "listening on http://HOST:PORT" line, or -1 when it did not start.
    int listeningPort() {
        std::string line = firstLine();
        size_t colon = line.rfind(':');
        if (line.rfind("listening on ", 0) != 0 || colon == std::string::npos) return -1;
        return std::stoi(line.substr(colon + 1));
    }
    pid_t pid() const { return pid_; }
    // Resident memory in KiB, or -1 when it cannot be read.
    long residentKiB() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string word;
        while (status >> word)
            if (word == "VmRSS:") {
                long kib = -1;
                status >> kib;
                return kib;
            }
        return -1;
    }

  private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    bool reaped_ = false;
};

}  // namespace lumo_test
