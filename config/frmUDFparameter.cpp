/*
 * Builds the parameter screen and carries a parameter from the list to the entry boxes and back to
 * the server. A tab click sets group_, resets the entry boxes and reloads the grid. A row click
 * then copies the row into the boxes and puts its value type in the Tag of the value box. From
 * there group_, the parameter code and that Tag decide how typing is filtered, what the drop-down
 * offers and what Save sends. valueChanging_ is raised while the code itself writes the value box,
 * so that the Change handler leaves that text alone.
 */
#include "config/frmUDFparameter.h"

#include "config/CallText.h"
#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/TabStrips.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <QRegularExpression>

using namespace controls;

namespace {

// Tab keys with a treatment of their own. Under BILL GROUP the value box holds a state word that
// is saved as a flag; under CLT_REPORT_FLAG the label and several look-ups differ.
const QString kBillGroup = QStringLiteral("BILL GROUP");
const QString kReportFlags = QStringLiteral("CLT_REPORT_FLAG");

// The grid's columns.
enum ParameterColumn : int { kParamCode = 0, kParamDescription = 1, kParamFlag = 2, kParamShown = 3, kParamType = 4 };

// The codes whose values come from a parameter group of their own name (value type TEXT).
bool ownGroupCode(const QString& code)
{
    return code == u"STOCK_OWNER" || code == u"PICK_METHOD_EXTENSION";
}

} // namespace

frmUDFparameter::frmUDFparameter() : Screen(QStringLiteral("frmUDFparameter"), 12360, 7080)
{
    setCaption(QStringLiteral("UDF Parameter Update"));
    setupPosition_ = QStringLiteral("CENTRE");
    setupTakeCaption_ = false;
    const QString c = QStringLiteral("fraClient");
    const QString u = QStringLiteral("fraCustomer");
    const QString p = QStringLiteral("fraParameter");
    declareControls(this, {
        {Kind::Frame, "fraClient", "Client", 120, 60, 6000, 720},
        {Kind::TextBox, "txtClient", "", 120, 300, 1500, 315, c, -1, Locked},
        {Kind::TextBox, "txtClientName", "", 1740, 300, 4140, 315, c, -1, Locked},
        {Kind::Frame, "fraCustomer", "Customer", 6240, 60, 6000, 720, QString(), -1, Hidden},
        {Kind::TextBox, "txtCustomer", "", 120, 300, 1500, 315, u, -1, Locked},
        {Kind::TextBox, "txtCustomerName", "", 1740, 300, 4140, 315, u, -1, Locked},
        {Kind::TabStrip, "tabOption", "", 120, 900, 12120, 375},
        {Kind::Frame, "fraParameter", "Client Control Parameters", 120, 1320, 12120, 5640},
        {Kind::FlexGrid, "grdParameter", "", 120, 300, 11880, 3660, p},
        {Kind::Label, "lblParameter", "Parameter", 120, 4140, 1800, 255, p},
        {Kind::TextBox, "txtParameter", "", 2040, 4110, 3000, 315, p, -1, Locked},
        {Kind::TextBox, "txtParamDesc", "", 5160, 4110, 6840, 315, p, -1, Locked},
        {Kind::Label, "lblParamValue", "Parameter Value", 120, 4560, 1800, 255, p},
        {Kind::ComboBox, "cboParamValue", "", 2040, 4530, 6000, 315, p},
        {Kind::Label, "lblNote", "", 120, 5040, 11880, 480, p, -1, WordWrap},
    });
    // These six boxes are declared Locked: their text comes from the opener or from a row click,
    // not from typing.
    for (const char* box : {"txtClient", "txtClientName", "txtCustomer", "txtCustomerName", "txtParameter",
                            "txtParamDesc"})
        controls::setBackColor(findControl(this, QString::fromLatin1(box)), vbInfoBackground);
    // The pointers can be fetched only after declareControls has made the controls. The
    // connections below and the list methods rely on them.
    tabOption_ = ctl<TabStrip>(this, QStringLiteral("tabOption"));
    grdParameter_ = ctl<FlexGrid>(this, QStringLiteral("grdParameter"));
    cboParamValue_ = ctl<ComboBox>(this, QStringLiteral("cboParamValue"));
    connect(tabOption_, &TabStrip::Click, this, &frmUDFparameter::tabOption_Click);
    connect(grdParameter_, &FlexGrid::Click, this, &frmUDFparameter::grdParameter_Click);
    connect(cboParamValue_, &ComboBox::Change, this, &frmUDFparameter::cboParamValue_Change);
    connect(cboParamValue_, &ComboBox::DropDown, this, &frmUDFparameter::cboParamValue_DropDown);
}

