// The product screen's controls: the client line, the product header, the tab strip and
// one frame per tab, each frame standing over the tab strip's pane.

#include "products/frmProduct.h"

#include "controls/Controls.h"

using namespace controls;

namespace {

// Where the tab frames stand, over the pane of the tab strip.
constexpr double kTabLeft = 240;
// The tab strip fills fraPage, which stands at 120, 1980 on the form. A frame at 240, 2370 is thus
// 120 in from the strip's left edge and 390 below its top, the band left for the tabs themselves.
// Move fraPage in declareFrame and these values must move with it.
constexpr double kTabTop = 2370;
// 240 + 13920 ends at 14160, which is 120 short of the page's right edge at 14280. Inside a frame,
// the full-width grids start at 120 and are 13680 wide, so they keep the same margin of 120 on
// both sides.
constexpr double kTabWidth = 13920;
// 2370 + 6390 ends at 8760, again 120 short of the page's bottom at 8880. The lowest content on
// the tabs ends at 6300 within its frame, so little height is left for another row.
constexpr double kTabHeight = 6390;

// A caption and its box on one line: the label, then the box 60 twips after it.
struct Row {
    // A reference to the caller's list, not a copy: fields land between the caller's own appends
    // in the order written, and field() can be const although the list grows. The list must
    // outlive the Row.
    QList<ControlDecl>& decls;
    QString parent;

    // The caller gives the place of the whole line, and the box's left edge follows from the
    // label's width. For lblItemVersion, 4980 + 1560 + 60 puts txtItemVersion at 6600. Style comes
    // before flags here, the reverse of their order in ControlDecl, so a caller who needs flags
    // alone must still pass 0 for the style.
    void field(const char* label, const char* caption, Kind kind, const char* name, double x, double y,
               double labelWidth, double boxWidth, int style = 0, unsigned flags = 0) const
    {
        // The label is 255 high beside a box of 315 and starts 45 lower, which brings its text
        // level with the text in the box. Labels placed by hand on this screen keep the same
        // offset, such as lblItemCode at 255 beside cboItem at 210.
        decls.append({Kind::Label, QString::fromLatin1(label), QString::fromLatin1(caption), x, y + 45, labelWidth,
                      255, parent});
        // The height is fixed at 315, so a taller box such as txtProductName has to be declared by
        // hand. The -1 is the index of a control that shares its name with no other.
        decls.append({kind, QString::fromLatin1(name), QString(), x + labelWidth + 60, y, boxWidth, 315, parent, -1,
                      flags, style});
    }
};

// The parent is left empty, so a tab frame belongs to the form and not to fraPage, and its
// position is counted from the form's corner. All tab frames share one rectangle and would cover
// each other, which is why each starts hidden.
ControlDecl tabFrame(const char* name, const char* caption)
{
    return {Kind::Frame, QString::fromLatin1(name), QString::fromLatin1(caption), kTabLeft, kTabTop, kTabWidth,
            kTabHeight, QString(), -1, Hidden};
}

} // namespace

// Collects the controls in one list and hands it to declareControls at the end, the pattern each
// declare method here follows. A container is listed before the controls that name it as parent,
// and a child's position counts from its container's corner. Other code finds the controls by
// these name strings, as connectLookups does with cboStatus and cboGrade, so the compiler won't
// notice a name changed on one side alone.
void frmProduct::declareFrame()
{
    QList<ControlDecl> d = {
        {Kind::Label, "lblClient", "Client", 120, 165, 800, 255},
        {Kind::ComboBox, "cboClient", "", 960, 120, 1800, 315},
        {Kind::CommandButton, "cmdStock", "Stock Query", 8400, 90, 1500, 375},
        {Kind::CommandButton, "cmdFileAttachment", "eFiles", 10020, 90, 1500, 375},
        {Kind::CommandButton, "cmdUOMSetupHelp", "UOM Setup Help", 11760, 90, 2520, 375, QString(), -1, Hidden},
        {Kind::Frame, "fraProduct", "", 120, 540, 14160, 1380},
        {Kind::Label, "lblItemCode", "Product ID", 120, 255, 1860, 255, "fraProduct"},
        {Kind::ComboBox, "cboItem", "", 2040, 210, 2700, 315, "fraProduct"},
        {Kind::Label, "lblProductName", "Product Description ", 120, 615, 1860, 255, "fraProduct"},
        {Kind::TextBox, "txtProductName", "", 2040, 570, 2700, 675, "fraProduct", -1, MultiLine | ScrollVertical},
    };
    Row row{d, QStringLiteral("fraProduct")};
    // The header lines are 360 apart, at 210, 570 and 930. This column's boxes run from 6600 to
    // 8400, and the next column's labels start at 8640.
    row.field("lblItemVersion", "Product Version", Kind::TextBox, "txtItemVersion", 4980, 210, 1560, 1800);
    row.field("lblStatus", "Product Status", Kind::ComboBox, "cboStatus", 4980, 570, 1560, 1800, 2);
    row.field("lblGrade", "Receipt Grade", Kind::ComboBox, "cboGrade", 4980, 930, 1560, 1800, 2);
    row.field("lblGS1ItemNo", "GS1 Product ID", Kind::TextBox, "txtGS1ItemNo", 8640, 210, 1620, 1800);
    row.field("lblProductClass", "Product Class", Kind::ComboBox, "cboProductClass", 8640, 570, 1620, 1800, 2);
    // Starts without a picture; cboImageFile_DropDown looks it up by name to show the file chosen
    // on the classification tab.
    d.append({Kind::Image, "imgPhoto", "", 12840, 150, 1140, 1140, "fraProduct"});
    // A borderless holder of the same size as the tab strip inside it. The tab frames are not its
    // children, so moving or hiding fraPage doesn't take them along.
    d.append({Kind::Frame, "fraPage", "", 120, 1980, 14160, 6900, QString(), -1, NoBorder});
    d.append({Kind::TabStrip, "tabPage", "", 0, 0, 14160, 6900, "fraPage"});
    declareControls(this, d);
}

