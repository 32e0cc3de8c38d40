/*
 * Shows a client's inbound or outbound interface data for a date range and exports it as a CSV
 * file, which can also be mailed. The Tag given to the screen selects the direction, and with it
 * the label, grid layout, stored procedure and file name. The grid and the export both use the
 * call built by dataCall, so they ask for the same client, dates and user. Saving and mailing
 * share exportFile, which leaves the path in fileName_ for the mail to attach.
 */
#include "interfaces/frmInOutInteface.h"

#include "controls/Controls.h"
#include "framework/ClientParameters.h"
#include "framework/Config.h"
#include "framework/Email.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MainWindowRef.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/SqlText.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "interfaces/ProcedureInterface.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"


using namespace controls;

namespace {

// The date the screen's layout holds for both pickers until Clear.
const QDate kLayoutDate(2008, 9, 9);

// The caption of the active screen as the status bar shows it.
QString activeCaption(const QWidget* screen)
{
    // Panel 2 of the main status bar is preferred; without a status bar the screen's own title
    // stands in.
    return mainStatusBar() ? mainPanelText(2) : screen->windowTitle();
}

} // namespace

frmInOutInteface::frmInOutInteface() : Screen(QStringLiteral("frmInOutInteface"), 11400, 6900)
{
    setCaption(QStringLiteral("Inbound / Outbound Interface"));
    setupTakeCaption_ = false;
    declareControls(this, {
        {Kind::Label, "lblClient", "Client", 120, 180, 1700, 255},
        {Kind::ComboBox, "cboClient", "", 1860, 120, 1800, 315},
        {Kind::TextBox, "txtClient", "", 3720, 120, 4200, 315, "", -1, Locked},
        {Kind::Label, "lblOption", "", 8040, 180, 3240, 255, "", -1, Bold | AlignRight},
        {Kind::Label, "lblDateFrom", "Date Range From", 120, 600, 1700, 255},
        {Kind::DTPicker, "dtpDateFrom", "", 1860, 540, 1800, 315},
        {Kind::Label, "lblDateTo", "Date Range To", 3960, 600, 1560, 255},
        {Kind::DTPicker, "dtpDateTo", "", 5580, 540, 1800, 315},
        {Kind::FlexGrid, "Grid", "", 120, 1020, 11160, 5760},
    });
    cboClient = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    txtClient = ctl<TextBox>(this, QStringLiteral("txtClient"));
    dtpDateFrom = ctl<DTPicker>(this, QStringLiteral("dtpDateFrom"));
    dtpDateTo = ctl<DTPicker>(this, QStringLiteral("dtpDateTo"));
    Grid = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    lblOption = ctl<Label>(this, QStringLiteral("lblOption"));
    dtpDateFrom->setValue(QDateTime(kLayoutDate, QTime(0, 0)));
    dtpDateTo->setValue(QDateTime(kLayoutDate, QTime(0, 0)));

    // Turns a to z into capitals by changing the key in place: 97 (a) becomes 65 (A). Other
    // characters pass unchanged.
    connect(cboClient, &ComboBox::KeyPress, this, [](int& key) {
        if (key >= 97 && key <= 122)
            key -= 32;
    });
    connect(cboClient, &ComboBox::Change, this, &frmInOutInteface::cboClient_Change);
    connect(cboClient, &ComboBox::DropDown, this, &frmInOutInteface::cboClient_DropDown);
    connect(dtpDateFrom, &DTPicker::Change, this, &frmInOutInteface::dtpDateFrom_Change);
    connect(dtpDateTo, &DTPicker::Change, this, &frmInOutInteface::dtpDateTo_Change);
}

frmInOutInteface::~frmInOutInteface() = default;

void frmInOutInteface::loadScreen()
{
    Show_Current_Client(cboClient, txtClient);
}

// Any Tag other than g_fInterfaceIn counts as outbound for the query and the file name, so the Tag
// must be set before data is fetched.
bool frmInOutInteface::inbound() const
{
    return Tag() == u"g_fInterfaceIn";
}

void frmInOutInteface::Form_Activate()
{
    Screen::Form_Activate();
    // Done on activation and not in the constructor, since the Tag is not yet known when the
    // screen is built. An unknown Tag leaves both label and layout alone.
    if (Tag() == u"g_fInterfaceIn")
        lblOption->setCaption(Translate(QStringLiteral("Inbound")));
    else if (Tag() == u"g_fInterfaceOut")
        lblOption->setCaption(Translate(QStringLiteral("Outbound")));
    // The layout's key is made of the base-language word, so that a user of another
    // language finds the same layout.
    if (Tag() == u"g_fInterfaceIn" || Tag() == u"g_fInterfaceOut")
        Load_Grid_Title(QStringLiteral("INOUTINTERFACE") + (inbound() ? QStringLiteral("INBOUND") : QStringLiteral("OUTBOUND")),
                        0, *Grid, nullptr, QString());
}

QString frmInOutInteface::dataCall() const
{
    // The order of the arguments is fixed by position: client, from date, to date, user. Each goes
    // through Sql_Value with its type, so text and dates are written as SQL literals.
    const QString procedure = inbound() ? QStringLiteral("inbound_csv_get ") : QStringLiteral("outbound_csv_get ");
    return Call_Text(procedure, Sql_Value(cboClient->Text(), QStringLiteral("C"))) + QStringLiteral(", ")
           + Sql_Value(dtpDateFrom->Value(), QStringLiteral("DATE")) + QStringLiteral(", ")
           + Sql_Value(dtpDateTo->Value(), QStringLiteral("DATE")) + QStringLiteral(", ")
           + Sql_Value(g_oLogin->User_ID(), QStringLiteral("C"));
}

