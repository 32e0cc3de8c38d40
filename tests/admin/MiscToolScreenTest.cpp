// The miscellaneous tools screen over the recording database: the tool list's call, the
// set-up of each tool by its exact code, the shared controls' reset, and the document
// tools' call texts and messages.

#include "admin/misc_tools/frmMiscTool.h"
#include "controls/DTPicker.h"
#include "controls/Tag.h"
#include "tests/admin/ScreenFixture.h"

namespace {

using namespace admintest;

class MiscToolScreenTest : public AdminScreenTest {
protected:
    void SetUp() override
    {
        AdminScreenTest::SetUp();
        g_sCurrentClient = QStringLiteral("DEMO");
        db.on(QStringLiteral("parameter_get"),
              Response::rows({"Seq", "Param_Code", "Param_desc", "param_value"},
                             {{1, "SO_CONNOTE", "Update Sales Order Consignment No", ""},
                              {2, "AR_EXPORT_NAVISION_AX", "AR Export", ""},
                              {3, "DB_BACKUP", "Backup", ""},
                              {4, "PRODUCT_DATA_SYN", "Product Data", ""},
                              {5, "walk seq", "Lower-case walk", ""},
                              {6, "DELETE  CLIENT", "Two blanks", ""},
                              {7, "DB_INITIATE", "Initialise", ""},
                              {8, "EMAIL_DO_ASN", "Pre-alert", ""},
                              {9, "UNDO_SO_RELEASE", "Revert release", ""},
                              {10, "UNDO_CLOSED_NOPICK_SO", "Reactivate", ""},
                              {11, "UNDO_RECEIPT_CHECKIN", "Revert check-in", ""}}));
    }
    void TearDown() override
    {
        g_sCurrentClient.clear();
        AdminScreenTest::TearDown();
    }

    frmMiscTool* open()
    {
        screen = new frmMiscTool;
        screen->Show();
        screen->activate();
        flushEvents();
        return screen;
    }
    void choose(int row)
    {
        child<controls::FlexGrid>(screen, "grdMenu")->setRow(row);
        screen->grdMenu_Click();
    }
    template <class T>
    T* control(const char* name, int index = -1) const
    {
        return child<T>(screen, name, index);
    }
    bool shown(const char* name) const { return control<QWidget>(name)->isVisibleTo(screen); }

