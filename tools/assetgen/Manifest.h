#pragma once
// The list of every file the game can ask for, with the recipe that makes each one.
// One line per file or numbered family:
//   <pattern> [<var>=<a>-<b> | <var>=<a>,<b>,...]... <recipe> [key=value]...
// where the pattern names its variables in braces, e.g. "ss_3/ss_ui/ss_yifu{n}.png n=1-16".
// Lines starting with # are comments; a value may contain # (colours).
#include <map>
#include <string>
#include <vector>

struct ManifestItem {
    std::string name;                           // file path relative to the resource root
    std::string recipe;                         // how it is made ("art", "sound", "layout", ...)
    std::map<std::string, std::string> params;  // recipe parameters, variables filled in
    std::map<std::string, int> vars;            // the numbers of a numbered family
    int line = 0;
};

class Manifest {
  public:
    // Reads the manifest; answers false (with a message) on a malformed line.
    bool load(const std::string& path, std::string& error);
    const std::vector<ManifestItem>& items() const { return items_; }

  private:
    bool parseLine(const std::string& text, int line, std::string& error);
    std::vector<ManifestItem> items_;
};
