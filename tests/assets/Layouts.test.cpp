// Every layout loads and carries the node names, tags and nesting the screens rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AssetSupport.h"
#include "LayoutSupport.h"
#include "tools/assetgen/Manifest.h"

using assets::Node;

namespace {

// Used for the "girl" and "nv" figures in several layouts, so a name added here must exist in each
// of those trees.
const std::vector<std::string> kGirlItems = {"face",   "toufa",     "toufa_hou", "toushi",
                                             "erhuan", "xianglian", "yifu",      "yifuhou",
                                             "xiezi",  "shouchi",   "shoulian"};
// The same for the "nan" figure, checked in 5_nan.csb and 6.csb.
const std::vector<std::string> kBoyItems = {"toufa",  "lingjie", "shangyi", "kuzi",
                                            "xiezi1", "xiezi2",  "shouchi"};

std::vector<std::string> under(const std::string& parent, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const auto& n : names) out.push_back(parent + "/" + n);
    return out;
}

// Both ends are included: ("level", 1, 6) gives the six paths "level#1" to "level#6".
std::vector<std::string> tagged(const std::string& path, int first, int last) {
    std::vector<std::string> out;
    for (int t = first; t <= last; ++t) out.push_back(path + "#" + std::to_string(t));
    return out;
}

// Appends the groups in the order given, so fixed names and generated paths can share one table
// row.
std::vector<std::string> join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// What one layout has to provide. An empty path list still demands that the file loads and has a
// root.
struct Contract {
    std::string file;
    // Zero skips the size check, for layouts that are held to no fixed design size; otherwise the
    // height must be 1024 as well.
    int designWidth;  // 768 or 680
    // True demands a timeline with at least one track. False demands nothing, so a layout marked
    // false may still have one.
    bool timeline;
    std::vector<std::string> paths;  // relative to the root; "*" matches any group
};

// Shared by 2.csb and the two 5_huazhuang layouts, which therefore must keep the same face parts
// under the same names.
const std::vector<std::string> kMakeupFace = {
    "face/yanjing", "face/meimao", "face/jiemao", "face/yanxian", "face/yanying", "face/saihong",
    "face/kouhong", "toufa",       "toufahou",    "toushi",       "erhuan"};
// A path with a fixed page, such as "tool/tool2/yanyingping", ties the tool to that page; with "*"
// the tool may sit on any page.
const std::vector<std::string> kMakeupTools = {"tool/tool2/yanying/tou", "tool/tool2/yanyingping",
                                               "tool/tool2/yanxian/tou", "tool/tool3/jiemao1/tou",
                                               "tool/tool3/jiemao2/tou", "tool/tool3/jiemao3/tou",
                                               "tool/tool3/jiemaoping1", "tool/tool3/jiemaoping2",
                                               "tool/tool3/jiemaoping3", "tool/tool4/meimao1/tou",
                                               "tool/tool4/meimao2/tou", "tool/tool4/meimao3/tou",
                                               "tool/tool5/saihong/tou", "tool/tool5/saihongping",
                                               "tool/tool5/kouhong/tou", "tool/*/yanjing",
                                               "tool/*/toufa",           "tool/*/toushi",
                                               "tool/*/erhuan",          "bg"};
// Mixes both kinds of path: "mianmo" has to be on page 2, while the bottle "mianmoping" may be on
// any page.
const std::vector<std::string> kSkinTools = {"tool/*/ximiannai",
                                             "tool/*/pentou1",
                                             "tool/*/shuangfushui",
                                             "tool/*/shou",
                                             "tool/*/mianmoping",
                                             "tool/tool2/mianmo",
                                             "tool/*/shuiguopian1",
                                             "tool/*/shuiguopian2",
                                             "tool/*/pentou2",
                                             "tool/*/jinghuaping",
                                             "tool/tool4/jinghua",
                                             "tool/*/bushui",
                                             "tool/*/yantie",
                                             "tool/*/niezi",
                                             "tool/*/hufushuangping",
                                             "tool/tool6/hufushuang",
                                             "tool/*/fendiping",
                                             "tool/tool6/fendi",
                                             "bg"};
