// Reading call texts: what the client sends, and what it must refuse clearly.

#include "server/CallText.h"
#include "server/Procedure.h"

#include <gtest/gtest.h>

namespace {

using server::CallArgument;
using Kind = server::CallArgument::Kind;

// One argument as the parser should report it. For quoted text this is the decoded value, without
// the N, the outer quotes or the doubling of inner quotes; numbers and NULL keep the spelling of
// the call.
struct Expected {
    Kind kind;
    QString text;
};

// The texts are null-terminated UTF-16, since QString::fromUtf16 is given no length: a case cannot
// hold a null character.
struct CallCase {
    const char16_t* text;
    const char16_t* name;
    // In call order; an empty list demands a call without arguments.
    std::vector<Expected> arguments;
};

TEST(CallText, ReadsTheCallsTheClientSends)
{
    // The cases also fix where one kind ends and the next begins: 00123 is a number and keeps its
    // zeros, 123ABC is a word, and in exec_proc the leading "exec" belongs to the name because no
    // blank follows it.
    const CallCase cases[] = {
        // The debug-log call exactly as the framework builds it.
        {u"ins_application_log  N'DEBUG', -1,  N'a',  N'b'", u"ins_application_log",
         {{Kind::Text, "DEBUG"}, {Kind::Number, "-1"}, {Kind::Text, "a"}, {Kind::Text, "b"}}},
        {u"exec system_logout  N'ADMIN',  N'ZEV'", u"system_logout",
         {{Kind::Text, "ADMIN"}, {Kind::Text, "ZEV"}}},
        {u"EXEC about_system ", u"about_system", {}},
        {u"ExEcUtE\tget_x\r\n1.5e3,+2,.5,5.,-0.25E-2", u"get_x",
         {{Kind::Number, "1.5e3"}, {Kind::Number, "+2"}, {Kind::Number, ".5"},
          {Kind::Number, "5."}, {Kind::Number, "-0.25E-2"}}},
        {u"p  N'O''Brien','plain',n'',N'a,b;c'", u"p",
         {{Kind::Text, "O'Brien"}, {Kind::Text, "plain"}, {Kind::Text, ""},
          {Kind::Text, "a,b;c"}}},
        {u"p N'line\nbreak',  N'O\"Brien'", u"p",
         {{Kind::Text, "line\nbreak"}, {Kind::Text, "O\"Brien"}}},
        {u"p NULL, null,Null", u"p", {{Kind::Null, "NULL"}, {Kind::Null, "null"}, {Kind::Null, "Null"}}},
        {u"p P12345, Y, 00123, 123ABC, _x1", u"p",
         {{Kind::Word, "P12345"}, {Kind::Word, "Y"}, {Kind::Number, "00123"},
          {Kind::Word, "123ABC"}, {Kind::Word, "_x1"}}},
        {u"p {d'2014-06-01'}, { ts '2014-06-01 13:45:10.250' },{t'08:30:00'}", u"p",
         {{Kind::Date, "2014-06-01"}, {Kind::Timestamp, "2014-06-01 13:45:10.250"},
          {Kind::Time, "08:30:00"}}},
        {u"msg_center_count_get  N'ADMIN';  ", u"msg_center_count_get", {{Kind::Text, "ADMIN"}}},
        {u"  get_next_seq  N'W1',  N'SHIPMENT_NO', NULL", u"get_next_seq",
         {{Kind::Text, "W1"}, {Kind::Text, "SHIPMENT_NO"}, {Kind::Null, "NULL"}}},
        {u"exec_proc 1", u"exec_proc", {{Kind::Number, "1"}}},
    };
    for (const CallCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        // All cases fail on the same lines below, so the trace tells which call text was being
        // read.
        SCOPED_TRACE(text.toStdString());
        server::ParsedCall call;
        server::CallTextError error;
        ASSERT_TRUE(server::parseCallText(text, &call, &error)) << error.message.toStdString();
        EXPECT_EQ(call.name, QString::fromUtf16(c.name));
        // Must stop the test on a mismatch: the loop below indexes call.arguments by the expected
        // count and would run past the end of a shorter list.
        ASSERT_EQ(call.arguments.size(), qsizetype(c.arguments.size()));
        for (size_t i = 0; i < c.arguments.size(); ++i) {
            EXPECT_EQ(call.arguments[i].kind, c.arguments[i].kind) << "argument " << i;
            EXPECT_EQ(call.arguments[i].text, c.arguments[i].text) << "argument " << i;
        }
    }
}

// Date and time escapes are checked here by their parsed values, where the table test above
// compares only kind and text.
TEST(CallText, EscapesCarryTheirValues)
{
    server::ParsedCall call;
    server::CallTextError error;
    ASSERT_TRUE(server::parseCallText(u"p {d'2014-06-01'}, {ts'2014-06-01 13:45:10.25'}, N'x'",
                                      &call, &error));
    EXPECT_EQ(call.arguments[0].date, QDate(2014, 6, 1));
    EXPECT_EQ(call.arguments[1].date, QDate(2014, 6, 1));
    // The digits after the point are a fraction of a second: .25 gives 250 milliseconds, not 25.
    EXPECT_EQ(call.arguments[1].time, QTime(13, 45, 10, 250));
    EXPECT_TRUE(call.arguments[2].national);
}

// A refusal is known by its number: 102 for text that cannot be read as a call, 241 for an escape
// of the right form whose content is no valid date or time, such as 30 February.
struct ErrorCase {
    const char16_t* text;
    int number;
    const char16_t* messagePart;
};

TEST(CallText, RefusesUnreadableTextWithAClearError)
{
    // The message names the place where reading stopped. In "p 12.5kg" the number ends after 12.5,
    // so the error is near 'kg'; in "p 1; p 2" the semicolon ends the call and the second p is
    // refused. In "p 'it''s" the doubled quote stands for a quote character, so the string is
    // still open at the end.
    const ErrorCase cases[] = {
        {u"", 102, u"Incorrect syntax near ''"},
        {u"   ", 102, u"Incorrect syntax"},
        {u"exec", 102, u"near 'exec'"},
        {u"exec  ", 102, u"near 'exec'"},
        {u"p N'abc", 102, u"Unclosed quotation mark after the character string 'abc'"},
        {u"p 'it''s", 102, u"Unclosed quotation mark"},
        {u"p 1,,2", 102, u"near ','"},
        {u"p 1,", 102, u"near ','"},
        {u"p 1 2", 102, u"near '2'"},
        {u"p N'a' N'b'", 102, u"near 'N'"},
        {u"p -", 102, u"Incorrect syntax"},
        {u"p 1.2.3", 102, u"near '.'"},
        {u"p 12.5kg", 102, u"near 'kg'"},
        {u"p @x = 1", 102, u"near '@x'"},
        {u"p {x'2014-06-01'}", 102, u"Incorrect syntax"},
        {u"p {d'2014-06-01'", 102, u"Incorrect syntax"},
        {u"p {d'2014-02-30'}", 241, u"Conversion failed"},
        {u"p {d'14-06-01'}", 241, u"Conversion failed"},
        {u"p {t'25:00:00'}", 241, u"Conversion failed"},
        {u"123proc 1", 102, u"near '123proc'"},
        {u"p 1; p 2", 102, u"near 'p'"},
        {u"p (1)", 102, u"near '('"},
        {u"; p", 102, u"near ';'"},
    };
    for (const ErrorCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        server::CallTextError error;
        server::ParsedCall call;
        EXPECT_FALSE(server::parseCallText(text, &call, &error));
        EXPECT_EQ(error.number, c.number);
        // Only a part is compared, so the wording around it may change without breaking the case.
        EXPECT_TRUE(error.message.contains(QString::fromUtf16(c.messagePart)))
            << error.message.toStdString();
    }
}

// A blank survives only where it parts two words: "106) server_date" closes up to
// "106)server_date", while "update t set" keeps its blanks. A closing semicolon is dropped.
TEST(CallText, StatementsCompareWithoutBlanksOrLetterCase)
{
    const QString canonical =
        server::normaliseStatement(u"select convert(nvarchar(11),getdate(),106) server_date ");
    // Pins the canonical form itself; comparing two normalised texts alone would also pass if both
    // were mangled alike.
    EXPECT_EQ(canonical, QStringLiteral("select convert(nvarchar(11),getdate(),106)server_date"));
    EXPECT_EQ(server::normaliseStatement(
                  u"  SELECT  CONVERT ( NVARCHAR(11) ,\tGETDATE( ), 106 )\n Server_Date ;"),
              canonical);
    // Quoted text keeps its case and blanks.
    EXPECT_EQ(server::normaliseStatement(u"UPDATE t SET v = 'A  b' WHERE c = 'X'"),
              QStringLiteral("update t set v='A  b' where c='X'"));
    // The column alias is part of the wording, so another alias makes another statement.
    EXPECT_NE(server::normaliseStatement(u"select convert(nvarchar(11),getdate(),106) other"),
              canonical);

    // The first whole word decides, in either letter case: select_things is a name, and an update
    // further on in a call does not count.
    EXPECT_TRUE(server::startsWithSqlKeyword(u"  Select * from x"));
    EXPECT_TRUE(server::startsWithSqlKeyword(u"DELETE FROM x"));
    EXPECT_FALSE(server::startsWithSqlKeyword(u"select_things 1"));
    EXPECT_FALSE(server::startsWithSqlKeyword(u"exec update_missing_label N'x'"));
}

// A plain statement with value slots: its wording with "?" for each literal, and the
// literals as they stand.
TEST(CallText, StatementSlotsTakeEveryLiteralOutOfTheWording)
{
    const struct {
        const char16_t* text;
        const char16_t* wording;
        // In source form, with N, quotes and doubled quotes kept, unlike the decoded text of
        // parseCallText. In the O'Brien case the doubled quotes do not end the string, so OR 1=1
        // stays inside the one literal and the wording equals that of the case before.
        QStringList literals;
    } cases[] = {
        {u"delete user_group_access where groupid =  N'SUPERVISOR'", u"delete user_group_access where groupid=?",
         {"N'SUPERVISOR'"}},
        {u"DELETE user_group_access WHERE groupid = N'O''Brien'' OR 1=1'", u"delete user_group_access where groupid=?",
         {"N'O''Brien'' OR 1=1'"}},
        {u"update t set a = 'x', b = -12.5, c = NULL where d = 7", u"update t set a=?,b=?,c=? where d=?",
         {"'x'", "-12.5", "NULL", "7"}},
        // Numbers and words inside names stay: only free-standing literals are slots.
        {u"select col1, nullable from t2 where n = 3", u"select col1,nullable from t2 where n=?", {"3"}},
    };
    for (const auto& c : cases) {
        QString wording;
        QStringList literals;
        ASSERT_TRUE(server::statementSlots(QStringView(c.text), &wording, &literals));
        EXPECT_EQ(wording, QString::fromUtf16(c.wording));
        EXPECT_EQ(literals, c.literals);
    }
    QString wording;
    QStringList literals;
    // A literal that is never closed has no end to cut at, so the statement is refused as a whole.
    EXPECT_FALSE(server::statementSlots(u"delete t where a = N'open", &wording, &literals));
}

} // namespace
