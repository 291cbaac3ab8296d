#include "platform/PixelRows.h"

#include <atomic>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define SAUCELARK_ROWS_EIGHT 1
#define EIGHT_WIDE __attribute__((target("avx2")))
#endif

namespace PixelRows
{
namespace
{
TWidth Detect()
{
#if defined(SAUCELARK_ROWS_EIGHT)
    if (__builtin_cpu_supports("avx2"))
        return TWidth::Eight;
#endif
#if defined(__SSE2__)
    return TWidth::Four;
#else
    return TWidth::One;
#endif
}

std::atomic<TWidth> width{Widest()};

// ---- a pixel at a time, and the end of every row the wider loops leave

void BlendOne(TWord* target, const TWord* colours, int count, TBlend blend, const TWord factors[4], bool scaled)
{
    for (int x = 0; x < count; ++x)
    {
        TWord colour = colours[x];
        if (scaled)
            colour = Mul255(colour >> 24, factors[3]) << 24 | Mul255((colour >> 16) & 255, factors[2]) << 16 |
                     Mul255((colour >> 8) & 255, factors[1]) << 8 | Mul255(colour & 255, factors[0]);
        if (blend == TBlend::Light)
            target[x] = AddSaturated(target[x], colour);
        else
            target[x] = colour + ScaleWord(target[x], 255 - (colour >> 24));
    }
}

void FillOverOne(TWord* target, int count, TWord colour)
{
    const TWord keep = 255 - (colour >> 24);
    for (int x = 0; x < count; ++x)
        target[x] = colour + ScaleWord(target[x], keep);
}

void GreyOne(TWord* target, const TWord* colours, int count, TWord level)
{
    for (int x = 0; x < count; ++x)
        target[x] = ScaleWord(colours[x], level) | 0xFF000000;
}

// ---- four pixels at a time (SSE2); each returns how many pixels it did

#if defined(__SSE2__)
// x · factor / 255 in each 16-bit lane, rounded as Mul255.
inline __m128i Scale16(__m128i x, __m128i factor)
{
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, factor), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

int BlendFour(TWord* target, const TWord* colours, int count, TBlend blend, const TWord factors[4], bool scaled)
{
    int x = 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i factor = _mm_set_epi16(static_cast<short>(factors[3]), static_cast<short>(factors[2]),
                                         static_cast<short>(factors[1]), static_cast<short>(factors[0]),
                                         static_cast<short>(factors[3]), static_cast<short>(factors[2]),
                                         static_cast<short>(factors[1]), static_cast<short>(factors[0]));
    const __m128i full = _mm_set1_epi16(255);
    const __m128i colourOnly = _mm_set1_epi32(0x00FFFFFF);
    const __m128i opaqueAlpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= count; x += 4)
    {
        __m128i colour = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + x));
        // Four clear pixels leave the frame; four opaque ones, laid over as they are, replace it.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(colour, zero)) == 0xFFFF)
            continue;
        if (!scaled && blend == TBlend::Alpha &&
            _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(colour, opaqueAlpha), opaqueAlpha)) == 0xFFFF)
        {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x), colour);
            continue;
        }
        __m128i frame = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + x));
        __m128i low = _mm_unpacklo_epi8(colour, zero);
        __m128i high = _mm_unpackhi_epi8(colour, zero);
        if (scaled)
        {
            low = Scale16(low, factor);
            high = Scale16(high, factor);
        }
        if (blend == TBlend::Light)
        {
            colour = _mm_and_si128(_mm_packus_epi16(low, high), colourOnly);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x), _mm_adds_epu8(frame, colour));
            continue;
        }
        // Each pixel's alpha in all four of its lanes, then the frame times (255 − alpha).
        const __m128i alphaLow = _mm_shufflehi_epi16(_mm_shufflelo_epi16(low, 0xFF), 0xFF);
        const __m128i alphaHigh = _mm_shufflehi_epi16(_mm_shufflelo_epi16(high, 0xFF), 0xFF);
        const __m128i frameLow = Scale16(_mm_unpacklo_epi8(frame, zero), _mm_sub_epi16(full, alphaLow));
        const __m128i frameHigh = Scale16(_mm_unpackhi_epi8(frame, zero), _mm_sub_epi16(full, alphaHigh));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x),
                         _mm_packus_epi16(_mm_add_epi16(low, frameLow), _mm_add_epi16(high, frameHigh)));
    }
    return x;
}

int FillOverFour(TWord* target, int count, TWord colour)
{
    int x = 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i paint = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
    const __m128i factor = _mm_set1_epi16(static_cast<short>(255 - (colour >> 24)));
    for (; x + 4 <= count; x += 4)
    {
        const __m128i frame = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + x));
        const __m128i low = _mm_add_epi16(Scale16(_mm_unpacklo_epi8(frame, zero), factor), paint);
        const __m128i high = _mm_add_epi16(Scale16(_mm_unpackhi_epi8(frame, zero), factor), paint);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x), _mm_packus_epi16(low, high));
    }
    return x;
}

int GreyFour(TWord* target, const TWord* colours, int count, TWord level)
{
    int x = 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i factor = _mm_set1_epi16(static_cast<short>(level));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= count; x += 4)
    {
        const __m128i colour = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + x));
        const __m128i low = Scale16(_mm_unpacklo_epi8(colour, zero), factor);
        const __m128i high = Scale16(_mm_unpackhi_epi8(colour, zero), factor);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x), _mm_or_si128(_mm_packus_epi16(low, high), opaque));
    }
    return x;
}
#endif

// ---- eight pixels at a time (AVX2): the same steps as the four, in both halves of a 256-bit register

#if defined(SAUCELARK_ROWS_EIGHT)
EIGHT_WIDE inline __m256i Scale16x16(__m256i x, __m256i factor)
{
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, factor), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

