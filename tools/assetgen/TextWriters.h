#pragma once
// The data files that are text: particle emitters (.plist) from their JSON sources and the
// language tables (XML property lists) from the one translation table.
#include <string>

class TextWriters {
  public:
    // JSON object of emitter keys -> XML property list with one dictionary.
    static bool particle(const std::string& json, std::string& plist, std::string& error);
    // The translation table -> the property list of one language (root array of dicts).
    static bool language(const std::string& json, const std::string& lang, std::string& plist,
                         std::string& error);
    static std::string escape(const std::string& text);
};
