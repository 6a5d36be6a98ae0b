/*
 * Walks a zlib stream's deflate blocks and counts the bytes they would produce, keeping no output.
 * InflatedSize::of checks the two header bytes and hands the rest to a Counter, whose run reads a
 * block's three header bits and passes the block to stored, fixed or dynamic; the last two prepare
 * prefix codes and share coded. They all pull from one BitStream, so the read position carries
 * over from block to block. From a single block, Ended means just that this block is complete;
 * other outcomes stop the walk.
 */
#include "engine/InflatedSize.h"

#include <array>
#include <cstring>

namespace ge {

namespace {

using Outcome = InflatedSize::Outcome;

/// Bits in the order deflate packs them (low bit of each byte first). Past the end it reads
/// zeros and remembers that it did, so a cut stream is noticed after the symbol it cut.
class BitStream {
  public:
    BitStream(const uint8_t* data, size_t length) : data_(data), length_(length) {}

    // Loads whole bytes above the bits already held and consumes nothing. used_ + held_ stays
    // equal to next_ * 8, which alignToByte relies on.
    uint32_t peek(int count) {
        while (held_ < count) {
            const uint64_t byte = next_ < length_ ? data_[next_] : 0;
            ++next_;
            bits_ |= byte << held_;
            held_ += 8;
        }
        return uint32_t(bits_ & ((uint64_t(1) << count) - 1));
    }
    void drop(int count) {
        bits_ >>= count;
        held_ -= count;
        used_ += size_t(count);
    }
    uint32_t take(int count) {
        if (count == 0) return 0;
        const uint32_t value = peek(count);
        drop(count);
        return value;
    }
    // Counts consumed bits only: decode peeks ten bits even when the last code is shorter, and
    // that look past the end must not pass for a cut stream.
    bool overran() const { return used_ > length_ * 8; }
    /// Skips to the next whole byte and hands out what follows as bytes.
    void alignToByte() {
        // With used_ at 13 this drops 3 bits to reach 16 and sets next_ to 2. peek may have loaded
        // bytes beyond that point, so next_ steps back to them and the held bits are thrown away.
        drop(int((8 - used_ % 8) % 8));
        next_ = used_ / 8;
        bits_ = 0;
        held_ = 0;
    }
    size_t bytesLeft() const { return next_ < length_ ? length_ - next_ : 0; }
    /// After alignToByte only.
    bool skipBytes(size_t count) {
        if (count > bytesLeft()) return false;
        next_ += count;
        // Moves together with next_, or overran and a later alignToByte would work from a stale
        // position.
        used_ += count * 8;
        return true;
    }
    const uint8_t* here() const { return data_ + next_; }

  private:
    const uint8_t* data_;
    size_t length_;
    size_t next_ = 0;  // the next byte to load
    uint64_t bits_ = 0;
    int held_ = 0;
    size_t used_ = 0;  // bits consumed, counting any read past the end
};

/// A canonical prefix code: short codes straight from a table, long ones bit by bit.
class PrefixCode {
  public:
    static constexpr int kMaxBits = 15;
    static constexpr int kTableBits = 10;

    /// False for lengths that over-subscribe the code space.
    bool build(const uint8_t* lengths, int symbols) {
        // Lengths must be 0 to 15, where 0 marks an unused symbol. Lengths that leave code space
        // free are accepted, and decode returns -1 for the unassigned patterns.
        counts_.fill(0);
        table_.fill(0);
        for (int s = 0; s < symbols; ++s) ++counts_[lengths[s]];
        counts_[0] = 0;
        int left = 1;
        for (int bits = 1; bits <= kMaxBits; ++bits) {
            // left is how many codes of this length are still free. Lengths 2, 1, 3, 3 give 1, 1
            // and 0, a full code; three symbols of length 1 give -1.
            left = left * 2 - counts_[bits];
            if (left < 0) return false;
        }
        std::array<uint16_t, kMaxBits + 2> offsets{};
        for (int bits = 1; bits <= kMaxBits; ++bits)
            offsets[bits + 1] = uint16_t(offsets[bits] + counts_[bits]);
        for (int s = 0; s < symbols; ++s) {
            // Orders symbols by length, then by number, as canonical codes are handed out: lengths
            // 2, 1, 3, 3 give 1, 0, 2, 3.
            if (lengths[s]) sorted_[offsets[lengths[s]]++] = uint16_t(s);
        }
        // The first code of each length, then each symbol's code, reversed into read order.
        uint32_t code = 0;
        std::array<uint32_t, kMaxBits + 1> next{};
        for (int bits = 1; bits <= kMaxBits; ++bits) {
            // For the same lengths the first codes are 0, 10 and 110 in binary.
            code = (code + counts_[bits - 1]) << 1;
            next[bits] = code;
        }
        for (int s = 0; s < symbols; ++s) {
            const int bits = lengths[s];
            if (bits == 0 || bits > kTableBits) continue;
            uint32_t reversed = 0;
            // A code is defined from its top bit, but peek puts the first bit read lowest, so 110
            // is stored as 011. It fills slots 3, 11, 19 and so on, since the bits after it may be
            // anything.
            for (uint32_t c = next[bits]++, i = 0; i < uint32_t(bits); ++i, c >>= 1)
                reversed = reversed << 1 | (c & 1);
            for (uint32_t slot = reversed; slot < table_.size(); slot += 1u << bits)
                table_[slot] = uint16_t(s << 4 | bits);
        }
        return true;
    }

