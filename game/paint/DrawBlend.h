#pragma once
// Pixel arithmetic of the blending passes: S := trunc(keep * S + take * D) per channel, in
// single precision. The vector paths (SSE2 and AVX2 on x86, SIMD128 in the browser) do
// exactly the scalar operations in the same order (convert, multiply, multiply, add,
// truncate), so all give the same bytes.
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define DRAW_BLEND_AVX2 1
#endif
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace vg::draw_blend {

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

/// Eight pixels (lane j = pixel j) blended with the factors of lane j. Each channel's
/// result lies in 0..255, so shifting it back into place and or-ing needs no saturation.
DRAW_BLEND_TARGET inline __m256i mixEight(__m256i sv, __m256i dv, __m256 keep, __m256 take) {
    const __m256i byte = _mm256_set1_epi32(0xFF);
    __m256i out = mixChannel8(_mm256_and_si256(sv, byte), _mm256_and_si256(dv, byte), keep, take);
    __m256i c = mixChannel8(_mm256_and_si256(_mm256_srli_epi32(sv, 8), byte),
                            _mm256_and_si256(_mm256_srli_epi32(dv, 8), byte), keep, take);
    out = _mm256_or_si256(out, _mm256_slli_epi32(c, 8));
    c = mixChannel8(_mm256_and_si256(_mm256_srli_epi32(sv, 16), byte),
                    _mm256_and_si256(_mm256_srli_epi32(dv, 16), byte), keep, take);
    out = _mm256_or_si256(out, _mm256_slli_epi32(c, 16));
    c = mixChannel8(_mm256_srli_epi32(sv, 24), _mm256_srli_epi32(dv, 24), keep, take);
    return _mm256_or_si256(out, _mm256_slli_epi32(c, 24));
}

/// Pixels 0-7 blended with what they were, by the takes of lanes 0-7.
DRAW_BLEND_TARGET inline __m256i mixedEight(const uint8_t* s, const uint8_t* d, __m256 take) {
    const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
    const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
    return mixEight(sv, dv, _mm256_sub_ps(_mm256_set1_ps(1.f), take), take);
}

DRAW_BLEND_TARGET inline void storeEight(uint8_t* s, __m256i pixels) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(s), pixels);
}

