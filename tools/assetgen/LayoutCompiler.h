#pragma once
// Builds a studio layout (.csb, the engine's JSON layout format) from its readable source in
// assets/layouts/: expands {"include": "<part>"} nodes (shared character trees in
// assets/layouts/parts/), checks node types, that every picture it names is part of the
// resource tree and that every timeline track names a node of the tree.
#include <functional>
#include <set>
#include <string>

class LayoutCompiler {
  public:
    LayoutCompiler(std::string layoutDir, const std::set<std::string>& knownFiles)
        : dir_(std::move(layoutDir)), known_(knownFiles) {}
    bool compile(const std::string& sourceName, std::string& out, std::string& error) const;

  private:
    std::string dir_;
    const std::set<std::string>& known_;
};
