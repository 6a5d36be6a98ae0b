/*
 * Feeds JSON text to LayoutParser::parse and checks three results together: the returned flag, the
 * LayoutDef it fills and the error string. Two tests read a full layout and a timeline back field
 * by field. The others probe the edges with malformed text, nesting at the cap and random byte
 * edits of a valid layout. Every parse gets its own LayoutDef and error, so nothing is carried
 * from one call to the next.
 */
#include "engine/LayoutParser.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ge::LayoutDef;
using ge::LayoutParser;

TEST(LayoutParser, ReadsEveryNodeFieldAndTheTypeDefaults) {
    const char* json = R"({"root": {"type": "node", "name": "root", "children": [
        {"type": "sprite", "name": "s", "tag": 7, "x": 10, "y": -4.5, "anchor": [0, 1],
         "size": [30, 40], "scale": [2, 3], "rotation": 45, "visible": false, "opacity": 300,
         "color": [1, 2, 3], "cascadeOpacity": false, "cascadeColor": true, "file": "a.png",
         "z": -2, "flipX": true, "flipY": true},
        {"type": "text", "text": "Hi", "fontSize": 30, "font": "f.fnt", "scale": 0.5},
        {"type": "progress", "percent": 40, "direction": "bottom"},
        {"type": "scroll", "size": [100, 50], "innerSize": [100, 300], "vertical": false}
    ]}})";
    LayoutDef def;
    std::string error;
    ASSERT_TRUE(LayoutParser::parse(json, def, error)) << error;
    // Asserts rather than expects, because the checks below index children 0 to 3 and a shorter
    // vector would be read past its end.
    ASSERT_EQ(def.root.children.size(), 4u);
    EXPECT_FALSE(def.hasTimeline);
    // The root gives neither an anchor nor a tag, so it shows the defaults. The sprite below gives
    // an anchor of [0, 1] and its flag turns true.
    EXPECT_FALSE(def.root.hasAnchor);
    EXPECT_EQ(def.root.tag, -1);

    const ge::LayoutNodeDef& s = def.root.children[0];
    EXPECT_EQ(s.type, ge::LayoutNodeType::Sprite);
    EXPECT_EQ(s.name, "s");
    EXPECT_EQ(s.tag, 7);
    // The separate x and y keys land in one vector. -4.5 has an exact float form, so plain
    // equality holds.
    EXPECT_EQ(s.position, ge::Vec2(10, -4.5f));
    EXPECT_TRUE(s.hasAnchor);
    EXPECT_EQ(s.anchor, ge::Vec2(0, 1));
    EXPECT_EQ(s.size, ge::Size(30, 40));
    EXPECT_EQ(s.scale, ge::Vec2(2, 3));
    EXPECT_EQ(s.rotation, 45.f);
    EXPECT_FALSE(s.visible);
    EXPECT_EQ(s.opacity, 255);  // clamped
    EXPECT_EQ(s.color, ge::Color3B(1, 2, 3));
    EXPECT_FALSE(s.cascadeOpacity);
    EXPECT_TRUE(s.cascadeColor);
    EXPECT_EQ(s.file, "a.png");
    EXPECT_EQ(s.z, -2);
    EXPECT_TRUE(s.flipX && s.flipY);

    const ge::LayoutNodeDef& t = def.root.children[1];
    EXPECT_EQ(t.text, "Hi");
    EXPECT_EQ(t.fontSize, 30.f);
    EXPECT_EQ(t.font, "f.fnt");
    // A single number for scale fills both axes, while the sprite's pair [2, 3] sets them apart.
    EXPECT_EQ(t.scale, ge::Vec2(0.5f, 0.5f));
    EXPECT_EQ(def.root.children[2].percent, 40.f);
    EXPECT_EQ(def.root.children[2].direction, "bottom");
    EXPECT_EQ(def.root.children[3].innerSize, ge::Size(100, 300));
    EXPECT_FALSE(def.root.children[3].vertical);
}

TEST(LayoutParser, TimelineKeysAreSortedAndLengthDefaultsToTheLastKey) {
    const char* json = R"({"root": {"type": "node"}, "timeline": {"fps": 30, "tracks": [
        {"node": "a", "property": "position", "keys": [
            {"frame": 20, "value": [5, 6]}, {"frame": 0, "value": [1, 2], "ease": "in"}]},
        {"node": "b", "property": "visible", "keys": [{"frame": 45, "value": false}]},
        {"node": "b", "property": "scale", "keys": [{"frame": 3, "value": 2}]}]}})";
    LayoutDef def;
    std::string error;
    ASSERT_TRUE(LayoutParser::parse(json, def, error)) << error;
    ASSERT_TRUE(def.hasTimeline);
    EXPECT_EQ(def.timeline.fps, 30.f);
    // The JSON gives no length, so it comes from the highest key frame over all tracks: 45 from
    // the second track, not 20 from the first or 3 from the last.
    EXPECT_EQ(def.timeline.frames, 45);
    ASSERT_EQ(def.timeline.tracks.size(), 3u);
    const auto& keys = def.timeline.tracks[0].keys;
    // The file lists frame 20 before frame 0. After sorting, frame 0 comes first and has kept its
    // own ease and values.
    EXPECT_EQ(keys[0].frame, 0);
    EXPECT_EQ(keys[0].ease, ge::KeyEase::In);
    EXPECT_EQ(keys[1].values[1], 6.f);
    // The key's value is the bare number 2, which is spread to the second component as well.
    EXPECT_EQ(def.timeline.tracks[2].keys[0].values[1], 2.f);
}

