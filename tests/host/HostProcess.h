#pragma once
// The real vanityglow executable run as a child, its output caught in files of a scratch folder.
#include <sys/types.h>

#include <string>
#include <vector>

/// A fresh folder under the temporary folder for one test, removed when the test process ends.
std::string scratchFolder();
std::string readFile(const std::string& path);

class HostProcess {
  public:
    /// Starts the executable with `args`; stdout and stderr go to files in `dir`.
    HostProcess(const std::vector<std::string>& args, const std::string& dir);
    /// Kills the child if it still runs.
    ~HostProcess();
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    /// Runs to the end (at most `seconds`) and returns the exit code.
    static int run(const std::vector<std::string>& args, const std::string& dir,
                   std::string* out = nullptr, std::string* err = nullptr);

    /// Waits up to `seconds` for the end; true when the child has ended.
    bool waitFor(double seconds);
    /// Exit code, or minus the signal that killed the child, or -1000 while it runs.
    int code() const { return code_; }
    pid_t pid() const { return pid_; }
    std::string out() const { return readFile(outPath_); }
    std::string err() const { return readFile(errPath_); }

  private:
    pid_t pid_ = -1;
    int code_ = -1000;
    std::string outPath_;
    std::string errPath_;
};
