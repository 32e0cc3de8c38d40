/*
 * Declares a screen whose shared state is the current page key in m_sPage and two remembered rows,
 * one for components and one for completed kits. Toolbar commands enter as overrides of
 * framework::Screen, and events of the individual controls enter through the methods named after a
 * control and its event. Print and preview are the two commands with their bodies here: both go to
 * KitOrderPrint and differ in the flag alone, so a change there reaches both. The control pointers
 * start null and have to be set before a method uses them.
 */
#pragma once
// Kit orders: a client asks the warehouse to assemble a number of sets (a product made of
// components) in one warehouse at a kitting station by a date. Three pages share the
// header: the set ("HEADER"), the components requirement ("DETAIL") and the completed
// kits posted into stock ("KITSET", only once the order is processed). Every rule lives
// in the server's procedures; the screen sends the fields and shows the answers.

#include "framework/Screen.h"

#include <QDateTime>

namespace controls {
// Pointers to these types are enough for the declarations below, so the header does without the
// controls' own headers. A source that calls a member of one of them must include its full
// definition.
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class Label;
class MaskEdBox;
class TabStrip;
class TextBox;
} // namespace controls

namespace platform {
class Recordset;
}

class frmKittingOrder : public framework::Screen {
    Q_OBJECT
public:
    frmKittingOrder();

    QString toolBarLetters() const override { return QStringLiteral("CDGPVS"); }
    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override { KitOrderPrint(false); }
    void cmdPreview() override { KitOrderPrint(true); }

    void tabPage_Click();
    void cboClient_DropDown();
    void cboKitOrder_DropDown();
    void cboSetCode_DropDown();
    void cboSetCode_LostFocus();
    void cboUOM_DropDown();
    void cboKitStation_DropDown();
    void cboGrade_DropDown();
    void cmdKitProcess_Click();
    void cmdUndo_Click();
    // Components
    void Grid_Click();
    void cboItem_DropDown();
    void cboItem_LostFocus();
    // Completed kits
    void grdKitSet_Click();
    void cmdPallet_Click();
    void cmdPost_Click();
    void cboLocation_DropDown();
    // The target box is a parameter, so one method can serve both date boxes that have a button
    // beside them, expiry and production.
    void pickDate(controls::TextBox* box);

    void KitOrderUpdate();
    void KitOrderDelete();
    void KitOrderPrint(bool preview);
    void KitOrderClear();
    void ItemClear();
    void KitSetClear();
    void ItemUpdate();
    void ItemDelete();
    void KitSetUpdate();
    void KitSetDelete();
    void KittingModuleSetup();
    void EnableByStatus();
    void EnableKitSetAttributes();
    void Load__Grid();
    void LoadKitSet();

    QString currentPage() const { return m_sPage; }

protected:
    // Protected, because this is a hook for the framework: an opener holding the screen cannot
    // call it directly.
    void loadScreen() override;

private:
    void selectPage(const QString& key);
    void ShowItemRow();
    void roundQuantity(QWidget* box, controls::ComboBox* unit);
    void lookUpLocation(controls::ComboBox* box, const QString& kind, const QStringList& values);
    void showAnsweredStatus(platform::Recordset& rs, const QString& column);

    // The page key starts as HEADER, so currentPage() has a valid answer even before a tab has
    // been clicked.
    QString m_sPage = QStringLiteral("HEADER");
    QString m_sPrevPage = QStringLiteral("HEADER");
    long m_nItemRow = 0;
    long m_nKitSetRow = 0;
    // A default QDateTime is invalid and formats as an empty string, so it must be assigned before
    // it is used as a time.
    QDateTime m_dtOpened;
    bool m_bClientTyped = false;

    // These are raw pointers and the class declares no destructor, so destroying the screen does
    // not delete the controls through them.
    controls::TabStrip* tabPage = nullptr;
    controls::Frame* fraClient = nullptr;
    controls::Frame* fraSetcode = nullptr;
    controls::Frame* fraComponent = nullptr;
    controls::Frame* fraKitSet = nullptr;
    controls::ComboBox* cboClient = nullptr;
    controls::TextBox* txtClient = nullptr;
    controls::ComboBox* cboKitOrder = nullptr;
    controls::TextBox* txtStatus = nullptr;
    // In spite of the txt prefix this and the next member are date pickers, not text boxes:
    // TextBox calls do not fit them.
    controls::DTPicker* txtReqDate = nullptr;
    controls::DTPicker* txtOrderDate = nullptr;
    controls::ComboBox* cboSetCode = nullptr;
    controls::TextBox* txtDescription = nullptr;
    controls::MaskEdBox* mskQty = nullptr;
    controls::ComboBox* cboUOM = nullptr;
    controls::ComboBox* cboOwner = nullptr;
    controls::ComboBox* cboWarehouse = nullptr;
    controls::ComboBox* cboGrade = nullptr;
    controls::ComboBox* cboKitStation = nullptr;
    controls::TextBox* txtRemark = nullptr;
    controls::TextBox* txtQtyCompleted = nullptr;
    controls::CommandButton* cmdKitProcess = nullptr;
    controls::CommandButton* cmdUndo = nullptr;
    // Components
    controls::FlexGrid* Grid = nullptr;
    controls::ComboBox* cboItem = nullptr;
    controls::TextBox* txtItem = nullptr;
    controls::ComboBox* cboItemUOM = nullptr;
    controls::MaskEdBox* mskItemQty = nullptr;
    controls::ComboBox* cboItemOwner = nullptr;
    controls::ComboBox* cboItemGrade = nullptr;
    // Completed kits
    controls::FlexGrid* grdKitSet = nullptr;
    controls::TextBox* txtLineNo = nullptr;
    controls::TextBox* txtPalletNo = nullptr;
    controls::CommandButton* cmdPallet = nullptr;
    controls::ComboBox* cboLocation = nullptr;
    controls::Label* lblUOM = nullptr;
    // This is a masked edit box, unlike the other txt members of the completed kits group, so it
    // cannot be passed where a TextBox pointer is wanted, as in pickDate.
    controls::MaskEdBox* txtKitQty = nullptr;
    controls::TextBox* txtBatchNo = nullptr;
    controls::TextBox* txtLotNo = nullptr;
    controls::TextBox* txtCountry = nullptr;
    controls::TextBox* txtExpiryDate = nullptr;
    controls::CommandButton* cmdExpiryDate = nullptr;
    controls::TextBox* txtProdDate = nullptr;
    controls::CommandButton* cmdProdDate = nullptr;
    controls::TextBox* txtVoucherRef = nullptr;
    controls::DTPicker* dtpVoucherDate = nullptr;
    controls::CommandButton* cmdPost = nullptr;
};