frmUDFparameter::~frmUDFparameter() = default;

void frmUDFparameter::loadScreen()
{
    // Read once per load. The file dialogs start in this folder, and Browse_Report_File shortens a
    // chosen path against it.
    reportFolder_ = g_oLogin->ReportPath();
    ctl<Label>(this, QStringLiteral("lblNote"))
        ->setCaption(Translate(QStringLiteral("Please refer to System Administrator Guide for parameter functions.")));
}

void frmUDFparameter::Form_KeyUp(int& KeyCode, int Shift)
{
    Q_UNUSED(KeyCode);
    Q_UNUSED(Shift);
}

QString frmUDFparameter::field(const char* name) const
{
    return config::field(this, QString::fromLatin1(name));
}

// Empty when the screen was opened for a client or company alone. The list, save and delete
// statements pass it on in that case too.
QString frmUDFparameter::customer() const
{
    return field("txtCustomer");
}

void frmUDFparameter::Form_Activate()
{
    Screen::Form_Activate();
    // Checked at each activation, since the opener fills the customer box after the constructor
    // has run.
    controls::setVisible(findControl(this, QStringLiteral("fraCustomer")), !vb::Trim(customer()).isEmpty());
    // The heading and the tabs are loaded here and not in the constructor because the tabs depend
    // on Tag, which the opener sets on the finished instance. Once is enough: later activations
    // keep the tabs.
    if (firstActivation_) {
        firstActivation_ = false;
        Load_Grid_Title(QStringLiteral("UDFPARAM"), 2, *grdParameter_, nullptr, QString());
        // A tab list that cannot be read leaves the tabs read so far; the grid then stays empty.
        (void)Load_Parameter_Tabs(*tabOption_, Tag(), QStringLiteral("DESC"));
    }
    // Runs at every activation, so coming back to the screen reads the list again and empties the
    // entry boxes.
    tabOption_Click();
}

// ---- the tabs and the list ----------------------------------------------------------------

QString frmUDFparameter::billGroupState(const QString& defaultFlag)
{
    // "N" does not mean off here: it marks a billing group that is in use but is not the default.
    // Any other flag, the empty one included, counts as not in use.
    if (defaultFlag == u"Y")
        return QStringLiteral("Default");
    if (defaultFlag == u"N")
        return QStringLiteral("Enabled");
    return QStringLiteral("Not In Use");
}

QString frmUDFparameter::billGroupFlag(const QString& state)
{
    // The reverse of billGroupState: "N" is shown as "Enabled" and saved as "N" again. The words
    // must stay the same in both methods and in the list that tabOption_Click fills.
    if (state == u"Enabled")
        return QStringLiteral("N");
    if (state == u"Default")
        return QStringLiteral("Y");
    // "Not In Use" and any word not known here save an empty flag.
    return QString();
}

// Makes the entry area fit the selected tab before its list is read. group_ is set first because
// the list statement, the shown column and the row click all depend on it.
void frmUDFparameter::tabOption_Click()
{
    Tab* selected = tabOption_->SelectedItem();
    // With no tab selected the group is empty, which Delete_Client_Parameter refuses.
    group_ = selected ? selected->Key() : QString();
    config::clearFields(this, {QStringLiteral("txtParameter"), QStringLiteral("txtParamDesc")});
    cboParamValue_->Clear();
    // The value type belonged to a row of the tab before. Left in place, a "NUMERIC" would go on
    // filtering the text typed under the new tab.
    cboParamValue_->setTag(QString());
    auto* parameter = ctl<Label>(this, QStringLiteral("lblParameter"));
    parameter->setCaption(Translate(QStringLiteral("Parameter")));
    controls::setVisible(findControl(this, QStringLiteral("lblParamValue")), true);
    cboParamValue_->setVisible(true);
    if (group_ == kBillGroup) {
        parameter->setCaption(Translate(QStringLiteral("Billing Group")));
        // The same three words that billGroupState returns, so that a row click can find its state
        // in this list. They stay in the box for as long as the tab is open.
        for (const char* state : {"Not In Use", "Enabled", "Default"})
            cboParamValue_->AddItem(QString::fromLatin1(state));
        cboParamValue_->setListIndex(0);
    } else if (group_ == kReportFlags) {
        parameter->setCaption(Translate(QStringLiteral("Report Parameter")));
    }
    Load_Client_Parameter_List();
}

