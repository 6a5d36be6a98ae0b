#include "engine/LabelFallback.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/FileUtils.h"
#include "engine/LabelFonts.h"
#include "engine/Value.h"

namespace {

// VG_RES_DIR overrides the folder; without it the path is relative, so the tests must be started
// from the directory that holds res.
std::string resourceRoot() {
    const char* res = std::getenv("VG_RES_DIR");
    return res ? res : "res";
}

const char* const kLanguages[] = {"zhongwen", "yingyu",  "alaboyu", "putaoyayu", "xibanyayu",
                                  "yuenanyu", "yinniyu", "eyu",     "fayu",      "hanyu",
                                  "riyu",     "taiyu",   "deyu"};

std::string hex(uint32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", c);
    return buf;
}

}  // namespace

// Every text of every language file the game reads finds a font with each of its letters.
TEST(LabelFallback, EveryTextOfEveryLanguageHasItsLetters) {
    ge::FileUtils::getInstance()->setResourceRoot(resourceRoot());
    TTF_Font* primary = ge::LabelFonts::openTTF("", 24);
    ASSERT_NE(primary, nullptr);
    // An empty fallback list stops the test here with a clear message, instead of one failure for
    // each foreign letter further down.
    ASSERT_FALSE(ge::LabelFallback::fonts(24).empty()) << "the tree lists no fallback fonts";
    int texts = 0;
    for (const char* lang : kLanguages) {
        std::string file = std::string("language/language_") + lang + ".xml";
        ge::ValueVector rows = ge::FileUtils::getInstance()->getValueVectorFromFile(file);
        EXPECT_FALSE(rows.empty()) << file;
        for (const ge::Value& row : rows) {
            const ge::ValueMap& entry = row.asValueMap();
            auto info = entry.find("info");
            if (info == entry.end()) continue;
            std::string text = info->second.asString();
            ++texts;
            // missing() returns the code points that neither the primary font nor a fallback has,
            // so each one is reported with its language and text and the loop goes on.
            for (uint32_t c : ge::LabelFallback::missing(primary, 24, text))
                ADD_FAILURE() << lang << ": no font has " << hex(c) << " of \"" << text << "\"";
        }
    }
    // Guards against passing on nothing: if the rows lost their "info" key, the loop would skip
    // them all and no letter would be checked. The bound is 130 texts over all 13 languages
    // together.
    EXPECT_GT(texts, 13 * 10);
}

// The shaper draws SARA AM as two marks the texts never spell out: the Thai font must have
// them, or "กำลังโหลด" shows a gap where the vowel belongs.
TEST(LabelFallback, ThaiSaraAmHasThePartsTheShaperDrawsItWith) {
    ge::FileUtils::getInstance()->setResourceRoot(resourceRoot());
    TTF_Font* primary = ge::LabelFonts::openTTF("", 24);
    ASSERT_NE(primary, nullptr);
    // The font the fallback path picks for a Thai letter.
    TTF_Font* thai = nullptr;
    for (TTF_Font* font : ge::LabelFallback::fonts(24))
        if (!thai && font && TTF_GlyphIsProvided32(font, 0x0E01)) thai = font;
    ASSERT_NE(thai, nullptr) << "no fallback font draws Thai";
    ASSERT_TRUE(TTF_GlyphIsProvided32(thai, 0x0E33)) << "the texts use SARA AM";
    EXPECT_TRUE(TTF_GlyphIsProvided32(thai, 0x0E4D)) << "NIKHAHIT is missing";
    EXPECT_TRUE(TTF_GlyphIsProvided32(thai, 0x0E32)) << "SARA AA is missing";
}

TEST(LabelFallback, FindsTheLettersNoFontHas) {
    ge::FileUtils::getInstance()->setResourceRoot(resourceRoot());
    TTF_Font* primary = ge::LabelFonts::openTTF("", 24);
    ASSERT_NE(primary, nullptr);
    struct Case {
        const char* text;
        bool primaryCovers;
        size_t missing;
    };
    // The two results are independent: a text the primary font does not cover can still have
    // nothing missing once the fallbacks are counted. The line break in the first row must not
    // count as a letter.
    const Case cases[] = {
        {"Start\nWeiter", true, 0},
        {"开始 เริ่ม ابدأ", false, 0},
        {"ابدأ", false, 0},  // DejaVu has these letters, but only the fallback joins them
        {"\xF4\x8F\xBF\xBD", false, 1},  // a private-use letter no font draws
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ge::LabelFallback::covers(primary, 24, c.text), c.primaryCovers) << c.text;
        EXPECT_EQ(ge::LabelFallback::missing(primary, 24, c.text).size(), c.missing) << c.text;
    }
}

