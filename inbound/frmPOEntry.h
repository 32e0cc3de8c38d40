#pragma once
// The purchase order screen: a client's purchase orders, each naming one supplier, with
// the supplier's address, the shipping instruction and the shipment information on the
// "Order Header" page and the order's lines on the "Order Detail" page. One instance
// ("mnuEditPO"). Get finds an order by its number or its document reference and offers
// to create a number that does not exist; Save and Delete act on what the page shown
// holds; Release hands the order to the receipts, with a supervisor's approval where
// the client asks for it.
//
// frmPOEntry.cpp holds the layout, the pages, Get and the header; frmPOEntry_Lines.cpp
// the line grid and the line entry.

#include "framework/Products.h"
#include "framework/Screen.h"

#include <QString>
#include <QStringList>

namespace controls {
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class Label;
class TabStrip;
class TextBox;
} // namespace controls

namespace inbound {

class frmPOEntry : public framework::Screen {
    Q_OBJECT
public:
    frmPOEntry();

    QString toolBarLetters() const override { return QStringLiteral("CDGVPSO"); }

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdPostIt() override;
    void cmdHelp() override;

    // The key of the page shown ("HEADER" or "DETAIL"); empty until the first switch.
    QString currentPage() const { return page_; }
    // Whether releasing the shown client's orders needs a supervisor's approval.
    bool poAuthorisation() const { return poAuthorisation_; }
    // The sqlstatus of the last header save.
    short lastHeaderStatus() const { return lastHeaderStatus_; }
    // Whether the order shown may be saved and deleted (after Get).
    bool editable() const { return editable_; }
    // The product configuration of the line's item.
    const ProductConfig& productConfig() const { return config_; }

    // The shipment-information update; "Y" shows the server's answer.
    void Update_Ship_Info(const QString& flag);
    // Releases the order for receipt (the Release button).
    void cmdRelease_Click();
    void cmdApprovalCheck_Click();
    // Shows the shipping frame of the selected tab.
    void tabShip_Click();
    // Prints or previews the order with the client's purchase-order template.
    void Print_Purchase_Order(bool preview);
    // The stock enquiry of the line's item.
    void cmdStock_Click();

    // The call texts of the header, built from what the boxes show.
    QString headerReadText() const;
    QString headerSaveText() const;
    QString shipInfoText(const QString& flag) const;
    // The line load (a null line: every line) and the line save.
    QString linesReadText(const QString& line = QString()) const;
    QString lineSaveText() const;

protected:
    void loadScreen() override;

private:
    // ---- layout, pages, header (frmPOEntry.cpp) --------------------------------------
    void declareClientFrame();
    void declareHeader();
    void declareDetail();
    void connectEvents();
    void tabPage_Click();
    void cboClient_DropDown();
    void cboClient_LostFocus();
    void cboOrder_LostFocus();
    void cboSupplier_LostFocus();
    void readPoAuthorisation();
    bool Load_PO_Header();
    void Save_PO_Header();
    void Delete_Purchase_Order();
    void Clear_PO_Header();
    void setToolButtons(bool on);
    void updateReleaseButton();
    QString client() const;
    QString order() const;

    // ---- lines (frmPOEntry_Lines.cpp) ----------------------------------------------------
    void declareLineFields();
    void connectLineEvents();
    void tabAttribute_Click();
    void Load_PO_Lines();
    void Edit_PO_Line();
    void Fill_Item_Details();
    void Save_PO_Line();
    void Delete_PO_Line();
    void Clear_PO_Line();
    void roundQuantity(controls::ComboBox* unit, controls::TextBox* qty);

    // ---- state ---------------------------------------------------------------------------
    QString page_;
    bool poAuthorisation_ = false;
    QString authorisationClient_; // the client the flag was read for
    QString defaultOrderType_;
    short lastHeaderStatus_ = 0;
    bool clientTyped_ = false;
    bool editable_ = true;
    bool creatingOrder_ = false;
    QString loadedOrder_; // the order the header shows, as Get loaded it
    bool lookingUp_ = false;
    ProductConfig config_;
    long selectedRow_ = 0;

    // ---- controls ------------------------------------------------------------------------
    controls::ComboBox* cboClient_ = nullptr;
    controls::ComboBox* cboOrder_ = nullptr;
    controls::ComboBox* cboOrderType_ = nullptr;
    controls::TextBox* txtReference_ = nullptr;
    controls::Label* lblStatus_ = nullptr;
    controls::Label* lblCreated_ = nullptr;
    controls::CommandButton* cmdRelease_ = nullptr;
    controls::TabStrip* tabPage_ = nullptr;
    controls::Frame* fraClient_ = nullptr;
    controls::Frame* fraHeader_ = nullptr;
    controls::Frame* fraDetail_ = nullptr;
    controls::ComboBox* cboSupplier_ = nullptr;
    controls::FlexGrid* grdOrder_ = nullptr;
    controls::TabStrip* tabAttribute_ = nullptr;
    controls::TextBox* txtLine_ = nullptr;
    controls::ComboBox* cboItem_ = nullptr;
    controls::ComboBox* cboItemDescr_ = nullptr;
    controls::ComboBox* cboUnit_ = nullptr;
    controls::TextBox* txtQty_ = nullptr;
    controls::ComboBox* cboUnit2_ = nullptr;
    controls::TextBox* txtQty2_ = nullptr;
    controls::ComboBox* cboGrade_ = nullptr;
    controls::ComboBox* cboCustomer_ = nullptr;
    controls::ComboBox* cboCurrency_ = nullptr;
    controls::TextBox* txtUnitCost_ = nullptr;
    controls::DTPicker* txtRequiredDate_ = nullptr;
    controls::DTPicker* txtExpiry_ = nullptr;
    controls::DTPicker* txtProdDate_ = nullptr;
};

void registerPOEntryScreen();

} // namespace inbound
