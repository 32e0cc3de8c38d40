// The management console: its modes, the list of each mode, the row click with the
// selection and its counters, and the jobs started and closed on the selected rows.

#include "delivery/frmManage.h"

#include "delivery/CallText.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/ListBox.h"
#include "controls/TabStrip.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/Numbering.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/TabStrips.h"
#include "framework/ToolBar.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>

#include <cmath>

namespace delivery {

using namespace controls;

namespace {

// Empty when no login object exists, so callers can pass the result straight into a call without a
// null test of their own.
QString user()
{
    return g_oLogin ? g_oLogin->User_ID() : QString();
}

// Case does not matter in the comparison. ModeSetup uses the answer solely to show or hide
// lblSKUSelected; the count behind that label is worked out for other users too, in
// SelectionCount.
bool isSupportUser()
{
    return user().compare(QStringLiteral("TORVEKA1"), Qt::CaseInsensitive) == 0;
}

// The leading number of a text ("." the decimal point), 0 when it begins with none.
double leadingNumber(const QString& text)
{
    return vb::Val(text);
}

// Modes that query and start no jobs. ModeSetup consults the list in its last branch, which hides
// the job panel for a mode that is neither listed here nor prefixed MNG.
const QStringList kQueryModes{"QRYMSGCENTER", "QRYSERVICE", "QRYIPICK", "QRYINTERFACE", "QRYIFARCHIVE",
                              "QRYCOMPCLT"};

} // namespace

// The order matters: connectEvents uses the control pointers that declareLayout fills. No data is
// read here; loadScreen resets the boxes and the first Form_Activate sets up the mode. The width
// 15000 holds the right-hand panel, which ends at 11640 + 3240 = 14880.
frmManage::frmManage() : Screen(QStringLiteral("frmManage"), 15000, 8400)
{
    setCaption(QStringLiteral("Manage"));
    declareLayout();
    connectEvents();
}

// The raw, untrimmed text of the box, which is not a client in two modes: under MNGWO it holds a
// warehouse and under QRYCOMPCLT a company. Calls that pass client() send whichever it is, so
// blank tests have to trim it first.
QString frmManage::client() const
{
    return cboClient->Text();
}

// Declares the controls as one table, then looks up by name those that the code needs as members,
// and last sets the tool tips, fixed tabs and tags. A name changed in the table must be changed in
// its ctl lookup too, since the two are tied by the string alone.
void frmManage::declareLayout()
{
    // Several frames share one place and rely on ModeSetup to show one at a time: fraSales,
    // fraWorksOrders and fraInterface at 120, 600 inside fraManage; fraService over fraManage;
    // fraInvoice over fraNonTransport; fraDetail over Grid. Controls inside a frame are placed
    // relative to it. The two cmdQuertMethod entries differ by index and are found later as
    // cmdQuertMethod(0) and cmdQuertMethod(1).
    declareControls(this, {
        {Kind::Frame, "fraManage", "", 120, 60, 11400, 1260},
        {Kind::Label, "lblClient", "Client  ", 120, 255, 1100, 255, "fraManage"},
        {Kind::ComboBox, "cboClient", "", 1260, 210, 1800, 315, "fraManage"},
        {Kind::Label, "lblRef", "Reference", 3240, 255, 1300, 255, "fraManage"},
        {Kind::TextBox, "txtOrder", "", 4560, 210, 1800, 315, "fraManage"},
        {Kind::CommandButton, "cmdDetail", "List Order Detail", 6480, 180, 1800, 375, "fraManage"},
        {Kind::Frame, "fraSales", "", 120, 600, 11160, 600, "fraManage", -1, NoBorder},
        {Kind::Label, "lblDayOption", "Day Option", 0, 45, 1100, 255, "fraSales"},
        {Kind::ComboBox, "cboDayOption", "", 1140, 0, 1200, 315, "fraSales", -1, 0, 2},
        {Kind::Label, "lblRoute", "Route", 2460, 45, 700, 255, "fraSales"},
        {Kind::ComboBox, "cboRoute", "", 3180, 0, 1100, 315, "fraSales"},
        {Kind::Label, "lblCarrier", "Carrier", 4400, 45, 700, 255, "fraSales"},
        {Kind::ComboBox, "cboCarrier", "", 5120, 0, 1100, 315, "fraSales"},
        {Kind::Label, "lblTotalVolume", "Volume", 6340, 45, 700, 255, "fraSales"},
        {Kind::TextBox, "txtTotalVolume", "", 7060, 0, 900, 315, "fraSales", -1, NoTabStop | Locked | AlignRight},
        {Kind::Label, "lblTotalWeight", "Weight", 8080, 45, 700, 255, "fraSales"},
        {Kind::TextBox, "txtTotalWeight", "", 8800, 0, 900, 315, "fraSales", -1, NoTabStop | Locked | AlignRight},
        {Kind::CommandButton, "cmdDeliveryData", "Delivery Data", 9820, 0, 1340, 345, "fraSales"},
        {Kind::Frame, "fraWorksOrders", "", 120, 600, 4000, 600, "fraManage", -1, NoBorder | Hidden},
        {Kind::Label, "lblTaskType", "Task Type", 0, 45, 1100, 255, "fraWorksOrders"},
        {Kind::ComboBox, "cboTaskType", "", 1140, 0, 2000, 315, "fraWorksOrders", -1, 0, 2},
        {Kind::Frame, "fraInterface", "", 120, 600, 11160, 600, "fraManage", -1, NoBorder | Hidden},
        {Kind::CommandButton, "cmdQuertMethod", "By Reference", 0, 0, 1500, 375, "fraInterface", 0},
        {Kind::CommandButton, "cmdQuertMethod", "By Date", 1560, 0, 1500, 375, "fraInterface", 1},
        {Kind::Label, "lblStatus", "Status", 3240, 60, 700, 255, "fraInterface"},
        {Kind::TabStrip, "tabStatus", "", 3960, 0, 3600, 420, "fraInterface"},
        {Kind::CommandButton, "cmdResubmitOrder", "Resubmit Order", 7800, 0, 1800, 375, "fraInterface"},
        {Kind::Frame, "fraService", "", 120, 60, 11400, 1260, QString(), -1, NoBorder | Hidden},
        {Kind::TabStrip, "tabService", "", 0, 0, 11400, 420, "fraService"},
        {Kind::Frame, "fraAppLog", "", 0, 480, 11400, 780, "fraService", -1, NoBorder | Hidden},
        {Kind::Label, "lblDateService", "Query Date", 0, 45, 1040, 255, "fraAppLog"},
        {Kind::TextBox, "txtDateService", "", 1080, 0, 1300, 315, "fraAppLog", -1, Locked},
        {Kind::CommandButton, "cmdDateService", "...", 2400, 0, 300, 315, "fraAppLog"},
        {Kind::Frame, "fraapplicationlog", "", 2880, 0, 8520, 780, "fraAppLog", -1, NoBorder | Hidden},
        {Kind::Label, "lblDateTo", "Date To", 0, 45, 760, 255, "fraapplicationlog"},
        {Kind::TextBox, "txtDateTo", "", 780, 0, 1300, 315, "fraapplicationlog", -1, Locked},
        {Kind::CommandButton, "cmdDateTo", "...", 2100, 0, 300, 315, "fraapplicationlog"},
        {Kind::Label, "lblUserID", "User ID", 2580, 45, 760, 255, "fraapplicationlog"},
        {Kind::ComboBox, "cboUserID", "", 3360, 0, 1500, 315, "fraapplicationlog", -1, 0, 2},
        {Kind::Label, "lblActivity", "Activity / Procedure", 4960, 45, 1860, 255, "fraapplicationlog"},
        {Kind::ComboBox, "cboActivity", "", 6840, 0, 1660, 315, "fraapplicationlog"},
        {Kind::Label, "lblMsg", "Message", 0, 435, 860, 255, "fraapplicationlog"},
        {Kind::TextBox, "txtMsg", "", 880, 390, 3000, 315, "fraapplicationlog"},
        {Kind::Label, "lblNote", "Please specify at least 1 parameter", 4000, 435, 4500, 255, "fraapplicationlog"},
        {Kind::FlexGrid, "Grid", "", 120, 1380, 11400, 6015},
        {Kind::Frame, "fraDetail", "Order Details", 120, 1380, 11400, 6015, QString(), -1, Hidden},
        {Kind::FlexGrid, "grdDetail", "", 120, 300, 11160, 5100, "fraDetail"},
        {Kind::CommandButton, "cmdPickLine", "Pick Selected Line", 120, 5490, 2000, 420, "fraDetail"},
        {Kind::Frame, "fraNonTransport", "", 11640, 60, 3240, 8220},
        {Kind::CommandButton, "cmdStart", "Start Job", 120, 240, 1440, 420, "fraNonTransport"},
        {Kind::CommandButton, "cmdCloseJob", "Close Job", 1680, 240, 1440, 420, "fraNonTransport"},
        {Kind::CommandButton, "cmdListSelect", "List SELECTED", 120, 780, 1440, 420, "fraNonTransport"},
        {Kind::CommandButton, "cmdSelectAll", "Select ALL", 1680, 780, 1440, 420, "fraNonTransport", -1, Disabled},
        {Kind::CommandButton, "cmdSelectNone", "Clear Selection", 120, 1320, 1440, 420, "fraNonTransport"},
        {Kind::Label, "Label4", "Selected", 120, 1905, 1000, 255, "fraNonTransport"},
        {Kind::Label, "lblOrderSelected", "0", 1200, 1905, 600, 255, "fraNonTransport", -1, AlignRight},
        {Kind::Label, "lblSKUSelected", "0", 1920, 1905, 600, 255, "fraNonTransport", -1, AlignRight | Hidden},
        {Kind::Frame, "fraSortBy", "", 120, 2280, 3000, 600, "fraNonTransport", -1, Hidden},
        {Kind::Label, "lblSortby", "Sort Sequence", 0, 45, 1350, 255, "fraSortBy"},
        {Kind::ComboBox, "cboSortBy", "", 1380, 0, 1580, 315, "fraSortBy", -1, 0, 2},
        {Kind::Frame, "fraPriority", "Picking", 120, 3000, 3000, 1620, "fraNonTransport", -1, Hidden},
        {Kind::TabStrip, "tabPick", "", 120, 240, 2760, 420, "fraPriority"},
        {Kind::Label, "lblBatchPick", "Batch Pick Ref", 120, 825, 1350, 255, "fraPriority"},
        {Kind::TextBox, "txtBatchPickRef", "", 1500, 780, 1380, 315, "fraPriority"},
        {Kind::Label, "lblPriority", "Priority", 120, 1200, 1350, 255, "fraPriority"},
        {Kind::TextBox, "txtPriority", "", 1500, 1155, 600, 315, "fraPriority", -1, AlignRight},
        {Kind::CommandButton, "cmdPriority", "Update", 2160, 1125, 720, 375, "fraPriority"},
        {Kind::Frame, "fraLocation", "Location", 120, 4620, 3000, 1020, "fraNonTransport", -1, Hidden},
        {Kind::Label, "lblLocation", "", 120, 300, 2760, 255, "fraLocation"},
        {Kind::ComboBox, "cboLocation", "", 120, 600, 1800, 315, "fraLocation"},
        {Kind::CommandButton, "cmdLocation", "Change", 1980, 570, 900, 375, "fraLocation"},
        {Kind::Frame, "fraInvoice", "Payment", 11640, 60, 3240, 3900, QString(), -1, Hidden},
        {Kind::Label, "lblCustomer", "Customer", 120, 345, 1350, 255, "fraInvoice"},
        {Kind::TextBox, "txtCustomer", "", 1500, 300, 1620, 315, "fraInvoice", -1, Locked},
        {Kind::Label, "lblBank", "Bank", 120, 735, 1350, 255, "fraInvoice"},
        {Kind::ComboBox, "cboBank", "", 1500, 690, 1620, 315, "fraInvoice", -1, 0, 2},
        {Kind::Label, "lblCheckNo", "Check Number", 120, 1125, 1350, 255, "fraInvoice"},
        {Kind::TextBox, "txtCheckNo", "", 1500, 1080, 1620, 315, "fraInvoice"},
        {Kind::Label, "lblAmount", "Check Amount", 120, 1515, 1350, 255, "fraInvoice"},
        {Kind::TextBox, "txtAmount", "", 1500, 1470, 1620, 315, "fraInvoice", -1, AlignRight},
        {Kind::Label, "lblDate", "Date", 120, 1905, 1350, 255, "fraInvoice"},
        {Kind::DTPicker, "dtpDate", "", 1500, 1860, 1620, 315, "fraInvoice"},
        {Kind::CommandButton, "cmdPostPayment", "Post Payment", 1500, 2340, 1620, 420, "fraInvoice"},
    });
    // The lookups must follow declareControls, which creates what they find. The members are plain
    // pointers used without null tests in the rest of the class.
    fraManage = ctl<Frame>(this, QStringLiteral("fraManage"));
    lblClient = ctl<Label>(this, QStringLiteral("lblClient"));
    cboClient = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    lblRef = ctl<Label>(this, QStringLiteral("lblRef"));
    txtOrder = ctl<TextBox>(this, QStringLiteral("txtOrder"));
    cmdDetail = ctl<CommandButton>(this, QStringLiteral("cmdDetail"));
    cmdListSelect = ctl<CommandButton>(this, QStringLiteral("cmdListSelect"));
    fraDetail = ctl<Frame>(this, QStringLiteral("fraDetail"));
    grdDetail = ctl<FlexGrid>(this, QStringLiteral("grdDetail"));
    cmdPickLine = ctl<CommandButton>(this, QStringLiteral("cmdPickLine"));
    cmdDeliveryData = ctl<CommandButton>(this, QStringLiteral("cmdDeliveryData"));
    txtPriority = ctl<TextBox>(this, QStringLiteral("txtPriority"));
    cmdPriority = ctl<CommandButton>(this, QStringLiteral("cmdPriority"));
    fraNonTransport = ctl<Frame>(this, QStringLiteral("fraNonTransport"));
    lblOrderSelected = ctl<Label>(this, QStringLiteral("lblOrderSelected"));
    lblSKUSelected = ctl<Label>(this, QStringLiteral("lblSKUSelected"));
    fraSortBy = ctl<Frame>(this, QStringLiteral("fraSortBy"));
    cboSortBy = ctl<ComboBox>(this, QStringLiteral("cboSortBy"));
    fraSales = ctl<Frame>(this, QStringLiteral("fraSales"));
    cboDayOption = ctl<ComboBox>(this, QStringLiteral("cboDayOption"));
    cboRoute = ctl<ComboBox>(this, QStringLiteral("cboRoute"));
    cboCarrier = ctl<ComboBox>(this, QStringLiteral("cboCarrier"));
    txtTotalVolume = ctl<TextBox>(this, QStringLiteral("txtTotalVolume"));
    txtTotalWeight = ctl<TextBox>(this, QStringLiteral("txtTotalWeight"));
    fraPriority = ctl<Frame>(this, QStringLiteral("fraPriority"));
    tabPick = ctl<TabStrip>(this, QStringLiteral("tabPick"));
    txtBatchPickRef = ctl<TextBox>(this, QStringLiteral("txtBatchPickRef"));
    fraWorksOrders = ctl<Frame>(this, QStringLiteral("fraWorksOrders"));
    cboTaskType = ctl<ComboBox>(this, QStringLiteral("cboTaskType"));
    fraService = ctl<Frame>(this, QStringLiteral("fraService"));
    tabService = ctl<TabStrip>(this, QStringLiteral("tabService"));
    fraInterface = ctl<Frame>(this, QStringLiteral("fraInterface"));
    tabStatus = ctl<TabStrip>(this, QStringLiteral("tabStatus"));
    lblStatus = ctl<Label>(this, QStringLiteral("lblStatus"));
    cmdResubmitOrder = ctl<CommandButton>(this, QStringLiteral("cmdResubmitOrder"));
    fraAppLog = ctl<Frame>(this, QStringLiteral("fraAppLog"));
    fraapplicationlog = ctl<Frame>(this, QStringLiteral("fraapplicationlog"));
    txtDateService = ctl<TextBox>(this, QStringLiteral("txtDateService"));
    txtDateTo = ctl<TextBox>(this, QStringLiteral("txtDateTo"));
    cboUserID = ctl<ComboBox>(this, QStringLiteral("cboUserID"));
    cboActivity = ctl<ComboBox>(this, QStringLiteral("cboActivity"));
    txtMsg = ctl<TextBox>(this, QStringLiteral("txtMsg"));
    lblNote = ctl<Label>(this, QStringLiteral("lblNote"));
    fraLocation = ctl<Frame>(this, QStringLiteral("fraLocation"));
    lblLocation = ctl<Label>(this, QStringLiteral("lblLocation"));
    cboLocation = ctl<ComboBox>(this, QStringLiteral("cboLocation"));
    cmdLocation = ctl<CommandButton>(this, QStringLiteral("cmdLocation"));
    fraInvoice = ctl<Frame>(this, QStringLiteral("fraInvoice"));
    txtCustomer = ctl<TextBox>(this, QStringLiteral("txtCustomer"));
    cboBank = ctl<ComboBox>(this, QStringLiteral("cboBank"));
    txtCheckNo = ctl<TextBox>(this, QStringLiteral("txtCheckNo"));
    txtAmount = ctl<TextBox>(this, QStringLiteral("txtAmount"));
    dtpDate = ctl<DTPicker>(this, QStringLiteral("dtpDate"));
    cmdStart = ctl<CommandButton>(this, QStringLiteral("cmdStart"));
    cmdCloseJob = ctl<CommandButton>(this, QStringLiteral("cmdCloseJob"));
    Grid = ctl<FlexGrid>(this, QStringLiteral("Grid"));

    cmdStart->setToolTipText(QStringLiteral("Initiate / Release / Start Tasks"));
    txtPriority->setToolTipText(QStringLiteral("Task Priority :  0 (highest)  - 99 (lowest)"));
    cmdPriority->setToolTipText(QStringLiteral("Update Priority"));
    cmdLocation->setToolTipText(QStringLiteral("Change the clicked task's location"));
    cboRoute->setToolTipText(QStringLiteral("Leave BLANK for all routes"));
    cmdDeliveryData->setToolTipText(QStringLiteral("Update Trucker, Driver..."));
    cmdCloseJob->setToolTipText(QStringLiteral("Force Close Jobs / Orders"));
    ctl<Label>(this, QStringLiteral("Label4"))->setToolTipText(QStringLiteral("Number of Orders Selected"));
    // The keys are what the code works with: ModeSetup finds the tab by the configured pick mode,
    // and tabPick_Click and JobStart compare against DISCRETE and BATCH. The captions can change
    // freely, the keys cannot.
    tabPick->Tabs().Add(1, QStringLiteral("DISCRETE"), QStringLiteral("Discrete"))
        ->setToolTipText(QStringLiteral("Discrete Order Picking"));
    tabPick->Tabs().Add(2, QStringLiteral("BATCH"), QStringLiteral("Batch"))
        ->setToolTipText(QStringLiteral("Batch Picking"));
    // loadList passes the selected tab's key unchanged as the status argument of the interface
    // lists, so these keys belong to the server call and are not mere labels.
    tabStatus->Tabs().Add(1, QString(), QStringLiteral("All"));
    tabStatus->Tabs().Add(2, QStringLiteral("SUCCESS"), QStringLiteral("Success"));
    tabStatus->Tabs().Add(3, QStringLiteral("FAILED"), QStringLiteral("Failed"));
    // The first text of each pair becomes the button's tag. cmdQuertMethod_Click copies that tag
    // to fraInterface, where loadList reads it as the query method, so the button pressed last
    // decides how the reference is understood.
    const std::pair<const char*, const char*> methods[] = {{"REFERENCE", "Query by Interface Reference"},
                                                           {"DATE", "Query by Intrface Date"}};
    for (int i = 0; i < 2; ++i) {
        auto* b = ctl<CommandButton>(this, QStringLiteral("cmdQuertMethod(%1)").arg(i));
        controls::setTag(b, QString::fromLatin1(methods[i].first));
        b->setToolTipText(QString::fromLatin1(methods[i].second));
        b->setAutoDefault(false);
    }
    // The percent signs go to the server as the user typed them; loadList adds none, so text
    // without them is sent without a pattern.
    txtMsg->setToolTipText(QStringLiteral("For pattern search, prefix and/or suffix string with %"));
    // In a Qt dialog, Enter presses an auto-default button. Switching this off keeps Enter in a
    // text box from starting or closing jobs, posting a payment or running a list by accident.
    for (const char* b : {"cmdDetail", "cmdStart", "cmdCloseJob", "cmdListSelect", "cmdSelectAll", "cmdSelectNone",
                          "cmdResubmitOrder", "cmdDateService", "cmdDateTo", "cmdPostPayment", "cmdLocation"})
        ctl<CommandButton>(this, QString::fromLatin1(b))->setAutoDefault(false);
}

// Wires the control signals to the handlers and is called once, from the constructor; a second
// call would connect the handlers again and run them twice for one click. Small reactions are
// written in place, the longer ones are methods.
void frmManage::connectEvents()
{
    connect(Grid, &FlexGrid::Click, this, [this] { Grid_Click(); });
    connect(cmdStart, &CommandButton::Click, this, [this] { cmdStart_Click(); });
    connect(cmdCloseJob, &CommandButton::Click, this, [this] { cmdCloseJob_Click(); });
    connect(ctl<CommandButton>(this, QStringLiteral("cmdSelectNone")), &CommandButton::Click, this,
            [this] { cmdSelectNone_Click(); });
    connect(tabPick, &TabStrip::Click, this, [this] { tabPick_Click(); });
    connect(tabService, &TabStrip::Click, this, [this] { tabService_Click(); });
    // For the interface lists loadList empties the grid and then stops when there is no reference.
    // The test here leaves the list alone in that case.
    connect(tabStatus, &TabStrip::Click, this, [this] {
        if (!vb::Trim(txtOrder->Text()).isEmpty())
            cmdGet();
    });
    for (int i = 0; i < 2; ++i)
        connect(ctl<CommandButton>(this, QStringLiteral("cmdQuertMethod(%1)").arg(i)), &CommandButton::Click, this,
                [this, i] { cmdQuertMethod_Click(i); });
    connect(cmdResubmitOrder, &CommandButton::Click, this, [this] { cmdResubmitOrder_Click(); });
    connect(ctl<CommandButton>(this, QStringLiteral("cmdDateService")), &CommandButton::Click, this,
            [this] { dateButton(txtDateService, true); });
    connect(ctl<CommandButton>(this, QStringLiteral("cmdDateTo")), &CommandButton::Click, this,
            [this] { dateButton(txtDateTo, false); });
    // The look-up takes the place of the combo's own list: it writes the choice into the box, and
    // the built-in list is closed afterwards. The other look-up combos follow the same pattern.
    connect(cboActivity, &ComboBox::DropDown, this, [this] {
        Popup_Help_Ex(QStringLiteral("SYSOBJECT_FIELD"), cboActivity,
                      {QStringLiteral("P"), QString(), cboActivity->Text()});
        framework::lookup::closeListAfterLookUp(cboActivity);
    });
    connect(ctl<CommandButton>(this, QStringLiteral("cmdPostPayment")), &CommandButton::Click, this,
            &frmManage::cmdPostPayment_Click);
    // Tells a text the user is typing from one that was chosen or set earlier. The drop-down
    // handler below reads the flag and puts it back to false when its look-up is done.
    connect(cboClient, &ComboBox::Change, this, [this] { clientTyped_ = true; });
    // Turns lower-case letters into capitals as they are typed: key 97 (a) becomes 65 (A) and 233
    // (é) becomes 201 (É). Digits and capitals lie below 97 and pass unchanged.
    connect(cboClient, &ComboBox::KeyPress, this, [](int& key) {
        if (key >= 97 && key <= 255)
            key = QChar(key).toUpper().unicode();
    });
    connect(cboClient, &ComboBox::LostFocus, this, [this] { cboClient_LostFocus(); });
    connect(cboClient, &ComboBox::DropDown, this, [this] {
        // A value left from an earlier choice is emptied so that it does not narrow the look-up.
        // Text typed since then is kept and passed on as the starting code.
        if (!clientTyped_)
            cboClient->setText(QString());
        QString code = cboClient->Text();
        // The box has three meanings, so the look-up must match the mode: warehouses for MNGWO,
        // companies for QRYCOMPCLT and clients for the rest.
        if (mode_ == u"MNGWO")
            Popup_Help_List(QStringLiteral("WAREHOUSE"), cboClient, code, QString(), QString());
        else if (mode_ == u"QRYCOMPCLT")
            Company_Help(cboClient, code);
        else
            Client_Help(cboClient, code, QStringLiteral("CODE"));
        // Reset after the look-up, because clearing the box and writing the choice both change its
        // text and may set the flag again.
        clientTyped_ = false;
        // A zero timer fires when control is back in the event loop, so the combo's own list is
        // closed after this handler has returned. With cboClient as the context object, the call
        // is dropped if the combo is destroyed first.
        QTimer::singleShot(0, cboClient, [this] { cboClient->hidePopup(); });
        cmdGet();
    });
    // ModeSetup chooses the sort entry while firstActivation_ is still true. Without this test
    // that choice would load a list before the rest of the mode is ready.
    connect(cboSortBy, &ComboBox::Click, this, [this] {
        if (!firstActivation_)
            cmdGet();
    });
    connect(cmdDetail, &CommandButton::Click, this, &frmManage::cmdDetail_Click);
    connect(cmdListSelect, &CommandButton::Click, this, &frmManage::cmdListSelect_Click);
    connect(grdDetail, &FlexGrid::Click, this, &frmManage::grdDetail_Click);
    connect(cmdPickLine, &CommandButton::Click, this, &frmManage::cmdPickLine_Click);
    connect(cmdDeliveryData, &CommandButton::Click, this, &frmManage::cmdDeliveryData_Click);
    connect(cmdPriority, &CommandButton::Click, this, &frmManage::cmdPriority_Click);
    connect(txtPriority, &TextBox::LostFocus, this, &frmManage::txtPriority_LostFocus);
    connect(cboDayOption, &ComboBox::DropDown, this, &frmManage::cboDayOption_DropDown);
    connect(cboCarrier, &ComboBox::DropDown, this, &frmManage::cboCarrier_DropDown);
    connect(cboRoute, &ComboBox::DropDown, this, &frmManage::cboRoute_DropDown);
    connect(cboLocation, &ComboBox::DropDown, this, &frmManage::cboLocation_DropDown);
    connect(cmdLocation, &CommandButton::Click, this, &frmManage::cmdLocation_Click);
}

// ---- life ---------------------------------------------------------------------------------------

void frmManage::loadScreen()
{
    // Makes the next Form_Activate run ModeSetup again, so loading the screen starts the mode from
    // the beginning. No list is read at this point.
    firstActivation_ = true;
    cmdClear();
}

// Activation can happen many times, while the mode is set up on the first one alone. Later
// activations keep the list and the selection and merely reset the typed flag.
void frmManage::Form_Activate()
{
    Screen::Form_Activate();
    if (firstActivation_) {
        // The screen is disabled before DoEvents hands out waiting events, so that clicks cannot
        // reach controls whose mode is not yet known.
        Enable_Screen(this, false);
        vb::DoEvents();
        ModeSetup();
        Enable_Screen(this, true);
        // Cleared after ModeSetup, not before: the sort combo's handler relies on the flag to stay
        // quiet during the set-up.
        firstActivation_ = false;
    }
    // Set-up may have written the client box. That is not typing, so the first drop-down should
    // start from a blank box.
    clientTyped_ = false;
}

// Turns the screen into one of its modes. The mode is read from the parameters under the form's
// Tag, the common controls are put into a neutral state, the branch of the mode shows or relabels
// what it needs, and finally the tool bar is set and the first list loaded. A new mode needs its
// call in loadList as well, and its place in the mode lists of Grid_Click, cmdDetail_Click and
// cmdStart_Click.
void frmManage::ModeSetup()
{
    lblSKUSelected->setVisible(isSupportUser());
    mode_ = Get_Parameter_Value(QStringLiteral("OPTION_TYPE"), Tag());
    // Without a mode the method stops here, before any frame is switched, any title loaded or the
    // tool bar set.
    if (mode_.isEmpty()) {
        Show_Message(QStringLiteral("Selected option not activated."), QStringLiteral("Please contact vendor"),
                     platform::vbCritical);
        return;
    }
    // The default for branches that set no letters of their own, such as MNGRPL and the interface
    // queries. The string is handed to Set_Tool_Bar at the end.
    letters_ = QStringLiteral("C");
    fraManage->setVisible(true);
    fraService->setVisible(false);
    fraInterface->setVisible(false);
    fraSales->setVisible(mode_ == u"MNGSO");
    fraInvoice->setVisible(mode_ == u"MNGINVP");
    fraNonTransport->setVisible(mode_ != u"MNGINVP");
    // Hidden first for all modes; the branches below show again the ones they use.
    for (Frame* f : {fraSortBy, fraPriority, fraLocation, fraWorksOrders})
        f->setVisible(false);
    cmdPickLine->setVisible(mode_ == u"MNGSO");
    // The message centre and QRYIPICK get their column titles in loadList instead; for QRYIPICK
    // they depend on the selected tab, which does not exist yet at this point.
    if (mode_ != u"QRYMSGCENTER" && mode_ != u"QRYIPICK")
        Load_Grid_Title(listKey(), 1, *Grid, nullptr, QString());
    // Grid and fraDetail occupy the same rectangle. The list is brought to the front here, and
    // cmdDetail_Click raises the detail when it is asked for.
    Grid->raise();
    // Stays disabled until Grid_Click marks a row in a mode that has order details.
    cmdDetail->setEnabled(false);
    cmdDetail->setCaption(Translate(QStringLiteral("List Order Details")));
    lblRef->setCaption(Translate(QStringLiteral("Order Number")));
    // True means that the whole list is on show, so the next press of cmdListSelect narrows it to
    // the selected rows.
    listAll_ = true;
    cmdListSelect->setCaption(Translate(QStringLiteral("List Selected")));
    Load_Parameter_Combo(cboSortBy, QStringLiteral("SORTBY"), true);
    cboSortBy->setListIndex(-1);
    {
        // The blocker is scoped to this one write: Change would otherwise set clientTyped_ as if
        // the user had entered the client.
        const QSignalBlocker quiet(cboClient);
        cboClient->setText(g_sCurrentClient);
    }
    // The old tabs are cleared first, so running the set-up again does not add a second set beside
    // them.
    auto loadTabs = [this](const char* group) {
        tabService->Tabs().Clear();
        QString failure;
        (void)Load_Parameter_Tabs(*tabService, QString::fromLatin1(group), QStringLiteral("DESC"), &failure);
    };
    if (mode_ == u"MNGSO") {
        letters_ = QStringLiteral("CGVP");
        fraSortBy->setVisible(true);
        Find_In_List(QStringLiteral("ORDER NO"), cboSortBy);
        fraPriority->setVisible(true);
        const QString pickMode = Get_System_Config_Value(QStringLiteral("SO_PICK_MODE"), QString()).toString();
        Tab* tab = tabPick->Tabs().Item(pickMode);
        // A configured pick mode that matches neither key falls back to the first tab, discrete
        // picking.
        tabPick->setSelectedItem(tab ? tab : tabPick->Tabs().Item(1));
        cboDayOption->Clear();
        cboDayOption->AddItem(QStringLiteral("ALL"));
        cboDayOption->setListIndex(0);
        // The day was set by code and not through its drop-down, so the dependent controls are
        // brought into line here. With ALL, starting, line picking and priorities are available.
        DayOptionControls();
    } else if (mode_ == u"MNGINVG") {
        letters_ = QStringLiteral("CVP");
        cmdCloseJob->setVisible(false);
        fraSortBy->setVisible(true);
        Find_In_List(QStringLiteral("ORDER NO"), cboSortBy);
    } else if (mode_ == u"MNGINVP") {
        letters_ = QStringLiteral("CVP");
        // Filled here and again at each load, because the banks on offer depend on the client's
        // company.
        loadDepositBanks();
        dtpDate->setValue(platform::today());
    } else if (mode_ == u"MNGRC") {
        letters_ = QStringLiteral("CVP");
    } else if (mode_ == u"MNGRPL") {
        cmdCloseJob->setEnabled(false);
    } else if (mode_ == u"MNGWO") {
        letters_ = QStringLiteral("CG");
        fraWorksOrders->setVisible(true);
        fraLocation->setVisible(true);
        fraPriority->setVisible(true);
        // MNGWO is not among the job modes of cmdStart_Click. This mode changes a task's priority
        // and location instead, through the frames shown above.
        cmdStart->setEnabled(false);
        cmdCloseJob->setEnabled(false);
        lblClient->setCaption(Translate(QStringLiteral("Warehouse")));
        // From here on cboClient lists warehouses and replaces the client text set earlier. The
        // user's own warehouse is selected when it is in the list; otherwise the box is left blank
        // and no list loads until one is chosen.
        Load_Facility_Combo(cboClient, QStringLiteral("WAREHOUSE"));
        if (!Find_In_List(Get_User_Warehouse(), cboClient))
            cboClient->setText(QString());
        cboTaskType->Clear();
        for (const char* t : {"ALL", "PUTAWAY", "PICKS", "REPLENISHMENT"})
            cboTaskType->AddItem(QString::fromLatin1(t));
        cboTaskType->setListIndex(0);
    } else if (mode_ == u"QRYCOMPCLT") {
        fraNonTransport->setVisible(false);
        lblClient->setCaption(Translate(QStringLiteral("Company")));
        cboClient->setText(g_sCurrentCompany);
        lblRef->setCaption(Translate(QStringLiteral("Not Applicable")));
    } else if (mode_ == u"QRYINTERFACE" || mode_ == u"QRYIFARCHIVE") {
        fraNonTransport->setVisible(false);
        fraInterface->setVisible(true);
        // The two interface modes share a frame and differ in these controls: the live list can be
        // narrowed by status, while the archive offers the resubmit button.
        lblStatus->setVisible(mode_ == u"QRYINTERFACE");
        tabStatus->setVisible(mode_ == u"QRYINTERFACE");
        cmdResubmitOrder->setVisible(mode_ == u"QRYIFARCHIVE");
    } else if (mode_ == u"QRYIPICK" || mode_ == u"QRYSERVICE" || mode_ == u"QRYMSGCENTER") {
        // fraService stands in the place of fraManage, so these modes have no client or reference
        // box on show. The tabs and the service controls narrow the list instead.
        fraManage->setVisible(false);
        fraNonTransport->setVisible(false);
        fraService->setVisible(true);
        fraAppLog->setVisible(mode_ == u"QRYSERVICE");
        if (mode_ == u"QRYSERVICE")
            letters_ = QStringLiteral("CG");
        // The tabs first, so the first list is the selected tab's messages, not every
        // message under the first tab's caption.
        if (mode_ == u"QRYMSGCENTER")
            letters_ = QStringLiteral("CDGPV");
        loadTabs(mode_ == u"QRYIPICK" ? "IPICK_QRY" : mode_ == u"QRYSERVICE" ? "SERVICE_QRY" : "MSG_TYPE");
        // Called directly to load the first list: besides loading, it prepares the application
        // log's filter controls when that tab comes first.
        tabService_Click();
    } else if (!kQueryModes.contains(mode_) && !mode_.startsWith(QStringLiteral("MNG"))) {
        fraNonTransport->setVisible(false);
    }
    // Set after the branches because they choose letters_, and tabService_Click may have replaced
    // it on the way.
    Set_Tool_Bar(Name(), Caption(), letters_);
    // Where the client box holds the focus, the list loads as the focus moves on.
    if (cboClient->hasFocus())
        focusNextChild();
    else if (mode_.startsWith(QStringLiteral("MNG")) && !vb::Trim(client()).isEmpty())
        cboClient_LostFocus();
}

// Loads the list once the user leaves the client box, and is also called by ModeSetup for the
// first load of the MNG modes. A blank client loads nothing, and neither does the message centre,
// whose list goes by user and tab.
void frmManage::cboClient_LostFocus()
{
    if (mode_ == u"QRYMSGCENTER" || vb::Trim(client()).isEmpty())
        return;
    cmdGet();
    // After the first load the Tab key passes over the box; it takes the focus by mouse click
    // alone. Tabbing around the screen therefore does not reload the list and lose the selection.
    cboClient->setFocusPolicy(Qt::ClickFocus);
}

// ---- the list -----------------------------------------------------------------------------------

// One load at a time: a reload asked for while the server answers (the client box losing
// the focus to a list option's drop-down, say) runs after it, so the list never holds two
// answers.
void frmManage::cmdGet()
{
    // The caller gets control back at once, before its list has been loaded. Several requests
    // during one load set the same flag and so lead to a single reload.
    if (loading_) {
        reloadPending_ = true;
        return;
    }
    do {
        // Lowered before the load starts, so a request arriving during this pass is seen by the
        // loop condition and causes another one.
        reloadPending_ = false;
        loading_ = true;
        // The guard ends with each pass, before the loop condition is tested, and also when
        // loadList returns early or throws. Without it an exception would leave loading_ set, and
        // every later load would be put off for good.
        const auto done = qScopeGuard([this] { loading_ = false; });
        loadList();
    } while (reloadPending_);
}

// The banks a cheque can be paid into: the active codes of the BANK list at which the
// client's company holds an active account (the deposit refuses any other). The bank
// chosen stays while it is still offered.
void frmManage::loadDepositBanks()
{
    const QString chosen = cboBank->Text();
    Load_Parameter_Combo(cboBank, QStringLiteral("BANK"), true);
    // The company decides which accounts count. When it is empty the query is skipped, held stays
    // empty and the loop below removes every bank.
    const QString company = Get_Client_Field(client(), QStringLiteral("company"));
    QStringList held;
    if (!company.isEmpty()) {
        std::unique_ptr<platform::Recordset> rs =
            ExecuteSQL(call(QStringLiteral("acc_bank_account_get"), {C(company), QStringLiteral("NULL"), QStringLiteral("NULL")}));
        for (; rs && !rs->Eof(); rs->MoveNext())
            held << vb::Trim(rs->Fields(QStringLiteral("bank_code")).toString()).toUpper();
        if (rs)
            rs->Close();
    }
    // Goes from the last entry to the first, since removing one moves the later ones down; going
    // upwards would skip the entry after each removal. Both sides are trimmed and in capitals, so
    // spacing and case do not decide the match.
    for (int i = cboBank->ListCount() - 1; i >= 0; --i)
        if (!held.contains(vb::Trim(cboBank->itemText(i)).toUpper()))
            cboBank->RemoveItem(i);
    // findText gives -1 when the bank is no longer offered, and index -1 leaves the combo without
    // a choice. cmdPostPayment_Click then asks for a bank.
    const int again = cboBank->findText(chosen);
    cboBank->setListIndex(again);
}

// Builds the call that belongs to the mode, fills the grid from its answer, resets the counters
// and colours the rows. It must be entered through cmdGet, which keeps two loads from overlapping
// while DoEvents lets other handlers run. Columns are read by position elsewhere in the class, so
// a changed result set affects the click, the totals and the jobs.
void frmManage::loadList()
{
    if (mode_ == u"MNGINVP")
        loadDepositBanks(); // the client chosen may bank with another company
    QString text;
    Grid->setVisible(true);
    // A reload returns to the list view if the order detail was open.
    fraDetail->setVisible(false);
    cmdDetail->setToolTipText(Translate(QStringLiteral("Display Last Clicked Order")));
    // Emptied before the mode is looked at, so that the early returns below leave an empty list
    // rather than rows of an earlier query. The two excepted modes go on to load their titles.
    if (mode_ != u"QRYMSGCENTER" && mode_ != u"QRYIPICK")
        Grid->setRows(Grid->FixedRows());
    const QString tab = tabService->SelectedItem() ? tabService->SelectedItem()->Key() : QString();
    if (mode_ == u"MNGSO" || mode_ == u"MNGINVG") {
        text = call(QStringLiteral("frmManage2_grid_get"),
                    {C(listKey()), C(client()), C(cboDayOption->Text()), C(cboRoute->Text()), C(cboCarrier->Text()),
                     C(cboSortBy->Text()), C(user())});
    } else if (mode_ == u"MNGWO") {
        text = call(QStringLiteral("frmManage2_grid_get"), {C(listKey()), C(client()), C(cboTaskType->Text())});
    } else if (mode_ == u"QRYINTERFACE" || mode_ == u"QRYIFARCHIVE") {
        // The interface lists are queried by reference; without one the grid stays empty and the
        // server is not asked.
        if (vb::Trim(txtOrder->Text()).isEmpty())
            return;
        const QString status = tabStatus->SelectedItem() ? tabStatus->SelectedItem()->Key() : QString();
        text = call(QStringLiteral("frmManage2_grid_get"),
                    {C(listKey()), C(client()), C(controls::tag(fraInterface)), C(txtOrder->Text()), C(status)});
    } else if (mode_ == u"QRYSERVICE") {
        const QString D = QStringLiteral("DATE");
        if (tab == u"APP_LOG") {
            // The tabs of this mode share one grid, so the log's own columns are put back before
            // its rows arrive.
            Load_Grid_Title(QStringLiteral("APP_LOG"), 1, *Grid, nullptr, QString());
            lblNote->setCaption(Translate(QStringLiteral("Please specify at least 1 parameters below.")));
            // The three texts are joined and tested as one: a user, a message or an activity is
            // enough to go on. The dates do not count, because they are filled with today's date
            // from the start.
            if (vb::Trim(cboUserID->Text() + txtMsg->Text() + cboActivity->Text()).isEmpty())
                return;
            text = call(QStringLiteral("application_log_get"),
                        {Sql_Value(txtDateService->Text(), D), Sql_Value(txtDateTo->Text(), D), C(cboActivity->Text()),
                         C(txtMsg->Text()), C(cboUserID->Text())});
        } else {
            // The other service tabs use one call, with the tab's key saying which messages are
            // wanted and the query date alone as the period.
            text = call(QStringLiteral("application_log_service_msg_get"),
                        {C(tab), Sql_Value(txtDateService->Text(), D)});
        }
    } else if (mode_ == u"QRYMSGCENTER") {
        Load_Grid_Title(QStringLiteral("MSGCENTER"), 3, *Grid, nullptr, QString());
        text = call(QStringLiteral("msg_center_get"), {C(user()), C(tab)});
    } else if (mode_ == u"QRYIPICK") {
        // The columns differ from tab to tab, and the key doubles as the name of the grid layout.
        // Without a selected tab the titles are left as they are.
        if (!tab.isEmpty())
            Load_Grid_Title(tab, 1, *Grid, nullptr, QString());
        text = call(QStringLiteral("ipicks_query_get"), {C(tab)});
    } else {
        text = call(QStringLiteral("frmManage2_grid_get"), {C(listKey()), C(client())});
    }
    Load_Grid(*Grid, text);
    // The new rows are not bold, so the counters must go back to zero along with them.
    ResetSelectionCount();
    framework::WaitCursor hourglass;
    // Waiting clicks and focus changes are handled here while loading_ is still true. A handler
    // that calls cmdGet at this moment has its load put off until this one ends.
    vb::DoEvents();
    static const QStringList uncoloured{"MNGRPL", "QRYCOMPCLT", "QRYIFARCHIVE", "QRYINTERFACE", "QRYSERVICE", "QRYIPICK"};
    // In the coloured modes the order box is emptied too, so printing and details wait for a click
    // in the new list. The interface queries must keep that text, as it is the reference they were
    // loaded by.
    if (!uncoloured.contains(mode_)) {
        Grid_Colour_Due_Dates(*Grid, 1, 2, 0);
        Grid_Colour_Order_Status(*Grid, 2);
        txtOrder->setText(QString());
    }
}

// Clear empties every box that narrows the list or the payment, and puts the dates back
// to today; the client, the counters and the view stay.
void frmManage::cmdClear()
{
    // The fixed title rows remain; the data rows go.
    Grid->setRows(Grid->FixedRows());
    for (TextBox* box : {txtPriority, txtOrder, txtCustomer, txtCheckNo, txtAmount})
        box->setText(QString());
    cboBank->setListIndex(-1);
    const QDate today = platform::today();
    dtpDate->setValue(today);
    for (TextBox* box : {txtDateService, txtDateTo})
        box->setText(vb::Format(today, g_sDateFormat));
}

// ---- the query modes' own controls ------------------------------------------------------------

void frmManage::tabService_Click()
{
    const QString tab = tabService->SelectedItem() ? tabService->SelectedItem()->Key() : QString();
    fraapplicationlog->setVisible(tab == u"APP_LOG");
    if (tab == u"APP_LOG") {
        Load_Grid_Title(QStringLiteral("APP_LOG"), 1, *Grid, nullptr, QString());
        Load_User_Combo(cboUserID, QString());
        // A blank first entry lets the user withdraw a chosen user again, which matters because
        // loadList accepts the other filters alone.
        cboUserID->AddItem(QString(), 0);
        cboUserID->setListIndex(-1);
        letters_ = QStringLiteral("CG");
        Set_Tool_Bar(Name(), Caption(), letters_);
    }
    cmdGet();
}

// A date chosen replaces the box's date; a cancelled query date is today, a cancelled
// end date none.
void frmManage::dateButton(TextBox* box, bool queryDate)
{
    Popup_Date(box->Text(), box);
    if (queryDate && vb::Trim(box->Text()).isEmpty())
        box->setText(vb::Format(platform::today(), g_sDateFormat));
    tabService_Click();
}

// Asks for a reference in the manner of the pressed button and loads the list for it. cmdClear has
// to come first: it empties txtOrder, so a cancelled look-up leaves the box blank and nothing is
// loaded. Index 1, for example, carries the tag DATE: the label becomes Created Date and DATE goes
// to both the look-up and fraInterface.
void frmManage::cmdQuertMethod_Click(int index)
{
    cmdClear();
    const QString method = controls::tag(ctl<CommandButton>(this, QStringLiteral("cmdQuertMethod(%1)").arg(index)));
    controls::setTag(fraInterface, method);
    lblRef->setCaption(Translate(method == u"DATE" ? QStringLiteral("Created Date") : QStringLiteral("Order Reference")));
    Popup_Help_Ex(mode_, txtOrder, {method, client()});
    if (!vb::Trim(txtOrder->Text()).isEmpty())
        cmdGet();
}

// Asks the server to import the reference in the box again, for the client shown. ModeSetup shows
// the button in QRYIFARCHIVE alone, and a blank reference sends nothing.
void frmManage::cmdResubmitOrder_Click()
{
    if (vb::Trim(txtOrder->Text()).isEmpty())
        return;
    Execute_Update(call(QStringLiteral("interface_import_resubmit"), {C(client()), C(txtOrder->Text()), C(user())}),
                   false);
}

void frmManage::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmManage"));
}

