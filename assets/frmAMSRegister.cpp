/*
 * Shows one asset of a company at a time and lets the user change it, with the company's asset
 * tree beside it and tabbed pages below the header. A tree node or an asset ID left in its box
 * leads to Get_Asset_Data, which fills the boxes, the photo and the rows of the page shown. One
 * field table drives both the reading and the saving, so the two stay in step. The page key set by
 * tabPage_Click decides what the tool bar commands act on and which rows the server is asked for.
 * The constructor declares the controls before it connects their events, because the connections
 * look the controls up by name.
 */
#include "assets/frmAMSRegister.h"

#include "assets/ProcedureAMS.h"
#include "controls/Controls.h"
#include "controls/Declare.h"
#include "framework/Authoriser.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

#include <QCoreApplication>

using namespace controls;

namespace {

namespace lists = framework::lists;

// The asset record in the order of the update's arguments: control, type, result
// column, caption (for the messages about a box).
struct Field {
    // Null in the row for the maker, which has no box on the screen; code that walks the table
    // tests for this before looking a control up.
    const char* control;
    // Handed to Sql_Value when saving. "C" also exempts the field from Save_Asset's check, and "N"
    // chooses the wording about a number instead of the one about a date.
    const char* type;
    // Null where a value is sent but not read back, as for the maker and the company;
    // Get_Asset_Data skips those rows.
    const char* column;
    // Doubles as the label text on the Data and Account pages, so a new wording here changes both
    // the label and the save message.
    const char* caption;
};
// The values go to the update by position, without names. A row inserted, removed or moved shifts
// the arguments after it, so the order may change only together with the procedure's parameters.
constexpr Field kFields[] = {
    {nullptr, "C", nullptr, nullptr}, // the maker
    {"cboCompany", "C", nullptr, "Company"},
    {"cboAssetID", "C", "asset_id", "Asset ID"},
    {"cboAssetDescr", "C", "asset_descr", "Asset Name"},
    {"txtSerialNo", "C", "Serial_No", "Serial Number"},
    {"txtRFIDNo", "C", "rfid_no", "RFID Tag Reading"},
    {"cboAssetGroup", "C", "asset_group", "Asset Group"},
    {"cboAssetType", "C", "asset_type", "Asset Type"},
    {"cboAssetClass", "C", "asset_class", "Asset Classification"},
    {"cboManufacturer", "C", "manufacturer", "Manufacturer"},
    {"cboModel", "C", "model", "Model"},
    {"cboSupplier", "C", "Supplier", "Supplier"},
    {"cboClient", "C", "Client", "Client"},
    {"cboDepartment", "C", "department", "Department"},
    {"cboLocation", "C", "Location", "Current Location"},
    {"cboAccountCode", "C", "account_code", "Account Code"},
    {"cboPurchaseDate", "DATE", "purchase_date", "Purchase Date"},
    {"txtPurchaseCost", "C", "purchase_cost", "Purchase Cost"},
    {"cboWarrantyFrom", "DATE", "warranty_from", "Warranty From"},
    {"cboWarrantyTo", "DATE", "warranty_to", "Warranty To"},
    {"cboStatus", "C", "Status", "Status"},
    {"txtLoadHeight", "N", "load_height", "Load Height"},
    {"txtLoadDepth", "N", "load_depth", "Load Depth"},
    {"txtLoadWidth", "N", "load_width", "Load Width"},
    {"txtLoadWeight", "N", "load_weight", "Load Weight (kg)"},
    {"txtLoadUnit", "N", "load_unit", "Unit Equivalent"},
    {"cboDriver", "C", "Driver", "Driver"},
    {"cboInsurer", "C", "insurer", "Insurer"},
    {"txtInsureAmt", "N", "insure_amount", "Insured Amount"},
    {"cboInsureDue", "DATE", "insure_due", "Insurance Due Date"},
    {"txtRoadTax", "N", "road_tax", "Road Tax Payable"},
    {"cboRoadTaxDue", "DATE", "road_tax_due", "Road Tax Due Date"},
    {"txtSafetyNote", "C", "safety_note", "Safe Handling Notes"},
    {"txtRemark", "C", "Remark", "Comments"},
};

// The pages: caption, key, tool tip, frame, grid layout.
struct Page {
    const char* caption;
    // The tab's key, compared in the tool bar commands and sent to the server as the last argument
    // of asset_page_get. A renamed key has to be changed in those places too.
    const char* key;
    const char* tip;
    // Empty when the page is a grid alone; a page with both a frame and a layout gets a grid
    // shortened to leave room for the frame.
    const char* frame;
    // Empty when the page has no grid, as with Data and Account, whose frames take the full page
    // area.
    const char* layout;
};
// Works Orders and History share the layout AMS_WO and differ only in their key, so it is the key
// sent with the request that tells their rows apart.
constexpr Page kPages[] = {
    {"Data", "DATA1", "", "fraData1", ""},
    {"Account", "ACCOUNT", "", "fraAccount", ""},
    {"Warranty", "WARRANTY", "", "", "ASSET_WARRANTY"},
    {"Parts Lists", "APL", "Asset's Parts List", "fraAPL", "ASSET_APL"},
    {"Drawings", "DRAWING", "Drawing and Photo", "fraDrawing", "ASSET_DRWG"},
    {"Preventive", "PREVENT", "Preventive Maintenance Schedule", "fraPreventive", "ASSET_PREVENT"},
    {"Requests", "REQUEST", "Adhoc Services Request", "", "ASSET_REQ"},
    {"Works Orders", "WORK", "", "", "AMS_WO"},
    {"History", "HISTORY", "", "", "AMS_WO"},
    {"Movements", "MOVE", "", "fraMove", "ASSET_MOVE"},
    {"Invoices", "INVOICE", "", "", "ASSET_INVOICE"},
    {"Fuel Cost", "COST", "", "", "ASSET_COST"},
};

// tabPage_Click hides and shows frames by walking this list. A frame named in kPages but left out
// here would not be switched with its page.
constexpr const char* kPageFrames[] = {"fraData1", "fraAccount", "fraAPL", "fraDrawing", "fraPreventive", "fraMove"};

// Where the pages stand (twips): the grid and the Data and Account frames fill it; the
// other frames lie along its bottom.
constexpr double kPageLeft = 5400;
constexpr double kPageTop = 1620;
// Twelve tabs side by side, every one in sight: the pages are as wide as their strip.
constexpr double kPageWidth = 12900;
// The strip runs from 1200 to 8580 and the pages from 1620 to 8520, which leaves 420 for the tabs
// above and 60 of border below.
constexpr double kPageHeight = 6900;
// Room for a caption and a box of one line: addColumn puts the box at 480, it is 315 high, so it
// ends at 795 with 60 to spare.
constexpr double kShortFrame = 855;
// Taller because the movement comment is 600 high and so ends at 1080.
constexpr double kMoveFrame = 1155;

// The boxes whose drop-down opens the date pop-up.
constexpr const char* kDateBoxes[] = {"cboPurchaseDate", "cboWarrantyFrom", "cboWarrantyTo", "cboInsureDue",
                                      "cboRoadTaxDue",   "cboLastServiced", "cboDrawingDate"};

// The boxes whose drop-down runs a look-up: kind, then the search values ("*" the box's
// own text).
struct LookUp {
    const char* box;
    const char* kind;
    // "*" is replaced when the list drops down, not when the event is connected, so the search
    // uses what is typed at that moment. With "WORK" in cboDepartment the values are DEPARTMENT
    // and WORK.
    std::initializer_list<const char*> values;
};
// connectEvents makes one connection for each row, so a further look-up needs only a row here and
// a combo box declared under that name.
const LookUp kLookUps[] = {
    {"cboAssetGroup", "PARAMETER", {"ASSET_GROUP"}},
    {"cboAssetType", "PARAMETER", {"ASSET_TYPE"}},
    {"cboAssetClass", "PARAMETER", {"ASSET_CLASS"}},
    {"cboDepartment", "PARAMETER", {"DEPARTMENT", "*"}},
    {"cboClient", "CLIENT", {"*"}},
    {"cboManufacturer", "ENTITY", {"*", "SUPPLIER"}},
    {"cboSupplier", "ENTITY", {"*", "SUPPLIER"}},
};

// A row of a page: label and box side by side.
void addRow(QList<ControlDecl>& decls, const QString& frame, const char* box, Kind kind, const char* caption,
            double labelLeft, double boxLeft, double top, double labelWidth, double boxWidth, int style = 0,
            unsigned flags = 0, double height = 315)
{
    // The label is named after the box without its three-letter prefix: cboModel gives lblModel.
    // Two boxes that differ only in the prefix would get the same label name. The label sits 30
    // lower than the box to line up with its text.
    decls.append({Kind::Label, QStringLiteral("lbl") + QString::fromLatin1(box).mid(3), QString::fromLatin1(caption),
                  labelLeft, top + 30, labelWidth, 255, frame});
    decls.append({kind, QString::fromLatin1(box), "", boxLeft, top, boxWidth, height, frame, -1, flags, style});
}

// A caption above its box, for the short frames along the bottom of the page.
void addColumn(QList<ControlDecl>& decls, const QString& frame, const char* box, Kind kind, const char* caption,
               double left, double width, unsigned flags = 0, double height = 315)
{
    // Both tops are fixed at 240 and 480, so the columns of a frame differ only in left and width,
    // and the caller keeps them from overlapping.
    decls.append({Kind::Label, QStringLiteral("lbl") + QString::fromLatin1(box).mid(3), QString::fromLatin1(caption),
                  left, 240, width, 255, frame});
    decls.append({kind, QString::fromLatin1(box), "", left, 480, width, height, frame, -1, flags});
}

// Returns null for a name not in the table. The page builders read the caption from the result
// without a test, so each box they pass must have a row in kFields.
const Field* fieldOf(const char* control)
{
    for (const Field& f : kFields)
        if (f.control && qstrcmp(f.control, control) == 0)
            return &f;
    return nullptr;
}

} // namespace

