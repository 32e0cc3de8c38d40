#pragma once
// The real-time monitor opened against the recording database for ADMIN, whose group
// has the clients DEMO and ACME and who works in WH01 and WH02: counts, lists and the
// monitor's settings answered as the server would, the report runner, the sound player
// and the mail transport recording what they are asked, and the drill-down targets as
// stand-in screens that record how they were filled.

#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "controls/StatusBar.h"
#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "kpi/frmRealTimeAlert.h"
#include "platform/Sound.h"
#include "reports/ReportClass.h"
#include "tests/support/RecordingMail.h"
#include "tests/support/ScreenFixture.h"

#include <QTimer>
#include <functional>

namespace kpitest {

using testsupport::Response;

// The report runner, recording each print (template, parameters, copies).
class RecordingRunner : public ReportClass {
public:
    RecordingRunner() { g_oReport = this; }
    ~RecordingRunner() override { g_oReport = nullptr; }
    void Preview_Report() override { runs << QStringLiteral("preview ") + reportName(); }
    void Print_Report(long& copies) override
    {
        if (whilePrinting)
            whilePrinting();
        QStringList values;
        for (const auto& p : parameterList())
            values << p.second;
        runs << QStringLiteral("%1 %2 x%3").arg(reportName(), values.join(u','), QString::number(copies));
    }
    QStringList runs;
    // Runs inside each print, while the monitor's refresh waits on it.
    std::function<void()> whilePrinting;
};

struct SoundRecorder final : platform::SoundPlayer {
    void play(const QString& path) override { played << path; }
    QStringList played;
};

// A drill-down target: the boxes the monitor fills, the Tag it saw at its first
// activation and what each Get found.
class StandIn : public framework::Screen {
public:
    explicit StandIn(const QString& name) : Screen(name, 6000, 4000)
    {
        controls::declareControls(this, {
            {controls::Kind::ComboBox, "cboClient", "", 120, 120, 1500, 315},
            {controls::Kind::TextBox, "txtOrder", "", 120, 540, 1500, 315},
            {controls::Kind::ComboBox, "cboOrder", "", 120, 960, 1500, 315},
        });
    }
    void Form_Activate() override
    {
        if (firstTag.isNull())
            firstTag = Tag();
        Screen::Form_Activate();
    }
    void cmdGet() override
    {
        gets << QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(Caption(), Tag(), text("cboClient"), text("txtOrder"), text("cboOrder"));
    }
    QString text(const char* name) const
    {
        return controls::text(controls::findControl(this, QString::fromLatin1(name)));
    }

