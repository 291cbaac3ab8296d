/*
 * Does date arithmetic, comparison and formatting on plain calendar fields. Day steps, Diff and
 * the comparison use a running day number: Conv_Date2Julian makes it and Conv_Julian2Date turns it
 * back into a date. Smaller units carry upwards, seconds into minutes, hours and at last days.
 * Get_String cuts a format into runs of equal characters and has Get_String_Parser turn the date
 * letters into numbers or names from the tables. The setters store what they are given without
 * checking ranges.
 */
#include "framework/resources/DateTime.h"

#include "platform/System.h"

#include <array>

namespace
{
using TNames12 = std::array<const char*, 12>;
using TNames7 = std::array<const char*, 7>;

// The French names hold a space in place of each accented letter.
constexpr std::array<TNames12, 2> ShortMonths{{
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"Janv", "F vr", "Mars", "Avr", "Mai", "Juin", "Juil", "Ao t", "Sept", "Oct", "Nov", "D c"},
}};
constexpr std::array<TNames12, 2> LongMonths{{
    {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
     "November", "December"},
    {"Janvier", "F vrier", "Mars", "Avril", "Mai", "Juin", "Juillet", "Ao t", "Septembre", "Octobre", "Novembre",
     "D cembre"},
}};
constexpr std::array<TNames7, 2> ShortDays{{
    {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
    {"Dim", "Lun", "Mar", "Mer", "Jeu", "Ven", "Sam"},
}};
constexpr std::array<TNames7, 2> LongDays{{
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
    {"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"},
}};
// Nothing in the game switches the language.
constexpr int CurrentLanguage = TDateTime::lngEnglish;

template <typename TTable>
const char* Pick(const TTable& table, int language, int index)
{
    // An index out of range gives ""; month 0 arrives here as -1.
    if (language < 0 || language >= static_cast<int>(table.size()) || index < 0 ||
        index >= static_cast<int>(table[0].size()))
        return "";
    return table[language][index];
}

// Adds amount to value, carrying whole multiples of base into carry; value stays in 0 .. base - 1.
void AddWithCarry(int& value, int& carry, int amount, int base)
{
    // Division rounds toward zero, so the remainder has the sign of amount. With value 10, amount
    // -25 and base 12, carry drops by 2 and value becomes 9.
    carry += amount / base;
    value += amount % base;
    carry += value / base;
    value %= base;
    if (value < 0)
    {
        // Stepping back past zero borrows one unit: value 0 with amount -1 and base 12 ends as 11,
        // with carry one lower.
        value += base;
        --carry;
    }
}

void AddDays(TDateTime& date, int days)
{
    const int hour = date.Hour;
    const int minute = date.Minute;
    const int second = date.Second;
    // Going through the day number settles month and year ends: 29 February 2024 plus 1 is 1
    // March.
    TDateTime::Conv_Julian2Date(TDateTime::Conv_Date2Julian(date) + days, date);
    date.Hour = hour;
    date.Minute = minute;
    date.Second = second;
}
} // namespace

const char* ShortMonthName(int language, int month)
{
    return Pick(ShortMonths, language, month - 1);
}

const char* LongMonthName(int language, int month)
{
    return Pick(LongMonths, language, month - 1);
}

const char* ShortDayName(int language, int weekday)
{
    return Pick(ShortDays, language, weekday);
}

const char* LongDayName(int language, int weekday)
{
    return Pick(LongDays, language, weekday);
}

TDateTime TDateTime::Add(const std::string& unit, int amount, const TDateTime& date)
{
    TDateTime result = date;
    int carry = 0;
    if (unit == "Y")
        result.Year += amount;
    else if (unit == "M")
    {
        // Months run 1 to 12, so the carry arithmetic works on 0 to 11.
        int month = result.Month - 1;
        // November plus 3 months: 10 + 3 = 13 leaves 1, which is February, and adds 1 to the year.
        AddWithCarry(month, result.Year, amount, 12);
        result.Month = month + 1;
    }
    else if (unit == "D")
        AddDays(result, amount);
    else if (unit == "H")
    {
        AddWithCarry(result.Hour, carry, amount, 24);
        AddDays(result, carry);
    }
    else if (unit == "N")
    {
        // 23:50 plus 20 minutes: 70 leaves minute 10 and carries an hour, then 24 leaves hour 0
        // and carries a day.
        int hours = 0;
        AddWithCarry(result.Minute, hours, amount, 60);
        AddWithCarry(result.Hour, carry, hours, 24);
        AddDays(result, carry);
    }
    else if (unit == "S")
    {
        int minutes = 0;
        int hours = 0;
        AddWithCarry(result.Second, minutes, amount, 60);
        AddWithCarry(result.Minute, hours, minutes, 60);
        AddWithCarry(result.Hour, carry, hours, 24);
        AddDays(result, carry);
    }
    // An unknown unit returns the date unchanged.
    return result;
}

int TDateTime::Diff(const std::string& unit, const TDateTime& from, const TDateTime& to)
{
    const int days = Conv_Date2Julian(to) - Conv_Date2Julian(from);
    // Years and months compare only their own fields, so 31 December 2023 to 1 January 2024 counts
    // as one year and also as one month.
    if (unit == "Y")
        return to.Year - from.Year;
    if (unit == "M")
        return 12 * (to.Year - from.Year) + to.Month - from.Month;
    if (unit == "D")
        return days;
    if (unit == "H")
        return 24 * days + to.Hour - from.Hour;
    if (unit == "N")
        return 1440 * days + (to.Hour * 60 + to.Minute) - (from.Hour * 60 + from.Minute);
    if (unit == "S")
        return 86400 * days + to.SecondOfDay() - from.SecondOfDay();
    return 0;
}