frmAMSRegister::frmAMSRegister() : Screen(QStringLiteral("frmAMSRegister"), 18420, 8640)
{
    setCaption(QStringLiteral("Asset Register"));
    declareHeader();
    declareDataPage();
    declareAccountPage();
    declareGridPages();
    // Has to come last: it uses the member pointers set by the declare methods and finds the other
    // boxes by name.
    connectEvents();
}

frmAMSRegister::~frmAMSRegister() = default;

// ---- the controls ----------------------------------------------------------------------

void frmAMSRegister::declareHeader()
{
    declareControls(this, {
        {Kind::Label, "lblCompany", "Company", 120, 150, 1000, 255},
        {Kind::ComboBox, "cboCompany", "", 1140, 120, 2580, 315},
    });
    ams::declareAssetTree(this, 120, 540, ams::kTreeWidth, 7980);
    const QString frame = QStringLiteral("fraAsset");
    declareControls(this, {
        {Kind::Frame, frame, "Asset", 5340, 0, 12960, 1140},
        {Kind::Label, "lblAssetID", "Asset ID", 120, 330, 1200, 255, frame},
        {Kind::ComboBox, "cboAssetID", "", 1380, 300, 2220, 315, frame},
        {Kind::Label, "lblSerialNo", "Serial Number", 3840, 330, 1500, 255, frame},
        {Kind::TextBox, "txtSerialNo", "", 5400, 300, 3420, 315, frame},
        {Kind::Label, "lblAssetDescr", "Asset Name", 120, 720, 1200, 255, frame},
        {Kind::ComboBox, "cboAssetDescr", "", 1380, 690, 7440, 315, frame},
        {Kind::TabStrip, "tabPage", "", 5340, 1200, 12960, 7380},
    });
    cboCompany = ctl<ComboBox>(this, "cboCompany");
    cboCompany->setToolTipText(QStringLiteral("Company whose assets are shown"));
    cboAssetID = ctl<ComboBox>(this, "cboAssetID");
    tabPage = ctl<TabStrip>(this, "tabPage");
    // Each tab carries its page's key, which tabPage_Click later reads from the selected tab to
    // find the same row of kPages again.
    for (const Page& page : kPages) {
        Tab* tab = tabPage->Tabs().Add(0, QString::fromLatin1(page.key), QString::fromLatin1(page.caption));
        if (*page.tip)
            tab->setToolTipText(QString::fromLatin1(page.tip));
    }
}

