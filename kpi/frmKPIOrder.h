#pragma once
// Order status: for one warehouse, one client or all ("ALL") and a range of dates, the
// orders of each document kind in each status, as a stacked chart of seven status
// buckets and a grid. Refreshes at every activation, on a client choice, its button and
// about once a minute; one refresh at a time (a tick meanwhile is dropped).

#include "framework/Screen.h"

class QTimer;

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class MSChart;
class TextBox;
} // namespace controls

namespace kpi {

class frmKPIOrder : public framework::Screen {
    Q_OBJECT
public:
    frmKPIOrder();

    void cmdHelp() override;
    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

    void Refresh_Order_Summary();
    void Timer1_Timer();
    bool refreshing() const { return busy_; }
    QTimer* timer() const { return Timer1_; }

    static QString callText(const QString& warehouse, const QString& client, const QString& start,
                            const QString& end);

protected:
    void loadScreen() override;

private:
    void Load_Order_Chart();
    void Format_Order_Chart();
    void Load_Order_Grid();
    QString call() const;

    bool busy_ = false;
    controls::ComboBox* cboWhse_ = nullptr;
    controls::ComboBox* cboClient_ = nullptr;
    controls::DTPicker* txtStartDate_ = nullptr;
    controls::DTPicker* txtEndDate_ = nullptr;
    controls::TextBox* txtTime_ = nullptr;
    controls::CheckBox* chkStacked_ = nullptr;
    controls::CheckBox* chkLegend_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::MSChart* msChart_ = nullptr;
    QTimer* Timer1_ = nullptr;
};

void registerKPIOrderScreen();

} // namespace kpi
