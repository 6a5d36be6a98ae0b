// The layouts read cleanly through the engine's own layout parser.
#include <gtest/gtest.h>

#ifdef VG_HAVE_LAYOUT_PARSER

#include <fstream>
#include <functional>
#include <sstream>

#include "AssetSupport.h"
#include "engine/LayoutParser.h"
#include "tools/assetgen/Manifest.h"

namespace {

// Counts the node itself plus all its descendants, so a root with two leaves gives 3.
int countNodes(const ge::LayoutNodeDef& node) {
    int n = 1;
    for (const auto& child : node.children) n += countNodes(child);
    return n;
}

}  // namespace

TEST(EngineLayouts, EveryLayoutParses) {
    Manifest manifest;
    std::string error;
    ASSERT_TRUE(manifest.load(assets::sourceDir() + "/assets/manifest.txt", error)) << error;
    int parsed = 0;
    for (const auto& item : manifest.items()) {
        if (item.recipe != "layout") continue;
        // A file that cannot be opened is not caught here; it reaches the parser as empty text.
        std::ifstream in(assets::resDir() + "/" + item.name);
        std::stringstream ss;
        ss << in.rdbuf();
        ge::LayoutDef def;
        ASSERT_TRUE(ge::LayoutParser::parse(ss.str(), def, error)) << item.name << ": " << error;
        // More than one node means the root has at least one child, so the tree did not get lost
        // in parsing.
        EXPECT_GT(countNodes(def.root), 1) << item.name;
        ++parsed;
    }
    // Keeps the test from passing on a manifest with few or no layout entries, where the loop
    // would check next to nothing.
    EXPECT_GT(parsed, 40);
}

TEST(EngineLayouts, TimelinesAndTagsSurviveParsing) {
    std::ifstream in(assets::resDir() + "/ditu.csb");
    std::stringstream ss;
    ss << in.rdbuf();
    ge::LayoutDef def;
    std::string error;
    ASSERT_TRUE(ge::LayoutParser::parse(ss.str(), def, error)) << error;
    EXPECT_TRUE(def.hasTimeline);
    int levels = 0;
    for (const auto& child : def.root.children) {
        // The comparison adds 1 or 0, so only root children named "level" with a tag from 1 to 6
        // count.
        if (child.name == "level") levels += child.tag >= 1 && child.tag <= 6;
    }
    EXPECT_EQ(levels, 6);
}

#endif