void frmAMSRegister::declareDataPage()
{
    const QString data = QStringLiteral("fraData1");
    QList<ControlDecl> decls = {{Kind::Frame, data, "Data", kPageLeft, kPageTop, kPageWidth, kPageHeight}};
    struct Row {
        const char* box;
        Kind kind;
    };
    const Row rows[] = {{"txtRFIDNo", Kind::TextBox},      {"cboAssetGroup", Kind::ComboBox},
                        {"cboAssetType", Kind::ComboBox},  {"cboAssetClass", Kind::ComboBox},
                        {"cboManufacturer", Kind::ComboBox}, {"cboModel", Kind::ComboBox},
                        {"cboSupplier", Kind::ComboBox},   {"cboClient", Kind::ComboBox},
                        {"cboDepartment", Kind::ComboBox}, {"cboLocation", Kind::ComboBox},
                        {"cboWarrantyFrom", Kind::ComboBox}, {"cboWarrantyTo", Kind::ComboBox},
                        {"cboStatus", Kind::ComboBox}};
    // Thirteen rows, 360 apart: the last stands at 300 + 12 * 360 = 4620 and ends at 4935, just
    // above the safety notes at 5010. One more row would run into the notes.
    double top = 300;
    for (const Row& row : rows) {
        const bool list = qstrcmp(row.box, "cboStatus") == 0;
        addRow(decls, data, row.box, row.kind, fieldOf(row.box)->caption, 120, 2040, top, 1860, 2280, list ? 2 : 0);
        top += 360;
    }
    // The two notes boxes are 660 high and 60 apart, 5010 to 5670 and 5730 to 6390, and stay
    // inside the page height of 6900.
    const unsigned lines = MultiLine | ScrollVertical;
    addRow(decls, data, "txtSafetyNote", Kind::TextBox, "Safe Handling Notes", 120, 2040, 5010, 1860, 6720, 0, lines,
           660);
    addRow(decls, data, "txtRemark", Kind::TextBox, "Comments", 120, 2040, 5730, 1860, 6720, 0, lines, 660);

    // This frame lies inside fraData1 and appears and disappears with it, which is why kPageFrames
    // doesn't list it.
    const QString load = QStringLiteral("fraData2");
    decls.append({Kind::Frame, load, "Load Capacity", 4560, 240, 4200, 2580, data});
    // Starts again at 300 because positions count from the inner frame's own top. Six rows end at
    // 300 + 5 * 360 + 315 = 2415, within its height of 2580.
    top = 300;
    for (const char* box : {"txtLoadHeight", "txtLoadDepth", "txtLoadWidth", "txtLoadWeight", "txtLoadUnit",
                            "cboDriver"}) {
        // The first letter of the name picks the kind of control: "txt" boxes become right-aligned
        // text boxes, and cboDriver becomes a combo box. A name with another prefix would also
        // come out as a combo box.
        const bool text = box[0] == 't';
        addRow(decls, load, box, text ? Kind::TextBox : Kind::ComboBox, fieldOf(box)->caption, 120, 1980, top, 1800,
               2040, 0, text ? unsigned(AlignRight) : 0u);
        top += 360;
    }
    // Stands 120 below the load frame, which ends at 240 + 2580 = 2820; a taller load frame would
    // cover it.
    decls.append({Kind::Image, "imgPhoto", "", 4560, 2940, 4200, 1980, data});
    declareControls(this, decls);
    // The pointers can be fetched only now, after declareControls has made the controls.
    cboStatus = ctl<ComboBox>(this, "cboStatus");
    imgPhoto = ctl<Image>(this, "imgPhoto");
    imgPhoto->setStretch(true);
    imgPhoto->setBorderStyle(1);
}