// A reload leaves no row bold and no message marked: the counters say so.
void frmManage::ResetSelectionCount()
{
    // selected_ is the text of marked keys built by SelectionCount. flagCount_ counts the Y flags
    // of the replenishment and message lists, and cmdDelete uses it to choose between the marked
    // messages and the whole tab.
    selected_.clear();
    flagCount_ = 0;
    lblOrderSelected->setCaption(QStringLiteral("0"));
    lblSKUSelected->setCaption(QStringLiteral("0"));
}

// ---- the message centre's deletes -----------------------------------------------------------------

void frmManage::cmdDelete()
{
    // Other modes have nothing to delete, so the command does nothing there.
    if (mode_ != u"QRYMSGCENTER")
        return;
    // Marked messages are deleted without a question. With none marked the command means the whole
    // tab, and MsgDeleteAll asks first.
    if (flagCount_ > 0) {
        MsgDeleteSelected();
        flagCount_ = 0;
    } else {
        MsgDeleteAll();
    }
}

// All here means the user's messages under the selected tab, as the tab's key goes with the call.
// An answer other than Yes leaves both the messages and the list untouched.
void frmManage::MsgDeleteAll()
{
    if (platform::ui().msgBox(Translate(QStringLiteral("Delete ALL messages?")), platform::vbYesNo, g_sAppTitle)
        != platform::vbYes)
        return;
    const QString tab = tabService->SelectedItem() ? tabService->SelectedItem()->Key() : QString();
    Execute_Command(call(QStringLiteral("msg_center_delete"), {C(user()), C(tab)}));
    cmdGet();
}

