// The account payable screen against the recording database: Get and the buttons by
// status, lines and level; the call texts of the header and line saves, the deletes,
// release and reversal; the line's amount and total from the displayed amount; the
// payment pop-up filled for a withdrawal; and where the screen does better than the plain
// reading: a payable is deleted only after "Confirm deletion?" and stays when refused, a
// refused header save keeps what was typed, server refusals carry the error icon.

#include "NoteFixture.h"

#include "accounting/frmKVTPayableEntry.h"
#include "controls/FlexGrid.h"

namespace accountingtest {
namespace {

using accounting::frmKVTPayableEntry;
using platform::vbCritical;
using platform::vbInformation;
using platform::vbNo;
using platform::vbYes;

// Each test registers canned answers with db.on, drives the screen through its controls and
// handlers, then checks the recorded call texts, the prompts and the control values. Registering a
// procedure name again replaces its earlier answer, which the tests use to turn an accepted save
// into a refused one midway.
class PayableTest : public NoteTest {
protected:
    void SetUp() override
    {
        NoteTest::SetUp();
        accounting::registerPayableScreen();
        db.on(QStringLiteral("get_uom"), Response::rows({"UOM"}, {{"EA"}, {"TRIP"}}));
        QList<QVariantList> titles;
        for (const char* title : {"Line", "Bill Code", "Description", "UOM", "Unit Price", "Quantity", "Amount", "GST",
                                  "Line Total"})
            titles.append({title, 9, "L", 0});
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"}, titles));
        // The default is a payable with one line. A test that needs a payable without lines must
        // register an empty answer before it loads the screen.
        db.on(QStringLiteral("acc_ap_detail_get"), lines());
    }

    // The single row carries both the line and the totals of the whole payable. Its figures agree:
    // 2 x 450 = 900, plus 54 tax gives 954, so a total recomputed by the screen and one taken from
    // the answer look the same.
    static Response lines()
    {
        return Response::rows({"line_no", "charge_code", "charge_desc", "uom", "unit_price", "qty", "line_amount",
                               "line_gst_amount", "line_total", "payment_reference", "gst_total", "net_payable",
                               "amount_paid", "total_payable"},
                              {{1, "FRT001", "Haulage", "EA", "450", "2", "900", "54", "954", "", 54, 900, 0, 954}});
    }

    // Only the status varies. Building, Street3, phone, fax and remark are blank on purpose of the
    // header save test, where blank fields must go out as NULL.
    static Response master(const QString& status)
    {
        return Response::row({"ap_date", "creditor", "document_ref", "Status", "creditor_name", "Street", "Building",
                              "Street3", "Town", "State", "Country", "post_code", "Phone", "fax", "contact_person",
                              "payment_term", "Currency", "payment_type", "Remark"},
                             {QDate(2026, 3, 10), "HAULCO", "HC-INV-1", status, "Haulage Co", "Lot 5", "", "",
                              "Port Klang", "SELANGOR", "MY", "42000", "", "", "Ahmad", "30 DAYS", "MYR", "", ""});
    }