void frmAMSRegister::declareAccountPage()
{
    const QString account = QStringLiteral("fraAccount");
    QList<ControlDecl> decls = {
        {Kind::Frame, account, "Tax and Insurance", kPageLeft, kPageTop, kPageWidth, kPageHeight}};
    double top = 300;
    for (const char* box : {"cboAccountCode", "cboPurchaseDate", "txtPurchaseCost", "cboInsurer", "txtInsureAmt",
                            "cboInsureDue", "txtRoadTax", "cboRoadTaxDue"}) {
        // The name's prefix again decides between a right-aligned text box and a combo box, so the
        // names in the list above must keep it.
        const bool text = box[0] == 't';
        const bool list = qstrcmp(box, "cboAccountCode") == 0;
        addRow(decls, account, box, text ? Kind::TextBox : Kind::ComboBox, fieldOf(box)->caption, 120, 2040, top,
               1800, 2400, list ? 2 : 0, text ? unsigned(AlignRight) : 0u);
        top += 360;
    }
    declareControls(this, decls);
}

void frmAMSRegister::declareGridPages()
{
    // The lower edge of the page area, 1620 + 6900 = 8520. Frames are placed upwards from it: the
    // short ones start at 7665, the movements at 7365.
    const double bottom = kPageTop + kPageHeight;
    // A single grid serves all the grid pages. tabPage_Click gives it the layout, height and rows
    // of the page chosen, so nothing in it outlasts a change of page.
    QList<ControlDecl> decls = {{Kind::FlexGrid, "Grid", "", kPageLeft, kPageTop, kPageWidth, kPageHeight}};
    const QString apl = QStringLiteral("fraAPL");
    decls.append({Kind::Frame, apl, "Asset Parts List", kPageLeft, bottom - kShortFrame, kPageWidth, kShortFrame});
    addColumn(decls, apl, "txtAPLLineNo", Kind::TextBox, "Line No", 120, 700, AlignCenter);
    addColumn(decls, apl, "txtItemNo", Kind::TextBox, "Parts Number", 900, 1600);
    addColumn(decls, apl, "txtItemName", Kind::TextBox, "Description", 2580, 3000);
    addColumn(decls, apl, "txtQty", Kind::TextBox, "Unit", 5660, 800, AlignRight);
    addColumn(decls, apl, "cboWhereUse", Kind::ComboBox, "Where use", 6540, 1860);
    const QString drawing = QStringLiteral("fraDrawing");
    decls.append({Kind::Frame, drawing, "Drawings", kPageLeft, bottom - kShortFrame, kPageWidth, kShortFrame});
    addColumn(decls, drawing, "txtDrawingRef", Kind::TextBox, "Drawing Reference", 120, 2400);
    addColumn(decls, drawing, "txtDrawingVersion", Kind::TextBox, "Version", 2600, 1000);
    addColumn(decls, drawing, "cboDrawingDate", Kind::ComboBox, "Drawing Date", 3680, 1800);
    const QString prevent = QStringLiteral("fraPreventive");
    decls.append(
        {Kind::Frame, prevent, "Preventive Maintenance", kPageLeft, bottom - kShortFrame, kPageWidth, kShortFrame});
    addColumn(decls, prevent, "cboServiceCode", Kind::ComboBox, "Service Code", 120, 1800);
    addColumn(decls, prevent, "txtMaintainInterval", Kind::TextBox, "Servicing Interval", 2000, 1800, AlignRight);
    addColumn(decls, prevent, "cboLastServiced", Kind::ComboBox, "Last Serviced", 3880, 1800);
    addColumn(decls, prevent, "txtNextService", Kind::TextBox, "Next Service", 5760, 1800);
    const QString move = QStringLiteral("fraMove");
    decls.append({Kind::Frame, move, "Movements", kPageLeft, bottom - kMoveFrame, kPageWidth, kMoveFrame});
    addColumn(decls, move, "cboNewLocation", Kind::ComboBox, "New Location", 120, 2400);
    addColumn(decls, move, "txtMoveRemark", Kind::TextBox, "Comment", 2600, 5800, MultiLine | ScrollVertical, 600);
    declareControls(this, decls);
    Grid = ctl<FlexGrid>(this, "Grid");
    ctl<TextBox>(this, "txtMaintainInterval")->setToolTipText(QStringLiteral("Days between services"));
}