// Sends one delete for each row flagged Y in column 0, naming the message by the number in column
// 1. The reload waits until the loop is over, because it would replace the very rows being walked.
void frmManage::MsgDeleteSelected()
{
    const QString tab = tabService->SelectedItem() ? tabService->SelectedItem()->Key() : QString();
    for (int r = 1; r < Grid->Rows(); ++r) {
        if (Grid->TextMatrix(r, 0) != u"Y")
            continue;
        Execute_Command(call(QStringLiteral("msg_center_delete"),
                             {C(user()), C(tab), Sql_Value(Grid->TextMatrix(r, 1), QStringLiteral("N"))}));
    }
    cmdGet();
}

// Fills a combo or a list box with the names the server returns for a type and option. The casts
// give null for the wrong kind of widget, so one loop serves both, and a widget of another kind is
// left unchanged. If the query throws, the error is logged with its text and the list keeps the
// names added so far.
void frmManage::Load_StoredProcedure(QWidget* list, const QString& type, const QString& option)
{
    auto* combo = dynamic_cast<ComboBox*>(list);
    auto* box = dynamic_cast<ListBox*>(list);
    if (combo)
        combo->Clear();
    if (box)
        box->Clear();
    const QString text = call(QStringLiteral("stored_procedure_get"), {C(type), C(option)});
    try {
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(text);
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            const QString name = rs->Text(QStringLiteral("Name"));
            if (combo)
                combo->AddItem(name);
            if (box)
                box->AddItem(name);
        }
    } catch (const std::exception& e) {
        Log_Error(Name() + QStringLiteral(".LoadStoreProcedure"), text, -1, QString::fromUtf8(e.what()));
    }
}