/// Lanes first .. first + 7 that lie inside [from, to), as a mask.
DRAW_BLEND_TARGET inline __m256 lanesWithin(int first, int from, int to) {
    const __m256i p =
        _mm256_add_epi32(_mm256_set1_epi32(first), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i in = _mm256_andnot_si256(_mm256_cmpgt_epi32(_mm256_set1_epi32(from), p),
                                           _mm256_cmpgt_epi32(_mm256_set1_epi32(to), p));
    return _mm256_castsi256_ps(in);
}

/// Takes of a run from a per-pixel function, built in registers: eight scalar stores read
/// back as one vector would stall on store forwarding.
template <class Takes>
struct TakesOf {
    Takes& takeOf;
    DRAW_BLEND_TARGET __m256 full(int i) const {
        return _mm256_setr_ps(takeOf(i), takeOf(i + 1), takeOf(i + 2), takeOf(i + 3), takeOf(i + 4),
                              takeOf(i + 5), takeOf(i + 6), takeOf(i + 7));
    }
    DRAW_BLEND_TARGET __m256 part(int first, int from, int to) const {
        auto at = [&](int p) { return p >= from && p < to ? float(takeOf(p)) : 0.f; };
        return _mm256_setr_ps(at(first), at(first + 1), at(first + 2), at(first + 3), at(first + 4),
                              at(first + 5), at(first + 6), at(first + 7));
    }
};

/// A run whose pixel i takes lane i of its group and keeps 1 - that. `lanes.full(i)` gives
/// the takes of pixels i .. i + 7; `lanes.part(first, from, to)` those of pixels first ..
/// first + 7 with 0 outside [from, to): such a pixel stays exactly as it is (keep 1,
/// take 0). Every pixel's result depends on its own bytes only, so the last few go as one
/// window of eight that ends at the run's end: over pixels of the run itself, or for a
/// short run over the `before` pixels ahead of it.
template <class Lanes>
DRAW_BLEND_TARGET void mixLanesAvx2(uint8_t* s, const uint8_t* d, int count, int before,
                                    const Lanes& lanes) {
    const int whole = count & ~7;
    if (count >= 8 && whole < count) {
        // The last eight, read before any store so no load waits on an overlapping store,
        // written after the others (their overlap gets the same bytes again).
        const int first = count - 8;
        const __m256i last = mixedEight(s + first * 4, d + first * 4, lanes.full(first));
        for (int i = 0; i < whole; i += 8)
            storeEight(s + i * 4, mixedEight(s + i * 4, d + i * 4, lanes.full(i)));
        storeEight(s + first * 4, last);
        return;
    }
    for (int i = 0; i < whole; i += 8)
        storeEight(s + i * 4, mixedEight(s + i * 4, d + i * 4, lanes.full(i)));
    if (whole == count) return;
    if (count + before >= 8) {
        const int first = count - 8;
        storeEight(s + first * 4,
                   mixedEight(s + first * 4, d + first * 4, lanes.part(first, 0, count)));
        return;
    }
    alignas(32) float t[8];
    _mm256_store_ps(t, lanes.part(0, 0, count));
    for (int j = 0; j < count; ++j) mixOnePixel(s + j * 4, d + j * 4, 1.f - t[j], t[j]);
}

template <class Takes>
DRAW_BLEND_TARGET void mixRunAvx2(uint8_t* s, const uint8_t* d, int count, int before,
                                  Takes& takeOf) {
    mixLanesAvx2(s, d, count, before, TakesOf<Takes>{takeOf});
}

DRAW_BLEND_TARGET inline void mixRunUniformAvx2(uint8_t* s, const uint8_t* d, int count, int before,
                                                float take) {
    struct Same {
        __m256 take;
        DRAW_BLEND_TARGET __m256 full(int) const { return take; }
        DRAW_BLEND_TARGET __m256 part(int first, int from, int to) const {
            return _mm256_and_ps(take, lanesWithin(first, from, to));
        }
    };
    mixLanesAvx2(s, d, count, before, Same{_mm256_set1_ps(take)});
}

/// A run whose pixel i takes takes[i] (the array holds `count` weights) and keeps 1 - that.
DRAW_BLEND_TARGET inline void mixRunTakingAvx2(uint8_t* s, const uint8_t* d, int count, int before,
                                               const float* takes) {
    struct FromArray {
        const float* takes;
        DRAW_BLEND_TARGET __m256 full(int i) const { return _mm256_loadu_ps(takes + i); }
        DRAW_BLEND_TARGET __m256 part(int first, int from, int to) const {
            // Weights are read only where the run has them: [0, to) at most.
            if (first >= 0 && first + 8 <= to)
                return _mm256_and_ps(full(first), lanesWithin(first, from, to));
            auto at = [this](int p) { return takes[p]; };
            return TakesOf<decltype(at)>{at}.part(first, from, to);
        }
    };
    mixLanesAvx2(s, d, count, before, FromArray{takes});
}

inline bool hasAvx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}

#endif

