#pragma once
// PNGs put together chunk by chunk with zlib, so a test can give a picture any header and
// any image data: rows that stop short, or rows followed by a flood of zeros. Needs zlib.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace png_builder {

struct Header {
    uint32_t width = 1, height = 1;
    uint8_t depth = 8, colour = 6, interlace = 0;
};

inline int channelsOf(uint8_t colour) {
    switch (colour) {
        case 0:
            return 1;
        case 2:
            return 3;
        case 3:
            return 1;
        case 4:
            return 2;
        default:
            return 4;
    }
}

/// The filtered rows the header calls for (filter 0, pixel bytes of a pattern). The rows of
/// an interlaced picture are found by visiting every pixel of each of the seven passes.
inline std::vector<uint8_t> rowsFor(const Header& h) {
    struct Pass {
        uint32_t x0, y0, dx, dy;
    };
    const std::vector<Pass> passes =
        h.interlace ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                        {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                    : std::vector<Pass>{{0, 0, 1, 1}};
    const uint32_t bitsPerPixel = uint32_t(channelsOf(h.colour)) * h.depth;
    std::vector<uint8_t> rows;
    uint8_t pattern = 1;
    for (const Pass& p : passes) {
        for (uint32_t y = p.y0; y < h.height; y += p.dy) {
            uint32_t pixels = 0;
            for (uint32_t x = p.x0; x < h.width; x += p.dx) ++pixels;
            if (pixels == 0) break;
            rows.push_back(0);
            uint32_t bits = pixels * bitsPerPixel;
            for (; bits > 0; bits = bits >= 8 ? bits - 8 : 0) rows.push_back(pattern += 37);
        }
    }
    return rows;
}

inline void putChunk(std::vector<uint8_t>& png, const char* type, const uint8_t* data,
                     size_t size) {
    const size_t start = png.size();
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(uint8_t(size >> shift));
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data, data + size);
    const uint32_t crc =
        uint32_t(crc32(crc32(0, nullptr, 0), png.data() + start + 4, uInt(size + 4)));
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(uint8_t(crc >> shift));
}

/// `rows` deflated, then `trailingZeros` more zero bytes inside the same stream.
inline std::vector<uint8_t> deflated(const std::vector<uint8_t>& rows, size_t trailingZeros) {
    z_stream z{};
    if (deflateInit(&z, 9) != Z_OK) return {};
    std::vector<uint8_t> out, buffer(1 << 16);
    const std::vector<uint8_t> zeros(1 << 20, 0);
    auto feed = [&](const uint8_t* data, size_t size, int flush) {
        z.next_in = const_cast<Bytef*>(data);
        z.avail_in = uInt(size);
        do {
            z.next_out = buffer.data();
            z.avail_out = uInt(buffer.size());
            deflate(&z, flush);
            out.insert(out.end(), buffer.data(), z.next_out);
        } while (z.avail_out == 0 || (flush == Z_FINISH && z.avail_in > 0));
    };
    feed(rows.data(), rows.size(), Z_NO_FLUSH);
    for (size_t left = trailingZeros; left > 0;) {
        const size_t piece = left < zeros.size() ? left : zeros.size();
        feed(zeros.data(), piece, Z_NO_FLUSH);
        left -= piece;
    }
    feed(nullptr, 0, Z_FINISH);
    deflateEnd(&z);
    return out;
}

/// A whole PNG of that header around `imageData`, in IDAT chunks of at most 64 KB.
inline std::vector<uint8_t> pngWith(const Header& h, const std::vector<uint8_t>& imageData) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    uint8_t ihdr[13] = {};
    for (int i = 0; i < 4; ++i) {
        ihdr[i] = uint8_t(h.width >> (24 - 8 * i));
        ihdr[4 + i] = uint8_t(h.height >> (24 - 8 * i));
    }
    ihdr[8] = h.depth;
    ihdr[9] = h.colour;
    ihdr[12] = h.interlace;
    putChunk(png, "IHDR", ihdr, sizeof ihdr);
    if (h.colour == 3) {
        std::vector<uint8_t> palette(size_t(3) << h.depth);
        for (size_t i = 0; i < palette.size(); ++i) palette[i] = uint8_t(i * 7);
        putChunk(png, "PLTE", palette.data(), palette.size());
    }
    for (size_t at = 0; at < imageData.size(); at += 65536) {
        const size_t size = imageData.size() - at < 65536 ? imageData.size() - at : 65536;
        putChunk(png, "IDAT", imageData.data() + at, size);
    }
    putChunk(png, "IEND", nullptr, 0);
    return png;
}

/// A picture of that header whose image data goes on for `trailingZeros` bytes past it.
inline std::vector<uint8_t> png(const Header& h, size_t trailingZeros = 0) {
    return pngWith(h, deflated(rowsFor(h), trailingZeros));
}

}  // namespace png_builder