// ---- printing ---------------------------------------------------------------------------------------

void frmManage::cmdPrint()
{
    PrintDocument(false);
}

void frmManage::cmdPreview()
{
    PrintDocument(true);
}

// The report of the mode for the document last clicked, its parameters appended.
QString frmManage::reportOfMode(QStringList& parameters)
{
    // The order of the parameters matters, since PrintDocument hands them to the report by
    // position. A mode matched by no test below ends in an empty name, which the caller takes as
    // nothing to print.
    const QString client = this->client();
    const QString document = txtOrder->Text();
    // These three lists print the same two parameters and differ in the template code alone. The
    // template is looked up per client.
    if (mode_ == u"MNGINVG" || mode_ == u"MNGINVP" || mode_ == u"MNGRC") {
        parameters = {client, document};
        const char* code = mode_ == u"MNGINVG"   ? "REPORT_TEMPLATE_DO"
                           : mode_ == u"MNGINVP" ? "REPORT_TEMPLATE_INV"
                                                 : "REPORT_TEMPLATE_GRN";
        return Get_Report_Template(client, QString::fromLatin1(code), QString(), true);
    }
    if (mode_ == u"MNGPO") {
        parameters = {client, document, QStringLiteral("ALL")};
        return Get_System_Report_Template(QStringLiteral("SYSRPT - PURCHASE ORDER RECEIPT"));
    }
    if (mode_ == u"MNGSO") {
        parameters = {client, document, QString()};
        return Get_Report_Template(client, QStringLiteral("REPORT_TEMPLATE_SO"), QString(), true);
    }
    if (mode_ == u"MNGWO") {
        // The list names a task as "works order-task": the report is the works order's.
        static const QRegularExpression taskSuffix(QStringLiteral("-\\d+$"));
        // Only the last dash with its digits goes: WO1234-2 gives WO1234, and WO-15-3 gives WO-15.
        // A name without such an ending is used whole.
        QString worksOrder = document;
        worksOrder.remove(taskSuffix);
        parameters = {worksOrder};
        return Works_Order_Report(client, worksOrder);
    }
    if (mode_ == u"QRYMSGCENTER") {
        // This report is built for the user rather than for a clicked document, which is why
        // PrintDocument lets the mode through without one.
        parameters = {user()};
        return QStringLiteral("msg_center_report.rpt");
    }
    return QString();
}

