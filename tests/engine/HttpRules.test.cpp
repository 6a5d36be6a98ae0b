// The transfer rules shared by the desktop's libcurl path and the browser's fetch path.
#include "engine/HttpRules.h"

#include <gtest/gtest.h>

#include <cstdint>

using ge::HttpRules;

// The scheme is matched without regard to case, but it must be http or https followed by both
// slashes and start at the very first character. A leading space or a scheme-relative URL is
// refused.
TEST(HttpRulesTest, OnlyHttpAndHttpsUrlsAreAllowed) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"http://127.0.0.1:8917/x", true},
        {"https://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"HtTp://a", true},
        {"file:///etc/passwd", false},
        {"ftp://a/b", false},
        {"javascript:alert(1)", false},
        {"data:text/html,hi", false},
        {" http://a", false},
        {"http:/a", false},
        {"httpx://a", false},
        {"", false},
        {"//host/path", false},
        {"blob:http://a/1", false},
    };
    for (const Case& c : cases) EXPECT_EQ(HttpRules::isAllowedUrl(c.url), c.allowed) << c.url;
}

// Either count going over the cap is enough, and reaching it exactly is fine. The counts are
// judged separately: adding 10 to SIZE_MAX would wrap to 9 and slip under a cap of 100. A cap of 0
// allows only an empty body.
TEST(HttpRulesTest, BodyCapCountsWhatArrivedAndWhatWasDeclared) {
    struct Case {
        size_t received, declared, cap;
        bool over;
    } cases[] = {
        {0, 0, 100, false},  {100, 0, 100, false},      {101, 0, 100, true}, {0, 100, 100, false},
        {0, 101, 100, true}, {10, SIZE_MAX, 100, true}, {0, 0, 0, false},    {1, 0, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HttpRules::exceedsBodyCap(c.received, c.declared, c.cap), c.over)
            << c.received << "/" << c.declared << " cap " << c.cap;
}

// The arguments are start, now and limit. With a start of 1000 and a limit of 500, 1499.9 is still
// in time and 1500 is already past; a limit of 0 is past at once.
TEST(HttpRulesTest, DeadlineIsTheTotalTimeFromTheStart) {
    EXPECT_FALSE(HttpRules::isPastDeadline(1000.0, 1000.0, 500));
    EXPECT_FALSE(HttpRules::isPastDeadline(1000.0, 1499.9, 500));
    EXPECT_TRUE(HttpRules::isPastDeadline(1000.0, 1500.0, 500));
    EXPECT_TRUE(HttpRules::isPastDeadline(1000.0, 90000.0, 500));
    EXPECT_TRUE(HttpRules::isPastDeadline(1000.0, 1000.0, 0));
}

// The first colon splits the line and both halves are trimmed, so "X-Colon: a:b" keeps "a:b" as
// its value. A line break refuses the whole line, because the text after it would go out as a
// header of its own.
TEST(HttpRulesTest, HeaderLinesSplitIntoNameAndValueOrAreRefused) {
    struct Case {
        const char* line;
        bool ok;
        const char* name;
        const char* value;
    } cases[] = {
        {"Content-Type: application/x-www-form-urlencoded", true, "Content-Type",
         "application/x-www-form-urlencoded"},
        {"X-A:b", true, "X-A", "b"},
        {"  X-Pad  :   spaced value  ", true, "X-Pad", "spaced value"},
        {"X-Empty:", true, "X-Empty", ""},
        {"X-Colon: a:b", true, "X-Colon", "a:b"},
        {"no colon here", false, "", ""},
        {": nameless", false, "", ""},
        {"Two Words: x", false, "", ""},
        {"X-A: b\r\nX-Injected: c", false, "", ""},
        {"X-A: b\nX-Injected: c", false, "", ""},
    };
    for (const Case& c : cases) {
        std::string name, value;
        ASSERT_EQ(HttpRules::splitHeader(c.line, name, value), c.ok) << c.line;
        // Nothing is promised about the two outputs of a refused line.
        if (!c.ok) continue;
        EXPECT_EQ(name, c.name) << c.line;
        EXPECT_EQ(value, c.value) << c.line;
    }
}

// A missing or malformed length reads as 0, the same as none declared. One too large for size_t
// becomes SIZE_MAX instead of wrapping, so the body cap still catches it. The whole header name
// must match, which is why x-content-length is passed over.
TEST(HttpRulesTest, DeclaredLengthIsReadFromTheHeaderBlock) {
    struct Case {
        const char* block;
        size_t length;
    } cases[] = {
        {"content-type: text/plain\r\ncontent-length: 1234\r\n", 1234},
        {"Content-Length: 7\r\n", 7},
        {"CONTENT-LENGTH:   42  \r\n", 42},
        {"content-type: text/plain\r\n", 0},
        {"", 0},
        {"content-length: -5\r\n", 0},
        {"content-length: 12abc\r\n", 0},
        {"content-length:\r\n", 0},
        {"content-length: 99999999999999999999999999\r\n", SIZE_MAX},
        {"x-content-length: 5\r\ncontent-length: 9\r\n", 9},
    };
    for (const Case& c : cases) EXPECT_EQ(HttpRules::declaredLength(c.block), c.length) << c.block;
}