const std::vector<std::string> kSlot = {"icon", "name"};

// Has to stand below the lists and helpers it uses: objects in one source file are initialised
// from top to bottom, so a list defined later would still be empty when copied in here. The number
// of rows must equal the number of layouts in the manifest, which a test below compares.
const std::vector<Contract> kContracts = {
    {"kaichang_bj.csb", 768, false, {}},
    {"kaichang.csb", 768, true, {"start", "title"}},
    {"guochang_bj.csb", 768, false, {}},
    {"guochang.csb", 768, false, {"ren", "dialog", "next"}},
    {"ditu_bj.csb", 768, false, {}},
    {"ditu.csb", 768, true, join({tagged("level", 1, 6), tagged("step", 1, 6), {"flag"}})},
    {"1_bj.csb", 768, false, {}},
    {"1.csb", 768, false,
     join({under("face", {"yanpi", "bushui", "ganzao", "zangwu", "heiyanquan1", "heiyanquan2",
                          "ximiannai", "shuangfushui", "mianmo", "jinghuaye"}),
           {"shuiguopian1", "shuiguopian2", "yantie1", "yantie2", "zamei/*"}})},
    {"1_ui.csb", 768, false, kSkinTools},
    {"1_shou_animate.csb", 768, true, {}},
    {"1_biao_animate.csb", 768, true, {}},
    {"2_bj.csb", 768, false, {}},
    {"2.csb", 768, false, kMakeupFace},
    {"5_huazhuang1.csb", 768, false, kMakeupFace},
    {"5_huazhuang2.csb", 768, false, kMakeupFace},
    {"2_ui.csb", 768, false, kMakeupTools},
    {"list.csb", 768, false, {"quyu", "bg"}},
    {"3_bj.csb", 768, false, {}},
    {"3.csb", 768, false, under("girl", kGirlItems)},
    {"3_ui.csb", 768, false,
     under("tool/*", {"lianyiqun", "xianglian", "shoulian", "shouchi", "xiezi"})},
    {"3_list.csb", 768, false, {"tool/tool1/sure"}},
    {"3_liwu.csb", 768, true, {}},
    {"3_jindu_nv.csb", 768, true, join({{"jindutiao/pro"}, tagged("jindutiao/dian", 1, 5)})},
    {"3_jindu_nan.csb", 768, true, join({{"jindutiao/pro"}, tagged("jindutiao/dian", 1, 6)})},
    {"4_bj.csb", 768, false, {}},
    {"4.csb",
     768,
     false,
     {"last", "next", "sure", "partner#1/ren/yanpi", "partner#2/ren/yanpi", "partner#3/ren/yanpi",
      "partner#4/ren/yanpi"}},
    {"5_nan_bj.csb", 768, false, {}},
    {"5_nan.csb", 768, false, under("nan", kBoyItems)},
    {"5_nan_ui.csb", 768, false,
     under("tool/*", {"toufa", "lingjie", "shangyi", "xiayi", "shouchi", "xiezi"})},
    {"5_nv_bj.csb", 768, false, {}},
    {"5_nv.csb", 768, false, under("nv", kGirlItems)},
    {"5_nv_ui.csb", 768, false,
     under("tool/*", {"lianyiqun", "xianglian", "shoulian", "shouchi", "xiezi"})},
    {"6_bj.csb", 768, false, {"bg"}},
    {"6.csb", 768, false,
     join({under("girl", kGirlItems),
           under("nan", kBoyItems),
           under("nv", kGirlItems),
           {"guang1", "guang2"}})},
    {"6_ui.csb", 768, false, {"tool/tool1/changjing", "tool/tool1/pk", "tool/tool1/zhaoxiang"}},
    {"6_list.csb", 768, false, {"tool/*/changjing", "tool/*/sure"}},
    {"6_pk.csb", 768, true, {"jindu/pro"}},
    {"6_zhaoxiang_bj.csb", 768, false, {}},
    {"6_zhaoxiang.csb", 768, false, {"scroll/pro", "zhaoxiang", "back"}},
    {"printscreen/printscreen.csb", 680, false, {"core", "png", "close", "email", "photo"}},
    {"ministore/videofail.csb", 768, false, {"ok"}},
    {"language/language_paopao.csb", 680, false, tagged("paopao/*", 1, 13)},
    {"language/language.csb", 680, false, join({{"close"}, tagged("language", 1, 13)})},
    {"rateus/rateus.csb", 680, true, {"common"}},
    {"yinsizhengce/yinsizhengce_shuping.csb", 680, false, tagged("yinsizhengce/*", 1, 13)},
    {"lumoad/lumoad_shuping/lumoad_app_home.csb", 680, false,
     join({{"app_btn", "gundong"}, under("app/*", kSlot)})},
    {"lumoad/lumoad_shuping/lumoad_app_zhuanniu.csb", 0, false, {"app_btn", "gundong"}},
    {"lumoad/lumoad_shuping/lumoad_app_ditu.csb", 0, false, under("app/*", kSlot)},
    {"lumoad/lumoad_shuping/lumoad_tuichu.csb", 680, false,
     join({{"tuichu/tuichu", "tuichu/gengguo", "tuichu/close"}, under("tuichu/app/*", kSlot)})},
    {"lumoad/lumoad_shuping/lumoad_app_bj.csb", 680, false, {}},
    {"lumoad/lumoad_shuping/lumoad_app.csb", 680, false, {"biaoti", "app"}},
    {"lumoad/lumoad_shuping/lumoad_app_fanhui.csb", 680, false, {"fanhui"}},
    {"lumoad/lumoad_shuping/lumoad_app_icon.csb", 0, false, under("app/*", kSlot)},
};

