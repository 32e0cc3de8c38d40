/*
 * Checks how values become literals in the text of a server call, how a literal joins a
 * procedure's name, and how numbers and amounts are shown. Many tests hand a table of value, type
 * and expected literal to expectLiterals, which runs Sql_Value on each row. Results depend on the
 * locale and separator globals that workstation sets: the fixture starts each test on US English,
 * and a switch to German holds for the rest of that test. Two tests also parse the text with
 * server::parseCallText, to see what is received. One test needs no fixture and scans the source
 * folders for names joined to arguments by hand.
 */
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Station.h"
#include "server/CallText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// The separators start-up fixes for a workstation of the given locale.
void workstation(const QLocale& locale)
{
    // The run-time locale and the globals come from the same locale, so code that reads either one
    // sees the same separators.
    vb::setLocale(locale);
    g_sQuote = QStringLiteral("'");
    g_sDecimalSep = locale.decimalPoint();
    g_sThousandSep = locale.groupSeparator();
    // The plain point is in the list for each locale, next to the locale's own signs. US English
    // adds "," and "."; German adds "." and ",".
    g_sNumericChars = QStringLiteral("1234567890-.") + g_sThousandSep + g_sDecimalSep;
}

// A test that changes the locale needs no clean-up of its own: SetUp sets the locale and the
// separators again before the next test.
class SqlText : public ::testing::Test {
protected:
    void SetUp() override { workstation(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { platform::resetWorkstationLocale(); }
};

// The literal is compared character by character, so a leading blank counts, and so does the
// difference between NULL and null.
struct Case {
    QVariant value;
    const char* type;
    const char* literal;
};

// Rows are checked with EXPECT, so one wrong row does not hide the ones after it. The message
// carries value and type because a failure in any row is reported at the same line.
void expectLiterals(const std::initializer_list<Case>& cases)
{
    for (const Case& c : cases) {
        EXPECT_EQ(Sql_Value(c.value, QString::fromLatin1(c.type)), QString::fromUtf8(c.literal))
            << "value [" << c.value.toString().toStdString() << "] type " << c.type;
    }
}

} // namespace

// The type letter works in either case, and the literal starts with a blank of its own. Outer
// blanks are cut but a tab stays. Doubling goes by the apostrophe: the two in x''-- become four. A
// text that begins with character zero gives a lower-case null instead of a quoted text.
TEST_F(SqlText, TextLiterals)
{
    expectLiterals({
        // Apostrophes go doubled: the server stores the text as typed.
        {QStringLiteral("O'Brien"), "c", " N'O''Brien'"},
        {QStringLiteral("'quoted'"), "C", " N'''quoted'''"},
        {QStringLiteral("  abc  "), "C", " N'abc'"},
        {QStringLiteral("a, b); drop"), "C", " N'a, b); drop'"},
        {QStringLiteral("x''--"), "C", " N'x''''--'"},
        {QString(QChar(0)) + QStringLiteral("abc"), "C", "null"},
        {42, "C", " N'42'"},
        {QStringLiteral("\tx"), "C", " N'\tx'"},
    });
}

// Blank text is NULL for each listed type. A null variant is NULL too, except for PALLET, where it
// gives an empty text.
TEST_F(SqlText, EmptyAndNullValues)
{
    for (const char* type : {"C", "N", "DATE", "PALLET", "PALLET_IND", "YYMMDD", "N(15,2)", "D", "Q"}) {
        const QString t = QString::fromLatin1(type);
        EXPECT_EQ(Sql_Value(QStringLiteral("   "), t), "NULL") << type;
        // A null QString inside a variant still counts as blank text, not as a null variant, so
        // PALLET gives NULL here and an empty text in the next two checks.
        EXPECT_EQ(Sql_Value(QString(), t), "NULL") << type;
        EXPECT_EQ(Sql_Value(QVariant(), t), t == u"PALLET" ? "" : "NULL") << type;
        EXPECT_EQ(Sql_Value(QVariant(QMetaType(QMetaType::QString)), t), t == u"PALLET" ? "" : "NULL")
            << "a database null, " << type;
    }
}

// The digits are passed on as text, so 1,234.50 loses its comma but keeps the last zero. A
// trailing minus moves to the front, 12- becoming -12, and the exponent letter D becomes E. A text
// that is not a number as a whole, such as 12 kg, gives null rather than its leading digits; a
// boolean gives null as well.
TEST_F(SqlText, Numbers)
{
    expectLiterals({
        {QStringLiteral("1,234.50"), "N", "1234.50"},
        {QStringLiteral("abc"), "N", "null"},
        {QStringLiteral("12 kg"), "N", "null"},
        {1234.5, "n", "1234.5"},
        {42, "N", "42"},
        {-1, "N", "-1"},
        {QStringLiteral(" 7 "), "N", "7"},
        {QStringLiteral("12-"), "N", "-12"},
        {QStringLiteral("+3"), "N", "+3"},
        {QStringLiteral("1e3"), "N", "1e3"},
        {QStringLiteral("2D2"), "N", "2E2"},
        {QStringLiteral("1;drop"), "N", "null"},
        {true, "N", "null"},
    });
}

// With the comma as decimal sign, 1.234 is read as 1234 because its point groups three digits,
// while 12.5 stays 12.5. In 1,234.5 the point follows the decimal comma, which fits neither form,
// so the result is null. The literal itself has a decimal point whatever the locale.
TEST_F(SqlText, NumbersOnACommaDecimalWorkstation)
{
    workstation(QLocale(QLocale::German, QLocale::Germany));
    expectLiterals({
        {QStringLiteral("1.234,50"), "N", "1234.50"},
        {QStringLiteral("1,5"), "N", "1.5"},
        {1234.5, "N", "1234.5"},
        {QStringLiteral("1,234.5"), "N", "null"},
        // Numbers are read by the workstation's separators; a "." that does not group
        // whole digits by three is the plain form's point.
        {QStringLiteral("1.234,5"), "D", "1234.5"},
        {QStringLiteral("1.234,5"), "D(15,2)", "1234.5"},
        {QStringLiteral("12,5"), "D", "12.5"},
        {QStringLiteral("12.5"), "D", "12.5"},
        {QStringLiteral("12.5"), "N", "12.5"},
        {QStringLiteral("1.234.567,25"), "N", "1234567.25"},
        {QStringLiteral("1.234"), "N", "1234"},
        {QStringLiteral("-0,5"), "D", "-0.5"},
        {QStringLiteral("ABC"), "D", "ABC"},
    });
}

// The last character is split off as an indicator. P123450 gives the pallet P12345 and the
// indicator N for its 0; P123451 gives Y. A single character leaves no pallet, so both types give
// NULL. Leading zeros survive, 00123450 becoming 0012345.
TEST_F(SqlText, Pallets)
{
    expectLiterals({
        {QStringLiteral("P123450"), "PALLET", "P12345"},
        {QStringLiteral("P123450"), "PALLET_IND", "N"},
        {QStringLiteral("P123451"), "PALLET_IND", "Y"},
        {QStringLiteral("P"), "PALLET", "NULL"},
        {QStringLiteral("P"), "PALLET_IND", "NULL"},
        {QStringLiteral("00123450"), "PALLET", "0012345"},
        // Anything but a plain word or number goes as text: it reaches the server whole.
        {QStringLiteral("PAL-0010"), "pallet", " N'PAL-001'"},
        {QStringLiteral("2014/06.A_10"), "PALLET", " N'2014/06.A_1'"},
        {QStringLiteral("AB--10"), "PALLET", " N'AB--1'"},
        {QStringLiteral("X' OR 1=10"), "PALLET", " N'X'' OR 1=1'"},
        {QStringLiteral("A/*0"), "PALLET", " N'A/*'"},
        {QStringLiteral("A B0"), "PALLET", " N'A B'"},
        {QStringLiteral("A,B0"), "PALLET", " N'A,B'"},
        {QStringLiteral("-P10"), "PALLET", " N'-P1'"},
        {QStringLiteral("123ABC0"), "PALLET", " N'123ABC'"},
        // A pallet typed NULL is a pallet called NULL.
        {QStringLiteral("NULL0"), "PALLET", " N'NULL'"},
        {QStringLiteral("null0"), "PALLET", " N'null'"},
        {QStringLiteral("Default0"), "PALLET", " N'Default'"},
    });
}

// Every PALLET and "D" literal reads on the server as one value holding what was typed;
// only the null and blank values are NULL.
TEST_F(SqlText, BareTypesReachTheServerWhole)
{
    struct Sent {
        const char* value;
        const char* type;
        const char* received; // nullptr: NULL
    };
    const Sent cases[] = {
        {"P123450", "PALLET", "P12345"},
        {"PAL-0010", "PALLET", "PAL-001"},
        {"2014/06.A_10", "PALLET", "2014/06.A_1"},
        {"NULL0", "PALLET", "NULL"},
        {"O'Hare-10", "PALLET", "O'Hare-1"},
        {"123ABC0", "PALLET", "123ABC"},
        {"P", "PALLET", nullptr},
        {"  ", "PALLET", nullptr},
        {"1,234.5", "D", "1234.5"},
        {"A-1", "D", "A-1"},
        {"x;drop", "D", "x;drop"},
        {"null", "D", "null"},
        {"12-", "D(15,2)", "-12"},
        {",", "D", nullptr},
    };
    for (const Sent& c : cases) {
        // The name p turns the literal into a whole call that can be parsed. The blank after it is
        // needed because a bare literal such as P12345 brings none.
        const QString text = QStringLiteral("p ") + Sql_Value(QString::fromUtf8(c.value), QString::fromLatin1(c.type));
        server::ParsedCall call;
        server::CallTextError error;
        // A failed parse must end the test here, since the lines below read the parsed arguments.
        ASSERT_TRUE(server::parseCallText(text, &call, &error))
            << text.toStdString() << ": " << error.message.toStdString();
        // Exactly one argument shows that no comma, quote or semicolon in the value has split it,
        // and makes the access to element 0 valid.
        ASSERT_EQ(call.arguments.size(), 1) << text.toStdString();
        const server::CallArgument& argument = call.arguments[0];
        if (!c.received) {
            EXPECT_EQ(argument.kind, server::CallArgument::Kind::Null) << text.toStdString();
            continue;
        }
        // The kind is checked apart from the text because NULL0 must arrive as a text reading
        // NULL, not as a null value.
        EXPECT_NE(argument.kind, server::CallArgument::Kind::Null) << text.toStdString();
        EXPECT_EQ(argument.text, QString::fromUtf8(c.received)) << text.toStdString();
    }
}

// The type says where year, month and day stand in the text, and these literals have no leading
// blank. Two-digit years fall in either century: 14 is 2014, 99 is 1999. Parts out of range carry
// over: month 13 of 2014 is January 2015, and day 0 of March 2014 is 28 February. 99999999 would
// carry past the year 9999 and gives NULL.
TEST_F(SqlText, DateLayouts)
{
    expectLiterals({
        {QStringLiteral("140601"), "YYMMDD", "{d'2014-06-01'}"},
        {QStringLiteral("01/06/14"), "DD/MM/YY", "{d'2014-06-01'}"},
        {QStringLiteral("2014-06-01"), "YYYY-MM-DD", "{d'2014-06-01'}"},
        {QStringLiteral("2014-06-01"), "yyyy-MM-dd", "{d'2014-06-01'}"},
        {QStringLiteral("2014/06/01"), "YYYY/MM/DD", "{d'2014-06-01'}"},
        {QStringLiteral("14-06-01"), "YY-MM-DD", "{d'2014-06-01'}"},
        {QStringLiteral("14/06/01"), "YY/MM/DD", "{d'2014-06-01'}"},
        {QStringLiteral("06/01/14"), "MM/DD/YY", "{d'2014-06-01'}"},
        {QStringLiteral("06/01/2014"), "MM/DD/YYYY", "{d'2014-06-01'}"},
        {QStringLiteral("20140601"), "YYYYMMDD", "{d'2014-06-01'}"},
        {QStringLiteral("99-12-31"), "YY-MM-DD", "{d'1999-12-31'}"},
        {QStringLiteral("20141301"), "YYYYMMDD", "{d'2015-01-01'}"},
        {QStringLiteral("20140300"), "YYYYMMDD", "{d'2014-02-28'}"},
        // No digits read as 0: year 2000, month 0 and day 0 carry back.
        {QStringLiteral("abcdefgh"), "YYYYMMDD", "{d'1999-11-30'}"},
        {QStringLiteral("99999999"), "YYYYMMDD", "NULL"},
    });
}

// DATE reads the text as a date by the workstation's locale, drops a time of day, and puts a blank
// before the literal. Unlike the layouts above, it does not carry over: 2014-02-30 gives NULL.
TEST_F(SqlText, Dates)
{
    expectLiterals({
        {QStringLiteral("2014-06-01"), "DATE", " {d'2014-06-01'}"},
        {QStringLiteral("6/1/2014"), "date", " {d'2014-06-01'}"},
        {QStringLiteral("01 Jun 2014"), "DATE", " {d'2014-06-01'}"},
        {QDate(2014, 6, 1), "DATE", " {d'2014-06-01'}"},
        {QDateTime(QDate(2014, 6, 1), QTime(23, 59)), "DATE", " {d'2014-06-01'}"},
        {QStringLiteral("not a date"), "DATE", "NULL"},
        {QStringLiteral("2014-02-30"), "DATE", "NULL"},
        {QString(QChar(0)) + QStringLiteral("x"), "DATE", "null"},
    });
    // The switch comes after the US rows, since 6/1/2014 there is expected to read month first.
    workstation(QLocale(QLocale::German, QLocale::Germany));
    expectLiterals({{QStringLiteral("01.06.2014"), "DATE", " {d'2014-06-01'}"}});
}

// N(15,2) takes plain digits and sets the point itself, two places from the right: 12345 gives
// 123.45, and 5 is filled up with zeros to 0.05. A sign stays outside this, so -5 gives -0.05. A
// text with its own comma or point gives null. Seven decimals still work; eight give NULL.
TEST_F(SqlText, ImpliedDecimalsAndDecimalText)
{
    // The D rows keep the point as typed and send other text too, bare or quoted. Commas are taken
    // out first, so "1, 2" is sent as 1 2 and a lone comma leaves nothing and gives NULL.
    expectLiterals({
        {QStringLiteral("12345"), "N(15,2)", "123.45"},
        {QStringLiteral("12345"), "N(15,0)", "12345"},
        {QStringLiteral("45"), "N(15,2)", "0.45"},
        {QStringLiteral("5"), "N(15,2)", "0.05"},
        {QStringLiteral("12345"), "N(15,7)", "0.0012345"},
        {QStringLiteral("-12345"), "N(15,2)", "-123.45"},
        {QStringLiteral("-5"), "N(15,2)", "-0.05"},
        {QStringLiteral("12345-"), "N(15,2)", "-123.45"},
        {QStringLiteral("abc"), "N(15,2)", "null"},
        {QStringLiteral("1,234"), "N(15,2)", "null"},
        {QStringLiteral("12.5"), "N(15,2)", "null"},
        {QStringLiteral("12345"), "N(15,8)", "NULL"},
        {QStringLiteral("1,234.5"), "D(15,2)", "1234.5"},
        {QStringLiteral("1,234.5"), "D", "1234.5"},
        {QStringLiteral("ABC"), "d", "ABC"},
        {QStringLiteral("1, 2"), "D", " N'1 2'"},
        {QStringLiteral("x;drop"), "D", " N'x;drop'"},
        {QStringLiteral("NULL"), "D", " N'NULL'"},
        {QStringLiteral(","), "D", "NULL"},
    });
}

// An unknown type raises no error, so a misspelt one sends NULL in place of the value.
TEST_F(SqlText, UnknownTypes)
{
    expectLiterals({
        {QStringLiteral("abc"), "XYZ", "NULL"},
        {QStringLiteral("abc"), "", "NULL"},
        {QStringLiteral("abc"), "D(15,9)", "NULL"},
    });
}

// One blank is written here after the name and after each comma, and a text literal adds its own.
// The number -1 brings none, so it has a single blank before it.
TEST_F(SqlText, CallTextHasTwoBlanksBeforeText)
{
    const QString call = QStringLiteral("ins_application_log ") + Sql_Value(QStringLiteral("DEBUG"), "C")
                       + ", " + Sql_Value(-1, "N") + ", " + Sql_Value(QStringLiteral("a"), "C") + ", "
                       + Sql_Value(QStringLiteral("b"), "C");
    EXPECT_EQ(call, "ins_application_log  N'DEBUG', -1,  N'a',  N'b'");
}

// A name written straight before its arguments: the text literal's own blank separates
// them, and a first argument without one (a blank value's NULL, a number, a date) still
// gets exactly one, so the call names the procedure it means.
TEST_F(SqlText, CallTextKeepsTheNameApartFromAnyFirstArgument)
{
    const struct {
        QVariant first;
        const char* type;
        const char* sent;
    } cases[] = {
        {QStringLiteral("DEMO"), "C", "clear_log_manual N'DEMO',  N'ADMIN'"},
        {QString(), "C", "clear_log_manual NULL,  N'ADMIN'"},
        {QStringLiteral("   "), "C", "clear_log_manual NULL,  N'ADMIN'"},
        {QStringLiteral("12"), "N", "clear_log_manual 12,  N'ADMIN'"},
        {QStringLiteral("x"), "N", "clear_log_manual null,  N'ADMIN'"},
        {QDate(2026, 12, 20), "DATE", "clear_log_manual {d'2026-12-20'},  N'ADMIN'"},
    };
    for (const auto& c : cases) {
        // The first argument goes through Call_Text and the second is joined by hand, which is why
        // N'ADMIN' has two blanks before it in each expected text.
        const QString sent = Call_Text(QStringLiteral("clear_log_manual"), Sql_Value(c.first, QString::fromLatin1(c.type)))
                           + QStringLiteral(", ") + Sql_Value(QStringLiteral("ADMIN"), QStringLiteral("C"));
        EXPECT_EQ(sent, QString::fromLatin1(c.sent));
        server::ParsedCall call;
        server::CallTextError error;
        ASSERT_TRUE(server::parseCallText(sent, &call, &error)) << sent.toStdString();
        // The parsed name is compared because a name run together with its first value, such as
        // clear_log_manualNULL, could still be a well-formed call.
        EXPECT_EQ(call.name, "clear_log_manual") << sent.toStdString();
        EXPECT_EQ(call.arguments.size(), 2) << sent.toStdString();
    }
    // A name the screen writes with its own blank keeps it, and a call without arguments is its name.
    EXPECT_EQ(Call_Text(QStringLiteral("reverse_trx_do "), Sql_Value(QStringLiteral("A"), "C")), "reverse_trx_do  N'A'");
    EXPECT_EQ(Call_Text(QStringLiteral("exec about_system"), QString()), "exec about_system");
}

// No screen glues a procedure's name to an argument literal by hand: a blank first value
// would turn "name N'x'" into "nameNULL" and the user would get a run-time error box.
// Such calls go through Call_Text.
TEST(CallTextSources, NoNameIsGluedToAnArgumentByHand)
{
    const QString root = QStringLiteral(TORVEKA_SOURCE_DIR);
    // A procedure-like literal (an underscore inside it, not a prefix ending in one)
    // straight followed by "+" and anything but more literal text; or a name held in a
    // variable followed by an argument.
    static const QRegularExpression glued(
        QStringLiteral(R"re("(?:exec )?[A-Za-z]\w*_\w*[A-Za-z0-9]"\)?\s*\+\s*(?!"|QStringLiteral\(|QLatin1|QString::|u'|k[A-Z]))re"));
    // Finds a variable or member called procedure that is joined to something starting with a
    // letter, digit or underscore. For example, procedure + Sql_Value(x) is a hit, while a text
    // literal or "arguments;" after the plus is passed over.
    static const QRegularExpression held(
        QStringLiteral(R"re(\b(?:procedure|kind(?:\.|->)procedure)\)*\s*\+\s*(?!"|QStringLiteral\(|QLatin1|u'|arguments;)\w)re"));
    // Just these folders and their subfolders are read, so a new source folder has to be added
    // here to be covered.
    const QStringList folders{"framework", "shell", "lookups", "reports", "interfaces", "config", "products",
                              "parties", "receiving", "inbound", "stock", "tasks", "sales_orders", "delivery",
                              "packing", "shipping", "queries", "admin", "billing", "accounting",
                              "customer_service", "assets", "trips_yard", "kpi", "controls", "platform", "app"};
    int files = 0;
    QStringList found;
    for (const QString& folder : folders) {
        QDirIterator it(root + u'/' + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // Counted after the file has opened, so unreadable files do not help to reach the
            // minimum below.
            ++files;
            const QString text = QString::fromUtf8(file.readAll());
            // Both patterns run over the whole text instead of line by line, so a join broken
            // across two lines is found too.
            for (const QRegularExpression* re : {&glued, &held}) {
                for (auto m = re->globalMatch(text); m.hasNext();) {
                    const QRegularExpressionMatch hit = m.next();
                    const int line = int(text.left(hit.capturedStart()).count(u'\n')) + 1;
                    // Cuts off the root and the slash after it, leaving a path such as
                    // shell/name.cpp.
                    const QString where = path.mid(root.size() + 1) + u':' + QString::number(line);
                    found << where + u' ' + hit.captured().simplified();
                }
            }
        }
    }
    // Without this check a wrong root would find no files, leave the list empty and let the test
    // pass.
    ASSERT_GT(files, 500) << "the sources were not found under " << TORVEKA_SOURCE_DIR;
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

TEST_F(SqlText, FormatNumberTextKeepsTheFirstValuesDecimals)
{
    // The same variable goes through the calls on purpose. The null value leaves it open, 1,234.56
    // fixes it at two decimals, and later values follow: 7.1 is filled up to 7.10 and 7.125 is
    // rounded to 7.13.
    QString format;
    EXPECT_EQ(Format_Number_Text(QVariant(), format), "");
    EXPECT_EQ(Format_Number_Text(QStringLiteral("1,234.56"), format), "1234.56");
    EXPECT_EQ(format, "#0.00");
    EXPECT_EQ(Format_Number_Text(QStringLiteral("7.1"), format), "7.10");
    EXPECT_EQ(Format_Number_Text(QStringLiteral("7.125"), format), "7.13");

    QString blank;
    EXPECT_EQ(Format_Number_Text(QStringLiteral("1234"), blank), "1234");
    EXPECT_EQ(blank, "") << "a whole number leaves the format alone";
    EXPECT_EQ(Format_Number_Text(QStringLiteral("abc"), blank), "abc");

    // A format that is already set is used and kept. Standard shows the group sign, which the
    // derived form #0.00 does not.
    QString standard = QStringLiteral("Standard");
    EXPECT_EQ(Format_Number_Text(1234.5, standard), "1,234.50");
    EXPECT_EQ(standard, "Standard");

    workstation(QLocale(QLocale::German, QLocale::Germany));
    QString german;
    EXPECT_EQ(Format_Number_Text(1234.5, german), "1234,5");
    // The stored format keeps the point on a German workstation; the comma appears just in the
    // shown text.
    EXPECT_EQ(german, "#0.0");
    // Texts are read by the workstation's separators, or in the plain form with "."
    // when their "." does not group digits by three.
    struct Shown {
        const char* text;
        const char* shown;
        const char* format;
    };
    const Shown shown[] = {
        {"12.5", "12,5", "#0.0"},
        {"12,5", "12,5", "#0.0"},
        {"1.234,56", "1234,56", "#0.00"},
        {"0.125", "0,125", "#0.000"},
        {"1.234", "1234", ""},
        {"1234", "1234", ""},
        {"abc", "abc", ""},
    };
    for (const Shown& c : shown) {
        // Each row needs a fresh format, or the first row's #0.0 would fix the decimals of the
        // rows after it.
        QString format;
        EXPECT_EQ(Format_Number_Text(QString::fromLatin1(c.text), format), QString::fromLatin1(c.shown)) << c.text;
        EXPECT_EQ(format, QString::fromLatin1(c.format)) << c.text;
    }
}

// A number followed by a unit counts, and so does one after a currency sign, but 1.2.3 gives 0
// rather than 1.2. Blank or unreadable text gives 0 as well.
TEST_F(SqlText, TypedTextToNumbers)
{
    struct NumberCase { const char* text; double value; };
    const NumberCase cases[] = {
        {"12 kg", 12}, {"", 0},   {"1,234.5", 1234.5}, {"abc", 0},
        {"1.2.3", 0},  {"$12.50", 12.5}, {"  ", 0}, {"-3", -3},
    };
    for (const NumberCase& c : cases)
        EXPECT_DOUBLE_EQ(Text_To_Number(QString::fromUtf8(c.text)), c.value) << c.text;

    // To_Double also rewrites the variable it is given: 1,234.50 becomes 1234.5, and unreadable
    // text becomes 0.
    QString typed = QStringLiteral("1,234.50");
    EXPECT_DOUBLE_EQ(To_Double(typed), 1234.5);
    EXPECT_EQ(typed, "1234.5");
    QString junk = QStringLiteral("abc");
    EXPECT_DOUBLE_EQ(To_Double(junk), 0);
    EXPECT_EQ(junk, "0");

    workstation(QLocale(QLocale::German, QLocale::Germany));
    QString german = QStringLiteral("1.234,50");
    EXPECT_DOUBLE_EQ(To_Double(german), 1234.5);
    // The rewritten text has a decimal point here too, not the workstation's comma.
    EXPECT_EQ(german, "1234.5");
    EXPECT_DOUBLE_EQ(Text_To_Number(QStringLiteral("12,5 kg")), 12.5);
}

// The returned text is converted, while the caller's variable is just trimmed. It still holds it's
// with one apostrophe, so a second call would not double it twice.
TEST_F(SqlText, TextHelpersTrimTheCallersVariable)
{
    QString number = QStringLiteral(" 1,234 ");
    EXPECT_EQ(Strip_Commas(number), "1234");
    EXPECT_EQ(number, "1,234");
    QString text = QStringLiteral(" it's ");
    EXPECT_EQ(Double_Quotes(text), "it''s");
    EXPECT_EQ(text, "it's");
}

// Amounts show their currency's decimals, whole ones too; volumes their cubic
// centimetres, without a double's rest.
TEST_F(SqlText, AmountsAndVolumesAsTheyAreShown)
{
    // The fixture does not set this global, so the old value is kept here and put back at the end
    // for the tests that follow.
    const QString currencyFormat = g_sCurrencyFormat;
    g_sCurrencyFormat = QStringLiteral("Standard");
    // The currency decides the decimals: none for JPY, so 1,500 is fifteen hundred, and three for
    // KWD, so 1.500 is one and a half. An empty currency gets two. Text that is no number comes
    // back unchanged, and a null value gives an empty text.
    const struct {
        QVariant value;
        const char* currency;
        const char* shown;
    } amounts[] = {{100, "MYR", "100.00"},      {QStringLiteral("381.6"), "MYR", "381.60"}, {1.5, "MYR", "1.50"},
                   {1500, "JPY", "1,500"},      {1.5, "KWD", "1.500"},                     {100, "", "100.00"},
                   {QStringLiteral("abc"), "MYR", "abc"}, {QVariant(), "MYR", ""}};
    for (const auto& a : amounts)
        EXPECT_EQ(Money_Text(a.value, QString::fromLatin1(a.currency)), QString::fromLatin1(a.shown))
            << a.value.toString().toStdString() << " " << a.currency;

    // Volumes are rounded to six decimals, since a millionth of a cubic metre is one cubic
    // centimetre. Trailing zeros go and no group sign is added. The sum 0.1 + 0.2 is slightly more
    // than 0.3 as a double, and the rounding removes that rest.
    EXPECT_EQ(Volume_Text(0.059857408), "0.059857");
    EXPECT_EQ(Volume_Text(1.8), "1.8");
    EXPECT_EQ(Volume_Text(1234.5), "1234.5");
    EXPECT_EQ(Volume_Text(0.000125), "0.000125");
    EXPECT_EQ(Volume_Text(0.1 + 0.2), "0.3");
    EXPECT_EQ(Volume_Text(0), "0");
    // The checks above are EXPECTs, which do not leave the test on failure, so this line is still
    // reached.
    g_sCurrencyFormat = currencyFormat;
}