// The common path of print and preview: check that a document was clicked, let reportOfMode choose
// the report and its parameters, pass both to the runner, then show or print. The steps are silent
// when there is no report or no runner.
void frmManage::PrintDocument(bool preview)
{
    if (mode_ != u"QRYMSGCENTER" && txtOrder->Text().isEmpty()) {
        Show_Message(QStringLiteral("No order is selected."), QString(), platform::vbCritical);
        return;
    }
    QStringList parameters;
    const QString report = reportOfMode(parameters);
    // No report: a mode without one, a works order the server does not know, the label
    // question cancelled, a code without a template (which said so).
    if (report.isEmpty())
        return;
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    runner->setReportName(report);
    // The runner counts parameters from 1 while the list counts from 0: for client and document,
    // the client becomes parameter 1 and the document parameter 2.
    for (int i = 0; i < parameters.size(); ++i)
        runner->Parm_List(short(i + 1), parameters.at(i));
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 0;
        runner->Print_Report(copies);
    }
}

// ---- the selection ------------------------------------------------------------------------------

void frmManage::Grid_Click()
{
    // A click on a list without data rows has nothing to mark.
    if (Grid->Rows() <= Grid->FixedRows())
        return;
    // A click on a title row is taken as one on the first data row, so titles are not marked by a
    // click.
    const int row = std::max(Grid->Row(), Grid->FixedRows());
    // SelectedTotals walks the grid by moving its current row. The top row noted here is put back
    // after it, so the user's view stays where it was.
    topRow_ = Grid->TopRow();
    clickedRow_ = row;
    Grid->setRow(row);
    Grid->setCol(0);
    // A bold first cell is the selection mark of this screen: the counters, totals, jobs,
    // priorities, payment and selected-only view all read it. It is read before anything changes,
    // because the mark is set to its opposite at the end.
    const bool wasBold = Grid->CellFontBold();
    // txtOrder holds the document last clicked, whether the click marks or unmarks the row.
    // Printing, the order detail and the delivery data work from it, not from the bold rows.
    txtOrder->setText(Grid->TextMatrix(row, 0));
    if (mode_ == u"MNGINVP") {
        // One payment is one customer's: a row of another customer is not marked.
        const QString customer = Grid->TextMatrix(row, 3);
        // The first marked row puts its customer into the box, and rows of that customer alone are
        // accepted afterwards until cmdClear empties it. The return comes before the row turns
        // bold, so a refused row stays out of the payment.
        if (!txtCustomer->Text().isEmpty() && txtCustomer->Text() != customer) {
            platform::ui().msgBox(QStringLiteral("Check update is by individual customer only"),
                                  platform::vbInformation, g_sAppTitle);
            return;
        }
        if (txtCustomer->Text().isEmpty())
            txtCustomer->setText(customer);
    }
    static const QStringList detailModes{"MNGINVG", "MNGINVP", "MNGPO", "MNGRC", "MNGSO"};
    static const QStringList quiet{"QRYCOMPCLT", "QRYIFARCHIVE", "QRYINTERFACE", "QRYSERVICE"};
    if (detailModes.contains(mode_)) {
        cmdDetail->setEnabled(true);
    } else if (mode_ == u"MNGWO") {
        // The combo's tag carries the key of the clicked task to cboLocation_DropDown and
        // cmdLocation_Click, which refuse to work without it.
        controls::setTag(cboLocation, Grid->TextMatrix(row, 0));
        // The kind of task stands in the last column, whatever their number. It is kept in
        // taskKind_ because the location look-up offers different places for P and R than for S.
        const QString kind = Grid->TextMatrix(row, Grid->Cols() - 1);
        taskKind_ = kind;
        if (kind == u"P" || kind == u"R")
            lblLocation->setCaption(controls::tag(cboLocation) + u' ' + Translate(QStringLiteral("Location From")));
        else if (kind == u"S")
            lblLocation->setCaption(controls::tag(cboLocation) + u' ' + Translate(QStringLiteral("Location To")));
    } else if (mode_ == u"MNGRPL" || mode_ == u"QRYMSGCENTER") {
        // The flag in column 0 changes between Y and N, and flagCount_ moves with it by one. Two
        // rows clicked on and one clicked off again leave it at 1. An empty cell counts as not
        // flagged.
        const bool on = Grid->TextMatrix(row, 0) != u"Y";
        Grid->setTextMatrix(row, 0, on ? QStringLiteral("Y") : QStringLiteral("N"));
        flagCount_ += on ? 1 : -1;
    } else if (!quiet.contains(mode_)) {
        Show_Message(QStringLiteral("Option is not support in function."), QStringLiteral("Please verify with vendor."),
                     platform::vbInformation);
    }
    // For replenishment the bold mark follows the flag just written, as JobStart looks at the font
    // and not at the flag. The other lists simply reverse the mark they had.
    if (mode_ == u"MNGRPL")
        Set_Grid_Row_Bold(*Grid, row, Grid->TextMatrix(row, 0) == u"Y");
    else
        Set_Grid_Row_Bold(*Grid, row, !wasBold);
    if (mode_ == u"MNGSO")
        SelectedTotals();
    Grid_Set_Top_Row(*Grid, topRow_);
    // Counted afresh from the bold rows instead of adding or taking one, so the counter cannot
    // drift from what the list shows.
    SelectionCount();
}

// ---- the order detail and the selected-only view ---------------------------------------------------

