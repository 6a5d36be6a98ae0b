#include "engine/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/FileUtils.h"
#include "engine/InflatedSize.h"
#include "engine/Log.h"

namespace ge {

namespace {

/// Converts any decoded surface into tightly packed RGBA rows, top row first.
bool copySurface(SDL_Surface* decoded, int& width, int& height, std::vector<uint8_t>& pixels) {
    if (!decoded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return false;
    width = rgba->w;
    height = rgba->h;
    pixels.resize(size_t(width) * size_t(height) * 4);
    SDL_LockSurface(rgba);
    for (int row = 0; row < height; ++row) {
        std::memcpy(pixels.data() + size_t(row) * width * 4,
                    static_cast<uint8_t*>(rgba->pixels) + size_t(row) * rgba->pitch,
                    size_t(width) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return width > 0 && height > 0;
}

}  // namespace

bool Image::initWithFile(const std::string& file) {
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(file);
    if (bytes.empty()) return false;
    return initWithEncodedData(bytes.data(), bytes.size());
}

// Only PNG and JPEG are pictures of ours. Pictures also arrive from the network, and
// letting SDL_image guess among all its formats would expose every one of its decoders.
const char* Image::encodedFormatOf(const uint8_t* bytes, size_t length) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (length >= 8 && std::memcmp(bytes, png, 8) == 0) return "PNG";
    if (length >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return "JPG";
    return nullptr;
}

namespace {

uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

uint32_t bigEndian16(const uint8_t* p) {
    return uint32_t(p[0]) << 8 | uint32_t(p[1]);
}

// Every chunk of a PNG must lie inside the bytes, up to IEND: a chunk that claims more
// than is there sends the PNG reader into an endless loop of short reads.
bool pngChunksFit(const uint8_t* bytes, size_t length) {
    size_t at = 8;
    while (at + 12 <= length) {
        size_t size = bigEndian32(bytes + at);
        if (size > length - at - 12) return false;
        bool end = std::memcmp(bytes + at + 4, "IEND", 4) == 0;
        at += size + 12;
        if (end) return true;
    }
    return false;
}

// The first chunk of a PNG is IHDR, 13 bytes, width and height first.
bool pngSize(const uint8_t* bytes, size_t length, uint32_t& width, uint32_t& height) {
    if (length < 33 || bigEndian32(bytes + 8) != 13 || std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return false;
    width = bigEndian32(bytes + 16);
    height = bigEndian32(bytes + 20);
    return true;
}

// The bytes of filtered rows a PNG of this header holds (one filter byte a row, seven
// smaller pictures when interlaced), or 0 for a header no decoder takes.
size_t pngRowBytes(const uint8_t* header, uint32_t width, uint32_t height) {
    const int depth = header[24], colour = header[25];
    const bool depthFits = depth == 0    ? false
                           : colour == 0 ? (depth & (depth - 1)) == 0 && depth <= 16
                           : colour == 3 ? (depth & (depth - 1)) == 0 && depth <= 8
                                         : depth == 8 || depth == 16;
    const int channels = colour == 0   ? 1
                         : colour == 2 ? 3
                         : colour == 3 ? 1
                         : colour == 4 ? 2
                         : colour == 6 ? 4
                                       : 0;
    if (!channels || !depthFits || header[26] != 0 || header[27] != 0 || header[28] > 1) return 0;
    const size_t bitsPerPixel = size_t(channels) * size_t(depth);
    auto pass = [&](uint32_t x0, uint32_t y0, uint32_t dx, uint32_t dy) -> size_t {
        const size_t w = width > x0 ? (width - x0 + dx - 1) / dx : 0;
        const size_t h = height > y0 ? (height - y0 + dy - 1) / dy : 0;
        return w && h ? h * ((w * bitsPerPixel + 7) / 8 + 1) : 0;
    };
    if (header[28] == 0) return pass(0, 0, 1, 1);
    return pass(0, 0, 8, 8) + pass(4, 0, 8, 8) + pass(0, 4, 4, 8) + pass(2, 0, 4, 4) +
           pass(0, 2, 2, 4) + pass(1, 0, 2, 2) + pass(0, 1, 1, 2);
}

// A PNG's image data must inflate to its picture and end there. Decoders go on inflating
// whatever follows the last row (a gigabyte of zeros fits in a megabyte), so the data is
// measured first, at a cost bounded by the picture. Call after pngChunksFit and the side cap.
bool pngDataFitsPicture(const uint8_t* bytes, size_t length, uint32_t width, uint32_t height) {
    const size_t expected = pngRowBytes(bytes, width, height);
    if (expected == 0) return false;
    std::vector<uint8_t> data;
    for (size_t at = 8; at + 12 <= length;) {
        const size_t size = bigEndian32(bytes + at);
        if (std::memcmp(bytes + at + 4, "IDAT", 4) == 0)
            data.insert(data.end(), bytes + at + 8, bytes + at + 8 + size);
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) break;
        at += size + 12;
    }
    const InflatedSize inflated = InflatedSize::of(data.data(), data.size(), expected);
    if (inflated.outcome == InflatedSize::Outcome::Ended && inflated.bytes == expected) return true;
    logWarning(inflated.outcome == InflatedSize::Outcome::OverLimit
                   ? "picture refused: its image data runs past the picture"
                   : "picture refused: its image data is cut, broken or short of the picture");
    return false;
}

bool isFrameHeader(uint8_t marker) {
    // C4 (Huffman tables), C8 (reserved) and CC (arithmetic conditioning) share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the marker segments after SOI up to the first frame header. Strict on purpose:
// anything but a clean marker sequence is refused, so the decoder, which reads the same
// sequence, cannot meet a different frame header first.
bool jpegSize(const uint8_t* bytes, size_t length, uint32_t& width, uint32_t& height) {
    size_t at = 2;
    while (at < length) {
        if (bytes[at] != 0xFF) return false;
        while (at < length && bytes[at] == 0xFF) ++at;  // fill bytes
        if (at >= length) return false;
        const uint8_t marker = bytes[at++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        // A stuffed zero, a second SOI, EOI or scan data before any frame header.
        if (marker == 0x00 || marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return false;
        if (length - at < 2) return false;
        const size_t size = bigEndian16(bytes + at);
        if (size < 2 || size > length - at) return false;
        if (isFrameHeader(marker)) {
            if (size < 8) return false;
            height = bigEndian16(bytes + at + 3);
            width = bigEndian16(bytes + at + 5);
            return true;
        }
        at += size;
    }
    return false;
}

}  // namespace

bool Image::encodedSizeOf(const uint8_t* bytes, size_t length, int& width, int& height) {
    const char* format = bytes ? encodedFormatOf(bytes, length) : nullptr;
    if (!format) return false;
    uint32_t w = 0, h = 0;
    const bool read = std::strcmp(format, "PNG") == 0 ? pngSize(bytes, length, w, h)
                                                      : jpegSize(bytes, length, w, h);
    // Zero is no size (a JPEG height given later by DNL is not supported by the decoder).
    if (!read || w == 0 || h == 0 || w > uint32_t(INT32_MAX) || h > uint32_t(INT32_MAX))
        return false;
    width = int(w);
    height = int(h);
    return true;
}

bool Image::initWithEncodedData(const uint8_t* bytes, size_t length, int maxSide) {
    if (!bytes || length == 0 || length > size_t(INT32_MAX)) return false;
    const char* format = encodedFormatOf(bytes, length);
    if (!format) return false;
    if (std::strcmp(format, "PNG") == 0 && !pngChunksFit(bytes, length)) return false;
    // The header's claim decides before the decoder makes a buffer of that size.
    int claimedWidth = 0, claimedHeight = 0;
    if (!encodedSizeOf(bytes, length, claimedWidth, claimedHeight)) return false;
    if (claimedWidth > maxSide || claimedHeight > maxSide) {
        logWarning("picture of " + std::to_string(claimedWidth) + " x " +
                   std::to_string(claimedHeight) + " refused, more than " +
                   std::to_string(maxSide) + " a side");
        return false;
    }
    if (std::strcmp(format, "PNG") == 0 &&
        !pngDataFitsPicture(bytes, length, uint32_t(claimedWidth), uint32_t(claimedHeight)))
        return false;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes, int(length));
    if (!stream) return false;
    if (!copySurface(IMG_LoadTyped_RW(stream, 1, format), width_, height_, pixels_)) return false;
    if (width_ == claimedWidth && height_ == claimedHeight) return true;
    width_ = height_ = 0;  // the decoder disagrees with the header it was judged by
    pixels_.clear();
    return false;
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    pixels_.assign(rgba, rgba + size_t(width) * size_t(height) * 4);
    return true;
}

bool Image::initEmpty(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    pixels_.assign(size_t(width) * size_t(height) * 4, 0);
    return true;
}

bool Image::saveToPNG(const std::string& path, bool keepAlpha) const {
    if (pixels_.empty()) return false;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_,
                                           32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_Surface* toSave =
        keepAlpha ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    bool saved = toSave && IMG_SavePNG(toSave, path.c_str()) == 0;
    if (toSave && toSave != surface) SDL_FreeSurface(toSave);
    SDL_FreeSurface(surface);
    if (!saved) logWarning("cannot save picture " + path);
    return saved;
}

}  // namespace ge
