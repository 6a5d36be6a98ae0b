#pragma once
// The game's words for the pictures that carry them: the translation table
// (language/texts.json) and the font family each language is drawn in (language/fonts.txt).
#include <map>
#include <string>
#include <vector>

class Phrasebook {
  public:
    bool load(const std::string& languageDir, std::string& error);
    const std::vector<std::string>& languages() const { return languages_; }
    // The text `id` in `lang`; false when the table has no such text.
    bool say(const std::string& id, const std::string& lang, std::string& text) const;
    // A CSS font-family list that has every letter of `lang`.
    std::string fontFor(const std::string& lang) const;
    // Every text of every language, one after another: the letters the fonts must keep.
    const std::string& everyText() const { return everyText_; }

  private:
    std::vector<std::string> languages_;
    std::map<std::string, std::map<std::string, std::string>> texts_;  // id -> lang -> text
    std::map<std::string, std::string> fonts_;
    std::string everyText_;
};
