// The account query: layout, the mode read at the first activation, the summary and
// details lists, the look-ups, and the cheque reconciliation of mode "BRC".

#include "accounting/frmKVTQueryAccount.h"

#include "billing/BillingShared.h"
#include "controls/ComboBox.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/SqlText.h"
#include "framework/TabStrips.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

#include <QCoreApplication>

namespace accounting {

namespace {

using namespace controls;

// Runs one query screen whose behaviour depends on a mode code read from the instance's Tag at the
// first activation. One grid serves both tabs: the summary lists documents, a click on a row
// remembers its document, and the Details tab loads the lines of that document. The mode code with
// H or D added picks both the grid titles and the data request, so titles and rows stay matched.
// In mode "BRC" a row click also fills the reconciliation boxes, and saving records the encashment
// date and reloads the summary.
const QString kQuerySummaryTab = QStringLiteral("SUMMARY");
const QString kQueryDetailsTab = QStringLiteral("DETAILS");
const QString kQuerySelectDocument = QStringLiteral("Please select document.");

using billing::C;
using billing::D;

// A result field as a box shows it: a date in the short date format.
QString queryFieldText(const platform::Recordset& rs, const QString& column)
{
    // A null field becomes an empty string before any formatting. Only true date or date-time
    // values take the date format; a date held as text passes through trimmed but otherwise
    // unchanged.
    const QVariant value = rs.Fields(column);
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return vb::Format(value, g_sDateFormat);
    return rs.Text(column).trimmed();
}

QDateTime queryDay(const QDate& date)
{
    // Both date pickers are given midnight through this helper, so the values set by code carry no
    // stray time of day.
    return QDateTime(date, QTime(0, 0));
}

} // namespace

frmKVTQueryAccount::frmKVTQueryAccount() : Screen(QStringLiteral("frmKVTQueryAccount"), 12600, 8400)
{
    setCaption(QStringLiteral("Account Query"));
    const QString r = QStringLiteral("fraReconciliation");
    // Controls that name the frame as parent are placed relative to it: a label at top 315 with
    // height 255 ends at 570, inside the frame's height of 720. The frame starts hidden and is
    // shown only by Setup_Query_Mode.
    declareControls(this, QList<ControlDecl>{
        {Kind::Label, "lblCompany", "Company", 120, 165, 1200, 255},
        {Kind::ComboBox, "cboCompany", "", 1380, 120, 2100, 315},
        {Kind::Label, "lblClient", "Client", 3660, 165, 1080, 255},
        {Kind::ComboBox, "cboClient", "", 4800, 120, 2100, 315},
        {Kind::Label, "lblStatus", "Status", 7080, 165, 900, 255},
        {Kind::ComboBox, "cboStatus", "", 8040, 120, 1500, 315, QString(), -1, 0, 2},
        {Kind::Label, "lblDate", "Start Date", 9720, 165, 1080, 255},
        {Kind::DTPicker, "dtpDate", "", 10860, 120, 1620, 315, QString(), -1, 0, dtpShortDate},
        {Kind::Frame, r, "Reconciliation", 120, 540, 12360, 720, QString(), -1, Hidden},
        {Kind::Label, "lblReference", "Reference", 120, 315, 1080, 255, r},
        {Kind::TextBox, "txtReference", "", 1260, 270, 1800, 315, r},
        {Kind::Label, "lblCheckNo", "Check Number", 3180, 315, 1320, 255, r},
        {Kind::TextBox, "txtCheckNo", "", 4560, 270, 1500, 315, r, -1, NoTabStop},
        {Kind::Label, "lblCheckDate", "Check Date", 6180, 315, 1080, 255, r},
        {Kind::TextBox, "txtCheckDate", "", 7320, 270, 1440, 315, r, -1, NoTabStop},
        {Kind::Label, "lblEncashDate", "Encashment Date", 8880, 315, 1680, 255, r},
        {Kind::DTPicker, "dtpEncashDate", "", 10620, 270, 1620, 315, r, -1, 0, dtpShortDate},
        {Kind::TabStrip, "tabOption", "", 120, 1380, 12360, 6900},
        {Kind::FlexGrid, "grdQuery", "", 240, 1800, 12120, 6360},
    });
    // The pointers are found by name, so each name here must match its entry in the table above,
    // and the lookup must come after the controls are declared.
    lblCompany = ctl<Label>(this, "lblCompany");
    lblClient = ctl<Label>(this, "lblClient");
    cboCompany = ctl<ComboBox>(this, "cboCompany");
    cboClient = ctl<ComboBox>(this, "cboClient");
    cboStatus = ctl<ComboBox>(this, "cboStatus");
    dtpDate = ctl<DTPicker>(this, "dtpDate");
    fraReconciliation = ctl<Frame>(this, r);
    txtReference = ctl<TextBox>(this, "txtReference");
    txtCheckNo = ctl<TextBox>(this, "txtCheckNo");
    txtCheckDate = ctl<TextBox>(this, "txtCheckDate");
    dtpEncashDate = ctl<DTPicker>(this, "dtpEncashDate");
    tabOption = ctl<TabStrip>(this, "tabOption");
    grdQuery = ctl<FlexGrid>(this, "grdQuery");
    tabOption->Tabs().Add(1, kQuerySummaryTab, QStringLiteral("Summary"));
    tabOption->Tabs().Add(2, kQueryDetailsTab, QStringLiteral("Details"));
    dtpDate->setToolTipText(QStringLiteral("Start Date of Query"));
    // These two boxes show what the chosen record holds; reconciling sends only the reference and
    // the encashment date from the frame.
    Set_Control_Locked(txtCheckNo, true, 0);
    Set_Control_Locked(txtCheckDate, true, 0);

    billing::upperCaseTyping(cboCompany);
    billing::lookUpOnDropDown(cboCompany, [this] { cboCompany_DropDown(); });
    billing::lookUpOnDropDown(cboClient, [this] { cboClient_DropDown(); });
    // Connected after the tabs are added, so adding them cannot start a query before the mode is
    // known.
    connect(tabOption, &TabStrip::Click, this, &frmKVTQueryAccount::tabOption_Click);
    connect(grdQuery, &FlexGrid::Click, this, &frmKVTQueryAccount::grdQuery_Click);
}

void frmKVTQueryAccount::loadScreen()
{
    // The company is shown before the clear, which leaves cboCompany alone. The mode has not been
    // read yet at this point, so the clear takes the path that empties the grid.
    Show_Current_Company(cboCompany, nullptr);
    cmdClear();
}

void frmKVTQueryAccount::Form_Activate()
{
    if (firstActivation_) {
        // The menu gives the instance its Tag after the load, so the mode is read here.
        firstActivation_ = false;
        Setup_Query_Mode();
        // Pending events run before the first query. The flag is already false by now, so an
        // activation arriving among them does not repeat the setup.
        QCoreApplication::processEvents();
        tabOption_Click();
    }
    Screen::Form_Activate();
}

void frmKVTQueryAccount::Setup_Query_Mode()
{
    fraReconciliation->setVisible(false);
    cboStatus->Clear();
    for (const char* status : {"ALL", "OPEN", "CLOSED"})
        cboStatus->AddItem(QString::fromLatin1(status));
    lblCompany->setCaption(Translate(QStringLiteral("Company")));
    lblClient->setCaption(Translate(QStringLiteral("Client")));
    // The mode is trimmed because it is compared exactly and joined to a suffix: "AP" gives "APH"
    // for the summary and "APD" for the details. A mode other than "AP" keeps the Client caption.
    mode_ = Get_Parameter_Value(QStringLiteral("OPTION_TYPE"), Tag()).trimmed();
    if (mode_ == QLatin1String("AP"))
        lblClient->setCaption(Translate(QStringLiteral("Creditor")));
    if (mode_ == QLatin1String("BRC"))
        fraReconciliation->setVisible(true);
}

void frmKVTQueryAccount::cmdHelp()
{
    Show_Online_Help(QStringLiteral("3PL SERVICE BILLING"));
}

void frmKVTQueryAccount::cmdClear()
{
    cboClient->Clear();
    cboClient->setText(QString());
    // During the load the status list is still empty, so the index is -1; once Setup_Query_Mode
    // has filled it, clearing selects "ALL".
    cboStatus->setListIndex(cboStatus->ListCount() > 0 ? 0 : -1);
    // The start date goes back to 1 January of the current year: on any day in 2024 it becomes 1
    // January 2024, 00:00.
    dtpDate->setValue(queryDay(QDate(platform::now().date().year(), 1, 1)));
    // Outside "BRC" the grid is cut back to its heading rows and the work ends here. In "BRC" the
    // listed rows stay and only the reconciliation boxes are reset, with today as the encashment
    // date.
    if (mode_ != QLatin1String("BRC")) {
        grdQuery->setRows(grdQuery->FixedRows());
        return;
    }
    txtReference->setText(QString());
    txtCheckNo->setText(QString());
    txtCheckDate->setText(QString());
    dtpEncashDate->setValue(queryDay(platform::now().date()));
}

void frmKVTQueryAccount::cmdGet()
{
    // With no company the request is skipped and the grid stays as it was.
    if (!cboCompany->Text().trimmed().isEmpty())
        Load_Query_Summary();
}

// Builds the summary request from the current filters. An empty document is passed for the whole
// list, a document number for the one record behind the reconciliation boxes.
QString frmKVTQueryAccount::headerCall(const QString& document) const
{
    return Procedure_Call(QStringLiteral("frmQueryAccount2_header_get"),
                          {C(mode_ + u'H'), C(cboCompany->Text()), C(cboClient->Text()), C(document),
                           C(cboStatus->Text()), D(dtpDate->Value())});
}

void frmKVTQueryAccount::Load_Query_Summary()
{
    // Titles are loaded again each time because the details view uses the same grid with its own
    // titles.
    Load_Grid_Title(mode_ + u'H', 1, *grdQuery, nullptr, QString());
    Load_Grid(*grdQuery, headerCall(QString()));
}

void frmKVTQueryAccount::Load_Query_Details()
{
    Load_Grid_Title(mode_ + u'D', 1, *grdQuery, nullptr, QString());
    Load_Grid(*grdQuery, Procedure_Call(QStringLiteral("frmQueryAccount2_detail_get"),
                                        {C(mode_ + u'D'), C(cboCompany->Text()), C(document_)}));
}

void frmKVTQueryAccount::tabOption_Click()
{
    Tab* selected = tabOption->SelectedItem();
    const QString key = selected ? selected->Key() : kQuerySummaryTab;
    if (key == kQueryDetailsTab) {
        // The scroll position is taken before the details replace the rows, so that the way back
        // can restore it.
        summaryTopRow_ = grdQuery->TopRow();
        if (!document_.isEmpty()) {
            Load_Query_Details();
            return;
        }
        Show_Message(kQuerySelectDocument, QString(), platform::vbCritical);
        // Without a chosen document the selection returns to Summary, found by its key rather than
        // by a fixed position.
        tabOption->Tabs().Item(Get_Tab_Index(kQuerySummaryTab, *tabOption))->setSelected(true);
        return;
    }
    // Returning to Summary forgets the document, so a row must be clicked again before Details
    // opens.
    document_.clear();
    selectedRow_ = 0;
    Load_Query_Summary();
    // The position can be set only after the rows are loaded. A saved top row of 12 is restored as
    // 12; 0, when nothing was saved, becomes 1.
    Grid_Set_Top_Row(*grdQuery, summaryTopRow_ > 0 ? summaryTopRow_ : 1);
}

void frmKVTQueryAccount::grdQuery_Click()
{
    if (grdQuery->Rows() < 2)
        return;
    // The previous row goes in and the new one comes back, so selectedRow_ must be reset whenever
    // the summary is reloaded through the tab. A result within the heading rows selects no
    // document.
    selectedRow_ = Grid_Select_Row(selectedRow_, *grdQuery);
    if (selectedRow_ < grdQuery->FixedRows())
        return;
    // The document is read from column 0, so the grid layout must keep it in the first column.
    document_ = grdQuery->TextMatrix(int(selectedRow_), 0).trimmed();
    if (mode_ == QLatin1String("BRC"))
        Load_Reconciliation_Fields();
    tabOption->setEnabled(true);
}

void frmKVTQueryAccount::cboCompany_DropDown()
{
    QString company = cboCompany->Text();
    Company_Help(cboCompany, company, nullptr);
    // The rows belong to the company shown before, so they are dropped. Nothing is loaded here;
    // choosing a client or calling cmdGet fills the grid again.
    grdQuery->setRows(grdQuery->FixedRows());
}

void frmKVTQueryAccount::cboClient_DropDown()
{
    const QString company = cboCompany->Text().trimmed();
    if (company.isEmpty())
        return;
    // Creditors come from a different look-up than clients, and both need the company, which is
    // why a blank one ends the method earlier.
    if (mode_ == QLatin1String("AP")) {
        Popup_Help_Ex(QStringLiteral("COMPANYTRADE"), cboClient, {company, cboClient->Text(), QStringLiteral("AP")});
    } else {
        QString client = cboClient->Text();
        Company_Client_Help(cboClient, company, client);
    }
    if (cboClient->Text().trimmed().isEmpty())
        return;
    // The list now holds another partner's documents: Details waits for a row of them.
    tabOption->setEnabled(false);
    cmdGet();
}

void frmKVTQueryAccount::Load_Reconciliation_Fields()
{
    // Asks for the clicked document with the same filters as the list. The result may be null or
    // empty, and both are tested before a field is read.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(headerCall(document_));
    if (!rs || rs->Eof())
        return;
    txtReference->setText(queryFieldText(*rs, QStringLiteral("payment_ref")));
    txtCheckNo->setText(queryFieldText(*rs, QStringLiteral("check_no")));
    txtCheckDate->setText(queryFieldText(*rs, QStringLiteral("check_date")));
    // An unreconciled cheque leaves the picker's date, ready to record.
    const QVariant encashed = rs->Fields(QStringLiteral("encash_date"));
    if (!encashed.isNull() && vb::IsDate(encashed))
        dtpEncashDate->setValue(queryDay(vb::CDate(encashed).date()));
    rs->Close();
}

void frmKVTQueryAccount::cmdSave()
{
    // The other modes have no cheque to record, so saving does nothing there.
    if (mode_ != QLatin1String("BRC"))
        return;
    // A blank reference names no cheque: nothing is sent.
    if (txtReference->Text().trimmed().isEmpty()) {
        Show_Message(kQuerySelectDocument, QString(), platform::vbCritical);
        return;
    }
    Reconcile_Cheque(txtReference->Text(), dtpEncashDate->Value());
}

void frmKVTQueryAccount::Reconcile_Cheque(const QString& reference, const QVariant& encashDate)
{
    // The company, reference, encashment date and signed-in user go to the server together; the
    // summary is then read again so the list reflects what is stored.
    Execute_Update(Procedure_Call(QStringLiteral("acc_bank_check_reconcile"),
                                  {C(cboCompany->Text()), C(reference), D(encashDate), C(g_oLogin->User_ID())}),
                   true);
    cmdGet();
}

void registerQueryAccountScreen()
{
    // The registry receives a function, not a screen: each call builds a new instance, which reads
    // its own mode when first activated.
    forms::registerForm(QStringLiteral("frmKVTQueryAccount"), [] { return new frmKVTQueryAccount; });
}

} // namespace accounting
