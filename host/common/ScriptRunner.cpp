/*
 * Plays a text script against the running game: each line is split into words, matched to a
 * command and turned into touches, keys, host events or saved files, while virtual time moves on
 * through frames(). runFile() vets and loads the script, then runText() takes its lines in order
 * until the end, a failing line, a quit or a stop signal. A failing command stores its message
 * with fail(), and runText() prints it with the line number. Alongside, the visit fields gather
 * the files saved while one screen shows, and a summary is printed when the screen changes or the
 * run ends.
 */
#include "host/common/ScriptRunner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Image.h"
#include "engine/NodePath.h"
#include "engine/RenderView.h"
#include "engine/Scene.h"
#include "game/shell/ScreenManager.h"
#include "host/common/InProcessBridge.h"
#include "host/common/SceneDump.h"
#include "host/common/ShortQuote.h"
#include "host/common/StopSignals.h"

using namespace vg;

namespace {

// Blank and comment-only lines give an empty list, which runText() skips. "tap 10 20 # start"
// gives tap, 10 and 20.
std::vector<std::string> splitWords(const std::string& line) {
    // A '#' starts a comment only at the start of a word, so "level#5" stays whole.
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        if (word[0] == '#') break;
        words.push_back(word);
    }
    return words;
}

// The whole word must be a number: strtof leaves `end` at the first character it could not use, so
// "12px" fails at the p, and an empty word fails because nothing was used. The isfinite test turns
// away "nan", "inf" and "1e50", which strtof would let through.
bool toFloat(const std::string& text, float& value) {
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && std::isfinite(value);
}

// A day of virtual time is 5.2 million frames: far beyond any script, still inside an int.
constexpr float kLongestWait = 86400.f;

// Callers check this before wait() or drag(), which turn seconds into an int frame count without a
// check of their own.
bool isDuration(float seconds) {
    return seconds >= 0.f && seconds <= kLongestWait;
}

// The limits are typed out in this text, so they have to change together with kLongestWait.
std::string durationWanted(const std::string& command, const std::string& word) {
    return command + " wants seconds from 0 to 86400, not " + shortQuote(word);
}

// Indexed by scene number, so the order of the entries matters: 2 gives "title", 12 gives "show
// stage". Slot 0 is a filler, and a number outside 1 to 12 falls back to "screen".
const char* screenName(int scene) {
    static const char* const names[] = {"",
                                        "logo",
                                        "title",
                                        "story",
                                        "level map",
                                        "skin care",
                                        "makeup",
                                        "dress-up",
                                        "partner choice",
                                        "his dress-up",
                                        "second makeup",
                                        "second dress-up",
                                        "show stage"};
    return scene > 0 && scene < int(sizeof names / sizeof names[0]) ? names[scene] : "screen";
}

// realpath() allocates its result when given a null buffer, so it is freed here after the copy. It
// fails for a folder that does not exist, which is then shown as it was given.
std::string absoluteFolder(const std::string& folder) {
    char* real = realpath(folder.c_str(), nullptr);
    if (!real) return folder;
    std::string path = real;
    std::free(real);
    return path;
}

// The script's text, or why it is refused: only a plain file of a sane size is read.
std::string readScript(int fd, std::string& text) {
    struct stat info;
    // Asks the open descriptor, not the path, so the checks apply to the very file that is read
    // below.
    if (fstat(fd, &info) != 0) return "cannot read the script";
    if (S_ISDIR(info.st_mode)) return "is a folder, not a script";
    if (!S_ISREG(info.st_mode)) return "is not a regular file, so it is not read as a script";
    // Read with a bound of its own: the file may grow after fstat.
    std::string tooLarge = "is larger than " + std::to_string(ScriptRunner::kMaxScriptBytes) +
                           " bytes, too large for a script";
    if (info.st_size > off_t(ScriptRunner::kMaxScriptBytes)) return tooLarge;
    char buffer[65536];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return "cannot read the script";
        // End of file. The empty string means success, as any other return value is the reason for
        // a refusal.
        if (n == 0) return {};
        if (text.size() + size_t(n) > ScriptRunner::kMaxScriptBytes) return tooLarge;
        text.append(buffer, size_t(n));
    }
}

