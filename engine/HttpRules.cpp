/*
 * Decides from plain strings and numbers whether a transfer may start or must be cut off, and
 * builds the failed response for one that never starts. Nothing is kept between calls, so they may
 * come in any order. Header parsing is layered: declaredLength cuts a raw block into lines and
 * splitHeader divides a line at its colon and trims both parts.
 */
#include "engine/HttpRules.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <sstream>

namespace ge {

namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

bool HttpRules::isAllowedUrl(const std::string& url) {
    std::string head = lowered(url.substr(0, 8));
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

bool HttpRules::exceedsBodyCap(size_t receivedBytes, size_t declaredBytes, size_t cap) {
    // A reply of exactly `cap` bytes still passes.
    return receivedBytes > cap || declaredBytes > cap;
}

bool HttpRules::isPastDeadline(double startMs, double nowMs, long totalTimeoutMs) {
    return nowMs - startMs >= double(totalTimeoutMs);
}

bool HttpRules::splitHeader(const std::string& line, std::string& name, std::string& value) {
    if (line.find_first_of("\r\n") != std::string::npos) return false;
    // The first colon divides, so "Host: a:80" gives "Host" and "a:80".
    size_t colon = line.find(':');
    if (colon == std::string::npos) return false;
    name = trimmed(line.substr(0, colon));
    value = trimmed(line.substr(colon + 1));
    return !name.empty() && name.find_first_of(" \t") == std::string::npos;
}

size_t HttpRules::declaredLength(const std::string& headerBlock) {
    std::istringstream lines(headerBlock);
    std::string line, name, value;
    while (std::getline(lines, line)) {
        // getline leaves the '\r' of a CRLF ending, and splitHeader would refuse the line for it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!splitHeader(line, name, value) || lowered(name) != "content-length") continue;
        if (value.empty() || !std::all_of(value.begin(), value.end(),
                                          [](unsigned char c) { return std::isdigit(c); }))
            return 0;
        // Past 19 digits, or past what size_t holds (wasm has 32 bits), it is simply too much.
        if (value.size() > 19) return SIZE_MAX;
        // Nineteen digits at most always fit 64 unsigned bits, so stoull cannot throw here.
        unsigned long long length = std::stoull(value);
        return length > SIZE_MAX ? SIZE_MAX : size_t(length);
    }
    return 0;
}

std::string HttpRules::tooLargeText(size_t cap) {
    return "reply larger than " + std::to_string(cap) + " bytes";
}

HttpResponse HttpRules::refused(const HttpRequest& request, const std::string& why) {
    HttpResponse response;
    response.tag = request.tag;
    response.error = why;
    return response;
}

}  // namespace ge
