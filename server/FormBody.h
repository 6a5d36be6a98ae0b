#pragma once

#include <map>
#include <optional>
#include <string>

namespace lumo {

// The "name=value&name=value" text the game posts. Values arrive exactly as the game wrote
// them (it never percent-encodes), so they are kept raw and checked by FieldRules instead.
class FormBody {
  public:
    // Empty when the text is not a list of name=value pairs, or names a field twice.
    static std::optional<FormBody> parse(const std::string& text);

    bool has(const std::string& name) const { return fields_.count(name) != 0; }
    // The value of a field, or an empty text when it was not sent.
    std::string get(const std::string& name) const;

  private:
    std::map<std::string, std::string> fields_;
};

}  // namespace lumo
