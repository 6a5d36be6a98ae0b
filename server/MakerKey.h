#pragma once

#include <string>

namespace lumo {

// The credential that opens the maker's pages, taken from the service's settings. A request
// shows it as "Authorization: Bearer KEY", or as the password of HTTP Basic (any user name),
// which is what a browser asks for. With no key set, nothing is admitted.
class MakerKey {
  public:
    static constexpr size_t kShortest = 16;
    static constexpr size_t kLongest = 1024;

    explicit MakerKey(std::string key) : key_(std::move(key)) {}

    bool isSet() const { return !key_.empty(); }
    // True when the Authorization header's value carries the key.
    bool admits(const std::string& authorization) const;
    // True for a key this service accepts in its settings: printable ASCII without spaces,
    // kShortest to kLongest characters.
    static bool isUsable(const std::string& key);

  private:
    // Compares in a time that depends only on the key's length, never on how much matches.
    bool matches(const std::string& offered) const;

    std::string key_;
};

}  // namespace lumo
