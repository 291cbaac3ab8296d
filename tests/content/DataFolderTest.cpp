// The content checks find files as the game does; these cases pin that down on a small folder of their own.
#include "content/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <unistd.h>

namespace fs = std::filesystem;

class DataFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own folder: the suite runs its tests in parallel processes, which may start within
        // the same millisecond (so a name from the test framework's time-based seed would be shared).
        std::random_device seed;
        root = fs::temp_directory_path() /
               ("saucelark-datafolder-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
        fs::remove_all(root);
        fs::create_directories(root / "Graphics" / "gui");
        fs::create_directories(root / "xml" / "resources");
        Write("Graphics/gui/Sheet.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x20", 24));
        Write("Graphics/gui/atlas.xml",
            "<TextureAtlas imagePath=\"gui/sheet.png\">"
            "<SubTexture name=\"inside\" x=\"0\" y=\"0\" width=\"64\" height=\"32\"/>"
            "<SubTexture name=\"outside\" x=\"10\" y=\"0\" width=\"64\" height=\"32\"/>"
            "</TextureAtlas>");
        Write("xml/resources/images.xml",
            "<images><image filename=\"gui/atlas.xml\" altas=\"true\"/>"
            "<image filename=\"gui/sheet\" nameoveride=\"sheetImage\"/>"
            "<image filename=\"gui/missing\"/></images>");
    }
    void TearDown() override { fs::remove_all(root); }

    void Write(const std::string& relative, const std::string& bytes)
    {
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }

    fs::path root;
};

TEST_F(DataFolderTest, ResolvesPathsWithoutRegardToCaseAndWithBackslashes)
{
    const TDataFolder data(root.string());
    struct Case {
        std::string path;
        bool found;
    };
    for (const Case& c : std::vector<Case> {{"graphics/gui/sheet.png", true}, {"GRAPHICS\\GUI\\SHEET.PNG", true},
             {"Graphics/gui", false}, {"graphics/gui/sheet.jpg", false}, {"graphics/other/sheet.png", false}}) {
        EXPECT_EQ(data.Resolve(c.path).has_value(), c.found) << c.path;
    }
}

TEST_F(DataFolderTest, ImageStoreNamesEntriesAndReportsMissingFilesAndStrayRectangles)
{
    const TDataFolder data(root.string());
    std::vector<std::string> problems;
    const auto store = data.ImageStore(problems);
    EXPECT_EQ(store.count("INSIDE"), 1u);
    EXPECT_EQ(store.count("OUTSIDE"), 1u);
    EXPECT_EQ(store.count("SHEETIMAGE"), 1u);
    EXPECT_EQ(store.count("MISSING"), 0u);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("outside lies outside its 64x32 sheet"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("graphics/gui/missing.png"), std::string::npos) << problems[1];
}

// A name list keeps the name before its note; a "#" inside a name (no space before it) stays part of the name.
TEST_F(DataFolderTest, NameListsDropNotesAndComments)
{
    Write("names.txt",
        "# a comment line\n"
        "\n"
        "plain\n"
        "  padded  \n"
        "withNote    # the note\n"
        "tabbed\t# note after a tab\n"
        "sharp#kept\n"
        "   # an indented comment\n");
    const std::vector<std::string> expected = {"plain", "padded", "withNote", "tabbed", "sharp#kept"};
    EXPECT_EQ(ReadNameList((root / "names.txt").string()), expected);
}
