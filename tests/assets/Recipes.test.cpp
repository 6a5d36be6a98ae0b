// The two small languages of the asset sources: manifest lines and SVG templates.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/TemplateText.h"

namespace {

// Feeds short texts to the manifest loader and the template filler and checks what comes out. The
// loader reads from a path, so manifest text goes through a temp file that is deleted whether or
// not loading worked. Templates are filled straight from memory against one shared set of values.
bool loadText(const std::string& text, Manifest& manifest, std::string& error) {
    // CTest runs each case as its own process at the same time: one file per case.
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string path = testing::TempDir() + "/manifest_" + info->name() + ".txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before load() opens it.
    std::ofstream(path) << text;
    bool ok = manifest.load(path, error);
    std::remove(path.c_str());
    return ok;
}

}  // namespace

TEST(Recipes, ManifestExpandsEveryCombination) {
    Manifest m;
    std::string error;
    ASSERT_TRUE(loadText(
        "# comment\n\nss/a{p}_{n}.png p=1-2 n=3,5 art view=face c=#ff00aa key{n}=1\n", m, error))
        << error;
    ASSERT_EQ(m.items().size(), 4u);
    // p gives 1, 2 and n gives 3, 5, with the last variable turning fastest: a1_3, a1_5, a2_3,
    // a2_5.
    EXPECT_EQ(m.items()[0].name, "ss/a1_3.png");
    EXPECT_EQ(m.items()[3].name, "ss/a2_5.png");
    EXPECT_EQ(m.items()[3].params.at("c"), "#ff00aa");  // '#' inside a value is no comment
    EXPECT_EQ(m.items()[3].params.count("key5"), 1u);   // variables fill keys too
    EXPECT_EQ(m.items()[1].vars.at("n"), 5);
    EXPECT_EQ(m.items()[0].line, 3);
}

TEST(Recipes, ManifestRejectsALineWithoutRecipe) {
    Manifest m;
    std::string error;
    EXPECT_FALSE(loadText("ss/a{n}.png n=1-3\n", m, error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
    EXPECT_FALSE(m.load("/no/such/manifest.txt", error));
}

TEST(Recipes, TemplateFillsValuesDefaultsAndBlocks) {
    // cut1 is absent and zero is "0": a block treats both as off, while cut2 = "1" turns it on.
    Params p = {{"c", "#123456"}, {"cut2", "1"}, {"zero", "0"}};
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"fill={{c}}", "fill=#123456"},
        {"{{missing|#ffffff}} {{c|#000000}}", "#ffffff #123456"},
        {"{{#cut1}}a{{/cut1}}{{#cut2}}b{{/cut2}}", "b"},
        {"{{^cut1}}not one{{/cut1}}", "not one"},
        {"{{#zero}}hidden{{/zero}}{{^zero}}shown{{/zero}}", "shown"},
        {"{{#cut2}}[{{#c}}{{c}}{{/c}}]{{/cut2}}", "[#123456]"},
        {"{{unknown}}", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TemplateText::fill(c.text, p), c.expected) << c.text;
}