void frmInOutInteface::cmdClear()
{
    // Cuts the grid back to its heading rows but never below one row: 2 fixed rows leave 2, none
    // leaves 1. The client is kept, and both dates become today at midnight.
    Grid->setRows(Grid->FixedRows() > 0 ? Grid->FixedRows() : 1);
    const QDateTime today(platform::now().date(), QTime(0, 0));
    dtpDateFrom->setValue(today);
    dtpDateTo->setValue(today);
}

void frmInOutInteface::cmdGet()
{
    Load_Grid(*Grid, dataCall());
}

void frmInOutInteface::cmdSave()
{
    exportFile();
}

// Writes the CSV file and tells whether it exists for this request; No at the question and a
// failed write both give false. The data is queried afresh, so the file follows the current client
// and dates even if the grid shows an earlier selection.
bool frmInOutInteface::exportFile()
{
    if (platform::ui().msgBox(Translate(QStringLiteral("Export data to CSV file?")), platform::vbYesNo + platform::vbQuestion,
                              g_sAppTitle)
        != platform::vbYes)
        return false;
    const QString client = cboClient->Text();
    // The client's export folder is used if one is set, otherwise the data path of the login.
    QString folder = vb::Trim(
        Get_Client_Parameter(client, QString(), QStringLiteral("CLIENT_INTERFACE"), QStringLiteral("FTP_EXPORT")));
    if (folder.isEmpty())
        folder = g_oLogin->DataPath();
    // The writer makes only its own export folder; a client's folder gets its EXPORT
    // folder here.
    interfaces::makeFolder(folder + QStringLiteral("\\EXPORT"));
    // With folder "D:\OUT" an inbound export is named "D:\OUT\EXPORT\INCSV" followed by the day as
    // eight digits. The name holds no client or time, so exports in the same direction to the same
    // folder on one day share it.
    fileName_ = folder + (inbound() ? QStringLiteral("\\EXPORT\\INCSV") : QStringLiteral("\\EXPORT\\OUTCSV"))
                + vb::Format(platform::now(), QStringLiteral("yyyymmdd"));
    const bool written = ExportGeneric(dataCall(), fileName_, true, QString(), QString(), QStringLiteral("frmInOutInterface"));
    if (written)
        Show_Message(QStringLiteral("CSV file created."), QString(), platform::vbInformation);
    else
        Show_Message(QStringLiteral("Error creating CSV file. Please try later."), QString(), platform::vbCritical);
    return written;
}

// Sender and recipient are checked before exportFile is called, so a missing address ends the
// request without a question or a file.
void frmInOutInteface::cmdEmail()
{
    const QString host = Get_System_Config_Value(QStringLiteral("EMAIL_SMTP_SERVER"), QString()).toString();
    const QString user = g_oLogin->User_ID();
    const QString senderName = Get_User_Name(user);
    const QString senderAddress = Get_Employee_Email(user);
    if (vb::Trim(senderAddress).isEmpty()) {
        Show_Message(QStringLiteral("User email address not defined in User Profile."), QString(), platform::vbInformation);
        return;
    }
    const QString recipient = Get_Email_Address(cboClient->Text(), QString(), QString());
    if (recipient.isEmpty()) {
        Show_Message(QStringLiteral("No email address defined for client"), QString(), platform::vbInformation);
        return;
    }
    // Caption and time are taken once, before the export shows its boxes, so that subject and text
    // agree.
    const QString caption = activeCaption(this);
    const QString now = vb::Format(platform::now(), QStringLiteral("General Date"));
    const QString subject = caption + u' ' + now;
    const QString message = QStringLiteral("Please find attached ") + caption + QStringLiteral(" as at ") + now
                            + QStringLiteral("\r\n\r\n") + senderName;
    // Only the file this Save wrote goes out: after No, or a failed export, there is no
    // file of this request to send.
    if (!exportFile()) {
        Show_Message(QStringLiteral("E-mail not sent: no CSV file was created."), QString(), platform::vbInformation);
        return;
    }
    // fileName_ was set by the exportFile call just above; the mail must not be sent without that
    // call having succeeded.
    Send_SMTP_Email(host, senderName, senderAddress, txtClient->Text(), recipient, subject, message, fileName_);
}

void frmInOutInteface::cmdHelp()
{
    Show_Online_Help(Name());
}

void frmInOutInteface::cboClient_Change()
{
    clientEdited_ = true;
}

void frmInOutInteface::cboClient_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboClient);
    // The box's text is handed to the lookup only if it has been edited; otherwise the lookup
    // starts from an empty value. The chosen client's description is meant for txtClient, which
    // also serves as the recipient's name in the mail.
    Popup_Help_List(QStringLiteral("CLIENT"), cboClient, clientEdited_ ? cboClient->Text() : QString(), QString(),
                    QString(), txtClient);
}

// Keeps the range in order by moving the other picker: with To on the 5th, choosing From on the
// 10th sets To to the 10th. The two handlers cannot chase each other, because equal dates no
// longer meet the condition. An empty picker is left alone.
void frmInOutInteface::dtpDateFrom_Change()
{
    if (!dtpDateFrom->isNull() && !dtpDateTo->isNull() && dtpDateFrom->date() > dtpDateTo->date())
        dtpDateTo->setValue(dtpDateFrom->Value());
}

// The mirror case: the date just chosen stands and From is pulled back to it. With From on the
// 10th, choosing To on the 5th sets From to the 5th.
void frmInOutInteface::dtpDateTo_Change()
{
    if (!dtpDateFrom->isNull() && !dtpDateTo->isNull() && dtpDateFrom->date() > dtpDateTo->date())
        dtpDateFrom->setValue(dtpDateTo->Value());
}
