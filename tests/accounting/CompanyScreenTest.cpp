// The company profiles screen against the recording database: the call text of every
// save and delete by tab, the blank-company messages, the grids' row clicks, the UDF tab's
// return, the look-ups, and where the screen does better than the plain reading (a refused
// save shown with the error icon, the trade-partner delete asked and its refusal shown).

#include "accounting/frmKVTCompany.h"
#include "controls/ComboBox.h"
#include "controls/DTPicker.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/PictureBox.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "tests/support/ScreenFixture.h"

#include <QBuffer>
#include <QImage>

namespace accountingtest {
namespace {

using accounting::frmKVTCompany;
using platform::vbCritical;
using platform::vbInformation;
using platform::vbNo;
using platform::vbYes;
using testsupport::Response;

// Fixture for the screen's tests. `db` answers by the leading text of a call and records what was
// sent, while `ui()` hands out queued answers and keeps the messages shown. A test may script a
// further answer with `db.on` before it acts; otherwise the answers of SetUp hold.
class CompanyTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("TORVEKA 3PL Services Billing");
        // The key names no grid, so this one answer supplies the titles of whichever grid asks.
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"Code", 10, "L", 0}, {"Name", 30, "L", 0}, {"Type", 10, "L", 0}, {"Term", 10, "L", 0},
                              {"Currency", 8, "L", 0}}));
        db.on(QStringLiteral("acc_company_get "),
              Response::rows({"Company", "company_name"}, {{"TORVEKA", "Torveka Logistics"}, {"ACME", "Acme"}}));
        // The order matters: `filled` picks index 1, which is NORTH, and the expected profile
        // texts carry N'NORTH' for that reason. Swapping these rows would break them.
        db.on(QStringLiteral("generic_sp_get"), Response::rows({"seq_group"}, {{"DEFAULT"}, {"NORTH"}}));
        // A call without an answer of its own succeeds with status 0 and "Saved.", so a test
        // scripts only the refusals and rows it cares about.
        db.setDefault(Response::status(0, QStringLiteral("Saved.")));
    }

    // The screen with TORVEKA's profile typed in, on the tab `key`.
    frmKVTCompany* filled(const char* key)
    {
        // The boxes of several tabs are filled whichever tab is wanted, so a save that picked up
        // another tab's box would show in its call text. Boxes not typed here, the building or the
        // phone for instance, are the NULLs of the expected texts.
        auto* s = open<frmKVTCompany>();
        s->txtCompanyCode->setText(QStringLiteral("TORVEKA"));
        s->txtCompanyName->setText(QStringLiteral("Torveka Logistics"));
        s->txtStreet->setText(QStringLiteral("1 Jalan Satu"));
        s->txtCity->setText(QStringLiteral("Kuala Lumpur"));
        s->cboCountry->setText(QStringLiteral("MY"));
        s->txtRegistrationNo->setText(QStringLiteral("2015-1"));
        // The GST rate is 6 and the tax rate below is 8, so a call that took the wrong one of the
        // two could not pass.
        s->txtGSTrate->setText(QStringLiteral("6"));
        s->cboSeqGroup->setListIndex(1);
        s->txtContact->setText(QStringLiteral("NORAINI"));
        // The birthday travels as the text typed, N'31/12/80', and not as a date literal like the
        // tax line's valid-from date.
        s->txtBirthday->setText(QStringLiteral("31/12/80"));
        s->cboTaxType->setText(QStringLiteral("SR"));
        s->txtTaxRate->setText(QStringLiteral("8"));
        s->txtPartnerID->setText(QStringLiteral("HAULCO"));
        s->cboPartnerType->setText(QStringLiteral("CREDITOR"));
        s->cboPaymentTerm->setText(QStringLiteral("30 DAYS"));
        s->cboCurrency->setText(QStringLiteral("MYR"));
        selectTab(s->tabOption, key);
        // Forgets whatever opening the screen and choosing the tab sent or showed, so that a test
        // counts only the effects of its own commands.
        db.clearCalls();
        ui().clear();
        return s;
    }
};

