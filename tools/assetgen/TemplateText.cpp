/*
 * Works in two passes: expandBlocks first keeps or drops the conditional blocks, then fill
 * replaces the plain tags that are left. Tags inside a dropped block are therefore never looked
 * up. Inserted values are not scanned again, so a value containing braces comes out as it stands.
 */
#include "TemplateText.h"

bool TemplateText::isSet(const Params& params, const std::string& key) {
    auto it = params.find(key);
    return it != params.end() && !it->second.empty() && it->second != "0";
}

std::string TemplateText::expandBlocks(const std::string& text, const Params& params) {
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t open = text.find("{{", pos);
        if (open == std::string::npos || open + 2 >= text.size()) break;
        char kind = text[open + 2];
        if (kind != '#' && kind != '^') {
            // A plain tag is left for fill; only its braces are stepped over here.
            out.append(text, pos, open + 2 - pos);
            pos = open + 2;
            continue;
        }
        size_t close = text.find("}}", open);
        if (close == std::string::npos) break;
        std::string key = text.substr(open + 3, close - open - 3);
        std::string endTag = "{{/" + key + "}}";
        size_t end = text.find(endTag, close);
        // A block without its end tag stops the expansion, and the rest is copied unchanged.
        if (end == std::string::npos) break;
        out.append(text, pos, open - pos);
        // Kept when both sides agree: set with '#', or not set with '^'.
        bool keep = isSet(params, key) == (kind == '#');
        if (keep) out += expandBlocks(text.substr(close + 2, end - close - 2), params);
        pos = end + endTag.size();
    }
    out.append(text, pos, std::string::npos);
    return out;
}

std::string TemplateText::fill(const std::string& text, const Params& params) {
    std::string body = expandBlocks(text, params);
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t open = body.find("{{", pos);
        if (open == std::string::npos) break;
        size_t close = body.find("}}", open);
        if (close == std::string::npos) break;
        out.append(body, pos, open - pos);
        std::string key = body.substr(open + 2, close - open - 2), fallback;
        size_t bar = key.find('|');
        if (bar != std::string::npos) {
            fallback = key.substr(bar + 1);
            key.resize(bar);
        }
        auto it = params.find(key);
        // The fallback is for a missing key only; a parameter that is present but empty gives an
        // empty text.
        out += it != params.end() ? it->second : fallback;
        pos = close + 2;
    }
    out.append(body, pos, std::string::npos);
    return out;
}