ge::Director* director() {
    return ge::Director::getInstance();
}

}  // namespace

// The bridge is held by reference, so it has to outlive the runner.
ScriptRunner::ScriptRunner(InProcessBridge& host, const std::string& outDir)
    : host_(host), outDir_(outDir) {}

int ScriptRunner::runFile(const std::string& path) {
    // Non-blocking, so that a named pipe given by mistake cannot stall the open.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        std::cerr << path << ": cannot read the script\n";
        return 1;
    }
    std::string text;
    std::string refusal = readScript(fd, text);
    close(fd);
    if (!refusal.empty()) {
        std::cerr << path << ": " << refusal << "\n";
        host_.log("script refused: " + refusal);
        return 2;
    }
    return runText(text, path);
}

int ScriptRunner::runText(const std::string& text, const std::string& name) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    int code = 0;
    // The stop conditions come before getline, so after a quit or a signal the remaining lines
    // stay unread.
    while (!quit_ && !stopSignal() && std::getline(in, line)) {
        // Blank and comment lines count too, so the number in a message matches the line in the
        // script.
        ++number;
        std::vector<std::string> words = splitWords(line);
        if (words.empty()) continue;
        if (!runLine(words)) {
            std::cerr << name << ":" << number << ": " << error_ << "\n";
            host_.log("script failed at line " + std::to_string(number) + ": " + error_);
            code = 2;
            break;
        }
        // A line that moved to another screen closes the old visit here, before the next line can
        // save a file under the wrong screen.
        noteScene();
    }
    // A signal outranks the script's own result: SIGTERM is 15, so the code becomes 143 even if a
    // line has just failed with 2.
    if (int signal = stopSignal()) {
        std::string what = std::string("stopped by ") + stopSignalName(signal);
        std::cerr << name << ":" << number << ": " << what << "\n";
        host_.log("script " + what + " at line " + std::to_string(number));
        code = 128 + signal;
    }
    // No later screen change will close the last visit, so it is closed here, whichever way the
    // loop ended.
    endVisit();
    if (screenshots_ > 0) std::cout << "Screenshots in " << absoluteFolder(outDir_) << std::endl;
    return code;
}

// The scene number is read between lines, so a screen that comes and goes within one line is not
// reported.
void ScriptRunner::noteScene() {
    int now = ScreenManager::getInstance()->getCurrentScene();
    if (now == visitScene_) return;
    endVisit();
    visitScene_ = now;
}

// Prints, for example, "title (scene 2): saved a.png b.json". Both visit fields are then reset, so
// a second call prints nothing.
void ScriptRunner::endVisit() {
    if (visitScene_ == 0) return;
    std::string line =
        std::string(screenName(visitScene_)) + " (scene " + std::to_string(visitScene_) + ")";
    if (!visitFiles_.empty()) {
        line += ": saved";
        for (const std::string& file : visitFiles_) line += " " + file;
    }
    std::cout << line << std::endl;
    visitFiles_.clear();
    visitScene_ = 0;
}

// Returns false so that a command can store its message and fail in one statement.
bool ScriptRunner::fail(const std::string& message) {
    error_ = message;
    return false;
}