// Each case runs one command on a freshly filled screen and compares the whole call text, so the
// order of the arguments, the spacing and the NULLs are all fixed by it.
TEST_F(CompanyTest, EverySaveAndDeleteSendsItsTabsCall)
{
    struct Case {
        const char* tab;
        bool save;
        const char* text;
    };
    // ADDRESS and OTHER send the same profile call, since both belong to one company record. The
    // date in the TAX texts is never typed: it is the screen's own default, 2 March 2026, which
    // Clear also puts back.
    const Case cases[] = {
        {"ADDRESS", true,
         "acc_company_profile_update  N'TORVEKA',  N'Torveka Logistics',  N'1 Jalan Satu', NULL,  N'Kuala Lumpur',"
         "  N'MY', NULL, NULL, NULL, NULL,  N'ADMIN',  N'NORTH',  N'2015-1', NULL, 6, NULL, NULL, NULL"},
        {"OTHER", true,
         "acc_company_profile_update  N'TORVEKA',  N'Torveka Logistics',  N'1 Jalan Satu', NULL,  N'Kuala Lumpur',"
         "  N'MY', NULL, NULL, NULL, NULL,  N'ADMIN',  N'NORTH',  N'2015-1', NULL, 6, NULL, NULL, NULL"},
        {"CONTACT", true,
         "acc_company_contact_update  N'TORVEKA',  N'NORAINI', NULL, NULL, NULL,  N'31/12/80', NULL, NULL,  N'ADMIN'"},
        {"TAX", true, "acc_tax_rate_detail_update  N'ADMIN',  N'TORVEKA', NULL,  N'SR',  {d'2026-03-02'}, 8"},
        {"TRADE", true,
         "trade_partners_update  N'ADMIN',  N'Y',  N'TORVEKA',  N'HAULCO',  N'CREDITOR',  N'30 DAYS',  N'MYR'"},
        {"ADDRESS", false, "acc_company_delete  N'TORVEKA',  N'ADMIN'"},
        {"CONTACT", false, "acc_company_contact_delete  N'TORVEKA',  N'NORAINI',  N'ADMIN'"},
        {"TAX", false, "acc_tax_rate_detail_delete  N'ADMIN',  N'TORVEKA', NULL,  N'SR',  {d'2026-03-02'}"},
        {"TRADE", false, "trade_partners_delete  N'ADMIN',  N'Y',  N'TORVEKA',  N'HAULCO'"},
    };
    for (const Case& c : cases) {
        auto* s = filled(c.tab);
        // The procedure is the text up to its first blank: "acc_company_delete  N'TORVEKA',
        // N'ADMIN'" gives acc_company_delete.
        const QString procedure = QString::fromLatin1(c.text).section(u' ', 0, 0);
        if (c.save) {
            s->cmdSave();
        } else {
            // The answer has to be queued first, because `cmdDelete` asks its question before it
            // returns.
            ui().queueAnswer(vbYes);
            s->cmdDelete();
            EXPECT_EQ(ui().prompts().value(0), "Confirm deletion?") << c.text;
            // The second button, No, must be the default, so that a hasty Enter does not delete.
            // The style holds other bits as well, hence the mask instead of a plain comparison.
            EXPECT_EQ(ui().messages().value(0).style & platform::vbDefaultButton2, platform::vbDefaultButton2);
        }
        // Comparing with a list of one also proves that the call went out once and not twice.
        EXPECT_EQ(db.textsTo(procedure), QStringList{QString::fromLatin1(c.text)}) << c.tab;
        s->Unload();
    }
    // Nothing is saved from the UDF tab; Get there and on TAX sends nothing.
    auto* s = filled("TAX");
    s->cmdGet();
    EXPECT_TRUE(db.calls().isEmpty());
}

TEST_F(CompanyTest, ABlankCompanyStopsSaveAndDeleteOnEveryTab)
{
    for (const char* tab : {"ADDRESS", "CONTACT", "TAX", "OTHER", "TRADE"}) {
        auto* s = filled(tab);
        // Blanks and not an empty text: the guards must take a code of spaces for a missing one.
        s->txtCompanyCode->setText(QStringLiteral("  "));
        s->cmdSave();
        // No answer is queued for this delete. The missing company has to stop it before the
        // confirmation is asked, which the count of two messages below confirms.
        s->cmdDelete();
        // An ASSERT, because the next lines index both messages and would run past the end of a
        // shorter list.
        ASSERT_EQ(ui().messages().size(), 2) << tab;
        EXPECT_EQ(ui().messages()[0].prompt, "Please specify company code");
        EXPECT_EQ(ui().messages()[0].style, platform::vbOKOnly);
        EXPECT_EQ(ui().messages()[1].prompt, "Please select company");
        EXPECT_EQ(ui().messages()[1].style & vbCritical, vbCritical);
        // The two prefixes cover the company, contact and tax procedures and those of the trade
        // partners. Counts cannot be negative, so a sum of 0 means neither kind was called.
        EXPECT_EQ(db.count(QStringLiteral("acc_")) + db.count(QStringLiteral("trade_")), 0) << tab;
        s->Unload();
    }
}

