#pragma once
// A decoded picture: RGBA, 8 bits per channel, straight alpha, top row first.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace ge {

class Image : public Ref {
  public:
    GE_CREATE(Image)
    bool init() { return true; }
    /// Decodes a PNG or JPEG found through the search paths.
    bool initWithFile(const std::string& file);
    /// Pictures of ours never come near this; it keeps any picture's memory bounded.
    static constexpr int kMaxSide = 8192;
    /// Decodes encoded PNG/JPEG bytes (for example a downloaded icon); other formats fail,
    /// and so does a picture whose header claims a side over `maxSide`, before any pixel
    /// memory is made.
    bool initWithEncodedData(const uint8_t* bytes, size_t length, int maxSide = kMaxSide);
    /// "PNG" or "JPG" by the bytes' signature, null for anything else.
    static const char* encodedFormatOf(const uint8_t* bytes, size_t length);
    /// Width and height as the PNG header (IHDR) or JPEG frame header (SOF) states them,
    /// read without decoding; false when the header is missing or malformed.
    static bool encodedSizeOf(const uint8_t* bytes, size_t length, int& width, int& height);
    /// Copies raw RGBA pixels (width * height * 4 bytes, top row first).
    bool initWithRawData(const uint8_t* rgba, int width, int height);
    /// A transparent picture of the given size.
    bool initEmpty(int width, int height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    uint8_t* getData() { return pixels_.data(); }
    const uint8_t* getData() const { return pixels_.data(); }
    size_t getDataLen() const { return pixels_.size(); }
    bool saveToPNG(const std::string& path, bool keepAlpha = true) const;
    Image() = default;

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace ge
