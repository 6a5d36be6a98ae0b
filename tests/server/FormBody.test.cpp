/*
 * Checks the two steps a form body goes through: splitting the text into named fields, and judging
 * a single value by the rule for its name. The parser is strict about structure but lets empty
 * values through; the field rules are what turn an empty country or app_code down. Both tests are
 * tables, and the failing text or pair is printed with each mismatch.
 */
#include "server/FormBody.h"
#include "server/FieldRules.h"

#include <gtest/gtest.h>

namespace {

using lumo::FieldRules;
using lumo::FormBody;

TEST(FormBodyTest, ParsesTheGameBodiesAndRejectsBrokenOnes) {
    struct Case {
        std::string text;
        bool ok;
        std::string name, value;
    };
    // Only the first equals sign splits, so "a=b=c" is field a with value "b=c". An empty body
    // parses, and get then gives an empty string for the absent country, the same as for
    // "country=". Stray ampersands at either end or doubled, a missing name and a repeated name
    // each reject the whole body.
    const Case cases[] = {
        {"id=10&country=zh-CN&limit=1000", true, "country", "zh-CN"},
        {"app_code=V2024001&app_bag=com.brindlefox.VanityGlowParlor", true, "app_bag",
         "com.brindlefox.VanityGlowParlor"},
        {"country=&app_code=V2024001", true, "country", ""},
        {"a=b=c", true, "a", "b=c"},
        {"", true, "country", ""},
        {"country", false, "", ""},
        {"=zh-CN", false, "", ""},
        {"country=zh-CN&", false, "", ""},
        {"&country=zh-CN", false, "", ""},
        {"country=zh-CN&&app_code=V2024001", false, "", ""},
        {"country=a&country=b", false, "", ""},
    };
    for (const Case& c : cases) {
        auto body = FormBody::parse(c.text);
        ASSERT_EQ(body.has_value(), c.ok) << c.text;
        // name and value mean nothing in the rejected rows, where there is no parsed body to read.
        if (c.ok) {
            EXPECT_EQ(body->get(c.name), c.value) << c.text;
        }
    }
}

TEST(FieldRulesTest, AcceptsOnlyWellFormedValues) {
    struct Case {
        std::string name, value;
        bool valid;
    };
    // Length matters as well as characters: 17 letters are too long for a country, 129 for an
    // app_bag and ten digits for a limit. A name without a rule is invalid whatever its value.
    const Case cases[] = {
        {"app_code", "V2024001", true},
        {"app_code", "Z0000000", true},
        {"app_code", "v2024001", false},
        {"app_code", "V202400", false},
        {"app_code", "V20240012", false},
        {"app_code", "V20240a1", false},
        {"app_code", "", false},
        {"country", "zh-CN", true},
        {"country", "fa_AF", true},
        {"country", "other", true},
        {"country", "RU", true},
        {"country", "", false},
        {"country", "zh CN", false},
        {"country", "zh-CN'", false},
        {"country", std::string(17, 'a'), false},
        {"app_bag", "com.brindlefox.VanityGlowParlor", true},
        {"app_bag", "com..brindlefox", false},
        {"app_bag", ".com", false},
        {"app_bag", "com/brindlefox", false},
        {"app_bag", std::string(129, 'a'), false},
        {"limit", "1000", true},
        {"limit", "0", true},
        {"limit", "-1", false},
        {"limit", "1234567890", false},
        {"id", "10", true},
        {"id", "1e3", false},
        {"unknown", "x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldRules::isValid(c.name, c.value), c.valid) << c.name << "=" << c.value;
}

}  // namespace
