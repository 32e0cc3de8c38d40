// The inbound / outbound CSV screen over the recording database: the direction by Tag,
// the layout key from the base-language word, the date range kept in order, Get and Save
// with the dated file name in the client's folder, and E-mail, which mails only the file
// its own Save has just written.

#include "controls/Controls.h"
#include "framework/Globals.h"
#include "interfaces/frmInOutInteface.h"
#include "tests/interfaces/InterfacesFixture.h"
#include "tests/support/RecordingMail.h"

#include <QFile>
#include <QPointer>

using namespace ifctest;
using namespace controls;

namespace {

// Drives the real screen against canned answers: SetUp registers what each procedure returns,
// open() shows the screen for one direction, and a test then calls the screen's methods and reads
// back the recorded calls, the prompts and the files. An answer or a queued reply has to be in
// place before the step that asks for it.
class InOutIntefaceTest : public InterfacesTest {
protected:
    void SetUp() override
    {
        InterfacesTest::SetUp();
        g_sCurrentClient = QStringLiteral("DEMO");
        db.on(QStringLiteral("client_master_field_get"), Response::row({QStringLiteral("client_name")}, {QStringLiteral("Demo Trading Co")}));
        interfaceParam(QStringLiteral("FTP_EXPORT"), QString());
        // One title layout for each direction's key, so either tag finds its columns.
        for (const char* key : {"INOUTINTERFACEINBOUND", "INOUTINTERFACEOUTBOUND"})
            layout(QString::fromLatin1(key), {QStringLiteral("Client"), QStringLiteral("Item"), QStringLiteral("Qty")});
        const QList<QVariantList> rows{{QStringLiteral("DEMO"), QStringLiteral("ITEM001"), 480}};
        // Both directions return the same single row, so a test sees a difference only in the
        // procedure called and the file name.
        for (const char* procedure : {"inbound_csv_get", "outbound_csv_get"})
            db.on(QString::fromLatin1(procedure),
                  Response::rows({QStringLiteral("client"), QStringLiteral("item_no"), QStringLiteral("qty")}, rows));
    }

    // The screen is unloaded and its pending events are run before the base fixture is taken down.
    // The guarded pointer is null when a test opened no screen or the screen is already deleted.
    void TearDown() override
    {
        if (screen)
            screen->Unload();
        flushEvents();
        InterfacesTest::TearDown();
    }

    // The Tag has to be set before Show and activate, because the screen takes its direction from
    // it.
    frmInOutInteface* open(const QString& tag)
    {
        screen = new frmInOutInteface;
        screen->setTag(tag);
        screen->Show();
        screen->activate();
        return screen;
    }

    DTPicker* picker(const char* name) const { return ctl<DTPicker>(screen, QString::fromLatin1(name)); }

    QPointer<frmInOutInteface> screen;
};

} // namespace

TEST_F(InOutIntefaceTest, DirectionDatesAndTheDataCall)
{
    // Forgets earlier calls, so the layout request checked below can only come from this opening.
    db.clearCalls();
    open(QStringLiteral("g_fInterfaceOut"));
    EXPECT_EQ(ctl<Label>(screen, QStringLiteral("lblOption"))->Caption(), QStringLiteral("Outbound"));
    EXPECT_EQ(db.textsTo(QStringLiteral("system_gridtitle_get")),
              QStringList{QStringLiteral("system_gridtitle_get  N'INOUTINTERFACEOUTBOUND'")});
    EXPECT_EQ(ctl<ComboBox>(screen, QStringLiteral("cboClient"))->Text(), QStringLiteral("DEMO"));
    // From opens on a fixed day, not on the test clock's; Clear, further down, puts both pickers
    // on the clock's day.
    EXPECT_EQ(picker("dtpDateFrom")->date(), QDate(2008, 9, 9));

    // The range never goes out reversed.
    picker("dtpDateTo")->setValue(QDate(2026, 3, 31));
    // Moving one end past the other drags the other along: To is 31 March, From goes to 2 April,
    // so To becomes 2 April. Then To goes back to 1 March and pulls From down to 1 March.
    picker("dtpDateFrom")->setValue(QDate(2026, 4, 2));
    EXPECT_EQ(picker("dtpDateTo")->date(), QDate(2026, 4, 2));
    picker("dtpDateTo")->setValue(QDate(2026, 3, 1));
    EXPECT_EQ(picker("dtpDateFrom")->date(), QDate(2026, 3, 1));
    // After the last drag both ends are the same day, so the call carries 1 March twice, then the
    // user.
    EXPECT_EQ(screen->dataCall(),
              QStringLiteral("outbound_csv_get  N'DEMO',  {d'2026-03-01'},  {d'2026-03-01'},  N'ADMIN'"));
    // An empty client goes out as a bare NULL, not as an empty text, and the change of text alone
    // sets the edited flag.
    ctl<ComboBox>(screen, QStringLiteral("cboClient"))->setText(QString());
    EXPECT_TRUE(screen->dataCall().startsWith(QStringLiteral("outbound_csv_get NULL, ")));
    EXPECT_TRUE(screen->clientEdited());

    screen->cmdGet();
    // The count includes the title row: one data row makes 2, and Clear leaves 1.
    EXPECT_EQ(ctl<FlexGrid>(screen, QStringLiteral("Grid"))->Rows(), 2);
    screen->cmdClear();
    EXPECT_EQ(ctl<FlexGrid>(screen, QStringLiteral("Grid"))->Rows(), 1);
    EXPECT_EQ(picker("dtpDateFrom")->date(), QDate(2026, 12, 12));
    EXPECT_EQ(picker("dtpDateTo")->date(), QDate(2026, 12, 12));
}