TEST_F(CompanyTest, AnswersShowWithTheirIconAndDeletesWaitForYes)
{
    struct Case {
        const char* tab;
        int status;
        int icon;
    };
    for (const Case& c : {Case{"ADDRESS", 0, vbInformation}, Case{"ADDRESS", -1, vbCritical},
                          Case{"CONTACT", -1, vbCritical}, Case{"TAX", -1, vbCritical}}) {
        auto* s = filled(c.tab);
        // The queued answer replaces the default "Saved." for the save that follows, which lets
        // each case choose its status.
        db.queue(Response::status(c.status, QStringLiteral("Answer")));
        s->cmdSave();
        ASSERT_FALSE(ui().messages().isEmpty()) << c.tab;
        EXPECT_EQ(ui().messages()[0].prompt, "Answer");
        // Masking with both icons makes the check strict: a style with both icons, or with
        // neither, fails as surely as one with the wrong icon.
        EXPECT_EQ(ui().messages()[0].style & (vbCritical | vbInformation), c.icon) << c.tab << c.status;
        s->Unload();
    }
    // A trade partner's delete is asked; No sends nothing, a refusal shows as an error.
    auto* s = filled("TRADE");
    ui().queueAnswer(vbNo);
    s->cmdDelete();
    EXPECT_EQ(db.count(QStringLiteral("trade_partners_delete")), 0);
    ui().queueAnswer(vbYes);
    db.on(QStringLiteral("trade_partners_delete"), Response::status(-1, QStringLiteral("Trade partner is in use.")));
    // Three prompts have been shown by now: the question answered No, the question answered Yes
    // and the refusal. That is why the checks below look at the last one.
    s->cmdDelete();
    EXPECT_EQ(ui().prompts().last(), "Trade partner is in use.");
    EXPECT_EQ(ui().messages().last().style & vbCritical, vbCritical);
    // A saved partner clears its code and name and reloads the grid.
    db.clearCalls();
    // Nothing is scripted for the partner update, so the default status 0 answers and the screen
    // takes the path of a successful save.
    s->cmdSave();
    EXPECT_EQ(s->txtPartnerID->Text(), "");
    EXPECT_EQ(db.count(QStringLiteral("trade_partners_get")), 1);
}

