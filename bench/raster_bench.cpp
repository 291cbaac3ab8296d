// raster_bench: the processor's cost of the drawing calls that make up the game's heaviest frames, on a frame of the
// game's 1024 x 768, in microseconds of the thread's processor time (median and best of many repetitions):
// fades over the whole frame, the table's backdrop, a large panel fading in, cards placed and cards turned.
//
// Usage: raster_bench [--repeat N] [--vectors none|sse2|avx2] [WORD]
//   WORD: only the calls whose name holds it; --vectors: the instructions the rows run on (held to what the
//   processor has; by default the best).
#include "platform/Clock.h"
#include "platform/PixelRaster.h"
#include "platform/PixelRows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr int Width = 1024;
constexpr int Height = 768;

// A picture with an opaque middle and a soft edge of the given width, in warm colours that vary over it.
TRasterImage MakePicture(int width, int height, int edge)
{
    TPixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            std::uint8_t* pixel = pixels.Row(y) + x * 4;
            const int inside = std::min(std::min(x, width - 1 - x), std::min(y, height - 1 - y));
            pixel[0] = static_cast<std::uint8_t>(180 + (x * 3) % 70);
            pixel[1] = static_cast<std::uint8_t>(90 + (y * 5) % 120);
            pixel[2] = static_cast<std::uint8_t>(40 + (x + y) % 60);
            pixel[3] = static_cast<std::uint8_t>(edge > 0 && inside < edge ? 255 * inside / edge : 255);
        }
    return TRasterImage::FromPixels(pixels);
}

std::string only;

void Measure(const char* name, int repeat, const std::function<void(int)>& draw)
{
    if (std::string(name).find(only) == std::string::npos)
        return;
    std::vector<long long> times;
    draw(0); // warm the caches
    for (int turn = 0; turn < repeat; ++turn)
    {
        const long long start = ThreadCpuMicroseconds();
        draw(turn + 1);
        times.push_back(ThreadCpuMicroseconds() - start);
    }
    std::sort(times.begin(), times.end());
    std::printf("  %-52s %9lld %9lld\n", name, times[times.size() / 2], times.front());
}
} // namespace

int main(int argc, char** argv)
{
    int repeat = 200;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--repeat" && i + 1 < argc)
            repeat = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--vectors" && i + 1 < argc)
        {
            const std::string name = argv[++i];
            if (name != "none" && name != "sse2" && name != "avx2")
            {
                std::fprintf(stderr, "raster_bench: --vectors takes none, sse2 or avx2\n");
                return 2;
            }
            PixelRows::UseVectors(name == "none"   ? PixelRows::TVectors::None
                                  : name == "sse2" ? PixelRows::TVectors::Sse2
                                                   : PixelRows::TVectors::Avx2);
        }
        else if (argument[0] != '-' && only.empty())
            only = argument;
        else
        {
            std::fprintf(stderr, "usage: raster_bench [--repeat N] [--vectors none|sse2|avx2] [WORD]\n");
            return 2;
        }
    }
    std::vector<std::uint32_t> memory(static_cast<size_t>(Width) * Height, 0xFF406080u);
    TPixelRaster raster;
    raster.SetFrame({memory.data(), Width, Width, Height});
    raster.SetClip({0, 0, Width, Height});

    const TRasterImage backdrop = MakePicture(Width, Height, 0);
    const TRasterImage panel = MakePicture(700, 600, 24);
    const TRasterImage card = MakePicture(100, 140, 3);
    const auto at = [](float x, float y) { return TRasterMap{1, 0, 0, 1, x, y}; };

    static const char* const VectorNames[] = {"plain code", "SSE2", "AVX2"};
    std::printf("raster_bench: %d x %d frame, %d repetitions, rows on %s, microseconds of processor time\n", Width,
                Height, repeat, VectorNames[static_cast<int>(PixelRows::VectorsInUse())]);
    std::printf("  %-52s %9s %9s\n", "", "median", "best");
    Measure("backdrop, Solid, whole frame", repeat,
            [&](int) { raster.Draw(backdrop, {0, 0, Width, Height}, at(0, 0), {255, 255, 255, 255, TBlend::Solid}); });
    Measure("fade, black at half alpha over the whole frame", repeat,
            [&](int) { raster.FillPixels({0, 0, Width, Height}, {0, 0, 0, 128, TBlend::Alpha}); });
    Measure("panel 700 x 600, soft edge, laid over", repeat,
            [&](int) { raster.Draw(panel, {0, 0, panel.width, panel.height}, at(162, 84), {255, 255, 255, 255, TBlend::Alpha}); });
    Measure("panel 700 x 600, soft edge, at half alpha", repeat,
            [&](int) { raster.Draw(panel, {0, 0, panel.width, panel.height}, at(162, 84), {255, 255, 255, 128, TBlend::Alpha}); });
    Measure("panel 700 x 600, added (Light) at half alpha", repeat,
            [&](int) { raster.Draw(panel, {0, 0, panel.width, panel.height}, at(162, 84), {255, 255, 255, 128, TBlend::Light}); });
    Measure("30 cards 100 x 140, placed", repeat, [&](int) {
        for (int index = 0; index < 30; ++index)
            raster.Draw(card, {0, 0, card.width, card.height}, at(static_cast<float>(30 * index), static_cast<float>(20 * index)),
                        {255, 255, 255, 255, TBlend::Alpha});
    });
    // Thirty cards across the frame, each turned by the angle given for it.
    const auto turnedCards = [&](const std::function<float(int)>& angle) {
        for (int index = 0; index < 30; ++index)
        {
            const float cosine = std::cos(angle(index));
            const float sine = std::sin(angle(index));
            raster.Draw(card, {0, 0, card.width, card.height},
                        {cosine, -sine, sine, cosine, static_cast<float>(30 * index + 60),
                         static_cast<float>(20 * index + 20)},
                        {255, 255, 255, 255, TBlend::Alpha});
        }
    };
    // Each repetition turns the cards to angles not drawn before, so nothing kept is reused.
    Measure("30 cards 100 x 140, turned anew", repeat, [&](int turn) {
        turnedCards([turn](int index) { return 0.001f * static_cast<float>(turn * 30 + index) + 0.2f; });
    });
    Measure("30 cards 100 x 140, turned as last time (kept)", repeat, [&](int) {
        turnedCards([](int index) { return 0.01f * static_cast<float>(index) + 0.2f; });
    });
    return 0;
}
