#include "platform/PixelRows.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define SAUCELARK_ROWS_AVX2 1
#define AVX2_CODE __attribute__((target("avx2")))
#endif

namespace PixelRows
{
namespace
{
TVectors Detect()
{
#if defined(SAUCELARK_ROWS_AVX2)
    __builtin_cpu_init(); // may run before the runtime's own start-up code, from a static initialiser
    if (__builtin_cpu_supports("avx2"))
        return TVectors::Avx2;
#endif
#if defined(__SSE2__)
    return TVectors::Sse2;
#else
    return TVectors::None;
#endif
}

std::atomic<TVectors> inUse{BestVectors()};

// ---- plain code, a pixel at a time: the end of every row the vector loops leave

void BlendPlain(TWord* target, const TWord* colours, int count, TBlend blend, const TWord factors[4], bool scaled)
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

void FillOverPlain(TWord* target, int count, TWord colour)
{
    const TWord keep = 255 - (colour >> 24);
    for (int x = 0; x < count; ++x)
        target[x] = colour + ScaleWord(target[x], keep);
}

void GreyPlain(TWord* target, const TWord* colours, int count, TWord level)
{
    for (int x = 0; x < count; ++x)
        target[x] = ScaleWord(colours[x], level) | 0xFF000000;
}

void MixPlain(const TWord* origin, int pitch, long long u, long long v, long long stepU, long long stepV, int count,
            TWord* out)
{
    for (int x = 0; x < count; ++x, u += stepU, v += stepV)
    {
        const TWord* at = origin + (v >> 16) * pitch + (u >> 16);
        const TWord fx = static_cast<TWord>(u >> 8) & 255;
        const TWord fy = static_cast<TWord>(v >> 8) & 255;
        out[x] = Mix(Mix(at[0], at[pitch], fy), Mix(at[1], at[pitch + 1], fy), fx);
    }
}

// ---- SSE2: blends four pixels at a time; each returns how many pixels it did

#if defined(__SSE2__)
// x · factor / 255 in each 16-bit lane, rounded as Mul255.
inline __m128i Scale16(__m128i x, __m128i factor)
{
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, factor), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

int BlendSse2(TWord* target, const TWord* colours, int count, TBlend blend, const TWord factors[4], bool scaled)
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

int FillOverSse2(TWord* target, int count, TWord colour)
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

int GreySse2(TWord* target, const TWord* colours, int count, TWord level)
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

// One point at a time: the two pixels above it and the two below, a 16-bit lane for each byte.
void MixSse2(const TWord* origin, int pitch, long long u, long long v, long long stepU, long long stepV, int count,
             TWord* out)
{
    const __m128i zero = _mm_setzero_si128();
    for (int x = 0; x < count; ++x, u += stepU, v += stepV)
    {
        const TWord* at = origin + (v >> 16) * pitch + (u >> 16);
        const short fx = static_cast<short>((u >> 8) & 255);
        const short fy = static_cast<short>((v >> 8) & 255);
        const __m128i upper = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)), zero);
        const __m128i lower = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + pitch)), zero);
        const __m128i rows = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(upper, _mm_set1_epi16(256 - fy)), _mm_mullo_epi16(lower, _mm_set1_epi16(fy))),
            8);
        const __m128i weighted =
            _mm_mullo_epi16(rows, _mm_set_epi16(fx, fx, fx, fx, 256 - fx, 256 - fx, 256 - fx, 256 - fx));
        const __m128i mixed = _mm_srli_epi16(_mm_add_epi16(weighted, _mm_srli_si128(weighted, 8)), 8);
        out[x] = static_cast<TWord>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, zero)));
    }
}
#endif

// ---- AVX2: the same steps as SSE2's, in both halves of a 256-bit register

#if defined(SAUCELARK_ROWS_AVX2)
AVX2_CODE inline __m256i Scale16x16(__m256i x, __m256i factor)
{
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, factor), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

