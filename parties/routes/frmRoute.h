#pragma once
// The route screen: the delivery routes of the warehouses, the drops a route serves
// (customers' delivery points put on the route, or taken off it, by a click), the route
// that serves each post code, and the street names of a country with the upload of a
// postal operator's files. One screen, one instance ("mnuRoutes"); one grid serves every
// tab.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class CommandButton;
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
    void Load_Postal_Grid();
    void Select_Postal_Row();
    void Save_Postal_Route();
    void Delete_Postal_Route();
    void Load_Street_Grid();
    void Select_Street_Row();
    void Save_Street_Name();
    void Delete_Street_Name();
    void lblSource_Click();
    void cmdUpload_Click();

    QString tabKey_;
    QString letters_ = QStringLiteral("CDGS");
    long routeRow_ = 0;
    long postalRow_ = 0;
    bool uploading_ = false;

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
    controls::Frame* fraPostal_ = nullptr;
    controls::Frame* fraStreet_ = nullptr;
    controls::ComboBox* cboCountry_ = nullptr;
    controls::TextBox* txtPostCode_ = nullptr;
    controls::ComboBox* cboRoute_ = nullptr;
    controls::ComboBox* cboCountryID_ = nullptr;
    controls::TextBox* txtStreetID_ = nullptr;
    controls::TextBox* txtStreetCode_ = nullptr;
    controls::TextBox* txtStreetName_ = nullptr;
    controls::TabStrip* tabSingPost_ = nullptr;
    controls::TextBox* txtSource_ = nullptr;
    controls::CommandButton* cmdUpload_ = nullptr;
};

void registerRouteScreen();

} // namespace parties
