#pragma once
// Warehouse activity: for one warehouse and a range of dates, purchase, sales and
// delivery orders by status, warehouse tasks by kind and status, a grid of the tasks per
// movement type and, on demand, a bar chart of it. Refreshes about once a minute.
//
// One refresh at a time: a tick while a refresh runs (or its message box is open) is
// dropped, and a timed refresh without a warehouse is skipped silently; only a refresh
// the user started says "Please Selected Warehouse.".

#include "framework/Screen.h"

#include <QString>
#include <array>

class QTimer;

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class MSChart;
class TextBox;
} // namespace controls

namespace kpi {

class frmKPIWhseActivity : public framework::Screen {
    Q_OBJECT
public:
    frmKPIWhseActivity();

    void cmdHelp() override;
    void Form_Unload(bool& Cancel) override;

    // timed: the tick's refresh (silent without a warehouse).
    void Refresh_Activity_Summary(bool timed = false);
    void Timer1_Timer();
    void cmdBarChart_Click();
    bool refreshing() const { return busy_; }
    QTimer* timer() const { return Timer1_; }

    static QString callText(const QString& procedure, const QString& warehouse, const QString& start,
                            const QString& end);

protected:
    void loadScreen() override;

private:
    void Load_Activity_Chart();
    void Format_Activity_Chart();
    void Load_Activity_Grid();
    QString args(const QString& procedure) const;

    bool busy_ = false;
    controls::ComboBox* cboWarehouse_ = nullptr;
    controls::DTPicker* txtStartDate_ = nullptr;
    controls::DTPicker* txtEndDate_ = nullptr;
    controls::TextBox* txtTime_ = nullptr;
    controls::CheckBox* chkStacked_ = nullptr;
    controls::CheckBox* chkLegend_ = nullptr;
    controls::CommandButton* cmdBarChart_ = nullptr;
    controls::CommandButton* cmdRefresh_ = nullptr;
    controls::Frame* fraData_ = nullptr;
    controls::Frame* fraBarChart_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::MSChart* msChart_ = nullptr;
    QTimer* Timer1_ = nullptr;
};

void registerKPIWhseActivityScreen();

} // namespace kpi
