/*
 * Listens to the engine's file lookups and writes a line the first time a screen uses a resource
 * in a given way. open() installs found() as the observer and captures `this`, so the log has to
 * outlive the lookups.
 */
#include "host/desktop/FileUseLog.h"

#include "engine/FileUtils.h"
#include "game/shell/ScreenManager.h"

using namespace vg;

bool FileUseLog::open(const std::string& file) {
    out_.open(file, std::ios::trunc);
    if (!out_) return false;
    ge::FileUtils::getInstance()->setFoundObserver(
        [this](const std::string& path, bool bytesByName) { found(path, bytesByName); });
    return true;
}

void FileUseLog::found(const std::string& path, bool bytesByName) {
    std::string root = ge::FileUtils::getInstance()->getResourceRoot();
    // The closing slash keeps a root "res" from also matching "res2/a.png".
    if (!root.empty() && root.back() != '/') root += '/';
    std::string name;
    if (path == GE_DEFAULT_FONT) {
        name = "font";
    } else if (!root.empty() && path.compare(0, root.size(), root) == 0) {
        name = path.substr(root.size());
    } else {
        return;  // the settings file, screenshots: not resources
    }
    int scene = ScreenManager::getInstance()->getCurrentScene();
    // One lock covers the set and the stream, so lines from different threads cannot mix.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!seen_.insert({scene, name, bytesByName}).second) return;
    out_ << scene << '\t' << name << '\t' << (bytesByName ? "bytes" : "found") << '\n';
    out_.flush();
}