    // The master answer stays registered after the return, so a reload following a save, release
    // or reversal shows this same status again. Calls and prompts are cleared last, so a count of
    // 1 in a test means one call made by the test's own step.
    frmKVTPayableEntry* loaded(const QString& status)
    {
        auto* s = open<frmKVTPayableEntry>();
        db.on(QStringLiteral("acc_ap_master_get"), master(status));
        s->cboAPreference->setText(QStringLiteral("AP1"));
        s->cmdGet();
        db.clearCalls();
        ui().clear();
        return s;
    }
};

TEST_F(PayableTest, TheButtonsFollowStatusLinesAndLevel)
{
    EXPECT_EQ(open<frmKVTPayableEntry>()->toolBarLetters(), "CDGVPS") << "Print and Preview are offered though they do nothing";
    struct Case {
        const char* status;
        bool lines;
        bool post;
        bool reverse;
        bool payment;
    };
    // Post needs DATA ENTRY and at least one line. Reverse and Payment go with WAITING, and CLOSED
    // enables none of the three.
    const Case cases[] = {
        {"DATA ENTRY", true, true, false, false},
        {"DATA ENTRY", false, false, false, false},
        {"WAITING", true, false, true, true},
        {"CLOSED", true, false, false, false},
    };
    for (const Case& c : cases) {
        // The detail answer has to be in place before loaded(), because the Get inside it is what
        // brings the lines in.
        db.on(QStringLiteral("acc_ap_detail_get"), c.lines ? lines() : Response::empty());
        auto* s = loaded(QLatin1String(c.status));
        EXPECT_EQ(s->cmdPost->isEnabled(), c.post) << c.status;
        EXPECT_EQ(s->cmdReverse->isEnabled(), c.reverse) << c.status;
        EXPECT_EQ(s->cmdPayment->isEnabled(), c.payment) << c.status;
    }
    db.on(QStringLiteral("acc_ap_detail_get"), lines());
    auto* s = loaded(QStringLiteral("WAITING"));
    EXPECT_EQ(s->txtCreditorName->Text(), "Haulage Co");
    EXPECT_EQ(s->txtPayableTotal->Text(), "954.00");
    // Two rows are the title row and the one payable line, so the first line sits at row 1.
    EXPECT_EQ(s->grdDetail->Rows(), 2);
    // isVisibleTo asks whether the button would show if the screen were shown. Plain isVisible
    // would be false for a window that is not on display.
    EXPECT_TRUE(s->cmdReverse->isVisibleTo(s));
    // The level is lowered before a new screen is opened and loaded. The status is still WAITING,
    // so the button's disappearance is due to the level alone.
    g_oLogin->setAccessLvl(30);
    s = loaded(QStringLiteral("WAITING"));
    EXPECT_FALSE(s->cmdReverse->isVisibleTo(s));

    // Details needs a reference; an unknown one empties the reference only.
    s->cmdClear();
    // cmdClear has emptied the reference, so the move to the DETAIL tab is turned back and the key
    // must read HEADER again.
    selectTab(s->tabOption, "DETAIL");
    EXPECT_EQ(ui().prompts().last(), "Please specify valid Account Payable Reference");
    EXPECT_EQ(s->tabKey(), "HEADER");
    s->txtDocRef->setText(QStringLiteral("typed"));
    db.on(QStringLiteral("acc_ap_master_get"), Response::empty());
    s->cboAPreference->setText(QStringLiteral("AP9"));
    s->cmdGet();
    EXPECT_EQ(s->cboAPreference->Text(), "");
    EXPECT_EQ(s->txtDocRef->Text(), "typed");
}

TEST_F(PayableTest, TheCallTextsOfSavesDeletesReleaseAndReversal)
{
    auto* s = loaded(QStringLiteral("DATA ENTRY"));
    db.on(QStringLiteral("acc_ap_master_update"),
          Response::row({"sqlstatus", "sqlmsg", "ap_reference", "Status"}, {0, "Saved.", "AP1", "DATA ENTRY"}));
    s->cmdSave();
    // The whole text is compared, so the order and quoting of the arguments count: texts are
    // quoted, blank fields go as a bare NULL and the date uses the {d'...'} form. AP TYPE has no
    // column in the master answer; the screen supplies it.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_ap_master_update")),
              QStringList{"acc_ap_master_update  N'TORVEKA',  N'AP1',  N'HC-INV-1',  N'AP TYPE',  {d'2026-03-10'},  "
                          "N'HAULCO',  N'Haulage Co',  N'Lot 5', NULL,  N'Port Klang',  N'MY',  N'42000', NULL, NULL,  "
                          "N'Ahmad',  N'30 DAYS', NULL,  N'ADMIN', NULL,  N'SELANGOR',  N'MYR'"});
    EXPECT_EQ(db.count(QStringLiteral("acc_ap_master_get")), 1); // Get after an accepted save

    // A refused save keeps what was typed, with the error icon.
    db.on(QStringLiteral("acc_ap_master_update"),
          Response::row({"sqlstatus", "sqlmsg", "ap_reference", "Status"}, {-1, "Please specify a valid creditor.", "", ""}));
    // The master answer has a blank remark, so a reload after the refusal would wipe this text.
    // The zero count and the surviving text check the same rule from two sides.
    s->txtRemark->setText(QStringLiteral("typed"));
    db.clearCalls();
    s->cmdSave();
    EXPECT_EQ(ui().prompts().last(), "Please specify a valid creditor.");
    // The style is masked because it can hold other flags besides the icon.
    EXPECT_EQ(ui().messages().last().style & vbCritical, vbCritical);
    EXPECT_EQ(db.count(QStringLiteral("acc_ap_master_get")), 0);
    EXPECT_EQ(s->txtRemark->Text(), "typed");

