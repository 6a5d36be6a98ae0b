#pragma once
// Turns one "art" line of the manifest into a complete SVG document: the view frames the
// drawing, the layers are fragments drawn in order, and each layer's header says how the
// item number picks its colour, cut and pattern, so the same number looks the same in
// every picture that draws it.
#include <string>

#include "ArtLibrary.h"
#include "Manifest.h"
#include "Phrasebook.h"

struct SvgJob {
    std::string svg;
    int width = 0, height = 0;
};

class ArtRecipe {
  public:
    explicit ArtRecipe(const ArtLibrary& lib, const Phrasebook* words = nullptr)
        : lib_(lib), words_(words) {}
    bool build(const ManifestItem& item, SvgJob& job, std::string& error) const;

  private:
    Params layerParams(const ArtFragment& frag, const ManifestItem& item, int number) const;
    Params rulesFor(const ArtFragment& frag, const ManifestItem& item) const;
    int ruleValue(const Params& rules, const std::string& key, const ManifestItem& item,
                  int number) const;
    void addColours(Params& p, const Params& rules, const ManifestItem& item, int number) const;
    void addCutAndPattern(Params& p, const Params& rules, const ManifestItem& item,
                          int number) const;
    bool addWords(ManifestItem& item, std::string& error) const;
    bool drawLayers(const std::string& list, const ManifestItem& item, std::string& out,
                    std::string& error) const;
    const ArtLibrary& lib_;
    const Phrasebook* words_;
};
