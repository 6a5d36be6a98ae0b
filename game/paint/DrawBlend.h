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

// Eight lanes: two pixels per vector. No FMA is enabled, so multiply and add stay apart.
#define DRAW_BLEND_TARGET __attribute__((target("avx2")))

DRAW_BLEND_TARGET inline __m256i mixLanes8(const uint8_t* s, const uint8_t* d, __m256 keep,
                                           __m256 take) {
    const __m256 sv = _mm256_cvtepi32_ps(
        _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s))));
    const __m256 dv = _mm256_cvtepi32_ps(
        _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d))));
    return _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(keep, sv), _mm256_mul_ps(take, dv)));
}

/// Pixels 0-1 with factors (k01, t01) and 2-3 with (k23, t23), stored back in order.
DRAW_BLEND_TARGET inline void mixFourPixels8(uint8_t* s, const uint8_t* d, __m256 k01, __m256 t01,
                                             __m256 k23, __m256 t23) {
    const __m256i a = mixLanes8(s, d, k01, t01);
    const __m256i b = mixLanes8(s + 8, d + 8, k23, t23);
    const __m256i words = _mm256_packs_epi32(a, b);  // per lane: pixel 0|1, pixel 2|3
    const __m256i bytes = _mm256_packus_epi16(words, words);
    const __m256i order =
        _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 0, 0, 0, 0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(s), _mm256_castsi256_si128(order));
}

DRAW_BLEND_TARGET inline __m256 pairOf(float first, float second) {
    return _mm256_set_m128(_mm_set1_ps(second), _mm_set1_ps(first));
}

template <class Factors>
DRAW_BLEND_TARGET void mixRunAvx2(uint8_t* s, const uint8_t* d, int count, Factors& factorOf) {
    int i = 0;
    float k[4], t[4];
    for (; i + 4 <= count; i += 4) {
        for (int j = 0; j < 4; ++j) factorOf(i + j, k[j], t[j]);
        mixFourPixels8(s + i * 4, d + i * 4, pairOf(k[0], k[1]), pairOf(t[0], t[1]),
                       pairOf(k[2], k[3]), pairOf(t[2], t[3]));
    }
    for (; i < count; ++i) {
        factorOf(i, k[0], t[0]);
        mixOnePixel(s + i * 4, d + i * 4, k[0], t[0]);
    }
}

DRAW_BLEND_TARGET inline void mixRunUniformAvx2(uint8_t* s, const uint8_t* d, int count, float keep,
                                                float take) {
    const __m256 k = _mm256_set1_ps(keep), t = _mm256_set1_ps(take);
    int i = 0;
    for (; i + 4 <= count; i += 4) mixFourPixels8(s + i * 4, d + i * 4, k, t, k, t);
    for (; i < count; ++i) mixOnePixel(s + i * 4, d + i * 4, keep, take);
}

/// A run whose pixel i takes table[(dx0 + i)^2 + dy^2] and keeps 1 - that (every index
/// must lie inside the table).
DRAW_BLEND_TARGET inline void mixRunByDistanceAvx2(uint8_t* s, const uint8_t* d, int count, int dx0,
                                                   int dy, const float* table) {
    const __m256i lo = _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1);
    const __m256i hi = _mm256_setr_epi32(2, 2, 2, 2, 3, 3, 3, 3);
    const __m128 one = _mm_set1_ps(1.f);
    const int dy2 = dy * dy;
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const int x = dx0 + i;
        const __m128 w =
            _mm_setr_ps(table[x * x + dy2], table[(x + 1) * (x + 1) + dy2],
                        table[(x + 2) * (x + 2) + dy2], table[(x + 3) * (x + 3) + dy2]);
        const __m256 w8 = _mm256_castps128_ps256(w);
        const __m256 k8 = _mm256_castps128_ps256(_mm_sub_ps(one, w));
        mixFourPixels8(s + i * 4, d + i * 4, _mm256_permutevar8x32_ps(k8, lo),
                       _mm256_permutevar8x32_ps(w8, lo), _mm256_permutevar8x32_ps(k8, hi),
                       _mm256_permutevar8x32_ps(w8, hi));
    }
    for (; i < count; ++i) {
        const int x = dx0 + i;
        const float w = table[x * x + dy2];
        mixOnePixel(s + i * 4, d + i * 4, 1.f - w, w);
    }
}

inline bool hasAvx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}

#endif

/// A run of pixels; factorOf(i, keep, take) gives the factors of pixel i.
template <class Factors>
inline void mixRun(uint8_t* s, const uint8_t* d, int count, Factors factorOf) {
#if defined(DRAW_BLEND_AVX2)
    if (hasAvx2()) return mixRunAvx2(s, d, count, factorOf);
#endif
    int i = 0;
    float k[4], t[4];
    for (; i + 4 <= count; i += 4) {
        for (int j = 0; j < 4; ++j) factorOf(i + j, k[j], t[j]);
        mixFourPixels(s + i * 4, d + i * 4, _mm_set1_ps(k[0]), _mm_set1_ps(t[0]), _mm_set1_ps(k[1]),
                      _mm_set1_ps(t[1]), _mm_set1_ps(k[2]), _mm_set1_ps(t[2]), _mm_set1_ps(k[3]),
                      _mm_set1_ps(t[3]));
    }
    for (; i < count; ++i) {
        factorOf(i, k[0], t[0]);
        mixOnePixel(s + i * 4, d + i * 4, k[0], t[0]);
    }
}

/// A run of pixels that all use the same factors.
inline void mixRunUniform(uint8_t* s, const uint8_t* d, int count, float keep, float take) {
#if defined(DRAW_BLEND_AVX2)
    if (hasAvx2()) return mixRunUniformAvx2(s, d, count, keep, take);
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

template <class Factors>
inline void mixRun(uint8_t* s, const uint8_t* d, int count, Factors factorOf) {
    for (int i = 0; i < count; ++i) {
        float k, t;
        factorOf(i, k, t);
        mixOnePixel(s + i * 4, d + i * 4, k, t);
    }
}

inline void mixRunUniform(uint8_t* s, const uint8_t* d, int count, float keep, float take) {
    for (int i = 0; i < count; ++i) mixOnePixel(s + i * 4, d + i * 4, keep, take);
}

#endif

}  // namespace draw_blend
