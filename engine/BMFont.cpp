/*
 * Turns the text form of a .fnt file into lookup tables for glyphs, kerning and page pictures.
 * parse cuts the text into lines, readLine picks a table by a line's first word, and fieldsOf
 * splits the rest into strings that intOf reads as numbers. Lines with other first words leave the
 * tables alone. The lookups read only these tables, so they find nothing until a parse has filled
 * them.
 */
#include "engine/BMFont.h"

#include <cstdlib>
#include <sstream>

namespace ge {

namespace {

// key=value pairs of one line; values may be quoted and hold spaces.
std::unordered_map<std::string, std::string> fieldsOf(const std::string& line, size_t from) {
    std::unordered_map<std::string, std::string> fields;
    size_t i = from;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        size_t start = eq + 1, end;
        // A quoted value runs to its closing quote and so keeps its spaces. Without a closing
        // quote it takes the rest of the line, and i then lies past the end, which stops the loop.
        if (start < line.size() && line[start] == '"') {
            end = line.find('"', start + 1);
            if (end == std::string::npos) end = line.size();
            fields[key] = line.substr(start + 1, end - start - 1);
            i = end + 1;
        } else {
            end = line.find_first_of(" \t", start);
            if (end == std::string::npos) end = line.size();
            fields[key] = line.substr(start, end - start);
            i = end;
        }
    }
    return fields;
}

// A missing key gives 0, and so does text that does not start with a number; "12px" gives 12.
int intOf(const std::unordered_map<std::string, std::string>& fields, const char* key) {
    auto found = fields.find(key);
    return found == fields.end() ? 0 : int(std::strtol(found->second.c_str(), nullptr, 10));
}

// The first code point fills the upper 32 bits, so order counts: 65, 86 gives 0x4100000056, while
// 86, 65 gives 0x5600000041.
uint64_t pairKey(uint32_t first, uint32_t second) {
    return (uint64_t(first) << 32) | second;
}

}  // namespace

bool BMFont::parse(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // getline cuts at the line feed only; with CRLF endings the carriage return would
        // otherwise stick to the line's last value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        readLine(line);
    }
    return hasCommon_ && !glyphs_.empty();
}

void BMFont::readLine(const std::string& line) {
    size_t space = line.find_first_of(" \t");
    std::string word = line.substr(0, space);
    if (space == std::string::npos) return;
    auto fields = fieldsOf(line, space);
    if (word == "common") {
        hasCommon_ = true;
        lineHeight_ = intOf(fields, "lineHeight");
        base_ = intOf(fields, "base");
    } else if (word == "page") {
        pages_[intOf(fields, "id")] = fields["file"];
    } else if (word == "char") {
        BMGlyph g{intOf(fields, "x"),        intOf(fields, "y"),       intOf(fields, "width"),
                  intOf(fields, "height"),   intOf(fields, "xoffset"), intOf(fields, "yoffset"),
                  intOf(fields, "xadvance"), intOf(fields, "page")};
        glyphs_[uint32_t(intOf(fields, "id"))] = g;
    } else if (word == "kerning") {
        kerning_[pairKey(uint32_t(intOf(fields, "first")), uint32_t(intOf(fields, "second")))] =
            intOf(fields, "amount");
    }
}

std::string BMFont::getPageFile(int page) const {
    auto found = pages_.find(page);
    return found == pages_.end() ? std::string() : found->second;
}

// The result points into the font's own table, so it must not be used after the font is gone.
const BMGlyph* BMFont::findGlyph(uint32_t codepoint) const {
    auto found = glyphs_.find(codepoint);
    return found == glyphs_.end() ? nullptr : &found->second;
}

int BMFont::getKerning(uint32_t first, uint32_t second) const {
    auto found = kerning_.find(pairKey(first, second));
    return found == kerning_.end() ? 0 : found->second;
}

}  // namespace ge