void frmAMSRegister::connectEvents()
{
    connect(tabPage, &TabStrip::Click, this, &frmAMSRegister::tabPage_Click);
    connect(ctl<TreeView>(this, "tvwAssets"), &TreeView::NodeClick, this, &frmAMSRegister::tvwAssets_NodeClick);
    connect(cboCompany, &ComboBox::DropDown, this, &frmAMSRegister::cboCompany_DropDown);
    connect(cboAssetID, &ComboBox::LostFocus, this, &frmAMSRegister::cboAssetID_LostFocus);
    for (const char* name : kDateBoxes) {
        auto* box = ctl<ComboBox>(this, QString::fromLatin1(name));
        // The box pointer is captured by value, since the loop variable is gone by the time the
        // list drops down.
        connect(box, &ComboBox::DropDown, this, [this, box] { dateBox_DropDown(box); });
    }
    for (const LookUp& lookUp : kLookUps) {
        auto* box = ctl<ComboBox>(this, QString::fromLatin1(lookUp.box));
        // Capturing the table row by reference is sound because kLookUps has static storage and
        // outlives the screen; a local table would leave the reference dangling.
        connect(box, &ComboBox::DropDown, this, [box, &lookUp] {
            framework::lookup::closeListAfterLookUp(box);
            QStringList values;
            for (const char* value : lookUp.values)
                values << (qstrcmp(value, "*") == 0 ? box->Text() : QString::fromLatin1(value));
            Popup_Help_Ex(QString::fromLatin1(lookUp.kind), box, values);
        });
    }
}