// Two columns of group frames: five on the left from 120 to 6840, two on the right from 7020 to
// 13800. They are stacked 60 apart and both columns end at 6300, so making one group taller means
// shifting those below it and shrinking another.
void frmProduct::declareBasicTab()
{
    QList<ControlDecl> d = {tabFrame("fraBasic", "")};
    d.append({Kind::Frame, "fraTracking", "Tracking", 120, 60, 6720, 2100, "fraBasic"});
    // The order of this table is the order on screen, read line by line in three columns.
    // Inserting an entry shifts all the boxes after it.
    const char* boxes[][2] = {
        {"chkBatch", "Batch Tracking"},   {"chkLot", "Lot Tracking"},        {"chkExpiry", "Expiry Date"},
        {"chkProd", "Production Date"},   {"chkSize", "Item Size"},          {"chkColor", "Item Color"},
        {"chkClass", "Item Class"},       {"chkWeight", "Pack Weight"},      {"chkDimensions", "Pack Dimensions"},
        {"chkSupplier", "Supplier"},      {"chkOwner", "Stock Owner"},       {"chkCountryOrigin", "Country of Origin"},
        {"chkNonStandardPack", "PrePack Qty"}, {"chkZone", "Auto Zoning"},   {"chkBonded", "Bonded Goods"},
        {"chkCatchWeight", "Catch Weight"},
    };
    for (int i = 0; i < int(std::size(boxes)); ++i)
        d.append({Kind::CheckBox, QString::fromLatin1(boxes[i][0]), QString::fromLatin1(boxes[i][1]),
                  120.0 + (i % 3) * 2190, 300.0 + (i / 3) * 300, 2130, 255, "fraTracking"});

    d.append({Kind::Frame, "fraSerial", "Serial Numbers", 120, 2220, 6720, 780, "fraBasic"});
    d.append({Kind::TabStrip, "tabSerial", "", 120, 270, 3600, 375, "fraSerial"});
    // A Row is tied to one parent, so each group frame gets its own, while all of them append to
    // the same list.
    Row serial{d, QStringLiteral("fraSerial")};
    serial.field("lblNumSerial", "Serials per Each", Kind::TextBox, "txtNumSerial", 3900, 300, 1740, 900);

    d.append({Kind::Frame, "fraStockPreservation", "Expiry Control", 120, 3060, 6720, 720, "fraBasic"});
    Row expiry{d, QStringLiteral("fraStockPreservation")};
    expiry.field("lblPreAlert", "Pre Alert", Kind::TextBox, "txtPreAlert", 120, 270, 1500, 900);
    expiry.field("lblShelfLife", "Shelf Life", Kind::TextBox, "txtShelfLife", 3360, 270, 1500, 900);

    d.append({Kind::Frame, "fraQA", "Quality", 120, 3840, 6720, 1080, "fraBasic"});
    Row qa{d, QStringLiteral("fraQA")};
    qa.field("lblSample", "Sample Size", Kind::TextBox, "txtSample", 120, 270, 1500, 900);
    qa.field("lblTolerance", "Tolerance (%)", Kind::TextBox, "txtTolerance", 3360, 270, 1860, 900);
    qa.field("lblPickTolerance", "OverPick Qty", Kind::TextBox, "txtPickTolerance", 120, 660, 1500, 900);
    qa.field("lblQuarantineDay", "Quarantine (Days)", Kind::TextBox, "txtQuarantineDay", 3360, 660, 1860, 900);

    d.append({Kind::Frame, "fraDG", "Dangerous Goods", 120, 4980, 6720, 1320, "fraBasic"});
    d.append({Kind::CheckBox, "chkDGflag", "DG Chemicals", 120, 300, 1800, 255, "fraDG"});
    Row dg{d, QStringLiteral("fraDG")};
    dg.field("lblUNcode", "UN Code", Kind::TextBox, "txtUNcode", 2280, 255, 1020, 1800);
    dg.field("lblHazChemCode", "HazChem Code", Kind::TextBox, "txtHazChemCode", 120, 615, 1500, 1800);
    dg.field("lblIMOclass", "IMO Class", Kind::ComboBox, "cboIMOclass", 120, 975, 1500, 1800);
    // Blank until a class is chosen. The drop-down of cboIMOclass clears it before the look-up
    // opens, and Show_IMO_Label then loads the picture named after the class, so the old label
    // never stands beside a new class.
    d.append({Kind::Image, "imgIMOLabel", "", 5700, 300, 780, 780, "fraDG"});

    d.append({Kind::Frame, "fraStorage", "Storage Zones", 7020, 60, 6780, 2700, "fraBasic"});
    d.append({Kind::FlexGrid, "grdZones", "", 120, 300, 1800, 2250, "fraStorage"});
    d.append({Kind::CommandButton, "cmdZone", "Add", 2040, 300, 1200, 375, "fraStorage"});
    d.append({Kind::CommandButton, "cmdZoneDelete", "Remove", 2040, 720, 1200, 375, "fraStorage"});
    d.append({Kind::CheckBox, "chkAmbiance", "Strict Ambiance", 3480, 330, 2400, 255, "fraStorage"});
    // Nested two deep: its position counts from fraStorage, which itself counts from fraBasic. Its
    // right edge at 3480 + 3120 = 6600 has to stay within fraStorage's width of 6780.
    d.append({Kind::Frame, "fraTempRange", "Temperature (C)", 3480, 660, 3120, 1140, "fraStorage"});
    Row temperature{d, QStringLiteral("fraTempRange")};
    temperature.field("lblDegreeFr", "From", Kind::MaskEdBox, "mskDegreeFr", 120, 300, 720, 1200);
    temperature.field("lblDegreeTo", "To", Kind::MaskEdBox, "mskDegreeTo", 120, 690, 720, 1200);

    d.append({Kind::Frame, "fraStockControl", "Stock Control", 7020, 2820, 6780, 3480, "fraBasic"});
    Row stock{d, QStringLiteral("fraStockControl")};
    stock.field("lblPickSeq", "Density Sequence", Kind::ComboBox, "cboPickSeq", 120, 300, 1800, 1200);
    stock.field("lblReorder", "Reorder", Kind::TextBox, "txtReorder", 120, 690, 1800, 1200);
    stock.field("lblMaxStock", "Max Stock", Kind::TextBox, "txtMaxStock", 120, 1080, 1800, 1200);
    stock.field("lblStackFactor", "Stack Factor", Kind::TextBox, "txtStackFactor", 3480, 300, 1620, 1200);
    stock.field("lblNestingFactor", "Nesting Factor", Kind::TextBox, "txtNestingFactor", 3480, 690, 1620, 1200);
    // Sits 30 to the right of txtNestingFactor, whose box ends at 3480 + 1620 + 60 + 1200 = 6360,
    // and has the same top and height so that the two read as one control. A change to that box's
    // width must be repeated here.
    d.append({Kind::CommandButton, "cmdNestingCalculator", "...", 6390, 690, 330, 315, "fraStockControl"});
    // This box and the next run from 1980 to 6480, across both columns above, to leave room for
    // long codes.
    stock.field("lblAlternate", "Alternate Code", Kind::ComboBox, "cboAlternate", 120, 1560, 1800, 4500);
    stock.field("lblSubstitute", "Substitute Item", Kind::ComboBox, "cboSubstitute", 120, 1950, 1800, 4500);
    declareControls(this, d);
}

