#pragma once
// Operator productivity: per operator the assigned and completed tasks of one movement
// type as a chart, the same per operator and movement in a grid, and per zone the
// outstanding tasks of one task kind with the tasks of a chosen zone; prints "Operator
// Productivity.rpt". Chart and grid refresh at activation, on the refresh button, a
// movement tab and about once a minute (one refresh at a time: a tick meanwhile is
// dropped).

#include "framework/Screen.h"

class QTimer;

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class MSChart;
class TabStrip;
class TextBox;
} // namespace controls

namespace kpi {

class frmKPIOperator : public framework::Screen {
    Q_OBJECT
public:
    frmKPIOperator();

    QString toolBarLetters() const override { return QStringLiteral("VP"); }
    void cmdHelp() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

    Q_INVOKABLE void Print_Report(bool preview);
    void Refresh_Operator_Activity();
    void Timer1_Timer();
    void tabPage_Click();
    void Load_Zone_Summary();
    void grdZone_Click();
    bool refreshing() const { return busy_; }
    QTimer* timer() const { return Timer1_; }

protected:
    void loadScreen() override;

private:
    void Load_Operator_Chart();
    void Format_Operator_Chart();
    void Load_Operator_Grid();
    void Load_Zone_Tasks();
    QString tabKey(controls::TabStrip* strip) const;
    QString D(const QVariant& date) const;

    bool busy_ = false;
    long zoneRow_ = 0;
    controls::ComboBox* cboWhse_ = nullptr;
    controls::DTPicker* txtStartDate_ = nullptr;
    controls::DTPicker* txtEndDate_ = nullptr;
    controls::TextBox* txtTime_ = nullptr;
    controls::CheckBox* chkStacked_ = nullptr;
    controls::CheckBox* chkLegend_ = nullptr;
    controls::CommandButton* cmdRefresh_ = nullptr;
    controls::TabStrip* tabPage_ = nullptr;
    controls::TabStrip* tabMovement_ = nullptr;
    controls::TabStrip* tabMove_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::FlexGrid* grdZone_ = nullptr;
    controls::FlexGrid* grdTasks_ = nullptr;
    controls::Frame* fraChart_ = nullptr;
    controls::Frame* fraZone_ = nullptr;
    controls::MSChart* msChart_ = nullptr;
    QTimer* Timer1_ = nullptr;
};

void registerKPIOperatorScreen();

} // namespace kpi
