/*
 * Holds the identity values sent to the service and checks each new value before it replaces the
 * old one. The country code comes from the host through SDKManager, is translated by a table built
 * on first use, and is then kept in the object. The setters return false and leave the stored
 * value alone when the input fails its check, which lets useServiceFrom try one source after the
 * other.
 */
#include "game/service/LumoADManager.h"

#include <cctype>
#include <initializer_list>
#include <unordered_map>

#include "game/platform/SDKManager.h"

namespace vg {

namespace {

using CountryTable = std::unordered_map<std::string, std::string>;

/// Host codes whose service code is "<language>-<host code>".
void addGroup(CountryTable& table, const char* language, std::initializer_list<const char*> codes) {
    // The host code is the key: "zh" with "TW" stores "zh-TW" under "TW".
    for (const char* code : codes) table[code] = std::string(language) + "-" + code;
}

void addLanguageGroups(CountryTable& t) {
    addGroup(t, "zh", {"CN", "TW", "HK", "MO"});
    addGroup(
        t, "ar",
        {"DZ", "BH", "EG", "IQ", "JO", "KW", "LB", "LY", "MA", "OM", "QA", "SA", "TN", "AE", "YE"});
    addGroup(t, "en", {"AU", "BZ", "CB", "IE", "JM", "NZ", "PH", "TT", "GB", "US", "ZW"});
    addGroup(t, "es",
             {"AR", "BO", "CL", "CO", "CR", "DO", "EC", "SV", "GT", "HN", "MX", "NI", "PA", "PY",
              "PE", "PR", "ES", "UY", "VE"});
    addGroup(t, "de", {"AT", "DE", "LI"});
    addGroup(t, "fr", {"FR", "MC"});
    addGroup(t, "ms", {"BN", "MY"});
    addGroup(t, "pt", {"BR", "PT"});
}

void addSingleCountries(CountryTable& t) {
    const char* const pairs[][2] = {
        {"sq", "AL"}, {"hy", "AM"}, {"be", "BY"},  {"bg", "BG"}, {"bn", "BD"}, {"hr", "HR"},
        {"cs", "CZ"}, {"da", "DK"}, {"div", "MV"}, {"nl", "NL"}, {"et", "EE"}, {"fo", "FO"},
        {"fa", "IR"}, {"ka", "GE"}, {"el", "GR"},  {"he", "IL"}, {"hu", "HU"}, {"is", "IS"},
        {"id", "ID"}, {"it", "IT"}, {"ja", "JP"},  {"ko", "KR"}, {"lv", "LV"}, {"lt", "LT"},
        {"mk", "MK"}, {"mn", "MN"}, {"pl", "PL"},  {"ro", "RO"}, {"sk", "SK"}, {"sl", "SI"},
        {"sw", "KE"}, {"sv", "SE"}, {"th", "TH"},  {"tr", "TR"}, {"uk", "UA"}, {"ur", "PK"},
        {"uz", "UZ"}, {"vi", "VN"}};
    for (const auto& pair : pairs) addGroup(t, pair[0], {pair[1]});
}

void addExceptions(CountryTable& t) {
    // This entry is written out because addGroup would join the parts with a hyphen instead of an
    // underscore. The codes below map to themselves, so "RU" stays "RU".
    t["AF"] = "fa_AF";
    for (const char* code :
         {"SG", "IN", "ZA", "SY", "BE", "CA", "FI", "LU", "CH", "KZ", "NO", "RU"})
        t[code] = code;
}

const CountryTable& countryTable() {
    // A function-local static is built once, on the first lookup, and shared by later ones.
    static const CountryTable table = [] {
        CountryTable t;
        addLanguageGroups(t);
        addSingleCountries(t);
        addExceptions(t);
        return t;
    }();
    return table;
}

}  // namespace

std::string LumoADManager::getCountry() {
    // Empty means not asked yet. The lookup does not return an empty text, so even a host without
    // an answer is asked once and "other" is kept.
    if (country_.empty()) country_ = countryForHostCode(SDKManager::getCountry());
    return country_;
}

std::string LumoADManager::countryForHostCode(const std::string& hostCode) {
    const CountryTable& table = countryTable();
    // The match is exact and case-sensitive: "CN" gives "zh-CN", but "cn" or an empty code gives
    // "other".
    auto found = table.find(hostCode);
    return found == table.end() ? std::string("other") : found->second;
}

bool LumoADManager::setAppCode(const std::string& code) {
    if (!isAppCode(code)) return false;
    appCode_ = code;
    return true;
}

bool LumoADManager::setBaseUrl(const std::string& url) {
    std::string trimmed = url;
    while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
    if (!isWebUrl(trimmed)) return false;
    baseUrl_ = trimmed;
    return true;
}

bool LumoADManager::useServiceFrom(const std::string& setting, const std::string& pageOrigin) {
    // The second call runs only if the first refused its value, so a valid setting wins over the
    // page origin.
    return setBaseUrl(setting) || setBaseUrl(pageOrigin);
}

bool LumoADManager::isAppCode(const std::string& code) {
    // The length is tested first, so code[0] exists when it is read. "A1234567" passes; "a1234567"
    // and "A123456" do not.
    if (code.size() != 8 || code[0] < 'A' || code[0] > 'Z') return false;
    for (size_t i = 1; i < code.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(code[i]))) return false;
    }
    return true;
}

bool LumoADManager::isWebUrl(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix(scheme);
        // Only the lower-case scheme and at least one character after it are checked, not the host
        // name.
        if (url.size() > prefix.size() && url.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

}  // namespace vg
