#pragma once
// The stock count entry screen ("Manage - Stock Count Entry"): counted quantities are
// recorded against the client's count in progress, location by location. The user picks
// an aisle, then a location, then a count line (or starts a new one with Clear), types
// the counted quantity and saves that one line. One instance ("mnuStockCountEntry").
//
// frmStockCount.cpp holds the layout, the choice of client and count, the aisle and
// location pickers and the list of count lines; frmStockCount_Entry.cpp the entry frame:
// showing one line, entering a new one and saving.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class CheckBox;
class ComboBox;
class FlexGrid;
class Frame;
class TabStrip;
class TextBox;
} // namespace controls

namespace queries {

class frmStockCount : public framework::Screen {
    Q_OBJECT
public:
    frmStockCount();

    QString toolBarLetters() const override { return QStringLiteral("CGS"); }
    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdHelp() override;

    // Whether the screen counts (the menu option's description names stock or cycle
    // counts): a save then needs a location and reloads the lines, and a chosen line
    // shows the server's variance.
    bool countFlag() const { return countFlag_; }
    QString countType() const { return countType_; }
    // Whether the entry frame holds an existing line (after a click on a count line)
    // rather than a new one.
    bool existingLine() const { return existingLine_; }

    // The call texts the screen sends, built from what its boxes show.
    QString countInProgressText() const;
    QString aislesText() const;
    QString locationsText(const QString& aisle) const;
    QString linesText() const;
    QString lineText(double recordNumber) const;
    QString countUpdateText() const;

    // The grids' clicks, as the mouse runs them.
    void grdAisle_Click();
    void grdLocation_Click();
    void Refresh_Count_Summaries();
    void Grid_Click();

protected:
    void loadScreen() override;
    void showEvent(QShowEvent* event) override;

private:
    // ---- layout, count, pickers (frmStockCount.cpp) -------------------------------------------
    void declareHeader();
    void declareEntry();
    void connectEvents();
    QString client() const;
    void leaveClientBoxOnceShown();
    void cboClient_DropDown();
    void cboClient_LostFocus();
    void Load_Count_In_Progress(const QString& preferred = QString());
    void cboStockTake_DropDown();
    void Load_Count_Aisles();
    void Load_Count_Locations(const QString& aisle);
    void cboLocation_Change();
    void cboLocation_DropDown();
    void Load_Count_Lines();

    // ---- entry frame (frmStockCount_Entry.cpp) ---------------------------------------------------
    void tabPage_Click();
    void Show_Count_Line();
    void Lock_Entry_Fields();
    void cboItem_Change();
    void cboItem_DropDown();
    void cboItem_LostFocus();
    void Apply_Item_Config();
    void txtCountQty_Change();
    void CountUpdate();
    bool entryDatesReadable();

    // ---- state ----------------------------------------------------------------------------------
    bool countFlag_ = false;
    QString countFlagSource_;
    QString countType_;
    bool clientTyped_ = false;
    bool leaveClientBoxPending_ = false;
    long aisleRow_ = 0;
    long locationRow_ = 0;
    long lineRow_ = 0;
    bool existingLine_ = false;
    QString lineLocation_;

    // ---- controls -------------------------------------------------------------------------------
    controls::ComboBox* cboClient_ = nullptr;
    controls::ComboBox* cboStockTake_ = nullptr;
    controls::ComboBox* cboWarehouse_ = nullptr;
    controls::ComboBox* cboLocation_ = nullptr;
    controls::CheckBox* chkVariance_ = nullptr;
    controls::FlexGrid* grdAisle_ = nullptr;
    controls::FlexGrid* grdLocation_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::TextBox* txtPallet_ = nullptr;
    controls::TextBox* txtLineNo_ = nullptr;
    controls::ComboBox* cboItem_ = nullptr;
    controls::TextBox* txtDescription_ = nullptr;
    controls::ComboBox* cboGrade_ = nullptr;
    controls::ComboBox* cboUOM_ = nullptr;
    controls::TextBox* txtCountQty_ = nullptr;
    controls::TabStrip* tabPage_ = nullptr;
    controls::Frame* fraAttribute_ = nullptr;
    controls::Frame* fraCount_ = nullptr;
    controls::TextBox* txtSize_ = nullptr;
    controls::TextBox* txtColor_ = nullptr;
    controls::TextBox* txtClass_ = nullptr;
    controls::TextBox* txtLot_ = nullptr;
    controls::TextBox* txtBatch_ = nullptr;
    controls::TextBox* txtExpiry_ = nullptr;
    controls::TextBox* txtProdDate_ = nullptr;
    controls::ComboBox* cboOwner_ = nullptr;
    controls::TextBox* txtRemark_ = nullptr;
    controls::TextBox* txtSystemQty_ = nullptr;
    controls::TextBox* txtVariance_ = nullptr;
    controls::TextBox* txtCountNo_ = nullptr;
};

void registerStockCount();

} // namespace queries
