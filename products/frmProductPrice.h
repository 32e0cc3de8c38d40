#pragma once
// A client's price lists: each named by a reference of the series "PRICE_REF" and valid
// from one day to another, with one price per item, price type and unit. The user
// chooses a client and a reference, sees the list's lines, and saves, deletes and
// prints them one line at a time; a line saved without a reference starts a new list
// under the next number of the series.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class DTPicker;
class FlexGrid;
class TextBox;
} // namespace controls

class frmProductPrice : public framework::Screen {
    Q_OBJECT
public:
    frmProductPrice();

    QString toolBarLetters() const override { return QStringLiteral("CGSPVD"); }

    void cmdClear() override;
    void cmdGet() override { Load_Price_List(); }
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override { Print_Price_List(false); }
    void cmdPreview() override { Print_Price_List(true); }

    void Clear_Price_Line_Fields();
    void Load_Price_List();
    void Print_Price_List(bool preview);

protected:
    void loadScreen() override;

private:
    void Grid_Click();
    void cboClient_DropDown();
    void cboRefNo_DropDown();
    void cboPriceType_DropDown();
    void cboItemNo_DropDown();
    void cboUOM_DropDown();
    bool hasReference() const;

    bool m_bClientTyped = false;
    // The grid row of the last click (0 after Clear_Price_Line_Fields).
    int m_nClickedRow = 0;
    // The row last shown in bold; it survives Clear and reloads.
    long m_nBoldRow = 0;

    controls::ComboBox* cboClient_ = nullptr;
    controls::ComboBox* cboRefNo_ = nullptr;
    controls::ComboBox* cboPriceType_ = nullptr;
    controls::ComboBox* cboItemNo_ = nullptr;
    controls::ComboBox* cboUOM_ = nullptr;
    controls::ComboBox* cboCurrency_ = nullptr;
    controls::TextBox* txtPrice_ = nullptr;
    controls::DTPicker* dtpValidFrom_ = nullptr;
    controls::DTPicker* dtpValidTo_ = nullptr;
    controls::FlexGrid* grid_ = nullptr;
};