void frmProduct::declareGroupTab()
{
    QList<ControlDecl> d = {tabFrame("fraGrouping", "Product Classification and Others")};
    Row row{d, QStringLiteral("fraGrouping")};
    // The label's name, its caption and the box's name. The order sets the order on screen, and
    // the box names must match those in kParameterLookups, through which their drop-downs get a
    // look-up.
    const char* left[][3] = {
        {"lblBrand", "Brand", "cboBrand"},
        {"lblProdGrp", "Product Group", "cboProdGrp"},
        {"lblCategory", "Category", "cboCategory"},
        {"lblSubCategory", "Sub Category", "cboSubCategory"},
        {"lblSubCategory1", "Sub Category 1", "cboSubCategory1"},
        {"lblSubCategory2", "Sub Category 2", "cboSubCategory2"},
        {"lblSubCategory3", "Sub Category 3", "cboSubCategory3"},
        {"lblSubCategory4", "Sub Category 4", "cboSubCategory4"},
        {"lblSubCategory5", "Sub Category 5", "cboSubCategory5"},
    };
    // Lines are 390 apart, so the ninth stands at 330 + 8 * 390 = 3450 and ends at 3765. A tenth
    // would run from 3840 to 4155, into the button at 3900.
    for (int i = 0; i < int(std::size(left)); ++i)
        row.field(left[i][0], left[i][1], Kind::ComboBox, left[i][2], 120, 330 + i * 390, 1560, 2400);
    // Disabled until there is a product group to show values for: the drop-down of cboProdGrp
    // turns it on or off by whether the chosen text is blank. Its left edge at 1740 lines up with
    // the boxes above, 120 + 1560 + 60.
    d.append({Kind::CommandButton, "cmdPGSizeColorClass", "Size / Colour / Class", 1740, 3900, 2400, 375,
              "fraGrouping", -1, Disabled});
    d.append({Kind::Frame, "fraTemperature", "Storage Conditions", 120, 4440, 4080, 720, "fraGrouping"});
    Row conditions{d, QStringLiteral("fraTemperature")};
    conditions.field("lblHumidity", "Humidity (%)", Kind::MaskEdBox, "mskHumidity", 120, 270, 1500, 900);
    d.append({Kind::Frame, "fraPreserve", "Preventive Maintenance", 120, 5220, 4080, 1080, "fraGrouping"});
    d.append({Kind::ComboBox, "cboPreserveID", "", 120, 270, 3840, 315, "fraPreserve"});
    Row preserve{d, QStringLiteral("fraPreserve")};
    preserve.field("lblPreserveNo", "Interval", Kind::TextBox, "txtPreserveNo", 120, 660, 1020, 1080);
    // The unit that goes with the number in txtPreserveNo, which ends at 2280. It has no label of
    // its own and so can't go through Row. The last two values are flags 0 and style 2.
    d.append({Kind::ComboBox, "cboPreservePeriod", "", 2400, 660, 1560, 315, "fraPreserve", -1, 0, 2});

    // This column mixes text and combo boxes and one of them needs another style, so its table
    // carries kind and style, where the left column manages with three strings.
    struct Middle {
        const char* label;
        const char* caption;
        Kind kind;
        const char* name;
        int style;
    };
    const Middle middle[] = {
        {"lblBillingGrp", "Billing Group", Kind::ComboBox, "cboBillingGrp", 2},
        {"lblABCclass", "ABC Movement", Kind::ComboBox, "cboABCclass", 0},
        {"lblABCvalue", "ABC Value", Kind::ComboBox, "cboABCvalue", 0},
        {"lblCycleCount", "Count Frequency", Kind::TextBox, "txtCycleCount", 0},
        {"lblImageFile", "Image Filename", Kind::ComboBox, "cboImageFile", 0},
        {"lblPalletCfg", "Pallet Configuration", Kind::TextBox, "txtPalletCfg", 0},
        {"lblHScode", "HS Code", Kind::ComboBox, "cboHScode", 0},
        {"lblHSCodeRegion", "Region HS Code", Kind::ComboBox, "cboHSCodeRegion", 0},
        {"lblNetWeight", "Net Weight (Unit)", Kind::TextBox, "txtNetWeight", 0},
        {"lblShipPacking", "Shipping Packing", Kind::TextBox, "txtShipPacking", 0},
    };
    // Ten lines at the left column's spacing, so the two columns stay level; the last is at 330 +
    // 9 * 390 = 3840. The boxes run from 6360 to 8460 and leave 240 before the frames on the
    // right.
    for (int i = 0; i < int(std::size(middle)); ++i)
        row.field(middle[i].label, middle[i].caption, middle[i].kind, middle[i].name, 4380, 330 + i * 390, 1920, 2100,
                  middle[i].style);

    d.append({Kind::Frame, "fraAlternateName", "Alternate Product Name", 8700, 180, 5100, 1920, "fraGrouping"});
    Row alternate{d, QStringLiteral("fraAlternateName")};
    alternate.field("lblLanguage", "Language", Kind::ComboBox, "cboLanguage", 120, 300, 1200, 2400, 2);
    // The label stands above its box here, which gives the text the frame's full width; Row can
    // only place them side by side.
    d.append({Kind::Label, "lblAlternateDescr", "Alternate Description", 120, 735, 2400, 255, "fraAlternateName"});
    d.append({Kind::TextBox, "txtAlternateDescr", "", 120, 1020, 4860, 315, "fraAlternateName"});
    d.append({Kind::CommandButton, "cmdSaveAltDescr", "Save", 3780, 1440, 1200, 375, "fraAlternateName"});

    d.append({Kind::Frame, "fraUpdatedBy", "", 8700, 2220, 5100, 2400, "fraGrouping"});
    // The label with the caption, its text, then the label that takes the value. The values are
    // labels and not boxes, so the user can read but not edit them.
    const char* stamps[][3] = {
        {"lblLastCycleCountCaption", "Last Count", "lblLastCycleCount"},
        {"lblNextCycleCountCaption", "Next Count", "lblNextCycleCount"},
        {"lblCreatedByCaption", "Create by", "lblCreatedBy"},
        {"lblCreatedDateCaption", "Date Created", "lblCreatedDate"},
        {"lblModifiedDateCaption", "Last Modified", "lblModifiedDate"},
        {"lblModifiedByCaption", "Modified By", "lblModifiedBy"},
    };
    // Lines are 345 apart: the sixth starts at 270 + 5 * 345 = 1995 and ends at 2250 within the
    // frame's 2400. A seventh would end at 2595 and be cut off.
    for (int i = 0; i < int(std::size(stamps)); ++i) {
        d.append({Kind::Label, stamps[i][0], stamps[i][1], 120, 270.0 + i * 345, 1620, 255, "fraUpdatedBy"});
        d.append({Kind::Label, stamps[i][2], "", 1800, 270.0 + i * 345, 3180, 255, "fraUpdatedBy"});
    }
    declareControls(this, d);
}

