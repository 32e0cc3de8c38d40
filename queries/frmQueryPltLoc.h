#pragma once
// The location and pallet query ("Query Location"): what a warehouse location or a pallet
// holds now and how it moved. Two menu options open an instance each; the mode comes from
// the Tag at the first activation ("g_fQueryLocation" location, "g_fQueryPallet" pallet,
// any other none). An aisle list and a pick list (the aisle's locations or pallets) feed
// the location or pallet box; the option tabs switch between the present contents and
// the movements; Print and Preview run the location detail or history report.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class DTPicker;
class FlexGrid;
class Frame;
class Label;
class TabStrip;
} // namespace controls

namespace queries {

inline const QString kQueryLocationTag = QStringLiteral("g_fQueryLocation");
inline const QString kQueryPalletTag = QStringLiteral("g_fQueryPallet");

class frmQueryPltLoc : public framework::Screen {
    Q_OBJECT
public:
    enum class Mode { None, Location, Pallet };

    frmQueryPltLoc();

    QString toolBarLetters() const override { return QStringLiteral("CGVP"); }
    void cmdGet() override;
    void cmdClear() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdHelp() override;
    Q_INVOKABLE void LocHistoryReport(bool PreviewFlag);

    Mode mode() const { return mode_; }
    QString optionKey() const { return optionKey_; }

    // The call texts, built from what the boxes show.
    QString locationStockText() const;
    QString locationHistoryText() const;
    QString palletStockText() const;
    QString palletHistoryText() const;
    QString palletExistsText() const;

    // Clicks and drop-downs, as the mouse runs them.
    void grdAisle_Click();
    void grdPltLoc_Click();
    void tabOption_Click();
    void tabSort_Click();
    void tabUsage_Click();
    void tabStatus_Click();
    void cboWarehouse_DropDown();
    void cboPltLoc_DropDown();

protected:
    void loadScreen() override;
    void Form_Activate() override;

private:
    void declareLayout();
    void setUpMode();
    void Clear_Location_Query();
    void Set_Result_Grid_Title();
    void Show_Option_Controls();
    void Load_Aisles();
    void Load_Aisle_Locations(const QString& aisle);
    void Load_Aisle_Pallets(const QString& aisle);
    void Query_Location_Stock();
    void Query_Location_History();
    void Query_Pallet_Stock();
    void Query_Pallet_History();
    void Print_Location_Detail_Report(bool preview);
    QString statusKey() const;
    QString usageTabKey() const;
    QString pallet() const;

    Mode mode_ = Mode::None;
    bool firstActivation_ = true;
    QString optionKey_;
    QString sortKey_;
    QString usageKey_;
    long aisleRow_ = 0;
    long pickRow_ = 0;

    controls::ComboBox* cboWarehouse_ = nullptr;
    controls::ComboBox* cboPltLoc_ = nullptr;
    controls::Label* lblPltLoc_ = nullptr;
    controls::TabStrip* tabOption_ = nullptr;
    controls::TabStrip* tabSort_ = nullptr;
    controls::TabStrip* tabStatus_ = nullptr;
    controls::TabStrip* tabUsage_ = nullptr;
    controls::Frame* fraSort_ = nullptr;
    controls::Frame* FrameHistory_ = nullptr;
    controls::Frame* fraStatus_ = nullptr;
    controls::Label* lblStartDate_ = nullptr;
    controls::Label* lblEndDate_ = nullptr;
    controls::DTPicker* DTPickerStartDate_ = nullptr;
    controls::DTPicker* DTPickerEndDate_ = nullptr;
    controls::FlexGrid* grdAisle_ = nullptr;
    controls::FlexGrid* grdPltLoc_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
};

void registerQueryPltLoc();

} // namespace queries
