#pragma once
// Stored settings: typed values by key in one file in the writable folder. Every set
// writes the file crash-safe (temp file, flush, rename, folder sync), so a crash leaves
// either the old or the new file; the temp file a crash left is removed at the first read.
// A missing or corrupt file reads as defaults and is never overwritten until the next set.
// Only a regular file of sane size is read: a folder, a pipe or a device (the user's, or a
// link to one) reads as defaults with one warning, and is never written over.
// Whoever keeps a copy elsewhere (the web page's storage) hears of each write as it lands.
#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "engine/SoleInstance.h"

namespace ge {

class UserDefault : public SoleInstance<UserDefault> {
  public:
    /// Hears of a write once it is on disk: the file and the whole text it now holds.
    using WriteListener = std::function<void(const std::string& path, const std::string& text)>;

    /// Where the file lives (default: <writable path>/settings.json). Reloads it.
    void setFilePath(const std::string& path);
    const std::string& getFilePath() const;

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.f) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);
    /// Writes now (sets already write; kept for callers that batch).
    void flush();
    /// Called after every write that reached the file, never for one that failed; one
    /// listener at a time, an empty one stops the notices.
    void setWriteListener(WriteListener listener);
    /// Drops the in-memory copy; the next read loads the file again (tests: restart).
    void reload();
    /// Settings take a few hundred bytes; a file bigger than this is not settings.
    static constexpr size_t kMaxFileBytes = 1u << 20;

  private:
    friend class SoleInstance<UserDefault>;
    UserDefault() = default;
    struct Stored {
        enum class Kind { BOOL, INT, FLOAT, STRING } kind;
        double number;
        std::string text;
    };
    void load() const;
    void set(const std::string& key, const Stored& value);
    const Stored* find(const std::string& key) const;
    std::string serialize() const;
    mutable std::string path_;
    mutable bool loaded_ = false;
    mutable std::map<std::string, Stored> values_;
    WriteListener writeListener_;
};

}  // namespace ge
