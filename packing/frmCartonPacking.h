#pragma once
// Carton sorting: while the despatch screen repacks an order's picked goods, the user
// moves the order's cartons from the source pallet onto the destination pallet; Process
// moves each chosen carton on the server and then repacks the picked line onto the
// destination for the cartons' total quantity, with the destination's dimensions as the
// opener shows them. Cartons the destination held already stay there.

#include "framework/Caller.h"
#include "framework/Screen.h"

namespace controls {
class CommandButton;
class FlexGrid;
class TextBox;
} // namespace controls

class frmCartonPacking : public framework::Dialog {
    Q_OBJECT
public:
    frmCartonPacking();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

    void Setup_Carton_Grids();
    void Load_Carton_Grid(controls::FlexGrid* grid, const QString& pallet);
    void cmdSelect_Click();
    void cmdUnselect_Click();
    void cmdProcess_Click();

    // The destination's measures as read from the opener at activation: whole
    // millimetres (half to even) and the weight as typed.
    long height() const { return m_lHeight; }
    long depth() const { return m_lDepth; }
    long width() const { return m_lWidth; }
    double weight() const { return m_dWeight; }

    framework::Caller frmCaller;

    controls::TextBox* txtClient = nullptr;
    controls::TextBox* txtSalesOrder = nullptr;
    controls::TextBox* txtSourcePallet = nullptr;
    controls::TextBox* txtDestPallet = nullptr;
    controls::FlexGrid* grdSource = nullptr;
    controls::FlexGrid* grdDestination = nullptr;
    controls::CommandButton* cmdSelect = nullptr;
    controls::CommandButton* cmdUnselect = nullptr;
    controls::CommandButton* cmdProcess = nullptr;

private:
    // Moves the current row of `from` to the end of `to` with the flag `flag` (none for
    // an empty flag).
    static void moveRow(controls::FlexGrid* from, controls::FlexGrid* to, const QString& flag);
    long m_lHeight = 0, m_lDepth = 0, m_lWidth = 0;
    double m_dWeight = 0;
};