EIGHT_WIDE int BlendEight(TWord* target, const TWord* colours, int count, TBlend blend, const TWord factors[4],
                          bool scaled)
{
    int x = 0;
    const __m256i zero = _mm256_setzero_si256();
    const short f0 = static_cast<short>(factors[0]);
    const short f1 = static_cast<short>(factors[1]);
    const short f2 = static_cast<short>(factors[2]);
    const short f3 = static_cast<short>(factors[3]);
    const __m256i factor = _mm256_set_epi16(f3, f2, f1, f0, f3, f2, f1, f0, f3, f2, f1, f0, f3, f2, f1, f0);
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i colourOnly = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i opaqueAlpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 8 <= count; x += 8)
    {
        __m256i colour = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colours + x));
        if (_mm256_testz_si256(colour, colour))
            continue;
        if (!scaled && blend == TBlend::Alpha &&
            _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(colour, opaqueAlpha), opaqueAlpha)) == -1)
        {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + x), colour);
            continue;
        }
        const __m256i frame = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(target + x));
        __m256i low = _mm256_unpacklo_epi8(colour, zero);
        __m256i high = _mm256_unpackhi_epi8(colour, zero);
        if (scaled)
        {
            low = Scale16x16(low, factor);
            high = Scale16x16(high, factor);
        }
        if (blend == TBlend::Light)
        {
            colour = _mm256_and_si256(_mm256_packus_epi16(low, high), colourOnly);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + x), _mm256_adds_epu8(frame, colour));
            continue;
        }
        const __m256i alphaLow = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(low, 0xFF), 0xFF);
        const __m256i alphaHigh = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(high, 0xFF), 0xFF);
        const __m256i frameLow = Scale16x16(_mm256_unpacklo_epi8(frame, zero), _mm256_sub_epi16(full, alphaLow));
        const __m256i frameHigh = Scale16x16(_mm256_unpackhi_epi8(frame, zero), _mm256_sub_epi16(full, alphaHigh));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + x),
                            _mm256_packus_epi16(_mm256_add_epi16(low, frameLow), _mm256_add_epi16(high, frameHigh)));
    }
    return x;
}

EIGHT_WIDE int FillOverEight(TWord* target, int count, TWord colour)
{
    int x = 0;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i paint = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(colour)), zero);
    const __m256i factor = _mm256_set1_epi16(static_cast<short>(255 - (colour >> 24)));
    for (; x + 8 <= count; x += 8)
    {
        const __m256i frame = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(target + x));
        const __m256i low = _mm256_add_epi16(Scale16x16(_mm256_unpacklo_epi8(frame, zero), factor), paint);
        const __m256i high = _mm256_add_epi16(Scale16x16(_mm256_unpackhi_epi8(frame, zero), factor), paint);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + x), _mm256_packus_epi16(low, high));
    }
    return x;
}

EIGHT_WIDE int GreyEight(TWord* target, const TWord* colours, int count, TWord level)
{
    int x = 0;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i factor = _mm256_set1_epi16(static_cast<short>(level));
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 8 <= count; x += 8)
    {
        const __m256i colour = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colours + x));
        const __m256i low = Scale16x16(_mm256_unpacklo_epi8(colour, zero), factor);
        const __m256i high = Scale16x16(_mm256_unpackhi_epi8(colour, zero), factor);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + x),
                            _mm256_or_si256(_mm256_packus_epi16(low, high), opaque));
    }
    return x;
}
#endif
} // namespace

TWidth Widest()
{
    static const TWidth widest = Detect();
    return widest;
}

TWidth Width() { return width.load(std::memory_order_relaxed); }

void LimitWidth(TWidth limit)
{
    width.store(static_cast<int>(limit) < static_cast<int>(Widest()) ? limit : Widest(), std::memory_order_relaxed);
}

// Each row goes as far as the widest loop allowed takes it, then the narrower ones finish it.
void BlendRow(TWord* target, const TWord* colours, int count, TBlend blend, const TWord factors[4])
{
    const bool scaled = factors[0] != 255 || factors[1] != 255 || factors[2] != 255 || factors[3] != 255;
    [[maybe_unused]] const TWidth widthNow = Width();
    int done = 0;
#if defined(SAUCELARK_ROWS_EIGHT)
    if (widthNow == TWidth::Eight)
        done += BlendEight(target, colours, count, blend, factors, scaled);
#endif
#if defined(__SSE2__)
    if (widthNow != TWidth::One)
        done += BlendFour(target + done, colours + done, count - done, blend, factors, scaled);
#endif
    BlendOne(target + done, colours + done, count - done, blend, factors, scaled);
}

void FillOverRow(TWord* target, int count, TWord colour)
{
    [[maybe_unused]] const TWidth widthNow = Width();
    int done = 0;
#if defined(SAUCELARK_ROWS_EIGHT)
    if (widthNow == TWidth::Eight)
        done += FillOverEight(target, count, colour);
#endif
#if defined(__SSE2__)
    if (widthNow != TWidth::One)
        done += FillOverFour(target + done, count - done, colour);
#endif
    FillOverOne(target + done, count - done, colour);
}

void GreyRow(TWord* target, const TWord* colours, int count, TWord level)
{
    [[maybe_unused]] const TWidth widthNow = Width();
    int done = 0;
#if defined(SAUCELARK_ROWS_EIGHT)
    if (widthNow == TWidth::Eight)
        done += GreyEight(target, colours, count, level);
#endif
#if defined(__SSE2__)
    if (widthNow != TWidth::One)
        done += GreyFour(target + done, colours + done, count - done, level);
#endif
    GreyOne(target + done, colours + done, count - done, level);
}
} // namespace PixelRows
