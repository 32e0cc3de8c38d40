// The QA screen's frame: layout, mode and option, the client and item entry, the filter
// list, Get, Clear and the hold or release command.

#include "inbound/frmQAMaintain.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/OptionButton.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/Numbering.h"
#include "framework/OnlineHelp.h"
#include "framework/Products.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

#include <QCoreApplication>
#include <QLocale>

namespace inbound {

namespace {

// Separates the arguments in the stored procedure calls, which are built as plain text. The
// procedures take them by position, so an unused argument is still sent as an empty text and never
// dropped.
const QString kQaComma = QStringLiteral(", ");

// Puts the application title on each message box of this file. The button code is passed back,
// though the calls here only inform and ignore it.
int qaBox(const QString& text, int style)
{
    return platform::ui().msgBox(text, style, g_sAppTitle);
}

// Formats a value as a character argument for a procedure call. Numeric arguments bypass it and go
// to Sql_Value with "N" instead.
QString qaText(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// The filter tabs: caption, key (the filter kind) and Tag (the pallet field listed).
struct FilterTab {
    const char* caption;
    const char* key;
    const char* tag;
};
// The order here is the order of the tabs, numbered from 1. The third entry, for example, becomes
// tab 3: its Tag lot_no goes to pallet_field_get to list the filter values, while its key LOT goes
// to qa_get_pallet_detail as the kind of filter. Both must therefore stay names that those
// procedures know.
const FilterTab kFilterTabs[] = {
    {"Receipt No", "RECEIPT", "order_no"}, {"Reference", "REF", "ref_no"},        {"Lot #", "LOT", "lot_no"},
    {"Batch #", "BATCH", "batch_no"},      {"Expiry Date", "EXPIRY", "expiry_date"}, {"Prodn Date", "MFGDATE", "prod_date"},
    {"Item Color", "COLOR", "item_color"}, {"Item Size", "SIZE", "item_size"},     {"Item Class", "CLASS", "item_class"},
};

// The product block's caption-and-value pairs shown for a held or released product.
const std::pair<const char*, const char*> kProductPairs[] = {
    {"lblChangedBy", "txtChangedBy"},
    {"lblChangedDate", "txtChangedDate"},
    {"lblQARefNo", "txtQARefNo"},
    {"lblBlockedRemarks", "txtBlockedRemarks"},
};

// Turns a database date into display text, or an empty text when the value is no valid date. The C
// locale keeps English month names whatever the user's settings: 5 March 2024 14:05 becomes "05
// Mar 2024 02:05 pm".
QString qaDateTime(const QVariant& value)
{
    const QDateTime when = vb::CDate(value);
    return when.isValid() ? QLocale::c().toString(when, QStringLiteral("dd MMM yyyy hh:mm ap")) : QString();
}

} // namespace

// The controls must exist first, because connectEvents works through the pointers that
// declareControls_ fills in.
frmQAMaintain::frmQAMaintain() : Screen(QStringLiteral("frmQAMaintain"), 11400, 8040)
{
    declareControls_();
    connectEvents();
}

// Builds the controls from one table, then keeps pointers to those used often, adds the filter
// tabs and sets locks and length limits. Controls without a member pointer are looked up by name
// where needed, so renaming one here means changing those strings too.
void frmQAMaintain::declareControls_()
{
    using namespace controls;
    // A row that names a frame is placed inside it, and its position counts from the frame's
    // corner: txtQARefNo at 600 lies within frameProduct, which itself starts at 900. The release
    // wording is the starting state, and Form_Activate replaces it for a hold. cmdOnhold has no
    // caption here because Set_QA_Option composes it.
    declareControls(this, {
        {Kind::Label, "lblClient", "Client", 120, 165, 900, 255},
        {Kind::ComboBox, "cboClient", "", 1080, 120, 1800, 315},
        {Kind::Label, "lblItem", "Item", 3060, 165, 660, 255},
        {Kind::ComboBox, "cboItem", "", 3780, 120, 1800, 315},
        {Kind::TextBox, "txtItem", "", 5640, 120, 5520, 315, QString(), -1, NoTabStop},
        {Kind::OptionButton, "optProduct", "Product Master Status", 1080, 510, 2700, 315},
        {Kind::OptionButton, "optLocation", "Location Pallets Status", 3780, 510, 2700, 315},

        {Kind::Frame, "frameProduct", "Product QA Status", 120, 900, 11160, 1080},
        {Kind::Label, "lblCurrentGrade", "Current Grade", 120, 285, 1320, 255, "frameProduct"},
        {Kind::TextBox, "txtCurrentGrade", "", 1500, 240, 900, 315, "frameProduct", -1, NoTabStop},
        {Kind::Label, "lblChangedBy", "Onhold By", 2640, 285, 1320, 255, "frameProduct"},
        {Kind::TextBox, "txtChangedBy", "", 4020, 240, 1800, 315, "frameProduct", -1, NoTabStop},
        {Kind::Label, "lblChangedDate", "Onhold Date", 6000, 285, 1320, 255, "frameProduct"},
        {Kind::TextBox, "txtChangedDate", "", 7380, 240, 2400, 315, "frameProduct", -1, NoTabStop},
        {Kind::Label, "lblQARefNo", "Onhold Ref #", 120, 645, 1500, 255, "frameProduct"},
        {Kind::TextBox, "txtQARefNo", "", 1680, 600, 1800, 315, "frameProduct", -1, NoTabStop},
        {Kind::Label, "lblBlockedRemarks", "Onhold Remarks", 3660, 645, 1620, 255, "frameProduct"},
        {Kind::TextBox, "txtBlockedRemarks", "", 5340, 600, 5640, 315, "frameProduct", -1, NoTabStop},

        {Kind::Label, "lblNewQARefNo", "Release Ref No", 120, 2145, 1500, 255},
        {Kind::TextBox, "txtNewQARefNo", "", 1680, 2100, 1800, 315},
        {Kind::Label, "lblNewBlockedRemarks", "Release Remarks", 3660, 2145, 1620, 255},
        {Kind::TextBox, "txtNewBlockedRemarks", "", 5340, 2100, 3180, 315},
        {Kind::CommandButton, "cmdOnhold", "", 8640, 2040, 2640, 435},

        {Kind::Frame, "frameLocation", "Location Pallets", 120, 2580, 11160, 5340},
        {Kind::TabStrip, "tabReqKey", "", 120, 240, 10920, 375, "frameLocation"},
        {Kind::Label, "lblReqAttribute", "Filter Value", 120, 735, 1200, 255, "frameLocation"},
        {Kind::ComboBox, "cboReqAttribute", "", 1380, 690, 2400, 315, "frameLocation"},
        {Kind::CommandButton, "cmdAll", "Select ALL", 7560, 660, 1620, 375, "frameLocation"},
        {Kind::CommandButton, "cmdNone", "UnSelect ALL", 9360, 660, 1620, 375, "frameLocation"},
        {Kind::FlexGrid, "Grid", "", 120, 1140, 10920, 3000, "frameLocation"},
        {Kind::Label, "lblMoveQty", "Release Qty", 120, 4305, 1380, 255, "frameLocation"},
        {Kind::TextBox, "txtRelQty", "", 1560, 4260, 1080, 315, "frameLocation", -1, AlignRight},
        {Kind::Label, "lblDestGrade", "Release Grade", 2820, 4305, 1500, 255, "frameLocation"},
        {Kind::ComboBox, "cboNewGrade", "", 4380, 4260, 900, 315, "frameLocation"},
        {Kind::Label, "lblWarehouse", "Warehouse", 120, 4665, 1380, 255, "frameLocation"},
        {Kind::ComboBox, "cboWarehouse", "", 1560, 4620, 1080, 315, "frameLocation"},
        {Kind::Label, "lblLocation", "Dest Location", 2820, 4665, 1500, 255, "frameLocation"},
        {Kind::ComboBox, "cboLocation", "", 4380, 4620, 1560, 315, "frameLocation"},
        {Kind::CommandButton, "cmdSelectedUpdate", "Update Row", 6120, 4560, 1320, 435, "frameLocation"},
    });
    // These lookups go by name and type, so they have to follow the table that creates the
    // controls.
    cboClient_ = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    cboItem_ = ctl<ComboBox>(this, QStringLiteral("cboItem"));
    txtItem_ = ctl<TextBox>(this, QStringLiteral("txtItem"));
    optProduct_ = ctl<OptionButton>(this, QStringLiteral("optProduct"));
    optLocation_ = ctl<OptionButton>(this, QStringLiteral("optLocation"));
    frameProduct_ = ctl<Frame>(this, QStringLiteral("frameProduct"));
    frameLocation_ = ctl<Frame>(this, QStringLiteral("frameLocation"));
    txtCurrentGrade_ = ctl<TextBox>(this, QStringLiteral("txtCurrentGrade"));
    txtNewQARefNo_ = ctl<TextBox>(this, QStringLiteral("txtNewQARefNo"));
    txtNewBlockedRemarks_ = ctl<TextBox>(this, QStringLiteral("txtNewBlockedRemarks"));
    cmdOnhold_ = ctl<CommandButton>(this, QStringLiteral("cmdOnhold"));
    tabReqKey_ = ctl<TabStrip>(this, QStringLiteral("tabReqKey"));
    cboReqAttribute_ = ctl<ComboBox>(this, QStringLiteral("cboReqAttribute"));
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    txtRelQty_ = ctl<TextBox>(this, QStringLiteral("txtRelQty"));
    cboNewGrade_ = ctl<ComboBox>(this, QStringLiteral("cboNewGrade"));
    cboWarehouse_ = ctl<ComboBox>(this, QStringLiteral("cboWarehouse"));
    cboLocation_ = ctl<ComboBox>(this, QStringLiteral("cboLocation"));

    // The counter is raised before use, so the first tab gets index 1.
    int index = 0;
    for (const FilterTab& f : kFilterTabs) {
        if (controls::Tab* tab =
                tabReqKey_->Tabs().Add(++index, QString::fromLatin1(f.key), QString::fromLatin1(f.caption)))
            tab->setTag(QString::fromLatin1(f.tag));
    }
    // These boxes only display what the server returned and are locked against typing.
    for (const char* name : {"txtItem", "txtCurrentGrade", "txtChangedBy", "txtChangedDate", "txtQARefNo",
                             "txtBlockedRemarks"})
        Set_Control_Locked(ctl<TextBox>(this, QString::fromLatin1(name)), true, 0);
    // Qt lets an auto-default button in a dialog answer the Enter key. Switching that off keeps
    // Enter in an entry field from starting a hold or release by accident.
    for (const char* name : {"cmdOnhold", "cmdAll", "cmdNone", "cmdSelectedUpdate"})
        ctl<CommandButton>(this, QString::fromLatin1(name))->setAutoDefault(false);
    txtNewQARefNo_->setMaxLength(30);
    txtNewBlockedRemarks_->setMaxLength(255);
}

// Wires the controls to their handlers. The lookups fill their lists when a list is dropped down,
// so each one uses the client, item or warehouse entered at that moment.
void frmQAMaintain::connectEvents()
{
    using controls::ComboBox;
    using controls::CommandButton;
    stock::upperCaseTyping({cboClient_, cboItem_, cboLocation_});
    // Records that the client text has changed since the last lookup, which decides below whether
    // that text is used as a search code.
    connect(cboClient_, &ComboBox::Change, this, [this] { clientTyped_ = true; });
    // With the flag unset, the present client is cleared and the lookup runs with an empty code,
    // so the old choice does not narrow the list. If the user has just typed "AB", the lookup gets
    // "AB". The flag is reset after setText, so a Change raised by that call does not count as
    // typing.
    stock::lookUpOnDropDown(cboClient_, [this] {
        if (!clientTyped_)
            cboClient_->setText(QString());
        clientTyped_ = false;
        QString code = cboClient_->Text();
        Client_Help(cboClient_, code, QStringLiteral("CODE"), nullptr, false);
    });
    connect(cboClient_, &ComboBox::LostFocus, this, &frmQAMaintain::cboClient_LostFocus);
    // The item lookup is tied to the current client and is also handed txtItem_, the description
    // box.
    stock::lookUpOnDropDown(cboItem_, [this] {
        QString item = cboItem_->Text();
        Item_Help(cboItem_, clientCode(), item, QStringLiteral("M2"), QStringLiteral("ACTIVE"), txtItem_, QString());
    });
    connect(cboItem_, &ComboBox::LostFocus, this, &frmQAMaintain::cboItem_LostFocus);
    connect(optLocation_, &controls::OptionButton::Click, this, [this] { Set_QA_Option(QStringLiteral("LOCATION")); });
    connect(optProduct_, &controls::OptionButton::Click, this, [this] { Set_QA_Option(QStringLiteral("PRODUCT")); });
    connect(tabReqKey_, &controls::TabStrip::Click, this, &frmQAMaintain::tabReqKey_Click);
    connect(cmdOnhold_, &CommandButton::Click, this, &frmQAMaintain::cmdOnhold_Click);
    connect(controls::ctl<CommandButton>(this, QStringLiteral("cmdAll")), &CommandButton::Click, this,
            &frmQAMaintain::cmdAll_Click);
    connect(controls::ctl<CommandButton>(this, QStringLiteral("cmdNone")), &CommandButton::Click, this,
            &frmQAMaintain::cmdNone_Click);
    connect(controls::ctl<CommandButton>(this, QStringLiteral("cmdSelectedUpdate")), &CommandButton::Click, this,
            &frmQAMaintain::cmdSelectedUpdate_Click);
    connect(Grid_, &controls::FlexGrid::Click, this, &frmQAMaintain::Grid_Click);
    connect(Grid_, &controls::FlexGrid::DblClick, this, &frmQAMaintain::Grid_DblClick);
    connect(txtRelQty_, &controls::TextBox::LostFocus, this, &frmQAMaintain::txtRelQty_LostFocus);
    stock::lookUpOnDropDown(cboNewGrade_, [this] { Parameter_Help(QStringLiteral("GRADE"), cboNewGrade_); });
    stock::lookUpOnDropDown(cboWarehouse_, [this] {
        Popup_Help_List(QStringLiteral("WAREHOUSE"), cboWarehouse_, cboWarehouse_->Text(), QString(), QString());
    });
    // The location lookup takes the warehouse as well as the location text, so the warehouse
    // should be settled first.
    stock::lookUpOnDropDown(cboLocation_, [this] {
        Popup_Help_List(QStringLiteral("LOCATION"), cboLocation_, cboWarehouse_->Text(), cboLocation_->Text(),
                        QString());
    });
    // The limit of 20 characters is applied again at each change of the text.
    connect(cboLocation_, &ComboBox::Change, this, [this] { stock::capLength(cboLocation_, 20); });
    connect(cboLocation_, &ComboBox::LostFocus, this, &frmQAMaintain::cboLocation_LostFocus);
}

// ---- load, activation, mode and option --------------------------------------------------

void frmQAMaintain::loadScreen()
{
    Show_Current_Client(cboClient_);
    Combo_Show_Value(cboWarehouse_, g_sClientWarehouse);
    // Only users with access level 50 or higher may change the warehouse; at level 49 it stays
    // fixed on the client warehouse set just above.
    Set_Control_Enabled(cboWarehouse_, g_oLogin->AccessLvl() >= 50, 0);
    // Only the exact value "Y" turns this on; a missing setting or a lower-case "y" leaves it off.
    multiRelease_ = Get_System_Config_Value(QStringLiteral("QA_MULTIREL"), QString()).toString() == u"Y";
    // Form_Activate repeats this call after setting mode_, because the command's caption contains
    // the mode.
    Set_QA_Option(QStringLiteral("LOCATION"));
    // Comes after Show_Current_Client, so that filling in the client does not count as typing.
    clientTyped_ = false;
    // Arms the part of Form_Activate that runs once for each load.
    firstActivation_ = true;
}

// On the first activation after loading, fixes the mode and adapts everything that depends on it.
// The mode has to be set first, since the labels, the grid layout and the command caption are all
// derived from it.
void frmQAMaintain::Form_Activate()
{
    Screen::Form_Activate();
    // Returning to the screen later must not reset the option or empty the product block while the
    // user is working.
    if (!firstActivation_)
        return;
    // Any Tag other than "g_fQAOnhold", an empty one included, gives the release mode.
    mode_ = Tag() == u"g_fQAOnhold" ? QStringLiteral("ONHOLD") : QStringLiteral("RELEASE");
    auto caption = [this](const char* label, const QString& text) {
        controls::ctl<controls::Label>(this, QString::fromLatin1(label))->setCaption(text);
    };
    if (mode_ == u"ONHOLD") {
        for (const char* label : {"lblQARefNo", "lblNewQARefNo"})
            caption(label, Translate(QStringLiteral("Onhold Ref No")));
        for (const char* label : {"lblBlockedRemarks", "lblNewBlockedRemarks"})
            caption(label, Translate(QStringLiteral("Onhold Remarks")));
        caption("lblMoveQty", Translate(QStringLiteral("QA Hold Qty")));
        caption("lblDestGrade", Translate(QStringLiteral("QA Hold Grade")));
        // A hold has just one target grade, QA, so the box is filled and disabled. sendPallets
        // reads the grade back from this box, so the text is a working value and not mere
        // decoration.
        Set_Control_Enabled(cboNewGrade_, false, 0);
        cboNewGrade_->setText(QStringLiteral("QA"));
    } else {
        for (const char* label : {"lblQARefNo", "lblNewQARefNo"})
            caption(label, Translate(QStringLiteral("Release Ref No")));
        for (const char* label : {"lblBlockedRemarks", "lblNewBlockedRemarks"})
            caption(label, Translate(QStringLiteral("Release Remarks")));
    }
    // Has to follow the choice of mode, which selects the grid layout.
    Set_QA_Grid_Title();
    Set_QA_Option(QStringLiteral("LOCATION"));
    resetProductBlock();
    firstActivation_ = false;
}

// Loads the column layout for the current mode; a mode other than RELEASE gets the hold layout.
// Other code addresses the grid by column number, so a change to either layout affects sendPallets
// as well.
void frmQAMaintain::Set_QA_Grid_Title()
{
    Load_Grid_Title(mode_.toUpper() == u"RELEASE" ? QStringLiteral("QAMNTREL") : QStringLiteral("QAMNTHOLD"), 5,
                    *Grid_, nullptr, QString());
}

// Switches the screen between pallets and product. Any option other than "LOCATION" counts as
// product, and cmdOnhold_Click later reads the choice back from optLocation_.
void frmQAMaintain::Set_QA_Option(const QString& option)
{
    const bool location = option == u"LOCATION";
    optLocation_->setValue(location);
    optProduct_->setValue(!location);
    // In Qt a child that was disabled by itself stays disabled when its parent is enabled again.
    // The controls listed here must therefore be switched in both directions along with their
    // frame.
    for (QWidget* w : {static_cast<QWidget*>(frameLocation_), controls::findControl(this, QStringLiteral("cmdAll")),
                       controls::findControl(this, QStringLiteral("cmdNone")), static_cast<QWidget*>(Grid_)})
        w->setEnabled(location);
    frameProduct_->setEnabled(!location);
    for (const char* name : {"lblCurrentGrade", "txtCurrentGrade", "lblChangedBy", "txtChangedBy", "lblChangedDate",
                             "txtChangedDate", "lblQARefNo", "txtQARefNo", "lblBlockedRemarks", "txtBlockedRemarks"})
        controls::findControl(this, QString::fromLatin1(name))->setEnabled(!location);
    // The caption is composed from mode_ at this moment, so a later change of mode needs another
    // call.
    cmdOnhold_->setCaption(location ? Translate(mode_) + QStringLiteral(" Location Pallets")
                                    : Translate(QStringLiteral("&")) + mode_ + QStringLiteral(" Product"));
}

// ---- client and item ---------------------------------------------------------------------

QString frmQAMaintain::clientCode() const
{
    return vb::Trim(cboClient_->Text());
}

QString frmQAMaintain::itemCode() const
{
    return vb::Trim(cboItem_->Text());
}

// Sends the focus back when the client is empty or is not found in the entries of the combo's own
// list. No database query is made here.
void frmQAMaintain::cboClient_LostFocus()
{
    if (clientCode().isEmpty()) {
        qaBox(QStringLiteral("Error! Client must be provided."), platform::vbExclamation);
        Set_Focus(cboClient_);
    } else if (Find_List_Index(cboClient_->Text(), cboClient_, true) < 0) {
        qaBox(QStringLiteral("Error! Invalid Client."), platform::vbExclamation);
        Set_Focus(cboClient_);
    }
}

// An empty item may be left, because Load_QA_Detail refuses it later. Otherwise the item must
// exist for the current client before its description and filter values are loaded.
void frmQAMaintain::cboItem_LostFocus()
{
    if (itemCode().isEmpty())
        return;
    if (!Matching_Product_Exists(clientCode(), itemCode())) {
        qaBox(QStringLiteral("Error! Item '") + itemCode() + QStringLiteral("' is not a valid product for ")
                  + clientCode() + QStringLiteral("."),
              platform::vbExclamation);
        Set_Focus(cboItem_);
        return;
    }
    // A typed item shows its description as a chosen one does.
    txtItem_->setText(Get_Product_Description(clientCode(), itemCode()));
    // The filter values belong to one item, so they are listed again as if the tab had been
    // clicked.
    tabReqKey_Click();
}

// Refills the filter values for the selected tab. Values of the previous tab are removed first, so
// the list is empty when the client or the item is missing.
void frmQAMaintain::tabReqKey_Click()
{
    controls::Tab* selected = tabReqKey_->SelectedItem();
    const QString field = selected ? selected->Tag() : QString();
    cboReqAttribute_->Clear();
    if (!clientCode().isEmpty() && !itemCode().isEmpty())
        ComboList(cboReqAttribute_, field, clientCode(), itemCode());
}

// A failed call is in the error log already (ExecuteSQL); the list then stays empty.
void frmQAMaintain::ComboList(controls::ComboBox* list, const QString& field, const QString& client,
                              const QString& item)
{
    list->Clear();
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("pallet_field_get ") + qaText(field) + kQaComma + qaText(client) + kQaComma + qaText(item));
    // The null test covers a failed call, and the Eof test covers an empty result. Only the first
    // column is used.
    for (; rs && !rs->Eof(); rs->MoveNext())
        list->AddItem(vb::CStr(rs->Fields(0)));
}

// ---- Get and Clear ---------------------------------------------------------------------------

void frmQAMaintain::cmdGet()
{
    // Lets waiting events, such as a lost-focus handler, run before the entries are read.
    vb::DoEvents();
    Load_QA_Detail();
}

// Empties and hides the held or released details, while the current grade is emptied but stays
// visible. Load_QA_Detail calls it before each query, because it shows the pairs again only for a
// product with such details.
void frmQAMaintain::resetProductBlock()
{
    txtCurrentGrade_->setText(QString());
    for (const auto& [label, value] : kProductPairs) {
        controls::findControl(this, QString::fromLatin1(label))->setVisible(false);
        QWidget* box = controls::findControl(this, QString::fromLatin1(value));
        controls::setText(box, QString());
        box->setVisible(false);
    }
}

// Reads the product's status first and then its pallets, whichever option is chosen.
// cmdOnhold_Click also ends here through cmdGet, so the screen shows the server's state after a
// command.
void frmQAMaintain::Load_QA_Detail()
{
    const QString client = clientCode();
    const QString item = itemCode();
    if (item.isEmpty()) {
        Show_Message(QStringLiteral("Please specify require item code"), QString(), platform::vbInformation);
        return;
    }
    // One row remains, the heading. The old pallets are gone before the queries run, so they are
    // not left beside a new item.
    Grid_->setRows(1);
    resetProductBlock();
    framework::WaitCursor wait;
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("exec qa_get_product_detail ") + qaText(client) + kQaComma + qaText(item));
    if (rs && !rs->Eof()) {
        // Reads through the recordset by reference and may be used only until rs is reset.
        auto field = [&rs](const char* column) { return rs->Text(QString::fromLatin1(column)); };
        const QString grade = field("default_grade");
        txtCurrentGrade_->setText(grade);
        // The two cases exclude each other through the grade. Grade "A" with a released_by entry
        // shows the release details; grade "QA" with a pre_qa_grade of "A" shows the hold details.
        // Grade "QA" with a blank pre_qa_grade shows neither, and the block stays hidden.
        const bool released = grade != u"QA" && !vb::Trim(field("released_by")).isEmpty();
        const bool held = grade == u"QA" && !vb::Trim(field("pre_qa_grade")).isEmpty();
        if (released || held) {
            // Captions and values are matched to kProductPairs by position: person, date,
            // reference, remarks. All of these lists must keep the same order and length.
            const QStringList captions =
                released ? QStringList{Translate(QStringLiteral("Released By")), Translate(QStringLiteral("Release Date")),
                                       Translate(QStringLiteral("Release Ref #")),
                                       Translate(QStringLiteral("Release Remarks"))}
                         : QStringList{QStringLiteral("Onhold By"), QStringLiteral("Onhold Date"),
                                       QStringLiteral("Onhold Ref #"), QStringLiteral("Onhold Remarks")};
            const QStringList values =
                released ? QStringList{field("released_by"), qaDateTime(rs->Fields(QStringLiteral("released_date"))),
                                       field("rel_ref_no"), field("released_remarks")}
                         : QStringList{field("blocked_by"), qaDateTime(rs->Fields(QStringLiteral("blocked_date"))),
                                       field("qa_ref_no"), field("blocked_remarks")};
            int i = 0;
            for (const auto& [label, value] : kProductPairs) {
                auto* l = controls::ctl<controls::Label>(this, QString::fromLatin1(label));
                l->setCaption(captions.at(i));
                l->setVisible(true);
                QWidget* box = controls::findControl(this, QString::fromLatin1(value));
                // The index moves on only here, after the caption and the value of the pair have
                // both used it.
                controls::setText(box, values.at(i++));
                box->setVisible(true);
            }
        }
    }
    // Releases the first result before events are processed and the grid runs its own query.
    rs.reset();
    vb::DoEvents();
    controls::Tab* tab = tabReqKey_->SelectedItem();
    // The last two arguments are the filter kind and its value: with the Lot # tab and "L1"
    // entered, they are LOT and L1. Without a selected tab the kind is sent as an empty text.
    Load_Grid(*Grid_, QStringLiteral("exec qa_get_pallet_detail ") + qaText(mode_) + kQaComma + qaText(client) + kQaComma + qaText(item)
                          + kQaComma + qaText(QString()) + kQaComma + qaText(tab ? tab->Key() : QString()) + kQaComma
                          + qaText(cboReqAttribute_->Text()));
    // The remembered row, quantity and location belonged to the previous grid contents. Row 0 is
    // the heading, so it can stand for no clicked row.
    clickedRow_ = 0;
    availableQty_ = 0;
    rowLocation_.clear();
}

