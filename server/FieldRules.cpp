/*
 * Checks field values by length and by explicit ASCII character sets, with isValid() choosing the
 * check from the field's name. The range comparisons do not depend on the locale.
 */
#include "server/FieldRules.h"

#include <algorithm>

namespace lumo {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isCodeChar(char c) {
    return isLetter(c) || isDigit(c) || c == '-' || c == '_';
}
bool isPackageChar(char c) {
    return isLetter(c) || isDigit(c) || c == '_' || c == '.';
}

}  // namespace

bool FieldRules::isAppCode(const std::string& value) {
    return value.size() == 8 && value[0] >= 'A' && value[0] <= 'Z' &&
           std::all_of(value.begin() + 1, value.end(), isDigit);
}

bool FieldRules::isRegionCode(const std::string& value) {
    // all_of is true for an empty range, so emptiness has to be ruled out separately.
    return !value.empty() && value.size() <= 16 &&
           std::all_of(value.begin(), value.end(), isCodeChar);
}

bool FieldRules::isPackageId(const std::string& value) {
    if (value.empty() || value.size() > 128) return false;
    if (value.front() == '.' || value.back() == '.') return false;
    // Dots may only separate non-empty parts: "a.b" passes and "a..b" does not, while a name
    // without a dot passes too.
    if (value.find("..") != std::string::npos) return false;
    return std::all_of(value.begin(), value.end(), isPackageChar);
}

bool FieldRules::isCount(const std::string& value) {
    // Nine digits reach at most 999999999, which fits a 32-bit int; leading zeros pass.
    return !value.empty() && value.size() <= 9 && std::all_of(value.begin(), value.end(), isDigit);
}

bool FieldRules::isValid(const std::string& name, const std::string& value) {
    if (name == "app_code") return isAppCode(value);
    if (name == "country") return isRegionCode(value);
    if (name == "app_bag") return isPackageId(value);
    if (name == "id" || name == "limit") return isCount(value);
    return false;
}

}  // namespace lumo