// Relies on readLayout having returned true for the document, since that is what guarantees the
// "root" member.
const Node& rootOf(const rapidjson::Document& doc) {
    return doc["root"];
}

// A node without a children array counts as having none.
int childCount(const Node& node) {
    const Node* kids = assets::children(node);
    return kids ? static_cast<int>(kids->Size()) : 0;
}

// Tries the name as written and then in the two shared folders, so "a.png" is also found as
// "common/a.png" or "particle/a.png". An empty file does not count as found.
bool resolves(const std::string& name) {
    for (const char* prefix : {"", "common/", "particle/"}) {
        if (assets::fileExists(prefix + name)) return true;
    }
    return false;
}

// Tags of the nodes called `name` anywhere in a layout.
std::vector<int> tagsOf(const std::string& layout, const std::string& name) {
    rapidjson::Document doc;
    std::vector<int> tags;
    // An unreadable layout gives an empty list, the same result as a layout without such nodes.
    if (!assets::readLayout(layout, doc)) return tags;
    std::vector<const Node*> all;
    assets::collect(rootOf(doc), all);
    for (const Node* n : all) {
        // Nodes without a tag are listed too, as -1.
        if (assets::nodeName(*n) == name) tags.push_back(assets::nodeTag(*n));
    }
    return tags;
}

}  // namespace

TEST(Layouts, EveryScreenFindsItsNodes) {
    // Missing paths are reported one by one and the loop goes on, whereas a layout that cannot be
    // read ends the test at once, because nothing after that point could be looked up.
    for (const Contract& c : kContracts) {
        rapidjson::Document doc;
        ASSERT_TRUE(assets::readLayout(c.file, doc)) << c.file;
        const Node& root = rootOf(doc);
        for (const std::string& path : c.paths)
            EXPECT_TRUE(assets::findPath(root, path)) << c.file << ": " << path;
        if (c.timeline) {
            // Checked with ASSERT because the next line indexes into the timeline, which needs the
            // member to exist.
            ASSERT_TRUE(doc.HasMember("timeline")) << c.file;
            EXPECT_GT(doc["timeline"]["tracks"].Size(), 0u) << c.file;
        }
        if (c.designWidth) {
            ASSERT_TRUE(root.HasMember("size")) << c.file;
            // The size is an array of width, then height.
            EXPECT_EQ(root["size"][0].GetInt(), c.designWidth) << c.file;
            EXPECT_EQ(root["size"][1].GetInt(), 1024) << c.file;
        }
    }
}

