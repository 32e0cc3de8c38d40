#pragma once
// The courier waybill screen: the packages (cartons) of one delivery order that go out
// with an outside courier, each with its package number, courier waybill id, weight and
// delete flag. One instance ("mnuWaybill"). The user draws the carrier's next waybill id,
// saves and deletes packages, prints the carrier's waybill and writes the courier label
// files ("Export Data"); Enter on the package count of a new order does all three.
//
// frmWaybill.cpp holds the layout, the order, the packages and the print;
// frmWaybill_Labels.cpp the label files.

#include "framework/Screen.h"

#include <QString>
#include <QStringList>

namespace controls {
class CheckBox;
class ComboBox;
class FlexGrid;
class Frame;
class TextBox;
} // namespace controls

namespace shipping {

class frmWaybill : public framework::Screen {
    Q_OBJECT
public:
    frmWaybill();

    QString toolBarLetters() const override { return QStringLiteral("CDGPSV"); }

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void Form_Activate() override;
    // The screen passes no key to the tool bar: the function keys do nothing on it.
    void Form_KeyUp(int& KeyCode, int Shift) override;

    // The call texts the screen sends, built from what its boxes show.
    QString orderReadText() const;
    QString packageSaveText() const;
    QString packageDeleteText() const;
    // A package's label file name: "OU" + sales order + waybill id + "." + extension
    // ("csv" when blank), made one safe path component.
    static QString labelFileName(const QString& salesOrder, const QString& waybillId, const QString& extension);

    // "Export Data": one label file per due package (public for the package-count
    // sequence's tests and the walks).
    void cmdCourierInterface_Click();

protected:
    void loadScreen() override;

private:
    void declareControls();
    void connectEvents();
    void Load_Order();
    void Load_Packing_Grid();
    void Clear_Package_Fields();
    void grdPacking_Click();
    void cmdWaybillID_Click();
    // Saves the package; true when the server took it (the grid is then reloaded).
    bool Save_Package();
    void Delete_Package();
    void Print_Waybill(bool preview);
    void txtPackageCount_KeyPress(int& KeyAscii);
    void txtWaybillID_KeyPress(int& KeyAscii);
    void cboDO_KeyPress(int& KeyAscii);
    void cboSalesOrder_KeyPress(int& KeyAscii);
    void enablePacking();
    QString client() const;
    QString salesOrder() const;
    QString deliveryOrder() const;
    QString carrier() const;
    controls::TextBox* box(const char* name) const;

    bool clientTyped_ = false;
    long boldRow_ = 0;

    controls::ComboBox* cboClient_ = nullptr;
    controls::ComboBox* cboSalesOrder_ = nullptr;
    controls::ComboBox* cboDO_ = nullptr;
    controls::ComboBox* cboCarrier_ = nullptr;
    controls::Frame* fraPacking_ = nullptr;
    controls::CheckBox* chkDelete_ = nullptr;
    controls::FlexGrid* grdPacking_ = nullptr;
};

void registerWaybillScreen();

} // namespace shipping