void frmProduct::declarePriceTab()
{
    QList<ControlDecl> d = {tabFrame("fraInventory", "Pricing Definition")};
    Row row{d, QStringLiteral("fraInventory")};
    row.field("lblCurrency", "Currency", Kind::ComboBox, "cboCurrency", 240, 360, 1200, 1500);
    const char* prices[][3] = {
        {"lblFOB", "FOB ", "txtFOB"},       {"lblStd", "Landed", "txtStd"},       {"lblOther", "Ex-Work", "txtOther"},
        {"lblRetail", "Retail", "txtRetail"}, {"lblDealer", "Dealer", "txtDealer"}, {"lblExport", "Export", "txtExport"},
    };
    // Filled column by column, unlike the tracking boxes: the quotient gives the column and the
    // remainder the line. txtDealer, i = 4, gets x = 240 + 3600 = 3840 and y = 840 + 390 = 1230.
    // The 0 before AlignRight holds the place of the style.
    for (int i = 0; i < int(std::size(prices)); ++i)
        row.field(prices[i][0], prices[i][1], Kind::TextBox, prices[i][2], 240 + (i / 3) * 3600, 840 + (i % 3) * 390,
                  1200, 1500, 0, AlignRight);
    d.append({Kind::Frame, "fraDuty", "Custom Duty", 7560, 240, 4560, 1680, "fraInventory"});
    Row duty{d, QStringLiteral("fraDuty")};
    duty.field("lblContent", "Volume Net", Kind::TextBox, "txtContent", 180, 330, 1800, 2280, 0, AlignRight);
    duty.field("lblPercentage", "Content Percent", Kind::TextBox, "txtPercentage", 180, 750, 1800, 2280, 0, AlignRight);
    duty.field("lblDutyRate", "Duty Rate", Kind::TextBox, "txtDutyRate", 180, 1170, 1800, 2280, 0, AlignRight);
    declareControls(this, d);
}

