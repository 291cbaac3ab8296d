/*
 * Checks the calendar arithmetic, day numbers and format strings of TDateTime, and then the
 * screenshots, whose file names are built from such a date. The date tests need no game and work
 * on values made by Date(). The screenshot test sets the save path and output size on a TTestGame
 * first, takes the picture through the installed function and reads the written file back from a
 * temporary folder.
 */
#include "framework/resources/DateTime.h"
#include "framework/resources/ImageLoading.h"
#include "framework/resources/Screenshot.h"

#include "framework/core/FixedRateLogic.h"
#include "support/TestGame.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

namespace
{
// The time defaults to midnight, so dates given without one differ by whole days.
TDateTime Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    TDateTime date;
    date.Set_DateTimeSerial(year, month, day, hour, minute, second);
    return date;
}
} // namespace

TEST(DateTimeTest, AddCarriesIntoLargerUnits)
{
    struct TCase
    {
        const char* unit;
        int amount;
        TDateTime from;
        TDateTime expected;
    };
    // "M" stands for months and "N" for minutes. Fourteen months from month 11 reach 25, which is
    // two years on and month 1, hence January 2012; eleven months back reach 0, which is December
    // of the year before. Smaller fields are kept, as the hour 8 in the day case shows.
    const TCase cases[] = {
        {"M", 14, Date(2010, 11, 5), Date(2012, 1, 5)},
        {"M", -11, Date(2010, 11, 5), Date(2009, 12, 5)},
        {"Y", 3, Date(2010, 2, 28), Date(2013, 2, 28)},
        {"D", 3, Date(2010, 2, 27, 8), Date(2010, 3, 2, 8)},
        {"D", -1, Date(2000, 1, 1), Date(1999, 12, 31)},
        {"H", 25, Date(2010, 12, 31, 23), Date(2011, 1, 2, 0)},
        {"N", 61, Date(2010, 1, 1, 23, 59), Date(2010, 1, 2, 1, 0)},
        {"S", 3601, Date(2010, 1, 1, 23, 59, 59), Date(2010, 1, 2, 1, 0, 0)},
        {"S", -1, Date(2010, 1, 1, 0, 0, 0), Date(2009, 12, 31, 23, 59, 59)},
    };
    for (const TCase& c : cases)
    {
        const TDateTime result = TDateTime::Add(c.unit, c.amount, c.from);
        // Comparing the formatted text covers all six fields and makes a failure print both dates
        // in readable form.
        EXPECT_EQ(TDateTime::Get_String(result, "YYYY-MM-DD HH:NN:SS"),
                  TDateTime::Get_String(c.expected, "YYYY-MM-DD HH:NN:SS"))
            << c.unit << " " << c.amount;
    }
}

TEST(DateTimeTest, DiffCountsWholeUnits)
{
    // The two day cases differ by the leap day: 2010 passes 28 February and 1 March, while 2012
    // also passes 29 February.
    EXPECT_EQ(TDateTime::Diff("D", Date(2010, 2, 27), Date(2010, 3, 1)), 2);
    EXPECT_EQ(TDateTime::Diff("D", Date(2012, 2, 27), Date(2012, 3, 1)), 3);
    // Months and years count calendar steps and ignore the day. The span is short of fourteen full
    // months, yet (2012 - 2010) * 12 + 1 - 11 = 14, and the year result is plainly 2012 - 2010 =
    // 2.
    EXPECT_EQ(TDateTime::Diff("M", Date(2010, 11, 5), Date(2012, 1, 1)), 14);
    EXPECT_EQ(TDateTime::Diff("Y", Date(2010, 11, 5), Date(2012, 1, 1)), 2);
    EXPECT_EQ(TDateTime::Diff("H", Date(2010, 1, 1, 22), Date(2010, 1, 2, 1)), 3);
    EXPECT_EQ(TDateTime::Diff("N", Date(2010, 1, 1, 23, 50), Date(2010, 1, 2, 0, 5)), 15);
    // The result is negative when the second date is the earlier one.
    EXPECT_EQ(TDateTime::Diff("S", Date(2010, 1, 2), Date(2010, 1, 1, 23, 59, 30)), -30);
}

