#pragma once
// Small encoded pictures for tests, and copies of them whose headers claim another size:
// the shape of a hostile download that is tiny on the wire and huge once decoded.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace picture_fixtures {

/// A w x h picture of opaque stripes, PNG or JPEG encoded by SDL_image.
inline std::vector<uint8_t> encoded(int w, int h, bool jpeg) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + size_t(y) * surface->pitch;
        for (int x = 0; x < w; ++x) {
            const uint8_t rgba[4] = {uint8_t(x * 5), uint8_t(y * 7), 180, 255};
            std::memcpy(row + x * 4, rgba, 4);
        }
    }
    std::vector<uint8_t> buffer(size_t(w) * h * 4 + 65536);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    const int failed = jpeg ? IMG_SaveJPG_RW(surface, out, 0, 90) : IMG_SavePNG_RW(surface, out, 0);
    const Sint64 size = SDL_RWtell(out);
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    if (failed || size <= 0) return {};
    buffer.resize(size_t(size));
    return buffer;
}

inline void putBigEndian(uint8_t* at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = uint8_t(value >> (8 * (bytes - 1 - i)));
}

/// CRC-32 as PNG chunks use it, bit by bit.
inline uint32_t pngCrc(const uint8_t* bytes, size_t length) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

/// The PNG with its IHDR stating w x h and a matching CRC, so the decoder believes it.
inline std::vector<uint8_t> pngClaiming(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
    if (png.size() < 33 || std::memcmp(png.data() + 12, "IHDR", 4) != 0) return {};
    putBigEndian(png.data() + 16, w, 4);
    putBigEndian(png.data() + 20, h, 4);
    putBigEndian(png.data() + 29, pngCrc(png.data() + 12, 17), 4);
    return png;
}

/// The JPEG with its baseline frame header (FF C0, three components) stating w x h.
inline std::vector<uint8_t> jpegClaiming(std::vector<uint8_t> jpeg, uint16_t w, uint16_t h) {
    const uint8_t frame[4] = {0xFF, 0xC0, 0x00, 0x11};
    for (size_t at = 2; at + 9 <= jpeg.size(); ++at) {
        if (std::memcmp(jpeg.data() + at, frame, 4) != 0) continue;
        putBigEndian(jpeg.data() + at + 5, h, 2);
        putBigEndian(jpeg.data() + at + 7, w, 2);
        return jpeg;
    }
    return {};
}

}  // namespace picture_fixtures