void frmManage::cmdDetail_Click()
{
    // Needs a current data row. The two tests cover a current row among the titles and a list
    // holding nothing but titles.
    if (Grid->Row() < Grid->FixedRows() || Grid->Rows() <= Grid->FixedRows()) {
        platform::ui().msgBox(QStringLiteral("No Order Selected."), platform::vbCritical, g_sAppTitle);
        return;
    }
    // The one button switches both ways, and the state of the frame decides which. isHidden
    // reports the frame's own setting, whereas isVisible would also be false whenever a parent is
    // not on show.
    if (!fraDetail->isHidden()) {
        Grid->setVisible(true);
        fraDetail->setVisible(false);
        fraNonTransport->setEnabled(true);
        cmdDetail->setCaption(Translate(QStringLiteral("List Order Detail")));
        cmdDetail->setToolTipText(Translate(QStringLiteral("Display Last Clicked Order")));
        return;
    }
    Grid->setVisible(false);
    fraDetail->setVisible(true);
    fraDetail->raise();
    // The job buttons act on rows of the list, which cannot be seen now, so their panel is
    // disabled until the list comes back.
    fraNonTransport->setEnabled(false);
    const QString caption = Translate(QStringLiteral("List Orders"));
    cmdDetail->setCaption(caption);
    cmdDetail->setToolTipText(caption);
    static const QStringList detailModes{"MNGINVG", "MNGINVP", "MNGPO", "MNGRC", "MNGSO"};
    if (!detailModes.contains(mode_))
        return;
    // The detail layout is named after the mode with a D added: MNGSO uses MNGSOD. The same key
    // chooses the titles and goes to the server with the call.
    const QString detailKey = mode_ + u'D';
    const QString text =
        mode_ == u"MNGSO"
            ? call(QStringLiteral("gridbox_sales_details_get"), {C(detailKey), C(client()), C(txtOrder->Text())})
            : call(QStringLiteral("frmManage2_grid_get"),
                   {C(detailKey), C(client()), C(txtOrder->Text()), C(QString())});
    try {
        Load_Grid_Title(detailKey, 2, *grdDetail, nullptr, QString());
        Load_Grid(*grdDetail, text);
        // Fresh lines have none picked out, so the row remembered from an earlier order must be
        // forgotten.
        detailRow_ = 0;
        Grid_Colour_Due_Dates(*grdDetail, 2, 10, 0);
        Grid_Colour_Order_Status(*grdDetail, 3);
    } catch (const std::exception& e) {
        // The detail view stays open after a failure, and the statement goes to the log with the
        // error text.
        Log_Error(Name() + QStringLiteral(".cmdDetail_Click"), text, -1, QString::fromUtf8(e.what()));
    }
}

void frmManage::grdDetail_Click()
{
    if (grdDetail->Rows() <= grdDetail->FixedRows())
        return;
    // detailRow_ carries the row returned by one click into the next one, so the helper knows
    // which row was chosen before. Loading another order's lines sets it back to 0.
    detailRow_ = Grid_Select_Row(detailRow_, *grdDetail);
}

// Hiding rows by height keeps the layout's row height for later loads and presses.
void frmManage::cmdListSelect_Click()
{
    // The selection counter's caption serves as the number of marked rows, which is why
    // SelectionCount must run after each change of the marks.
    QString count = lblOrderSelected->Caption();
    if (To_Double(count) <= 0) {
        Show_Message(QStringLiteral("No order selected for processing"), QString(), platform::vbCritical);
        return;
    }
    Enable_Screen(this, false);
    {
        framework::WaitCursor hourglass;
        // The earlier redraw state is put back rather than simply switched on, so a caller that
        // had it off keeps it off. Without redrawing, the rows do not vanish one after another
        // before the user's eyes.
        const bool redraw = Grid->Redraw();
        Grid->setRedraw(false);
        for (int r = Grid->FixedRows(); r < Grid->Rows(); ++r) {
            // listAll_ still describes the view before this press. With ten rows and three of them
            // bold, the first press keeps the three and sets the others to height 0; the second
            // finds listAll_ false and shows all ten again.
            const bool shown = !listAll_ || Grid->CellFontBold(r, 0);
            // A shown row goes back to the layout's own height, whatever it is now.
            Grid->setRowHeight(r, shown ? -1 : 0);
        }
        Grid->setRedraw(redraw);
    }
    // Changed after the loop, which needs the old value, and before the caption, which names what
    // the next press will do.
    listAll_ = !listAll_;
    cmdListSelect->setCaption(Translate(listAll_ ? QStringLiteral("List Selected") : QStringLiteral("List All")));
    Enable_Screen(this, true);
}

