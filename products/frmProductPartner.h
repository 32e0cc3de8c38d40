#pragma once
// Customer and supplier item codes, partner first: the user chooses a client and a
// partner, sees every item the partner has a code for, and reads, saves, deletes and
// prints the codes one item at a time. One screen for two menu options; the first word
// of the menu option's description ("Customer ...", "Supplier ...") decides the mode.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class FlexGrid;
class TextBox;
} // namespace controls

class frmProductPartner : public framework::Screen {
    Q_OBJECT
public:
    frmProductPartner();

    QString toolBarLetters() const override { return QStringLiteral("CDGVPS"); }

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override { Print_Report(false); }
    void cmdPreview() override { Print_Report(true); }
    void cmdHelp() override;
    void Print_Report(bool preview);

    // "CUSTOMER", "SUPPLIER", or the caption's first word for any other description.
    const QString& mode() const { return m_sMode; }

    void Set_Partner_Mode();
    void Load_Partner_Items();
    bool Get_Partner_Item();
    bool Check_Partner_Keys();
    void Clear_Partner_Entry();

protected:
    void loadScreen() override;

private:
    bool customer() const { return m_sMode == u"CUSTOMER"; }
    bool supplier() const { return m_sMode == u"SUPPLIER"; }
    // The mode's procedure: 0 read, 1 save, 2 delete; empty in an unknown mode.
    QString procedure(int which) const;
    void error(const QString& message, QWidget* focus = nullptr);

    void cboClient_DropDown();
    void cboCustomer_DropDown();
    void cboProduct_DropDown();
    void txtXref_Change();
    void Grid_Click();

    QString m_sMode;
    bool m_bClientTyped = false;
    int m_nRow = 0;

    controls::ComboBox* cboClient_ = nullptr;
    controls::ComboBox* cboCustomer_ = nullptr;
    controls::ComboBox* cboProduct_ = nullptr;
    controls::ComboBox* cboCurrency_ = nullptr;
    controls::ComboBox* cboQAflag_ = nullptr;
    controls::TextBox* txtXref_ = nullptr;
    controls::FlexGrid* grid_ = nullptr;
};
