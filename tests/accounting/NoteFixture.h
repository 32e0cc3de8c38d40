#pragma once
// The debit-note screen and the bank payment pop-up against the recording database: ADMIN
// (level 50) signed on with the current company TORVEKA and a GST of 6%, the pop-up's
// dialogs real and scripted, a note's header answered as the server gives it.

#include "accounting/frmKVTNoteDebit.h"
#include "accounting/frmPayment.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Frame.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "shell/frmAuthorise.h"
#include "tests/support/ScreenFixture.h"

namespace accountingtest {

using testsupport::Response;

class NoteTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("TORVEKA 3PL Services Billing");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_sCurrentCompany = QStringLiteral("TORVEKA");
        g_dGSTPercent = 6;
        g_oLogin->setAccessLvl(50);
        g_oLogin->m_authorisationLevel = 1;
        forms::registerForm(QStringLiteral("frmAuthorise"), [] { return new frmAuthorise; });
        accounting::registerPaymentDialog();
        db.on(QStringLiteral("client_master_field_get"), Response::row({"data_string"}, {"Demo Trading Co"}));
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"Line", 5, "C", 0}, {"Bill Code", 9, "L", 0}, {"Amount", 11, "R", 0}}));
    }

    // The header of a note of DEMO as "acc_debit_note_master_get" answers it.
    static Response header(const QString& status, const QString& paymentRef = QString(),
                           const QString& gstRate = QStringLiteral("8"))
    {
        return Response::row(
            {"Client", "document_ref", "dn_date", "Status", "billto_code", "company_name", "Street", "Building",
             "Street3", "Town", "State", "Country", "post_code", "contact_person", "Remark", "discount_rate",
             "Currency", "payment_term", "dn_amount", "discount_amount", "gst_rate", "gst_amount", "dn_net",
             "dn_total", "payment_reference", "payment_type", "ar_amount_received"},
            {"DEMO", "BR0001", QDate(2026, 2, 28), status, "DEMO", "Demo Trading Co", "12 Jalan Demo", "Menara Demo",
             "", "Kuala Lumpur", "WP", "MY", "50450", "Aminah", "Monthly bill", 0, "MYR", "30 DAYS", 650, 0, gstRate,
             39, 650, 689, paymentRef, paymentRef.isEmpty() ? "" : "CHEQUE", paymentRef.isEmpty() ? 0 : 689});
    }

    // The screen with note DN1 loaded in `status`.
    accounting::frmKVTNoteDebit* loaded(const QString& status, const QString& paymentRef = QString())
    {
        auto* s = open<accounting::frmKVTNoteDebit>();
        db.on(QStringLiteral("acc_debit_note_master_get"), header(status, paymentRef));
        s->cboDebitNote->setText(QStringLiteral("DN1"));
        s->cmdGet();
        db.clearCalls();
        ui().clear();
        return s;
    }

    // The approval dialog's next showing approves (or refuses) the action.
    static void approveNext(bool granted)
    {
        ui().queueModal([granted](QWidget* dialog) {
            if (auto* action = controls::asControl(controls::findControl(dialog, QStringLiteral("lblAction"))))
                action->setTag(granted ? QStringLiteral("Y") : QStringLiteral("N"));
            return 0;
        });
    }
};

} // namespace accountingtest