    QString firstTag;
    QStringList gets;
};

inline StandIn* standIn(const char* name)
{
    return dynamic_cast<StandIn*>(forms::findOpenForm(QString::fromLatin1(name)));
}

// The nine counts in the order of "realtime_order_check".
inline Response countsRow(const QStringList& values)
{
    return Response::row({"receipt_asn", "receipt_receiving", "receipt_putaway", "so_waiting", "so_picking",
                          "so_picked", "do_waiting", "do_despatching", "do_despatched"},
                         {values.value(0), values.value(1), values.value(2), values.value(3), values.value(4),
                          values.value(5), values.value(6), values.value(7), values.value(8)});
}

inline Response ordersRows(const QList<QVariantList>& rows)
{
    return Response::rows({"ORDER_TYPE", "Client", "Order_No", "order_date"}, rows);
}

class MonitorTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_sClientWarehouse = QStringLiteral("WH01");
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sEmailMethod = QStringLiteral("SMTP");
        g_oLogin->m_databaseName = QStringLiteral("torvekawms");
        platform::setSoundPlayer(&sounds);
        forms::registerForm(QStringLiteral("frmQuery2"), [] { return new StandIn(QStringLiteral("frmQuery2")); });
        forms::registerForm(QStringLiteral("frmSOEntry"), [] { return new StandIn(QStringLiteral("frmSOEntry")); });

        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"Type", 5, "C", 0}, {"Client", 10, "L", 0}, {"Order No", 14, "L", 0}, {"Date", 22, "C", 0}}));
        db.on(QStringLiteral("exec get_group_clients"), Response::rows({"Client"}, {{"DEMO"}, {"ACME"}}));
        db.on(QStringLiteral("get_user_warehouse"), Response::rows({"Warehouse"}, {{"WH02"}, {"WH01"}}));
        db.on(QStringLiteral("get_client_warehouse"), Response::rows({"Warehouse"}, {{"WH01"}}));
        setConfig("REALTIME_ORDER_MONITOR", "1");
        setConfig("REALTIME_ORDER_AUDIO", ".\\Wav\\RealTimeAlert.wav");
        setConfig("EMAIL_SMTP_SERVER", "mail.example");
        setCopies("2");
        db.on(QStringLiteral("order_alert_email_address_get"), Response::rows({"Client"}, {{"ACME"}}));
        db.on(QStringLiteral("realtime_order_check"), countsRow({"2", "1", "1", "3", "1", "0", "3", "1", "2"}));
        db.on(QStringLiteral("realtime_order_get"),
              ordersRows({{"S", "DEMO", "SO1", QDate(2026, 3, 2)}, {"R", "ACME", "RC1", QDate(2026, 3, 2)},
                          {"D", "DEMO", "SO3", QDate(2026, 3, 1)}}));
        db.on(QStringLiteral("get_user_profile"), Response::row({"UserName"}, {"System Administrator"}));
        db.on(QStringLiteral("employee_master_field_get"), Response::row({"email"}, {"admin@torveka.example"}));
    }

    void TearDown() override
    {
        ScreenTest::TearDown();
        platform::setSoundPlayer(nullptr);
        g_sClientWarehouse.clear();
        g_sCurrentClient.clear();
    }

    void setConfig(const char* code, const QString& value)
    {
        db.on(QStringLiteral("get_system_config  N'%1'").arg(QString::fromLatin1(code)),
              Response::row({"sqlstatus", "cfg_value"}, {0, value}));
    }

    void setCopies(const QString& value)
    {
        db.on(QStringLiteral("client_parameter_tbl_get  N'ALL'"), Response::row({"param_value"}, {value}));
    }

    // A client parameter of a group and code.
    void setClientParameter(const char* client, const char* group, const char* code, const QString& value)
    {
        db.on(QStringLiteral("client_parameter_tbl_get  N'%1', NULL,  N'%2',  N'%3'")
                  .arg(QString::fromLatin1(client), QString::fromLatin1(group), QString::fromLatin1(code)),
              Response::row({"param_value"}, {value}));
    }

    kpi::frmRealTimeAlert* openMonitor()
    {
        screen = open<kpi::frmRealTimeAlert>();
        screen->timer()->stop(); // the tests tick by hand, on the settable clock
        testsupport::flushEvents();
        return screen;
    }

    controls::Label* count(int index) const { return c<controls::Label>(screen, "lblStatus", index); }
    controls::FlexGrid* grid(const char* name) const { return c<controls::FlexGrid>(screen, name); }
    QString cell(const char* name, int row, int col) const { return grid(name)->TextMatrix(row, col); }
    QString panel(int index) const
    {
        return c<controls::StatusBar>(screen, "StatusBar")->Panels().Item(index)->Text();
    }
    QStringList messages() const { return ui().prompts(); }

    // One tick at the given time of day on 2 March 2026.
    void tickAt(const QTime& time, int day = 2)
    {
        platform::setTestNow(QDateTime(QDate(2026, 3, day), time));
        screen->tmrActive_Timer();
        testsupport::flushEvents();
    }

    SoundRecorder sounds;
    RecordingRunner runner;
    testsupport::RecordingMail mail;
    kpi::frmRealTimeAlert* screen = nullptr;
};

} // namespace kpitest
