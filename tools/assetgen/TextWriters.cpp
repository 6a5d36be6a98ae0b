/*
 * Converts JSON into property-list XML. particle writes one object as a dict, choosing each
 * value's tag by its JSON type, while language writes one language of a translation table as an
 * array of id and text pairs. Both build the document in a stream and assign plist only at the
 * end, so after a failure the caller's string is unchanged and error says why.
 */
#include "TextWriters.h"

#include <rapidjson/document.h>

#include <sstream>

namespace {

// Leaves the plist element open; each writer closes it after its own dict or array.
const char* kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

// JSON does not tell integers from reals by key, so the keys that need an integer tag are named
// here; other numbers are written as real.
bool isIntegerKey(const std::string& key) {
    return key == "mode" || key == "maxParticles";
}

}  // namespace

std::string TextWriters::escape(const std::string& text) {
    std::string out;
    // One pass over the input keeps the ampersands written here from being escaped again: "<"
    // gives "&lt;", not "&amp;lt;".
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

bool TextWriters::particle(const std::string& json, std::string& plist, std::string& error) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    if (doc.HasParseError() || !doc.IsObject()) {
        error = "particle source is not a JSON object";
        return false;
    }
    std::ostringstream out;
    out << kHead << "<dict>\n";
    for (auto& m : doc.GetObject()) {
        std::string key = m.name.GetString();
        out << "  <key>" << escape(key) << "</key>\n  ";
        const auto& v = m.value;
        if (v.IsString()) {
            out << "<string>" << escape(v.GetString()) << "</string>\n";
        } else if (v.IsBool()) {
            out << (v.GetBool() ? "<true/>" : "<false/>") << "\n";
        } else if (v.IsArray()) {
            out << "<array>";
            // Array elements are all written as reals: [1, 0.5] gives 1 and 0.5, each in its own
            // real tag.
            for (auto& e : v.GetArray()) out << "<real>" << e.GetDouble() << "</real>";
            out << "</array>\n";
        } else if (v.IsNumber() && isIntegerKey(key)) {
            // The cast drops any fraction, so 2.7 is written as 2.
            out << "<integer>" << static_cast<int>(v.GetDouble()) << "</integer>\n";
        } else if (v.IsNumber()) {
            out << "<real>" << v.GetDouble() << "</real>\n";
        } else {
            error = "particle key " + key + " has an unsupported value";
            return false;
        }
    }
    out << "</dict>\n</plist>\n";
    plist = out.str();
    return true;
}

bool TextWriters::language(const std::string& json, const std::string& lang, std::string& plist,
                           std::string& error) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("texts") ||
        !doc["texts"].IsArray()) {
        error = "translation table must be an object with a \"texts\" array";
        return false;
    }
    std::ostringstream out;
    out << kHead << "<array>\n";
    for (auto& row : doc["texts"].GetArray()) {
        // One row without this translation refuses the whole table, whereas Phrasebook::load just
        // skips the gap.
        if (!row.HasMember("id") || !row.HasMember(lang.c_str()) || !row[lang.c_str()].IsString()) {
            error = "text without id or without a " + lang + " translation";
            return false;
        }
        out << "  <dict><key>id</key><string>" << escape(row["id"].GetString())
            << "</string><key>info</key><string>" << escape(row[lang.c_str()].GetString())
            << "</string></dict>\n";
    }
    out << "</array>\n</plist>\n";
    plist = out.str();
    return true;
}
