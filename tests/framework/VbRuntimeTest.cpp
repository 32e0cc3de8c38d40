/*
 * Pins down the behaviour of Visual Basic run-time functions rebuilt on Qt types: conversions,
 * number and date formatting, date arithmetic, pattern matching and string handling. Most tests
 * walk a table of inputs and expected results and print the failing input. The functions read one
 * workstation locale held outside the tests, so the fixture sets it to United States before each
 * test and resets it afterwards. Tests that call setLocale midway change the meaning of every
 * later expectation, so the order of their statements matters.
 */
#include "framework/VbRuntime.h"
#include "platform/Station.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace vb;

namespace {

const QLocale kUs(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);
// British dates put the day first but use the slash, as American ones do, so this locale tells the
// order of day and month apart from the separator.
const QLocale kBritish(QLocale::English, QLocale::UnitedKingdom);

// Every run-time test starts on a United States workstation and leaves the system's.
class VbRuntime : public ::testing::Test {
protected:
    void SetUp() override { setLocale(kUs); }
    void TearDown() override { platform::resetWorkstationLocale(); }
};

// Without a time the result is midnight in local time, which the conversions below write as a date
// alone.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

} // namespace

TEST_F(VbRuntime, IsNumericFollowsTheWorkstationFormat)
{
    struct Case { const char* text; bool us; bool german; };
    // The separators swap roles: 1.2.3 has two decimal points for the US but only grouping marks
    // in German, where group sizes are not checked. A grouping mark may not lead, so .5 fails in
    // German and ,5 in the US. A sign may stand before or after the number but not both, and 1e400
    // fails because it is too large for a double.
    const Case cases[] = {
        {"123", true, true},        {" 12 ", true, true},     {"-12", true, true},
        {"12-", true, true},        {"+1.5", true, true},     {"1,234.50", true, false},
        {"1.234,50", false, true},  {"1.5E3", true, true},   {"1,5E3", true, true},
        {"1e", false, false},       {"", false, false},       {"   ", false, false},
        {"abc", false, false},      {"1.2.3", false, true},   {"--1", false, false},
        {"12 kg", false, false},    {".5", true, false},      {",5", false, true},
        {".", false, false},        {"-", false, false},      {"1 2", false, false},
        {"-12-", false, false},     {"1e400", false, false},  {"$12", false, false},
    };
    for (const Case& c : cases) {
        setLocale(kUs);
        EXPECT_EQ(IsNumeric(QString::fromUtf8(c.text)), c.us) << c.text << " (us)";
        setLocale(kGerman);
        EXPECT_EQ(IsNumeric(QString::fromUtf8(c.text)), c.german) << c.text << " (de)";
    }
}

TEST_F(VbRuntime, IsNumericOfValues)
{
    EXPECT_FALSE(IsNumeric(QVariant()));
    EXPECT_FALSE(IsNumeric(QVariant(QString())));
    // A date is not numeric although it has a serial number, while a Boolean is.
    EXPECT_FALSE(IsNumeric(QVariant(QDate(2014, 6, 1))));
    EXPECT_TRUE(IsNumeric(QVariant(5)));
    EXPECT_TRUE(IsNumeric(QVariant(2.5)));
    EXPECT_TRUE(IsNumeric(QVariant(true)));
    EXPECT_TRUE(IsNumeric(QVariant(QStringLiteral("7"))));
    EXPECT_TRUE(IsNumeric("7"));
}

