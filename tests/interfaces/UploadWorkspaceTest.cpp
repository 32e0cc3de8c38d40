// The upload workspace loaders: the clearing call and the line calls for a table of line
// endings under both line-end rules; a missing file; a blank owner.

#include "framework/SqlText.h"
#include "interfaces/ProcedureInterface.h"
#include "tests/interfaces/InterfacesFixture.h"

using namespace ifctest;

namespace {

// Runs both upload loaders on small files and compares, call by call, what they send to the
// recording database: one clearing call, then one update call for each line kept. lineCall builds
// the expected text of an update call, putting the line through Sql_Value because a line may hold
// a quote, as "it's" does.
QString lineCall(const QString& line, const QString& file)
{
    return QStringLiteral("interface_manual_workspace_update  N'DEMO',  N'UPLOAD PICKLIST', ")
           + Sql_Value(line, QStringLiteral("C"))
           + QStringLiteral(",  N'") + file + QStringLiteral("',  N'ADMIN'");
}

const QString kClear = QStringLiteral("interface_manual_workspace_delete  N'DEMO',  N'ADMIN'");

} // namespace

TEST_F(InterfacesTest, LoadersSendOneCallPerLineByTheirLineEnds)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList crlf; // the staged lines, CR LF loader
        QStringList lf;   // LF loader
    };
    // Lines under two characters are dropped, counted before any trimming: "x" goes, but "x" with
    // its CR stays for the LF loader, which keeps the CR as part of the line. The other loader
    // ends a line at a CR, so a lone LF stays inside it. An empty file still sends the clearing
    // call.
    const QList<Case> cases{
        {"crlf", "ab\r\ncd\r\n", {"ab", "cd"}, {"ab\r", "cd\r"}},
        {"lf", "ab\ncd", {"ab\ncd"}, {"ab", "cd"}},
        {"cr", "ab\rcd\r", {"ab", "cd"}, {"ab\rcd\r"}},
        {"short and blank", "x\r\n\r\n   \r\n  it's \r\n", {"   ", "  it's "}, {"x\r", "   \r", "  it's \r"}},
        {"empty", "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = data(QStringLiteral("PCK1.CSV"));
        writeBytes(file, c.bytes);
        for (bool lf : {false, true}) {
            db.clearCalls();
            const bool staged = lf ? Load_Upload_Workspace_LF(QStringLiteral("DEMO"), QStringLiteral("UPLOAD PICKLIST"), file)
                                   : Load_Upload_Workspace(QStringLiteral("DEMO"), QStringLiteral("UPLOAD PICKLIST"), file);
            EXPECT_TRUE(staged);
            QStringList expected{kClear};
            for (const QString& line : lf ? c.lf : c.crlf)
                expected << lineCall(line, file);
            EXPECT_EQ(db.texts(), expected) << (lf ? "LF" : "CR LF");
        }
    }
}

TEST_F(InterfacesTest, AMissingFileIsReportedAndTheWorkspaceLeftAlone)
{
    const QString file = data(QStringLiteral("GONE.CSV"));
    EXPECT_FALSE(Load_Upload_Workspace(QStringLiteral("DEMO"), QStringLiteral("K"), file + u' '));
    // The one call is the report to the message centre; without a clearing call, lines staged
    // earlier stay.
    EXPECT_EQ(db.texts(), QStringList{QStringLiteral("msg_center_update  N'ADMIN',  N'UPLOAD',  N'Error opening ") + file
                                      + QStringLiteral(" . Data Import terminated.',  N'ADMIN'")});
    ASSERT_EQ(ui().prompts().size(), 1);
    EXPECT_TRUE(ui().prompts().first().startsWith(QStringLiteral("Error opening ") + file + u':'));

    db.clearCalls();
    writeBytes(data(QStringLiteral("PCK2.CSV")), "ab\r\n");
    // A blank owner and a blank file name both stop the loader before its first call, even when
    // the file exists.
    EXPECT_FALSE(Load_Upload_Workspace_LF(QStringLiteral("  "), QStringLiteral("K"), data(QStringLiteral("PCK2.CSV"))));
    EXPECT_FALSE(Load_Upload_Workspace(QStringLiteral("DEMO"), QStringLiteral("K"), QStringLiteral(" ")));
    EXPECT_TRUE(db.texts().isEmpty());
}
