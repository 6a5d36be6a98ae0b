// The pictures fit together: painting pairs align, blank pictures are blank, the items of a
// character line up with its body and differ from one number to the next.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AssetSupport.h"
#include "tools/assetgen/Manifest.h"

namespace {

std::string num(int n) {
    return std::to_string(n);
}

// Returns the whole file below the resource folder as raw bytes. Binary mode keeps line ends and
// picture data unchanged, which NumbersLookDifferent needs to compare files. A file that can't be
// opened gives an empty string, so the tests notice it by an empty result, a failed search or too
// few ids.
std::string readText(const std::string& rel) {
    std::ifstream in(assets::resDir() + "/" + rel, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The picture an area starts with and one picture that is painted into it, both as paths below the
// resource folder. The two must have the same size.
struct Pair {
    std::string start, source;
};

// Starting picture -> every source picture the brushes paint into it.
std::vector<Pair> paintingPairs() {
    // The loops give 54 pairs for each of z and q, then 30 for each of three folders, and four
    // more are added by hand: 108 + 90 + 4 = 202.
    std::vector<Pair> pairs;
    const std::string z = "ss_2/ss_zhuangban/", q = "ss_5nvhuazhuang/ss_zhuangban/";
    // These four families use the same file names directly inside z and q, so one loop body serves
    // both.
    for (const std::string& f : {z, q}) {
        // Brush p and item n both appear in the source name, as in "ss_meimao3_6.png". All 18 are
        // painted over the same start, "ss_meimao1_1.png", which is therefore also paired with
        // itself.
        for (int p = 1; p <= 3; ++p) {
            for (int n = 1; n <= 6; ++n)
                pairs.push_back(
                    {f + "ss_meimao1_1.png", f + "ss_meimao" + num(p) + "_" + num(n) + ".png"});
        }
        for (int n = 1; n <= 12; ++n) {
            // This start is number 1 of its own family, so n = 1 pairs the picture with itself.
            // The sizes then agree trivially, but the pair still checks that the picture isn't
            // blank.
            pairs.push_back({f + "ss_yanxian1.png", f + "ss_yanxian" + num(n) + ".png"});
            // Here and in the next line the start is the picture numbered 0, which is also listed
            // in kBlankStarts. The sources begin at 1, because a blank picture would fail as a
            // source.
            pairs.push_back({f + "ss_yanying0.png", f + "ss_yanying" + num(n) + ".png"});
            pairs.push_back({f + "ss_saihong0.png", f + "ss_saihong" + num(n) + ".png"});
        }
    }
    // In q these two families are stored separately under nv1 and nv2, while z holds them
    // directly. That is why they have a loop of their own.
    for (const std::string& f : {z, q + "nv1/", q + "nv2/"}) {
        for (int p = 1; p <= 3; ++p) {
            for (int n = 1; n <= 6; ++n)
                pairs.push_back(
                    {f + "ss_jiemao0.png", f + "ss_jiemao" + num(p) + "_" + num(n) + ".png"});
        }
        // As with ss_yanxian, number 1 is both the start and the first source.
        for (int n = 1; n <= 12; ++n)
            pairs.push_back({f + "ss_kouhong1.png", f + "ss_kouhong" + num(n) + ".png"});
    }
    // Single pairs that follow no common numbering: two of the sources end in 1 and two have no
    // number. All four starts end in 0 and are listed in kBlankStarts.
    const std::string s = "ss_1/ss_shiyong/";
    pairs.push_back({s + "ss_ximiannai0.png", s + "ss_ximiannai1.png"});
    pairs.push_back({s + "ss_shuangfushuizhu0.png", s + "ss_shuangfushuizhu1.png"});
    pairs.push_back({s + "ss_mianmo0.png", s + "ss_mianmo.png"});
    pairs.push_back({s + "ss_jinghuaye0.png", s + "ss_jinghuaye.png"});
    return pairs;
}

// Starts from paintingPairs() that must show nothing until a brush has painted into them. A new
// pair with an empty start needs an entry here too, since the size test doesn't look at whether
// the start is blank.
const std::vector<std::string> kBlankStarts = {"ss_2/ss_zhuangban/ss_jiemao0.png",
                                               "ss_2/ss_zhuangban/ss_yanying0.png",
                                               "ss_2/ss_zhuangban/ss_saihong0.png",
                                               "ss_5nvhuazhuang/ss_zhuangban/nv1/ss_jiemao0.png",
                                               "ss_5nvhuazhuang/ss_zhuangban/nv2/ss_jiemao0.png",
                                               "ss_5nvhuazhuang/ss_zhuangban/ss_yanying0.png",
                                               "ss_5nvhuazhuang/ss_zhuangban/ss_saihong0.png",
                                               "ss_1/ss_shiyong/ss_ximiannai0.png",
                                               "ss_1/ss_shiyong/ss_shuangfushuizhu0.png",
                                               "ss_1/ss_shiyong/ss_mianmo0.png",
                                               "ss_1/ss_shiyong/ss_jinghuaye0.png"};

// Starts that are number 1 of their family and already show something before any painting. They
// are the counterpart of kBlankStarts, and a picture can't be in both lists.
const std::vector<std::string> kDefaultLookStarts = {
    "ss_2/ss_zhuangban/ss_meimao1_1.png",
    "ss_2/ss_zhuangban/ss_yanxian1.png",
    "ss_2/ss_zhuangban/ss_kouhong1.png",
    "ss_5nvhuazhuang/ss_zhuangban/ss_meimao1_1.png",
    "ss_5nvhuazhuang/ss_zhuangban/ss_yanxian1.png",
    "ss_5nvhuazhuang/ss_zhuangban/nv1/ss_kouhong1.png"};

// Optional items: number 0 names a picture that shows nothing.
const std::vector<std::string> kOptionalPrefixes = {"ss_2/ss_zhuangban/ss_toushi",
                                                    "ss_2/ss_zhuangban/ss_erhuan",
                                                    "ss_3/ss_zhuangban/ss_toushi",
                                                    "ss_3/ss_zhuangban/ss_erhuan",
                                                    "ss_3/ss_zhuangban/ss_xianglian",
                                                    "ss_3/ss_zhuangban/ss_shouna",
                                                    "ss_3/ss_zhuangban/ss_shoulian",
                                                    "ss_5nanzhuangban/ss_zuhangban/ss_lingjie",
                                                    "ss_5nanzhuangban/ss_zuhangban/ss_shouna",
                                                    "ss_5nvhuazhuang/ss_zhuangban/ss_toushi",
                                                    "ss_5nvhuazhuang/ss_zhuangban/ss_erhuan",
                                                    "ss_6/ss_zhuangban/ss_toushi",
                                                    "ss_6/ss_zhuangban/ss_erhuan",
                                                    "ss_6/ss_zhuangban/ss_xianglian",
                                                    "ss_6/ss_zhuangban/ss_shouna",
                                                    "ss_6/ss_zhuangban/ss_shoulian"};

// A run of pictures named prefix + number + ".png", with both ends included. Unlike the struct in
// Manifest.test.cpp it has no pattern, so the number can only stand at the end.
struct Family {
    std::string prefix;
    int first, last;
};

// Item pictures stacked in one character tree share the body picture's size, so that they
// line up without per-item offsets.
struct Character {
    // The picture whose width and height all the items have to match.
    std::string body;
    std::vector<Family> items;
};

// Ranges that start at 0 include the blank picture of an optional item, which must have the full
// size as well. The last entry measures its items against ss_face.png and not against the
// ss_shenti.png of the same folder.
const std::vector<Character> kCharacters = {
    {"ss_3/ss_shenti.png",
     {{"ss_3/ss_zhuangban/ss_toufa", 1, 8},
      {"ss_3/ss_zhuangban/ss_toufahou", 1, 5},
      {"ss_3/ss_zhuangban/ss_toushi", 0, 8},
      {"ss_3/ss_zhuangban/ss_erhuan", 0, 8},
      {"ss_3/ss_zhuangban/ss_xianglian", 0, 12},
      {"ss_3/ss_zhuangban/ss_yifu", 1, 16},
      {"ss_3/ss_zhuangban/ss_yifuhou", 15, 16},
      {"ss_3/ss_zhuangban/ss_xiezi", 1, 12},
      {"ss_3/ss_zhuangban/ss_shouna", 0, 12},
      {"ss_3/ss_zhuangban/ss_shoulian", 0, 12}}},
    {"ss_6/ss_shenti.png",
     {{"ss_6/ss_zhuangban/ss_toufa", 1, 8},
      {"ss_6/ss_zhuangban/ss_yifu", 1, 16},
      {"ss_6/ss_zhuangban/ss_xiezi", 1, 12},
      {"ss_6/ss_zhuangban/ss_shouna", 0, 12}}},
    {"ss_5nanzhuangban/ss_shenti.png",
     {{"ss_5nanzhuangban/ss_zuhangban/ss_toufa", 1, 12},
      {"ss_5nanzhuangban/ss_zuhangban/ss_lingjie", 0, 12},
      {"ss_5nanzhuangban/ss_zuhangban/ss_shangyi", 1, 12},
      {"ss_5nanzhuangban/ss_zuhangban/ss_kuzi", 1, 12},
      {"ss_5nanzhuangban/ss_zuhangban/ss_xiezizuo", 1, 12},
      {"ss_5nanzhuangban/ss_zuhangban/ss_xieziyou", 1, 12},
      {"ss_5nanzhuangban/ss_zuhangban/ss_shouna", 0, 12}}},
    {"ss_2/ss_shenti.png",
     {{"ss_2/ss_zhuangban/ss_toufa", 1, 8},
      {"ss_2/ss_zhuangban/ss_toufahou", 1, 5},
      {"ss_2/ss_zhuangban/ss_toushi", 0, 8},
      {"ss_2/ss_zhuangban/ss_erhuan", 0, 8}}},
    {"ss_2/ss_face.png",
     {{"ss_2/ss_zhuangban/ss_tongkong", 1, 12}, {"ss_2/ss_zhuangban/ss_yanying", 0, 12}}},
};

}  // namespace

// Checks each pair for equal width and height, and that the source has something to paint. An
// unreadable picture ends the test at once, while a wrong size is reported and the loop goes on.
TEST(Pictures, PaintingPairsHaveEqualSizes) {
    for (const Pair& pair : paintingPairs()) {
        assets::Picture a = assets::readPicture(pair.start), b = assets::readPicture(pair.source);
        ASSERT_TRUE(a.loaded) << pair.start;
        ASSERT_TRUE(b.loaded) << pair.source;
        EXPECT_EQ(a.width, b.width) << pair.start << " / " << pair.source;
        EXPECT_EQ(a.height, b.height) << pair.start << " / " << pair.source;
        // Only the source is tested here. Whether a start must be blank or must not be differs
        // from one to the next, and the next test settles that.
        EXPECT_FALSE(b.fullyTransparent) << pair.source << " paints nothing";
    }
}

TEST(Pictures, BlankStartingPicturesAreFullyTransparent) {
    for (const auto& name : kBlankStarts) {
        assets::Picture p = assets::readPicture(name);
        // Keeps a picture that could not be read from being reported as a wrong transparency.
        ASSERT_TRUE(p.loaded) << name;
        EXPECT_TRUE(p.fullyTransparent) << name;
    }
    // The opposite demand for the other list: these have to be visible from the start.
    for (const auto& name : kDefaultLookStarts)
        EXPECT_FALSE(assets::readPicture(name).fullyTransparent) << name;
}

// Tests number 0 of each optional item against number 1, which stands in for the size of the
// family. For "ss_3/ss_zhuangban/ss_toushi" it reads ss_toushi0.png and ss_toushi1.png.
TEST(Pictures, OrnamentZeroIsBlankOfTheSameSize) {
    for (const auto& prefix : kOptionalPrefixes) {
        assets::Picture zero = assets::readPicture(prefix + "0.png"),
                        one = assets::readPicture(prefix + "1.png");
        ASSERT_TRUE(zero.loaded && one.loaded) << prefix;
        EXPECT_TRUE(zero.fullyTransparent) << prefix << "0";
        // Number 1 must be visible, so that a family made up of blank pictures doesn't pass.
        EXPECT_FALSE(one.fullyTransparent) << prefix << "1";
        EXPECT_EQ(zero.width, one.width) << prefix;
        EXPECT_EQ(zero.height, one.height) << prefix;
    }
}

// Compares every item with its body. The first character alone accounts for 100 pictures: 8 + 5 +
// 9 + 9 + 13 + 16 + 2 + 12 + 13 + 13.
TEST(Pictures, CharacterItemsShareTheBodySize) {
    for (const Character& c : kCharacters) {
        assets::Picture body = assets::readPicture(c.body);
        // Every item is measured against the body, so without it the comparisons would be
        // worthless.
        ASSERT_TRUE(body.loaded) << c.body;
        for (const Family& f : c.items) {
            for (int n = f.first; n <= f.last; ++n) {
                assets::Picture p = assets::readPicture(f.prefix + num(n) + ".png");
                EXPECT_EQ(p.width, body.width) << f.prefix << n;
                EXPECT_EQ(p.height, body.height) << f.prefix << n;
            }
        }
    }
}

// Every numbered family of the manifest (one line) shows a different picture per number.
TEST(Pictures, NumbersLookDifferent) {
    Manifest manifest;
    std::string error;
    ASSERT_TRUE(manifest.load(assets::sourceDir() + "/assets/manifest.txt", error)) << error;
    // The manifest line number is the key, so pictures are only compared within their own family.
    // Two different families may hold equal files.
    std::map<int, std::set<std::string>> byLine;
    int families = 0;
    for (const auto& item : manifest.items()) {
        // Leaves out items without vars and everything that isn't a PNG. The length test has to
        // come before the substr(): size() is unsigned, so for a shorter name size() - 4 would
        // wrap to a huge value and substr() would throw.
        if (item.vars.empty() || item.name.size() < 4 ||
            item.name.substr(item.name.size() - 4) != ".png")
            continue;
        // The first item of a line creates its empty set here. The reference lets the insert below
        // go straight into the map.
        auto& seen = byLine[item.line];
        // Adds 1 only while the set is still empty, that is, for the first picture of a line. This
        // has to stay ahead of the insert.
        families += seen.empty();
        std::string bytes = readText(item.name);
        // Without this, an unreadable file would enter the set as an empty string and the next one
        // would be reported as a lookalike.
        ASSERT_FALSE(bytes.empty()) << item.name;
        // Files are compared byte by byte, without decoding them. The message names the later of
        // two equal files, not the one it equals.
        EXPECT_TRUE(seen.insert(bytes).second)
            << item.name << " looks like another number of its family";
    }
    // Makes sure the filter above let enough through. If it skipped every item, the loop would
    // pass without comparing anything.
    EXPECT_GT(families, 100);
}

TEST(Pictures, ParticleTexturesAndFontPageExist) {
    // Captures the file name in the string that follows the texture key, with or without white
    // space between the two.
    const std::regex texture("<key>texture</key>\\s*<string>([^<]+)</string>");
    for (const char* plist :
         {"particle/xiaoxing.plist", "particle/sanhua1.plist", "particle/sanhua2.plist",
          "particle/sanhua3.plist", "particle/home_start.plist", "particle/pentou.plist",
          "particle/ccshuang.plist", "particle/fendi.plist", "ss_1/particle_shui1.plist",
          "ss_3/particle_lihe.plist", "ss_6/particle_shengli.plist",
          "stepend/particle_maoaixin.plist"}) {
        std::smatch m;
        std::string text = readText(plist);
        ASSERT_TRUE(std::regex_search(text, m, texture)) << plist;
        // The texture is looked for in particle/ even when the plist itself lies in ss_1, ss_3,
        // ss_6 or stepend. m refers to characters inside text, so text has to stay alive and
        // unchanged until here.
        EXPECT_TRUE(assets::fileExists("particle/" + m[1].str())) << plist << " -> " << m[1];
    }
    std::smatch m;
    std::string fnt = readText("common/shu.fnt");
    // Matches the text form of the font description and takes the name of its first page, which
    // must lie beside it in common/.
    ASSERT_TRUE(std::regex_search(fnt, m, std::regex("page id=0 file=\"([^\"]+)\""))) << "shu.fnt";
    EXPECT_TRUE(assets::readPicture("common/" + m[1].str()).loaded);
    // 48 is the character code of the digit 0. The space after it keeps the search from matching a
    // longer number such as 480.
    EXPECT_NE(fnt.find("char id=48 "), std::string::npos) << "digit 0 missing";
}

// Every language file must list the same ids in the same order as the first one, zhongwen. Vectors
// are compared, so even two swapped entries fail.
TEST(Pictures, LanguagesShareTheirIds) {
    // The iterator below keeps a pointer to this regex, so it must be a named object that outlives
    // the loop. It allows no white space between the two elements.
    const std::regex id("<key>id</key><string>([^<]+)</string>");
    std::vector<std::string> reference;
    for (const char* lang : {"zhongwen", "yingyu", "alaboyu", "putaoyayu", "xibanyayu", "yuenanyu",
                             "yinniyu", "eyu", "fayu", "hanyu", "riyu", "taiyu", "deyu"}) {
        std::string text = readText(std::string("language/language_") + lang + ".xml");
        std::vector<std::string> ids;
        // A default-constructed iterator marks the end, and [1] is the captured id without its
        // tags.
        for (std::sregex_iterator it(text.begin(), text.end(), id), end; it != end; ++it)
            ids.push_back((*it)[1]);
        // Without a minimum, files in which nothing matched would all give empty lists and count
        // as equal.
        EXPECT_GE(ids.size(), 10u) << lang;
        // Filled by the first language, which is then compared with itself. The later ones leave
        // it alone.
        if (reference.empty()) reference = ids;
        EXPECT_EQ(ids, reference) << lang;
    }
}

// Popups stretch the grey picture over the whole window; the screen must show through.
TEST(Pictures, GreyBackdropIsEvenlyTranslucent) {
    assets::Picture grey = assets::readPicture("common/hui.png");
    ASSERT_TRUE(grey.loaded);
    // Integer arithmetic gives 765 / 10 = 76 here and 1785 / 10 = 178 below, so every alpha value
    // has to lie from 76 to 178.
    EXPECT_GE(grey.minAlpha, 255 * 3 / 10);
    EXPECT_LE(grey.maxAlpha, 255 * 7 / 10);
    // Alpha values from 120 to 122 pass, from 120 to 123 they fail.
    EXPECT_LE(grey.maxAlpha - grey.minAlpha, 2) << "stretched, an uneven picture shows seams";
}
