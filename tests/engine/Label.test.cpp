/*
 * These tests check how labels measure their text, both with a TrueType font and with a bitmap
 * font whose metrics are written into a temporary folder. TrueType sizes are compared as ratios,
 * since exact glyph widths depend on the font, while bitmap sizes are exact sums of the metrics in
 * kFont. A separate group feeds the same metrics straight to the parser, without any file.
 */
#include "engine/Label.h"

#include <gtest/gtest.h>

#include "MediaTestFiles.h"
#include "engine/BMFont.h"
#include "engine/Director.h"
#include "tests/support/SdlAllocationSpy.h"

namespace {

// The expected sizes below are worked out from these numbers: the advances are 12 for A, 14 for B
// and 11 for é (233), a line is 22 high, and A followed by B moves 2 closer.
const char* const kFont = R"(info face="Test" size=20
common lineHeight=22 base=18 scaleW=64 scaleH=64 pages=1
page id=0 file="glyphs.png"
chars count=3
char id=65 x=0 y=0 width=10 height=16 xoffset=1 yoffset=2 xadvance=12 page=0
char id=66 x=10 y=0 width=12 height=16 xoffset=0 yoffset=2 xadvance=14 page=0
char id=233 x=22 y=0 width=10 height=18 xoffset=0 yoffset=0 xadvance=11 page=0
kerning first=65 second=66 amount=-2
)";

class LabelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The font names its page as glyphs.png, so the picture is put in the same folder as the
        // .fnt file. Its 64 x 64 matches scaleW and scaleH.
        files_.writePicture("font/glyphs.png", 64, 64);
        fnt_ = files_.write("font/test.fnt", kFont);
    }
    void TearDown() override { ge::Director::getInstance()->reset(); }
    media_test::TempFolder files_{"ge_label"};
    std::string fnt_;
};

TEST_F(LabelTest, TrueTypeSizeFollowsTheText) {
    ge::Label* label = ge::Label::createWithTTF("Hello", "", 24);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isBitmapFont());
    EXPECT_EQ(label->getAnchorPoint(), ge::Vec2(0.5f, 0.5f));
    ge::Size one = label->getContentSize();
    EXPECT_GT(one.width, 30.f);
    EXPECT_GT(one.height, 20.f);

    label->setString("Hello Hello");
    EXPECT_GT(label->getContentSize().width, one.width * 1.8f);
    // A limit of 1.2 times one word leaves no room for the second, which forces the break at the
    // space.
    label->setMaxLineWidth(one.width * 1.2f);
    EXPECT_GT(label->getContentSize().height, one.height * 1.8f) << "wrapped onto two lines";
    label->setFontSize(48);
    // Doubling the size doubles the height of both lines, about four times the single line; 3.5
    // leaves room for rounding.
    EXPECT_GT(label->getContentSize().height, one.height * 3.5f);
    label->setString("");
    EXPECT_EQ(label->getContentSize().width, 0.f);

    EXPECT_EQ(ge::Label::createWithTTF("x", files_.file("none.ttf"), 24), nullptr);
}

// A refused text leaves a valid label of width 0 rather than a null one. The refusal must come
// before the picture is allocated, which is why the largest request made to SDL is checked along
// with the size.
TEST_F(LabelTest, TextTooLargeToDrawIsRefusedBeforeItsPicture) {
    std::string paragraph;
    for (int i = 0; i < 100; ++i) paragraph += "Glow on! ";
    const struct {
        const char* what;
        std::string text;
        float size, wrap;
        bool drawn;
    } cases[] = {
        {"a short word at size 4444", "Hpercenti", 4444.44f, 0.f, false},
        {"60000 letters on one line", std::string(60000, 'W'), 24.f, 0.f, false},
        {"a wrapped paragraph", paragraph, 24.f, 400.f, true},
        {"a title at size 200", "More Games", 200.f, 0.f, true},
        {"narrow wrap", paragraph.substr(0, 90), 30.f, 20.f, true},
    };
    for (const auto& c : cases) {
        ge::Label* label = nullptr;
        size_t largest = 0;
        {
            SdlAllocationSpy spy(size_t(256) << 20);
            // The label starts empty so that the wrap width is in place before the long text is
            // laid out; otherwise the paragraph would first be measured as a single line.
            label = ge::Label::createWithTTF("", "", c.size);
            ASSERT_NE(label, nullptr) << c.what;
            label->setMaxLineWidth(c.wrap);
            label->setString(c.text);
            largest = spy.largest();
        }
        EXPECT_EQ(label->getContentSize().width > 0.f, c.drawn) << c.what;
        EXPECT_LT(largest, size_t(80) << 20) << c.what << ": asked SDL for a picture that big";
    }
}

TEST_F(LabelTest, BitmapFontLaysOutGlyphsWithKerningAndLines) {
    ge::Label* label = ge::Label::createWithBMFont(fnt_, "AB");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isBitmapFont());
    EXPECT_EQ(label->getContentSize(), ge::Size(12 - 2 + 14, 22));
    label->setString("A\nB\xC3\xA9");  // é as UTF-8
    // The width is that of the widest line: B and é give 25 against 12 for A alone. The A-B
    // kerning does not reach across the line break.
    EXPECT_EQ(label->getContentSize(), ge::Size(14 + 11, 44));
    label->setString("A?");  // no glyph for '?': skipped
    EXPECT_EQ(label->getContentSize(), ge::Size(12, 22));

    EXPECT_EQ(ge::Label::createWithBMFont(files_.file("none.fnt"), "A"), nullptr);
    EXPECT_EQ(ge::Label::createWithBMFont(files_.write("font/bad.fnt", "garbage\n"), "A"), nullptr);
}

// Kerning depends on order, so B before A gives 0. An unknown page gives an empty name and an
// unknown glyph gives null, while a font without glyphs is refused as a whole.
TEST(BMFont, ParsesQuotedFieldsAndKerning) {
    ge::BMFont font;
    ASSERT_TRUE(font.parse(kFont));
    EXPECT_EQ(font.getLineHeight(), 22);
    EXPECT_EQ(font.getBase(), 18);
    EXPECT_EQ(font.getPageFile(0), "glyphs.png");
    EXPECT_EQ(font.getPageFile(1), "");
    const ge::BMGlyph* b = font.findGlyph('B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, 10);
    EXPECT_EQ(b->xAdvance, 14);
    EXPECT_EQ(font.getKerning('A', 'B'), -2);
    EXPECT_EQ(font.getKerning('B', 'A'), 0);
    EXPECT_EQ(font.findGlyph('Z'), nullptr);
    EXPECT_FALSE(ge::BMFont().parse(""));
    EXPECT_FALSE(ge::BMFont().parse("common lineHeight=3\n")) << "no glyphs";
}

}  // namespace