template <class Takes>
inline void mixRunSse2(uint8_t* s, const uint8_t* d, int count, Takes& takeOf) {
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

inline void mixRunUniformSse2(uint8_t* s, const uint8_t* d, int count, float take) {
    const float keep = 1.f - take;
    const __m128 k = _mm_set1_ps(keep), t = _mm_set1_ps(take);
    int i = 0;
    for (; i + 4 <= count; i += 4) mixFourPixels(s + i * 4, d + i * 4, k, t, k, t, k, t, k, t);
    for (; i < count; ++i) mixOnePixel(s + i * 4, d + i * 4, keep, take);
}

// Runs: `count` pixels from `s` (and `d`), with `before` pixels of the same row in front of
// them that a run may read and write back unchanged.

/// A run of pixels; pixel i takes takeOf(i) and keeps 1 - that.
template <class Takes>
inline void mixRun(uint8_t* s, const uint8_t* d, int count, int before, Takes takeOf) {
#if defined(DRAW_BLEND_AVX2)
    if (hasAvx2()) return mixRunAvx2(s, d, count, before, takeOf);
#endif
    mixRunSse2(s, d, count, takeOf);
}

/// A run of pixels that all take `take` and keep 1 - that.
inline void mixRunUniform(uint8_t* s, const uint8_t* d, int count, int before, float take) {
#if defined(DRAW_BLEND_AVX2)
    if (hasAvx2()) return mixRunUniformAvx2(s, d, count, before, take);
#endif
    mixRunUniformSse2(s, d, count, take);
}

#elif defined(__wasm_simd128__)

// The browser's 128-bit vectors: the same steps as the SSE2 path, four pixels a step.

/// One pixel's four channels (as 32-bit lanes) blended.
inline v128_t mixLanesWasm(v128_t s, v128_t d, v128_t keep, v128_t take) {
    return wasm_i32x4_trunc_sat_f32x4(
        wasm_f32x4_add(wasm_f32x4_mul(keep, wasm_f32x4_convert_i32x4(s)),
                       wasm_f32x4_mul(take, wasm_f32x4_convert_i32x4(d))));
}

/// Four pixels at once; keep_j / take_j are the factors of pixel j in every lane.
inline void mixFourPixelsWasm(uint8_t* s, const uint8_t* d, v128_t k0, v128_t t0, v128_t k1,
                              v128_t t1, v128_t k2, v128_t t2, v128_t k3, v128_t t3) {
    const v128_t sv = wasm_v128_load(s), dv = wasm_v128_load(d);
    const v128_t sLo = wasm_u16x8_extend_low_u8x16(sv), sHi = wasm_u16x8_extend_high_u8x16(sv);
    const v128_t dLo = wasm_u16x8_extend_low_u8x16(dv), dHi = wasm_u16x8_extend_high_u8x16(dv);
    const v128_t p0 =
        mixLanesWasm(wasm_u32x4_extend_low_u16x8(sLo), wasm_u32x4_extend_low_u16x8(dLo), k0, t0);
    const v128_t p1 =
        mixLanesWasm(wasm_u32x4_extend_high_u16x8(sLo), wasm_u32x4_extend_high_u16x8(dLo), k1, t1);
    const v128_t p2 =
        mixLanesWasm(wasm_u32x4_extend_low_u16x8(sHi), wasm_u32x4_extend_low_u16x8(dHi), k2, t2);
    const v128_t p3 =
        mixLanesWasm(wasm_u32x4_extend_high_u16x8(sHi), wasm_u32x4_extend_high_u16x8(dHi), k3, t3);
    wasm_v128_store(s, wasm_u8x16_narrow_i16x8(wasm_i16x8_narrow_i32x4(p0, p1),
                                               wasm_i16x8_narrow_i32x4(p2, p3)));
}

inline void mixOnePixel(uint8_t* s, const uint8_t* d, float keep, float take) {
    const v128_t sv =
        wasm_u32x4_extend_low_u16x8(wasm_u16x8_extend_low_u8x16(wasm_v128_load32_zero(s)));
    const v128_t dv =
        wasm_u32x4_extend_low_u16x8(wasm_u16x8_extend_low_u8x16(wasm_v128_load32_zero(d)));
    const v128_t p = mixLanesWasm(sv, dv, wasm_f32x4_splat(keep), wasm_f32x4_splat(take));
    const v128_t zero = wasm_i32x4_splat(0);
    wasm_v128_store32_lane(s, wasm_u8x16_narrow_i16x8(wasm_i16x8_narrow_i32x4(p, zero), zero), 0);
}

template <class Takes>
inline void mixRun(uint8_t* s, const uint8_t* d, int count, int, Takes takeOf) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        float t[4];
        for (int j = 0; j < 4; ++j) t[j] = takeOf(i + j);
        mixFourPixelsWasm(
            s + i * 4, d + i * 4, wasm_f32x4_splat(1.f - t[0]), wasm_f32x4_splat(t[0]),
            wasm_f32x4_splat(1.f - t[1]), wasm_f32x4_splat(t[1]), wasm_f32x4_splat(1.f - t[2]),
            wasm_f32x4_splat(t[2]), wasm_f32x4_splat(1.f - t[3]), wasm_f32x4_splat(t[3]));
    }
    for (; i < count; ++i) {
        const float t = takeOf(i);
        mixOnePixel(s + i * 4, d + i * 4, 1.f - t, t);
    }
}

inline void mixRunUniform(uint8_t* s, const uint8_t* d, int count, int, float take) {
    const float keep = 1.f - take;
    const v128_t k = wasm_f32x4_splat(keep), t = wasm_f32x4_splat(take);
    int i = 0;
    for (; i + 4 <= count; i += 4) mixFourPixelsWasm(s + i * 4, d + i * 4, k, t, k, t, k, t, k, t);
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

inline void mixRunUniform(uint8_t* s, const uint8_t* d, int count, int, float take) {
    for (int i = 0; i < count; ++i) mixOnePixel(s + i * 4, d + i * 4, 1.f - take, take);
}

#endif

}  // namespace vg::draw_blend