// ---- load, activation, tool bar -----------------------------------------------------------

void frmAMSRegister::loadScreen()
{
    Show_Current_Company(cboCompany);
    // With a company already shown, the box leaves the Tab key order, so typing starts at the
    // asset; a click still reaches it.
    if (!vb::Trim(cboCompany->Text()).isEmpty())
        cboCompany->setFocusPolicy(Qt::ClickFocus);
    resetStatusList();
    tabPage->Tabs().Item(1)->setSelected(true);
    // Called directly so that the page key, the frames and the grid are set before the user does
    // anything; the tool bar commands depend on that key.
    tabPage_Click();
}

void frmAMSRegister::Form_Activate()
{
    Screen::Form_Activate();
    // The tree is read on the first activation only. Coming back to the screen keeps it as it is,
    // and later reads follow a choice of company, a save or a delete.
    if (!firstActivation_)
        return;
    ams::loadCompanyTree(this);
    firstActivation_ = false;
}

void frmAMSRegister::resetStatusList()
{
    // Starting from an empty list also drops a status that Get_Asset_Data added for an earlier
    // asset, so it isn't offered for the next one.
    cboStatus->Clear();
    cboStatus->AddItem(QStringLiteral("ACTIVE"));
    cboStatus->AddItem(QStringLiteral("SCRAPPED"));
}

void frmAMSRegister::cmdClear()
{
    // Data and Account are two views of one asset record, so clearing on either empties both. The
    // other branches empty only the entry boxes of their own frame, and the remaining pages have
    // nothing to clear.
    if (m_sPageKey == u"DATA1" || m_sPageKey == u"ACCOUNT") {
        Clear_Asset_Data();
    } else if (m_sPageKey == u"DRAWING") {
        for (const char* box : {"txtDrawingRef", "txtDrawingVersion"})
            controls::setText(findControl(this, QString::fromLatin1(box)), QString());
        ctl<ComboBox>(this, "cboDrawingDate")->Clear();
    } else if (m_sPageKey == u"PREVENT") {
        for (const char* box : {"cboServiceCode", "cboLastServiced"})
            ctl<ComboBox>(this, QString::fromLatin1(box))->Clear();
        for (const char* box : {"txtMaintainInterval", "txtNextService"})
            controls::setText(findControl(this, QString::fromLatin1(box)), QString());
    } else if (m_sPageKey == u"MOVE") {
        ctl<ComboBox>(this, "cboNewLocation")->Clear();
        controls::setText(findControl(this, QStringLiteral("txtMoveRemark")), QString());
    }
}

void frmAMSRegister::cmdSave()
{
    // A save from either page sends the whole record, including the boxes on the page that is
    // hidden.
    if (m_sPageKey == u"DATA1" || m_sPageKey == u"ACCOUNT")
        Save_Asset();
}

void frmAMSRegister::cmdDelete()
{
    // Delete_Asset relies on this test: it finishes with cmdClear, which empties the asset only
    // under one of these two keys.
    if (m_sPageKey == u"DATA1" || m_sPageKey == u"ACCOUNT")
        Delete_Asset();
}

// ---- pages -------------------------------------------------------------------------------

void frmAMSRegister::tabPage_Click()
{
    Enable_Screen(this, false);
    tabPage->setEnabled(false);
    // The frames and the grid are laid over the strip's area, so the strip goes behind its
    // siblings; otherwise it could cover them.
    tabPage->lower();
    Tab* selected = tabPage->SelectedItem();
    // With no tab selected the key is empty and matches no page, so the frames and the grid are
    // all left hidden.
    m_sPageKey = selected ? selected->Key() : QString();
    const Page* page = nullptr;
    for (const Page& p : kPages)
        if (m_sPageKey == QLatin1String(p.key))
            page = &p;

    Grid->setVisible(false);
    // Back to full height first, because the page shown before may have shortened the grid for its
    // frame.
    controls::setHeight(Grid, kPageHeight);
    for (const char* frame : kPageFrames)
        findControl(this, QString::fromLatin1(frame))->setVisible(page && qstrcmp(page->frame, frame) == 0);
    if (page && *page->layout) {
        // The layout has to be loaded before the rows, which are filled into the grid it sets up.
        Load_Grid_Title(QString::fromLatin1(page->layout), 1, *Grid, nullptr, QString());
        if (*page->frame) {
            QWidget* frame = findControl(this, QString::fromLatin1(page->frame));
            // Leaves a gap of 60 above the frame: 6900 - 855 - 60 = 5985 for the short frames and
            // 5685 for the movements.
            controls::setHeight(Grid, kPageHeight - controls::asControl(frame)->Height() - 60);
        }
        // Must precede Load_Page_Rows, which returns without reading when the grid is hidden.
        Grid->setVisible(true);
        Load_Page_Rows();
    }
    // Pending events are run while the strip is still disabled, so a click on a tab made during
    // the load doesn't start a second change of page inside this one.
    vb::DoEvents();
    tabPage->setEnabled(true);
    Enable_Screen(this, true);
}

