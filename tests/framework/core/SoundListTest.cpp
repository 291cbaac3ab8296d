/*
 * Checks how the XML list of sounds becomes entries in the sound bank. The first tests read one
 * element at a time and look at the values or the error text it gives. The others write a list and
 * small wave files into a temporary folder, call LoadSoundList and then ask the bank what it
 * holds. The loader works on the global game object, so the fixture must give that object its
 * folder and an empty bank before anything is loaded.
 */
#include "framework/core/SoundList.h"

#include "framework/core/Fatal.h"
#include "framework/core/Game.h"
#include "framework/core/Sample.h"
#include "framework/core/GameSound.h"
#include "framework/core/SoundBank.h"
#include "framework/core/XmlDocument.h"
#include "support/FatalMessage.h"
#include "support/TestAudio.h"

#include <gtest/gtest.h>

namespace
{
// Wraps the attributes in a small document, so a case needs to spell out nothing but what it is
// about.
TResult<TSoundListEntry> ReadEntry(const std::string& attributes)
{
    auto document = TXmlDocument::Parse("<sounds><sound " + attributes + "/></sounds>", "test");
    EXPECT_TRUE(document);
    return ReadSoundListEntry(document->Root().Children().front());
}

class SoundListTest : public testing::Test
{
protected:
    SoundListTest()
    {
        game.game.DataPrefix = game.folder.Root();
        game.game.SoundBank = std::make_shared<TSoundBank>();
        // Sounds lie under "Data" and the list under "data". On a file system that tells case
        // apart these are two folders, so keep both spellings.
        game.game.SoundBank->SetPath(game.folder.Root() + "Data/sound");
    }

    void WriteList(const std::string& xml) { game.folder.Write("data/xml/resources/sounds.xml", xml); }
    // The number of frames serves as the mark of a file: tests give each file a different count
    // and later tell by it which one was loaded.
    void WriteSound(const std::string& name, int frames)
    {
        game.folder.Write("Data/sound/" + name, WavFile(ConstantFrames(22050, frames, 0.5f), 16));
    }

    TAudioTestGame game;
};
} // namespace

TEST(SoundListEntryTest, BadAttributesGiveTheirMessages)
{
    // A negative number and one that reads as 0 get different messages. Text such as "fast" reads
    // as 0 and so shares the message of "0", while "-0.5x" is still taken as negative. A file name
    // of blanks counts as empty, but " true" is not trimmed and fails. Messages quote the
    // attribute as it was written.
    const std::pair<const char*, const char*> cases[] = {
        {"", "Sound XML: filename must not be empty"},
        {"filename=''", "Sound XML: filename must not be empty"},
        {"filename='  '", "Sound XML: filename must not be empty"},
        {"filename='a' pitch='-1'", "Sound XML: pitch must a float and not be < 0, it is set to: -1"},
        {"filename='a' pitch='-0.5x'", "Sound XML: pitch must a float and not be < 0, it is set to: -0.5x"},
        {"filename='a' pitch='0'", "Sound XML: Check pitch, it is set to: 0"},
        {"filename='a' pitch='fast'", "Sound XML: Check pitch, it is set to: fast"},
        {"filename='a' pitch='1e308'", "Sound XML: pitch must lie between 0 and 16, it is set to: 1e308"},
        {"filename='a' pitch='16.5'", "Sound XML: pitch must lie between 0 and 16, it is set to: 16.5"},
        {"filename='a' volume='1.5'", "Sound XML: volume must a float and not be < 0 or > 1, it is set to: 1.5"},
        {"filename='a' volume='-0.1'", "Sound XML: volume must a float and not be < 0 or > 1, it is set to: -0.1"},
        {"filename='a' volume='0.0'", "Sound XML: Check volume, it is set to: 0.0"},
        {"filename='a' volume='loud'", "Sound XML: Check volume, it is set to: loud"},
        {"filename='a' loop='yes'", "Sound XML: loop must be TRUE, FALSE or empty, it is set to: yes"},
        {"filename='a' loop=' true'", "Sound XML: loop must be TRUE, FALSE or empty, it is set to:  true"},
        {"filename='a' movebar='1'", "Sound XML: movebar must be TRUE, FALSE or empty, it is set to: 1"},
    };
    for (const auto& [attributes, message] : cases)
    {
        auto entry = ReadEntry(attributes);
        ASSERT_FALSE(entry) << attributes;
        EXPECT_EQ(entry.Error(), message) << attributes;
    }
}

TEST(SoundListEntryTest, GoodAttributesAreRead)
{
    // TRUE and FALSE are accepted in any mix of case. The attribute is spelled "nameoveride" in
    // the lists, so that spelling has to stay.
    auto entry = ReadEntry("filename='fx/Ding' pitch='1.5' volume='0.25' nameoveride='bell' loop='True' "
                           "movebar='FALSE'");
    ASSERT_TRUE(entry) << entry.Error();
    EXPECT_EQ(entry->fileName, "fx/Ding");
    EXPECT_FLOAT_EQ(entry->pitch, 1.5f);
    EXPECT_FLOAT_EQ(entry->volume, 0.25f);
    EXPECT_EQ(entry->nameOverride, "bell");
    EXPECT_TRUE(entry->loop);
    EXPECT_FALSE(entry->moveBar);

    // An empty loop means false, and pitch and volume are 1 when left out.
    auto defaults = ReadEntry("filename='x' loop='' movebar='true'");
    ASSERT_TRUE(defaults) << defaults.Error();
    EXPECT_FLOAT_EQ(defaults->pitch, 1.0f);
    EXPECT_FLOAT_EQ(defaults->volume, 1.0f);
    EXPECT_FALSE(defaults->loop);
    EXPECT_TRUE(defaults->moveBar);
}