void frmProduct::declareUomTab()
{
    QList<ControlDecl> d = {tabFrame("fraUOM", "Packaging UOM Definition")};
    // Captions stand above their boxes on this tab, so one left edge and one width serve both,
    // which Row's side-by-side layout can't give.
    struct Entry {
        const char* label;
        const char* caption;
        Kind kind;
        const char* name;
        double left;
        double width;
        int style;
    };
    // Each column starts 120 after the end of the one before: 120 + 1380 + 120 = 1620 for the
    // quantity, and so on to the buttons at 12480. Widening a column means moving all those to its
    // right, the buttons included.
    const Entry entries[] = {
        {"lblPacking", "Packaging", Kind::ComboBox, "cboPacking", 120, 1380, 0},
        {"lblQty", "Pkg Quantity", Kind::TextBox, "txtQty", 1620, 1200, 0},
        {"lblUnit", "UOM", Kind::ComboBox, "cboUnit", 2940, 1260, 0},
        {"lblHeight", "Height (mm)", Kind::TextBox, "txtHeight", 4320, 1200, 0},
        {"lblWidth", "Width (mm)", Kind::TextBox, "txtWidth", 5640, 1200, 0},
        {"lblDepth", "Depth (mm)", Kind::TextBox, "txtDepth", 6960, 1200, 0},
        {"lblVolume", "Volume (M3)", Kind::TextBox, "txtVolume", 8280, 1260, 0},
        {"lblWeight", "Weight (Kg)", Kind::TextBox, "txtWeight", 9660, 1200, 0},
        {"lblUOMtype", "UOM Type", Kind::ComboBox, "cboUOMtype", 10980, 1380, 2},
    };
    for (const Entry& e : entries) {
        d.append({Kind::Label, e.label, e.caption, e.left, 300, e.width, 255, "fraUOM"});
        d.append({e.kind, e.name, "", e.left, 570, e.width, 315, "fraUOM", -1, 0, e.style});
    }
    d.append({Kind::CommandButton, "cmdAddUnit", "Update", 12480, 270, 1260, 375, "fraUOM"});
    d.append({Kind::CommandButton, "cmdRemoveUnit", "Remove", 12480, 690, 1260, 375, "fraUOM"});
    d.append({Kind::CheckBox, "chkDualUOM", "Dual UOM", 120, 1050, 1500, 255, "fraUOM"});
    // Has no caption at first; it is a wide line for text set while the screen runs.
    d.append({Kind::Label, "lblUOM", "", 1740, 1050, 9000, 255, "fraUOM"});
    d.append({Kind::FlexGrid, "grdUOM", "", 120, 1440, 13680, 4740, "fraUOM"});
    declareControls(this, d);
}