// Starts from the manifest instead of the table above and checks references inside each layout:
// picture files must exist, and timeline tracks must name nodes of the same layout.
TEST(Layouts, EveryPictureAndTimelineNodeExists) {
    Manifest manifest;
    std::string error;
    ASSERT_TRUE(manifest.load(assets::sourceDir() + "/assets/manifest.txt", error)) << error;
    int layouts = 0;
    for (const auto& item : manifest.items()) {
        if (item.recipe != "layout") continue;
        ++layouts;
        rapidjson::Document doc;
        ASSERT_TRUE(assets::readLayout(item.name, doc)) << item.name;
        std::vector<const Node*> all;
        // Flattens the tree first, so that a track can refer to a node at any depth.
        assets::collect(rootOf(doc), all);
        std::vector<std::string> names;
        for (const Node* n : all) {
            // The names have to be gathered for the whole tree before the tracks are looked at,
            // since a track may name any of them.
            names.push_back(assets::nodeName(*n));
            if (n->HasMember("file")) {
                // A file may be given relative to the resource root or to one of the shared
                // folders, so it goes through the same prefixes as elsewhere.
                EXPECT_TRUE(resolves((*n)["file"].GetString())) << item.name;
            }
        }
        // Layouts without a timeline are finished here; indexing a missing member below would not
        // be valid.
        if (!doc.HasMember("timeline")) continue;
        for (const auto& t : doc["timeline"]["tracks"].GetArray()) {
            std::string node = t["node"].GetString();
            EXPECT_NE(std::find(names.begin(), names.end(), node), names.end())
                << item.name << ": " << node;
        }
    }
    // Ties the two lists together: a layout added to the manifest without a row in kContracts
    // fails here, and so does a row without a manifest entry.
    EXPECT_EQ(layouts, static_cast<int>(kContracts.size()));
}

// Pages are laid out side by side, one design width of 768 apart, so that moving by one screen
// shows exactly one page.
TEST(Layouts, PagedBarsHavePagesOneScreenApart) {
    for (const char* file : {"1_ui.csb", "2_ui.csb"}) {
        rapidjson::Document doc;
        ASSERT_TRUE(assets::readLayout(file, doc));
        for (int page = 1; page <= 6; ++page) {
            const Node* p = assets::findPath(rootOf(doc), "tool/tool" + std::to_string(page));
            ASSERT_TRUE(p) << file << " page " << page;
            // Page 1 starts at 0, page 2 at 768 and page 6 at 5 x 768 = 3840.
            EXPECT_DOUBLE_EQ((*p)["x"].GetDouble(), (page - 1) * 768.0) << file;
        }
    }
}

// A tool and its shadow are paired by tag within one page. The shadow nodes are all called
// "yingzi", so the tag is the only link between them.
TEST(Layouts, EveryToolHasItsShadow) {
    for (const char* file : {"1_ui.csb", "2_ui.csb"}) {
        rapidjson::Document doc;
        ASSERT_TRUE(assets::readLayout(file, doc));
        for (const auto& page :
             (*assets::children(*assets::findPath(rootOf(doc), "tool"))).GetArray()) {
            for (const auto& tool : (*assets::children(page)).GetArray()) {
                // Shadows are skipped as tools, since each would simply find itself.
                if (assets::nodeName(tool) == "yingzi") continue;
                std::string shadow =
                    assets::nodeName(page) + "/yingzi#" + std::to_string(assets::nodeTag(tool));
                EXPECT_TRUE(assets::findPath(*assets::findPath(rootOf(doc), "tool"), shadow))
                    << file << ": " << assets::nodeName(tool);
            }
        }
    }
}

TEST(Layouts, GiftBoxRootHoldsExactlyThreeBoxes) {
    rapidjson::Document doc;
    ASSERT_TRUE(assets::readLayout("3_liwu.csb", doc));
    const Node& root = rootOf(doc);
    // An exact count, so any extra child of the root fails, even one that is not a box.
    ASSERT_EQ(childCount(root), 3);
    for (int k = 1; k <= 3; ++k) {
        // Name and tag must carry the same number: the second box is "hezi2#2".
        std::string box = "hezi" + std::to_string(k) + "#" + std::to_string(k);
        for (const char* part :
             {"hezi_guan", "hezi_kai1", "hezi_kai2", "guang1", "guang2", "fly"}) {
            EXPECT_TRUE(assets::findPath(root, box + "/" + part)) << box << "/" << part;
        }
        EXPECT_EQ(assets::nodeType(*assets::findPath(root, box + "/hezi_guan")), "sprite");
    }
}