std::string TDateTime::Get_String(const TDateTime& date, const std::string& format)
{
    std::string result;
    std::size_t index = 0;
    while (index < format.size())
    {
        const char letter = format[index];
        std::size_t end = index;
        // Takes the longest run, because its length picks the form: for March "MM" gives 03 and
        // "MMM" gives Mar.
        while (end < format.size() && format[end] == letter)
            ++end;
        const int count = static_cast<int>(end - index);
        if (std::string_view("YMDHNS").find(letter) != std::string_view::npos)
            result += Get_String_Parser(date, letter, count);
        else
            result.append(format, index, end - index);
        index = end;
    }
    return result;
}

std::string TDateTime::Get_String_Parser(const TDateTime& date, char letter, int count)
{
    switch (letter)
    {
    case 'Y':
        return count == 2 ? Get_String_Parser_Formater(date.Year, 2)
               : count == 4 ? Get_String_Parser_Formater(date.Year, 4)
                            : std::string();
    case 'M':
        return count == 1   ? std::to_string(date.Month)
               : count == 2 ? Get_String_Parser_Formater(date.Month, 2)
               : count == 3 ? ShortMonthName(CurrentLanguage, date.Month)
               : count == 4 ? LongMonthName(CurrentLanguage, date.Month)
                            : std::string();
    case 'D':
        return count == 1   ? std::to_string(date.Day)
               : count == 2 ? Get_String_Parser_Formater(date.Day, 2)
               : count == 3 ? ShortDayName(CurrentLanguage, WeekDay(date))
               : count == 4 ? LongDayName(CurrentLanguage, WeekDay(date))
                            : std::string();
    case 'H':
    case 'N':
    case 'S':
    {
        const int value = letter == 'H' ? date.Hour : letter == 'N' ? date.Minute : date.Second;
        return count == 1 ? std::to_string(value) : count == 2 ? Get_String_Parser_Formater(value, 2) : std::string();
    }
    default:
        return std::string(static_cast<std::size_t>(count), letter);
    }
}

std::string TDateTime::Get_String_Parser_Formater(int value, int width)
{
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        return std::string(static_cast<std::size_t>(width) - digits.size(), '0') + digits;
    return digits.substr(digits.size() - static_cast<std::size_t>(width));
}

int TDateTime::Conv_Date2Julian(const TDateTime& date)
{
    const int y = date.Year;
    const int m = date.Month;
    // (m - 9) / 7 is -1 for January and February and 0 from March on, so a leap day moves only the
    // months after it. 29 February 2024 gives 2460383 and 1 March gives 2460384.
    return 367 * y - (7 * (y + 5001 + (m - 9) / 7)) / 4 + (275 * m) / 9 + date.Day + 1729777;
}

void TDateTime::Conv_Julian2Date(int day, TDateTime& date)
{
    // Counts in cycles of 1461 days, four years that start on 1 March and so end with the leap
    // day. a is the cycle and b the day in it, from 1 to 1461.
    const int a = (day + 1401) / 1461;
    const int b = day + 1402 - 1461 * a;
    // b / 1461 is 1 only on the leap day, which would otherwise fall into a fifth year: 1460 / 365
    // = 4, less 1, gives 3.
    const int c = (b - 1) / 365 - b / 1461;
    const int d = b - 365 * c + 30;
    const int e = (80 * d) / 2447;
    date.Day = d - (2447 * e) / 80;
    // e runs from 1 for March to 12 for February; e / 11 is 1 for January and February, which
    // moves them into the next calendar year.
    date.Month = e + 2 - 12 * (e / 11);
    date.Year = 4 * a + c + e / 11 - 4716;
}

int TDateTime::WeekDay(const TDateTime& date)
{
    int m = date.Month;
    int y = date.Year;
    // January and February count as months 13 and 14 of the year before: 29 February 2024 sums to
    // 2573, and 2573 % 7 = 4 is Thursday.
    if (m < 3)
    {
        m += 12;
        --y;
    }
    return (date.Day + (13 * m - 27) / 5 + y + y / 4 - y / 100 + y / 400) % 7;
}

void TDateTime::Set_DateSerial(int year, int month, int day)
{
    Year = year;
    Month = month;
    Day = day;
}

void TDateTime::Set_TimeSerial(int hour, int minute, int second)
{
    Hour = hour;
    Minute = minute;
    Second = second;
}

void TDateTime::Set_DateTimeSerial(int year, int month, int day, int hour, int minute, int second)
{
    Set_DateSerial(year, month, day);
    Set_TimeSerial(hour, minute, second);
}

void TDateTime::Set_DateCurrent()
{
    const System::TDateTime now = System::Now();
    Set_DateSerial(now.year, now.month, now.day);
}

void TDateTime::Set_TimeCurrent()
{
    const System::TDateTime now = System::Now();
    Set_TimeSerial(now.hour, now.minute, now.second);
}

void TDateTime::Set_DateTimeCurrent()
{
    // One reading of the clock, so a date and time taken at midnight cannot disagree.
    const System::TDateTime now = System::Now();
    Set_DateTimeSerial(now.year, now.month, now.day, now.hour, now.minute, now.second);
}

std::strong_ordering TDateTime::operator<=>(const TDateTime& other) const
{
    // Equality follows this too: 31 February and 3 March 2023 share a day number, so at the same
    // time of day they compare equal although their fields differ.
    if (const auto days = Conv_Date2Julian(*this) <=> Conv_Date2Julian(other); days != 0)
        return days;
    return SecondOfDay() <=> other.SecondOfDay();
}