// Needs at least one word. The first branch whose name, argument count and number check all match
// is taken; a line that fits none falls through to the last two branches, which word the error.
// `v` runs parallel to `w`, so v[1] is the value of w[1] and v[0] stays unused.
bool ScriptRunner::runLine(const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    auto args = [&](size_t n) { return w.size() == n + 1; };
    std::vector<float> v(w.size(), 0.f);
    std::string notNumber;
    // Call it after args() has passed, since it indexes `w` without a bounds check. It stops at
    // the first bad word: "tap 10 x" leaves "x" in notNumber, which selects the "wants numbers"
    // message below.
    auto numbers = [&](size_t from, size_t to) {
        for (size_t i = from; i <= to; ++i) {
            if (!toFloat(w[i], v[i])) {
                notNumber = w[i];
                return false;
            }
        }
        return true;
    };
    if (cmd == "wait" && args(1)) {
        // The number is parsed inside the branch, not in its condition, so that "wait soon" gets
        // the message with the allowed range.
        if (!numbers(1, 1) || !isDuration(v[1])) return fail(durationWanted(cmd, w[1]));
        wait(v[1]);
    } else if (cmd == "tap" && args(2) && numbers(1, 2)) {
        tap({v[1], v[2]});
    } else if (cmd == "drag" && args(5) && numbers(1, 5)) {
        if (!isDuration(v[5])) return fail(durationWanted(cmd, w[5]));
        drag({v[1], v[2]}, {v[3], v[4]}, v[5]);
    } else if (cmd == "tapnode" && args(1)) {
        ge::Vec2 c;
        if (!nodeCentre(w[1], c)) return fail("no visible node matches " + shortQuote(w[1]));
        tap(c);
    } else if (cmd == "dragnode" && args(4) && numbers(2, 4)) {
        if (!isDuration(v[4])) return fail(durationWanted(cmd, w[4]));
        ge::Vec2 c;
        if (!nodeCentre(w[1], c)) return fail("no visible node matches " + shortQuote(w[1]));
        drag(c, c + ge::Vec2(v[2], v[3]), v[4]);
    } else if (cmd == "key" && args(1) && w[1] == "back") {
        director()->getEventDispatcher()->dispatchKey(ge::KeyCode::BACK, true);
        director()->getEventDispatcher()->dispatchKey(ge::KeyCode::BACK, false);
        frames(1);
    } else if (cmd == "host" && args(1)) {
        if (!hostEvent(w[1])) return fail("unknown host event " + shortQuote(w[1]));
        frames(1);
    } else if (cmd == "screenshot" && args(1)) {
        return screenshot(w[1]);
    } else if (cmd == "dump" && args(1)) {
        return dump(w[1]);
    } else if (cmd == "expect-scene" && args(1) && numbers(1, 1)) {
        int now = ScreenManager::getInstance()->getCurrentScene();
        // Compared as floats: a huge number must not overflow an int on the way.
        if (float(now) != v[1])
            return fail("expected scene " + cutShort(w[1]) + " but the scene is " +
                        std::to_string(now));
    } else if (cmd == "resize" && (args(2) || args(6)) && numbers(1, w.size() - 1)) {
        return resize(w, v);
    } else if (cmd == "quit" && args(0)) {
        quit_ = true;
    } else if (!notNumber.empty()) {
        return fail(shortQuote(cmd) + " wants numbers, not " + shortQuote(notNumber));
    } else {
        return fail("cannot understand " + shortQuote(cmd) + " with " +
                    std::to_string(w.size() - 1) + " argument(s)");
    }
    return true;
}

bool ScriptRunner::resize(const std::vector<std::string>& w, const std::vector<float>& v) {
    // The device turned or the window changed: W H in points, then the four insets.
    ge::Insets insets = director()->getSafeAreaInsets();
    // `v` counts the command word too, so 7 entries mean that all four insets were given. With
    // only W and H the current insets stay.
    if (v.size() == 7) insets = ge::Insets(v[3], v[4], v[5], v[6]);
    // Checked before setWindow(), so a bad inset leaves the window as it was.
    for (float inset : {insets.top, insets.right, insets.bottom, insets.left}) {
        if (inset < 0.f || inset > 16384.f) return fail("resize wants insets of 0 or more points");
    }
    if (!director()->setWindow(ge::Size(v[1], v[2]), insets))
        return fail("resize wants a window of 1 to 16384 points each way, not " + shortQuote(w[1]) +
                    " x " + shortQuote(w[2]));
    frames(1);
    return true;
}

// Each turn advances the game by exactly 1/60 s, however long it really takes, so the steps do not
// depend on the machine's speed. The signal is tested per frame, so a long wait can be cut short.
void ScriptRunner::frames(int count) {
    for (int i = 0; i < count && !director()->isEnding() && !stopSignal(); ++i)
        director()->mainLoop(kFrame);
}

// Rounds to the nearest frame: 0.5 s gives 30 frames, while 0.005 s is 0.3 of a frame and gives
// none.
void ScriptRunner::wait(float seconds) {
    frames(int(std::lround(seconds / kFrame)));
}

