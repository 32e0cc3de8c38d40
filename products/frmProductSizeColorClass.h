#pragma once
// The size, colour and class values a client's product group (and sub-category) allows
// its products: one kind listed at a time, values added and removed one by one. Opened
// modally from the product screen with the client, group and sub-category filled in.

#include "framework/Screen.h"

namespace controls {
class ComboBox;
class FlexGrid;
class TextBox;
} // namespace controls

class frmProductSizeColorClass : public framework::Dialog {
    Q_OBJECT
public:
    frmProductSizeColorClass();

    void Form_Activate() override;
    // False when the list could not be read (the dialog then hides and says so).
    bool Load_Attribute_Values();
    void cmdAdd_Click();
    void cmdRemoved_Click();

protected:
    void loadScreen() override;

private:
    // Runs an add or a remove; true when the server took it.
    bool changeValue(const QString& procedure);
    void Grid_Click();
    void cboSubCategory_DropDown();

    controls::TextBox* box(const char* name) const;
    controls::ComboBox* combo(const char* name) const;
    controls::FlexGrid* grid() const;

    long m_nSelectedRow = 0;
};
