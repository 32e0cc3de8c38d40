#pragma once
// Delivery planning by date ("mnuDeliveryManage", one instance): the delivery
// requirement of each date of a range in one warehouse, the open orders due on a date,
// the lines of one of them, moving an order to another delivery date, and the trips
// needed over two weeks as a bar or line chart.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class MSChart;
class TabStrip;
class TextBox;
} // namespace controls

namespace delivery {

class frmDeliveryManage : public framework::Screen {
    Q_OBJECT
public:
    frmDeliveryManage();

    QString toolBarLetters() const override { return QStringLiteral("CG"); }

    void cmdGet() override;
    void cmdClear() override {}
    void cmdHelp() override;

    // The events a user raises, also for the tests.
    void cboWarehouse_DropDown();
    void cmdDate_Click(int index);
    void Grid_DblClick();
    void grdSO_Click();
    void cmdSODetails_Click();
    void cmdCloseSO_Click();
    void cmdChart_Click();
    void tabChartType_Click();

protected:
    void loadScreen() override;

private:
    void LoadDeliveryRequirement();
    void LoadDateOrders(const QString& deliveryDate);
    void LoadOrderLines();
    void FormatChart();
    void LoadChart();
    QString dateArgument(const QString& text) const;

    long m_nGridRow = 0;
    long m_nSORow = 0;
    QString m_sDeliveryDate;
    QString m_sOrderClient;
    QString m_sOrderCustomer;

    controls::ComboBox* cboWarehouse = nullptr;
    controls::TextBox* txtDate[3] = {};
    controls::TabStrip* tabChartType = nullptr;
    controls::CommandButton* cmdChart = nullptr;
    controls::Frame* fraWhse = nullptr;
    controls::Frame* fraDelivery = nullptr;
    controls::Frame* fraSO = nullptr;
    controls::Frame* fraChart = nullptr;
    controls::FlexGrid* Grid = nullptr;
    controls::FlexGrid* grdSO = nullptr;
    controls::TextBox* txtSalesOrder = nullptr;
    controls::CommandButton* cmdSODetails = nullptr;
    controls::MSChart* msChart = nullptr;
};

void registerDeliveryManageScreen();

} // namespace delivery