// The rows of the grid page shown, for the asset shown; none without an asset.
void frmAMSRegister::Load_Page_Rows()
{
    // Emptied before the tests below, so that the rows of a former asset don't stay when there is
    // nothing to read.
    Grid->setRows(Grid->FixedRows());
    const QString assetId = vb::Trim(cboAssetID->Text());
    // isVisibleTo asks whether the grid would show once the screen does. Plain isVisible would be
    // false while the screen itself is not yet shown, even on a grid page.
    if (!Grid->isVisibleTo(this) || assetId.isEmpty())
        return;
    Load_Grid(*Grid, framework::callText(QStringLiteral("asset_page_get "), {cboCompany->Text(), assetId, m_sPageKey}));
}

// ---- the asset ---------------------------------------------------------------------------

void frmAMSRegister::cboCompany_DropDown()
{
    ams::chooseCompany(cboCompany);
    ams::loadCompanyTree(this);
}

void frmAMSRegister::cboAssetID_LostFocus()
{
    // Leaving the box reads the asset again whether or not the ID was changed; a blank ID reads
    // nothing and leaves the other boxes alone.
    const QString assetId = vb::Trim(cboAssetID->Text());
    if (!assetId.isEmpty())
        Get_Asset_Data(assetId);
}

void frmAMSRegister::tvwAssets_NodeClick(Node* node)
{
    if (!node)
        return;
    Enable_Screen(this, false);
    Get_Asset_Data(ams::assetIdOfNode(node->Key()));
    Enable_Screen(this, true);
}

void frmAMSRegister::dateBox_DropDown(ComboBox* box)
{
    // The pop-up stands at the box, in the screen's coordinates.
    const auto* frame = asControl(box->parentWidget());
    // Adds one parent's offset only, which is enough because the date boxes sit directly in page
    // frames. cboPurchaseDate comes out at 5400 + 2040 = 7440 and 1620 + 660 = 2280. A date box in
    // a nested frame such as fraData2 would need the outer frame's offset as well.
    const double left = (frame ? frame->Left() : 0) + box->Left();
    const double top = (frame ? frame->Top() : 0) + box->Top();
    framework::lookup::closeListAfterLookUp(box);
    Popup_Date(box->Text(), box, {left, top});
}

void frmAMSRegister::Get_Asset_Data(const QString& assetId)
{
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("asset_data_get "), {cboCompany->Text(), assetId}));
    // With no such asset the boxes keep their contents, so a new ID can be typed and the rest of
    // the record filled in and saved.
    if (!rs || rs->Eof())
        return;
    for (const Field& f : kFields) {
        if (!f.column)
            continue;
        const QString value = vb::CStr(rs->Fields(QString::fromLatin1(f.column)));
        QWidget* control = findControl(this, QString::fromLatin1(f.control));
        if (control == cboStatus) {
            // A status the list lacks is added and shown, so that a save keeps it.
            resetStatusList();
            // A value such as "ON LOAN" becomes the third entry, index 2, after the two standard
            // ones. A blank status adds nothing, so no empty entry appears in the list.
            if (!Find_In_List(value, cboStatus) && !vb::Trim(value).isEmpty()) {
                cboStatus->AddItem(vb::Trim(value));
                cboStatus->setListIndex(cboStatus->ListCount() - 1);
            }
        } else if (auto* combo = qobject_cast<ComboBox*>(control)) {
            Combo_Show_Value(combo, value);
        } else {
            controls::setText(control, value);
        }
    }
    rs->Close();
    // The photo goes by serial number and the page rows by asset ID, both taken from the boxes;
    // the two calls therefore have to follow the loop that fills them.
    Load_Asset_Picture(imgPhoto, controls::text(findControl(this, QStringLiteral("txtSerialNo"))));
    Load_Page_Rows();
}

