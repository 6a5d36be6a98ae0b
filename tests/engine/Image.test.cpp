// Decoding only takes PNG and JPEG: pictures also come from the network, and the other
// formats SDL_image knows would widen what a reply can reach.
#include "engine/Image.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/PictureFixtures.h"
#include "tests/support/PngBuilder.h"
#include "tests/support/SdlAllocationSpy.h"

using picture_fixtures::encoded;
using picture_fixtures::jpegClaiming;
using picture_fixtures::pngClaiming;

namespace {

// Gets genuine PNG bytes by saving an image to a temporary file and reading that back. The pixels
// are four bytes wide: the loop sets the first to 200 and the fourth, alpha, to 255, and leaves
// the middle two as initEmpty() made them.
std::vector<uint8_t> pngOf(int w, int h) {
    ge::Image* image = ge::Image::create();
    image->initEmpty(w, h);
    for (size_t i = 0; i < image->getDataLen(); i += 4) {
        image->getData()[i] = 200;
        image->getData()[i + 3] = 255;
    }
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's file.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("vg-image-test-" + std::to_string(getpid()) + ".png"))
                           .string();
    EXPECT_TRUE(image->saveToPNG(path));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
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
    // Full alpha makes this check independent of premultiplication: 200 stays 200 when multiplied
    // by 255/255.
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
    // The data must be turned down with a plain false. The image is released on that path too,
    // since a refused decode does not give the object back.
    for (const std::string& bytes : others) {
        ge::Image* image = ge::Image::create();
        EXPECT_FALSE(image->initWithEncodedData(reinterpret_cast<const uint8_t*>(bytes.data()),
                                                bytes.size()))
            << bytes.substr(0, 6);
        image->release();
    }
}

TEST(Image, RefusesAPngWhoseChunksRunPastTheEnd) {
    // A PNG ends in a 12-byte IEND chunk, so the cut of 20 bytes below also takes 8 from the chunk
    // before it.
    std::vector<uint8_t> png = pngOf(4, 4);
    // Cut inside the picture data: the last chunks claim bytes that are not there.
    std::vector<uint8_t> cut(png.begin(), png.begin() + long(png.size()) - 20);
    // A chunk that claims 16 MB right after the header (once a hang in the PNG reader).
    std::vector<uint8_t> claims(png.begin(), png.begin() + 33);
    // A chunk starts with a big-endian length and a four-letter type. These bytes claim
    // 0x00fcff06, or 16,580,358 bytes. They go in at offset 33, where the 8-byte signature and the
    // 25-byte IHDR chunk end.
    const uint8_t huge[8] = {0x00, 0xfc, 0xff, 0x06, 'b', 'K', 'G', 'D'};
    claims.insert(claims.end(), huge, huge + 8);
    // The genuine chunks follow, so there is still data to read, though far less than the claim.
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
    // A PNG is named only once its full 8-byte signature is present; 7 bytes are not enough. For
    // JPEG, two bytes are too few.
    EXPECT_EQ(ge::Image::encodedFormatOf(png, 7), nullptr);
    EXPECT_EQ(ge::Image::encodedFormatOf(jpg, 2), nullptr);
}

TEST(Image, HeaderClaimsOverTheCapAreRefusedBeforeAnyPixelBuffer) {
    // Wider than tall and taller than wide, so each side meets the cap once.
    const std::vector<uint8_t> png = encoded(40, 30, false), jpeg = encoded(30, 40, true);
    // An encoder failure in the fixture must stop the test here, because empty data would be
    // refused for the wrong reason.
    ASSERT_FALSE(png.empty());
    ASSERT_FALSE(jpeg.empty());
    // The first two cases pair a small picture with a header claiming 30000 x 30000, which at four
    // bytes a pixel would need 3.6 GB. The rest keep a true header and move the cap around the
    // longer side of 40: a cap of 39 refuses and 40 decodes, so the cap itself is allowed.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int maxSide;
        bool decodes;
    } cases[] = {
        {"png claiming 30000 x 30000", pngClaiming(png, 30000, 30000), ge::Image::kMaxSide, false},
        {"jpeg claiming 30000 x 30000", jpegClaiming(jpeg, 30000, 30000), ge::Image::kMaxSide,
         false},
        {"png over the cap in width", png, 39, false},
        {"png at the cap", png, 40, true},
        {"jpeg over the cap in height", jpeg, 39, false},
        {"jpeg at the cap", jpeg, 40, true},
    };
    for (const auto& c : cases) {
        // Shows that the header-patching helpers returned a real file, not an empty or stunted one
        // that any decoder would refuse.
        ASSERT_GT(c.bytes.size(), 100u) << c.what;
        ge::Image* image = ge::Image::create();
        // Both results live outside the inner block, so that the spy watches the decode alone and
        // is gone before the checks run.
        bool decoded = false;
        size_t largest = 0;
        {
            // Refused outright above 64 MB: a fault shows as a failed case, not a frozen run.
            SdlAllocationSpy spy(64u << 20);
            decoded = image->initWithEncodedData(c.bytes.data(), c.bytes.size(), c.maxSide);
            // Has to be read before the block closes and the spy with it.
            largest = spy.largest();
        }
        EXPECT_EQ(decoded, c.decodes) << c.what;
        // The accepted pictures need 40 * 30 * 4 = 4800 bytes for their pixels, so 1 MB leaves
        // ample room for the decoder's own buffers yet exposes one sized from a false header.
        EXPECT_LT(largest, size_t(1) << 20) << c.what << ": asked SDL for a buffer that big";
        if (c.decodes) {
            // Compares the area because the PNG is 40 x 30 and the JPEG 30 x 40.
            EXPECT_EQ(image->getWidth() * image->getHeight(), 40 * 30) << c.what;
        }
        image->release();
    }
}