void frmUDFparameter::Load_Client_Parameter_List()
{
    // The scroll position and the current row are taken before the rows are dropped, because
    // setRows(1) loses both.
    const int topRow = grdParameter_->TopRow();
    const int remembered = grdParameter_->Row();
    grdParameter_->setRows(1);
    // Another tab click during the read would change group_ while rows of the old group are still
    // being added.
    tabOption_->setEnabled(false);
    // Without a client nothing is asked of the server and the grid is left with its heading.
    if (!vb::Trim(field("txtClient")).isEmpty()) {
        using config::C;
        if (std::unique_ptr<platform::Recordset> rs = ExecuteSQL(config::callText(
                QStringLiteral("client_parameter_list_get "), {C(field("txtClient")), C(customer()), C(group_)}))) {
            for (; !rs->Eof(); rs->MoveNext()) {
                const QString flag = rs->Text(QStringLiteral("default_flag"));
                grdParameter_->AddItem(QString());
                const int row = grdParameter_->Rows() - 1;
                grdParameter_->setTextMatrix(row, kParamCode, rs->Text(QStringLiteral("Param_Code")));
                grdParameter_->setTextMatrix(row, kParamDescription, rs->Text(QStringLiteral("Param_desc")));
                grdParameter_->setTextMatrix(row, kParamFlag, flag);
                // A billing group shows its flag as a state word, while the other groups show the
                // stored value. The raw flag stays in its own column.
                grdParameter_->setTextMatrix(row, kParamShown, group_ == kBillGroup ? billGroupState(flag)
                                                                                   : rs->Text(QStringLiteral("param_value")));
                // Not only for display: grdParameter_Click copies this type into the Tag of the
                // value box, where it steers typing and the drop-down.
                grdParameter_->setTextMatrix(row, kParamType, rs->Text(QStringLiteral("value_type")));
            }
            rs->Close();
        }
    }
    grdParameter_->setFixedRows(grdParameter_->Rows() > 1 ? 1 : 0);
    Grid_Set_Top_Row(*grdParameter_, topRow);
    // The heading counts in Rows(). With five parameters Rows() is 6 and a remembered row 5 is
    // selected again; after one of them is deleted Rows() is 5, the test 5 < 5 fails and nothing
    // is selected.
    if (remembered >= 1 && remembered < grdParameter_->Rows()) {
        grdParameter_->setRow(remembered);
        grdParameter_->setRowSel(remembered);
        parameterRow_ = Grid_Select_Row(parameterRow_, *grdParameter_);
    } else {
        // 0 is the heading's row and stands for no parameter marked, so the next click does not
        // start from a row that is gone.
        parameterRow_ = 0;
    }
    tabOption_->setEnabled(true);
}