void frmProduct::declarePickfaceTab()
{
    QList<ControlDecl> d = {tabFrame("fraPickLocation", "Pickfaces Maintenance")};
    Row row{d, QStringLiteral("fraPickLocation")};
    // The warehouse chosen here also serves the stock query: queryProductStock sends its text as
    // the filter when called with a mode, even when it is empty.
    row.field("lblWarehouse", "Warehouse", Kind::ComboBox, "cboWarehouse", 120, 330, 1140, 1500, 2);
    row.field("lblLocation", "Location", Kind::ComboBox, "cboLocation", 2940, 330, 900, 1800);
    row.field("lblPickUOM", "Pick Unit", Kind::ComboBox, "cboPickUOM", 5820, 330, 900, 1200, 2);
    row.field("lblPickGrade", "Grade", Kind::ComboBox, "cboPickGrade", 8100, 330, 660, 1200);
    row.field("lblMaxQty", "Replenish Quantity", Kind::TextBox, "txtMaxQty", 120, 750, 1740, 1200, 0, AlignRight);
    row.field("lblReplenish", "Replenish Level", Kind::TextBox, "txtReplenish", 3300, 750, 1500, 1200, 0, AlignRight);
    d.append({Kind::CheckBox, "chkPreferLocation", "Preferred", 6300, 780, 1500, 255, "fraPickLocation"});
    d.append({Kind::FlexGrid, "grdPickLocation", "", 120, 1260, 13680, 4920, "fraPickLocation"});
    declareControls(this, d);
}