    /// The next symbol, or -1 for a code no symbol has.
    int decode(BitStream& in) const {
        const uint16_t entry = table_[in.peek(kTableBits)];
        // An entry for a short code is nonzero even for symbol 0, because its length is at least
        // 1.
        if (entry) {
            in.drop(entry & 15);
            return entry >> 4;
        }
        // Nothing has been dropped yet, so the code is read again from its first bit. first is the
        // lowest code of the current length and index its place in sorted_. With the lengths used
        // as the example in build, the bits 110 would arrive at first 6 and index 2, giving
        // sorted_[2], symbol 2.
        int code = 0, first = 0, index = 0;
        for (int bits = 1; bits <= kMaxBits; ++bits) {
            code |= int(in.take(1));
            const int count = counts_[bits];
            if (code - first < count) return sorted_[index + code - first];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return -1;
    }

  private:
    std::array<uint16_t, kMaxBits + 1> counts_{};
    std::array<uint16_t, 288> sorted_{};
    std::array<uint16_t, 1u << kTableBits> table_{};  // symbol << 4 | length; 0: not short
};

// Indexed by symbol minus 257; the extra bits are added to the base. Symbol 266 is index 9, so 13
// plus one bit means a length of 13 or 14.
constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                      15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                      67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Works like the lengths: code 29 reaches at most 24577 + 8191 = 32768.
constexpr uint16_t kDistanceBase[30] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// produced never exceeds limit, because each addition is checked first; limit - produced therefore
// cannot wrap around.
struct Counter {
    BitStream in;
    size_t limit;
    size_t produced = 0;

    Outcome stored() {
        in.alignToByte();
        if (in.bytesLeft() < 4) return Outcome::Truncated;
        const uint8_t* header = in.here();
        // The length and its complement are stored low byte first: length 5 is 05 00 FA FF.
        const uint32_t length = uint32_t(header[0]) | uint32_t(header[1]) << 8;
        const uint32_t check = uint32_t(header[2]) | uint32_t(header[3]) << 8;
        if ((length ^ 0xFFFFu) != check) return Outcome::Broken;
        in.skipBytes(4);
        if (length > limit - produced) return Outcome::OverLimit;
        if (!in.skipBytes(length)) return Outcome::Truncated;
        produced += length;
        return Outcome::Ended;
    }

    Outcome coded(const PrefixCode& literals, const PrefixCode& distances) {
        for (;;) {
            const int symbol = literals.decode(in);
            // Zeros read past the end can decode to a real symbol, so this test comes before
            // symbol is used.
            if (in.overran()) return Outcome::Truncated;
            if (symbol < 0) return Outcome::Broken;
            if (symbol < 256) {
                if (produced == limit) return Outcome::OverLimit;
                ++produced;
                continue;
            }
            if (symbol == 256) return Outcome::Ended;
            const int lengthCode = symbol - 257;
            // Symbols 286 and 287 exist in the fixed code to fill its space and stand for no
            // length.
            if (lengthCode >= 29) return Outcome::Broken;
            const size_t length = kLengthBase[lengthCode] + in.take(kLengthExtra[lengthCode]);
            const int distanceCode = distances.decode(in);
            if (distanceCode < 0 || distanceCode >= 30) return Outcome::Broken;
            const size_t distance =
                kDistanceBase[distanceCode] + in.take(kDistanceExtra[distanceCode]);
            if (in.overran()) return Outcome::Truncated;
            if (distance > produced) return Outcome::Broken;  // before the stream's start
            if (length > limit - produced) return Outcome::OverLimit;
            produced += length;
        }
    }