void frmUDFparameter::grdParameter_Click()
{
    // The entries were those of the row clicked before. BILL GROUP keeps its list, as its three
    // states serve all its rows.
    if (group_ != kBillGroup)
        cboParamValue_->Clear();
    if (grdParameter_->Rows() < 2 || grdParameter_->Row() < 1)
        return;
    // Gets the row marked so far and returns the one marked now, which is why the result has to be
    // kept for the next call.
    parameterRow_ = Grid_Select_Row(parameterRow_, *grdParameter_);
    const int row = grdParameter_->Row();
    config::setField(this, QStringLiteral("txtParameter"), grdParameter_->TextMatrix(row, kParamCode));
    config::setField(this, QStringLiteral("txtParamDesc"), grdParameter_->TextMatrix(row, kParamDescription));
    const QString type = grdParameter_->TextMatrix(row, kParamType);
    const QString value = grdParameter_->TextMatrix(row, kParamShown);
    // Set before the value is written below. Both the Change handler and the drop-down read the
    // type from here, and Save sends it back with the value.
    cboParamValue_->setTag(type);
    if (group_ == kBillGroup) {
        Find_In_List(value, cboParamValue_);
        return;
    }
    // The type may be "NUMERIC" by now. Without the flag the Change handler would rewrite a stored
    // "007" as a number merely because its row was clicked.
    valueChanging_ = true;
    cboParamValue_->setText(value);
    valueChanging_ = false;
    if (type == u"BOOLEAN") {
        cboParamValue_->AddItem(QStringLiteral("N"));
        cboParamValue_->AddItem(QStringLiteral("Y"));
        // "N" is entry 0 and "Y" entry 1. Every value other than "Y", an empty one included,
        // selects "N".
        cboParamValue_->setListIndex(value == u"Y" ? 1 : 0);
    }
}

void frmUDFparameter::cboParamValue_Change()
{
    if (valueChanging_ || cboParamValue_->Tag() != u"NUMERIC")
        return;
    // Characters that cannot belong to a number go, and so do leading zeros ("04" is 4);
    // a number being typed ("1.", "1.50", "-", "-0") stays as it is, so that decimals
    // and signs can be typed.
    const QString text = cboParamValue_->Text();
    // The whole part is a single 0 or starts with 1 to 9, and may be absent: "0.5", ".5" and "10."
    // pass, "04" and "1a" do not. The pattern also matches empty text, but the test below sends
    // that on to the conversion.
    static const QRegularExpression typing(QStringLiteral("^-?(0|[1-9][0-9]*)?(\\.[0-9]*)?$"));
    if (!text.isEmpty() && typing.match(text).hasMatch())
        return;
    // Writing the box raises Change again; the flag makes that inner call return at once.
    valueChanging_ = true;
    cboParamValue_->setText(vb::numberText(Text_To_Number(text), QStringLiteral(".")));
    valueChanging_ = false;
}

// ---- the value list -------------------------------------------------------------------------