AVX2_CODE int BlendAvx2(TWord* target, const TWord* colours, int count, TBlend blend, const TWord factors[4],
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

AVX2_CODE int FillOverAvx2(TWord* target, int count, TWord colour)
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

AVX2_CODE int GreyAvx2(TWord* target, const TWord* colours, int count, TWord level)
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

// Two points, one in each half: the pixel pairs above and below (16-bit lanes), mixed down with the weights of the
// upper and lower pair, then across. Each half's low 64 bits hold its point's mix.
AVX2_CODE inline __m256i MixPairs(__m256i above, __m256i below, __m256i upWeight, __m256i downWeight,
                                  __m256i acrossWeights)
{
    const __m256i rows = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(above, upWeight), _mm256_mullo_epi16(below, downWeight)), 8);
    const __m256i weighted = _mm256_mullo_epi16(rows, acrossWeights);
    return _mm256_srli_epi16(_mm256_add_epi16(weighted, _mm256_srli_si256(weighted, 8)), 8);
}

// Loads the two pixels at each of two places into one register, the first place's in the low 64 bits.
AVX2_CODE inline __m128i TwoPairs(const TWord* first, const TWord* second)
{
    return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(first))),
                                         reinterpret_cast<const double*>(second)));
}

// Four points at a time: points 0 and 2 in one register (a 128-bit half each), 1 and 3 in the other. Returns how
// many points it did: none when the run's fixed-point numbers do not fit 32 bits.
AVX2_CODE int MixAvx2(const TWord* origin, int pitch, long long u, long long v, long long stepU, long long stepV,
                      int count, TWord* out)
{
    constexpr long long Most = (1LL << 31) - 1;
    const long long lastU = u + (count - 1) * stepU;
    const long long lastV = v + (count - 1) * stepV;
    if (count < 4 || std::max(u, lastU) > Most || std::max(v, lastV) > Most || std::min(u, lastU) < 0 ||
        std::min(v, lastV) < 0 || std::abs(stepU) > Most / 4 || std::abs(stepV) > Most / 4)
        return 0;
    const __m256i zero = _mm256_setzero_si256();
    const __m128i bytes = _mm_set1_epi32(255);
    const __m128i full = _mm_set1_epi16(256);
    const __m128i stepU4 = _mm_set1_epi32(static_cast<int>(4 * stepU));
    const __m128i stepV4 = _mm_set1_epi32(static_cast<int>(4 * stepV));
    const __m256i evenPoints = _mm256_setr_epi32(0, 0, 0, 0, 2, 2, 2, 2);
    const __m256i oddPoints = _mm256_setr_epi32(1, 1, 1, 1, 3, 3, 3, 3);
    const __m256i evenAcross = _mm256_setr_epi32(0, 0, 4, 4, 2, 2, 6, 6);
    const __m256i oddAcross = _mm256_setr_epi32(1, 1, 5, 5, 3, 3, 7, 7);
    const __m256i results = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    __m128i pointsU = _mm_setr_epi32(static_cast<int>(u), static_cast<int>(u + stepU), static_cast<int>(u + 2 * stepU),
                                     static_cast<int>(u + 3 * stepU));
    __m128i pointsV = _mm_setr_epi32(static_cast<int>(v), static_cast<int>(v + stepV), static_cast<int>(v + 2 * stepV),
                                     static_cast<int>(v + 3 * stepV));
    const auto at = [origin, pitch](long long pointU, long long pointV) {
        return origin + (pointV >> 16) * pitch + (pointU >> 16);
    };
    int x = 0;
    for (; x + 4 <= count; x += 4, u += 4 * stepU, v += 4 * stepV)
    {
        const TWord* at0 = at(u, v);
        const TWord* at1 = at(u + stepU, v + stepV);
        const TWord* at2 = at(u + 2 * stepU, v + 2 * stepV);
        const TWord* at3 = at(u + 3 * stepU, v + 3 * stepV);
        const __m256i upper = _mm256_set_m128i(TwoPairs(at2, at3), TwoPairs(at0, at1));
        const __m256i lower =
            _mm256_set_m128i(TwoPairs(at2 + pitch, at3 + pitch), TwoPairs(at0 + pitch, at1 + pitch));
        // Each fraction twice in its 32 bits, then 256 less it: the weights of the two pixels mixed.
        __m128i fx = _mm_and_si128(_mm_srli_epi32(pointsU, 8), bytes);
        __m128i fy = _mm_and_si128(_mm_srli_epi32(pointsV, 8), bytes);
        fx = _mm_or_si128(fx, _mm_slli_epi32(fx, 16));
        fy = _mm_or_si128(fy, _mm_slli_epi32(fy, 16));
        const __m256i down = _mm256_broadcastsi128_si256(fy);
        const __m256i up = _mm256_broadcastsi128_si256(_mm_sub_epi16(full, fy));
        const __m256i across = _mm256_set_m128i(fx, _mm_sub_epi16(full, fx));
        const __m256i even = MixPairs(_mm256_unpacklo_epi8(upper, zero), _mm256_unpacklo_epi8(lower, zero),
                                      _mm256_permutevar8x32_epi32(up, evenPoints),
                                      _mm256_permutevar8x32_epi32(down, evenPoints),
                                      _mm256_permutevar8x32_epi32(across, evenAcross));
        const __m256i odd = MixPairs(_mm256_unpackhi_epi8(upper, zero), _mm256_unpackhi_epi8(lower, zero),
                                     _mm256_permutevar8x32_epi32(up, oddPoints),
                                     _mm256_permutevar8x32_epi32(down, oddPoints),
                                     _mm256_permutevar8x32_epi32(across, oddAcross));
        // Per half: point, nothing, point, nothing; put in order.
        const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(even, odd), results);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm256_castsi256_si128(packed));
        pointsU = _mm_add_epi32(pointsU, stepU4);
        pointsV = _mm_add_epi32(pointsV, stepV4);
    }
    return x;
}
#endif
} // namespace