    // A line: the numbers as numbers, a new line without a number; the checks in order.
    selectTab(s->tabOption, "DETAIL");
    s->cboChargeCode->setText(QStringLiteral("FUEL01"));
    s->txtChargeDesc->setText(QStringLiteral("Fuel"));
    s->txtUnitPrice->setText(QStringLiteral("10.25"));
    s->txtLineGSTAmount->setText(QStringLiteral("0.63"));
    db.on(QStringLiteral("acc_ap_detail_update"), Response::status(0, "Line 2 saved."));
    // With the DETAIL tab selected the same cmdSave sends the line instead of the header. Unit and
    // quantity are not typed here, so EA and 1 come from the screen: 10.25 x 1 = 10.25, plus 0.63
    // gives 10.88.
    s->cmdSave();
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_ap_detail_update")),
              QStringList{"acc_ap_detail_update  N'TORVEKA',  N'AP1', NULL,  N'FUEL01',  N'Fuel',  N'EA', 10.25, 1, "
                          "10.25, 0.63, 10.88,  N'ADMIN'"});
    s->cboChargeCode->setText(QStringLiteral("FUEL01"));
    s->txtQty->setText(QString());
    // The check below compares the complete prompt list, so prompts from earlier steps must be
    // gone first. An empty quantity is treated like zero.
    ui().clear();
    s->cmdSave();
    EXPECT_EQ(ui().prompts(), QStringList{"Quantity cannot be zero"});

