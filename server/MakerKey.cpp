/*
 * Decides whether an Authorization value carries the configured key. admits picks the scheme,
 * takes the offered key out of it, decoding it first for Basic, and leaves the comparison to
 * matches.
 */
#include "server/MakerKey.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace lumo {

namespace {

std::optional<std::string> base64Decode(const std::string& text) {
    static const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned bits = 0;
    int count = 0;
    size_t end = text.find_last_not_of('=');
    // At most two '=' may end the text; empty or all-'=' text is refused, and an '=' further in
    // fails the alphabet lookup.
    if (end == std::string::npos || text.size() - end - 1 > 2) return std::nullopt;
    for (size_t i = 0; i <= end; ++i) {
        size_t value = alphabet.find(text[i]);
        if (value == std::string::npos) return std::nullopt;
        bits = (bits << 6) | unsigned(value);
        count += 6;
        // "QQ==" gives 16 twice: 12 bits worth 1040, and 1040 >> 4 is 65, 'A'. The 4 bits left
        // over are dropped.
        if (count >= 8) {
            count -= 8;
            out.push_back(char((bits >> count) & 0xff));
        }
    }
    return out;
}

bool startsWithWord(const std::string& text, const std::string& word) {
    // The size test keeps the index in range and guarantees that the caller's substr past the
    // space is valid.
    if (text.size() <= word.size() || text[word.size()] != ' ') return false;
    return std::equal(word.begin(), word.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

bool MakerKey::isUsable(const std::string& key) {
    if (key.size() < kShortest || key.size() > kLongest) return false;
    return std::all_of(key.begin(), key.end(), [](char c) { return c > ' ' && c < 127; });
}

bool MakerKey::matches(const std::string& offered) const {
    // A wrong length is only noted here, so the loop still runs over the whole key.
    volatile unsigned char differ = offered.size() == key_.size() ? 0 : 1;
    for (size_t i = 0; i < key_.size(); ++i) {
        unsigned char mine = static_cast<unsigned char>(key_[i]);
        unsigned char theirs = i < offered.size() ? static_cast<unsigned char>(offered[i]) : 0;
        differ = differ | (mine ^ theirs);
    }
    return differ == 0;
}

bool MakerKey::admits(const std::string& authorization) const {
    if (!isSet() || authorization.size() > 4 * kLongest) return false;
    if (startsWithWord(authorization, "Bearer")) return matches(authorization.substr(7));
    if (!startsWithWord(authorization, "Basic")) return false;
    std::optional<std::string> pair = base64Decode(authorization.substr(6));
    // The first colon ends the user name, so a key may contain colons: "me:ab:cd" offers "ab:cd".
    size_t colon = pair ? pair->find(':') : std::string::npos;
    return colon != std::string::npos && matches(pair->substr(colon + 1));
}

}  // namespace lumo
