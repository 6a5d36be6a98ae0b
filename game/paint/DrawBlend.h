#pragma once
// Pixel arithmetic of the blending passes: S := trunc(keep * S + take * D) per channel, in
// single precision. The vector path does exactly the scalar operations in the same order
// (convert, multiply, multiply, add, truncate), so both give the same bytes.
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define DRAW_BLEND_AVX2 1
#endif

namespace draw_blend {

inline uint8_t mix(uint8_t s, uint8_t d, float keep, float take) {
    return uint8_t(int(keep * float(s) + take * float(d)));
}

#if defined(__SSE2__)

/// One pixel's four channels (as 32-bit lanes) blended.
inline __m128i mixLanes(__m128i s, __m128i d, __m128 keep, __m128 take) {
    return _mm_cvttps_epi32(
        _mm_add_ps(_mm_mul_ps(keep, _mm_cvtepi32_ps(s)), _mm_mul_ps(take, _mm_cvtepi32_ps(d))));
}

/// Four pixels at once; keep_j / take_j are the factors of pixel j in every lane.
inline void mixFourPixels(uint8_t* s, const uint8_t* d, __m128 k0, __m128 t0, __m128 k1, __m128 t1,
                          __m128 k2, __m128 t2, __m128 k3, __m128 t3) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const __m128i sLo = _mm_unpacklo_epi8(sv, zero), sHi = _mm_unpackhi_epi8(sv, zero);
    const __m128i dLo = _mm_unpacklo_epi8(dv, zero), dHi = _mm_unpackhi_epi8(dv, zero);
    const __m128i p0 =
        mixLanes(_mm_unpacklo_epi16(sLo, zero), _mm_unpacklo_epi16(dLo, zero), k0, t0);
    const __m128i p1 =
        mixLanes(_mm_unpackhi_epi16(sLo, zero), _mm_unpackhi_epi16(dLo, zero), k1, t1);
    const __m128i p2 =
        mixLanes(_mm_unpacklo_epi16(sHi, zero), _mm_unpacklo_epi16(dHi, zero), k2, t2);
    const __m128i p3 =
        mixLanes(_mm_unpackhi_epi16(sHi, zero), _mm_unpackhi_epi16(dHi, zero), k3, t3);
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(p0, p1), _mm_packs_epi32(p2, p3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(s), packed);
}

inline void mixOnePixel(uint8_t* s, const uint8_t* d, float keep, float take) {
    const __m128i zero = _mm_setzero_si128();
    int32_t sBits, dBits;
    std::memcpy(&sBits, s, 4);
    std::memcpy(&dBits, d, 4);
    const __m128i sv = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(sBits), zero), zero);
    const __m128i dv = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(dBits), zero), zero);
    const __m128i p = mixLanes(sv, dv, _mm_set1_ps(keep), _mm_set1_ps(take));
    const int32_t out = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(p, zero), zero));
    std::memcpy(s, &out, 4);
}

#if defined(DRAW_BLEND_AVX2)

// Eight pixels per step, one channel per vector: lane j holds pixel j, so each pixel's
// factors sit in their own lane and need no spreading across its channels. No FMA is
// enabled, so multiply and add stay apart.
#define DRAW_BLEND_TARGET __attribute__((target("avx2")))

DRAW_BLEND_TARGET inline __m256i mixChannel8(__m256i s, __m256i d, __m256 keep, __m256 take) {
    return _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(keep, _mm256_cvtepi32_ps(s)),
                                             _mm256_mul_ps(take, _mm256_cvtepi32_ps(d))));
}

/// Pixels 0-7 blended with the factors of lane j for pixel j. Each channel's result lies
/// in 0..255, so shifting it back into place and or-ing needs no saturation.
DRAW_BLEND_TARGET inline void mixEightPixels(uint8_t* s, const uint8_t* d, __m256 keep,
                                             __m256 take) {
    const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
    const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
    const __m256i byte = _mm256_set1_epi32(0xFF);
    __m256i out = mixChannel8(_mm256_and_si256(sv, byte), _mm256_and_si256(dv, byte), keep, take);
    __m256i c = mixChannel8(_mm256_and_si256(_mm256_srli_epi32(sv, 8), byte),
                            _mm256_and_si256(_mm256_srli_epi32(dv, 8), byte), keep, take);
    out = _mm256_or_si256(out, _mm256_slli_epi32(c, 8));
    c = mixChannel8(_mm256_and_si256(_mm256_srli_epi32(sv, 16), byte),
                    _mm256_and_si256(_mm256_srli_epi32(dv, 16), byte), keep, take);
    out = _mm256_or_si256(out, _mm256_slli_epi32(c, 16));
    c = mixChannel8(_mm256_srli_epi32(sv, 24), _mm256_srli_epi32(dv, 24), keep, take);
    out = _mm256_or_si256(out, _mm256_slli_epi32(c, 24));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(s), out);
}

/// Pixels i .. i + 7 taking takeOf(i + j), or nothing (keep 1, take 0: the pixel stays
/// exactly as it is) for those before `done`. Built in registers: eight scalar stores read
/// back as one vector would stall on store forwarding.
template <class Takes>
DRAW_BLEND_TARGET inline __m256 takesFrom(int i, int done, Takes& takeOf) {
    auto at = [&](int p) { return p >= done ? float(takeOf(p)) : 0.f; };
    return _mm256_setr_ps(at(i), at(i + 1), at(i + 2), at(i + 3), at(i + 4), at(i + 5), at(i + 6),
                          at(i + 7));
}