TEST(Layouts, DressListStartsWithFourPictureCells) {
    rapidjson::Document doc;
    ASSERT_TRUE(assets::readLayout("3_list.csb", doc));
    const Node* group = assets::findPath(rootOf(doc), "tool/tool1");
    ASSERT_TRUE(group);
    // Makes sure the indexes 0 to 3 below exist, and that at least one more child follows the four
    // cells.
    ASSERT_GE(childCount(*group), 5);
    for (int i = 0; i < 4; ++i) {
        // Goes by position, not by name, so moving another node in front of the cells breaks the
        // layout even if all names stay.
        EXPECT_EQ(assets::nodeType((*assets::children(*group))[i]), "sprite") << "cell " << i;
    }
}

TEST(Layouts, CharacterItemsArePictures) {
    // One figure to check: the layout, the node that holds the items, and the list of items
    // expected under it.
    struct Tree {
        const char* file;
        const char* parent;
        const std::vector<std::string>* items;
    };
    for (const Tree& t :
         {Tree{"3.csb", "girl", &kGirlItems}, Tree{"5_nv.csb", "nv", &kGirlItems},
          Tree{"5_nan.csb", "nan", &kBoyItems}, Tree{"6.csb", "girl", &kGirlItems}}) {
        rapidjson::Document doc;
        ASSERT_TRUE(assets::readLayout(t.file, doc));
        const Node* parent = assets::findPath(rootOf(doc), t.parent);
        ASSERT_TRUE(parent) << t.file;
        // The show stage hit-tests the whole character, so it needs a size.
        ASSERT_TRUE(parent->HasMember("size")) << t.file;
        // Element 1 is the height; more than 100 rules out a size that is present but tiny or
        // zero.
        EXPECT_GT((*parent)["size"][1].GetDouble(), 100.0);
        for (const auto& name : *t.items) {
            EXPECT_EQ(assets::nodeType(*assets::findPath(*parent, name)), "sprite")
                << t.file << ": " << name;
        }
    }
}

// Compares the "file" entry of each layer with the exact path, so a layer that exists but starts
// from another numbered picture fails.
TEST(Layouts, PaintedLayersStartFromTheirStartingPictures) {
    struct Layer {
        const char* file;
        const char* path;
        const char* picture;
    };
    const std::string p = "ss_5nvhuazhuang/ss_zhuangban/";
    const std::vector<Layer> layers = {
        {"1.csb", "face/ximiannai", "ss_1/ss_shiyong/ss_ximiannai0.png"},
        {"1.csb", "face/shuangfushui", "ss_1/ss_shiyong/ss_shuangfushuizhu0.png"},
        {"1.csb", "face/mianmo", "ss_1/ss_shiyong/ss_mianmo0.png"},
        {"1.csb", "face/jinghuaye", "ss_1/ss_shiyong/ss_jinghuaye0.png"},
        {"2.csb", "face/meimao", "ss_2/ss_zhuangban/ss_meimao1_1.png"},
        {"2.csb", "face/jiemao", "ss_2/ss_zhuangban/ss_jiemao0.png"},
        {"2.csb", "face/yanxian", "ss_2/ss_zhuangban/ss_yanxian1.png"},
        {"2.csb", "face/yanying", "ss_2/ss_zhuangban/ss_yanying0.png"},
        {"2.csb", "face/saihong", "ss_2/ss_zhuangban/ss_saihong0.png"},
        {"2.csb", "face/kouhong", "ss_2/ss_zhuangban/ss_kouhong1.png"},
        {"5_huazhuang1.csb", "face/jiemao", "ss_5nvhuazhuang/ss_zhuangban/nv1/ss_jiemao0.png"},
        {"5_huazhuang1.csb", "face/kouhong", "ss_5nvhuazhuang/ss_zhuangban/nv1/ss_kouhong1.png"},
        {"5_huazhuang2.csb", "face/jiemao", "ss_5nvhuazhuang/ss_zhuangban/nv2/ss_jiemao0.png"},
        {"5_huazhuang2.csb", "face/kouhong", "ss_5nvhuazhuang/ss_zhuangban/nv2/ss_kouhong1.png"},
        {"5_huazhuang2.csb", "face/meimao", "ss_5nvhuazhuang/ss_zhuangban/ss_meimao1_1.png"},
        {"5_huazhuang2.csb", "face/yanying", "ss_5nvhuazhuang/ss_zhuangban/ss_yanying0.png"},
    };
    for (const Layer& l : layers) {
        rapidjson::Document doc;
        ASSERT_TRUE(assets::readLayout(l.file, doc));
        const Node* node = assets::findPath(rootOf(doc), l.path);
        // The pointer is tested first, so a missing node fails the assertion instead of being
        // dereferenced.
        ASSERT_TRUE(node && node->HasMember("file")) << l.file << ": " << l.path;
        // Wrapped in std::string so that the texts are compared; two plain char pointers would be
        // compared by address.
        EXPECT_EQ(std::string((*node)["file"].GetString()), l.picture) << l.file << ": " << l.path;
    }
}