TEST_F(SoundListTest, ListFillsTheBankAndTheLaterOfTwoNamesWins)
{
    WriteSound("click.wav", 100);
    WriteSound("Pop.wav", 200);
    WriteSound("pop2.wav", 300);
    WriteList("<Sounds extension='wav'>"
              "<sound filename='click' volume='0.5' movebar='true'/>"
              "<comment filename=''/>"
              "<sound filename='pop.WAV' pitch='2'/>"
              "<sound filename='pop2' nameoveride='pop' loop='TRUE' movebar='true'/>"
              "</Sounds>");
    // Counts click and pop2. The count is made from the list before anything is loaded.
    EXPECT_EQ(CountSoundListMoveBars(), 2);
    LoadSoundList(0);
    TSoundBank& bank = *game.game.SoundBank;
    // The list gives the extension without a dot, and the bank stores it with one.
    EXPECT_EQ(bank.Ext, ".wav");
    // Three sounds but two names: the element called comment is skipped despite its empty
    // filename, and pop2 takes over the name pop.
    ASSERT_EQ(bank.Items.size(), 2u);
    auto click = bank.Find("Click");
    ASSERT_TRUE(click);
    // Names are stored in upper case and found in any case.
    EXPECT_EQ(click->name, "CLICK");
    EXPECT_FLOAT_EQ(click->volume, 0.5f);
    EXPECT_EQ(click->sound->FrameCount(), 100);
    auto pop = bank.Find("pop");
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->sound->FrameCount(), 300);
    // The later entry replaces the earlier one completely, so the pitch of 2 does not carry over.
    EXPECT_FLOAT_EQ(pop->pitch, 1.0f);
    EXPECT_TRUE(pop->sound->Looped());
}

// The shipped list names some files twice (a second name with its own pitch or volume): the file is decoded once.
TEST_F(SoundListTest, AFileListedUnderTwoNamesSharesOneSample)
{
    WriteSound("win.wav", 120);
    WriteList("<sounds extension='wav'>"
              "<sound filename='win'/>"
              "<sound filename='WIN' nameoveride='tada' pitch='1.5' volume='0.5'/>"
              "<sound filename='win' nameoveride='fanfare' loop='true'/>"
              "</sounds>");
    LoadSoundList(0);
    TSoundBank& bank = *game.game.SoundBank;
    auto win = bank.Find("win");
    auto tada = bank.Find("tada");
    auto fanfare = bank.Find("fanfare");
    ASSERT_TRUE(win && tada && fanfare);
    // Compares the pointers: "win" and "WIN" are the same file, while pitch and volume are kept in
    // each bank item and may differ.
    EXPECT_EQ(tada->sound, win->sound);
    EXPECT_FLOAT_EQ(win->pitch, 1.0f);
    EXPECT_FLOAT_EQ(tada->pitch, 1.5f);
    EXPECT_FLOAT_EQ(tada->volume, 0.5f);
    // Looping belongs to the sample, so a looped entry gets a sample of its own.
    EXPECT_NE(fanfare->sound, win->sound);
    EXPECT_TRUE(fanfare->sound->Looped());
    EXPECT_FALSE(win->sound->Looped());
    // Three entries, two decodes: one shared by win and tada, one for the looped fanfare.
    EXPECT_EQ(game.game.LoadStats.Decodes(TLoadStats::TKind::Sound), 2);
}

TEST_F(SoundListTest, ListErrorsAreFatal)
{
    const std::string path = game.folder.Root() + "data/xml/resources/sounds.xml";
    // No list has been written yet, so this must stay the first check; each WriteList below
    // replaces the list before it.
    EXPECT_EQ(FatalMessageOf([] { LoadSoundList(0); }), "Can not load xml file: " + path);
    WriteList("<images/>");
    EXPECT_EQ(FatalMessageOf([] { LoadSoundList(0); }), "Not a sounds file!");
    WriteList("<sounds><sound filename='a' volume='2'/></sounds>");
    EXPECT_EQ(FatalMessageOf([] { LoadSoundList(0); }),
              "Sound XML: volume must a float and not be < 0 or > 1, it is set to: 2");
    // This list names no extension, and the expected path shows that ".wav" is then used.
    WriteList("<sounds><sound filename='missing'/></sounds>");
    EXPECT_EQ(FatalMessageOf([] { LoadSoundList(0); }),
              "Error loading sample " + game.folder.Root() + "Data/sound/missing.wav");
}

TEST_F(SoundListTest, MissingNameIsFatalOnlyWhileMissingResourcesAreReported)
{
    TSoundBank& bank = *game.game.SoundBank;
    EXPECT_EQ(FatalMessageOf([&bank] { bank.Find("whoosh"); }), "Sound 'WHOOSH' was not found in the SoundBank");
    // With reporting off, a missing name gives null, so callers must be ready for it.
    game.game.ReportMissingResources = 0;
    EXPECT_EQ(bank.Find("whoosh"), nullptr);
}
