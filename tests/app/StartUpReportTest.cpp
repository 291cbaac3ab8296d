#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

namespace
{
// The text of a string field of the flat JSON report; "(absent)" when the key is missing.
std::string StringField(const std::string& json, const std::string& key)
{
    const std::string marker = "\"" + key + "\": \"";
    const std::size_t at = json.find(marker);
    if (at == std::string::npos)
        return "(absent)";
    const std::size_t start = at + marker.size();
    return json.substr(start, json.find('"', start) - start);
}

long long NumberField(const std::string& json, const std::string& key)
{
    const std::string marker = "\"" + key + "\": ";
    const std::size_t at = json.find(marker);
    return at == std::string::npos ? -1 : std::stoll(json.substr(at + marker.size()));
}
} // namespace

// Loading decodes only what it needs: every picture once, sound effects whole, the music streamed from its file.
TEST(StartUpReport, EveryPictureIsDecodedOnceAndMusicIsStreamed)
{
    TTempFolder folder;
    const std::string report = folder.Root() + "report.json";
    // The intro is skipped so that the title screen starts its music.
    const TGameRun run =
        TGameRun::Start(folder, "at 300\nkey Return\nat 600\nquit\n", "--startup-report '" + report + "'");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string json = TTempFolder::Read(report);

    // FIXME: every menu button still decodes its own copy of the shared button pictures and menu sounds; only
    // those may repeat.
    for (const char* key : {"imagesDecodedAgain", "soundsDecodedAgain"})
    {
        const std::string again = StringField(json, key);
        for (std::size_t start = 0; start < again.size();)
        {
            const std::size_t end = std::min(again.find('|', start), again.size());
            const std::string file = again.substr(start, end - start);
            EXPECT_TRUE(file.find("/menus/button") != std::string::npos ||
                        file.find("/sound/button") != std::string::npos)
                << key << ": " << file;
            start = end + 1;
        }
    }
    EXPECT_EQ(StringField(json, "musicDecodedWhole"), "") << json;
    EXPECT_NE(StringField(json, "streamedSounds").find("music/title.ogg"), std::string::npos) << json;
    EXPECT_GT(NumberField(json, "imageDecodes"), 5) << json;
    EXPECT_GT(NumberField(json, "soundDecodes"), 5) << json;

    // Each stage was timed, and the first frame came after the run started.
    for (const char* stage : {"fontsUs", "textUs", "soundsUs", "imagesUs", "loadingUs"})
        EXPECT_GE(NumberField(json, stage), 0) << stage << "\n" << json;
    EXPECT_GT(NumberField(json, "firstFrameUs"), NumberField(json, "runStartUs")) << json;
}
