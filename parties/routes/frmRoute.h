#pragma once
// The route screen: the delivery routes of the warehouses, and the drops a route serves
// (customers' delivery points put on the route, or taken off it, by a click). One screen,
// one instance ("mnuRoutes"); one grid serves every tab.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class FlexGrid;
class Frame;
class TabStrip;
class TextBox;
} // namespace controls

namespace parties {

class frmRoute : public framework::Screen {
    Q_OBJECT
public:
    frmRoute();

    // The tab strip declares the letters: "CDGS", none on the drops page.
    QString toolBarLetters() const override { return letters_; }

    void cmdClear() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdHelp() override;

    QString currentTab() const { return tabKey_; }

protected:
    void loadScreen() override;

private:
    void declareForm();
    void connectEvents();
    void tabOption_Click();
    void tabOrderBy_Click();
    void Grid_Click();
    void cboWarehouse_DropDown();
    void cboDespatch_Click();
    void declareLetters(const QString& letters);
    void Load_Route_List();
    void Load_Route();
    void Save_Route();
    void Delete_Route();
    void Load_Drop_Grid(const QString& orderKey);
    void Assign_Drop_Route();

    QString tabKey_;
    QString letters_ = QStringLiteral("CDGS");
    long routeRow_ = 0;

    controls::TabStrip* tabOption_ = nullptr;
    controls::TabStrip* tabOrderBy_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::Frame* fraRoute_ = nullptr;
    controls::Frame* fraDrop_ = nullptr;
    controls::TextBox* txtRoute_ = nullptr;
    controls::ComboBox* cboWarehouse_ = nullptr;
    controls::ComboBox* cboDespatch_ = nullptr;
    controls::ComboBox* cboVehicle_ = nullptr;
    controls::TextBox* txtLoadUnit_ = nullptr;
    controls::TextBox* txtLoadVolume_ = nullptr;
    controls::TextBox* txtLoadWeight_ = nullptr;
    controls::TextBox* txtNumTrip_ = nullptr;
    controls::TextBox* txtNumDrop_ = nullptr;
    controls::TextBox* txtRemark_ = nullptr;
    controls::TextBox* txtDrop_ = nullptr;
    controls::TextBox* txtSelRoute_ = nullptr;
    controls::TextBox* txtSelWhse_ = nullptr;
};

void registerRouteScreen();

} // namespace parties
