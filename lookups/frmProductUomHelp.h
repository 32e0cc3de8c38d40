#pragma once
// The unit-of-measure set-up pop-up ("Item UOM Setup Help"): up to five packing levels
// side by side, from the pallet (level 0) down to the piece. From the pallet's
// dimensions and weight it proposes those of each level below, warns when a level is
// larger or heavier than its share of the level above, and on Generate writes one unit
// row per level in use into its opener's grid `grdUOM`, replacing the rows there. The
// opener (frmCaller) also gives the zone whose storage locations size the pallet: cell 1
// of its grid `grdZones`.
//
// A level is in use while its frame is enabled; level k+1 is in use exactly while level
// k is in use and holds more than one of it.

#include "framework/Caller.h"
#include "framework/Screen.h"

#include <array>

namespace controls {
class ComboBox;
class CommandButton;
class Frame;
class TextBox;
} // namespace controls

namespace lookups {

class frmProductUomHelp : public framework::Dialog {
    Q_OBJECT
public:
    static constexpr int kLevels = 5;
    // A level's dimensions are shared among its contents by this power of their number:
    // a hair above one third, so that 8 cartons of a 1500 mm pallet stand 749 mm high.
    static constexpr double kSplitExponent = 0.3333333334;

    frmProductUomHelp();
    ~frmProductUomHelp() override;

    framework::Caller frmCaller;

    // The controls of level `i`.
    controls::Frame* fraUOM(int i) const { return level_[i].frame; }
    controls::ComboBox* cboUOM(int i) const { return level_[i].uom; }
    controls::TextBox* txtQty(int i) const { return level_[i].qty; }
    controls::TextBox* txtHeight(int i) const { return level_[i].height; }
    controls::TextBox* txtWidth(int i) const { return level_[i].width; }
    controls::TextBox* txtDepth(int i) const { return level_[i].depth; }
    controls::TextBox* txtVolume(int i) const { return level_[i].volume; }
    controls::TextBox* txtWeight(int i) const { return level_[i].weight; }
    controls::ComboBox* cboUOMtype(int i) const { return level_[i].type; }
    bool inUse(int i) const;

    // The rule run when the quantity box of level `i` is left.
    void txtQty_LostFocus(int i);
    void dimensionChanged(int i);
    void txtWeight_Change(int i);
    void cboUOM_LostFocus(int i);
    void cmdUOMGenerate_Click();
    void cmdAbort_Click();

    void Form_Activate() override;

protected:
    void loadScreen() override;

private:
    struct Level {
        controls::Frame* frame = nullptr;
        controls::ComboBox* uom = nullptr;
        controls::TextBox* qty = nullptr;
        controls::TextBox* height = nullptr;
        controls::TextBox* width = nullptr;
        controls::TextBox* depth = nullptr;
        controls::TextBox* volume = nullptr;
        controls::TextBox* weight = nullptr;
        controls::ComboBox* type = nullptr;
    };
    double value(const controls::TextBox* box) const;
    void setInUse(int i, bool use);
    void updateLevelsInUse(int from);
    void splitDimensions(int i);

    std::array<Level, kLevels> level_{};
};

} // namespace lookups
