#pragma once
// The supplier screen: a client's suppliers, listed by code prefix and coloured by
// status, loaded, saved and deleted one at a time. The name look-up takes a supplier
// straight from the company directory. One screen, one instance ("mnuSupplier").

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

class frmSupplier : public framework::Screen {
    Q_OBJECT
public:
    frmSupplier();

    QString toolBarLetters() const override { return QStringLiteral("CDGS"); }

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdHelp() override;

    // The prefix chosen last in the prefix grid (empty until one is chosen).
    QString currentPrefix() const { return prefix_; }
    QString currentClient() const { return client_; }

protected:
    void loadScreen() override;

private:
    void declareForm();
    void connectEvents();
    void cboClient_Click();
    void cboClient_DropDown();
    void grdPrefix_Click();
    void Grid_Click();
    void tabPage_Click();
    void cboSupplierName_DropDown();
    bool Load_Supplier();
    void Load_Supplier_List();
    void Show_Selected_Supplier();

    QString client_;
    QString prefix_;
    bool clientTyped_ = false;
    long gridRow_ = 0;
    long prefixRow_ = 0;

    controls::ComboBox* cboClient_ = nullptr;
    controls::TextBox* txtSupplierCode_ = nullptr;
    controls::ComboBox* cboSupplierName_ = nullptr;
    controls::ComboBox* cboStatus_ = nullptr;
    controls::ComboBox* cboSupplierType_ = nullptr;
    controls::TabStrip* tabPage_ = nullptr;
    controls::Frame* fraAddress_ = nullptr;
    controls::Frame* fraConfig_ = nullptr;
    controls::TextBox* txtStreet_ = nullptr;
    controls::TextBox* txtBuilding_ = nullptr;
    controls::TextBox* txtStreet3_ = nullptr;
    controls::TextBox* txtTown_ = nullptr;
    controls::ComboBox* cboState_ = nullptr;
    controls::ComboBox* cboCountry_ = nullptr;
    controls::TextBox* txtPostCode_ = nullptr;
    controls::TextBox* txtContact_ = nullptr;
    controls::TextBox* txtPhone_ = nullptr;
    controls::TextBox* txtFax_ = nullptr;
    controls::TextBox* txtEmail_ = nullptr;
    controls::ComboBox* cboPriceType_ = nullptr;
    controls::FlexGrid* grdPrefix_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
};

void registerSupplierScreen();

} // namespace parties