// File names built from layout tags: the cleanser and toner tools and the backdrop cells.
TEST(Layouts, TaggedNodesHaveTheirNumberedFiles) {
    // Each tag found in the layout stands for a set of files with that number. A tool tagged 2
    // needs ss_ximiannai2.png, ss_ximiannaipin2.png and ss_ximianshui2.png, so a new tag means new
    // files.
    for (int tag : tagsOf("1_ui.csb", "ximiannai")) {
        std::string t = std::to_string(tag);
        EXPECT_TRUE(resolves("ss_1/ss_shiyong/ss_ximiannai" + t + ".png")) << t;
        EXPECT_TRUE(resolves("ss_1/ss_shiyong/ss_ximiannaipin" + t + ".png")) << t;
        EXPECT_TRUE(resolves("ss_1/ss_shiyong/ss_ximianshui" + t + ".png")) << t;
    }
    // Here one tag leads to two kinds of file, a picture and a particle definition.
    for (int tag : tagsOf("1_ui.csb", "shuangfushui")) {
        std::string t = std::to_string(tag);
        EXPECT_TRUE(resolves("ss_1/ss_shiyong/ss_shuangfushuizhu" + t + ".png")) << t;
        EXPECT_TRUE(resolves("ss_1/particle_shui" + t + ".plist")) << t;
    }
    std::vector<int> backdrops = tagsOf("6_list.csb", "changjing");
    // Sets a minimum, so the loop below cannot pass merely because no backdrop cell was found.
    EXPECT_GE(backdrops.size(), 3u);
    for (int tag : backdrops)
        EXPECT_TRUE(resolves("ss_7/ss_changjing" + std::to_string(tag) + ".jpg")) << tag;
}

namespace {

// Accepts whole and fractional numbers alike and falls back when the key is missing or holds
// something else.
double numberOf(const Node& node, const char* key, double fallback) {
    return node.HasMember(key) && node[key].IsNumber() ? node[key].GetDouble() : fallback;
}

// The children of a panel's app node that hold one app each ("slot1", "slot2", ...).
std::vector<const Node*> slotsUnder(const Node& parent) {
    // The pointers refer to nodes inside the caller's document, which must stay alive while the
    // list is in use.
    std::vector<const Node*> slots;
    if (const Node* kids = assets::children(parent)) {
        for (const auto& kid : kids->GetArray()) {
            // A starts-with test on direct children only: "slot2" is taken, "slot_bg" would be as
            // well, but a frame sits one level deeper, inside its slot.
            if (assets::nodeName(kid).rfind("slot", 0) == 0) slots.push_back(&kid);
        }
    }
    return slots;
}

}  // namespace