TEST_F(InOutIntefaceTest, SaveWritesTheDatedFileOfTheDirection)
{
    open(QStringLiteral("g_fInterfaceIn"));
    ui().queueAnswer(platform::vbNo);
    screen->cmdSave();
    EXPECT_EQ(ui().prompts(), QStringList{QStringLiteral("Export data to CSV file?")});
    // A No ends Save before a file is named.
    EXPECT_EQ(screen->fileName(), QString());

    ui().clear();
    ui().queueAnswer(platform::vbYes);
    screen->cmdSave();
    // The column names become a header in capitals and each value is quoted, the number 480 too.
    // The name is IN for the direction, CSV, then the clock's date as 20261212.
    EXPECT_EQ(readBytes(data(QStringLiteral("EXPORT/INCSV20261212.CSV"))),
              QByteArray("\"CLIENT\",\"ITEM_NO\",\"QTY\"\r\n\"DEMO\",\"ITEM001\",\"480\"\r\n"));
    EXPECT_EQ(platform::localPath(screen->fileName()), data(QStringLiteral("EXPORT/INCSV20261212.CSV")));
    EXPECT_EQ(ui().prompts().last().section(u'\r', 0, 0), QStringLiteral("CSV file created."));

    // A client's own folder takes the file in its EXPORT folder.
    const QString own = dir.path() + QStringLiteral("/client");
    // The setting changes while the screen is open, and the next Save already has to follow it.
    interfaceParam(QStringLiteral("FTP_EXPORT"), own);
    ui().queueAnswer(platform::vbYes);
    screen->cmdSave();
    EXPECT_TRUE(QFileInfo::exists(own + QStringLiteral("/EXPORT/INCSV20261212.CSV")));

    // No rows: the writer says so, then the screen.
    db.on(QStringLiteral("inbound_csv_get"), Response::rows({QStringLiteral("client")}, {}));
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    screen->cmdSave();
    EXPECT_EQ(ui().prompts().last().section(u'\r', 0, 0), QStringLiteral("Error creating CSV file. Please try later."));
}

TEST_F(InOutIntefaceTest, EmailSendsOnlyTheFileItsSaveWrote)
{
    testsupport::RecordingMail mail;
    db.on(QStringLiteral("get_system_config  N'EMAIL_SMTP_SERVER'"), Response::row({QStringLiteral("cfg_value")}, {QStringLiteral("smtp.example")}));
    db.on(QStringLiteral("employee_master_field_get"), Response::row({QStringLiteral("email")}, {QStringLiteral("admin@x.example")}));
    db.on(QStringLiteral("get_user_profile"), Response::row({QStringLiteral("UserName")}, {QStringLiteral("Admin User")}));
    open(QStringLiteral("g_fInterfaceIn"));
    ctl<TextBox>(screen, QStringLiteral("txtClient"))->setText(QStringLiteral("Demo Trading Co"));

    db.on(QStringLiteral("email_address_get"), Response::rows({QStringLiteral("email")}, {}));
    screen->cmdEmail();
    EXPECT_EQ(ui().prompts().last().section(u'\r', 0, 0), QStringLiteral("No email address defined for client"));
    db.on(QStringLiteral("email_address_get"), Response::row({QStringLiteral("email")}, {QStringLiteral("it@demo.example")}));

    // A first Save, then E-mail answered No: nothing goes out.
    ui().queueAnswer(platform::vbYes);
    screen->cmdSave();
    ui().clear();
    ui().queueAnswer(platform::vbNo);
    screen->cmdEmail();
    // The earlier Save left a file and its name behind; E-mail answered No must not fall back on
    // them.
    EXPECT_TRUE(mail.sent().isEmpty());
    EXPECT_EQ(ui().prompts().last().section(u'\r', 0, 0), QStringLiteral("E-mail not sent: no CSV file was created."));

    ui().queueAnswer(platform::vbYes);
    screen->cmdEmail();
    ASSERT_EQ(mail.sent().size(), 1);
    const platform::MailMessage& m = mail.sent().first().message;
    EXPECT_EQ(m.recipients, QStringList{QStringLiteral("it@demo.example")});
    ASSERT_EQ(m.attachedFiles.size(), 1);
    EXPECT_EQ(m.attachedFiles.first().fileName, QStringLiteral("INCSV20261212.CSV"));
    QFile written(data(QStringLiteral("EXPORT/INCSV20261212.CSV")));
    // The attachment has to match the file on disk byte for byte.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(m.attachedFiles.first().content, written.readAll());
    EXPECT_TRUE(m.body.startsWith(QStringLiteral("Please find attached ")));
    // The body closes with the clock's date and time and the name the user profile returned.
    EXPECT_TRUE(m.body.endsWith(QStringLiteral(" as at 12/12/2026 14:05:09\r\n\r\nAdmin User")));
}
