// The inflated size of zlib streams, checked against what zlib itself was given to compress:
// every kind of deflate block, a limit met and passed, cut and damaged streams.
#include "engine/InflatedSize.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

using ge::InflatedSize;
using Outcome = ge::InflatedSize::Outcome;

namespace {

// Compresses in a single call. 15 window bits select the zlib format, with its two-byte header and
// trailing checksum, and deflateBound() sizes the buffer so that Z_FINISH can complete at once.
// The buffer is then trimmed to what was written.
std::vector<uint8_t> compressed(const std::vector<uint8_t>& data, int level, int strategy) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, 15, 8, strategy), Z_OK);
    std::vector<uint8_t> out(deflateBound(&z, uLong(data.size())) + 64);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = uInt(data.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::vector<uint8_t> sample(const std::string& kind, size_t size) {
    std::vector<uint8_t> data(size);
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (size_t i = 0; i < size; ++i) {
        if (kind == "noise")
            data[i] = uint8_t(random());
        else if (kind == "zeros")
            data[i] = 0;
        else if (kind == "text")
            data[i] = uint8_t("the quick brown fox paints a star on her cheek "[i % 47]);
        else  // rows of a soft gradient with some noise, as pictures have
            data[i] = uint8_t((i % 257) / 3 + (random() % 4));
    }
    return data;
}

}  // namespace

TEST(InflatedSize, CountsWhatZlibWasGivenForEveryBlockKind) {
    // 70,000 bytes of noise exceed the 65,535 that one stored block can hold, so level 0 has to
    // write several. The sizes 1 and 0 are the smallest streams.
    const struct {
        const char* kind;
        size_t size;
    } inputs[] = {{"noise", 70000},     {"zeros", 300000}, {"text", 50000},
                  {"gradient", 200000}, {"noise", 1},      {"zeros", 0}};
    // The settings steer zlib towards different blocks: level 0 stores, Z_FIXED uses the
    // predefined codes, Z_HUFFMAN_ONLY writes no matches and Z_RLE limits matches to distance one.
    const struct {
        const char* what;
        int level, strategy;
    } settings[] = {{"stored", 0, Z_DEFAULT_STRATEGY}, {"fast", 1, Z_DEFAULT_STRATEGY},
                    {"best", 9, Z_DEFAULT_STRATEGY},   {"fixed codes", 6, Z_FIXED},
                    {"codes only", 6, Z_HUFFMAN_ONLY}, {"runs", 6, Z_RLE}};
    for (const auto& input : inputs) {
        const std::vector<uint8_t> data = sample(input.kind, input.size);
        for (const auto& s : settings) {
            const std::vector<uint8_t> z = compressed(data, s.level, s.strategy);
            const std::string what =
                std::string(input.kind) + " " + std::to_string(input.size) + ", " + s.what;
            // The limit equals the true size here and must still count as a normal end; one byte
            // less, below, must not.
            const InflatedSize whole = InflatedSize::of(z.data(), z.size(), data.size());
            EXPECT_EQ(whole.outcome, Outcome::Ended) << what;
            EXPECT_EQ(whole.bytes, data.size()) << what;
            // With no data, size() - 1 would wrap round to the largest size_t, a limit that
            // nothing could exceed.
            if (data.empty()) continue;
            const InflatedSize over = InflatedSize::of(z.data(), z.size(), data.size() - 1);
            EXPECT_EQ(over.outcome, Outcome::OverLimit) << what;
            EXPECT_LE(over.bytes, data.size() - 1) << what;
        }
    }
}

TEST(InflatedSize, StopsAtTheLimitOfAFloodOfZeros) {
    // 64 MB of zeros deflate to about 64 KB; only the limit's worth is walked.
    z_stream z{};
    ASSERT_EQ(deflateInit(&z, 9), Z_OK);
    const std::vector<uint8_t> zeros(1 << 20, 0);
    std::vector<uint8_t> out(1 << 20);
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    // The same 1 MB of zeros is fed 64 times and the stream is finished on the last round alone.
    // The check on avail_in proves that a round was taken in full, so the total is exactly 64 MB.
    for (int i = 0; i < 64; ++i) {
        z.next_in = const_cast<Bytef*>(zeros.data());
        z.avail_in = uInt(zeros.size());
        ASSERT_EQ(deflate(&z, i == 63 ? Z_FINISH : Z_NO_FLUSH), i == 63 ? Z_STREAM_END : Z_OK);
        ASSERT_EQ(z.avail_in, 0u);
    }
    out.resize(z.total_out);
    deflateEnd(&z);
    const InflatedSize capped = InflatedSize::of(out.data(), out.size(), 16384);
    EXPECT_EQ(capped.outcome, Outcome::OverLimit);
    EXPECT_LE(capped.bytes, 16384u);
    // The same stream under a limit far above its size must be counted to the end, which shows
    // that the first result came from the limit and not from damage.
    const InflatedSize whole = InflatedSize::of(out.data(), out.size(), size_t(1) << 30);
    EXPECT_EQ(whole.outcome, Outcome::Ended);
    EXPECT_EQ(whole.bytes, size_t(64) << 20);
}

