#pragma once

#include <compare>
#include <string>

// A calendar date and time of day with unit arithmetic and a small formatting language ("YYYY-MM-DD HHNNSS").
// The screenshot file name is built with it.
class TDateTime
{
public:
    int Year = 0;
    int Month = 0; // 1 to 12
    int Day = 0;   // 1 to 31
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    // The three-letter month abbreviations in order, as the platform's date text writes them.
    static constexpr const char* MonthList = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    static constexpr int lngEnglish = 0;
    static constexpr int lngFrench = 1;

    static TDateTime Create() { return {}; }
    // Units: "Y" years, "M" months, "D" days, "H" hours, "N" minutes, "S" seconds. Works on a copy of date.
    static TDateTime Add(const std::string& unit, int amount, const TDateTime& date);
    // to - from in whole units of the given kind.
    static int Diff(const std::string& unit, const TDateTime& from, const TDateTime& to);
    // Runs of Y, M, D, H, N, S are replaced by the date's parts; every other character is copied.
    static std::string Get_String(const TDateTime& date, const std::string& format);
    // One run of a format letter repeated count times; "" for a count the letter does not know.
    static std::string Get_String_Parser(const TDateTime& date, char letter, int count);
    // The value with leading zeros to width digits; a longer number keeps its rightmost digits.
    static std::string Get_String_Parser_Formater(int value, int width);
    // A day number in which consecutive days differ by one.
    static int Conv_Date2Julian(const TDateTime& date);
    static void Conv_Julian2Date(int day, TDateTime& date);
    // 0 is Sunday.
    static int WeekDay(const TDateTime& date);

    void Set_DateSerial(int year, int month, int day);
    void Set_TimeSerial(int hour, int minute, int second);
    void Set_DateTimeSerial(int year, int month, int day, int hour, int minute, int second);
    // From the local clock.
    void Set_DateCurrent();
    void Set_TimeCurrent();
    void Set_DateTimeCurrent();

    // Day numbers first, then the seconds of the day.
    std::strong_ordering operator<=>(const TDateTime& other) const;
    bool operator==(const TDateTime& other) const { return (*this <=> other) == 0; }

private:
    int SecondOfDay() const { return Hour * 3600 + Minute * 60 + Second; }
};

// The name tables by language (English, French): months 1 to 12, weekdays 0 (Sunday) to 6.
const char* ShortMonthName(int language, int month);
const char* LongMonthName(int language, int month);
const char* ShortDayName(int language, int weekday);
const char* LongDayName(int language, int weekday);
