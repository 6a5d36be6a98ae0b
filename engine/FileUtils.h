#pragma once
// Resource lookup through search paths, whole-file reads and property lists.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Value.h"

namespace ge {

class FileUtils {
  public:
    static FileUtils* getInstance();

    /// The folder that relative search paths hang off (the built resource tree).
    void setResourceRoot(const std::string& folder);
    const std::string& getResourceRoot() const { return root_; }
    /// Adds a search path (relative to the root, or absolute), at the end or the front.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return paths_; }

    /// Full path of a file: an absolute path as is when it exists, else the root, then each
    /// search path in order. Empty when not found. Results are cached.
    std::string fullPathForFilename(const std::string& file) const;
    bool isFileExist(const std::string& file) const;
    /// Whole file, empty when missing.
    std::string getStringFromFile(const std::string& file) const;
    std::vector<uint8_t> getDataFromFile(const std::string& file) const;

    /// XML property list: dict -> MAP, array -> VECTOR, string, integer, real, true/false.
    /// A missing or malformed file gives a NONE value.
    Value getValueFromPlist(const std::string& file) const;
    ValueMap getValueMapFromFile(const std::string& file) const;
    ValueVector getValueVectorFromFile(const std::string& file) const;
    /// Parses property-list text already in memory.
    static Value parsePlist(const std::string& xml);

    /// Folder for files the game writes (settings, screenshots); created on demand.
    void setWritablePath(const std::string& folder);
    std::string getWritablePath() const;
    /// Forgets cached lookups (after files were added).
    void purgeCachedEntries();

    /// Hears the full path of every file found (a host may record which screen reads what);
    /// `bytesByName` when game code read the whole file by its name (e.g. the painter's
    /// pixels) rather than through a cache that found it first.
    using FoundObserver = std::function<void(const std::string& path, bool bytesByName)>;
    void setFoundObserver(FoundObserver observer);
    /// Whether the files a named group needs (e.g. "screen-5") are all present. Always true
    /// unless the host fetches files late and says otherwise through `check`.
    void setGroupCheck(std::function<bool(const std::string& group)> check);
    bool isGroupReady(const std::string& group) const;

  private:
    std::string findFile(const std::string& file) const;

    std::string root_;
    std::string writable_;
    std::vector<std::string> paths_;
    mutable std::mutex cacheMutex_;
    mutable std::unordered_map<std::string, std::string> cache_;
    FoundObserver foundObserver_;
    std::function<bool(const std::string&)> groupCheck_;
};

}  // namespace ge