// The line goes for picking without a question; the server's answer says what was done.
// The delivery data of the order last clicked, open to amend; nothing comes back.
void frmManage::cmdDeliveryData_Click()
{
    if (vb::Trim(txtOrder->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please select sales order."), QString(), platform::vbCritical);
        return;
    }
    Show_Delivery_Data(QStringLiteral("MANAGE"), cboClient->Text(), QString(), txtOrder->Text(),
                       cmdDeliveryData->Caption());
}

// Sends one line of the open order detail for picking. The order comes from the grid's current row
// and the line from the detail's, each moved to the first data row when a title is current. This
// relies on SelectionCount putting the grid's current row back after its walk. ModeSetup shows the
// button for sales orders alone, whose layout these columns belong to.
void frmManage::cmdPickLine_Click()
{
    if (grdDetail->Rows() <= grdDetail->FixedRows())
        return;
    const int line = std::max(grdDetail->Row(), grdDetail->FixedRows());
    const int order = std::max(Grid->Row(), Grid->FixedRows());
    Execute_Update(call(QStringLiteral("pick_order_line_selected"),
                        {C(client()), C(Grid->TextMatrix(order, 4)), C(grdDetail->TextMatrix(line, 2)),
                         C(grdDetail->TextMatrix(line, 1)), C(user())}));
}

// A priority is a number: text that is not one is refused here, so it never reaches the
// orders as 0; a blank box stays blank for the button's own check.
void frmManage::txtPriority_LostFocus()
{
    // Also called by cmdPriority_Click, so the box is checked even when the button is reached
    // without the focus leaving the box first.
    QString text = vb::Trim(txtPriority->Text());
    if (text.isEmpty())
        return;
    if (!vb::IsNumeric(text)) {
        txtPriority->setText(QString());
        Show_Message(QStringLiteral("The priority must be a number."), QStringLiteral("0 (highest) - 99 (lowest)"),
                     platform::vbCritical);
        return;
    }
    // Written back in plain form, so that 05 becomes 5 and spaces around the number disappear.
    txtPriority->setText(QString::number(To_Double(text)));
}

// Gives the bold rows a new priority and reloads the list. In a mode other than sales orders and
// works orders the press merely disables the button.
void frmManage::cmdPriority_Click()
{
    if (Grid->Rows() <= Grid->FixedRows())
        return;
    if (mode_ != u"MNGSO" && mode_ != u"MNGWO") {
        cmdPriority->setEnabled(false);
        return;
    }
    // The check runs first because it empties the box on text that is no number; the blank test
    // that follows then stops the update.
    txtPriority_LostFocus();
    if (vb::Trim(txtPriority->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Re-Priorite level is not defined!"), QString(), platform::vbCritical);
        Set_Focus(txtPriority);
        return;
    }
    PriorityUpfate();
    // The reload shows the new order of work and, with fresh rows, ends the selection.
    cmdGet();
}

// Sends one update for each bold row and sorts the rows into done and failed by the server's
// answer. One failure does not stop the rest, and the message at the end names both groups. The
// caller has to make sure the priority box holds a number.
void frmManage::PriorityUpfate()
{
    QStringList done;
    QStringList failed;
    {
        framework::WaitCursor hourglass;
        for (int r = Grid->FixedRows(); r < Grid->Rows(); ++r) {
            // CellFontBold without arguments speaks of the current cell, so row and column must be
            // set before it is asked.
            Grid->setRow(r);
            Grid->setCol(0);
            if (!Grid->CellFontBold())
                continue;
            std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
                QStringLiteral("exec ")
                + call(QStringLiteral("frmManage2_priority_update"),
                       {C(user()), C(mode_), C(client()), C(Grid->TextMatrix(r, 0)), C(Grid->TextMatrix(r, 4)),
                        Sql_Value(txtPriority->Text(), QStringLiteral("N"))}));
            // Done means an answer with status 0. An empty answer counts as failed, since nothing
            // confirms the update.
            const bool ok = rs && !rs->Eof() && StatusRow::read(*rs).sqlstatus == 0;
            (ok ? done : failed).append(Grid->TextMatrix(r, 0));
        }
    }
    Show_Message(QStringLiteral("Sales Orders Re-Prioritise completed."),
                 QStringLiteral("DONE\r") + done.join(QStringLiteral(", ")) + QStringLiteral("\r\rFAILED\r")
                     + failed.join(QStringLiteral(", ")),
                 platform::vbInformation);
}

// Adds up column 12 as volume and column 13 as weight over the bold rows, starting from zero at
// each click rather than correcting the old totals. The columns fit the sales order layout, and
// Grid_Click calls this for that mode alone.
void frmManage::SelectedTotals()
{
    double volume = 0;
    double weight = 0;
    for (int r = 0; r < Grid->Rows(); ++r) {
        Grid->setRow(r);
        Grid->setCol(0);
        if (!Grid->CellFontBold())
            continue;
        volume += leadingNumber(Grid->TextMatrix(r, 12));
        weight += leadingNumber(Grid->TextMatrix(r, 13));
    }
    // The walk has left the current row at the end of the grid. Later steps, such as the order
    // detail and line picking, go by the current row, so the clicked one is put back.
    Grid->setRow(clickedRow_);
    txtTotalVolume->setText(Volume_Text(volume));
    txtTotalWeight->setText(Quantity_Text(weight));
}

// Walks the data rows and rebuilds from the bold ones the number shown as selected and the key
// text in selected_. It must run after each change of the marks, because cmdStart_Click and
// cmdListSelect_Click trust the caption.
void frmManage::SelectionCount()
{
    selected_.clear();
    int count = 0;
    const int keep = Grid->Row();
    for (int r = Grid->FixedRows(); r < Grid->Rows(); ++r) {
        Grid->setRow(r);
        Grid->setCol(0);
        if (!Grid->CellFontBold())
            continue;
        // The keys are joined with closing and opening quotes between them and none at the ends:
        // SO1 and SO2 give SO1', 'SO2. SelectedItemCount passes the text on in this form.
        if (!selected_.isEmpty())
            selected_ += QStringLiteral("', '");
        selected_ += Grid->TextMatrix(r, 0);
        ++count;
    }
    // Puts back the current row that the walk moved, limited to the last row that exists.
    Grid->setRow(std::min(keep, Grid->Rows() - 1));
    lblOrderSelected->setCaption(QString::number(count));
    // This asks the server at each count with something selected, even while the label is hidden.
    lblSKUSelected->setCaption(QString::number(SelectedItemCount()));
}

// Lets the server count the items of the marked orders. With nothing marked the answer is 0
// without a query, and an empty reply counts as 0 too.
long frmManage::SelectedItemCount()
{
    if (vb::Trim(selected_).isEmpty())
        return 0;
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(call(QStringLiteral("selected_so_items_count"), {C(client()), C(selected_)}));
    if (!rs || rs->Eof())
        return 0;
    return long(vb::Val(rs->Text(QStringLiteral("item_count"))));
}

// Removes the marks and brings the counters into line through SelectRows. The volume and weight
// belong to sales orders, so they are emptied in that mode alone.
void frmManage::cmdSelectNone_Click()
{
    framework::WaitCursor hourglass;
    SelectRows(QStringLiteral("N"));
    if (mode_ == u"MNGSO") {
        txtTotalVolume->setText(QString());
        txtTotalWeight->setText(QString());
    }
}

void frmManage::SelectRows(const QString& flag)
{
    if (Grid->Rows() <= Grid->FixedRows())
        return;
    Enable_Screen(this, false);
    for (int r = Grid->FixedRows(); r < Grid->Rows(); ++r) {
        if (mode_ == u"MNGRPL")
            Grid->setTextMatrix(r, 0, flag);
        else
            Set_Grid_Row_Bold(*Grid, r, flag == u"Y");
    }
    // Run once after the loop, as it walks the whole grid and may query the server; inside the
    // loop it would do both for every row.
    SelectionCount();
    Enable_Screen(this, true);
}

// ---- jobs -----------------------------------------------------------------------------------------

void frmManage::cmdStart_Click()
{
    if (Grid->Rows() <= Grid->FixedRows())
        return;
    // Starting needs at least one marked row. The counter's caption is read instead of walking the
    // grid again.
    QString count = lblOrderSelected->Caption();
    if (To_Double(count) <= 0) {
        Show_Message(QStringLiteral("No order selected for processing"), QString(), platform::vbCritical);
        return;
    }
    // Stays empty for the modes that start without a question, such as MNGRC and MNGRPL; the test
    // below then skips the message box.
    QString question;
    if (mode_ == u"MNGPO")
        question = QStringLiteral("Release PO for Receiving?");
    else if (mode_ == u"MNGSO")
        question = QStringLiteral("Start Job for Selected Orders?");
    else if (mode_ == u"MNGINVG")
        question = Translate(QStringLiteral("Generate Invoice for Selected Orders?"));
    if (!question.isEmpty() && platform::ui().msgBox(question, platform::vbYesNo, g_sAppTitle) != platform::vbYes)
        return;
    static const QStringList jobModes{"MNGINVG", "MNGPO", "MNGRC", "MNGRPL", "MNGSO"};
    if (jobModes.contains(mode_))
        JobStart();
    else
        Show_Message(QStringLiteral("Option is not support in function."), QStringLiteral("Please verify with vendor."),
                     platform::vbInformation);
    // The rows have changed on the server, so the list is read again. This also removes the marks,
    // so the same orders are not started twice by a second press.
    cmdGet();
    // Prepares the pick reference for the next run: discrete picking empties it, and batch picking
    // draws a new number in place of the one just used.
    tabPick_Click();
    SelectionCount();
}

// A row whose call answers no status is a failure too: nothing says it was done.
void frmManage::JobStart()
{
    QString done;
    QString failed;
    for (int r = 1; r < Grid->Rows(); ++r) {
        Grid->setRow(r);
        Grid->setCol(0);
        // Bold rows alone are processed, one call each. A failed row is noted and the loop carries
        // on, so the summary covers the whole selection.
        if (!Grid->CellFontBold())
            continue;
        QString text;
        QString label;
        // Replenishment has its own call, made from the row's columns, and its rows are named in
        // the summary by column 4, not by column 0 as in the other modes.
        if (mode_ == u"MNGRPL") {
            label = Grid->TextMatrix(r, 4);
            QString qty = Grid->TextMatrix(r, 8);
            text = call(QStringLiteral("create_replenishment"),
                        {C(client()), C(Grid->TextMatrix(r, 4)), C(Grid->TextMatrix(r, 1)), C(Grid->TextMatrix(r, 2)),
                         C(Grid->TextMatrix(r, 6)), C(Grid->TextMatrix(r, 5)),
                         Sql_Value(QString::number(To_Double(qty)), QStringLiteral("N")),
                         Sql_Value(QString::number(vb::Val(Grid->TextMatrix(r, 9))), QStringLiteral("N"))});
        } else {
            label = Grid->TextMatrix(r, 0);
            QStringList values{C(user()), C(mode_), C(client()), C(Grid->TextMatrix(r, 0))};
            if (mode_ == u"MNGSO") {
                // A batch is handled as a whole: on the first bold row the work passes to
                // BatchPicks, which walks the entire selection itself. The return keeps the later
                // rows from being sent again and leaves out the summary below, as BatchPicks gives
                // its own messages.
                if (tabPick->SelectedItem() && tabPick->SelectedItem()->Key() == u"BATCH") {
                    BatchPicks();
                    return;
                }
                // The number in column 11 is rounded to a whole one and turned into an integer
                // before it becomes text. A double would be written with six significant digits,
                // so 1234567 would go out as 1.23457e+06.
                QString number = Grid->TextMatrix(r, 11);
                values << C(Grid->TextMatrix(r, 4)) << C(QString::number(qint64(vb::Round(To_Double(number), 0))))
                       << QStringLiteral("NULL");
            }
            text = call(QStringLiteral("frmManage2_start_job"), values);
        }
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(text);
        // An empty reply is kept apart from a refusal: the first is reported as no answer, the
        // second with its status. In the empty case reply is a default row, which is not read as a
        // success because answered is tested with it.
        const bool answered = rs && !rs->Eof();
        const StatusRow reply = answered ? StatusRow::read(*rs) : StatusRow{};
        // Closed before DoEvents, since the handlers it lets run may put queries of their own to
        // the server.
        if (rs)
            rs->Close();
        vb::DoEvents();
        if (answered && reply.sqlstatus == 0) {
            // A job done in part names what it left, so the user knows what still waits.
            done += label;
            if (!vb::Trim(reply.sqlmsg2).isEmpty())
                done += u'(' + vb::Trim(reply.sqlmsg2) + u')';
            done += QStringLiteral("  ");
        } else if (!answered) {
            failed += label + QStringLiteral("(no answer)\r");
        } else {
            // The server's reason goes with the refused row, so the user knows what to mend.
            failed += label + u'(' + (reply.sqlstatus >= 0 ? QStringLiteral(" ") : QString())
                      + QString::number(reply.sqlstatus);
            if (!vb::Trim(reply.sqlmsg).isEmpty())
                failed += QStringLiteral(" - ") + vb::Trim(reply.sqlmsg);
            failed += QStringLiteral(")\r");
        }
    }
    // Each heading appears only if it has rows to name.
    QString detail;
    if (!vb::Trim(done).isEmpty())
        detail = QStringLiteral("DONE\r") + done;
    if (!vb::Trim(failed).isEmpty())
        detail += QStringLiteral("\r\rFAILED\r") + failed;
    Show_Message(QStringLiteral("Orders processed with following results:"), detail, platform::vbInformation);
}

// Each order's answer is read, so that the orders the batch could not take are named.
void frmManage::BatchPicks()
{
    // Checked before the first order is touched, so a missing reference leaves all of them
    // unchanged.
    if (vb::Trim(txtBatchPickRef->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Batch Picks Reference not defined"), QString(), platform::vbCritical);
        return;
    }
    // The work has two steps: each bold order is first written to the batch under its reference,
    // and then the reference is released once for picking. The release has to come last, as it
    // works by the reference the orders have just been given.
    QStringList refused;
    for (int r = 1; r < Grid->Rows(); ++r) {
        Grid->setRow(r);
        Grid->setCol(0);
        if (!Grid->CellFontBold())
            continue;
        // The carrier and route are those noted by their drop-down handlers, not the present text
        // of the boxes. Text typed without using the look-up does not get here.
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call(
            QStringLiteral("update_selected_so"),
            {C(client()), C(Grid->TextMatrix(r, 4)), C(Grid->TextMatrix(r, 0)), C(txtBatchPickRef->Text()),
             C(carrierFilter_), QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"),
             C(routeFilter_), QStringLiteral("NULL"), C(user())}));
        // An order counts as refused on an empty answer or a negative status. A positive status
        // counts as taken, unlike in JobStart, where 0 alone means done.
        if (!rs || rs->Eof() || StatusRow::read(*rs).sqlstatus < 0)
            refused.append(Grid->TextMatrix(r, 0));
    }
    vb::DoEvents();
    // Released even if some orders were refused; those taken go ahead and the others are named
    // afterwards.
    Execute_Update(call(QStringLiteral("release_consol_pick"), {C(client()), C(txtBatchPickRef->Text()), C(user())}));
    if (!refused.isEmpty())
        Show_Message(QStringLiteral("Orders not taken into the batch:"), refused.join(QStringLiteral(", ")),
                     platform::vbCritical);
}

// The question comes before the rows are looked at. The reload afterwards takes the closed orders'
// new state from the server and clears the marks.
void frmManage::cmdCloseJob_Click()
{
    if (Grid->Rows() <= Grid->FixedRows())
        return;
    if (platform::ui().msgBox(QStringLiteral("Close Selected Orders?"), platform::vbYesNo, g_sAppTitle) != platform::vbYes)
        return;
    JobClose();
    cmdGet();
}

// Sends one close for each bold row and gathers the outcome. Status 0 with an answer is the one
// success; a row without an answer is listed as -1 with the words no answer, so it is not taken
// for closed.
void frmManage::JobClose()
{
    QString done;
    QString failed;
    for (int r = 1; r < Grid->Rows(); ++r) {
        Grid->setRow(r);
        Grid->setCol(0);
        if (!Grid->CellFontBold())
            continue;
        // Column 4 goes along for sales orders alone. In the other modes NULL is sent, because the
        // column of that number belongs to a different layout.
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
            call(QStringLiteral("frmManage2_close_job"),
                 {C(user()), C(mode_), C(client()), C(Grid->TextMatrix(r, 0)),
                  mode_ == u"MNGSO" ? C(Grid->TextMatrix(r, 4)) : QStringLiteral("NULL")}));
        const bool answered = rs && !rs->Eof();
        const StatusRow status = answered ? StatusRow::read(*rs) : StatusRow{};
        if (rs)
            rs->Close();
        if (answered && status.sqlstatus == 0)
            done += Grid->TextMatrix(r, 0) + QStringLiteral("  ");
        else
            failed += Grid->TextMatrix(r, 0) + QStringLiteral(" (") + QString::number(answered ? status.sqlstatus : -1)
                      + QStringLiteral(" - ") + (answered ? status.sqlmsg : QStringLiteral("no answer"))
                      + QStringLiteral(")\r");
    }
    QString detail;
    if (!vb::Trim(done).isEmpty())
        detail = QStringLiteral("DONE\r") + done + QStringLiteral("\r\r");
    if (!vb::Trim(failed).isEmpty())
        detail += QStringLiteral("FAILED\r") + failed;
    Show_Message(QStringLiteral("Orders processed with following results:"), detail, platform::vbInformation);
}

// Discrete picking has no batch, so the reference is emptied; the batch tab fetches the next
// number of the BATCH_PICK sequence for the warehouse. It runs on a tab click and after each
// cmdStart_Click. With no tab selected the key is empty and the box is left alone.
void frmManage::tabPick_Click()
{
    const QString key = tabPick->SelectedItem() ? tabPick->SelectedItem()->Key() : QString();
    if (key == u"DISCRETE")
        txtBatchPickRef->setText(QString());
    else if (key == u"BATCH")
        Fill_Next_Seq(txtBatchPickRef, g_sClientWarehouse, QStringLiteral("BATCH_PICK"), QString());
}

// Makes the screen known under its name. The function handed over builds a new frmManage at each
// call and leaves the pointer to whoever called it.
void registerManageScreen()
{
    forms::registerForm(QStringLiteral("frmManage"), [] { return new frmManage; });
}

} // namespace delivery