TEST(DateTimeTest, DayNumbersRoundTripAndWeekDays)
{
    // These dates are a Saturday, a Friday and a Thursday, which fits a week counted from Sunday
    // as 0, the same index that gives "Dim" in the name table.
    EXPECT_EQ(TDateTime::WeekDay(Date(2000, 1, 1)), 6);
    EXPECT_EQ(TDateTime::WeekDay(Date(2010, 3, 5)), 5);
    EXPECT_EQ(TDateTime::WeekDay(Date(2024, 2, 29)), 4);
    // The dates sit where leap year rules matter: 1900 has no 29 February, while 2000, being
    // divisible by 400, has one.
    for (const TDateTime& date : {Date(1900, 3, 1), Date(2000, 2, 29), Date(2010, 12, 31), Date(2100, 1, 1)})
    {
        TDateTime back;
        TDateTime::Conv_Julian2Date(TDateTime::Conv_Date2Julian(date), back);
        EXPECT_EQ(back, date) << TDateTime::Get_String(date, "YYYY-MM-DD");
    }
    EXPECT_EQ(TDateTime::Conv_Date2Julian(Date(2010, 3, 1)) - TDateTime::Conv_Date2Julian(Date(2010, 2, 28)), 1);
    // Ordering takes the time into account, so a single second decides between two values on the
    // same day.
    EXPECT_LT(Date(2010, 3, 1), Date(2010, 3, 1, 0, 0, 1));
    EXPECT_GT(Date(2010, 3, 2), Date(2010, 3, 1, 23, 59, 59));
}

TEST(DateTimeTest, FormatRunsTable)
{
    const TDateTime date = Date(2010, 3, 5, 14, 15, 2);
    struct TCase
    {
        const char* format;
        const char* expected;
    };
    // The length of a run of one capital letter selects the form: M gives 3, MM gives 03, MMM
    // gives Mar and MMMM gives March. Runs of a length without a form vanish, which leaves just
    // the three bars. Lower-case letters are copied, otherwise the n in "screenshot.png" would
    // turn into minutes.
    const TCase cases[] = {
        {"YYYY-MM-DD HHNNSS screenshot.png", "2010-03-05 141502 screenshot.png"},
        {"YY/M/D H:N:S", "10/3/5 14:15:2"},
        {"MMM MMMM DDD DDDD", "Mar March Fri Friday"},
        {"Y|YYY|YYYYY|MMMMM", "|||"},
        {"yyyy mm dd", "yyyy mm dd"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TDateTime::Get_String(date, c.format), c.expected) << c.format;
    // The number is fitted to the given width from the right: surplus leading digits are dropped
    // and missing ones become zeros.
    EXPECT_EQ(TDateTime::Get_String_Parser_Formater(12345, 2), "45");
    EXPECT_EQ(TDateTime::Get_String_Parser_Formater(7, 4), "0007");
    EXPECT_STREQ(LongMonthName(TDateTime::lngFrench, 2), "F vrier");
    EXPECT_STREQ(ShortDayName(TDateTime::lngFrench, 0), "Dim");
}

TEST(ScreenshotTest, SavesTheFrameAsAPngNamedByTheClock)
{
    TTestGame test;
    TTempFolder folder;
    test.game.SubPath = folder.Root();
    test.game.UseCorrectPath = 1;
    test.Renderer().SetOutputSize(40, 30);
    // A key is marked as held beforehand, so that the zero read at the end proves the screenshot
    // cleared it.
    test.game.Keys.OnKeyDown(65);
    InstallScreenshots();
    ASSERT_TRUE(test.game.ScreenshotFunction);

    // The clock is read on both sides of the call because the second may change while the picture
    // is saved. The name must then match one of the two readings.
    TDateTime before;
    before.Set_DateTimeCurrent();
    test.game.ScreenshotFunction();
    TDateTime after;
    after.Set_DateTimeCurrent();

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Root()))
        names.push_back(entry.path().filename().string());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(names[0] == ScreenshotFileName(before) || names[0] == ScreenshotFileName(after)) << names[0];
    auto saved = DecodeImageFile(folder.Root() + names[0]);
    ASSERT_TRUE(saved.Ok()) << saved.Error();
    EXPECT_EQ(saved->width, 40);
    EXPECT_EQ(saved->height, 30);
    EXPECT_EQ(test.game.Keys.KeyDown(65), 0) << "the key tables are emptied";
}

TEST(ScreenshotTest, SameFrameGivesTheSameBytes)
{
    const TPixels frame = GradientPixels(9, 9);
    // Equal pixels must encode to equal bytes, so nothing that varies between calls, such as a
    // time stamp, may enter the file.
    EXPECT_EQ(EncodePng(frame, TPngChannels::Rgb).Value(), EncodePng(frame, TPngChannels::Rgb).Value());
    TTempFolder folder;
    EXPECT_TRUE(SavePng(frame, folder.Root() + "a.png").Ok());
    // Missing parent folders are not created; the save reports failure through its status instead.
    // A picture without pixels is refused in the same way.
    const TStatus refused = SavePng(frame, folder.Root() + "no/such/folder/a.png");
    EXPECT_FALSE(refused.Ok());
    EXPECT_FALSE(SavePng(TPixels{}, folder.Root() + "empty.png").Ok());
}