TEST_F(VbRuntime, ValReadsTheLeadingNumberWithADotWhateverTheLocale)
{
    struct Case { const char* text; double value; };
    // Spaces are dropped before reading, so "  -1 2.5e2xyz" is read as -12.5e2 and stops at x,
    // giving -1250. An exponent without digits is ignored, and D works like E. Hexadecimal of four
    // digits is a signed 16-bit number, so &HFFFF is -1 while &H10000 is 65536.
    const Case cases[] = {
        {"12 kg", 12},   {"  -1 2.5e2xyz", -1250}, {"1,234", 1},     {"", 0},
        {"-", 0},        {"1e", 1},                {".5", 0.5},      {"1.2.3", 1.2},
        {"+5", 5},       {"1 2 3", 123},           {"abc", 0},       {"&HFF", 255},
        {"&HFFFF", -1},  {"&H10000", 65536},       {"&O17", 15},     {"- 5", -5},
        {"1D2", 100},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
    // The comma ends the number even where it is the decimal mark, so "1,5" gives 1.
    setLocale(kGerman);
    EXPECT_DOUBLE_EQ(Val("1,5"), 1);
    EXPECT_DOUBLE_EQ(Val("1.5"), 1.5);
}

TEST_F(VbRuntime, NumbersAsTextHaveFifteenSignificantDigits)
{
    struct Case { double value; const char* text; };
    // Fifteen digits hide the binary error of 0.1 + 0.2. A value with fifteen digits before the
    // point is still written plainly, but 1e15 needs sixteen and changes to an exponent. On the
    // small side the change comes between 0.0001 and 0.00001. Negative zero loses its sign.
    const Case cases[] = {
        {1234.5, "1234.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {100, "100"},
        {-2.5, "-2.5"},
        {-0.0, "0"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CStr(c.value), QString::fromLatin1(c.text)) << c.text;
    setLocale(kGerman);
    EXPECT_EQ(CStr(1234.5), "1234,5");
    // The leading space holds the place of the sign, which is why -1.5 has none.
    EXPECT_EQ(Str(1.5), " 1.5") << "Str is not regional";
    EXPECT_EQ(Str(-1.5), "-1.5");
    EXPECT_EQ(Str(0), " 0");
}

TEST_F(VbRuntime, CStrOfOtherValues)
{
    EXPECT_EQ(CStr(QVariant()), "");
    EXPECT_EQ(CStr(true), "True");
    EXPECT_EQ(CStr(false), "False");
    EXPECT_EQ(CStr(42), "42");
    EXPECT_EQ(CStr(QStringLiteral(" a ")), " a ");
    EXPECT_EQ(CStr(QDate(2014, 6, 1)), "6/1/2014");
    // A time of midnight is dropped, so this gives the same text as the plain date above.
    EXPECT_EQ(CStr(at(2014, 6, 1)), "6/1/2014");
    // Only the start is compared, which leaves the AM/PM part open.
    EXPECT_TRUE(CStr(at(2014, 6, 1, 14, 5, 9)).startsWith("6/1/2014 2:05:09"));
    setLocale(kGerman);
    EXPECT_EQ(CStr(QDate(2014, 6, 1)), "01.06.2014");
    EXPECT_EQ(CStr(at(2014, 6, 1, 14, 5, 9)), "01.06.2014 14:05:09");
}

// One writer serves a whole list: its values must come out as CStr writes each alone,
// however often a date repeats and in whatever order the dates come.
TEST_F(VbRuntime, OneWriterWritesAListAsCStrWritesEachValue)
{
    // A null text means the expected value is taken from CStr itself when the case runs.
    struct Case { QVariant value; const char* text; };
    // The same date comes back both directly after other dates and much later, so a remembered
    // text must belong to the right date. An invalid date and a null one are both written as empty
    // text. The large negative number is just beyond what a double holds exactly and would end in
    // 2 if it passed through one.
    const Case cases[] = {
        {QDate(2014, 6, 1), "6/1/2014"},      {QDate(2024, 12, 31), "12/31/2024"},
        {QDate(2014, 6, 1), "6/1/2014"},      {QDate(1899, 12, 30), "12/30/1899"},
        {QDate(2014, 6, 2), "6/2/2014"},      {QDate(), ""},
        {QVariant(QMetaType(QMetaType::QDate)), ""},
        {at(2014, 6, 1, 14, 5, 9), nullptr},  {at(2014, 6, 1), "6/1/2014"},
        {qlonglong(-9007199254740993LL), "-9007199254740993"}, {qlonglong(0), "0"},
        {-42, "-42"},                         {QDate(2024, 12, 31), "12/31/2024"},
    };
    const vb::CStrWriter writer;
    // In the second round the writer has already seen every value, so anything it keeps from the
    // first must not alter the result.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            const QString expected = c.text ? QString::fromLatin1(c.text) : CStr(c.value);
            EXPECT_EQ(writer(c.value), expected) << c.value.toString().toStdString();
        }
    }
    EXPECT_EQ(writer(at(2014, 6, 1, 14, 5, 9)), CStr(at(2014, 6, 1, 14, 5, 9)));

    // A new writer reads the workstation's date pattern again.
    setLocale(kGerman);
    const vb::CStrWriter german;
    EXPECT_EQ(german(QDate(2014, 6, 1)), "01.06.2014");
    EXPECT_EQ(german(QDate(2014, 6, 1)), "01.06.2014");
    EXPECT_EQ(german(QDate(2024, 12, 31)), "31.12.2024");
}

TEST_F(VbRuntime, RoundingIsHalfToEven)
{
    struct Case { double value; int digits; double result; };
    // A tie goes to the even digit: 0.125 gives 0.12 and 0.375 gives 0.38. The tie is judged on
    // the decimal value: 2.675 is stored slightly below itself in binary, yet it counts as a tie
    // and gives 2.68, just as 1.005 gives 1.
    const Case cases[] = {
        {2.5, 0, 2},      {3.5, 0, 4},       {-2.5, 0, -2},     {-1.5, 0, -2},
        {0.125, 2, 0.12}, {0.375, 2, 0.38},  {2.675, 2, 2.68},  {1234.5678, 2, 1234.57},
        {1.005, 2, 1},    {7, 2, 7},         {-0.4, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Round(c.value, c.digits), c.result) << c.value << " " << c.digits;

    EXPECT_EQ(CLng(2.5), 2);
    EXPECT_EQ(CLng(3.5), 4);
    EXPECT_EQ(CLng(-2.5), -2);
    EXPECT_EQ(CLng(QStringLiteral("2.5")), 2);
    // Text that is no number and a null value convert to 0 and raise no error.
    EXPECT_EQ(CLng(QStringLiteral("abc")), 0);
    EXPECT_EQ(CLng(QVariant()), 0);
    EXPECT_EQ(CLng(1e12), 2147483647) << "saturates at the Long range";
    EXPECT_EQ(CInt(1.5), 2);
    // True is -1 in VB, not 1 as in C++.
    EXPECT_EQ(CInt(true), -1);
    // Fix cuts towards zero and Int goes down to the next lower whole number, so they differ only
    // for negative fractions.
    EXPECT_DOUBLE_EQ(Fix(-2.7), -2);
    EXPECT_DOUBLE_EQ(Int(-2.7), -3);
    EXPECT_DOUBLE_EQ(CDbl(QStringLiteral("1,234.5")), 1234.5);
    setLocale(kGerman);
    EXPECT_DOUBLE_EQ(CDbl(QStringLiteral("1.234,5")), 1234.5);
}

TEST_F(VbRuntime, NumberPatterns)
{
    struct Case { QVariant value; const char* format; const char* us; const char* german; };
    // Format rounds halves away from zero, unlike Round: 2.5 gives 3 and -2.5 gives -3. A trailing
    // comma divides by a thousand, so 1234567 becomes 1234.567 and then 1,235. With # the decimal
    // point stays even if no digit follows, as in "5.". Sections split by semicolons serve
    // positive, negative and zero values, and the negative section supplies its own sign. Text
    // that is no number passes unchanged, and null gives empty text.
    const Case cases[] = {
        {1234567.891, "#,##0.00", "1,234,567.89", "1.234.567,89"},
        {-1234.5, "#,##0.00", "-1,234.50", "-1.234,50"},
        {1234.5, "Standard", "1,234.50", "1.234,50"},
        {0.5, "Standard", "0.50", "0,50"},
        {1234.5, "Fixed", "1234.50", "1234,50"},
        {0.256, "Percent", "25.60%", "25,60%"},
        {1234.5, "General Number", "1234.5", "1234,5"},
        {5, "##0", "5", "5"},
        {0, "##0", "0", "0"},
        {123456, "##0", "123456", "123456"},
        {2.5, "0.000", "2.500", "2,500"},
        {42, "00000", "00042", "00042"},
        {1234.5, "#,##0", "1,235", "1.235"},
        {2.5, "0", "3", "3"},
        {-2.5, "0", "-3", "-3"},
        {3.14159, "#0.00", "3.14", "3,14"},
        {0.125, "#0.00", "0.13", "0,13"},
        {2.675, "0.00", "2.68", "2,68"},
        {-0.001, "0.00", "0.00", "0,00"},
        {5, "#.##", "5.", "5,"},
        {0.5, "#.##", ".5", ",5"},
        {5.1, "0.0#", "5.1", "5,1"},
        {123456, "000-000", "123-456", "123-456"},
        {5, "0.00;(0.00)", "5.00", "5,00"},
        {-5, "0.00;(0.00)", "(5.00)", "(5,00)"},
        {0, "0.00;(0.00);\"zero\"", "zero", "zero"},
        {1234.5, "0.00E+00", "1.23E+03", "1,23E+03"},
        {0.000123, "0.00E+00", "1.23E-04", "1,23E-04"},
        {1234567, "#,##0,", "1,235", "1.235"},
        {12, "\"Qty: \"0", "Qty: 12", "Qty: 12"},
        {12, "\\#0", "#12", "#12"},
        {QStringLiteral("abc"), "0.00", "abc", "abc"},
        {QVariant(), "0.00", "", ""},
        {0, "Yes/No", "No", "No"},
        {-1, "Yes/No", "Yes", "Yes"},
        {true, "True/False", "True", "True"},
        {0, "On/Off", "Off", "Off"},
    };
    for (const Case& c : cases) {
        // Patterns are always written with the point for decimals and the comma for grouping; only
        // the output follows the locale. Running each case twice checks that.
        setLocale(kUs);
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.us))
            << c.format << " " << c.value.toString().toStdString();
        setLocale(kGerman);
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.german))
            << c.format << " " << c.value.toString().toStdString() << " (de)";
    }
    // Numeric text is read in the workstation's format before it is formatted.
    setLocale(kUs);
    EXPECT_EQ(Format(QStringLiteral("1234.5"), "#,##0.00"), "1,234.50");
    EXPECT_EQ(Format(QStringLiteral("1,234.5"), "Standard"), "1,234.50");
    setLocale(kGerman);
    // The text is read as 1234.5 under German rules, and the pattern has no grouping, so the
    // thousands mark disappears.
    EXPECT_EQ(Format(QStringLiteral("1.234,5"), "0.00"), "1234,50");
}

