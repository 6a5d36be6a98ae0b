/*
 * Picks a language, loads its text table and answers lookups by id. Each change of language goes
 * through setCurrentLanguage, which reloads the table at once, so current_ and texts_ stay in
 * step. The picked flag is separate: it only makes the next onLanguageChanged call run its hook.
 */
#include "game/shell/LanguageManager.h"

#include "engine/FileUtils.h"
#include "game/platform/SDKManager.h"
#include "game/shell/ShellHooks.h"

namespace vg {

namespace {

// Ordered like the LANGUAGE_ constants, which start at 1: entry 0 belongs to language 1. A new
// language needs its name at the matching place.
const char* const FILE_NAMES[] = {"zhongwen", "yingyu",  "alaboyu", "putaoyayu", "xibanyayu",
                                  "yuenanyu", "yinniyu", "eyu",     "fayu",      "hanyu",
                                  "riyu",     "taiyu",   "deyu"};

std::string entryText(const ge::ValueMap& entry, const char* key) {
    auto found = entry.find(key);
    return found == entry.end() ? std::string() : found->second.asString();
}

}  // namespace

LanguageManager::LanguageManager() {
    setCurrentLanguage(0);
}

void LanguageManager::setCurrentLanguage(LANGUAGE_TYPE language) {
    // 0 is only a request and is never stored, since languageForDevice answers 1 or 2.
    current_ = language != 0 ? language : languageForDevice(SDKManager::getLanguage());
    onReadLanguage();
}

LANGUAGE_TYPE LanguageManager::languageForDevice(const std::string& deviceLanguage) {
    if (deviceLanguage.size() < 2) return LANGUAGE_YINGYU;
    // Only the first two letters count, so "zh-Hans" gives 1 and "fr" gives 2.
    return deviceLanguage.compare(0, 2, "zh") == 0 ? LANGUAGE_ZHONGWEN : LANGUAGE_YINGYU;
}

std::string LanguageManager::textFileOf(LANGUAGE_TYPE language) {
    const int count = static_cast<int>(sizeof(FILE_NAMES) / sizeof(FILE_NAMES[0]));
    // Keeps the index inside the table: 2 reads entry 1 and gives language/language_yingyu.xml,
    // while 0 or 14 reads no entry.
    const char* name = (language >= 1 && language <= count) ? FILE_NAMES[language - 1] : "";
    return std::string("language/language_") + name + ".xml";
}

void LanguageManager::onReadLanguage() {
    texts_ = ge::FileUtils::getInstance()->getValueVectorFromFile(textFileOf(current_));
}

std::string LanguageManager::getInfo(const std::string& id) const {
    for (const ge::Value& entry : texts_) {
        if (entry.getType() != ge::Value::Type::MAP) continue;
        // An entry without "id" cannot match; one without "info" answers empty.
        const ge::ValueMap& map = entry.asValueMap();
        if (map.count("id") && entryText(map, "id") == id) return entryText(map, "info");
    }
    return {};
}

void LanguageManager::onLanguageChanged() {
    if (!getIsXiuGai()) return;
    // Cleared before the hook runs, so one pick causes one run even if the hook leads back here.
    setIsXiuGai(false);
    if (ShellHooks::get().languageChanged) ShellHooks::get().languageChanged();
}

}  // namespace vg