void frmUDFparameter::cboParamValue_DropDown()
{
    const QString type = cboParamValue_->Tag();
    // These two already hold their complete list, from the tab click or the row click, so it
    // simply opens.
    if (group_ == kBillGroup || type == u"BOOLEAN")
        return;
    const QString code = vb::Trim(field("txtParameter"));
    // No code means that no parameter row has been clicked, so there is nothing to choose a
    // look-up by.
    if (code.isEmpty()) {
        Show_Message(QStringLiteral("Please specify parameter code"), QString(), platform::vbInformation);
        config::closeListAfterLookup(cboParamValue_);
        return;
    }
    const QString value = cboParamValue_->Text();
    const QString client = field("txtClient");
    // True means that a look-up or dialog answers the drop-down. Branches that only fill the box,
    // or do nothing, set it to false so that the box's own list opens.
    bool lookedUp = true;
    auto fixedList = [this](const QStringList& items) {
        cboParamValue_->Clear();
        for (const QString& item : items)
            cboParamValue_->AddItem(item);
    };
    // An empty name means the dialog was cancelled, and the value stays. A chosen file is kept
    // with its full path here, unlike in Browse_Report_File.
    auto chooseFile = [this](const QString& title) {
        const QString file = platform::ui().openFileName({title, reportFolder_, cboParamValue_->Text(), QString()});
        if (!file.isEmpty())
            cboParamValue_->setText(file);
    };
    // The order of the tests matters. Those on group and code come first and apply whatever the
    // value type is; the codes further down are reached only by values of type TEXT.
    if (group_ == u"CUSTOMER_PARAMETER" && code == u"DEFAULT_SO_GRADE") {
        Parameter_Help(QStringLiteral("GRADE"), cboParamValue_);
    } else if (group_ == u"CUSTOMER_PARAMETER" && code == u"PICK_METHOD") {
        Parameter_Help(QStringLiteral("PICK METHOD"), cboParamValue_);
    } else if (group_ == u"GRADE_ZONE") {
        Popup_Help_Ex(QStringLiteral("WHSE_ZONE"), cboParamValue_,
                      {QString(), QStringLiteral("N"), QString(), QString(), g_oLogin->User_Group(), QString(), client});
    } else if (group_ == kReportFlags && code == u"PRINTER_APP_DEFAULT") {
        // Cancel keeps the value; a chosen printer becomes it.
        if (const std::optional<QString> printer = platform::ui().choosePrinter(value))
            cboParamValue_->setText(*printer);
    } else if (group_ == kReportFlags
               && (code.startsWith(u"REPORT") || code.startsWith(u"LABEL_") || code.contains(u"TEMPLATE"))) {
        // Reached by codes that begin with REPORT or LABEL_ or have TEMPLATE anywhere in them. The
        // printer code is tested before this one, as it gets a dialog of its own.
        Popup_Help_List(QStringLiteral("REPORT"), cboParamValue_, value, QStringLiteral("%"), QString());
    } else if (group_ == u"CUST_REPORT_FLAG" || group_ == u"CLIENT_LABEL") {
        Browse_Report_File(cboParamValue_);
    } else if (group_ == u"CLIENT_INTERFACE" && (code == u"FTP_EXPORT" || code == u"FTP_IMPORT")) {
        chooseFile(code);
    } else if (group_ == u"CLIENT_INTERFACE" && code == u"DESPATCH_OPTION") {
        Parameter_Help(QStringLiteral("DESPATCH_OPTION"), cboParamValue_);
    } else if (group_ == u"COMPANY_PARAMETER" && (code == u"RPT_DEBIT_NOTE" || code == u"RPT_CREDIT_NOTE")) {
        chooseFile(code);
    } else if (type != u"TEXT") {
        // Other types, NUMERIC among them, have no look-up from here on: the value is typed.
        lookedUp = false;
    } else if (ownGroupCode(code)) {
        // The code itself serves as the name of the parameter group to look in.
        Parameter_Help(code, cboParamValue_);
    } else if (code == u"CLIENT_GROUP") {
        Popup_Help_Ex(QStringLiteral("ENTITY"), cboParamValue_, {value});
    } else if (code == u"DEFAULT_LOCATION_ASSIGN") {
        // The box's own list offers the two words, so it has to open: lookedUp goes to false.
        fixedList({QStringLiteral("SYSTEM"), QStringLiteral("MANUAL")});
        lookedUp = false;
    } else if (code == u"DEFAULT RCPTTYPE") {
        Load_Order_Type_Combo(cboParamValue_, QStringLiteral("RECEIPT"));
        lookedUp = false;
    } else if (code == u"INVENTORY_PRICING") {
        Load_Parameter_Combo(cboParamValue_, QStringLiteral("PRICE TYPE"), true);
        lookedUp = false;
    } else if (code == u"ITEM_PICK_UOM_DEFAULT") {
        Load_UOM_Combo(cboParamValue_);
        lookedUp = false;
    } else if (code == u"LANGUAGE") {
        Load_Validation_Code_Combo(cboParamValue_, QStringLiteral("Code"), QStringLiteral("Language"));
        lookedUp = false;
    } else if (code == u"WHSE_PRIMARY_SO" || code == u"WHSE_PRIMARY_RECEIPT") {
        Popup_Help_List(QStringLiteral("WHSE_CLT"), cboParamValue_, client, QStringLiteral("%"), QString());
    } else {
        // A TEXT parameter without a look-up of its own keeps its value as free text.
        lookedUp = false;
    }
    // A look-up or a dialog answered the drop-down: the box's own list stays closed.
    if (lookedUp)
        config::closeListAfterLookup(cboParamValue_);
}