TEST_F(CompanyTest, RowClicksFillTheirFieldsAndACompanyShowsItsLogo)
{
    // A real picture is encoded in memory, since the logo column must hold bytes that the screen
    // can decode into an image.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The format has to be named, as a buffer has no file name from which Qt could tell it.
    image.save(&buffer, "PNG");
    // This longer key matches only reads that name a company. The list read without a company
    // still gets the two rows from SetUp.
    db.on(QStringLiteral("acc_company_get  N'"),
          Response::row({"Company", "company_name", "Street", "Town", "seq_group", "gst_rate", "local_currency", "logo"},
                        {"TORVEKA", "Torveka Logistics", "1 Jalan Satu", "Kuala Lumpur", "NORTH", 6, "MYR", png}));
    // The two partners differ in name, type, term and currency, so clicking row 2 shows that the
    // fields come from the clicked row and not from the first.
    db.on(QStringLiteral("trade_partners_get"),
          Response::rows({"party_code", "party_name", "party_type", "payment_term", "currency"},
                         {{"ACME", "Acme", "DEBTOR", "COD", "MYR"}, {"HAULCO", "Haulage", "CREDITOR", "30 DAYS", "SGD"}}));
    db.on(QStringLiteral("acc_tax_rate_detail_get"),
          Response::rows({"tax_type", "valid_from", "tax_rate"}, {{"SR", QDate(2024, 3, 1), 8}}));
    auto* s = open<frmKVTCompany>();
    s->grdCompany->setRow(1);
    s->grdCompany->Click();
    EXPECT_EQ(s->txtCompanyCode->Text(), "TORVEKA");
    EXPECT_EQ(s->txtCity->Text(), "Kuala Lumpur");
    EXPECT_EQ(s->cboSeqGroup->Text(), "NORTH");
    EXPECT_EQ(s->cboLocalCurrency->Text(), "MYR");
    EXPECT_FALSE(s->imgLogo->Picture().isNull());
    // Another company without a logo leaves no picture behind.
    db.on(QStringLiteral("acc_company_get  N'"), Response::row({"Company", "company_name"}, {"ACME", "Acme"}));
    // The answer now in force has no logo column at all, so the picture can only vanish if the
    // screen clears it for a company that brings none.
    s->grdCompany->setRow(2);
    s->grdCompany->Click();
    EXPECT_TRUE(s->imgLogo->Picture().isNull());

    selectTab(s->tabOption, "TRADE");
    EXPECT_TRUE(s->fraTrade->isVisible());
    EXPECT_FALSE(s->fraAddress->isVisible());
    s->grdTrade->setRow(2);
    s->grdTrade->Click();
    EXPECT_EQ(s->txtPartnerID->Text(), "HAULCO");
    EXPECT_EQ(s->txtPartnerName->Text(), "Haulage");
    EXPECT_EQ(s->cboPartnerType->Text(), "CREDITOR");
    EXPECT_EQ(s->cboPaymentTerm->Text(), "30 DAYS");
    EXPECT_EQ(s->cboCurrency->Text(), "SGD");

    selectTab(s->tabOption, "TAX");
    s->grdTax->setRow(1);
    s->grdTax->Click();
    EXPECT_EQ(s->cboTaxType->Text(), "SR");
    EXPECT_EQ(s->dtpValidFrom->date(), QDate(2024, 3, 1));
    EXPECT_EQ(s->txtTaxRate->Text(), "8");
    // Clear on the tax tab empties the line and puts today back.
    s->cmdClear();
    EXPECT_EQ(s->cboTaxType->Text(), "");
    EXPECT_EQ(s->dtpValidFrom->date(), QDate(2026, 3, 2));
    // The partner was filled on the TRADE tab and survives: Clear empties the fields of the
    // current tab only.
    EXPECT_EQ(s->txtPartnerID->Text(), "HAULCO");
}

TEST_F(CompanyTest, TheUdfTabReturnsToTheLastTabAndTheLookUpsAskTheirKinds)
{
    // Opened without `filled`, so no company is chosen and the UDF tab must refuse.
    auto* s = open<frmKVTCompany>();
    selectTab(s->tabOption, "CONTACT");
    selectTab(s->tabOption, "UDF");
    EXPECT_EQ(ui().prompts().value(0), "Please select company");
    // CONTACT was chosen first so that going back to the last tab can be told from falling back to
    // the opening tab.
    EXPECT_EQ(s->tabKey(), "CONTACT");
    EXPECT_TRUE(s->fraContact->isVisible());

    auto& lookups = testsupport::scriptedLookups();
    // The row must wait in the queue before the list is dropped. Its two columns differ in case,
    // which shows that the box takes the first one.
    lookups.queueRow({"CREDITOR", "Creditor"});
    s->cboPartnerType->DropDown();
    EXPECT_EQ(lookups.lastRequest().searchOption.mid(0, 2), (QStringList{"PARAMETER", "TRADE_PARTNER"}));
    EXPECT_EQ(s->cboPartnerType->Text(), "CREDITOR");
    // The country goes along as the second search option of the state look-up, so the box must be
    // set before the list of states is dropped.
    s->cboCountry->setText(QStringLiteral("MY"));
    lookups.queueRow({"SELANGOR"});
    s->cboState->DropDown();
    EXPECT_EQ(lookups.lastRequest().searchOption.mid(0, 3), (QStringList{"COUNTRY_STATE", "MY", ""}));
    EXPECT_EQ(s->cboState->Text(), "SELANGOR");
    // The entity button: a choice fills code and name; Cancel empties the code.
    s->txtPartnerID->setText(QStringLiteral("HA"));
    lookups.queueRow({"HAULCO", "Haulage Co"});
    s->cmdEntity_Click();
    EXPECT_EQ(lookups.lastRequest().searchOption.mid(0, 3), (QStringList{"ENTITY", "HA", "%"}));
    EXPECT_EQ(s->txtPartnerID->Text(), "HAULCO");
    EXPECT_EQ(s->txtPartnerName->Text(), "Haulage Co");
    lookups.queueCancel();
    s->cmdEntity_Click();
    EXPECT_EQ(s->txtPartnerID->Text(), "");
}

} // namespace
} // namespace accountingtest
