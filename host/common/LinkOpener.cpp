/*
 * Decides whether a link may leave the game, by its scheme, its bytes and its length.
 */
#include "host/common/LinkOpener.h"

#include <algorithm>
#include <cctype>

bool isOpenableLink(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 ||
                  lower.rfind("mailto:", 0) == 0;
    bool clean =
        std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    return scheme && clean && url.size() < 4096;
}
