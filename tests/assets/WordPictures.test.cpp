// The pictures that carry words: every label's letters exist in an installed font, and each
// label stays inside the box its picture gives it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AssetSupport.h"
#include "tools/assetgen/ArtLibrary.h"
#include "tools/assetgen/ArtRecipe.h"
#include "tools/assetgen/LabelFitter.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/Phrasebook.h"

namespace {

// Builds the SVG of each art item in the manifest, lets LabelFitter adjust its labels, then reads
// the text elements back out of the result and measures them again. everyLabel drives the building
// and labelsOf cuts the SVG into Label records; the first test checks their glyphs and sizes
// against the attributes left in the tags. The second test runs the fitter alone on small
// hand-made documents. Tags are searched as plain text, with no XML parser.
std::string attribute(const std::string& tag, const std::string& name) {
    // The leading space makes the whole name match: asking for "box" does not find data-box="224
    // 44". A missing attribute gives "", which std::stod would throw on, so font-size has to be
    // present.
    std::string key = " " + name + "=\"";
    size_t at = tag.find(key);
    if (at == std::string::npos) return "";
    size_t start = at + key.size();
    return tag.substr(start, tag.find('"', start) - start);
}

// tag is the opening tag without its '>', and text is the letters of the lines run together.
struct Label {
    std::string picture, tag, text;
    std::vector<std::string> lines;  // as drawn: one per tspan, or the whole text
};

// The text elements of a document, each with its opening tag and its letters (tspans joined).
std::vector<Label> labelsOf(const std::string& picture, const std::string& svg) {
    std::vector<Label> labels;
    for (size_t open = svg.find("<text "); open != std::string::npos;
         open = svg.find("<text ", open + 1)) {
        size_t tagEnd = svg.find('>', open), close = svg.find("</text>", open);
        if (tagEnd == std::string::npos || close == std::string::npos) break;
        std::string body = svg.substr(tagEnd + 1, close - tagEnd - 1), letters;
        std::vector<std::string> lines(1);
        bool inTag = false;
        for (char c : body) {
            if (c == '<') inTag = true;
            if (!inTag) letters += c, lines.back() += c;
            // A tag's end starts a new line only when the current one has letters, so the closing
            // and opening tags between two tspans make one break.
            // "<tspan>ab</tspan><tspan>cd</tspan>" gives "ab", "cd" and an empty last line, which
            // is dropped below.
            if (c == '>' && inTag && !lines.back().empty()) lines.emplace_back();
            if (c == '>') inTag = false;
        }
        if (lines.back().empty()) lines.pop_back();
        // Entities are decoded after the split, so an escaped '<' in a label is not taken for the
        // start of a tag.
        for (auto& line : lines) line = LabelFitter::decodeEntities(line);
        labels.push_back({picture, svg.substr(open, tagEnd - open),
                          LabelFitter::decodeEntities(letters), lines});
    }
    return labels;
}

std::vector<Label> everyLabel(std::string& error) {
    Manifest manifest;
    ArtLibrary art;
    Phrasebook words;
    std::string src = assets::sourceDir() + "/assets";
    std::vector<Label> labels;
    if (!manifest.load(src + "/manifest.txt", error) || !art.load(src + "/art", error) ||
        !words.load(src + "/language", error))
        return labels;
    for (const auto& item : manifest.items()) {
        if (item.recipe != "art") continue;
        SvgJob job;
        if (!ArtRecipe(art, &words).build(item, job, error)) return {};
        // fit() rewrites the SVG in place, so it has to run before labelsOf for the sizes and line
        // breaks to be the drawn ones.
        if (!LabelFitter::fit(job.svg, error)) {
            error = item.name + ": " + error;
            return {};
        }
        for (auto& label : labelsOf(item.name, job.svg)) labels.push_back(label);
    }
    return labels;
}

}  // namespace

TEST(WordPictures, EveryLabelHasItsLettersAndStaysInItsBox) {
    std::string error;
    std::vector<Label> labels = everyLabel(error);
    // A failed load or build gives an empty list, and the reason is in error.
    ASSERT_TRUE(error.empty()) << error;
    int privacyPills = 0, boxed = 0;
    for (const Label& label : labels) {
        std::string family = attribute(label.tag, "font-family");
        bool bold = attribute(label.tag, "font-weight") == "bold";
        double size = std::stod(attribute(label.tag, "font-size"));
        // The joined text is used for the glyph check alone; widths are checked line by line,
        // since a wrapped label may be wider than its box as a whole.
        LabelMeasure whole = LabelFitter::measure(label.text, family, bold, size, 0);
        EXPECT_EQ(whole.unknownGlyphs, 0) << label.picture << ": \"" << label.text << "\"";
        if (label.picture.rfind("yinsizhengce/link", 0) == 0) ++privacyPills;
        std::string box = attribute(label.tag, "data-box");
        if (box.empty()) continue;
        ++boxed;
        double boxW = 0, boxH = 0;
        ASSERT_EQ(std::sscanf(box.c_str(), "%lf %lf", &boxW, &boxH), 2) << label.picture;
        for (const std::string& line : label.lines) {
            LabelMeasure drawn = LabelFitter::measure(line, family, bold, size, 0);
            EXPECT_LE(drawn.width, boxW) << label.picture << ": \"" << line << "\"";
        }
        // Lines are taken as 1.2 times the font size, with half a size of slack. At size 22 in a
        // box 44 high, two lines need 52.8 of the 55 allowed; three would need 79.2 and fail.
        EXPECT_LE(label.lines.size() * size * 1.2, boxH + 0.5 * size) << label.picture;
    }
    // Without these counts, a renamed picture or a lost data-box would skip its checks and still
    // pass.
    EXPECT_EQ(privacyPills, 13);
    EXPECT_GE(boxed, 13 + 6);
}

TEST(WordPictures, FittingShrinksWrapsOrRefuses) {
    const std::string family = "DejaVu Sans";
    struct Case {
        const char* text;
        const char* box;
        bool fits;
        bool smaller;
        bool wrapped;
    };
    const Case cases[] = {
        {"OK", "200 60", true, false, false},
        {"Конфиденциальность", "224 44", true, true, false},
        {"Política de privacidade e termos", "224 44", true, true, true},
        {"Politique de confidentialité pour les enfants et les parents", "120 30", false, false,
         false},
        {"\xF4\x8F\xBF\xBD", "224 44", false, false, false},  // no font draws this letter
    };
    for (const Case& c : cases) {
        std::string svg = std::string("<svg><text x=\"10\" y=\"40\" font-family=\"") + family +
                          "\" font-weight=\"bold\" font-size=\"22\" data-box=\"" + c.box + "\">" +
                          c.text + "</text></svg>";
        std::string error;
        EXPECT_EQ(LabelFitter::fit(svg, error), c.fits) << c.text << " " << error;
        // A refused label has no result to inspect, so its last two flags are not read.
        if (!c.fits) continue;
        // The search starts at 5 to pass the '>' of "<svg>" at index 4 and find the end of the
        // text tag.
        std::string tag = svg.substr(svg.find("<text "), svg.find('>', 5) - svg.find("<text "));
        EXPECT_EQ(std::stod(attribute(tag, "font-size")) < 22, c.smaller) << svg;
        EXPECT_EQ(svg.find("<tspan") != std::string::npos, c.wrapped) << svg;
    }
}