// A line in two scripts is drawn run by run, as wide as its runs drawn alone.
TEST(LabelFallback, DrawsEachRunInTheFontThatHasIt) {
    ge::FileUtils::getInstance()->setResourceRoot(resourceRoot());
    TTF_Font* primary = ge::LabelFonts::openTTF("", 24);
    ASSERT_NE(primary, nullptr);
    const auto& fallbacks = ge::LabelFallback::fonts(24);
    ASSERT_FALSE(fallbacks.empty());
    int latin = 0, han = 0, h = 0;
    ASSERT_EQ(TTF_SizeUTF8(primary, "OK ", &latin, &h), 0);
    // The Chinese run is measured in the first fallback, so the sum below holds only while that
    // font is the one chosen for these letters.
    ASSERT_EQ(TTF_SizeUTF8(fallbacks[0], "好的", &han, &h), 0);
    SDL_Surface* both = ge::LabelFallback::render(primary, 24, "OK 好的");
    ASSERT_NE(both, nullptr);
    // The space after OK belongs to the Latin run and is measured with it, so the runs must meet
    // without a gap or an overlap.
    EXPECT_EQ(both->w, latin + han);
    SDL_Surface* two = ge::LabelFallback::render(primary, 24, "OK\n好的");
    ASSERT_NE(two, nullptr);
    // This is a lower bound because a line drawn in a fallback font may be taller than one in the
    // primary font.
    EXPECT_GE(two->h, 2 * TTF_FontHeight(primary));
    SDL_FreeSurface(both);
    SDL_FreeSurface(two);
}

namespace {

// Counts the pixels in columns x0 up to but not including x1 whose top byte, the alpha, is above
// 128, which leaves out the faint edges of smoothed letters. It expects 32-bit pixels. Rows are
// stepped by pitch in bytes, since a row may be padded beyond its width.
int inkIn(SDL_Surface* s, int x0, int x1) {
    int count = 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = std::max(0, x0); x < std::min(x1, s->w); ++x) count += (row[x] >> 24) > 128;
    }
    return count;
}

}  // namespace

// Arabic reads from the right: in a line that holds it, the Latin word written first stands
// at the right end, and the Arabic words keep their reading order.
TEST(LabelFallback, RightToLeftLinesStartAtTheRight) {
    ge::FileUtils::getInstance()->setResourceRoot(resourceRoot());
    TTF_Font* primary = ge::LabelFonts::openTTF("", 24);
    ASSERT_NE(primary, nullptr);
    SDL_Surface* latin = ge::LabelFallback::render(primary, 24, "abc ");
    SDL_Surface* mixed =
        ge::LabelFallback::render(primary, 24, "abc \xD8\xA7\xD8\xA8\xD8\xAF\xD8\xA3");
    SDL_Surface* first = ge::LabelFallback::render(primary, 24, "\xD8\xA7\xD8\xA8\xD8\xAF\xD8\xA3");
    SDL_Surface* two = ge::LabelFallback::render(
        primary, 24, "\xD8\xA7\xD8\xA8\xD8\xAF\xD8\xA3 \xD8\xA7\xD8\xA8\xD8\xAF\xD8\xA3\xD8\xA3");
    ASSERT_TRUE(latin && mixed && first && two);
    int latinInk = inkIn(latin, 0, latin->w);
    // The strip at the right end is exactly as wide as the Latin text drawn alone, so equal ink
    // means the word stands there. The next check makes sure the left end does not match as well.
    EXPECT_EQ(inkIn(mixed, mixed->w - latin->w, mixed->w), latinInk);
    EXPECT_NE(inkIn(mixed, 0, latin->w), latinInk);
    // The first word of two is the rightmost one.
    EXPECT_EQ(inkIn(two, two->w - first->w, two->w), inkIn(first, 0, first->w));
    for (SDL_Surface* s : {latin, mixed, first, two}) SDL_FreeSurface(s);
}