// The frame between press and release lets the game step with the finger down; the one after lets
// it react before the next command. The id is fresh for each touch and shared with drag()'s
// counter.
void ScriptRunner::tap(const ge::Vec2& at) {
    ge::EventDispatcher* events = director()->getEventDispatcher();
    int id = touchId_++;
    events->dispatchTouchBegan(id, at);
    frames(1);
    events->dispatchTouchEnded(id, at);
    frames(1);
}

// At least one step is made, so a drag of 0 seconds still sends a move to the end point. Each
// position is worked out from the start, so rounding does not add up: 0.1 s gives 6 steps, and
// step 3 is halfway. The frames after press and release bring that drag to 8 frames.
void ScriptRunner::drag(const ge::Vec2& from, const ge::Vec2& to, float seconds) {
    ge::EventDispatcher* events = director()->getEventDispatcher();
    int id = touchId_++;
    int steps = std::max(1, int(std::lround(seconds / kFrame)));
    events->dispatchTouchBegan(id, from);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
        events->dispatchTouchMoved(id, from + (to - from) * (float(i) / float(steps)));
        frames(1);
    }
    events->dispatchTouchEnded(id, to);
    frames(1);
}

// The middle is taken in the node's own space and then converted, so a node of 100 x 40 starts
// from (50, 20). `centre` is left untouched when nothing matches.
bool ScriptRunner::nodeCentre(const std::string& path, ge::Vec2& centre) {
    ge::Node* node = ge::findNodeByPath(director()->getRunningScene(), path);
    if (!node) return false;
    const ge::Size& size = node->getContentSize();
    centre = node->convertToWorldSpace(ge::Vec2(size.width * 0.5f, size.height * 0.5f));
    return true;
}

bool ScriptRunner::hostEvent(const std::string& event) {
    if (event == "banner-loaded") {
        host_.fireBannerLoaded();
    } else if (event == "video-loaded") {
        host_.fireVideoLoaded();
    } else if (event == "video-complete") {
        host_.fireVideoComplete();
    } else if (event == "video-closed") {
        host_.fireVideoClosed();
    } else {
        return false;
    }
    return true;
}

// Without an out folder the name is used alone; adding the slash would point it at the root of the
// file system.
std::string ScriptRunner::outPath(const std::string& file) const {
    return outDir_.empty() ? file : outDir_ + "/" + file;
}

bool ScriptRunner::screenshot(const std::string& file) {
    // Two dots in a row are refused anywhere in the name, so "a..b.png" fails as well.
    if (file.find("..") != std::string::npos)
        return fail("screenshot names stay inside the out folder");
    // In script mode the main program has only one frame in eight drawn, so the last picture may
    // be older than the game's state. Drawing here brings it up to date.
    director()->drawScene();
    ge::Image* frame = director()->getRenderView()->captureFrame();
    bool ok = frame && frame->saveToPNG(outPath(file), false);
    // The captured image is released whether or not it could be saved; a null image counts as a
    // failure.
    if (frame) frame->release();
    if (!ok) return fail("cannot write the screenshot " + shortQuote(outPath(file), 200));
    noteSaved(file);
    ++screenshots_;
    return true;
}

bool ScriptRunner::dump(const std::string& file) {
    if (file.find("..") != std::string::npos) return fail("dump names stay inside the out folder");
    std::ofstream out(outPath(file));
    out << dumpSceneJson(director()->getRunningScene()) << "\n";
    // One test covers the open as well: a stream that failed to open ignores the write and is
    // still in its failed state here.
    if (!out) return fail("cannot write the dump " + shortQuote(outPath(file), 200));
    noteSaved(file);
    return true;
}

void ScriptRunner::noteSaved(const std::string& file) {
    // The visit begins with the screen that is showing, even before any line moved on.
    if (visitScene_ == 0) visitScene_ = ScreenManager::getInstance()->getCurrentScene();
    // The name is kept as typed, without the out folder, and a file saved twice is listed twice.
    visitFiles_.push_back(file);
}
