/*
 * Turns file names into full paths, reads whole files and parses XML property lists into Value
 * trees. A relative name is looked up in the cache, then under the resource root, then in the
 * search paths in order, and what is read can go on to the parser. Cache entries depend on the
 * root and the search paths, so the methods that change either also clear the cache. A failed
 * lookup travels on as an empty path, then empty bytes, then a NONE value.
 */
#include "engine/FileUtils.h"

#include <pugixml.hpp>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "engine/RunState.h"

namespace ge {

namespace {

// Folders and other special files do not count as found, even when the name exists.
bool isRegularFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

std::string joinPath(const std::string& folder, const std::string& file) {
    if (folder.empty()) return file;
    if (folder.back() == '/') return folder + file;
    return folder + "/" + file;
}

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

/// Relative folders are fixed against the working folder of the moment, so that full paths
/// handed out stay valid (and can be looked up again) after the working folder changes.
std::string absoluteFolder(const std::string& folder) {
    // An empty folder stays empty, and joinPath then returns the bare file name.
    if (folder.empty() || isAbsolute(folder)) return folder;
    char here[4096];
    if (!::getcwd(here, sizeof here)) return folder;
    std::string base(here);
    // With a working folder of /home/a, "res" becomes /home/a/res, while "." becomes /home/a
    // itself rather than /home/a/. with a stray dot.
    return folder == "." ? base : joinPath(base, folder);
}

/// VG_WRITABLE_DIR when set, else the user's data folder.
std::string defaultWritableFolder() {
    const char* override = std::getenv("VG_WRITABLE_DIR");
    // A variable that is set but empty counts as unset, here and for the two below.
    if (override && *override) return withSlash(override);
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data) return withSlash(joinPath(data, "VanityGlowParlor"));
    const char* home = std::getenv("HOME");
    return withSlash(joinPath(home && *home ? home : "/tmp", ".local/share/VanityGlowParlor"));
}

void makeFolders(const std::string& folder) {
    // Makes the parents before the children: "/a/b/" tries "/a", "/a/b" and "/a/b/". Starting at 1
    // skips the leading slash. Results are ignored because mkdir also fails for a folder that
    // already exists.
    for (size_t i = 1; i <= folder.size(); ++i) {
        if (i == folder.size() || folder[i] == '/') ::mkdir(folder.substr(0, i).c_str(), 0755);
    }
}

// Declared early because dictionaries and arrays call it for their contents, and it calls them
// back for nested ones.
Value plistNode(const pugi::xml_node& node);

Value plistDict(const pugi::xml_node& node) {
    ValueMap map;
    // Keys and values are siblings in the XML, so each key is paired with the node right after it.
    // A key with nothing after it ends the loop, and a repeated key keeps its last value.
    for (pugi::xml_node key = node.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        if (!value) break;
        map[key.text().as_string()] = plistNode(value);
    }
    return Value(map);
}

Value plistArray(const pugi::xml_node& node) {
    ValueVector list;
    for (pugi::xml_node item = node.first_child(); item; item = item.next_sibling()) {
        // Loose text between the items is passed over, so it adds no empty entries.
        if (item.type() == pugi::node_element) list.push_back(plistNode(item));
    }
    return Value(list);
}

Value plistNode(const pugi::xml_node& node) {
    std::string kind = node.name();
    if (kind == "dict") return plistDict(node);
    if (kind == "array") return plistArray(node);
    if (kind == "integer") return Value(static_cast<int>(node.text().as_llong()));
    if (kind == "real") return Value(node.text().as_double());
    if (kind == "true") return Value(true);
    if (kind == "false") return Value(false);
    // Dates and data keep their text as written; data is not decoded from base64.
    if (kind == "string" || kind == "date" || kind == "data") return Value(node.text().as_string());
    return Value();
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    auto make = [] {
        auto* utils = new FileUtils();
        if (const char* res = std::getenv("VG_RES_DIR")) utils->root_ = absoluteFolder(res);
        return utils;
    };
    return RunState::current().get<FileUtils>(make, [](FileUtils* utils) { delete utils; });
}

void FileUtils::setResourceRoot(const std::string& folder) {
    // Made absolute now, so a later change of the working folder does not move the root.
    root_ = absoluteFolder(folder);
    purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    // A path already known keeps its place unless it is asked for at the front.
    auto known = std::find(paths_.begin(), paths_.end(), path);
    if (known != paths_.end() && !front) return;
    // Removed before it is inserted again, so it is not listed twice: with a, b, c, asking for c
    // at the front gives c, a, b.
    if (known != paths_.end()) paths_.erase(known);
    if (front) {
        paths_.insert(paths_.begin(), path);
    } else {
        paths_.push_back(path);
    }
    purgeCachedEntries();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    paths_ = paths;
    purgeCachedEntries();
}

std::string FileUtils::fullPathForFilename(const std::string& file) const {
    // Goes through findFile, which tells the observer nothing, so that each public caller can
    // report the find with its own flag.
    std::string found = findFile(file);
    if (foundObserver_ && !found.empty()) foundObserver_(found, false);
    return found;
}

std::string FileUtils::findFile(const std::string& file) const {
    if (file.empty()) return {};
    // Absolute paths skip the cache and are checked on disk each time.
    if (isAbsolute(file)) return isRegularFile(file) ? file : std::string();
    {
        // The lock covers just the cache lookup and is released before the disk is searched. A hit
        // is returned without checking the file again, so purgeCachedEntries is needed after files
        // are moved or removed.
        std::lock_guard<std::mutex> lock(cacheMutex_);
        auto it = cache_.find(file);
        if (it != cache_.end()) return it->second;
    }
    std::string found;
    if (isRegularFile(joinPath(root_, file))) found = joinPath(root_, file);
    // The first hit wins, and the root comes before the search paths. With root /res and paths
    // "ui" and "/mods", a.png is tried as /res/a.png, /res/ui/a.png and /mods/a.png.
    for (size_t i = 0; found.empty() && i < paths_.size(); ++i) {
        std::string folder = isAbsolute(paths_[i]) ? paths_[i] : joinPath(root_, paths_[i]);
        std::string candidate = joinPath(folder, file);
        if (isRegularFile(candidate)) found = candidate;
    }
    // Only hits are remembered: a file written later must still be found.
    if (!found.empty()) {
        std::lock_guard<std::mutex> lock(cacheMutex_);
        cache_[file] = found;
    }
    return found;
}

bool FileUtils::isFileExist(const std::string& file) const {
    // The observer hears about this check too when the file is found.
    return !fullPathForFilename(file).empty();
}

std::string FileUtils::getStringFromFile(const std::string& file) const {
    std::vector<uint8_t> bytes = getDataFromFile(file);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& file) const {
    // Calling fullPathForFilename here would report the same read to the observer twice.
    std::string path = findFile(file);
    if (path.empty()) return {};
    // An absolute path suggests an earlier lookup, so only relative names are flagged as read by
    // name.
    if (foundObserver_) foundObserver_(path, !isAbsolute(file));
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

Value FileUtils::parsePlist(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return Value();
    pugi::xml_node top = doc.document_element();
    // Steps from the plist wrapper to its first element, passing over other nodes. A document
    // whose top element is already a dict or array is parsed as it is.
    if (std::string(top.name()) == "plist")
        top =
            top.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    return top ? plistNode(top) : Value();
}

Value FileUtils::getValueFromPlist(const std::string& file) const {
    std::string text = getStringFromFile(file);
    return text.empty() ? Value() : parsePlist(text);
}

ValueMap FileUtils::getValueMapFromFile(const std::string& file) const {
    return getValueFromPlist(file).asValueMap();
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& file) const {
    return getValueFromPlist(file).asValueVector();
}

void FileUtils::setWritablePath(const std::string& folder) {
    // The trailing slash lets callers append a file name directly. An empty folder stays empty,
    // which brings back the default.
    writable_ = withSlash(folder);
}

std::string FileUtils::getWritablePath() const {
    // While no folder is set, the environment is read again on each call.
    std::string folder = writable_.empty() ? defaultWritableFolder() : writable_;
    makeFolders(folder);
    return folder;
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(cacheMutex_);
    cache_.clear();
}

void FileUtils::setFoundObserver(FoundObserver observer) {
    foundObserver_ = std::move(observer);
}

void FileUtils::setGroupCheck(std::function<bool(const std::string& group)> check) {
    groupCheck_ = std::move(check);
}

bool FileUtils::isGroupReady(const std::string& group) const {
    // With no check installed, every group counts as ready.
    return !groupCheck_ || groupCheck_(group);
}

}  // namespace ge
