#pragma once
// The real-time order monitor: a live board for supervisors over the main window's whole
// client area. For one warehouse and one client (or "ALL") it shows an analogue clock,
// nine counts of receipts, sales orders and delivery orders by status, the incoming NEW
// orders and the sales orders DUE for picking. It refreshes whenever the minutes in its
// interval box have passed since the last refresh, sounds an alert when a refresh finds
// orders, blinks the heading of a list that holds orders, and drills down from a count to
// its documents and from an order to the order query or sales-order entry.
//
// Every refresh also prints the delivery orders of picked sales orders, and every timed
// refresh mails the clients' order alerts (frmRealTimeAlert_Alerts.cpp).
//
// One refresh (or alert run) at a time: the board yields to events while it waits on the
// server, and a tick that comes meanwhile only moves the clock and the blinking; a Get or
// a warehouse choice meanwhile refreshes once more when the running one ends.

#include "framework/Screen.h"
#include "kpi/RealTimeClock.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QTimer;

namespace controls {
class ComboBox;
class FlexGrid;
class Frame;
class Image;
class Label;
class PictureBox;
class StatusBar;
class TextBox;
} // namespace controls

namespace kpi {

// The palette colours of the headings: light cyan at rest, light red in turn while the
// list under it holds orders.
inline constexpr int kHeadingRest = 11;
inline constexpr int kHeadingAlert = 12;

class frmRealTimeAlert : public framework::Screen {
    Q_OBJECT
public:
    frmRealTimeAlert();
    ~frmRealTimeAlert() override;

    QString toolBarLetters() const override { return QStringLiteral("G"); }

    // The refresh: the last-update stamp, the counts (with the printing of picked orders'
    // delivery orders) and both lists.
    void cmdGet() override;
    void cmdHelp() override;

    void Form_Resize() override;
    void Form_Unload(bool& Cancel) override;

    // One tick of tmrActive (every 1000 ms).
    void tmrActive_Timer();

    // What the screen holds, for its tests.
    bool emailAlertSwitch() const { return emailAlerts_; }
    int copyCount() const { return copies_; }
    QString soundFile() const { return soundFile_; }
    QDateTime lastRefresh() const { return lastRefresh_; }
    bool refreshing() const { return busy_; }
    // The hands LH (0), LM (1) and LS (2).
    const ClockHand& hand(int index) const { return hands_.at(std::size_t(index)); }
    QPointF clockCentre() const { return centre_; }
    QTimer* timer() const { return tmrActive_; }

    // The call texts the board sends.
    static QString countsText(const QString& warehouse, const QString& client);
    static QString ordersText(const QString& warehouse, const QString& client);
    static QString countQueryText(const QString& client, const QString& warehouse, int index);

protected:
    void loadScreen() override;

private:
    void Load_Alert_Grid_Titles();
    // ---- the board (frmRealTimeAlert.cpp) -----------------------------------------------
    void declareLayout();
    void connectEvents();
    void cboClient_Click();
    // The refresh, repeated while Get or a warehouse choice asked for one meanwhile; then,
    // for a timed refresh, the order alerts. The board is busy throughout.
    void runRefreshes(bool timed);
    void Refresh_Display();
    void Refresh_Status_Counts();
    void Refresh_Order_Lists();
    void lblStatus_Click(int index);
    void grdNew_Click();
    void grdDue_Click();
    void Blink_Headings();
    // A heading wider than its box (the box's width and font are the board's design)
    // shows its start, and is whole in its tool tip.
    void showHeadingsWhole();
    void Draw_Clock();
    void Layout_Screen();
    // Lets pending events run; false when the screen was closed meanwhile.
    bool yieldToEvents();
    bool closing() const;

    // ---- printing and alert e-mails (frmRealTimeAlert_Alerts.cpp) ------------------------
    void Print_Picked_Delivery_Orders();
    bool Email_Alert_Clients_Exist();
    void Send_Order_Email_Alerts();
    void Send_Client_Order_Alert(const QString& client);
    // Whether alert mail can go: an SMTP server and a sender address; when not, says so
    // once for the life of the screen (message and application log).
    bool Alert_Mail_Ready();
    // Where the unattended duties tell what they would have shown in a box: the status
    // bar's last processing message.
    std::function<void(const QString&)> processingLine();

    // ---- state ----------------------------------------------------------------------------
    QString soundFile_;
    bool emailAlerts_ = false;
    int copies_ = 0;
    QDateTime lastRefresh_;
    bool busy_ = false;
    bool refreshAgain_ = false;
    bool resizing_ = false;
    bool mailSetupReported_ = false;
    long boldNew_ = 0;
    long boldDue_ = 0;
    QPointF centre_;
    std::array<ClockHand, 3> hands_{};

    // ---- controls ---------------------------------------------------------------------------
    controls::ComboBox* cboClient_ = nullptr;
    controls::ComboBox* cboWhse_ = nullptr;
    controls::Label* lblLastUpdate_ = nullptr;
    controls::PictureBox* picClock_ = nullptr;
    controls::Image* imgClock_ = nullptr;
    ClockHands* clockHands_ = nullptr;
    controls::Label* lblToday_ = nullptr;
    controls::Label* lblTime_ = nullptr;
    controls::TextBox* txtInterval_ = nullptr;
    std::array<controls::Frame*, 3> frames_{};
    std::array<controls::Label*, 9> captions_{};
    std::array<controls::Label*, 9> counts_{};
    controls::TextBox* lblNew_ = nullptr;
    controls::TextBox* lblDue_ = nullptr;
    controls::FlexGrid* grdNew_ = nullptr;
    controls::FlexGrid* grdDue_ = nullptr;
    controls::StatusBar* statusBar_ = nullptr;
    QTimer* tmrActive_ = nullptr;
};

void registerRealTimeAlertScreen();

} // namespace kpi
