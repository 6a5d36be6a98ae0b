#pragma once
// The current language and its text table. The language follows the device at every
// launch (Chinese or English); the title screen's bubble can pick any of thirteen.
#include <string>

#include "engine/SoleInstance.h"
#include "engine/Value.h"

namespace vg {

using LANGUAGE_TYPE = int;
enum : int {
    LANGUAGE_ZHONGWEN = 1,
    LANGUAGE_YINGYU = 2,
    LANGUAGE_ALABOYU = 3,
    LANGUAGE_PUTAOYAYU = 4,
    LANGUAGE_XIBANYAYU = 5,
    LANGUAGE_YUENANYU = 6,
    LANGUAGE_YINNIYU = 7,
    LANGUAGE_EYU = 8,
    LANGUAGE_FAYU = 9,
    LANGUAGE_HANYU = 10,
    LANGUAGE_RIYU = 11,
    LANGUAGE_TAIYU = 12,
    LANGUAGE_DEYU = 13,
};

class LanguageManager : public ge::SoleInstance<LanguageManager> {
  public:
    /// Set when the child picks a language; the screen switcher reads and clears it.
    virtual bool getIsXiuGai() { return isXiuGai_; }
    virtual void setIsXiuGai(bool changed) { isXiuGai_ = changed; }

    /// 0 takes the device language; any other value becomes current. Reads its texts.
    virtual void setCurrentLanguage(LANGUAGE_TYPE language);
    virtual LANGUAGE_TYPE getCurrentLanguage() const { return current_; }
    virtual void onReadLanguage();
    /// The "info" of the first entry whose "id" is `id`; empty when none matches.
    virtual std::string getInfo(const std::string& id) const;

    /// The language a device language text stands for (1 for "zh...", else 2).
    static LANGUAGE_TYPE languageForDevice(const std::string& deviceLanguage);
    /// "language/language_" + name + ".xml" (an empty name for unknown values).
    static std::string textFileOf(LANGUAGE_TYPE language);
    /// The language-change step of a screen switch: when a language was picked, the
    /// cross-promotion list is emptied and its language code and the top bar's button
    /// follow the new language.
    void onLanguageChanged();

  private:
    friend class ge::SoleInstance<LanguageManager>;
    LanguageManager();
    virtual ~LanguageManager() = default;

    LANGUAGE_TYPE current_ = LANGUAGE_ZHONGWEN;
    ge::ValueVector texts_;
    bool isXiuGai_ = false;
};

}  // namespace vg