// Works in two passes, checking first and building the call second, so that a bad value stops the
// save before anything is sent. Returns true only when the update succeeded.
bool frmAMSRegister::Save_Asset()
{
    // A date or number that would go as null is named, and nothing is sent.
    for (const Field& f : kFields) {
        if (!f.control || qstrcmp(f.type, "C") == 0)
            continue;
        const QString text = controls::text(findControl(this, QString::fromLatin1(f.control)));
        // A blank box is allowed through; only text that Sql_Value turns into NULL is refused. If
        // "12x" in txtLoadHeight does so, the message reads "Load Height is not a number." The
        // check stops at the first such field.
        if (vb::Trim(text).isEmpty() || Sql_Value(text, QString::fromLatin1(f.type)).trimmed().compare(
                                            QLatin1String("NULL"), Qt::CaseInsensitive) != 0)
            continue;
        const QString what = QString::fromLatin1(f.caption);
        Show_Message(qstrcmp(f.type, "N") == 0 ? what + QStringLiteral(" is not a number.")
                                               : what + QStringLiteral(" is not a valid date."),
                     QStringLiteral("Please correct it and save again."), platform::vbCritical);
        return false;
    }
    // Values are collected in table order, with the user's ID standing in for the row without a
    // box, and each goes through Sql_Value before it is joined into the statement.
    QStringList values;
    for (const Field& f : kFields) {
        const QString value = f.control ? controls::text(findControl(this, QString::fromLatin1(f.control)))
                                        : g_oLogin->User_ID();
        values << Sql_Value(value, QString::fromLatin1(f.type));
    }
    // After a failed update the tree isn't read again and the boxes keep what was typed, so the
    // user can correct it and retry.
    if (!Execute_Update(QStringLiteral("asset_register_update ") + values.join(QStringLiteral(", "))))
        return false;
    ams::loadCompanyTree(this);
    return true;
}

void frmAMSRegister::Delete_Asset()
{
    AuthoriserClass authoriser;
    // Without authorisation the method ends here: nothing is sent, and the asset stays on the
    // screen.
    if (!authoriser.Authorised(QStringLiteral("Authorisation Required."), QStringLiteral("Y"), QString())) {
        Show_Message(QStringLiteral("Asset ID deletion aborted."), QString(), platform::vbCritical);
        return;
    }
    Execute_Update(framework::callText(QStringLiteral("asset_register_delete "),
                                       {g_oLogin->User_ID(), cboCompany->Text(), cboAssetID->Text()}));
    ams::loadCompanyTree(this);
    cmdClear();
}

void frmAMSRegister::Clear_Asset_Data()
{
    // The company box is in neither list, so a clear keeps the company and the next asset is
    // entered under it. A box added to the pages must be added to one of these lists, or its old
    // value would go out with the next asset saved.
    for (const char* box : {"cboAssetID", "cboAssetGroup", "cboAssetType", "cboAssetClass", "cboManufacturer",
                            "cboModel", "cboSupplier", "cboClient", "cboDepartment", "cboLocation", "cboAccountCode",
                            "cboPurchaseDate", "cboWarrantyFrom", "cboWarrantyTo", "cboDriver", "cboInsurer"})
        ctl<ComboBox>(this, QString::fromLatin1(box))->Clear();
    for (const char* box : {"cboAssetDescr", "cboInsureDue", "cboRoadTaxDue", "txtSerialNo", "txtRFIDNo",
                            "txtPurchaseCost", "txtLoadHeight", "txtLoadDepth", "txtLoadWidth", "txtLoadWeight",
                            "txtLoadUnit", "txtInsureAmt", "txtRoadTax", "txtSafetyNote", "txtRemark"})
        controls::setText(findControl(this, QString::fromLatin1(box)), QString());
    resetStatusList();
    // Comes after the list is rebuilt, since ACTIVE has to be in it to be found; it makes that the
    // status a new asset starts with.
    Find_In_List(QStringLiteral("ACTIVE"), cboStatus);
    Load_Asset_Picture(imgPhoto, QString());
}