    Outcome fixed() {
        // Built on first use and shared afterwards. Two of the 32 five-bit distance codes have no
        // symbol, so they decode to -1.
        static const auto codes = [] {
            std::array<PrefixCode, 2> made;
            uint8_t lengths[288];
            std::memset(lengths, 8, 144);
            std::memset(lengths + 144, 9, 112);
            std::memset(lengths + 256, 7, 24);
            std::memset(lengths + 280, 8, 8);
            made[0].build(lengths, 288);
            std::memset(lengths, 5, 30);
            made[1].build(lengths, 30);
            return made;
        }();
        return coded(codes[0], codes[1]);
    }

    Outcome dynamic() {
        const int literalCount = int(in.take(5)) + 257;
        const int distanceCount = int(in.take(5)) + 1;
        const int lengthCodeCount = int(in.take(4)) + 4;
        if (literalCount > 286 || distanceCount > 30) return Outcome::Broken;
        static constexpr uint8_t kOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                               11, 4,  12, 3, 13, 2, 14, 1, 15};
        // Serves twice: for the 19 lengths of the length code, then, once cleared, for the literal
        // and distance lengths in one row.
        uint8_t lengths[286 + 30] = {};
        for (int i = 0; i < lengthCodeCount; ++i) lengths[kOrder[i]] = uint8_t(in.take(3));
        PrefixCode lengthCode;
        if (!lengthCode.build(lengths, 19)) return Outcome::Broken;
        std::memset(lengths, 0, sizeof lengths);
        const int total = literalCount + distanceCount;
        for (int at = 0; at < total;) {
            const int symbol = lengthCode.decode(in);
            if (in.overran()) return Outcome::Truncated;
            if (symbol < 0) return Outcome::Broken;
            if (symbol < 16) {
                lengths[at++] = uint8_t(symbol);
                continue;
            }
            // Symbols 17 and 18 keep this 0 and write runs of 3 to 10 and 11 to 138 zeros; 16
            // copies the previous length 3 to 6 times.
            uint8_t value = 0;
            int repeat = 0;
            if (symbol == 16) {
                if (at == 0) return Outcome::Broken;
                value = lengths[at - 1];
                repeat = 3 + int(in.take(2));
            } else if (symbol == 17) {
                repeat = 3 + int(in.take(3));
            } else {
                repeat = 11 + int(in.take(7));
            }
            // A run may cross from the literal lengths into the distance lengths, but not past
            // both, which also keeps memset inside the array.
            if (at + repeat > total) return Outcome::Broken;
            std::memset(lengths + at, value, size_t(repeat));
            at += repeat;
        }
        if (lengths[256] == 0) return Outcome::Broken;  // no way to end the block
        PrefixCode literals, distances;
        if (!literals.build(lengths, literalCount) ||
            !distances.build(lengths + literalCount, distanceCount))
            return Outcome::Broken;
        return coded(literals, distances);
    }

    Outcome run() {
        for (;;) {
            const bool last = in.take(1) != 0;
            const uint32_t type = in.take(2);
            if (in.overran()) return Outcome::Truncated;
            Outcome block = type == 0   ? stored()
                            : type == 1 ? fixed()
                            : type == 2 ? dynamic()
                                        : Outcome::Broken;
            if (block != Outcome::Ended) return block;
            if (last) return Outcome::Ended;
        }
    }
};

}  // namespace

InflatedSize InflatedSize::of(const uint8_t* stream, size_t length, size_t limit) {
    InflatedSize result;
    if (!stream || length < 2) {
        result.outcome = Outcome::Truncated;
        return result;
    }
    // zlib header: deflate with a window of at most 32 KB, a valid check, no preset dictionary.
    const uint8_t method = stream[0], flags = stream[1];
    // The bytes 78 9C pass: the low four bits are 8, the high four are 7, and 0x789C is 30876 = 31
    // * 996. A failed test returns the default outcome, Broken.
    if ((method & 15) != 8 || (method >> 4) > 7 || (method * 256u + flags) % 31 != 0 ||
        (flags & 0x20))
        return result;
    Counter counter{BitStream(stream + 2, length - 2), limit};
    result.outcome = counter.run();
    // Also set when the walk stopped early: it is then the count reached so far.
    result.bytes = counter.produced;
    return result;
}

}  // namespace ge