// A downloaded icon goes to z -1 in its slot; the slot's frame has to stay behind it.
TEST(Layouts, SlotFramesDrawBehindTheirIcons) {
    // The slot count is exact for each panel, so the loop over slots cannot pass on a panel that
    // has lost them.
    struct Panel {
        const char* file;
        const char* app;
        size_t slots;
    };
    const std::string dir = "lumoad/lumoad_shuping/";
    for (const Panel& p :
         {Panel{"lumoad_app_home.csb", "app", 3}, Panel{"lumoad_app_ditu.csb", "app", 1},
          Panel{"lumoad_tuichu.csb", "tuichu/app", 3}, Panel{"lumoad_app_icon.csb", "app", 4}}) {
        rapidjson::Document doc;
        ASSERT_TRUE(assets::readLayout(dir + p.file, doc)) << p.file;
        const Node* app = assets::findPath(rootOf(doc), p.app);
        ASSERT_TRUE(app) << p.file;
        std::vector<const Node*> slots = slotsUnder(*app);
        EXPECT_EQ(slots.size(), p.slots) << p.file;
        for (const Node* slot : slots) {
            const Node* frame = assets::findPath(*slot, "slot_bg");
            const Node* icon = assets::findPath(*slot, "icon");
            ASSERT_TRUE(frame && icon) << p.file << ": " << assets::nodeName(*slot);
            // The bound is strict: a frame at -1 would share the downloaded icon's level and fail,
            // while -2 passes. A frame without a z reads as 0 and fails too.
            EXPECT_LT(numberOf(*frame, "z", 0), -1) << p.file << ": " << assets::nodeName(*slot);
            // The layout's own icon node is compared as well, so that the frame also stays behind
            // the picture there before any download.
            EXPECT_LT(numberOf(*frame, "z", 0), numberOf(*icon, "z", 0)) << p.file;
        }
    }
}

// The exit popup's app row sits between the title drawn in its picture and its two buttons.
TEST(Layouts, ExitPopupRowClearsTitleAndButtons) {
    rapidjson::Document doc;
    ASSERT_TRUE(assets::readLayout("lumoad/lumoad_shuping/lumoad_tuichu.csb", doc));
    const Node* panel = assets::findPath(rootOf(doc), "tuichu");
    const Node* app = assets::findPath(rootOf(doc), "tuichu/app");
    ASSERT_TRUE(panel && app);
    // The name is used as it stands, relative to the resource root, without the shared folders
    // that resolves() tries.
    assets::Picture frame = assets::readPicture((*panel)["file"].GetString());
    ASSERT_TRUE(frame.loaded);
    // The title's lowest pixels (its descenders) are 240 points below the picture's top.
    const double titleBottom = frame.height - 240.0;
    double buttonsTop = 0;
    for (const char* name : {"tuichu/tuichu", "tuichu/gengguo"}) {
        const Node* button = assets::findPath(rootOf(doc), name);
        ASSERT_TRUE(button) << name;
        assets::Picture pic = assets::readPicture((*button)["file"].GetString());
        // The button's y is taken as its centre, so half the picture height is added: y 80 with a
        // height of 100 gives 130. The larger of the two tops is kept, because the row has to
        // clear both buttons.
        buttonsTop = std::max(buttonsTop, numberOf(*button, "y", 0) + pic.height / 2.0);
    }
    std::vector<const Node*> slots = slotsUnder(*app);
    ASSERT_FALSE(slots.empty());
    for (const Node* slot : slots) {
        // A slot's y is relative to the app node, so the two are added to reach the panel's
        // coordinates, in which the title and button limits are given.
        double centre = numberOf(*app, "y", 0) + numberOf(*slot, "y", 0);
        double half = (*slot)["size"][1].GetDouble() / 2.0;
        // With app y 300, slot y 20 and a slot height of 120, the slot reaches from 260 to 380.
        // That fits strictly between a button top of 130 and a title edge of 460; touching either
        // limit fails.
        EXPECT_LT(centre + half, titleBottom) << assets::nodeName(*slot) << " covers the title";
        EXPECT_GT(centre - half, buttonsTop) << assets::nodeName(*slot) << " covers the buttons";
    }
}
