#pragma once
// Headless script mode: one command a line, virtual time in 1/60 s frames.
#include <string>
#include <vector>

#include "engine/Types.h"

class InProcessBridge;

class ScriptRunner {
  public:
    ScriptRunner(InProcessBridge& host, const std::string& outDir);
    /// Runs the file. Returns 0 on success; on the first failing line prints
    /// "FILE:LINE: message" to stderr and returns 2 (1 when the file cannot be opened, 2 when
    /// it is a folder, a device or larger than kMaxScriptBytes).
    int runFile(const std::string& path);
    /// Runs script text (tests). `name` labels messages. Prints a line per screen visited,
    /// with what was saved there, and at the end the folder of the screenshots. Stopped by
    /// SIGTERM or SIGINT it returns 128 + the signal.
    int runText(const std::string& text, const std::string& name);
    const std::string& getLastError() const { return error_; }

    static constexpr float kFrame = 1.f / 60.f;
    /// The shipped demo is a few dozen kilobytes.
    static constexpr size_t kMaxScriptBytes = 1 << 20;

  private:
    bool runLine(const std::vector<std::string>& words);
    void noteScene();
    void noteSaved(const std::string& file);
    void endVisit();
    void frames(int count);
    /// resize W H [TOP RIGHT BOTTOM LEFT]: the game's window changes while it runs (`w` the
    /// line's words, `v` their values as numbers).
    bool resize(const std::vector<std::string>& w, const std::vector<float>& v);
    void wait(float seconds);
    void tap(const ge::Vec2& at);
    void drag(const ge::Vec2& from, const ge::Vec2& to, float seconds);
    bool nodeCentre(const std::string& path, ge::Vec2& centre);
    bool hostEvent(const std::string& event);
    bool screenshot(const std::string& file);
    bool dump(const std::string& file);
    bool fail(const std::string& message);
    std::string outPath(const std::string& file) const;

    InProcessBridge& host_;
    std::string outDir_;
    std::string error_;
    bool quit_ = false;
    int touchId_ = 0;
    int visitScene_ = 0;  ///< the screen being visited, 0 before the first line
    std::vector<std::string> visitFiles_;
    int screenshots_ = 0;
};