TVectors BestVectors()
{
    static const TVectors best = Detect();
    return best;
}

TVectors VectorsInUse() { return inUse.load(std::memory_order_relaxed); }

void UseVectors(TVectors vectors)
{
    inUse.store(static_cast<int>(vectors) < static_cast<int>(BestVectors()) ? vectors : BestVectors(),
                std::memory_order_relaxed);
}

// Each row goes as far as the widest loop allowed takes it, then the narrower ones finish it.
void BlendRow(TWord* target, const TWord* colours, int count, TBlend blend, const TWord factors[4])
{
    const bool scaled = factors[0] != 255 || factors[1] != 255 || factors[2] != 255 || factors[3] != 255;
    [[maybe_unused]] const TVectors vectors = VectorsInUse();
    int done = 0;
#if defined(SAUCELARK_ROWS_AVX2)
    if (vectors == TVectors::Avx2)
        done += BlendAvx2(target, colours, count, blend, factors, scaled);
#endif
#if defined(__SSE2__)
    if (vectors != TVectors::None)
        done += BlendSse2(target + done, colours + done, count - done, blend, factors, scaled);
#endif
    BlendPlain(target + done, colours + done, count - done, blend, factors, scaled);
}

void FillOverRow(TWord* target, int count, TWord colour)
{
    [[maybe_unused]] const TVectors vectors = VectorsInUse();
    int done = 0;
#if defined(SAUCELARK_ROWS_AVX2)
    if (vectors == TVectors::Avx2)
        done += FillOverAvx2(target, count, colour);
#endif
#if defined(__SSE2__)
    if (vectors != TVectors::None)
        done += FillOverSse2(target + done, count - done, colour);
#endif
    FillOverPlain(target + done, count - done, colour);
}

void GreyRow(TWord* target, const TWord* colours, int count, TWord level)
{
    [[maybe_unused]] const TVectors vectors = VectorsInUse();
    int done = 0;
#if defined(SAUCELARK_ROWS_AVX2)
    if (vectors == TVectors::Avx2)
        done += GreyAvx2(target, colours, count, level);
#endif
#if defined(__SSE2__)
    if (vectors != TVectors::None)
        done += GreySse2(target + done, colours + done, count - done, level);
#endif
    GreyPlain(target + done, colours + done, count - done, level);
}

void MixRow(const TWord* origin, int pitch, long long u, long long v, long long stepU, long long stepV, int count,
            TWord* out)
{
    [[maybe_unused]] const TVectors vectors = VectorsInUse();
    int done = 0;
#if defined(SAUCELARK_ROWS_AVX2)
    if (vectors == TVectors::Avx2)
        done = MixAvx2(origin, pitch, u, v, stepU, stepV, count, out);
#endif
    u += done * stepU;
    v += done * stepV;
#if defined(__SSE2__)
    if (vectors != TVectors::None)
    {
        MixSse2(origin, pitch, u, v, stepU, stepV, count - done, out + done);
        return;
    }
#endif
    MixPlain(origin, pitch, u, v, stepU, stepV, count - done, out + done);
}
} // namespace PixelRows