TEST_F(VbRuntime, DatePatterns)
{
    // The date is a Sunday and every part differs from the others, so a mixed-up day, month, hour,
    // minute or second shows in the result.
    const QDateTime sunday = at(2014, 6, 1, 14, 5, 9);
    struct Case { const char* format; const char* text; };
    // The letters mm mean minutes after an hour and months elsewhere, so HH:mm:mm writes the
    // minutes twice, while nn is minutes everywhere. Upper and lower case are alike except in the
    // AM/PM mark, which also switches h to twelve hours. Day 152 is 31+28+31+30+31 plus 1. Week 23
    // follows from weeks that start on Sunday, with 1 January in week 1.
    const Case cases[] = {
        {"dd mmm yyyy", "01 Jun 2014"},
        {"dd/mm/yyyy", "01/06/2014"},
        {"dd-mmm-yyyy", "01-Jun-2014"},
        {"mm/dd/yy", "06/01/14"},
        {"yyyy-MM-dd HH:mm:ss", "2014-06-01 14:05:09"},
        {"yyyy-MM-dd HH:mm:mm", "2014-06-01 14:05:05"},
        {"yyyymmdd", "20140601"},
        {"YYYYMMDDHH", "2014060114"},
        {"hh:mm:ss", "14:05:09"},
        {"hh:nn", "14:05"},
        {"h:nn AM/PM", "2:05 PM"},
        {"h:nn am/pm", "2:05 pm"},
        {"d/m/yy", "1/6/14"},
        {"dddd", "Sunday"},
        {"ddd", "Sun"},
        {"mmmm", "June"},
        {"q", "2"},
        {"w", "1"},
        {"y", "152"},
        {"ww", "23"},
        {"\"Date:\" dd", "Date: 01"},
        {"\\d\\d dd", "dd 01"},
        {"Short Date", "6/1/2014"},
        {"short date", "6/1/2014"},
        {"Short Time", "14:05"},
        {"Medium Date", "01-Jun-14"},
        {"Long Date", "Sunday, June 1, 2014"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(sunday, QString::fromUtf8(c.format)), QString::fromUtf8(c.text)) << c.format;

    EXPECT_TRUE(Format(sunday, "General Date").startsWith("6/1/2014 2:05:09"));
    EXPECT_TRUE(Format(sunday, "Long Time").startsWith("2:05:09"));
    EXPECT_EQ(Format(QDate(2014, 6, 1), "General Date"), "6/1/2014");
    // Text holding a date and a date serial are dates to a date format; other text stays.
    EXPECT_EQ(Format(QStringLiteral("2014-06-01"), "dd mmm yyyy"), "01 Jun 2014");
    // 41791 is the number of days from 30 December 1899 to 1 June 2014.
    EXPECT_EQ(Format(41791, "yyyy-mm-dd"), "2014-06-01");
    EXPECT_EQ(Format(QStringLiteral("abc"), "dd/mm/yyyy"), "abc");
    EXPECT_EQ(Format(QStringLiteral("abc"), "Short Date"), "abc");

    // "/" in a pattern is the workstation's date separator, as the VB run-time writes it.
    setLocale(kGerman);
    EXPECT_EQ(Format(sunday, "dd/mm/yyyy"), "01.06.2014");
    EXPECT_EQ(Format(sunday, "Short Date"), "01.06.2014");
    // Unlike the slash, the hyphen is written as it stands in every locale.
    EXPECT_EQ(Format(sunday, "yyyy-MM-dd"), "2014-06-01");
    setLocale(kBritish);
    EXPECT_EQ(Format(sunday, "Short Date"), "01/06/2014");
}

TEST_F(VbRuntime, DateSerialCarries)
{
    struct Case { int y, m, d; QDate expected; };
    // Months and days outside their range carry over: month 0 is December of the year before, day
    // 0 the last day of the month before, and day -1 the day before that. Years 0 to 29 mean 2000
    // to 2029, and 30 to 99 mean 1930 to 1999. A result past 9999 is a null date, also when only
    // the carry gets there, as with month 13 of 9999.
    const Case cases[] = {
        {2014, 13, 1, QDate(2015, 1, 1)},   {2014, 0, 1, QDate(2013, 12, 1)},
        {2014, 3, 0, QDate(2014, 2, 28)},   {2016, 3, 0, QDate(2016, 2, 29)},
        {2014, 1, -1, QDate(2013, 12, 30)}, {2014, 1, 32, QDate(2014, 2, 1)},
        {2014, -1, 1, QDate(2013, 11, 1)},  {2014, 25, 1, QDate(2016, 1, 1)},
        {14, 6, 1, QDate(2014, 6, 1)},      {29, 1, 1, QDate(2029, 1, 1)},
        {30, 1, 1, QDate(1930, 1, 1)},      {99, 12, 31, QDate(1999, 12, 31)},
        {10000, 1, 1, QDate()},             {9999, 13, 1, QDate()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateSerial(c.y, c.m, c.d), c.expected) << c.y << "-" << c.m << "-" << c.d;
}

TEST_F(VbRuntime, DateAddByUnit)
{
    struct Case { const char* unit; double n; QDateTime from; QDateTime expected; };
    // Adding months, quarters or years keeps the day but limits it to the length of the target
    // month, so 31 January plus one month is 28 February. Both y and w add days, and only ww adds
    // weeks. A fractional count is rounded first, so 1.5 days adds 2. An unknown unit or a year
    // past 9999 gives an invalid date.
    const Case cases[] = {
        {"m", 1, at(2014, 1, 31), at(2014, 2, 28)},
        {"M", -1, at(2014, 3, 31), at(2014, 2, 28)},
        {"yyyy", 1, at(2016, 2, 29), at(2017, 2, 28)},
        {"q", 1, at(2014, 11, 15), at(2015, 2, 15)},
        {"d", -1, at(2014, 3, 1, 8, 0), at(2014, 2, 28, 8, 0)},
        {"y", 1, at(2014, 12, 31), at(2015, 1, 1)},
        {"w", 1, at(2014, 6, 1), at(2014, 6, 2)},
        {"ww", 2, at(2014, 6, 1), at(2014, 6, 15)},
        {"h", 25, at(2014, 6, 1, 10), at(2014, 6, 2, 11)},
        {"n", -30, at(2014, 6, 1, 0, 10), at(2014, 5, 31, 23, 40)},
        {"s", 3600, at(2014, 6, 1, 10), at(2014, 6, 1, 11)},
        {"d", 1.5, at(2014, 6, 1), at(2014, 6, 3)},
        {"x", 1, at(2014, 6, 1), QDateTime()},
        {"yyyy", 9000, at(2014, 6, 1), QDateTime()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateAdd(QString::fromLatin1(c.unit), c.n, c.from), c.expected) << c.unit << " " << c.n;
    // An invalid start date stays invalid and is not treated as day zero.
    EXPECT_FALSE(DateAdd("d", 1, QDateTime()).isValid());
}

TEST_F(VbRuntime, WallClockTimesInADaylightSavingGapExist)
{
    const QTimeZone berlin("Europe/Berlin");
    if (!berlin.isValid())
        GTEST_SKIP() << "no time zone data";
    // On this night Berlin clocks jumped from 02:00 to 03:00, so 02:30 did not exist there. The
    // arithmetic must work on the wall clock: 01:30 plus an hour reads 02:30, whereas adding
    // elapsed time in that zone would read 03:30.
    const QDateTime before(QDate(2014, 3, 30), QTime(1, 30), berlin);
    const QDateTime inGap = DateAdd("h", 1, before);
    ASSERT_TRUE(inGap.isValid());
    EXPECT_EQ(Format(inGap, "yyyy-mm-dd hh:nn"), "2014-03-30 02:30");
    EXPECT_EQ(DateDiff("n", before, inGap), 60);
    // Half an hour after 02:30 is 03:00, so the gap is not skipped in a second step either.
    EXPECT_EQ(DateAdd("n", 30, inGap).time(), QTime(3, 0));
}

TEST_F(VbRuntime, DateDiffCountsBoundariesCrossed)
{
    struct Case { const char* unit; QDateTime a; QDateTime b; long long expected; };
    // The result counts calendar boundaries, not elapsed time: 23:59 to 00:01 is one day, but
    // 10:00 to 10:59 is no hour. The unit w is the exception and counts full spans of seven days,
    // so 13 days give 1, or -1 backwards. The unit ww counts the Sundays reached. An unknown unit
    // gives 0.
    const Case cases[] = {
        {"d", at(2014, 6, 1, 23, 59), at(2014, 6, 2, 0, 1), 1},
        {"d", at(2014, 6, 2), at(2014, 6, 1), -1},
        {"y", at(2014, 1, 1), at(2015, 1, 1), 365},
        {"h", at(2014, 6, 1, 10, 59), at(2014, 6, 1, 11, 1), 1},
        {"h", at(2014, 6, 1, 10, 0), at(2014, 6, 1, 10, 59), 0},
        {"n", at(2014, 6, 1, 10, 0, 59), at(2014, 6, 1, 10, 1, 0), 1},
        {"s", at(2014, 6, 1, 10), at(2014, 6, 1, 11), 3600},
        {"m", at(2014, 1, 31), at(2014, 2, 1), 1},
        {"yyyy", at(2014, 12, 31), at(2015, 1, 1), 1},
        {"q", at(2014, 3, 31), at(2014, 4, 1), 1},
        {"w", at(2014, 6, 1), at(2014, 6, 14), 1},
        {"w", at(2014, 6, 14), at(2014, 6, 1), -1},
        {"ww", at(2014, 6, 7), at(2014, 6, 8), 1},   // Saturday to Sunday
        {"ww", at(2014, 6, 1), at(2014, 6, 7), 0},   // Sunday to Saturday
        {"bogus", at(2014, 6, 1), at(2015, 6, 1), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateDiff(QString::fromLatin1(c.unit), c.a, c.b), c.expected) << c.unit;
}

TEST_F(VbRuntime, SerialsAndWeekdays)
{
    EXPECT_DOUBLE_EQ(DateToSerial(at(2014, 6, 1)), 41791);
    EXPECT_DOUBLE_EQ(DateToSerial(at(1899, 12, 30, 12)), 0.5);
    // For dates before day zero the whole part counts days backwards, but the fraction still runs
    // forward from midnight. So 06:00 on 29 December is -1 and a quarter, written -1.25, and not
    // -0.75.
    EXPECT_DOUBLE_EQ(DateToSerial(at(1899, 12, 29, 6)), -1.25);
    EXPECT_EQ(SerialToDate(-1.25), at(1899, 12, 29, 6));
    EXPECT_EQ(SerialToDate(41791.5), at(2014, 6, 1, 12));
    // A serial far outside the calendar gives an invalid date and does not wrap round.
    EXPECT_FALSE(SerialToDate(1e12).isValid());
    // Weekdays run from 1 for Sunday to 7 for Saturday.
    EXPECT_EQ(Weekday(QDate(2014, 6, 1)), 1);
    EXPECT_EQ(Weekday(QDate(2014, 6, 7)), 7);
}

TEST_F(VbRuntime, ReadingDates)
{
    struct Case { QLocale locale; const char* text; QDateTime expected; };
    // Two-digit years follow the same split as in DateSerial, so 45 is 1945. A time alone falls on
    // 30 December 1899, which is serial 0. Swapping day and month rescues 13/1/2014 but not
    // 2/30/2014, which is invalid either way. Plain numbers in text, such as 12 or 1.5, are not
    // dates.
    const Case cases[] = {
        {kUs, "6/1/2014", at(2014, 6, 1)},
        {kUs, "6/1/14", at(2014, 6, 1)},
        {kUs, "6/1/45", at(1945, 6, 1)},
        {kUs, "2014-06-01", at(2014, 6, 1)},
        {kUs, "2014/06/01", at(2014, 6, 1)},
        {kUs, "2014-06-01 10:30:15", at(2014, 6, 1, 10, 30, 15)},
        {kUs, "2014-06-01T10:30", at(2014, 6, 1, 10, 30)},
        {kUs, "01 Jun 2014", at(2014, 6, 1)},
        {kUs, "1-jun-2014", at(2014, 6, 1)},
        {kUs, "June 1, 2014", at(2014, 6, 1)},
        {kUs, "6/1/2014 2:05 PM", at(2014, 6, 1, 14, 5)},
        {kUs, "10:30", at(1899, 12, 30, 10, 30)},
        {kUs, "13/1/2014", at(2014, 1, 13)},   // swapped as the VB run-time does
        {kUs, "2/30/2014", QDateTime()},
        {kUs, "abc", QDateTime()},
        {kUs, "", QDateTime()},
        {kUs, "12", QDateTime()},
        {kUs, "1.5", QDateTime()},
        {kUs, "2014-06-01 25:00", QDateTime()},
        {kUs, "1 Foo 2014", QDateTime()},
        {kGerman, "01.06.2014", at(2014, 6, 1)},
        {kGerman, "1.6.14 10:30", at(2014, 6, 1, 10, 30)},
        {kBritish, "01/06/2014", at(2014, 6, 1)},
    };
    for (const Case& c : cases) {
        setLocale(c.locale);
        const QString text = QString::fromUtf8(c.text);
        // Both functions must agree on each text: where IsDate says no, CDate returns an invalid
        // date.
        EXPECT_EQ(IsDate(text), c.expected.isValid()) << c.text;
        EXPECT_EQ(CDate(text), c.expected) << c.text;
    }
    EXPECT_TRUE(IsDate(QDate(2014, 6, 1)));
    // IsDate rejects a number, although CDate accepts one as a serial, as the last check shows.
    EXPECT_FALSE(IsDate(QVariant(5)));
    EXPECT_FALSE(IsDate(QVariant()));
    EXPECT_EQ(CDate(41791), at(2014, 6, 1));
}

TEST_F(VbRuntime, LikeMatchesWithoutRegardToCase)
{
    struct Case { const char* text; const char* pattern; bool match; };
    // The pattern has to cover the whole text, so abcd does not match abc. A # stands for one
    // digit, and * also matches nothing. Inside brackets * and - are plain characters, ! negates
    // the set, an empty pair matches nothing at all, and a bracket that is never closed stands for
    // itself.
    const Case cases[] = {
        {"abc", "a?c", true},       {"ABC", "a*", true},          {"a1c", "a#c", true},
        {"abc", "a#c", false},      {"b", "[a-c]", true},         {"B", "[a-c]", true},
        {"d", "[!a-c]", true},      {"b", "[!a-c]", false},       {"", "*", true},
        {"abc", "*c", true},        {"abc", "*b", false},         {"a*c", "a[*]c", true},
        {"abc", "a[*]c", false},    {"a-b", "a[-]b", true},       {"abc", "abc", true},
        {"abcd", "abc", false},     {"ab", "abc", false},         {"pck001.csv", "PCK*.CSV", true},
        {"PCK001.TXT", "PCK*.CSV", false}, {"x[y", "x[y", true},  {"a12", "a##", true},
        {"a1", "a##", false},       {"aXbXc", "a*b*c", true},     {"ab", "a[]b", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Like(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.match)
            << c.text << " Like " << c.pattern;
}

TEST_F(VbRuntime, StringFunctionsAreOneBased)
{
    // Only spaces are trimmed: the tab stays, and it also protects the spaces to its left.
    EXPECT_EQ(Trim("  a b \t "), "a b \t");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim("  a "), "  a");
    EXPECT_EQ(Left("abc", 5), "abc");
    EXPECT_EQ(Left("abc", 0), "");
    // Lengths below zero give empty text and no error, as Space does below.
    EXPECT_EQ(Left("abc", -1), "");
    EXPECT_EQ(Right("abc", 2), "bc");
    EXPECT_EQ(Mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(Mid("abc", 2), "bc");
    EXPECT_EQ(Mid("abc", 5), "");
    EXPECT_EQ(InStr("abcabc", "c"), 3);
    // The position is counted from the start of the text, not from the place where the search
    // begins.
    EXPECT_EQ(InStr("abcabc", "c", 4), 6);
    // InStr respects case, unlike Like. Zero means not found, which is free for that use because
    // positions start at 1.
    EXPECT_EQ(InStr("abc", "C"), 0);
    EXPECT_EQ(InStr("abc", ""), 1);
    EXPECT_EQ(InStr("abc", "a", 5), 0);
    EXPECT_EQ(InStr("", "a"), 0);
    EXPECT_EQ(InStrRev("abcabc", "b"), 5);
    EXPECT_EQ(InStrRev("abc", "x"), 0);
    EXPECT_EQ(Replace("a.b.c", ".", "-"), "a-b-c");
    EXPECT_EQ(Replace("abc", "", "-"), "abc");
    EXPECT_EQ(UCase("abc"), "ABC");
    EXPECT_EQ(LCase("ABC"), "abc");
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(Space(-1), "");
    EXPECT_EQ(String(3, u'x'), "xxx");
    EXPECT_EQ(Asc("A"), 65);
    EXPECT_EQ(Asc(""), 0);
    // Codes above 127 follow the Windows-1252 code page and not Unicode: the euro sign is 128, and
    // 149 is the bullet.
    EXPECT_EQ(Asc(QString(QChar(0x20AC))), 128);
    EXPECT_EQ(Chr(65), "A");
    EXPECT_EQ(Chr(149), QString(QChar(0x2022)));
    // The null character is a real character, so the text has length 1 and is not empty.
    EXPECT_EQ(Chr(0).size(), 1);
}

TEST_F(VbRuntime, SeparatorsFollowTheLocale)
{
    EXPECT_EQ(decimalSeparator(), ".");
    EXPECT_EQ(thousandSeparator(), ",");
    // The pattern uses Qt's letters, with a capital M for months, and a four-digit year, in line
    // with the dates CStr writes above.
    EXPECT_EQ(shortDateFormat(), "M/d/yyyy");
    setLocale(kGerman);
    EXPECT_EQ(decimalSeparator(), ",");
    EXPECT_EQ(thousandSeparator(), ".");
    EXPECT_EQ(shortDateFormat(), "dd.MM.yyyy");
}
