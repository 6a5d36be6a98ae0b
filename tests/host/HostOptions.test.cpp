/*
 * Feeds command lines to the option parser inside the test process and checks the fields it fills
 * or the message it gives. The parse helper turns a list of words into argc and argv for
 * parseHostOptions. Good lines are checked field by field, while the tables of bad ones use a new
 * HostOptions for each row, so that nothing carries over from one to the next. The splitting of
 * locale names is checked by itself at the end.
 */
#include "host/common/HostOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// argv points into args, which is gone when this returns, so the options must keep copies of their
// strings: the tests read them afterwards.
bool parse(std::vector<std::string> args, HostOptions& o, std::string& error) {
    std::vector<char*> argv;
    static std::string program = "vanityglow";
    argv.push_back(program.data());
    for (std::string& a : args) argv.push_back(a.data());
    return parseHostOptions(int(argv.size()), argv.data(), o, error);
}

}  // namespace

TEST(HostOptions, ReadsEveryOption) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--script", "a.script", "--out", "o", "--data-dir", "d",
                       "--size", "1080x1920", "--safe-area-top", "24", "--language", "zh",
                       "--country", "CN", "--no-parental-gate"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptFile, "a.script");
    EXPECT_EQ(o.outDir, "o");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_EQ(o.safeAreaTop, 24);
    EXPECT_EQ(o.language, "zh");
    EXPECT_EQ(o.country, "CN");
    EXPECT_FALSE(o.parentalGate);
}

TEST(HostOptions, DefaultsToThreeQuartersOfTheDesign) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error));
    // 576 by 768 is three quarters of 768 by 1024.
    EXPECT_EQ(o.width, 576);
    EXPECT_EQ(o.height, 768);
    EXPECT_TRUE(o.parentalGate);
}

TEST(HostOptions, RejectsBadInput) {
    // Numbers are taken strictly: a sign, a space, leading zeros or trailing letters spoil them,
    // even where a lenient reader would find a usable size. "--headless" is a known option but is
    // refused when it stands alone.
    const std::vector<std::vector<std::string>> cases = {
        {"--size", "big"},
        {"--size", "10x10"},
        {"--size"},
        {"--safe-area-top", "-3"},
        {"--safe-area-top", "4pt"},
        {"--fly"},
        {"--headless"},
        {"--size", "100x100abc"},
        {"--size", "+100x100"},
        {"--size", "100x 100"},
        {"--size", "0100x0100000"},
        {"--safe-area-top", "+4"},
    };
    for (const auto& args : cases) {
        HostOptions o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(HostOptions, TakesValuesJoinedByAnEqualsSign) {
    HostOptions o;
    std::string error;
    // "--country=" gives an empty value on purpose and is accepted, unlike a "--country" with
    // nothing usable after it.
    ASSERT_TRUE(parse({"--language=de", "--country=", "--data-dir=/data", "--size=390x844",
                       "--safe-area=47,0,34,0"},
                      o, error))
        << error;
    EXPECT_EQ(o.language, "de");
    EXPECT_EQ(o.country, "");
    EXPECT_EQ(o.dataDir, "/data");
    EXPECT_EQ(o.width, 390);
    EXPECT_EQ(o.height, 844);
    // The four insets come in the order top, right, bottom, left.
    EXPECT_EQ(o.safeAreaTop, 47);
    EXPECT_EQ(o.safeAreaRight, 0);
    EXPECT_EQ(o.safeAreaBottom, 34);
    EXPECT_EQ(o.safeAreaLeft, 0);
}

TEST(HostOptions, RefusesAnOptionNameAsAValue) {
    // A page that dropped an empty country once sent this; the data folder must not
    // become the country and "/data" an unknown option.
    HostOptions o;
    std::string error;
    EXPECT_FALSE(parse({"--language", "de", "--country", "--data-dir", "/data"}, o, error));
    EXPECT_NE(error.find("--country needs a value"), std::string::npos) << error;
    // The option name that followed must not have been stored before the refusal.
    EXPECT_EQ(o.country, "");
    for (const char* name : {"--language", "--out", "--script", "--res", "--size"}) {
        HostOptions other;
        std::string why;
        // A single dash marks an option name as well, so "-h" is no more a value than "--headless"
        // is.
        EXPECT_FALSE(parse({name, "-h"}, other, why)) << name;
        EXPECT_FALSE(parse({name, "--headless"}, other, why)) << name;
    }
}

TEST(HostOptions, RejectsBadInsetsAndValuesOnFlags) {
    // An inset list needs exactly four numbers from 0 to 4096, so 4097 is the first one too large.
    // An option that takes no value is refused when one is joined to it, whatever the value says.
    const std::vector<std::vector<std::string>> cases = {
        {"--safe-area", "1,2,3"},
        {"--safe-area", "1,2,3,4,5"},
        {"--safe-area", "1,,3,4"},
        {"--safe-area", "1,2,3,-4"},
        {"--safe-area", "1,2,3,4097"},
        {"--safe-area=a,b,c,d"},
        {"--headless=1"},
        {"--no-parental-gate=yes"},
        {"--fly=3"},
    };
    for (const auto& args : cases) {
        HostOptions o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
        // In "1,2,3,-4" the third number is good by itself, yet the bottom inset must stay 0: a
        // list with one bad entry must not be stored in part.
        EXPECT_EQ(o.safeAreaBottom, 0) << args[0];
    }
}

TEST(HostOptions, SplitsLocales) {
    struct Case {
        const char* locale;
        const char* language;
        const char* country;
    };
    // The encoding after "." and the variant after "@" are dropped. "C" names no language, so both
    // parts come back empty, just as for an empty locale.
    const Case cases[] = {{"pt_BR.UTF-8", "pt", "BR"}, {"zh_CN", "zh", "CN"},      {"en", "en", ""},
                          {"C.UTF-8", "", ""},         {"de_DE@euro", "de", "DE"}, {"", "", ""}};
    for (const Case& c : cases) {
        std::string language, country;
        splitLocale(c.locale, language, country);
        EXPECT_EQ(language, c.language) << c.locale;
        EXPECT_EQ(country, c.country) << c.locale;
    }
}