QString frmUDFparameter::reportRelativeName(const QString& file, const QString& reportFolder)
{
    QString folder = reportFolder;
    // Trailing separators go, so that the character right after the folder's length is the
    // separator to be tested: "C:\Reports\" becomes "C:\Reports".
    while (folder.endsWith(u'\\') || folder.endsWith(u'/'))
        folder.chop(1);
    // The file has to be longer than the folder, its separator and nothing more, so the result is
    // never empty. Case is ignored: "c:\reports\inv\a.rpt" lies in "C:\Reports" and gives
    // "inv\a.rpt".
    if (!folder.isEmpty() && file.size() > folder.size() + 1 && file.startsWith(folder, Qt::CaseInsensitive)) {
        // A matching start is not enough: "C:\Reports2\a.rpt" also begins with "C:\Reports", but a
        // "2" follows where the separator should be, so it keeps its full path.
        const QChar separator = file.at(folder.size());
        if (separator == u'\\' || separator == u'/')
            return file.mid(folder.size() + 1);
    }
    return file;
}

void frmUDFparameter::Browse_Report_File(QWidget* box)
{
    const QString file = platform::ui().openFileName(
        {Translate(QStringLiteral("Report File")), reportFolder_, QString(),
         QStringLiteral("Report files (*.rpt *.RPT);;All files (*)")});
    // Cancel returns an empty name and leaves the box as it was.
    if (file.isEmpty())
        return;
    controls::setText(box, reportRelativeName(file, reportFolder_));
}

// ---- save and delete -----------------------------------------------------------------------

void frmUDFparameter::Save_Client_Parameter()
{
    // The name is required as well as the code, so a client code that came without a name is
    // refused.
    if (vb::Trim(field("txtClient")).isEmpty() || vb::Trim(field("txtClientName")).isEmpty()) {
        Show_Message(QStringLiteral("Invalid Client Code."), QString(), platform::vbCritical);
        return;
    }
    if (vb::Trim(field("txtParameter")).isEmpty()) {
        Show_Message(QStringLiteral("Please specify parameter code"), QString(), platform::vbCritical);
        return;
    }
    QString flag;
    // A billing group is saved by its flag and not by its value. The state word is turned into the
    // flag first and the box emptied afterwards, as the statement below sends the box's text:
    // "Default" goes out as flag "Y" with an empty value.
    if (group_ == kBillGroup) {
        flag = billGroupFlag(cboParamValue_->Text());
        // Keeps the Change handler from turning the emptied box into a number when the row's type
        // is NUMERIC.
        valueChanging_ = true;
        cboParamValue_->setText(QString());
        valueChanging_ = false;
    }
    using config::C;
    // Built only now, because it reads the value box after the BILL GROUP step above. For the
    // other groups the flag goes out empty.
    const QString call = config::callText(
        QStringLiteral("client_parameter_tbl_update"),
        {C(field("txtClient")), C(customer()), C(group_), C(field("txtParameter")), C(field("txtParamDesc")),
         C(cboParamValue_->Text()), C(flag), C(cboParamValue_->Tag()), C(g_oLogin->User_ID())});
    // The list is read again only after an update that succeeded; otherwise the grid stays as it
    // is.
    if (Execute_Update(call, false))
        Load_Client_Parameter_List();
}

void frmUDFparameter::Delete_Client_Parameter()
{
    if (vb::Trim(field("txtClient")).isEmpty() || vb::Trim(field("txtClientName")).isEmpty()) {
        Show_Message(QStringLiteral("Invalid Client Code."), QString(), platform::vbCritical);
        return;
    }
    // The group is empty when no tab is selected, for instance because the tabs could not be read.
    if (vb::Trim(group_).isEmpty()) {
        Show_Message(QStringLiteral("Please specify parameter group"), QString(), platform::vbCritical);
        return;
    }
    using config::C;
    StatusRow status;
    // The server's own text is shown, as information when its status is 0 and as an error
    // otherwise. When the call brings back no status, no message is shown from here.
    if (config::runForStatus(config::callText(QStringLiteral("client_parameter_tbl_delete"),
                                              {C(field("txtClient")), C(customer()), C(group_),
                                               C(field("txtParameter")), C(g_oLogin->User_ID())}),
                             &status))
        Show_Message(status.sqlmsg, QString(), status.sqlstatus == 0 ? platform::vbInformation : platform::vbCritical);
    // Runs after a refused delete as well, so the grid shows what the server holds. The row
    // selected before is selected again if the shorter list still reaches it.
    Load_Client_Parameter_List();
}
