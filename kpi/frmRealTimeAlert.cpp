// The real-time order monitor's board: its layout over the main window's client area,
// the choice of client and warehouse, the tick, the refresh of the counts and lists, the
// blinking headings and the alert sound, the clock, and the drill-downs.

#include "kpi/frmRealTimeAlert.h"

#include "controls/ComboBox.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Keys.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/PictureBox.h"
#include "controls/StatusBar.h"
#include "controls/TextBox.h"
#include "framework/ClientParameters.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/DrillDown.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/FormScaling.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Sound.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <cmath>

namespace kpi {

namespace {

// Keeps a board of order counts and order lists current for one client and warehouse. A one-second
// timer moves the clock, blinks the headings and, once the interval has passed, queues a refresh;
// a warehouse selection asks for one through cmdGet. Both meet in runRefreshes, where busy_ keeps
// two runs from overlapping and refreshAgain_ remembers a request made meanwhile. Events are
// processed between the steps, so the code asks again and again whether the screen is closing
// before it touches a control. Clicks on a count or an order lead to a list or another screen.
const QString kAll = QStringLiteral("ALL");
// The two headings serve as text and as the key for Translate, so a changed wording also needs its
// translation.
const QString kNewHeading = QStringLiteral("Incoming NEW orders");
const QString kDueHeading = QStringLiteral("Sales Orders DUE for Picking");
const QString kDefaultSound = QStringLiteral("C:\\Windows\\Media\\BATTVLOW.wav");

// The captions of the nine counts, by index: receipts, sales orders, delivery notes.
const char* const kCountCaptions[9] = {"ASN",     "Receiving", "Putaway",     "Waiting",   "Picking",
                                       "Picked",  "Waiting",   "Despatching", "Despatched"};
// The column of "realtime_order_check" each count shows.
const char* const kCountColumns[9] = {"receipt_asn", "receipt_receiving", "receipt_putaway",
                                      "so_waiting",  "so_picking",        "so_picked",
                                      "do_waiting",  "do_despatching",    "do_despatched"};

QString C(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// A design value of the layout table for Resize_Control.
short tw(double twips)
{
    // Rounds before narrowing, as a plain cast would cut the fraction off. The largest value in
    // the table, 10620, is well within the 32767 a short can hold.
    return short(std::lround(twips));
}

} // namespace

// The controls come first because connectEvents uses their pointers. The timer is created here as
// well, but stays idle until loadScreen starts it.
frmRealTimeAlert::frmRealTimeAlert() : Screen(QStringLiteral("frmRealTimeAlert"), 10620, 7455)
{
    setCaption(QStringLiteral("Real Time Display"));
    declareLayout();
    connectEvents();
}

// Nothing has to be freed by hand: the timer is a child of the screen and the hands are a child of
// the clock's picture box, so Qt deletes them with their parents.
frmRealTimeAlert::~frmRealTimeAlert() = default;

// ---- layout ---------------------------------------------------------------------------

void frmRealTimeAlert::declareLayout()
{
    using namespace controls;
    // The positions and font sizes here appear again in the table of Layout_Screen, which places
    // the controls at the current scale. A control moved in one place has to be moved in the
    // other.
    declareControls(this, {
        {Kind::Label, "lblClientCaption", "Client", 120, 120, 2355, 375, QString(), -1, AutoSize, 0, 16},
        {Kind::ComboBox, "cboClient", "", 120, 540, 2355, 315, QString(), -1, 0, 0, 16},
        {Kind::Label, "lblWhseCaption", "Warehouse", 120, 1140, 2355, 375, QString(), -1, AutoSize, 0, 16},
        {Kind::ComboBox, "cboWhse", "", 120, 1560, 2355, 315, QString(), -1, 0, 2, 16},
        {Kind::Label, "lblUpdateCaption", "Last Update", 120, 2150, 2355, 375, QString(), -1, AutoSize, 0, 16},
        {Kind::Label, "lblLastUpdate", "", 120, 2580, 2355, 375, QString(), -1, Border | AlignCenter, 0, 16},
        {Kind::PictureBox, "picClock", "", 2580, 120, 3120, 3120, QString(), -1, NoBorder},
        {Kind::Image, "imgClock", "", 0, 0, 3075, 3075, "picClock"},
        {Kind::Label, "lblToday", "", 720, 900, 1635, 255, "picClock", -1, AlignCenter | Transparent, 0, 8},
        {Kind::Label, "lblTime", "", 1020, 2460, 1035, 255, "picClock", -1, AlignCenter | Transparent, 0, 8},
        {Kind::TextBox, "txtInterval", "1", 2580, 2640, 375, 315, "picClock", -1, AlignRight, 0, 8},
        {Kind::Frame, "fraOrderStatus", "Receipts", 120, 3360, 1875, 3435, QString(), -1, 0, 0, 10},
        {Kind::Frame, "fraSalesOrder", "Sales Orders", 1980, 3360, 1875, 3435, QString(), -1, 0, 0, 10},
        {Kind::Frame, "fraDelivery", "Delivery Notes", 3840, 3360, 1875, 3435, QString(), -1, 0, 0, 10},
        {Kind::TextBox, "lblNew", kNewHeading, 5820, 120, 4695, 375, QString(), -1, NoTabStop | AlignCenter | Bold,
         0, 16},
        {Kind::FlexGrid, "grdNew", "", 5820, 540, 4695, 2775, QString(), -1, 0, 0, 10},
        {Kind::TextBox, "lblDue", kDueHeading, 5820, 3420, 4695, 375, QString(), -1, NoTabStop | AlignCenter | Bold,
         0, 15},
        {Kind::FlexGrid, "grdDue", "", 5820, 3840, 4695, 2775, QString(), -1, 0, 0, 10},
        {Kind::StatusBar, "StatusBar", "", 0, 6615, 10620, 315, QString(), -1, 0, 0, 8},
    });
    static const char* const frameNames[3] = {"fraOrderStatus", "fraSalesOrder", "fraDelivery"};
    for (int f = 0; f < 3; ++f) {
        frames_[std::size_t(f)] = ctl<Frame>(this, QString::fromLatin1(frameNames[f]));
        for (int k = 0; k < 3; ++k) {
            const int index = f * 3 + k;
            declareControls(this, {
                {Kind::Label, "Label2", QString::fromLatin1(kCountCaptions[index]), 120, 240 + 960.0 * k, 1635, 375,
                 QString::fromLatin1(frameNames[f]), index, AutoSize | Transparent, 0, 14},
                {Kind::Label, "lblStatus", "", 120, 660 + 960.0 * k, 1635, 375, QString::fromLatin1(frameNames[f]),
                 index, Border | AlignCenter | Bold, 0, 16},
            });
            captions_[std::size_t(index)] = ctl<Label>(this, QStringLiteral("Label2"), index);
            counts_[std::size_t(index)] = ctl<Label>(this, QStringLiteral("lblStatus"), index);
        }
    }

    cboClient_ = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    cboWhse_ = ctl<ComboBox>(this, QStringLiteral("cboWhse"));
    lblLastUpdate_ = ctl<Label>(this, QStringLiteral("lblLastUpdate"));
    picClock_ = ctl<PictureBox>(this, QStringLiteral("picClock"));
    imgClock_ = ctl<Image>(this, QStringLiteral("imgClock"));
    lblToday_ = ctl<Label>(this, QStringLiteral("lblToday"));
    lblTime_ = ctl<Label>(this, QStringLiteral("lblTime"));
    txtInterval_ = ctl<TextBox>(this, QStringLiteral("txtInterval"));
    lblNew_ = ctl<TextBox>(this, QStringLiteral("lblNew"));
    lblDue_ = ctl<TextBox>(this, QStringLiteral("lblDue"));
    grdNew_ = ctl<FlexGrid>(this, QStringLiteral("grdNew"));
    grdDue_ = ctl<FlexGrid>(this, QStringLiteral("grdDue"));
    statusBar_ = ctl<StatusBar>(this, QStringLiteral("StatusBar"));

    // The hands lie over the face and under the date, the time and the interval box.
    imgClock_->setStretch(true);
    imgClock_->setPicture(clockFace(400));
    clockHands_ = new ClockHands(picClock_);
    clockHands_->setObjectName(QStringLiteral("clockHands"));
    clockHands_->setGeometry(QRect(QPoint(0, 0), picClock_->size()));
    clockHands_->stackUnder(lblToday_);
    txtInterval_->setToolTipText(QStringLiteral("Refresh Interval (minutes)"));
    // The boxed figures start at their border, as a Windows label's text does; Qt's
    // default indent of a framed label would push them out of their row's height.
    lblLastUpdate_->setIndent(0);
    for (Label* count : counts_)
        count->setIndent(0);
    txtInterval_->setMaxLength(4);

    for (TextBox* heading : {lblNew_, lblDue_}) {
        // The headings are text boxes, so they are locked against typing. Their resting colour is
        // set here because Blink_Headings decides by the present colour which one comes next.
        heading->setLocked(true);
        heading->setBackColor(QBColor(kHeadingRest));
    }
    for (FlexGrid* grid : {grdNew_, grdDue_})
        grid->setFixedCols(0);

    // Panels: the database, the e-mail alert switch, the last alert e-mail.
    framework::markNewerStatusBar(statusBar_);
    // One panel exists from the start; two more make the three that are addressed below, counted
    // from 1.
    statusBar_->Panels().Add();
    statusBar_->Panels().Add();
    const char* const tips[3] = {"Database Connected", "Email Orders Alert Activated", "Last Processing Message"};
    for (int p = 1; p <= 3; ++p)
        statusBar_->Panels().Item(p)->setToolTipText(QString::fromLatin1(tips[p - 1]));
    // The database and the switch are as wide as their texts: the bar's font grows with
    // the board.
    statusBar_->Panels().Item(1)->setWidth(3600);
    statusBar_->Panels().Item(1)->setAutoSize(sbrContents);
    statusBar_->Panels().Item(2)->setWidth(1500);
    statusBar_->Panels().Item(2)->setAutoSize(sbrContents);
    // The last panel takes the width the other two leave, so a long message has the most room.
    statusBar_->Panels().Item(3)->setAutoSize(sbrSpring);

    tmrActive_ = new QTimer(this);
    tmrActive_->setObjectName(QStringLiteral("tmrActive"));
    // One second suits the second hand and the blinking. The refresh interval is measured
    // separately, in minutes, against the time of the last refresh.
    tmrActive_->setInterval(1000);
}

void frmRealTimeAlert::connectEvents()
{
    using controls::ComboBox;
    // A new client does not refresh the board directly. cboClient_Click refills the warehouse
    // list, and the selection made there triggers cmdGet through the connection below.
    connect(cboClient_, &ComboBox::Click, this, &frmRealTimeAlert::cboClient_Click);
    // The key arrives by reference, so assigning to it changes what is typed into the box.
    connect(cboClient_, &ComboBox::KeyPress, this, [](int& key) { key = framework::upperCaseKey(key); });
    connect(cboWhse_, &ComboBox::Click, this, &frmRealTimeAlert::cmdGet);
    // The index is captured by value; the loop variable is gone by the time a label is clicked.
    for (int index = 0; index < 9; ++index)
        connect(counts_[std::size_t(index)], &controls::Label::Click, this, [this, index] { lblStatus_Click(index); });
    connect(grdNew_, &controls::FlexGrid::Click, this, &frmRealTimeAlert::grdNew_Click);
    connect(grdDue_, &controls::FlexGrid::Click, this, &frmRealTimeAlert::grdDue_Click);
    // Enter on an order opens it as a click does.
    connect(grdNew_, &controls::FlexGrid::KeyPress, this, [this](int& key) {
        if (key == controls::vbKeyReturn)
            grdNew_Click();
    });
    connect(grdDue_, &controls::FlexGrid::KeyPress, this, [this](int& key) {
        if (key == controls::vbKeyReturn)
            grdDue_Click();
    });
    connect(tmrActive_, &QTimer::timeout, this, &frmRealTimeAlert::tmrActive_Timer);
}

// ---- load and close ---------------------------------------------------------------------

void frmRealTimeAlert::Load_Alert_Grid_Titles()
{
    // Both lists share one set of titles, so their rows must have the same four cells: type,
    // client, order number and date.
    Load_Grid_Title(QStringLiteral("REALTIMEALERT"), 0, *grdNew_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("REALTIMEALERT"), 0, *grdDue_, nullptr, QString());
}

// Sets up the grids, then the lists, the settings and finally the timer. The settings that allow
// printing and mailing are read after the first client has been selected, because that selection
// already runs a refresh.
void frmRealTimeAlert::loadScreen()
{
    // Enable_Screen, Setup_Screen ("CENTRE", the caption from the status bar) and
    // Translate_Form run around this in the screen base, which takes the opening time once
    // it returns.
    Load_Alert_Grid_Titles();
    Layout_Screen();

    // Each selection refreshes the board at once, with the switch off and no copies:
    // the refreshes of the load print nothing and mail nothing.
    Load_Client_Combo(cboClient_, g_oLogin->User_Group());
    // ALL goes to the top, so that index 0 selects it. cboClient_Click compares the text with the
    // same constant to tell it from a real client.
    cboClient_->AddItem(kAll, 0);
    cboClient_->setListIndex(0);

    QString interval = Get_System_Config_Value(QStringLiteral("REALTIME_ORDER_MONITOR"), 1).toString();
    // A setting below one minute is raised to 1: 0.5 becomes 1, while 5 stays 5. This guards
    // against a refresh on nearly every tick.
    txtInterval_->setText(To_Double(interval) < 1 ? QStringLiteral("1") : vb::Trim(interval));
    emailAlerts_ = Email_Alert_Clients_Exist();
    soundFile_ = Get_System_Config_Value(QStringLiteral("REALTIME_ORDER_AUDIO"), kDefaultSound).toString();
    // Val reads the leading number and gives 0 for an empty text, and the fraction is dropped: 2.7
    // means two copies, a blank none.
    copies_ = int(std::floor(vb::Val(
        Get_Client_Parameter(cboClient_->Text(), QString(), QStringLiteral("CLT_REPORT_FLAG"),
                             QStringLiteral("DEFAULT_COPY_DO")))));
    statusBar_->Panels().Item(1)->setText(QStringLiteral("Database: ") + g_oLogin->Database_Name());
    // Started last, so that the first tick finds the lists filled and the interval set.
    tmrActive_->start();
}

// Stops the timer before the base class handles the unload, so no tick falls into a closing
// screen. If the unload is cancelled the board stays open and has to start ticking again.
void frmRealTimeAlert::Form_Unload(bool& Cancel)
{
    tmrActive_->stop();
    Screen::Form_Unload(Cancel);
    if (Cancel)
        tmrActive_->start();
}

// True from the beginning of the unload on, not just after it. The other methods ask this after
// each point where events or a query may have let a close begin.
bool frmRealTimeAlert::closing() const
{
    return Unloaded() || unloading();
}

// Lets waiting events run and tells whether the screen can still be used. The pointer is tested
// first because closing() must not be called on a deleted object. A caller that gets false has to
// return at once without touching a member.
bool frmRealTimeAlert::yieldToEvents()
{
    QPointer<frmRealTimeAlert> self(this);
    vb::DoEvents();
    return self && !closing();
}

void frmRealTimeAlert::cmdHelp()
{
    Show_Online_Help(Name());
}

// ---- client and warehouse ---------------------------------------------------------------

void frmRealTimeAlert::cboClient_Click()
{
    // A single client brings in that client's warehouses; ALL brings in those of the user. The
    // selection of a warehouse that follows is what refreshes the board.
    const QString client = cboClient_->Text();
    if (client != kAll) {
        Load_Client_Warehouse_Combo(cboWhse_, client, QString());
        return;
    }
    Load_User_Warehouse_Combo(cboWhse_, g_oLogin->User_ID());
    // A user without a warehouse of his own keeps the first of his warehouses.
    if (vb::Trim(g_sClientWarehouse).isEmpty())
        return;
    // If the user's own warehouse is missing from the list it is put at the top and selected, so
    // the board opens on it either way.
    if (!Find_In_List(g_sClientWarehouse, cboWhse_)) {
        cboWhse_->AddItem(g_sClientWarehouse, 0);
        cboWhse_->setListIndex(0);
    }
}

// ---- the tick -------------------------------------------------------------------------------

void frmRealTimeAlert::tmrActive_Timer()
{
    if (closing())
        return;
    // One reading of the time serves the stamp, the date and the due test, so they cannot disagree
    // within a tick.
    const QDateTime now = platform::now();
    // With no refresh so far there is no time to count from. The interval then starts at this
    // tick, and the test below has a valid last refresh.
    if (vb::Trim(lblLastUpdate_->Caption()).isEmpty()) {
        lblLastUpdate_->setCaption(vb::Format(now, QStringLiteral("Long Time")));
        lastRefresh_ = now;
    }
    lblToday_->setCaption(vb::Format(now, QStringLiteral("DD MMMM YYYY")));

    // A refresh or an alert run still waiting on the server is left to finish; this
    // tick only moves the clock and the headings. The timed refresh runs once the tick
    // has returned: a timer does not fire again while its handler runs, so a refresh
    // held inside the tick (by the server, a message box, a printer) would stop the clock.
    if (!busy_ && refreshDue(txtInterval_->Text(), lastRefresh_, now)) {
        // Set before the call is queued, so the next tick cannot queue a second one. A cmdGet
        // arriving in the gap sets refreshAgain_, which runRefreshes clears before its first pass;
        // that pass already answers the request.
        busy_ = true;
        // The screen is the context of the queued call, so Qt drops the call if the screen is
        // destroyed first.
        QMetaObject::invokeMethod(this, [this] { runRefreshes(true); }, Qt::QueuedConnection);
    }
    Blink_Headings();
    Draw_Clock();
}

// ---- the refresh ------------------------------------------------------------------------------

QString frmRealTimeAlert::countsText(const QString& warehouse, const QString& client)
{
    // Names the warehouse before the client, as ordersText does too. C writes both as text values
    // for the statement.
    return QStringLiteral("realtime_order_check ") + C(warehouse) + QStringLiteral(", ") + C(client);
}

QString frmRealTimeAlert::ordersText(const QString& warehouse, const QString& client)
{
    return QStringLiteral("realtime_order_get ") + C(warehouse) + QStringLiteral(", ") + C(client);
}

// Here the client comes before the warehouse, the reverse of the two texts above. The index is the
// one of the nine counts, 0 to 8.
QString frmRealTimeAlert::countQueryText(const QString& client, const QString& warehouse, int index)
{
    return QStringLiteral("realtime_order_query_get ") + C(client) + QStringLiteral(", ") + C(warehouse)
           + QStringLiteral(", ") + Sql_Value(index, QStringLiteral("N"));
}

// Entry for a refresh the user causes by selecting a warehouse. It runs at once if the board is
// idle, and passes false so that no alert mail is sent for it.
void frmRealTimeAlert::cmdGet()
{
    if (closing())
        return;
    // Asked while a refresh or an alert run waits on the server: refresh once more after.
    if (busy_) {
        refreshAgain_ = true;
        return;
    }
    runRefreshes(false);
}

// Runs the refresh, repeats it if it was asked for meanwhile, and sends the alerts after a timed
// run. The flag busy_ stays set throughout, alerts included. When the screen is closing it is left
// set, so that nothing further is started.
void frmRealTimeAlert::runRefreshes(bool timed)
{
    QPointer<frmRealTimeAlert> self(this);
    busy_ = true;
    if (closing())
        return;
    do {
        // Cleared before the pass and tested after it, so a request made during the pass counts.
        // Three requests in one pass still lead to a single further pass.
        refreshAgain_ = false;
        Refresh_Display();
    } while (self && !closing() && refreshAgain_);
    // The order of the tests matters: the pointer comes first, since the refresh may have outlived
    // the screen and the members could be gone.
    if (timed && self && !closing() && emailAlerts_)
        Send_Order_Email_Alerts();
    if (self)
        busy_ = false;
}

// Shows the new time, then loads the counts and the lists, stopping between the steps if the
// screen is closing.
void frmRealTimeAlert::Refresh_Display()
{
    const QDateTime now = platform::now();
    lblLastUpdate_->setCaption(vb::Format(now, QStringLiteral("Long Time")));
    // Stamped before the queries, so the interval runs from the start of a refresh. A query that
    // fails therefore waits a full interval and is not repeated at the next tick.
    lastRefresh_ = now;
    if (!yieldToEvents())
        return;
    Refresh_Status_Counts();
    if (closing())
        return;
    Refresh_Order_Lists();
}

// Puts the nine figures of the first record into their labels. A failed or empty query leaves the
// previous figures standing, while a column missing from a valid result blanks its label.
void frmRealTimeAlert::Refresh_Status_Counts()
{
    if (!yieldToEvents())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(countsText(cboWhse_->Text(), cboClient_->Text()));
    if (closing())
        return;
    if (rs && !rs->Eof()) {
        for (int k = 0; k < 9; ++k) {
            const QString column = QString::fromLatin1(kCountColumns[k]);
            counts_[std::size_t(k)]->setCaption(rs->HasField(column) ? rs->Text(column) : QString());
        }
    }
    if (rs)
        rs->Close();
    // After a failed count query too: it then sees the previous picked count.
    Print_Picked_Delivery_Orders();
}

// Reloads both lists from one query, sorting the records by their type. The lists are cut back to
// their headings first, so they show nothing rather than old orders while the query runs or if it
// fails.
void frmRealTimeAlert::Refresh_Order_Lists()
{
    grdNew_->setRows(1);
    grdDue_->setRows(1);
    if (!yieldToEvents())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(ordersText(cboWhse_->Text(), cboClient_->Text()));
    if (closing())
        return;
    if (rs && !rs->Eof()) {
        // The first heading may still carry the name of a count, put there by lblStatus_Click, so
        // both are written anew together with the lists.
        lblNew_->setText(Translate(kNewHeading));
        lblDue_->setText(Translate(kDueHeading));
        showHeadingsWhole();
        QList<QStringList> newRows;
        QList<QStringList> dueRows;
        const QString typeColumn = QStringLiteral("ORDER_TYPE");
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString type = rs->Text(typeColumn);
            const QStringList cells{type, rs->Text(QStringLiteral("Client")), rs->Text(QStringLiteral("Order_No")),
                                    vb::CStr(rs->Fields(QStringLiteral("order_date")))};
            // Type D marks an order due for picking. It goes to the lower list and is shown there
            // as S; records of another type go to the upper list with their type unchanged, which
            // grdNew_Click later reads.
            if (type == QLatin1String("D")) {
                QStringList due = cells;
                due[0] = QStringLiteral("S");
                dueRows << due;
            } else {
                newRows << cells;
            }
        }
        grdNew_->loadRows(newRows);
        grdDue_->loadRows(dueRows);
    }
    if (rs)
        rs->Close();
    // The heading row counts as a row, so more than one means there are orders. The heading is
    // fixed in that case alone.
    for (controls::FlexGrid* grid : {grdNew_, grdDue_})
        grid->setFixedRows(grid->Rows() > 1 ? 1 : 0);
    // A heading over a list left empty rests at once; one over orders keeps its colour
    // until the next tick turns it.
    for (auto [heading, grid] : {std::pair{lblNew_, grdNew_}, std::pair{lblDue_, grdDue_}})
        if (grid->Rows() <= 1)
            heading->setBackColor(controls::QBColor(kHeadingRest));
    // Sounds once per refresh if either list holds an order, however many there are. A blank
    // setting for the file turns the sound off.
    if ((grdNew_->Rows() > 1 || grdDue_->Rows() > 1) && !vb::Trim(soundFile_).isEmpty())
        platform::playSound(soundFile_);
}

// ---- the headings and the clock ------------------------------------------------------------

void frmRealTimeAlert::Blink_Headings()
{
    // Swaps the colour of a heading at each tick while its list has orders, which gives a cycle of
    // two seconds. It looks at the rows alone, so a list opened from a count makes the upper
    // heading blink as well.
    const controls::OleColor rest = controls::QBColor(kHeadingRest);
    const controls::OleColor alert = controls::QBColor(kHeadingAlert);
    for (auto [heading, grid] : {std::pair{lblNew_, grdNew_}, std::pair{lblDue_, grdDue_}}) {
        if (grid->Rows() > 1)
            heading->setBackColor(heading->BackColor() == alert ? rest : alert);
        else
            heading->setBackColor(rest);
    }
}

// Places the three hands for the present time. Each runs from its tip to the centre that
// Layout_Screen worked out, with its length scaled by the vertical factor. The result is kept in
// hands_ so that a new layout can draw the hands before the next tick.
void frmRealTimeAlert::Draw_Clock()
{
    const QDateTime now = platform::now();
    const HandAngles angles = handAngles(now.time());
    const double lengths[3] = {kHourHand, kMinuteHand, kSecondHand};
    const double radians[3] = {angles.hour, angles.minute, angles.second};
    for (std::size_t i = 0; i < 3; ++i) {
        const QPointF tip = handTip(centre_, lengths[i], g_dScaleY, radians[i]);
        hands_[i] = {tip.x(), tip.y(), centre_.x(), centre_.y()};
    }
    clockHands_->setHands(hands_);
    lblTime_->setCaption(vb::Format(now, QStringLiteral("HH:MM:SS")));
}

// ---- layout -----------------------------------------------------------------------------------

void frmRealTimeAlert::Form_Resize()
{
    // Setting the height and width below causes further resize events; the flag ends those at
    // once. A minimised window has no useful size and is left alone.
    if (resizing_ || WindowState() == framework::vbMinimized)
        return;
    resizing_ = true;
    // Zero means that the screen's size is not known yet, and the window then keeps its own.
    if (g_nScreenHeight > 0 && g_nScreenWidth > 0) {
        setHeight(double(g_nScreenHeight));
        setWidth(double(g_nScreenWidth));
    }
    Setup_Screen(this, QStringLiteral("CENTRE"), true);
    Layout_Screen();
    resizing_ = false;
}

void frmRealTimeAlert::Layout_Screen()
{
    // One row of the layout table, in design units before scaling. The top comes before the left
    // here, while declareControls takes the left first, so values cannot be copied across in the
    // same order.
    struct Place {
        QWidget* control;
        double top;
        double left;
        double width;
        double height;
        double font;
    };
    // Finds the captions that have no member pointer of their own.
    auto named = [this](const char* name) { return controls::findControl(this, QString::fromLatin1(name)); };
    const Place places[] = {
        {named("lblClientCaption"), 120, 120, 0, 0, 16},
        {cboClient_, 540, 120, 2355, 0, 16},
        {named("lblWhseCaption"), 1140, 120, 0, 0, 16},
        {cboWhse_, 1560, 120, 2355, 0, 16},
        {named("lblUpdateCaption"), 2150, 120, 0, 0, 16},
        {picClock_, 120, 2580, 3120, 3120, 0},
        {imgClock_, 0, 0, 3075, 3075, 0},
        {lblToday_, 900, 720, 1635, 255, 8},
        {lblTime_, 2460, 1020, 1035, 255, 8},
        {txtInterval_, 2640, 2580, 375, 315, 8},
        {frames_[0], 3360, 120, 1875, 3435, 10},
        {frames_[1], 3360, 1980, 1875, 3435, 10},
        {frames_[2], 3360, 3840, 1875, 3435, 10},
        {lblNew_, 120, 5820, 4695, 375, 16},
        {grdNew_, 540, 5820, 4695, 2775, 10},
        {lblDue_, 3420, 5820, 4695, 375, 15},
        {grdDue_, 3840, 5820, 4695, 2775, 10},
        {statusBar_, 6615, 0, 10620, 315, 8},
    };
    for (const Place& p : places)
        Resize_Control(p.control, tw(p.top), tw(p.left), tw(p.width), tw(p.height), tw(p.font), 0, 0);
    // The captions of the counts are placed by the same rule as in declareLayout, 960 apart, with
    // f * 3 + k as the index.
    for (int k = 0; k < 3; ++k)
        for (int f = 0; f < 3; ++f)
            Resize_Control(captions_[std::size_t(f * 3 + k)], tw(240 + 960.0 * k), 120, 0, 0, 14, 0, 0);

    // The lists take the height their font needs, as the Windows combo box does.
    for (controls::ComboBox* list : {cboClient_, cboWhse_})
        list->setHeight(controls::pixelsToTwips(list->sizeHint().height()));

    // What the table does not place: the last-update stamp and the counts take the
    // warehouse list's height.
    const double rowHeight = cboWhse_->Height();
    // The lower limit keeps the font valid on a very small board: a scale of 0.05 would give 0.8
    // and is raised to 1.
    const double font = std::max(1.0, 16 * g_dScale);
    lblLastUpdate_->setTop(2580 * g_dScaleY);
    lblLastUpdate_->setWidth(2355 * g_dScaleX);
    lblLastUpdate_->setHeight(rowHeight);
    lblLastUpdate_->setFontSize(font);
    for (int k = 0; k < 3; ++k) {
        for (int f = 0; f < 3; ++f) {
            controls::Label* count = counts_[std::size_t(f * 3 + k)];
            count->setWidth(1635 * g_dScaleX);
            count->setTop((660 + 960.0 * k) * g_dScaleY);
            count->setHeight(rowHeight);
            count->setFontSize(font);
        }
    }
    // The bar lies along the board's foot, as a bar aligned to the bottom does.
    statusBar_->setLeft(0);
    statusBar_->setWidth(ScaleWidth());
    // Uses the bar's height after scaling, so it has to follow the table. The limit of 0 keeps the
    // bar in view when the client area is lower than the bar itself.
    statusBar_->setTop(std::max(0.0, ScaleHeight() - statusBar_->Height()));

    // The hands turn about this point. Their inner ends are moved to it right away, while the tips
    // keep their old places until Draw_Clock sets them at the next tick.
    centre_ = QPointF(std::round(1545 * g_dScaleX), std::round(1545 * g_dScaleY));
    for (ClockHand& hand : hands_) {
        hand.X2 = centre_.x();
        hand.Y2 = centre_.y();
    }
    // The layer of the hands does not follow the picture box by itself, so it is fitted to the new
    // size by hand.
    clockHands_->setGeometry(QRect(QPoint(0, 0), picClock_->size()));
    clockHands_->setHands(hands_);
    showHeadingsWhole();
}

// Scrolls both headings back to their first letter and gives a heading that does not fit its full
// text as a tip. It is needed after a change of text as well as of size.
void frmRealTimeAlert::showHeadingsWhole()
{
    for (controls::TextBox* heading : {lblNew_, lblDue_}) {
        heading->setSelStart(0);
        const QLineEdit* line = heading->lineEdit();
        // The box keeps its frame and two pixels either side of its text.
        const bool cut = line && line->fontMetrics().horizontalAdvance(heading->Text()) > line->width() - 8;
        heading->setToolTipText(cut ? heading->Text() : QString());
    }
}

// ---- drill-downs ---------------------------------------------------------------------------------

void frmRealTimeAlert::lblStatus_Click(int index)
{
    // Shows the orders behind a clicked count in the upper list, in place of the incoming orders,
    // until a refresh that finds orders restores them. If the query fails or finds nothing, list
    // and heading stay as they are.
    if (!yieldToEvents())
        return;
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(countQueryText(cboClient_->Text(), cboWhse_->Text(), index));
    if (closing() || !rs || rs->Eof())
        return;
    grdNew_->setRows(1);
    // Each frame holds three counts, so index / 3 gives the frame: count 5 belongs to frame 1 and
    // produces Sales Orders - Picked.
    lblNew_->setText(frames_[std::size_t(index / 3)]->Caption() + QStringLiteral(" - ")
                     + Translate(captions_[std::size_t(index)]->Caption()));
    showHeadingsWhole();
    // The four cells match those of Refresh_Order_Lists, but the type is kept as it comes.
    // Delivery orders can therefore appear here as D, and grdNew_Click has a case for them.
    QList<QStringList> rows;
    for (; !rs->Eof(); rs->MoveNext())
        rows << QStringList{rs->Text(QStringLiteral("ORDER_TYPE")), rs->Text(QStringLiteral("Client")),
                            rs->Text(QStringLiteral("Order_No")),
                            vb::CStr(rs->Fields(QStringLiteral("order_date")))};
    grdNew_->loadRows(rows);
    rs->Close();
    grdNew_->setFixedRows(grdNew_->Rows() > 1 ? 1 : 0);
}

// Opens the query that fits the type of the clicked order. A list with just its heading, or a
// selection that ends on the heading, does nothing.
void frmRealTimeAlert::grdNew_Click()
{
    if (grdNew_->Rows() <= 1)
        return;
    // The returned row is kept, as the next selection has to know which row was highlighted
    // before.
    boldNew_ = Grid_Select_Row(boldNew_, *grdNew_);
    const int row = int(boldNew_);
    if (row < 1)
        return;
    // Closes the query window left from an earlier click, so the new one does not start with that
    // order's entries.
    framework::unloadDefaultInstance(QStringLiteral("frmQuery2"));
    const QString type = grdNew_->TextMatrix(row, 0);
    QString caption;
    QString tag;
    // S, R and D each have a caption and a tag that tell the shared query screen which kind of
    // order to show. For another type both stay empty.
    if (type == QLatin1String("S")) {
        caption = QStringLiteral("Sales Orders Query");
        tag = QStringLiteral("g_fQuerySO");
    } else if (type == QLatin1String("R")) {
        caption = QStringLiteral("Receipt Orders Query");
        tag = QStringLiteral("g_fQueryRC");
    } else if (type == QLatin1String("D")) {
        caption = QStringLiteral("Delivery Orders Query");
        tag = QStringLiteral("g_fQueryDO");
    }
    framework::Form* query = framework::drillDownTarget(QStringLiteral("frmQuery2"), caption, false);
    if (!query)
        return;
    controls::setText(controls::findControl(query->widget(), QStringLiteral("cboClient")), grdNew_->TextMatrix(row, 1));
    controls::setText(controls::findControl(query->widget(), QStringLiteral("txtOrder")), grdNew_->TextMatrix(row, 2));
    query->setTag(tag);
    // Comes last, since the client, the order number and the tag must be in place when the query
    // runs.
    framework::runDrillDown(query);
}

// Works as grdNew_Click does, but opens the order for entry instead of a query. No test of the
// type is needed: the rows of this list are loaded as sales orders.
void frmRealTimeAlert::grdDue_Click()
{
    if (grdDue_->Rows() <= 1)
        return;
    boldDue_ = Grid_Select_Row(boldDue_, *grdDue_);
    const int row = int(boldDue_);
    if (row < 1)
        return;
    // The query window is closed here too, although another screen is opened, so no earlier query
    // stays behind the entry screen.
    framework::unloadDefaultInstance(QStringLiteral("frmQuery2"));
    framework::Form* entry =
        framework::drillDownTarget(QStringLiteral("frmSOEntry"), QStringLiteral("Sales Orders Entry"), true);
    if (!entry)
        return;
    controls::setText(controls::findControl(entry->widget(), QStringLiteral("cboClient")), grdDue_->TextMatrix(row, 1));
    controls::setText(controls::findControl(entry->widget(), QStringLiteral("cboOrder")), grdDue_->TextMatrix(row, 2));
    framework::runDrillDown(entry);
}

// Makes the board known by name, with a factory that creates it when it is asked for.
void registerRealTimeAlertScreen()
{
    forms::registerForm(QStringLiteral("frmRealTimeAlert"), [] { return new frmRealTimeAlert; });
}

} // namespace kpi
