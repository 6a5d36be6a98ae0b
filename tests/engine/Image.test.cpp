// Decoding only takes PNG and JPEG: pictures also come from the network, and the other
// formats SDL_image knows would widen what a reply can reach.
#include "engine/Image.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> pngOf(int w, int h) {
    ge::Image* image = ge::Image::create();
    image->initEmpty(w, h);
    for (size_t i = 0; i < image->getDataLen(); i += 4) {
        image->getData()[i] = 200;
        image->getData()[i + 3] = 255;
    }
    std::string path = "/tmp/vg-image-test-" + std::to_string(getpid()) + ".png";
    EXPECT_TRUE(image->saveToPNG(path));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    image->release();
    return bytes;
}

}  // namespace

TEST(Image, DecodesPngAndRoundTripsPixels) {
    std::vector<uint8_t> png = pngOf(3, 2);
    ge::Image* image = ge::Image::create();
    ASSERT_TRUE(image->initWithEncodedData(png.data(), png.size()));
    EXPECT_EQ(image->getWidth(), 3);
    EXPECT_EQ(image->getHeight(), 2);
    EXPECT_EQ(image->getData()[0], 200);
    EXPECT_EQ(image->getData()[3], 255);
    image->release();
}

TEST(Image, RefusesEveryOtherFormat) {
    const std::vector<std::string> others = {
        std::string("gimp xcf Df D\xb4\r\n\x89PGN\x1a\n"),  // once made SDL_image ask for exabytes
        std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;"),
        std::string("BM\x3a\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00", 14),
        std::string("\x0a\x05\x01\x08", 4),  // PCX
        std::string("P6\n1 1\n255\n\xff\xff\xff"),
        std::string("\x89PNG"),  // a cut signature
    };
    for (const std::string& bytes : others) {
        ge::Image* image = ge::Image::create();
        EXPECT_FALSE(image->initWithEncodedData(reinterpret_cast<const uint8_t*>(bytes.data()),
                                                bytes.size()))
            << bytes.substr(0, 6);
        image->release();
    }
}

TEST(Image, RefusesAPngWhoseChunksRunPastTheEnd) {
    std::vector<uint8_t> png = pngOf(4, 4);
    // Cut inside the picture data: the last chunks claim bytes that are not there.
    std::vector<uint8_t> cut(png.begin(), png.begin() + long(png.size()) - 20);
    // A chunk that claims 16 MB right after the header (once a hang in the PNG reader).
    std::vector<uint8_t> claims(png.begin(), png.begin() + 33);
    const uint8_t huge[8] = {0x00, 0xfc, 0xff, 0x06, 'b', 'K', 'G', 'D'};
    claims.insert(claims.end(), huge, huge + 8);
    claims.insert(claims.end(), png.begin() + 33, png.end());
    for (const auto* bytes : {&cut, &claims}) {
        ge::Image* image = ge::Image::create();
        EXPECT_FALSE(image->initWithEncodedData(bytes->data(), bytes->size()));
        image->release();
    }
}

TEST(Image, NamesFormatsBySignature) {
    const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const uint8_t jpg[4] = {0xFF, 0xD8, 0xFF, 0xE0};
    EXPECT_STREQ(ge::Image::encodedFormatOf(png, 8), "PNG");
    EXPECT_STREQ(ge::Image::encodedFormatOf(jpg, 4), "JPG");
    EXPECT_EQ(ge::Image::encodedFormatOf(png, 7), nullptr);
    EXPECT_EQ(ge::Image::encodedFormatOf(jpg, 2), nullptr);
}
