#pragma once
// Fills an SVG template: {{key}} becomes the parameter's value ({{key|x}} gives x when the
// parameter is missing), {{#key}}...{{/key}} is kept
// only when the parameter is set (not empty and not "0"), {{^key}}...{{/key}} only when it
// is not. Blocks may nest when their keys differ.
#include <map>
#include <string>

using Params = std::map<std::string, std::string>;

class TemplateText {
  public:
    static std::string fill(const std::string& text, const Params& params);

  private:
    static bool isSet(const Params& params, const std::string& key);
    static std::string expandBlocks(const std::string& text, const Params& params);
};
