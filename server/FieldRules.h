#pragma once

#include <string>

namespace lumo {

// What a well-formed value of each field the game sends looks like.
class FieldRules {
  public:
    // A capital letter followed by seven digits, e.g. "V2024001".
    static bool isAppCode(const std::string& value);
    // A short country or language code: "zh-CN", "fa_AF", "RU", "other".
    static bool isRegionCode(const std::string& value);
    // A reverse-domain package identifier such as "com.brindlefox.VanityGlowParlor".
    static bool isPackageId(const std::string& value);
    // A non-negative decimal number of at most nine digits.
    static bool isCount(const std::string& value);
    // The check for a field by its name; unknown names are never valid.
    static bool isValid(const std::string& name, const std::string& value);
};

}  // namespace lumo