// The frames of the tabs whose data arrive later, with the controls the frame's clear
// routines and tab rules already work on.
void frmProduct::declareLaterTabs()
{
    // Six tab frames share this one list, each followed by controls that name it as parent; the
    // entry lines of three are added below through Row. lblCustomer occurs six times in
    // fraStockOwner, so the name alone doesn't identify one: the indexes 0 to 5 do, and each must
    // stay unique.
    QList<ControlDecl> d = {
        tabFrame("fraNote", "Product Notes"),
        {Kind::Label, "lblDataType", "Data Type", 120, 345, 2640, 255, "fraNote"},
        {Kind::TextBox, "txtDataString", "", 2820, 300, 10980, 1215, "fraNote", -1, MultiLine | ScrollVertical},
        {Kind::FlexGrid, "grdString", "", 120, 1620, 13680, 4560, "fraNote"},
        tabFrame("fraBarcode", "Barcode Conversion"),
        {Kind::CheckBox, "chkPrimaryBarcode", "Primary Barcode", 10560, 345, 2400, 255, "fraBarcode"},
        {Kind::FlexGrid, "grdBarcode", "", 120, 1560, 13680, 4620, "fraBarcode"},
        tabFrame("fraStockOwner", ""),
        {Kind::Label, "lblCustomer", "Customer", 120, 345, 2160, 255, "fraStockOwner", 0},
        {Kind::ComboBox, "cboCodeOwner", "", 2340, 300, 1800, 315, "fraStockOwner"},
        {Kind::Label, "lblCustomer", "Name", 4320, 345, 1200, 255, "fraStockOwner", 1},
        {Kind::TextBox, "txtCodeOwner", "", 5580, 300, 3000, 315, "fraStockOwner", -1, Locked},
        {Kind::Label, "lblCustomer", "Customer Parts Number", 120, 735, 2160, 255, "fraStockOwner", 2},
        {Kind::TextBox, "txtxRef", "", 2340, 690, 1800, 315, "fraStockOwner"},
        {Kind::Label, "lblCustomer", "Description", 4320, 735, 1200, 255, "fraStockOwner", 3},
        {Kind::TextBox, "txtXRefDescr", "", 5580, 690, 3000, 315, "fraStockOwner"},
        {Kind::Label, "lblCustomer", "Unit Price", 8760, 345, 1080, 255, "fraStockOwner", 4},
        {Kind::TextBox, "txtUnitPrice", "", 9900, 300, 1200, 315, "fraStockOwner", -1, AlignRight},
        {Kind::Label, "lblCustomer", "Currency", 8760, 735, 1080, 255, "fraStockOwner", 5},
        {Kind::ComboBox, "cboRefCurrency", "", 9900, 690, 1200, 315, "fraStockOwner"},
        {Kind::Label, "lblLeadTime", "LeadTime (days)", 11280, 345, 1560, 255, "fraStockOwner"},
        {Kind::TextBox, "txtLeadTime", "", 12900, 300, 900, 315, "fraStockOwner", -1, AlignRight},
        {Kind::FlexGrid, "grdStockOwner", "", 120, 1140, 13680, 5040, "fraStockOwner"},
        tabFrame("fraUDF", "UDF Attributes"),
        {Kind::Label, "lblUDFcode", "Attribute", 120, 345, 900, 255, "fraUDF"},
        {Kind::TextBox, "txtUDFcode", "", 1080, 300, 1800, 315, "fraUDF", -1, Locked},
        {Kind::TextBox, "txtUDFDescr", "", 3000, 300, 3600, 315, "fraUDF", -1, Locked},
        {Kind::Label, "lblUDFvalue", "Value", 6780, 345, 600, 255, "fraUDF"},
        {Kind::ComboBox, "cboUDFvalue", "", 7440, 300, 2400, 315, "fraUDF"},
        {Kind::FlexGrid, "grdUDF", "", 120, 780, 13680, 5400, "fraUDF"},
        tabFrame("fraBom", "Bill of Materials"),
        {Kind::FlexGrid, "grdBOM", "", 120, 780, 13680, 5400, "fraBom"},
        tabFrame("fraWarranty", "Warranty Maintenance"),
    };
    // These lines are appended after grdBOM although they stand above it. Their place comes from
    // the coordinates and their frame from the parent's name, not from where they are in the list.
    Row bom{d, QStringLiteral("fraBom")};
    bom.field("lblPartsNo", "Component", Kind::ComboBox, "cboPartsNo", 120, 300, 1140, 2400);
    bom.field("lblPartsUOM", "UOM ", Kind::ComboBox, "cboPartsUOM", 3960, 300, 600, 1200);
    bom.field("lblPartsQty", "Quantity", Kind::TextBox, "txtPartsQty", 6060, 300, 900, 1200, 0, AlignRight);
    bom.field("lblUnitCost", "Unit Cost", Kind::TextBox, "txtUnitCost", 8460, 300, 900, 1200, 0, AlignRight);
    // Locked because the total is shown and not typed; the flags are bits and are joined with |.
    bom.field("lblStandardCost", "Total Cost", Kind::TextBox, "txtStandardCost", 10860, 300, 1080, 1500, 0,
              AlignRight | Locked);
    Row barcode{d, QStringLiteral("fraBarcode")};
    barcode.field("lblBarcode", "Barcode Reading", Kind::TextBox, "txtBarcode", 120, 300, 1560, 3000);
    barcode.field("lblPackUom", "Pack UOM", Kind::ComboBox, "cboPackUom", 4980, 300, 1020, 1500, 2);
    barcode.field("lblUnitEquivalent", "Unit Equiv", Kind::TextBox, "txtUnitEquivalent", 7800, 300, 1020, 1200, 0,
                  AlignRight);
    barcode.field("lblItemSize", "Item Size", Kind::ComboBox, "cboItemSize", 120, 720, 1560, 1800);
    barcode.field("lblItemColor", "Item Color", Kind::ComboBox, "cboItemColor", 3780, 720, 1140, 1800);
    barcode.field("lblItemClass", "Item Class", Kind::ComboBox, "cboItemClass", 6960, 720, 1140, 1800);
    barcode.field("lblItemCountry", "Country of Origin", Kind::ComboBox, "cboItemCountry", 10140, 720, 1620, 1800);
    // Spans the whole frame: the box starts at 120 + 1860 + 60 = 2040 and ends at 13800, level
    // with the grid's right edge.
    barcode.field("lblBarcodeRemark", "Remarks (Barcode)", Kind::TextBox, "txtBarcodeRemark", 120, 1140, 1860, 11760);
    // All the labels on this tab are 2880 wide, so the boxes start at 120 + 2880 + 60 = 3060, the
    // left edge the period columns use too.
    Row row{d, QStringLiteral("fraWarranty")};
    row.field("lblManufacturer", "Manufacturer", Kind::ComboBox, "cboManufacturer", 120, 300, 2880, 1800, 2);
    d.append({Kind::TextBox, "txtManufacturer", "", 4920, 300, 4200, 315, "fraWarranty", -1, Locked});
    row.field("lblCertificate", "Certificate Type ", Kind::ComboBox, "cboCertificate", 120, 720, 2880, 1800, 2);
    // The periods: a row of initial and a row of extended months under three headings.
    const char* headings[3][2] = {{"lblServiceHead", "Service"}, {"lblPartsHead", "Parts"}, {"lblKeyHead", "Key Parts"}};
    // Columns are 1200 apart and 1080 wide, so the headings stand at 3060, 4260 and 5460. The
    // boxes below repeat the same sum and must change with it.
    for (int c = 0; c < 3; ++c)
        d.append({Kind::Label, headings[c][0], headings[c][1], 3060.0 + c * 1200, 1140, 1080, 255, "fraWarranty", -1,
                  AlignCenter});
    // Indexed by line, then column; the columns have to follow the order of the headings, or a
    // period would stand under the wrong one.
    const char* periods[2][3] = {{"txtService", "txtParts", "txtKey"}, {"txtServiceExt", "txtPartsExt", "txtKeyExt"}};
    const char* rows[2][2] = {{"lblInitial", "Initial (Months)"}, {"lblExtension", "Extension (Months)"}};
    // Row places one box per label, so these lines of three are built by hand with its offset of
    // 45: the extension label is at 1455 + 420 = 1875, its boxes at 1830. txtKeyExt, r = 1 and c =
    // 2, lands at 5460, 1830.
    for (int r = 0; r < 2; ++r) {
        d.append({Kind::Label, rows[r][0], rows[r][1], 120, 1455.0 + r * 420, 2880, 255, "fraWarranty"});
        for (int c = 0; c < 3; ++c)
            d.append({Kind::TextBox, periods[r][c], "", 3060.0 + c * 1200, 1410.0 + r * 420, 1080, 315, "fraWarranty",
                      -1, AlignRight});
    }
    row.field("lblKeyComponent", "Key Components Description", Kind::TextBox, "txtKeyComponent", 120, 2280, 2880,
              8400);
    row.field("lblCommission", "Commissions Type", Kind::ComboBox, "cboCommission", 120, 2700, 2880, 1800, 2);
    row.field("lblDepartment", "Department", Kind::ComboBox, "cboDepartment", 120, 3120, 2880, 1800, 2);
    declareControls(this, d);
}