TEST(Image, ReadsTheSizeFromHeadersAndRefusesBrokenOnes) {
    const std::vector<uint8_t> png = encoded(40, 30, false), jpeg = encoded(40, 30, true);
    std::vector<uint8_t> pngNoHeader = png;  // first chunk renamed: no IHDR where it must be
    // Offset 12 is the type of the first chunk: 8 signature bytes and 4 length bytes come before
    // it.
    std::memcpy(pngNoHeader.data() + 12, "tEXt", 4);
    // The IHDR chunk runs to byte 33. Width and height, at bytes 16 to 23, survive the cut, yet a
    // header that is not whole must give no size.
    const std::vector<uint8_t> pngCut(png.begin(), png.begin() + 30);
    const std::vector<uint8_t> jpegCut(jpeg.begin(), jpeg.begin() + 20);  // inside the markers
    std::vector<uint8_t> jpegJunk = jpeg;  // a stray byte where a marker must start
    // Index 2 is right after the FF D8 that opens the file, where the next marker has to begin.
    jpegJunk.insert(jpegJunk.begin() + 2, 0x42);
    // Scan data before any frame header.
    const std::vector<uint8_t> jpegScanFirst = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02, 0xFF, 0xD9};
    // A segment that claims more bytes than there are.
    const std::vector<uint8_t> jpegLongSegment = {0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xF0, 0, 0};
    // Fill bytes and a marker without length before a frame header of 0 x 5.
    const std::vector<uint8_t> jpegZeroWidth = {0xFF, 0xD8, 0xFF, 0xFF, 0xD3, 0xFF, 0xC2, 0x00,
                                                0x08, 0x08, 0x00, 0x05, 0x00, 0x00, 0x01, 0x01};
    // After FF D8 come a fill byte FF and the marker FF D3, which carries no length. FF C2 then
    // opens a progressive frame header: length 8, precision 8, height 5, width 7. Height is stored
    // before width, so the size reads 7 x 5.
    const std::vector<uint8_t> jpegProgressive = {0xFF, 0xD8, 0xFF, 0xFF, 0xD3, 0xFF, 0xC2, 0x00,
                                                  0x08, 0x08, 0x00, 0x05, 0x00, 0x07, 0x01, 0x01};
    const struct {
        const char* what;
        const std::vector<uint8_t>* bytes;
        int width, height;  // 0: no size
    } cases[] = {
        {"png", &png, 40, 30},
        {"jpeg", &jpeg, 40, 30},
        {"png without IHDR first", &pngNoHeader, 0, 0},
        {"png cut in its header", &pngCut, 0, 0},
        {"jpeg cut in its markers", &jpegCut, 0, 0},
        {"jpeg with a stray byte", &jpegJunk, 0, 0},
        {"jpeg scan first", &jpegScanFirst, 0, 0},
        {"jpeg segment too long", &jpegLongSegment, 0, 0},
        {"jpeg of width 0", &jpegZeroWidth, 0, 0},
        {"jpeg progressive after fill bytes", &jpegProgressive, 7, 5},
    };
    for (const auto& c : cases) {
        // Starting at -1 makes sure a call that reports success without setting the sizes fails
        // the comparison.
        int w = -1, h = -1;
        const bool read = ge::Image::encodedSizeOf(c.bytes->data(), c.bytes->size(), w, h);
        // A width of 0 in the table stands for "must be refused", so this one test covers both
        // outcomes.
        EXPECT_EQ(read, c.width > 0) << c.what;
        if (c.width > 0) {
            EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.width, c.height)) << c.what;
        } else {
            // Data without a readable size must be refused by the decoder as well, not just by the
            // size reader.
            ge::Image* image = ge::Image::create();
            EXPECT_FALSE(image->initWithEncodedData(c.bytes->data(), c.bytes->size())) << c.what;
            image->release();
        }
    }
}