TEST(LayoutParser, MalformedInputIsRejectedWithAReason) {
    // Balanced JSON in which each node holds the next, 200 levels down, so the depth alone is the
    // ground for refusing it.
    std::string deep = R"({"root": )";
    for (int i = 0; i < 200; ++i) deep += R"({"type": "node", "children": [)";
    for (int i = 0; i < 200; ++i) deep += "]}";
    deep += "}";
    // The cases run from broken text, through valid JSON of the wrong shape, to depth. The last
    // one, 100000 open brackets, would exhaust the stack of a parser that recursed once per
    // bracket without a limit.
    const std::string cases[] = {
        "",
        "not json",
        R"({"root": {"type": "node"})",     // truncated
        R"([1, 2, 3])",                     // not an object
        R"({"version": 1})",                // no root
        R"({"root": {"name": "x"}})",       // no type
        R"({"root": {"type": "widget"}})",  // unknown type
        R"({"root": {"type": "node", "children": {}}})",
        R"({"root": {"type": "node", "children": [3]}})",
        R"({"root": {"type": "node"}, "timeline": []})",
        R"({"root": {"type": "node"}, "timeline": {"tracks": [{"node": "a", "property": "size", "keys": []}]}})",
        R"({"root": {"type": "node"}, "timeline": {"tracks": [{"node": "a", "property": "opacity", "keys": [{"frame": 1, "value": "x"}]}]}})",
        deep,
        std::string(100000, '['),
    };
    for (const std::string& json : cases) {
        // Cut to 80 characters so that the two very long cases do not flood the failure output.
        // The empty case is fine too, as substr accepts position 0 there.
        SCOPED_TRACE(json.substr(0, 80));
        // Made anew for each case, so an error left by the case before cannot satisfy the check
        // for a reason.
        LayoutDef def;
        std::string error;
        EXPECT_FALSE(LayoutParser::parse(json, def, error));
        EXPECT_FALSE(error.empty());
    }
}

// The loop opens kMaxLayoutDepth nodes and the sprite goes inside the last one. Counting the root
// as level 0, the sprite sits exactly at level kMaxLayoutDepth, which must still pass.
TEST(LayoutParser, NestingUpToTheCapIsAccepted) {
    std::string json = R"({"root": )";
    for (int i = 0; i < ge::kMaxLayoutDepth; ++i) json += R"({"type": "node", "children": [)";
    json += R"({"type": "sprite"})";
    for (int i = 0; i < ge::kMaxLayoutDepth; ++i) json += "]}";
    json += "}";
    LayoutDef def;
    std::string error;
    EXPECT_TRUE(LayoutParser::parse(json, def, error)) << error;
}

}  // namespace

namespace {

// Seeded byte mutations of a valid layout: every outcome is a clean yes or no.
TEST(LayoutParser, MutatedInputNeverBreaksTheParser) {
    const std::string valid = R"({"root": {"type": "node", "name": "r", "children": [
        {"type": "sprite", "file": "a.png", "scale": [1, 2], "color": [1, 2, 3]},
        {"type": "text", "text": "t"}]},
        "timeline": {"fps": 30, "tracks": [{"node": "r", "property": "color",
        "keys": [{"frame": 1, "value": [1, 2, 3], "ease": "out"}]}]}})";
    // Characters that JSON gives meaning to, so that edits often hit its structure. The "0-9" in
    // it is just the three characters 0, - and 9, not a range.
    const char alphabet[] = "{}[]\":,0-9.eE truefalsnul\\";
    // A fixed seed makes each run try the same 3000 texts, so a failure can be repeated.
    ge::Random random(1234);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = valid;
        // One to four edits a round, since below(4) gives 0 to 3.
        for (int edits = 1 + random.below(4); edits > 0; --edits) {
            // Four erasures at most cannot empty a text of a few hundred characters, so the modulo
            // never divides by zero. The size is read again for each edit because the one before
            // may have changed it.
            size_t at = size_t(random.next()) % text.size();
            // The -1 leaves out the string's closing zero byte.
            char c = alphabet[random.below(int(sizeof(alphabet) - 1))];
            switch (random.below(3)) {
                case 0:
                    text[at] = c;
                    break;
                case 1:
                    text.insert(at, 1, c);
                    break;
                default:
                    text.erase(at, 1);
                    break;
            }
        }
        ge::LayoutDef def;
        std::string error;
        bool ok = LayoutParser::parse(text, def, error);
        // Holds both ways: a refusal must give a reason, and a success must leave the error empty.
        EXPECT_EQ(ok, error.empty()) << text;
        accepted += ok;
    }
    // The two bounds show that the edits produced both outcomes. If every text were accepted, or
    // every one refused, half of the check above would go untested.
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, 3000);
}

}  // namespace
