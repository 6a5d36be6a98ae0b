/*
 * Returns short text whole and cuts longer text by bytes, not characters: with limit 3, "abcdef"
 * is cut to "abc" and noted as 6 bytes.
 */
#include "host/common/ShortQuote.h"

std::string cutShort(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text;
    return text.substr(0, limit) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string shortQuote(const std::string& text, size_t limit) {
    if (text.size() <= limit) return "'" + text + "'";
    return "'" + text.substr(0, limit) + "...' (" + std::to_string(text.size()) + " bytes)";
}
