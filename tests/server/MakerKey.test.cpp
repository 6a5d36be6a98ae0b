#include "server/MakerKey.h"

#include <gtest/gtest.h>

namespace {

using lumo::MakerKey;

// A Basic value is the Base64 of "user:password".
TEST(MakerKeyTest, AdmitsOnlyTheKeyAsBearerOrBasicPassword) {
    const MakerKey key("0123456789abcdef");
    struct Case {
        const char* authorization;
        bool admitted;
    };
    const Case cases[] = {
        {"Bearer 0123456789abcdef", true},
        {"bearer 0123456789abcdef", true},
        {"Basic bWFrZXI6MDEyMzQ1Njc4OWFiY2RlZg==", true},  // maker:0123456789abcdef
        {"Basic OjAxMjM0NTY3ODlhYmNkZWY=", true},          // :0123456789abcdef
        {"", false},
        {"Bearer ", false},
        {"Bearer 0123456789abcde", false},
        {"Bearer 0123456789abcdeg", false},
        {"Bearer 0123456789abcdef0", false},
        {"Bearer  0123456789abcdef", false},
        {"0123456789abcdef", false},
        {"Token 0123456789abcdef", false},
        {"Basic MDEyMzQ1Njc4OWFiY2RlZg==", false},          // no colon: the key as user name
        {"Basic MDEyMzQ1Njc4OWFiY2RlZjp4", false},          // 0123456789abcdef:x
        {"Basic bWFrZXI6MDEyMzQ1Njc4OWFiY2RlZg=!", false},  // not Base64
        {"Basic bWFrZXI6MDEyMzQ1Njc4OWFiY2RlZg===", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(key.admits(c.authorization), c.admitted) << "'" << c.authorization << "'";
}

TEST(MakerKeyTest, WithoutAKeyNothingIsAdmitted) {
    const MakerKey none("");
    EXPECT_FALSE(none.isSet());
    for (const char* authorization : {"", "Bearer ", "Basic Og==", "Basic bWFrZXI6"})
        EXPECT_FALSE(none.admits(authorization)) << authorization;
}

TEST(MakerKeyTest, OnlySensibleKeysAreUsable) {
    EXPECT_TRUE(MakerKey::isUsable("0123456789abcdef"));
    EXPECT_TRUE(MakerKey::isUsable(std::string(1024, 'k')));
    EXPECT_FALSE(MakerKey::isUsable("0123456789abcde"));
    EXPECT_FALSE(MakerKey::isUsable(std::string(1025, 'k')));
    EXPECT_FALSE(MakerKey::isUsable("0123456789 abcdef"));
    EXPECT_FALSE(MakerKey::isUsable("0123456789abcdef\n"));
    EXPECT_FALSE(MakerKey::isUsable("0123456789abcdef\xc3\xa9"));
}

}  // namespace
