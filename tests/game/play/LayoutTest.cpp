#include "game/play/Layout.h"

#include "framework/core/Fatal.h"
#include "framework/core/XmlDocument.h"
#include "framework/resources/Shadow.h"
#include "game/play/PlayFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{
class LayoutTest : public TPlayFixture
{
protected:
    LayoutTest()
    {
        auto font = std::make_shared<TFont>();
        font->Name = "SMALLFONT";
        font->Shadow = TShadow::Create(2, 2, 0.5f);
        Game->NamedFonts["SMALLFONT"] = font;
        AddPicture("bar", 300, 20);
        Game->DataPrefix = folder.Root();
    }

    TStatus Read(const std::string& text)
    {
        TResult<TXmlDocument> parsed = TXmlDocument::Parse(text, "test layout");
        EXPECT_TRUE(parsed.Ok()) << parsed.Error();
        document = std::move(*parsed);
        return layout.ReadLayout(document->Root());
    }

    TTempFolder folder;
    TLayout layout;
    std::optional<TXmlDocument> document;
};

TEST_F(LayoutTest, ReadsLabelsAndImagesWithTheirDefaults)
{
    const TStatus status = Read(R"(<layout x="12.5" y="" path="gui/board.png">
        <texts>
          <label id="CASH_LOCATION" x="$10" y="700" r="255" g="128" b="0" alignment="right" font="smallFont"
                 label="false" shadow="FALSE" wrap="240" displayInList="false"/>
          <label id="LEVELNAME" x="512" y="20" alignment="middle" font="nosuchfont"/>
          <label id="STAR_LOCATION" alignment="Left" font="SMALLFONT"/>
        </texts>
        <images>
          <image id="bar" x="512.5" y="40" sy="2"/>
        </images>
        <other><label id="IGNORED"/></other>
      </layout>)");
    ASSERT_TRUE(status.Ok()) << status.Error();
    EXPECT_EQ(layout.imageX, 12.5f);
    EXPECT_EQ(layout.imageY, 0);
    EXPECT_EQ(layout.imagePath, "gui/board.png");

    ASSERT_EQ(layout.labels.size(), 3u);
    const auto& cash = *layout.labels.at("CASH_LOCATION");
    EXPECT_EQ(cash.X, 16);
    EXPECT_EQ(cash.Y, 700);
    EXPECT_EQ(cash.Alignment, 2);
    EXPECT_EQ(cash.Text, "");
    EXPECT_EQ(cash.Shadow, nullptr);
    EXPECT_EQ(cash.WordWrap, 240);
    EXPECT_EQ(cash.displayInList, 0);
    EXPECT_EQ(cash.Color->g, 128);
    EXPECT_EQ(cash.id, "CASH_LOCATION");
    EXPECT_EQ(layout.labels.at("LEVELNAME")->Alignment, 1);
    EXPECT_EQ(layout.labels.at("LEVELNAME")->displayInList, 1);
    EXPECT_EQ(layout.labels.at("STAR_LOCATION")->Alignment, 0);
    EXPECT_NE(layout.labels.at("STAR_LOCATION")->Shadow, nullptr);

    ASSERT_EQ(layout.layoutImagesList.size(), 1u);
    const auto& bar = *layout.layoutImages.at("bar");
    EXPECT_EQ(&bar, layout.layoutImagesList[0].get());
    EXPECT_EQ(bar.image, Game->ImageBank->Find("bar"));
    EXPECT_EQ(bar.x, 512.5f);
    EXPECT_EQ(bar.ox, 512.5f);
    EXPECT_EQ(bar.ScaleX, 1);
    EXPECT_EQ(bar.ScaleY, 2);
}

TEST_F(LayoutTest, AForeignRootIsNotALayout)
{
    const TStatus status = Read("<menu><texts/></menu>");
    ASSERT_FALSE(status.Ok());
    EXPECT_EQ(status.Error(), "Not a layout file!");
}

TEST_F(LayoutTest, LoadingAMissingOrForeignLayoutIsFatal)
{
    folder.Write("data/xml/layouts/foreign.xml", "<level/>");
    const std::vector<std::pair<std::string, std::string>> cases{
        {"missing.xml", "Can not load file: " + folder.Root() + "data/xml/layouts/missing.xml"},
        {"foreign.xml", "Not a layout file!"}};
    for (const auto& [name, message] : cases)
    {
        try
        {
            layout.LoadLayout(name);
            FAIL() << name;
        }
        catch (const TFatalError& error)
        {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}
} // namespace