TEST(Image, DecodesEveryKindOfPngWhoseDataFillsThePicture) {
    // Fields are width, height, bit depth, colour type and interlace. The small and odd sizes
    // matter for computing the expected data length: 5 pixels of 1 bit still fill a whole byte,
    // and 7 pixels of 4 bits take 4 bytes. Interlacing a 1 x 1 picture leaves all passes but the
    // first empty, and empty passes add no bytes.
    const png_builder::Header headers[] = {
        {64, 64, 8, 6, 0},  {13, 7, 8, 6, 1}, {9, 5, 16, 6, 0}, {5, 3, 1, 0, 0},
        {11, 9, 2, 0, 1},   {7, 4, 4, 0, 0},  {3, 3, 16, 0, 1}, {10, 6, 8, 2, 0},
        {17, 17, 16, 2, 1}, {6, 5, 1, 3, 0},  {15, 2, 4, 3, 1}, {4, 4, 8, 3, 0},
        {8, 3, 8, 4, 1},    {2, 9, 16, 4, 0}, {1, 1, 8, 6, 1},  {33, 1, 8, 0, 1},
    };
    for (const auto& h : headers) {
        const std::vector<uint8_t> png = png_builder::png(h);
        ge::Image* image = ge::Image::create();
        EXPECT_TRUE(image->initWithEncodedData(png.data(), png.size()))
            << h.width << " x " << h.height << " depth " << int(h.depth) << " colour "
            << int(h.colour) << " interlace " << int(h.interlace);
        EXPECT_EQ(image->getWidth(), int(h.width));
        EXPECT_EQ(image->getHeight(), int(h.height));
        image->release();
    }
}

TEST(Image, RefusesPngDataThatGoesOnPastThePictureOrStopsShort) {
    const png_builder::Header icon{64, 64, 8, 6, 0}, interlaced{64, 64, 8, 6, 1};
    std::vector<uint8_t> shortRows = png_builder::rowsFor(icon);
    // A row holds 64 pixels of 4 bytes and one leading filter byte, 257 in all, so the data
    // shrinks from 16,448 to 16,191 bytes.
    shortRows.resize(shortRows.size() - (64 * 4 + 1));  // one row missing
    // The second argument of png() is the number of extra bytes after the rows, while pngWith()
    // takes data that is already compressed. That is how the last two cases can hold too little.
    const struct {
        const char* what;
        std::vector<uint8_t> png;
    } cases[] = {
        // 64 MB of zeros after the rows, in 64 KB on the wire: decoders inflate it all.
        {"a flood of zeros after the rows", png_builder::png(icon, size_t(64) << 20)},
        {"one byte after the rows", png_builder::png(icon, 1)},
        {"a flood after interlaced rows", png_builder::png(interlaced, size_t(8) << 20)},
        {"a row short", png_builder::pngWith(icon, png_builder::deflated(shortRows, 0))},
        {"no image data", png_builder::pngWith(icon, {})},
    };
    for (const auto& c : cases) {
        // Keeps the cases honest: the files themselves must be small, so that a refusal cannot
        // come from their size on disk.
        ASSERT_LT(c.png.size(), size_t(256) << 10) << c.what;
        ge::Image* image = ge::Image::create();
        EXPECT_FALSE(image->initWithEncodedData(c.png.data(), c.png.size())) << c.what;
        // A refused picture must leave no pixel buffer behind.
        EXPECT_EQ(image->getDataLen(), 0u) << c.what;
        image->release();
    }
}
