/*
 * Loads a JSON translation table and a plain font list into maps, and answers lookups from them.
 * The languages array has to be read before the rows, because a row is searched only for the
 * languages it names. The font list is optional: without it load still succeeds and fontFor gives
 * the default family.
 */
#include "Phrasebook.h"

#include <rapidjson/document.h>

#include <fstream>
#include <sstream>

namespace {

const char* kDefaultFont = "DejaVu Sans";

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

bool Phrasebook::load(const std::string& languageDir, std::string& error) {
    std::string json = readAll(languageDir + "/texts.json");
    rapidjson::Document doc;
    // An unreadable file arrives as an empty string, which does not parse, so it ends in the error
    // below too.
    doc.Parse(json.c_str());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("languages") ||
        !doc["languages"].IsArray() || !doc.HasMember("texts") || !doc["texts"].IsArray()) {
        error = languageDir + "/texts.json: needs a \"languages\" and a \"texts\" array";
        return false;
    }
    for (const auto& lang : doc["languages"].GetArray()) {
        if (lang.IsString()) languages_.push_back(lang.GetString());
    }
    for (const auto& row : doc["texts"].GetArray()) {
        if (!row.IsObject() || !row.HasMember("id") || !row["id"].IsString()) continue;
        auto& forms = texts_[row["id"].GetString()];
        for (const auto& lang : languages_) {
            // A missing translation is skipped without an error; say then answers false for that
            // id and language.
            if (!row.HasMember(lang.c_str()) || !row[lang.c_str()].IsString()) continue;
            forms[lang] = row[lang.c_str()].GetString();
            everyText_ += forms[lang];
        }
    }
    std::ifstream fonts(languageDir + "/fonts.txt");
    std::string line;
    while (std::getline(fonts, line)) {
        size_t space = line.find(' ');
        if (line.empty() || line[0] == '#' || space == std::string::npos) continue;
        // Only the first space splits, so a family name may contain spaces: "en DejaVu Sans" maps
        // en to "DejaVu Sans".
        fonts_[line.substr(0, space)] = line.substr(space + 1);
    }
    return true;
}

bool Phrasebook::say(const std::string& id, const std::string& lang, std::string& text) const {
    auto row = texts_.find(id);
    if (row == texts_.end()) return false;
    auto form = row->second.find(lang);
    if (form == row->second.end()) return false;
    text = form->second;
    return true;
}

std::string Phrasebook::fontFor(const std::string& lang) const {
    auto it = fonts_.find(lang);
    return it == fonts_.end() ? kDefaultFont : it->second;
}