    frmMiscTool* screen = nullptr;
};

TEST_F(MiscToolScreenTest, OpensOnTheFirstToolOfTheGroupsList)
{
    open();
    EXPECT_EQ(db.textsTo(QStringLiteral("parameter_get")),
              QStringList{"parameter_get N'MISCELL_UTILITY_ZEV', NULL,  N'DESC',  N'SYSADMIN'"});
    auto* menu = control<controls::FlexGrid>("grdMenu");
    EXPECT_EQ(menu->TextMatrix(3, 0), QStringLiteral("3"));
    EXPECT_EQ(screen->toolCode(), QStringLiteral("SO_CONNOTE"));
    EXPECT_TRUE(menu->CellFontBold(1, 1));
    EXPECT_TRUE(shown("fraUndoOrder"));
    EXPECT_EQ(control<controls::Frame>("fraUndoOrder")->Caption(), QStringLiteral("Update Sales Order Consignment No"));
    EXPECT_EQ(control<controls::ComboBox>("cboCode")->Text(), QStringLiteral("DEMO"));
    EXPECT_TRUE(shown("txtConsignment"));
}

// Table A by exact code: frame, button captions and state, picker label and frame.
TEST_F(MiscToolScreenTest, EachToolSetsUpByItsExactCode)
{
    open();
    const struct {
        int row;
        const char* frame; // nullptr: no tool frame
        const char* update;
        bool updateEnabled;
        const char* update2; // nullptr: hidden
        const char* pickerLabel;
        bool pickerShown;
        const char* pickerText;
        bool password;
    } cases[] = {
        {1, "fraUndoOrder", "Update Sales Order Consigment No", true, nullptr, "Client", true, "DEMO", false},
        {2, "fraARDataExport", "Process", false, nullptr, "Company", true, "", false},
        {3, "fraProductDataSyn", "Back Database", false, nullptr, "Client", false, "DEMO", false},
        {4, "fraProductDataSyn", "Update by Import Product Data", false, "Export for Update Product Data", "Client",
         true, "DEMO", false},
        {5, nullptr, "Process", true, nullptr, "Client", true, "DEMO", false},
        {6, nullptr, "Process", true, nullptr, "Client", true, "DEMO", false},
        {7, "fraMiscellaneous", "Initialise Database", false, nullptr, "Client", true, "DEMO", true},
        {8, "fraUndoOrder", "Email PreAlert", true, nullptr, "Client", true, "DEMO", false},
        {1, "fraUndoOrder", "Update Sales Order Consigment No", true, nullptr, "Client", true, "DEMO", false},
    };
    const char* frames[] = {"fraUndoOrder", "fraARDataExport", "fraProductDataSyn", "fraMiscellaneous"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        choose(c.row);
        for (const char* name : frames)
            EXPECT_EQ(shown(name), c.frame && QLatin1String(name) == QLatin1String(c.frame)) << name;
        auto* update = control<controls::CommandButton>("cmdUpdate");
        EXPECT_EQ(update->Caption().replace(u'\n', u' '), QLatin1String(c.update));
        EXPECT_EQ(update->isEnabled(), c.updateEnabled);
        EXPECT_EQ(shown("cmdUpdate2"), c.update2 != nullptr);
        if (c.update2)
            EXPECT_EQ(control<controls::CommandButton>("cmdUpdate2")->Caption().replace(u'\n', u' '),
                      QLatin1String(c.update2));
        EXPECT_EQ(control<controls::Label>("lblCode")->Caption(), QLatin1String(c.pickerLabel));
        EXPECT_EQ(shown("fraCode"), c.pickerShown);
        EXPECT_EQ(control<controls::ComboBox>("cboCode")->Text(), QLatin1String(c.pickerText));
        EXPECT_EQ(shown("fraPassWord"), c.password);
        // A tool this version does not run says so in its frame.
        if (c.frame && !c.updateEnabled)
            EXPECT_TRUE(control<controls::Frame>(c.frame)->findChild<controls::Label*>()->isVisibleTo(screen));
    }
    // Nothing a tool of a later version would run is sent.
    db.clearCalls();
    choose(2);
    screen->cmdUpdate_Click();
    screen->cmdUpdate2_Click();
    EXPECT_TRUE(db.texts().isEmpty());
}

TEST_F(MiscToolScreenTest, ConsignmentNumberCallAndItsAnswer)
{
    open();
    control<controls::ComboBox>("cboOrder")->setText(QStringLiteral("SO00000201"));
    control<controls::TextBox>("txtConsignment")->setText(QStringLiteral("CN-9"));
    const struct {
        Response answer;
        int icon;
    } cases[] = {{Response::status(1, "Updated with a warning."), platform::vbInformation},
                 {Response::status(-1, "Sales order SO00000201 is CANCELLED."), platform::vbCritical}};
    for (const auto& c : cases) {
        db.clearCalls();
        ui().clear();
        db.queue(c.answer);
        screen->cmdUpdate_Click();
        EXPECT_EQ(db.texts(),
                  QStringList{"sales_order_consignment_no_update  N'DEMO',  N'SO00000201',  N'CN-9',  N'ADMIN'"});
        ASSERT_EQ(ui().messages().size(), 1);
        EXPECT_EQ(ui().messages().first().style & 0x70, c.icon);
        // The order stays for the next correction.
        EXPECT_EQ(control<controls::ComboBox>("cboOrder")->Text(), QStringLiteral("SO00000201"));
    }
    // The order typed stays when another tool of the frame is chosen.
    choose(8);
    EXPECT_EQ(control<controls::ComboBox>("cboOrder")->Text(), QStringLiteral("SO00000201"));
    EXPECT_EQ(control<controls::Label>("lblOrder")->Caption(), QStringLiteral("Delivery Order"));
    EXPECT_FALSE(shown("txtConsignment"));
}

// The document corrections: the document's notes first, then the call; the document
// box empties only when the server took the correction.
TEST_F(MiscToolScreenTest, DocumentCorrectionsAskTheReasonAndKeepARefusedDocument)
{
    // The notes window stands in as a plain dialog; the document kind it was opened for
    // is its order box's Tag, read while it shows.
    forms::registerForm(QStringLiteral("frmPostIt"), [] {
        auto* dialog = new framework::Dialog(QStringLiteral("frmPostIt"));
        (new controls::TextBox(dialog))->setObjectName(QStringLiteral("txtOrderNo"));
        return dialog;
    });
    QStringList notes;
    auto noteKind = [&notes](QWidget* window) {
        notes << controls::tag(window->findChild<QWidget*>(QStringLiteral("txtOrderNo")));
        return 0;
    };
    open();
    choose(9);
    auto* order = control<controls::ComboBox>("cboOrder");
    order->setText(QString());
    db.clearCalls();
    screen->cmdUpdate_Click();
    EXPECT_TRUE(db.texts().isEmpty()) << "no order, nothing sent";
    const struct {
        int row;
        Response answer;
        const char* call;
        bool kept;
    } cases[] = {{9, Response::status(-1, "Sales order SO00000107 is PICKED: its release cannot be taken back."),
                  "undo_sales_order_pick_release  N'DEMO',  N'SO00000107',  N'ADMIN'", true},
                 {9, Response::status(0, "Release of sales order SO00000107 taken back."),
                  "undo_sales_order_pick_release  N'DEMO',  N'SO00000107',  N'ADMIN'", false},
                 {10, Response::status(-1, "Sales order SO00000107 was picked: it cannot be reactivated."),
                  "sales_order_close_no_pick_reactivate  N'DEMO',  N'SO00000107',  N'ADMIN'", true},
                 {11, Response::status(0, "Check-in of receipt SO00000107 reverted."),
                  "undo_receipt_checkin  N'DEMO',  N'SO00000107',  N'ADMIN'", false}};
    for (const auto& c : cases) {
        choose(c.row);
        order->setText(QStringLiteral("SO00000107"));
        db.clearCalls();
        db.on(QLatin1String(c.call), c.answer);
        ui().queueModal(noteKind);
        screen->cmdUpdate_Click();
        EXPECT_EQ(db.texts().filter(QStringLiteral("N'SO00000107'")), QStringList{QLatin1String(c.call)});
        EXPECT_EQ(order->Text().isEmpty(), !c.kept);
    }
    EXPECT_EQ(notes, (QStringList{"SALESORDER", "SALESORDER", "SALESORDER", "RECEIPT"}));
}

TEST_F(MiscToolScreenTest, AnEmptyListSetsUpNothingAndTheRegistryIsNotOffered)
{
    db.on(QStringLiteral("parameter_get"), Response::rows({"Seq", "Param_Code", "Param_desc", "param_value"}, {}));
    open();
    EXPECT_TRUE(screen->toolCode().isEmpty());
    screen->close();
    flushEvents();

    screen = new frmMiscTool;
    screen->setTag(QStringLiteral("g_fCustomLot"));
    screen->Show();
    screen->activate();
    flushEvents();
    EXPECT_EQ(screen->toolCode(), QStringLiteral("LOT_CUSTOMS"));
    EXPECT_TRUE(shown("fraLotCustom"));
    EXPECT_FALSE(shown("cmdUpdate"));
    EXPECT_TRUE(screen->toolBarLetters().isEmpty()) << "no tool-bar command does nothing";
}

} // namespace
