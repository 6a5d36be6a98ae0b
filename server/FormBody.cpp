/*
 * Cuts the text at each '&' and each piece at its first '=', and gives up on the whole body at the
 * first bad piece.
 */
#include "server/FormBody.h"

namespace lumo {

namespace {

// Splits one "name=value" piece; false when it has no '=' or no name.
bool splitPair(const std::string& piece, std::string& name, std::string& value) {
    size_t eq = piece.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    name = piece.substr(0, eq);
    value = piece.substr(eq + 1);
    return true;
}

}  // namespace

std::optional<FormBody> FormBody::parse(const std::string& text) {
    FormBody body;
    if (text.empty()) return body;
    size_t start = 0;
    // With <=, "a=1&" comes round once more with start at 4, the text's size, and the empty last
    // piece fails the parse.
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        std::string name, value;
        if (!splitPair(text.substr(start, end - start), name, value)) return std::nullopt;
        // emplace leaves an existing name alone and reports false, which exposes a repeated field.
        if (!body.fields_.emplace(name, value).second) return std::nullopt;
        start = end + 1;
    }
    return body;
}

std::string FormBody::get(const std::string& name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? std::string() : it->second;
}

}  // namespace lumo
