#include "host/common/ScriptRunner.h"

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
#include "host/common/DesktopHost.h"
#include "host/common/SceneDump.h"

namespace {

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

bool toFloat(const std::string& text, float& value) {
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return end != text.c_str() && *end == '\0';
}

ge::Director* director() { return ge::Director::getInstance(); }

}  // namespace

ScriptRunner::ScriptRunner(DesktopHost& host, const std::string& outDir)
    : host_(host), outDir_(outDir) {}

int ScriptRunner::runFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << path << ": cannot read the script\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    return runText(text.str(), path);
}

int ScriptRunner::runText(const std::string& text, const std::string& name) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (!quit_ && std::getline(in, line)) {
        ++number;
        std::vector<std::string> words = splitWords(line);
        if (words.empty()) continue;
        if (!runLine(words)) {
            std::cerr << name << ":" << number << ": " << error_ << "\n";
            host_.log("script failed at line " + std::to_string(number) + ": " + error_);
            return 2;
        }
    }
    return 0;
}

bool ScriptRunner::fail(const std::string& message) {
    error_ = message;
    return false;
}

bool ScriptRunner::runLine(const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    auto args = [&](size_t n) { return w.size() == n + 1; };
    std::vector<float> v(w.size(), 0.f);
    auto numbers = [&](size_t from, size_t to) {
        for (size_t i = from; i <= to; ++i)
            if (!toFloat(w[i], v[i])) return false;
        return true;
    };
    if (cmd == "wait" && args(1) && numbers(1, 1) && v[1] >= 0) {
        wait(v[1]);
    } else if (cmd == "tap" && args(2) && numbers(1, 2)) {
        tap({v[1], v[2]});
    } else if (cmd == "drag" && args(5) && numbers(1, 5)) {
        drag({v[1], v[2]}, {v[3], v[4]}, v[5]);
    } else if (cmd == "tapnode" && args(1)) {
        ge::Vec2 c;
        if (!nodeCentre(w[1], c)) return fail("no visible node matches " + w[1]);
        tap(c);
    } else if (cmd == "dragnode" && args(4) && numbers(2, 4)) {
        ge::Vec2 c;
        if (!nodeCentre(w[1], c)) return fail("no visible node matches " + w[1]);
        drag(c, c + ge::Vec2(v[2], v[3]), v[4]);
    } else if (cmd == "key" && args(1) && w[1] == "back") {
        director()->getEventDispatcher()->dispatchKey(ge::KeyCode::BACK, true);
        director()->getEventDispatcher()->dispatchKey(ge::KeyCode::BACK, false);
        frames(1);
    } else if (cmd == "host" && args(1)) {
        if (!hostEvent(w[1])) return fail("unknown host event " + w[1]);
        frames(1);
    } else if (cmd == "screenshot" && args(1)) {
        return screenshot(w[1]);
    } else if (cmd == "dump" && args(1)) {
        return dump(w[1]);
    } else if (cmd == "expect-scene" && args(1) && numbers(1, 1)) {
        int now = ScreenManager::getInstance()->getCurrentScene();
        if (now != int(v[1]))
            return fail("expected scene " + w[1] + " but the scene is " + std::to_string(now));
    } else if (cmd == "quit" && args(0)) {
        quit_ = true;
    } else {
        return fail("cannot understand '" + cmd + "' with " + std::to_string(w.size() - 1) +
                    " argument(s)");
    }
    return true;
}

void ScriptRunner::frames(int count) {
    for (int i = 0; i < count && !director()->isEnding(); ++i) director()->mainLoop(kFrame);
}

void ScriptRunner::wait(float seconds) { frames(int(seconds / kFrame + 0.5f)); }

void ScriptRunner::tap(const ge::Vec2& at) {
    ge::EventDispatcher* events = director()->getEventDispatcher();
    int id = touchId_++;
    events->dispatchTouchBegan(id, at);
    frames(1);
    events->dispatchTouchEnded(id, at);
    frames(1);
}

void ScriptRunner::drag(const ge::Vec2& from, const ge::Vec2& to, float seconds) {
    ge::EventDispatcher* events = director()->getEventDispatcher();
    int id = touchId_++;
    int steps = std::max(1, int(seconds / kFrame + 0.5f));
    events->dispatchTouchBegan(id, from);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
        events->dispatchTouchMoved(id, from + (to - from) * (float(i) / float(steps)));
        frames(1);
    }
    events->dispatchTouchEnded(id, to);
    frames(1);
}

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

std::string ScriptRunner::outPath(const std::string& file) const {
    return outDir_.empty() ? file : outDir_ + "/" + file;
}

bool ScriptRunner::screenshot(const std::string& file) {
    if (file.find("..") != std::string::npos) return fail("screenshot names stay inside the out folder");
    director()->drawScene();
    ge::Image* frame = director()->getRenderView()->captureFrame();
    bool ok = frame && frame->saveToPNG(outPath(file), false);
    if (frame) frame->release();
    return ok || fail("cannot write the screenshot " + outPath(file));
}

bool ScriptRunner::dump(const std::string& file) {
    if (file.find("..") != std::string::npos) return fail("dump names stay inside the out folder");
    std::ofstream out(outPath(file));
    out << dumpSceneJson(director()->getRunningScene()) << "\n";
    return bool(out) || fail("cannot write the dump " + outPath(file));
}
