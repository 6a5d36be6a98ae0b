#pragma once
// How many bytes a zlib stream (as in PNG image data) inflates to, found by walking its
// deflate blocks without writing any output, and given up as soon as the count passes a
// limit: the cost is bounded by the limit and the input, never by what the stream claims.
#include <cstddef>
#include <cstdint>

namespace ge {

struct InflatedSize {
    enum class Outcome {
        Ended,      // the last block ended; `bytes` is the whole output
        OverLimit,  // more than the limit would come out; counting stopped there
        Truncated,  // the input ran out before the last block ended
        Broken,     // not a valid zlib stream
    };
    Outcome outcome = Outcome::Broken;
    size_t bytes = 0;

    static InflatedSize of(const uint8_t* stream, size_t length, size_t limit);
};

}  // namespace ge