TEST(InflatedSize, CutAndDamagedStreamsNeverEndWell) {
    const std::vector<uint8_t> data = sample("gradient", 40000);
    const std::vector<uint8_t> z = compressed(data, 6, Z_DEFAULT_STRATEGY);
    // The short cuts end inside or just after the two-byte header. Dropping 5 bytes removes the
    // four-byte checksum and the last byte of the compressed data, so even that stream has no
    // proper end.
    for (size_t cut : {size_t(0), size_t(1), size_t(2), size_t(3), z.size() / 2, z.size() - 5}) {
        const InflatedSize counted = InflatedSize::of(z.data(), cut, data.size());
        EXPECT_NE(counted.outcome, Outcome::Ended) << "cut at " << cut;
    }
    std::vector<uint8_t> badHeader = z;
    // The two header bytes, read as one big-endian number, must be a multiple of 31. Flipping the
    // lowest bit moves it by one and breaks that.
    badHeader[1] ^= 1;  // the header check no longer holds
    EXPECT_EQ(InflatedSize::of(badHeader.data(), badHeader.size(), data.size()).outcome,
              Outcome::Broken);
    // Reserved block type 3 right after the header.
    const uint8_t reserved[] = {0x78, 0x9c, 0x07, 0x00};
    // The byte 0x07 has its low three bits set: the final-block flag, then the type 3.
    EXPECT_EQ(InflatedSize::of(reserved, sizeof reserved, 100).outcome, Outcome::Broken);
    // A stored block whose length and its complement disagree.
    const uint8_t stored[] = {0x78, 0x01, 0x01, 0x05, 0x00, 0xfa, 0xfe, 1, 2, 3, 4, 5};
    // The length is 5, whose complement would be stored as fa ff, but the data has fa fe.
    EXPECT_EQ(InflatedSize::of(stored, sizeof stored, 100).outcome, Outcome::Broken);
    // Flipped bits: whatever zlib inflates to its end is counted the same, byte for byte.
    std::mt19937 random(11);
    int agreed = 0;
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> damaged = z;
        // Flips one bit anywhere but in the two header bytes. The trailing checksum may be hit as
        // well; zlib then still reads the stream to its end, and the counter has to agree.
        damaged[2 + random() % (damaged.size() - 2)] ^= uint8_t(1u << (random() % 8));
        std::vector<uint8_t> out(1 << 20);
        z_stream zs{};
        // Raw deflate past the two header bytes: the trailing checksum is not the question.
        ASSERT_EQ(inflateInit2(&zs, -15), Z_OK);
        zs.next_in = damaged.data() + 2;
        zs.avail_in = uInt(damaged.size() - 2);
        zs.next_out = out.data();
        zs.avail_out = uInt(out.size());
        // The output buffer is 1 MB, the same as the limit below. A damaged stream that grows
        // beyond it does not reach Z_STREAM_END and is skipped.
        const bool zlibEnded = inflate(&zs, Z_FINISH) == Z_STREAM_END;
        const size_t produced = zs.total_out;
        inflateEnd(&zs);
        // Runs before the skip on purpose of coverage: streams that zlib rejects also pass through
        // the counter, which has to return from them, though no particular result is demanded.
        const InflatedSize counted = InflatedSize::of(damaged.data(), damaged.size(), 1 << 20);
        if (!zlibEnded) continue;
        ++agreed;
        EXPECT_EQ(counted.outcome, Outcome::Ended) << "round " << round;
        EXPECT_EQ(counted.bytes, produced) << "round " << round;
    }
    EXPECT_GT(agreed, 0) << "no damaged stream that zlib still reads: the check saw nothing";
}