// The longest texts the entry boxes take.
void frmProduct::setEntryLengths()
{
    // The boxes are found by name, so they must have been declared before this runs, and a box
    // renamed in a declare method must be renamed here too. A box without an entry, such as
    // txtNestingFactor, gets no limit from this table.
    const std::pair<const char*, int> lengths[] = {
        {"txtPalletCfg", 30},   {"txtTolerance", 5},  {"txtReorder", 10},      {"txtMaxStock", 10},
        {"txtSample", 10},      {"txtPreAlert", 3},   {"txtNumSerial", 3},     {"txtFOB", 13},
        {"txtStd", 13},         {"txtOther", 13},     {"txtRetail", 13},       {"txtDealer", 13},
        {"txtExport", 13},      {"txtUNcode", 40},    {"txtHazChemCode", 40},  {"txtPickTolerance", 5},
        {"txtQuarantineDay", 5}, {"txtAlternateDescr", 50}, {"txtHeight", 8}, {"txtWidth", 8},
        {"txtDepth", 8},        {"txtVolume", 15},    {"txtWeight", 15},     {"txtService", 3},
        {"txtParts", 3},        {"txtKey", 3},        {"txtServiceExt", 3},    {"txtPartsExt", 3},
        {"txtKeyExt", 3},       {"txtKeyComponent", 200}, {"txtContent", 13}, {"txtPercentage", 13},
        {"txtDutyRate", 13},
    };
    for (const auto& [name, length] : lengths)
        box(name)->setMaxLength(length);
}