/// Whether the last pixels of a run may go as one window of eight ending at the run's end:
/// the window's front lies inside the run or among the `before` pixels ahead of it.
inline bool tailFitsWindow(int count, int before) {
    return count + before >= 8;
}

template <class Takes>
DRAW_BLEND_TARGET void mixRunAvx2(uint8_t* s, const uint8_t* d, int count, int before,
                                  Takes& takeOf) {
    const __m256 one = _mm256_set1_ps(1.f);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256 t = takesFrom(i, 0, takeOf);
        mixEightPixels(s + i * 4, d + i * 4, _mm256_sub_ps(one, t), t);
    }
    if (i == count) return;
    if (tailFitsWindow(count, before)) {
        const int first = count - 8;
        const __m256 t = takesFrom(first, i, takeOf);
        mixEightPixels(s + first * 4, d + first * 4, _mm256_sub_ps(one, t), t);
        return;
    }
    for (; i < count; ++i) {
        const float t = takeOf(i);
        mixOnePixel(s + i * 4, d + i * 4, 1.f - t, t);
    }
}

DRAW_BLEND_TARGET inline void mixRunUniformAvx2(uint8_t* s, const uint8_t* d, int count,
                                                int before, float keep, float take) {
    const __m256 k = _mm256_set1_ps(keep), t = _mm256_set1_ps(take);
    int i = 0;
    for (; i + 8 <= count; i += 8) mixEightPixels(s + i * 4, d + i * 4, k, t);
    if (i == count) return;
    if (tailFitsWindow(count, before)) {
        // Lanes of pixels already done or ahead of the run keep theirs exactly.
        const int first = count - 8;
        const __m256i fresh = (_mm256_cmpgt_epi32(
            _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(i - first - 1)));
        const __m256 freshMask = _mm256_castsi256_ps(fresh);
        mixEightPixels(s + first * 4, d + first * 4,
                       _mm256_blendv_ps(_mm256_set1_ps(1.f), k, freshMask),
                       _mm256_and_ps(t, freshMask));
        return;
    }
    for (; i < count; ++i) mixOnePixel(s + i * 4, d + i * 4, keep, take);
}

/// A run whose pixel i takes takes[i] (the array holds `count` weights) and keeps 1 - that.
DRAW_BLEND_TARGET inline void mixRunTakingAvx2(uint8_t* s, const uint8_t* d, int count,
                                               int before, const float* takes) {
    const __m256 one = _mm256_set1_ps(1.f);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256 t = _mm256_loadu_ps(takes + i);
        mixEightPixels(s + i * 4, d + i * 4, _mm256_sub_ps(one, t), t);
    }
    if (i == count) return;
    auto taking = [rest = takes + i](int p) { return rest[p]; };
    mixRunAvx2(s + i * 4, d + i * 4, count - i, before + i, taking);
}

inline bool hasAvx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}

#endif

// Runs: `count` pixels from `s` (and `d`), with `before` pixels of the same row in front of
// them that a run may read and write back unchanged.

/// A run of pixels; pixel i takes takeOf(i) and keeps 1 - that.
template <class Takes>
inline void mixRun(uint8_t* s, const uint8_t* d, int count, int before, Takes takeOf) {
#if defined(DRAW_BLEND_AVX2)
    if (hasAvx2()) return mixRunAvx2(s, d, count, before, takeOf);
#endif
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        float t[4];
        for (int j = 0; j < 4; ++j) t[j] = takeOf(i + j);
        mixFourPixels(s + i * 4, d + i * 4, _mm_set1_ps(1.f - t[0]), _mm_set1_ps(t[0]),
                      _mm_set1_ps(1.f - t[1]), _mm_set1_ps(t[1]), _mm_set1_ps(1.f - t[2]),
                      _mm_set1_ps(t[2]), _mm_set1_ps(1.f - t[3]), _mm_set1_ps(t[3]));
    }
    for (; i < count; ++i) {
        const float t = takeOf(i);
        mixOnePixel(s + i * 4, d + i * 4, 1.f - t, t);
    }
}

/// A run of pixels that all use the same factors.
inline void mixRunUniform(uint8_t* s, const uint8_t* d, int count, int before, float keep,
                          float take) {
#if defined(DRAW_BLEND_AVX2)
    if (hasAvx2()) return mixRunUniformAvx2(s, d, count, before, keep, take);
#endif
    const __m128 k = _mm_set1_ps(keep), t = _mm_set1_ps(take);
    int i = 0;
    for (; i + 4 <= count; i += 4) mixFourPixels(s + i * 4, d + i * 4, k, t, k, t, k, t, k, t);
    for (; i < count; ++i) mixOnePixel(s + i * 4, d + i * 4, keep, take);
}

#else

inline void mixOnePixel(uint8_t* s, const uint8_t* d, float keep, float take) {
    for (int c = 0; c < 4; ++c) s[c] = mix(s[c], d[c], keep, take);
}

template <class Takes>
inline void mixRun(uint8_t* s, const uint8_t* d, int count, int, Takes takeOf) {
    for (int i = 0; i < count; ++i) {
        const float t = takeOf(i);
        mixOnePixel(s + i * 4, d + i * 4, 1.f - t, t);
    }
}

inline void mixRunUniform(uint8_t* s, const uint8_t* d, int count, int, float keep, float take) {
    for (int i = 0; i < count; ++i) mixOnePixel(s + i * 4, d + i * 4, keep, take);
}

#endif

}  // namespace draw_blend
