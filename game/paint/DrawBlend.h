#pragma once
// Pixel arithmetic of the blending passes, four channels (one pixel) per float lane group.
// The vector path does exactly the scalar single-precision operations in the same order
// (convert, multiply, multiply, add, truncate), so both give the same bytes.
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace draw_blend {

/// trunc((1 - w) * s + w * d) for each byte, with (1 - w) and w given.
inline uint8_t mix(uint8_t s, uint8_t d, float keep, float take) {
    return uint8_t(int(keep * float(s) + take * float(d)));
}

#if defined(__SSE2__)

inline __m128 mixLanes(__m128i s, __m128i d, __m128 keep, __m128 take) {
    return _mm_add_ps(_mm_mul_ps(keep, _mm_cvtepi32_ps(s)), _mm_mul_ps(take, _mm_cvtepi32_ps(d)));
}

/// Four pixels at once; keep[j] and take[j] are the factor vectors of pixel j.
inline void mixFourPixels(uint8_t* s, const uint8_t* d, const __m128* keep, const __m128* take) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const __m128i s16[2] = {_mm_unpacklo_epi8(sv, zero), _mm_unpackhi_epi8(sv, zero)};
    const __m128i d16[2] = {_mm_unpacklo_epi8(dv, zero), _mm_unpackhi_epi8(dv, zero)};
    __m128i out32[4];
    for (int j = 0; j < 4; ++j) {
        const __m128i s32 = (j & 1) ? _mm_unpackhi_epi16(s16[j / 2], zero)
                                    : _mm_unpacklo_epi16(s16[j / 2], zero);
        const __m128i d32 = (j & 1) ? _mm_unpackhi_epi16(d16[j / 2], zero)
                                    : _mm_unpacklo_epi16(d16[j / 2], zero);
        out32[j] = _mm_cvttps_epi32(mixLanes(s32, d32, keep[j], take[j]));
    }
    const __m128i lo = _mm_packs_epi32(out32[0], out32[1]);
    const __m128i hi = _mm_packs_epi32(out32[2], out32[3]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(s), _mm_packus_epi16(lo, hi));
}

#endif

inline void mixOnePixel(uint8_t* s, const uint8_t* d, float keep, float take) {
    for (int c = 0; c < 4; ++c) s[c] = mix(s[c], d[c], keep, take);
}

/// A run of pixels with per-pixel factors.
inline void mixPixels(uint8_t* s, const uint8_t* d, int count, const float* keep,
                      const float* take) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4) {
        const __m128 k[4] = {_mm_set1_ps(keep[i]), _mm_set1_ps(keep[i + 1]),
                             _mm_set1_ps(keep[i + 2]), _mm_set1_ps(keep[i + 3])};
        const __m128 t[4] = {_mm_set1_ps(take[i]), _mm_set1_ps(take[i + 1]),
                             _mm_set1_ps(take[i + 2]), _mm_set1_ps(take[i + 3])};
        mixFourPixels(s + i * 4, d + i * 4, k, t);
    }
#endif
    for (; i < count; ++i) mixOnePixel(s + i * 4, d + i * 4, keep[i], take[i]);
}

/// A run of pixels that all use the same factors.
inline void mixPixelsUniform(uint8_t* s, const uint8_t* d, int count, float keep, float take) {
    int i = 0;
#if defined(__SSE2__)
    const __m128 k[4] = {_mm_set1_ps(keep), _mm_set1_ps(keep), _mm_set1_ps(keep),
                         _mm_set1_ps(keep)};
    const __m128 t[4] = {_mm_set1_ps(take), _mm_set1_ps(take), _mm_set1_ps(take),
                         _mm_set1_ps(take)};
    for (; i + 4 <= count; i += 4) mixFourPixels(s + i * 4, d + i * 4, k, t);
#endif
    for (; i < count; ++i) mixOnePixel(s + i * 4, d + i * 4, keep, take);
}

}  // namespace draw_blend