    db.on(QStringLiteral("acc_ap_detail_delete"), Response::status(-1, "Please specify the line to delete."));
    s->cmdDelete();
    // No line number is set, so it goes out as NULL and the refusal comes from the server's
    // answer.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_ap_detail_delete")),
              QStringList{"acc_ap_detail_delete  N'TORVEKA',  N'AP1', NULL,  N'ADMIN'"});
    EXPECT_EQ(ui().messages().last().style & vbCritical, vbCritical);

    // The whole payable: asked first, kept when refused, cleared when taken.
    selectTab(s->tabOption, "HEADER");
    db.on(QStringLiteral("acc_ap_master_get"), master(QStringLiteral("DATA ENTRY")));
    s->cboAPreference->setText(QStringLiteral("AP1"));
    db.clearCalls();
    // The answer is queued before the delete because the question is asked inside cmdDelete. After
    // a No, no delete call may be recorded.
    ui().queueAnswer(vbNo);
    s->cmdDelete();
    EXPECT_EQ(db.count(QStringLiteral("acc_ap_master_delete")), 0);
    db.on(QStringLiteral("acc_ap_master_delete"), Response::status(-1, "Order already processed. Amendment not allowed."));
    ui().queueAnswer(vbYes);
    s->cmdDelete();
    // A list of exactly one text shows that the confirmed attempt sent a single call and the
    // declined one sent nothing.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_ap_master_delete")),
              QStringList{"acc_ap_master_delete  N'TORVEKA',  N'AP1',  N'ADMIN'"});
    EXPECT_EQ(s->cboAPreference->Text(), "AP1");
    db.on(QStringLiteral("acc_ap_master_delete"), Response::status(0, "Account payable AP1 deleted."));
    ui().queueAnswer(vbYes);
    s->cmdDelete();
    // An accepted delete leaves the screen as for a new payable: no reference, and the status back
    // at DATA ENTRY.
    EXPECT_EQ(s->cboAPreference->Text(), "");
    EXPECT_EQ(s->txtStatus->Text(), "DATA ENTRY");

    // Release and its reversal: the answered status, then the payable reloaded.
    s = loaded(QStringLiteral("DATA ENTRY"));
    db.on(QStringLiteral("acc_account_payable_release"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Status"}, {0, "Released.", "", "WAITING"}));
    s->cmdPost->Click();
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_account_payable_release")),
              QStringList{"acc_account_payable_release  N'TORVEKA',  N'AP1',  N'ADMIN'"});
    EXPECT_EQ(db.count(QStringLiteral("acc_ap_master_get")), 1);
    db.on(QStringLiteral("acc_account_payable_release_reverse"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Status"}, {0, "Reversed.", "", "DATA ENTRY"}));
    // The reload after the release has brought back the canned DATA ENTRY, a status at which the
    // button table has Reverse disabled. The handler is therefore called directly, not through the
    // button.
    s->cmdReverse_Click();
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_account_payable_release_reverse")),
              QStringList{"acc_account_payable_release_reverse  N'TORVEKA',  N'AP1',  N'ADMIN'"});
    EXPECT_EQ(ui().prompts().last(), "Reversed.");
}

TEST_F(PayableTest, TheLineTotalAddsTheTaxToTheDisplayedAmount)
{
    auto* s = loaded(QStringLiteral("DATA ENTRY"));
    struct Case {
        const char* qty;
        const char* price;
        const char* gst;
        const char* amount;
        const char* total;
    };
    // In the second case the total is 1.00 + 0.004 = 1.004, shown as 1.00, so it always agrees
    // with the amount the user sees. In the third an empty tax counts as zero.
    const Case cases[] = {
        {"2", "450", "54", "900.00", "954.00"},
        {"3", "0.3349", "0.004", "1.00", "1.00"}, // 1.0047 shown as 1.00: 1.0087 would be 1.01
        {"1", "10.5", "", "10.50", "10.50"},
    };
    for (const Case& c : cases) {
        // Clearing first keeps one case's figures out of the next. No calculation is called
        // afterwards: setting the texts alone must refresh amount and total.
        s->Clear_Payable_Line();
        s->txtQty->setText(QLatin1String(c.qty));
        s->txtUnitPrice->setText(QLatin1String(c.price));
        s->txtLineGSTAmount->setText(QLatin1String(c.gst));
        EXPECT_EQ(s->txtLineAmount->Text(), c.amount) << c.qty << " x " << c.price;
        EXPECT_EQ(s->txtLineTotal->Text(), c.total) << c.qty << " x " << c.price;
    }
    // A grid row comes back into the fields.
    s->grdDetail->setRow(1);
    // The handler works on the grid's current row, so the row is set beforehand. Quantity and tax
    // return as answered, while the total 954 is shown with two decimals.
    s->grdDetail_Click();
    EXPECT_EQ(s->txtLineNo->Text(), "1");
    EXPECT_EQ(s->cboChargeCode->Text(), "FRT001");
    EXPECT_EQ(s->txtQty->Text(), "2");
    EXPECT_EQ(s->txtLineGSTAmount->Text(), "54");
    EXPECT_EQ(s->txtLineTotal->Text(), "954.00");
}

TEST_F(PayableTest, PostPaymentFillsThePopUpForAWithdrawal)
{
    auto* s = loaded(QStringLiteral("WAITING"));
    QMap<QString, QString> seen;
    // The callback must be queued before the click, since it runs while the pop-up is open. The
    // fields are copied out as text and checked afterwards; a dialog of another type leaves the
    // map empty and fails those checks.
    ui().queueModal([&seen](QWidget* dialog) {
        auto* p = qobject_cast<accounting::frmPayment*>(dialog);
        if (p) {
            seen["company"] = p->txtCompany->Text();
            seen["payer"] = p->txtPayCode->Text() + u'|' + p->txtPayName->Text();
            seen["kind"] = p->cmdUpdate->Tag();
            seen["amount"] = p->txtCheckAmount->Text();
            seen["ref"] = p->txtRef->Text() + u'|' + p->txtRef->Tag();
            seen["cheque"] = p->txtCheckNumber->Text();
            seen["date"] = p->dtpCheckDate->date().toString(Qt::ISODate);
        }
        return 0;
    });
    s->cmdPayment->Click();
    EXPECT_EQ(seen.value("company"), "TORVEKA");
    EXPECT_EQ(seen.value("payer"), "HAULCO|Haulage Co");
    EXPECT_EQ(seen.value("kind"), "WITHDRAWAL");
    EXPECT_EQ(seen.value("amount"), "954.00");
    // The Tag carries the payable's total beside its reference.
    EXPECT_EQ(seen.value("ref"), "AP1|954.00");
    // The cheque number starts as the payable's document reference, and the date as the payable's
    // own date.
    EXPECT_EQ(seen.value("cheque"), "HC-INV-1");
    EXPECT_EQ(seen.value("date"), "2026-03-10");
    // The reload takes place even though the pop-up returned 0.
    EXPECT_EQ(db.count(QStringLiteral("acc_ap_master_get")), 1); // reloaded after the pop-up
}

} // namespace
} // namespace accountingtest