// Prepares for the next item. The client and the chosen option are kept, and the focus goes to the
// item.
void frmQAMaintain::cmdClear()
{
    Grid_->setRows(1);
    cboItem_->Clear();
    resetProductBlock();
    txtNewQARefNo_->setText(QString());
    txtNewBlockedRemarks_->setText(QString());
    Set_Focus(cboItem_);
}

void frmQAMaintain::cmdHelp()
{
    Show_Online_Help(QStringLiteral("QA MODULE"));
}

// ---- the command ---------------------------------------------------------------------------

void frmQAMaintain::cmdOnhold_Click()
{
    const QString client = clientCode();
    const QString item = itemCode();
    const bool pallets = optLocation_->Value();
    // The heading counts as a row, so fewer than 2 rows means that no pallet is listed. This check
    // comes before the numbering, so no reference is drawn for an empty grid.
    if (pallets && Grid_->Rows() < 2) {
        qaBox(QStringLiteral("Error! No pallet to process."), platform::vbExclamation);
        return;
    }
    // A blank reference is filled from the warehouse's own sequence for holds or for releases. The
    // number stays in the box, so a following command uses it again until it is changed or
    // cmdClear empties it.
    if (vb::Trim(txtNewQARefNo_->Text()).isEmpty())
        txtNewQARefNo_->setText(Get_Next_Seq(g_sClientWarehouse,
                                             mode_.toUpper() == u"ONHOLD" ? QStringLiteral("QA_ONHOLD")
                                                                          : QStringLiteral("QA_RELEASE"),
                                             QString()));
    const QString reference = vb::Trim(txtNewQARefNo_->Text());
    const QString remarks = vb::Trim(txtNewBlockedRemarks_->Text());
    // Still possible when the numbering returned nothing; no command is sent without a reference.
    if (reference.isEmpty()) {
        qaBox(QStringLiteral("Please specify QA Ref No."), platform::vbCritical);
        Set_Focus(txtNewQARefNo_);
        return;
    }
    if (!pallets) {
        // Declared outside the inner block, so the block can end the wait cursor before the
        // message box opens.
        StatusRow status;
        {
            framework::WaitCursor wait;
            // Both product procedures take the same arguments in the same order, so only the name
            // depends on the mode.
            const QString call = mode_.toUpper() == u"ONHOLD" ? QStringLiteral("exec qa_onhold_product_item ")
                                                              : QStringLiteral("exec qa_release_product_item ");
            std::unique_ptr<platform::Recordset> rs =
                ExecuteSQL(call + qaText(client) + kQaComma + qaText(item) + kQaComma + qaText(g_oLogin->User_ID()) + kQaComma + qaText(QString())
                           + kQaComma + qaText(reference) + kQaComma + qaText(remarks) + kQaComma + qaText(QString()));
            // A failed call and an empty result both become status -1, which the test below shows
            // as an error.
            if (rs && !rs->Eof())
                status = StatusRow::read(*rs);
            else
                status = {-1, QStringLiteral("The server gave no answer. Please try again."), QString()};
        }
        // A refusal must not read as success.
        qaBox(status.sqlmsg, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
    } else {
        sendPallets(reference, remarks);
    }
    // Runs after a refusal too, so the display follows what the server holds and not what was
    // asked for.
    cmdGet();
}

// Sends one procedure call for each marked pallet and collects the refusals. No transaction is
// opened around the loop, so rows accepted earlier are not undone here when a later one is
// refused.
void frmQAMaintain::sendPallets(const QString& reference, const QString& remarks)
{
    framework::WaitCursor wait;
    // The panel shows each row's answer during the loop; its earlier text is put back afterwards.
    const QString kept = mainPanelText(2);
    const bool hold = mode_.toUpper() == u"ONHOLD";
    // Used only for a hold. A release takes the grade from column 9 of each row, so pallets in one
    // run can get different grades.
    const QString grade = cboNewGrade_->Text();
    QStringList refused;
    // Starts at 1 to pass over the heading row.
    for (int row = 1; row < Grid_->Rows(); ++row) {
        // Only a "Y" in column 0 marks a row for processing.
        if (Grid_->TextMatrix(row, 0) != u"Y")
            continue;
        auto cell = [this, row](int col) { return Grid_->TextMatrix(row, col); };
        // The server gets the pallet number with the suffix, while the refusal message below names
        // it without, as the grid shows it.
        const QString pallet = qaText(cell(4) + g_sPalletSuffix);
        const QString qty = Sql_Value(cell(7), QStringLiteral("N"));
        // The two procedures order their arguments differently. After the remarks, a hold sends
        // grade, quantity, column 2 and column 10; a release sends an empty text, column 9,
        // quantity, column 2 and column 10. The fourth argument is empty for a hold but the grid
        // row number for a release, so row 3 sends 3.
        const QString call =
            hold ? QStringLiteral("exec qa_onhold_pallet_item2 ") + qaText(g_oLogin->User_ID()) + kQaComma + qaText(cell(1))
                       + kQaComma + pallet + kQaComma + qaText(QString()) + kQaComma + qaText(reference) + kQaComma + qaText(remarks) + kQaComma
                       + qaText(grade) + kQaComma + qty + kQaComma + qaText(cell(2)) + kQaComma + qaText(cell(10)) + kQaComma + qaText(QString())
                 : QStringLiteral("exec qa_release_pallet_item2 ") + qaText(g_oLogin->User_ID()) + kQaComma + qaText(cell(1))
                       + kQaComma + pallet + kQaComma + Sql_Value(row, QStringLiteral("N")) + kQaComma + qaText(reference)
                       + kQaComma + qaText(remarks) + kQaComma + qaText(QString()) + kQaComma + qaText(cell(9)) + kQaComma + qty + kQaComma
                       + qaText(cell(2)) + kQaComma + qaText(cell(10));
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
        // No answer is treated like a refusal, so the pallet appears in the closing message.
        const StatusRow status = rs && !rs->Eof()
                                     ? StatusRow::read(*rs)
                                     : StatusRow{-1, QStringLiteral("The server gave no answer."), QString()};
        setMainPanelText(2, status.sqlmsg);
        if (status.sqlstatus < 0)
            refused << QStringLiteral("Pallet %1: %2").arg(cell(4), status.sqlmsg);
    }
    setMainPanelText(2, kept);
    // The loop goes on past a refused row; the refused rows are named together after it.
    if (!refused.isEmpty()) {
        // The wait cursor of this method is still active here, so the normal one is put back while
        // the user reads the box.
        framework::NormalCursor normal;
        qaBox(Translate(QStringLiteral("These pallets were not processed:")) + QStringLiteral("\n\n")
                  + refused.join(u'\n'),
              platform::vbCritical);
    }
}

// Makes the screen available under its name. Each request builds a new frmQAMaintain, and nothing
// here keeps or deletes it.
void registerQAMaintainScreen()
{
    forms::registerForm(QStringLiteral("frmQAMaintain"), [] { return new frmQAMaintain; });
}

} // namespace inbound