namespace delivery {

// ---- the sales-order list options -------------------------------------------------------------

// A day option chosen (or the look-up cancelled over one) reloads the list; the day then
// decides which job controls make sense: orders being picked take new priorities only,
// picked and despatched ones nothing, closed ones not even a selection.
void frmManage::cboDayOption_DropDown()
{
    Popup_Help_Ex(QStringLiteral("PARAMETERSORTED"), cboDayOption, {QStringLiteral("SOMNGDAYOPTION")});
    framework::lookup::closeListAfterLookUp(cboDayOption);
    // An empty box after the look-up causes no reload, so the list on show stays.
    if (!vb::Trim(cboDayOption->Text()).isEmpty())
        cmdGet();
    DayOptionControls();
}

// Traced by day: PICKING disables Start and hides line picking but keeps the priority frame;
// PICKED and DESPATCH hide that frame too; CLOSED hides the whole job panel, the selection buttons
// included. Other values, ALL among them, leave everything available. Each control is set on each
// call, so moving back from CLOSED restores the panel.
void frmManage::DayOptionControls()
{
    const QString day = vb::Trim(cboDayOption->Text()).toUpper();
    const bool picking = day == u"PICKING";
    const bool done = day == u"PICKED" || day == u"DESPATCH" || day == u"CLOSED";
    cmdStart->setEnabled(!picking && !done);
    fraNonTransport->setVisible(day != u"CLOSED");
    cmdPickLine->setVisible(!picking && !done);
    fraPriority->setVisible(!done);
}

void frmManage::cboCarrier_DropDown()
{
    Popup_Help_Ex(QStringLiteral("ENTITY"), cboCarrier,
                  {cboCarrier->Text(), QStringLiteral("CARRIER"), g_oLogin ? g_oLogin->User_Group() : QString()});
    framework::lookup::closeListAfterLookUp(cboCarrier);
    // Noted for BatchPicks, which sends it with each order. The list itself is filtered by the
    // text of the box.
    carrierFilter_ = cboCarrier->Text();
    if (!vb::Trim(carrierFilter_).isEmpty())
        cmdGet();
}

void frmManage::cboRoute_DropDown()
{
    // Routes are offered for the client's warehouse, starting from the text already in the box.
    Popup_Help_Ex(QStringLiteral("ROUTE"), cboRoute, {g_sClientWarehouse, cboRoute->Text()});
    framework::lookup::closeListAfterLookUp(cboRoute);
    // Kept beside the carrier for BatchPicks in the same way.
    routeFilter_ = cboRoute->Text();
    if (!vb::Trim(routeFilter_).isEmpty())
        cmdGet();
}

// ---- the task location ------------------------------------------------------------------------

// A pick or replenishment chooses among the locations holding the task's item; a put-away
// among the warehouse's locations with room. The task is named by its key ("works
// order-task"), the list's first column.
void frmManage::cboLocation_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboLocation);
    // Set by Grid_Click under MNGWO; it is empty until a task has been clicked.
    const QString task = controls::tag(cboLocation);
    if (vb::Trim(task).isEmpty()) {
        Show_Message(QStringLiteral("Please select a task."), QString(), platform::vbCritical);
        return;
    }
    // The client and item are read from the task on the server, because in this mode the client
    // box holds the warehouse.
    const QString text = call(QStringLiteral("stock_movements_row_id_get"), {C(task)});
    try {
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(text);
        // No row for the key is taken as a task finished since the list was loaded, so the user is
        // told to reload.
        if (!rs || rs->Eof()) {
            Show_Message(QStringLiteral("Task %1 is not open any more.").arg(task),
                         QStringLiteral("Reload the list to see the open tasks."), platform::vbCritical);
            return;
        }
        const QString client = rs->Text(QStringLiteral("Client"));
        const QString item = rs->Text(QStringLiteral("item_no"));
        // Both values are copied out, so the record set can be closed before the look-up starts
        // queries of its own.
        rs->Close();
        // cboClient gives the warehouse to both look-ups. A task of another kind opens neither and
        // the box keeps its text.
        if (taskKind_ == u"P" || taskKind_ == u"R")
            Popup_Help_Ex(QStringLiteral("STKQRYLOC2"), cboLocation, {client, item, cboClient->Text()});
        else if (taskKind_ == u"S")
            Popup_Help_Ex(QStringLiteral("RECEIPT LOCATION"), cboLocation,
                          {QString(), cboLocation->Text(), QString(), cboClient->Text()});
    } catch (const std::exception& e) {
        Log_Error(Name() + QStringLiteral(".cboLocation_DropDown"), text, -1, QString::fromUtf8(e.what()));
    }
}

// Moves the clicked task to the location in the box. The task comes from the combo's tag, so it is
// the one named in the label, even if other rows are bold. The list is reloaded on success alone;
// after a refusal or a failure it stays as it was, with the selection.
void frmManage::cmdLocation_Click()
{
    const QString task = controls::tag(cboLocation);
    if (vb::Trim(task).isEmpty()) {
        Show_Message(QStringLiteral("Please select a task."), QString(), platform::vbCritical);
        return;
    }
    const QString text =
        call(QStringLiteral("whse_task_location_change"), {C(user()), C(task), C(cboLocation->Text())});
    try {
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(text);
        if (!rs || rs->Eof()) {
            Show_Message(QStringLiteral("The location change was not answered."), task, platform::vbCritical);
            return;
        }
        const StatusRow reply = StatusRow::read(*rs);
        rs->Close();
        // Any status other than 0 is a refusal, shown in the server's own words.
        if (reply.sqlstatus != 0) {
            Show_Message(reply.sqlmsg, reply.sqlmsg2, platform::vbCritical);
            return;
        }
        cmdGet();
    } catch (const std::exception& e) {
        Log_Error(Name() + QStringLiteral(".cmdLocation_Click"), text, -1, QString::fromUtf8(e.what()));
    }
}

} // namespace delivery

namespace delivery {

// ---- the invoice payment ------------------------------------------------------------------------

namespace {

// The decimals of the currency format ("#,##0.00": 2); 2 for a named format ("Standard")
// or a pattern without a point.
int currencyDecimals()
{
    // The last point is taken and the 0 and # signs directly after it are counted: 0.000 gives 3,
    // and a pattern ending in its point gives 0. Other characters, such as a closing bracket, end
    // the count.
    const int point = g_sCurrencyFormat.lastIndexOf(u'.');
    if (point < 0)
        return 2;
    int n = 0;
    for (int i = point + 1; i < g_sCurrencyFormat.size() && (g_sCurrencyFormat[i] == u'0' || g_sCurrencyFormat[i] == u'#');
         ++i)
        ++n;
    return n;
}

// An amount in the currency's smallest unit, so sums compare without a double's rest.
qint64 minorUnits(double amount, int decimals)
{
    // With two decimals, 0.10 and 0.20 become 10 and 20 and add up to exactly 30, whereas the
    // doubles 0.1 and 0.2 do not add up to exactly 0.3. Rounding also removes the small error left
    // by the multiplication.
    return qRound64(amount * std::pow(10.0, decimals));
}

} // namespace

// One cheque pays the bold invoices of one customer: it is deposited once, then each
// invoice is marked paid. The rows and amounts are those checked against the cheque: the
// list takes no clicks while the run goes on.
void frmManage::cmdPostPayment_Click()
{
    const auto inform = [](const QString& text) { platform::ui().msgBox(text, platform::vbInformation, g_sAppTitle); };
    // The four entries are checked one after another, and the first one missing ends the posting
    // with its message before anything is sent.
    const QString customer = vb::Trim(txtCustomer->Text());
    const QString bank = vb::Trim(cboBank->Text());
    const QString cheque = vb::Trim(txtCheckNo->Text());
    if (customer.isEmpty())
        return inform(QStringLiteral("Please specify customer."));
    if (bank.isEmpty())
        return inform(QStringLiteral("Please specify Bank Code."));
    if (cheque.isEmpty())
        return inform(QStringLiteral("Please specify Check Number."));
    if (vb::Trim(txtAmount->Text()).isEmpty())
        return inform(QStringLiteral("Please specify check amount."));
    const int decimals = currencyDecimals();
    // A copy of what will be posted, taken from the grid while the sum is formed. The posting loop
    // reads it instead of the grid, so the invoices sent are the ones that were added up.
    struct Invoice {
        QString number;
        QString amount;
    };
    QList<Invoice> invoices;
    qint64 total = 0;
    for (int r = 1; r < Grid->Rows(); ++r) {
        if (!Grid->CellFontBold(r, 0))
            continue;
        const QString amount = Grid->TextMatrix(r, 11);
        invoices.append({Grid->TextMatrix(r, 0), amount});
        // Each amount is rounded to whole units before it is added, so the total is the sum of the
        // amounts as posted.
        total += minorUnits(Text_To_Number(amount), decimals);
    }
    // Covers an empty selection as well as amounts that cancel out, such as 100.00 and -100.00.
    if (total == 0)
        return inform(QStringLiteral("No invoice amount to post against. Posting Failed."));
    // The cheque has to match to the last unit. Invoices of 120.50 and 79.50 give 12050 + 7950 =
    // 20000, which equals a cheque of 200.00; a cheque of 200.01 gives 20001 and is turned away
    // with the sum shown.
    if (minorUnits(Text_To_Number(txtAmount->Text()), decimals) != total) {
        QString format = g_sCurrencyFormat;
        return inform(QStringLiteral("Selected Invoices Amount (")
                      + Format_Number_Text(double(total) / std::pow(10.0, decimals), format)
                      + QStringLiteral(") not equal to check amount."));
    }
    // The posting loop calls DoEvents, so clicks would otherwise be handled during the run and
    // change the marks under it.
    Grid->setEnabled(false);
    // Releases the grid on every way out from here on: the normal end, a stop and an exception.
    const auto unlock = qScopeGuard([this] { Grid->setEnabled(true); });
    // The deposit is named by bank and cheque number joined together and carries the whole cheque
    // amount; the invoices refer to it by the same bank and cheque.
    QString text = call(QStringLiteral("acc_bank_master_update"),
                        {C(client()), C(bank + cheque), C(bank), QStringLiteral("NULL"), C(QStringLiteral("DEPOSIT")),
                         C(cheque), Sql_Value(vb::Format(dtpDate->date(), g_sDateFormat), QStringLiteral("DATE")),
                         Sql_Value(txtAmount->Text(), QStringLiteral("N")), C(customer), C(bank),
                         QStringLiteral("NULL"), C(user())});
    QStringList succeeded;
    QStringList failed;
    // An early end says which invoices the cheque has paid so far.
    const auto stop = [&](const QString& message, const QString& detail) {
        // succeeded is captured by reference, so the message names the invoices posted up to the
        // moment of the call. Before the first one, the server's detail stands alone.
        QString posted = detail;
        if (!succeeded.isEmpty())
            posted += (posted.isEmpty() ? QString() : QStringLiteral("\r\r")) + QStringLiteral("Posted before the stop: ")
                      + succeeded.join(u' ');
        Show_Message(message, posted, platform::vbCritical);
    };
    try {
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(text);
        if (rs && !rs->Eof()) {
            const StatusRow deposit = StatusRow::read(*rs);
            rs->Close();
            // A refused deposit ends the run before any invoice is marked as paid.
            if (deposit.sqlstatus < 0)
                return stop(deposit.sqlmsg, deposit.sqlmsg2);
        }
        for (const Invoice& invoice : invoices) {
            vb::DoEvents();
            // text is reused for each statement, so if one throws, the handler below logs the one
            // that failed. The amount is written with fixed decimals, which keeps large sums out
            // of exponent form and matches the units compared above.
            text = call(QStringLiteral("invoice_paid_update"),
                        {C(client()), C(customer), C(bank), C(cheque), C(invoice.number),
                         Sql_Value(QString::number(Text_To_Number(invoice.amount), 'f', decimals), QStringLiteral("N")),
                         C(user())});
            rs = ExecuteSQL(text);
            if (!rs || rs->Eof())
                return stop(QStringLiteral("Invoice %1 was not answered. Posting stopped.").arg(invoice.number), QString());
            const StatusRow reply = StatusRow::read(*rs);
            rs->Close();
            // Three outcomes: 0 counts the invoice as paid, -99999 ends the whole run, and another
            // status marks this invoice as failed while the next one is still tried.
            if (reply.sqlstatus == 0)
                succeeded.append(invoice.number);
            else if (reply.sqlstatus == -99999)
                return stop(reply.sqlmsg, reply.sqlmsg2);
            else
                failed.append(invoice.number);
        }
    } catch (const std::exception& e) {
        Log_Error(Name() + QStringLiteral(".cmdPostPayment_Click"), text, -1, QString::fromUtf8(e.what()));
        return;
    }
    // Reached when the loop has gone through the whole list; the early stops and the exception
    // return before it. Each group is named only if it has invoices in it.
    QString summary = QStringLiteral("Invoices posted \n\n");
    if (!succeeded.isEmpty())
        summary += QStringLiteral("Succeeded:  ") + succeeded.join(u' ') + QStringLiteral("\n\n");
    if (!failed.isEmpty())
        summary += QStringLiteral("Failed:  ") + failed.join(u' ');
    platform::ui().msgBox(summary, platform::vbInformation, g_sAppTitle);
}

} // namespace delivery
