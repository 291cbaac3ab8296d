// Screenshots of the widget gallery at fixed moments, compared with reviewed reference pictures in
// tests/app/reference/. After a deliberate change of the look, review the new pictures and refresh them with
// tools/refresh-references.sh (it runs this test with SAUCELARK_REFRESH_REFERENCES=1).
#include "app/GalleryScript.h"
#include "app/GameRun.h"
#include "app/ImageCompare.h"
#include "framework/resources/ImageLoading.h"
#include "framework/resources/PngWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace
{
using namespace GalleryPlaces;

const std::string ReferenceFolder = std::string(SAUCELARK_SOURCE_DIR) + "/tests/app/reference/";
// Largest difference per channel that still counts as the same colour: room for rounding in scaled drawing.
constexpr int Tolerance = 8;

struct TMoment
{
    std::string name; // reference picture: gallery-<name>.png
    std::string steps;
};

bool Refreshing()
{
    const char* value = std::getenv("SAUCELARK_REFRESH_REFERENCES");
    return value && std::string(value) == "1";
}

TPixels Decode(const std::string& path)
{
    TResult<TPixels> pixels = DecodeImageFile(path);
    EXPECT_TRUE(pixels.Ok()) << path << ": " << (pixels.Ok() ? "" : pixels.Error());
    return pixels.Ok() ? pixels.Value() : TPixels{};
}

// Compares one screenshot with its reference; on a mismatch the actual picture and a diff are written beside the
// reference as <name>.actual.png and <name>.diff.png.
void ExpectLooksLikeReference(const std::string& shot, const std::string& name)
{
    const std::string reference = ReferenceFolder + name + ".png";
    if (Refreshing())
    {
        std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);
        return;
    }
    const std::string actualPath = ReferenceFolder + name + ".actual.png";
    const std::string diffPath = ReferenceFolder + name + ".diff.png";
    if (!std::filesystem::exists(reference))
    {
        std::filesystem::copy_file(shot, actualPath, std::filesystem::copy_options::overwrite_existing);
        ADD_FAILURE() << reference << " is missing; review " << actualPath << " and run tools/refresh-references.sh";
        return;
    }
    const TPixels want = Decode(reference);
    const TPixels got = Decode(shot);
    const TImageComparison comparison = CompareImages(want, got, Tolerance);
    if (comparison.sameSize && comparison.pixelsOff == 0)
    {
        std::filesystem::remove(actualPath);
        std::filesystem::remove(diffPath);
        return;
    }
    std::filesystem::copy_file(shot, actualPath, std::filesystem::copy_options::overwrite_existing);
    if (!comparison.sameSize)
    {
        ADD_FAILURE() << name << ": the screenshot is " << got.width << "x" << got.height << ", the reference "
                      << want.width << "x" << want.height << "; actual picture: " << actualPath;
        return;
    }
    EXPECT_TRUE(SavePng(comparison.diff, diffPath).Ok());
    ADD_FAILURE() << name << ": " << comparison.pixelsOff << " pixels differ by more than " << Tolerance
                  << " (largest difference " << comparison.largestDifference << ", first at " << comparison.firstX
                  << "," << comparison.firstY << ").\n  actual: " << actualPath << "\n  diff:   " << diffPath
                  << "\n  If the change is intended, review the actual picture and run tools/refresh-references.sh";
}
} // namespace

TEST(ImageCompare, MarksOnlyPixelsBeyondTheTolerance)
{
    TPixels reference{3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 100)};
    TPixels actual = reference;
    actual.Row(0)[1 * 4 + 2] = 100 + Tolerance;     // at the tolerance: the same
    actual.Row(1)[2 * 4 + 0] = 100 - Tolerance - 1; // one beyond
    const TImageComparison comparison = CompareImages(reference, actual, Tolerance);
    ASSERT_TRUE(comparison.sameSize);
    EXPECT_EQ(comparison.pixelsOff, 1);
    EXPECT_EQ(comparison.largestDifference, Tolerance + 1);
    EXPECT_EQ(comparison.firstX, 2);
    EXPECT_EQ(comparison.firstY, 1);
    EXPECT_EQ(comparison.diff.Row(1)[2 * 4 + 0], 255); // red
    EXPECT_EQ(comparison.diff.Row(1)[2 * 4 + 1], 0);
    EXPECT_NE(comparison.diff.Row(0)[1 * 4 + 1], 0); // grey

    TPixels wider{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 100)};
    EXPECT_FALSE(CompareImages(reference, wider, Tolerance).sameSize);
}

TEST(GalleryLook, FixedMomentsMatchTheReviewedPictures)
{
    TTempFolder folder;
    TGalleryScript script;
    const auto shot = [&folder](const std::string& name) { return "screenshot " + folder.Root() + name + ".png"; };
    // The boards with a ticked check box, a particle burst in the air and the tooltip over its button.
    script.Click(0, Hints).Click(40, ParticlesButton).Move(5, TooltipButton).After(90, shot("gallery-boards"));
    // A text dialog with a typed name; a list box with its second entry chosen. A screenshot is taken when the
    // frame is drawn, after every tick of that frame, so the step after it waits a whole frame (20 ticks).
    script.Click(20, TextButton).Type(100, "P").Type(5, "epper").After(20, shot("gallery-text"));
    script.After(20, "key Escape").Click(100, ListButton).Click(100, SecondListEntry).After(20, shot("gallery-list"));
    script.After(20, "key Escape");
    // The slide show late in its first cross-fade, the second caption coming in.
    script.Click(100, SlideShowButton).After(620, shot("gallery-slides"));
    // Escape ends the show; the player manager on its copper-rimmed panel.
    script.After(20, "key Escape").Click(40, PlayersButton).After(120, shot("gallery-players"));

    const TGameRun run = TGameRun::Start(folder, script.Finish(), "--screen gallery --seed 11");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    for (const char* name : {"gallery-boards", "gallery-text", "gallery-list", "gallery-slides", "gallery-players"})
        ExpectLooksLikeReference(folder.Root() + name + ".png", name);
}
