// Customer and supplier item codes, partner first. The list, the Get, the save and the
// delete go to the mode's own procedures; the screen keeps nothing between calls.

#include "products/frmProductPartner.h"

#include "config/CallText.h"
#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportRunner.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "products/PartnerCodes.h"

#include <QApplication>

using namespace controls;
using config::C;

// Builds the screen in three steps that depend on each other: the control table is declared, the
// controls used often are looked up by name into members, and then the events are connected
// through those members. The captions given here use the customer wording; Set_Partner_Mode later
// rewrites the partner labels to match the mode.
frmProductPartner::frmProductPartner() : Screen(QStringLiteral("frmProductPartner"), 11160, 7860)
{
    setCaption(QStringLiteral("Customer Product Code Maintenance"));
    setupPosition_ = QStringLiteral("CENTRE");
    // A row's last name is its container, and each container stands above the controls placed in
    // it. The boxes picQAflag and picLeadTime have the same position and size on purpose:
    // Set_Partner_Mode shows one and hides the other, so a change to the place of one has to be
    // made to both.
    QList<ControlDecl> d = {
        {Kind::Frame, "fraHeader", "", 120, 60, 10920, 780},
        {Kind::Label, "lblClient", "Client", 120, 345, 900, 255, "fraHeader"},
        {Kind::ComboBox, "cboClient", "", 1080, 300, 1800, 315, "fraHeader"},
        {Kind::Label, "lblOwnerCode", "Customer", 3120, 345, 1200, 255, "fraHeader"},
        {Kind::ComboBox, "cboCustomer", "", 4380, 300, 1800, 315, "fraHeader"},
        {Kind::Frame, "fraEntry", "", 120, 900, 10920, 1980},
        {Kind::Label, "lblProduct", "Product ID", 120, 345, 1920, 255, "fraEntry"},
        {Kind::ComboBox, "cboProduct", "", 2100, 300, 2280, 315, "fraEntry"},
        {Kind::Label, "lblDescription", "Product Description", 4560, 345, 2880, 255, "fraEntry"},
        {Kind::TextBox, "txtDescription", "", 7500, 300, 3300, 315, "fraEntry"},
        {Kind::Label, "lblOwnerItem", "Customer Product ID", 120, 735, 1920, 255, "fraEntry"},
        {Kind::TextBox, "txtXref", "", 2100, 690, 2280, 315, "fraEntry"},
        {Kind::Label, "lblXrefDescr", "Customer Product Description", 4560, 735, 2880, 255, "fraEntry"},
        {Kind::TextBox, "txtXrefDescr", "", 7500, 690, 3300, 315, "fraEntry"},
        {Kind::Label, "lblCurrency", "Currency", 120, 1125, 1920, 255, "fraEntry"},
        {Kind::ComboBox, "cboCurrency", "", 2100, 1080, 1200, 315, "fraEntry"},
        {Kind::Label, "lblUnitPrice", "Unit Price", 3420, 1125, 1140, 255, "fraEntry"},
        {Kind::TextBox, "txtUnitPrice", "", 4620, 1080, 1500, 315, "fraEntry", -1, AlignRight},
        {Kind::PictureBox, "picQAflag", "", 6360, 1050, 4440, 375, "fraEntry"},
        {Kind::Label, "lblQAflag", "QA Flag", 0, 75, 1440, 255, "picQAflag"},
        {Kind::ComboBox, "cboQAflag", "", 1500, 30, 1500, 315, "picQAflag"},
        {Kind::PictureBox, "picLeadTime", "", 6360, 1050, 4440, 375, "fraEntry"},
        {Kind::Label, "lblLeadTime", "Leadtime (days)", 0, 75, 1440, 255, "picLeadTime"},
        {Kind::TextBox, "txtLeadTime", "", 1500, 30, 1200, 315, "picLeadTime", -1, AlignRight},
        {Kind::Label, "lblMaker", "User ID", 120, 1515, 1920, 255, "fraEntry"},
        {Kind::TextBox, "txtMaker", "", 2100, 1470, 1500, 315, "fraEntry", -1, Locked},
        {Kind::Label, "lblLastUpdate", "Updated", 3720, 1515, 840, 255, "fraEntry"},
        {Kind::TextBox, "txtLastUpdate", "", 4620, 1470, 2400, 315, "fraEntry", -1, Locked},
        {Kind::CommandButton, "cmdNext", "Next Item", 9240, 1440, 1560, 375, "fraEntry"},
        {Kind::FlexGrid, "Grid", "", 120, 3000, 10920, 4740},
    };
    // Has to run before the look-ups below, which find the controls by the names declared in the
    // table.
    declareControls(this, d);
    cboClient_ = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    cboCustomer_ = ctl<ComboBox>(this, QStringLiteral("cboCustomer"));
    cboProduct_ = ctl<ComboBox>(this, QStringLiteral("cboProduct"));
    cboCurrency_ = ctl<ComboBox>(this, QStringLiteral("cboCurrency"));
    cboQAflag_ = ctl<ComboBox>(this, QStringLiteral("cboQAflag"));
    txtXref_ = ctl<TextBox>(this, QStringLiteral("txtXref"));
    grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));

    auto upperCase = [](int& keyAscii) { config::upperCaseKey(keyAscii); };
    for (ComboBox* code : {cboClient_, cboCustomer_, cboProduct_})
        connect(code, &ComboBox::KeyPress, this, upperCase);
    connect(txtXref_, &TextBox::KeyPress, this, upperCase);
    connect(txtXref_, &TextBox::Change, this, &frmProductPartner::txtXref_Change);
    // Records that the client box changed since the flag was last reset. cboClient_DropDown reads
    // it to decide whether the box's text is a search text or an old choice.
    connect(cboClient_, &ComboBox::Change, this, [this] { m_bClientTyped = true; });
    connect(cboClient_, &ComboBox::DropDown, this, &frmProductPartner::cboClient_DropDown);
    connect(cboCustomer_, &ComboBox::DropDown, this, &frmProductPartner::cboCustomer_DropDown);
    connect(cboProduct_, &ComboBox::DropDown, this, &frmProductPartner::cboProduct_DropDown);
    connect(cboCurrency_, &ComboBox::DropDown, this, [this] {
        Parameter_Help(QStringLiteral("CURRENCY"), cboCurrency_);
        config::closeListAfterLookup(cboCurrency_);
    });
    connect(cboQAflag_, &ComboBox::DropDown, this, [this] {
        Parameter_Help(QStringLiteral("QA_FLAG"), cboQAflag_);
        config::closeListAfterLookup(cboQAflag_);
    });
    // Next Item empties the product entry and leaves the client, the partner and the list as they
    // are, so several items can be entered for one partner.
    connect(ctl<CommandButton>(this, QStringLiteral("cmdNext")), &CommandButton::Click, this,
            &frmProductPartner::Clear_Partner_Entry);
    connect(grid_, &FlexGrid::Click, this, &frmProductPartner::Grid_Click);
}

// The order matters: the mode must be known before Set_Partner_Mode picks labels and grid titles,
// and the typed flag is reset last because filling the client box can set it. The client shown
// first survives, as the cmdClear run by Set_Partner_Mode does not touch its text.
void frmProductPartner::loadScreen()
{
    Show_Current_Client(cboClient_);
    // The mode is the caption's first word in capitals: "Customer Product Code Maintenance" gives
    // "CUSTOMER". A change to the caption's first word therefore changes which procedures the
    // screen calls. The trim matters, since a leading space would make the first section empty.
    m_sMode = vb::Trim(Caption()).section(u' ', 0, 0).toUpper();
    Set_Partner_Mode();
    m_bClientTyped = false;
}

// Fits the labels, the shared picture box and the grid titles to the mode, then clears the screen.
// In an unknown mode the labels and titles stay as they were, but the clear still runs.
void frmProductPartner::Set_Partner_Mode()
{
    if (customer() || supplier()) {
        const QString word = customer() ? QStringLiteral("Customer") : QStringLiteral("Supplier");
        ctl<Label>(this, QStringLiteral("lblOwnerCode"))->setCaption(Translate(word));
        ctl<Label>(this, QStringLiteral("lblOwnerItem"))->setCaption(Translate(word + QStringLiteral(" Item Code")));
        findControl(this, QStringLiteral("picQAflag"))->setVisible(customer());
        findControl(this, QStringLiteral("picLeadTime"))->setVisible(supplier());
        // The title set is found by a key built from the mode, for example
        // "PRODUCTPARTNERCUSTOMER". Its columns have to keep the order that Grid_Click reads by
        // number.
        Load_Grid_Title(QStringLiteral("PRODUCTPARTNER") + m_sMode, 0, *grid_, nullptr, QString());
    }
    cmdClear();
}

// Gives the procedure for the current mode: 0 reads, 1 saves, 2 deletes. For example, procedure(1)
// in supplier mode is "supplier_item_xref_update". The index is not checked, so callers must stay
// within 0 to 2, and they must test for the empty name returned in an unknown mode.
QString frmProductPartner::procedure(int which) const
{
    static const char* const names[2][3] = {
        {"get_customer_product", "upd_customer_product", "delete_customer_product"},
        {"supplier_item_get", "supplier_item_xref_update", "supplier_item_xref_delete"}};
    // Without this test an unknown mode would fall through to row 0 and call the customer
    // procedures.
    if (!customer() && !supplier())
        return QString();
    return QString::fromLatin1(names[supplier() ? 1 : 0][which]);
}

// The focus moves after the message has been closed; with no widget given it is left to the
// caller.
void frmProductPartner::error(const QString& message, QWidget* focus)
{
    platform::ui().msgBox(message, platform::vbCritical, g_sAppTitle);
    if (focus)
        Set_Focus(focus);
}

// ---- the commands ---------------------------------------------------------------------------

void frmProductPartner::cmdClear()
{
    // Row 0 holds the titles, so one remaining row means an empty list. The remembered row goes
    // back to 0 with it, because it would otherwise point at a row that no longer exists.
    grid_->setRows(1);
    m_nRow = 0;
    Clear_Partner_Entry();
    cboClient_->setEnabled(true);
    cboProduct_->setEnabled(true);
    cboProduct_->setListIndex(-1);
    cboCustomer_->setListIndex(-1);
    Set_Focus(cboCustomer_);
}

void frmProductPartner::Clear_Partner_Entry()
{
    cboProduct_->setText(QString());
    config::clearFields(this, {"txtDescription", "txtUnitPrice", "txtXref", "txtXrefDescr", "txtMaker",
                               "txtLastUpdate"});
}

// Reads one item for the client, partner and product entered. Text made of spaces counts as
// missing.
void frmProductPartner::cmdGet()
{
    if (vb::Trim(cboClient_->Text()).isEmpty())
        return error(QStringLiteral("Please Specify Client."), cboClient_);
    if (vb::Trim(cboCustomer_->Text()).isEmpty())
        return error(QStringLiteral("Please Specify Customer."), cboCustomer_);
    // The client and partner were tested above, so the product is what can still fail here.
    // Check_Partner_Keys gives no focus for that case, which is why it is set here.
    if (!Check_Partner_Keys()) {
        Set_Focus(cboProduct_);
        return;
    }
    // Qt stacks override cursors, so this call needs its matching restore. The result is kept in a
    // variable so that the restore runs whether or not the item was found.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool found = Get_Partner_Item();
    QApplication::restoreOverrideCursor();
    Set_Focus(found ? static_cast<QWidget*>(txtXref_) : cboProduct_);
}

// Calls the read procedure with three arguments to get a single item; Load_Partner_Items calls the
// same procedure with two to get the partner's whole list. A false result tells cmdGet to return
// to the product box.
bool frmProductPartner::Get_Partner_Item()
{
    const QString name = procedure(0);
    if (name.isEmpty())
        return false;
    auto rs = ExecuteSQL(config::callText(name + u' ', {C(cboClient_->Text()), C(cboCustomer_->Text()),
                                                        C(cboProduct_->Text())}));
    // A missing record set and an empty one are both treated as not found, but only an existing
    // one can be closed.
    if (!rs || rs->Eof()) {
        if (rs)
            rs->Close();
        error(QStringLiteral("Product / Item not found!"));
        Clear_Partner_Entry();
        Set_Focus(cboProduct_);
        return false;
    }
    // The two read procedures name the partner's code and description differently, so the column
    // is chosen by mode. The columns read further down have the same names in both.
    txtXref_->setText(rs->Text(QLatin1String(customer() ? "XRef" : "supplier_item_no")));
    config::setField(this, QStringLiteral("txtXrefDescr"),
                     rs->Text(QLatin1String(customer() ? "Description" : "supplier_item_descr")));
    config::setField(this, QStringLiteral("txtDescription"), rs->Text(QStringLiteral("item_description")));
    // A local copy is passed, so the call cannot alter the global currency format.
    QString format = g_sCurrencyFormat;
    config::setField(this, QStringLiteral("txtUnitPrice"),
                     Format_Number_Text(rs->Fields(QStringLiteral("unit_price")), format));
    config::setField(this, QStringLiteral("txtMaker"), rs->Text(QStringLiteral("maker")));
    config::setField(this, QStringLiteral("txtLastUpdate"),
                     vb::Format(rs->Fields(QStringLiteral("Last_Update")), g_sDateFormat));
    rs->Close();
    return true;
}

// Shared by Get, Save and Delete. It stops at the first missing key, in the order client, product,
// partner, so the user sees one message at a time.
bool frmProductPartner::Check_Partner_Keys()
{
    if (vb::Trim(cboClient_->Text()).isEmpty()) {
        error(QStringLiteral("Error! Client not provided."), cboClient_);
        return false;
    }
    if (vb::Trim(cboProduct_->Text()).isEmpty()) {
        error(QStringLiteral("Invalid Product!"));
        return false;
    }
    if (vb::Trim(cboCustomer_->Text()).isEmpty()) {
        error(QStringLiteral("Error! Customer not provided!"), cboCustomer_);
        return false;
    }
    return true;
}

void frmProductPartner::cmdSave()
{
    if (!Check_Partner_Keys())
        return;
    // The product description must be filled in although it is not among the values sent to the
    // procedure.
    if (vb::Trim(config::field(this, QStringLiteral("txtDescription"))).isEmpty())
        return error(QStringLiteral("Product Description not provided!"), findControl(this, QStringLiteral("txtDescription")));
    if (vb::Trim(txtXref_->Text()).isEmpty())
        return error(QStringLiteral("Customer Product # not provided!"), txtXref_);
    const QString name = procedure(1);
    if (name.isEmpty())
        return error(QStringLiteral("Invalid Option."));
    // The order is that of the procedure's arguments. Both modes share these nine, and customer
    // mode appends the QA flag as a tenth, so a new shared argument placed at the end would shift
    // the flag's position. The two numbers go through plainNumber instead of being quoted as text.
    QStringList args = {C(cboClient_->Text()),
                        C(cboCustomer_->Text()),
                        C(cboProduct_->Text()),
                        C(txtXref_->Text()),
                        C(config::field(this, QStringLiteral("txtXrefDescr"))),
                        C(cboCurrency_->Text()),
                        products::plainNumber(config::field(this, QStringLiteral("txtUnitPrice"))),
                        products::plainNumber(config::field(this, QStringLiteral("txtLeadTime"))),
                        C(g_oLogin->User_ID())};
    if (customer())
        args.append(C(cboQAflag_->Text()));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    StatusRow status;
    if (config::runForStatus(config::callText(name + u' ', args), &status)) {
        // A status of 0 means the save was accepted; another value brings up the server's message
        // as an error.
        if (status.sqlstatus != 0) {
            error(status.sqlmsg);
        } else {
            platform::ui().msgBox(status.sqlmsg, platform::vbInformation, g_sAppTitle);
            const QString itemCode = cboProduct_->Text();
            // The code joins the product list if it is not there yet, which avoids duplicates.
            // This has to happen before Load_Partner_Items, which empties the product box.
            if (Find_List_Index(itemCode, cboProduct_, false) < 0)
                cboProduct_->AddItem(itemCode);
        }
    }
    QApplication::restoreOverrideCursor();
    Load_Partner_Items();
}

// Deletes the entry on the server first and changes the screen once the server has answered with
// status 0. The list is then edited in place instead of being read again, and client and partner
// stay for the next item.
void frmProductPartner::cmdDelete()
{
    if (!Check_Partner_Keys())
        return;
    const QString name = procedure(2);
    if (name.isEmpty())
        return error(QStringLiteral("Invalid Option."));
    StatusRow status;
    if (!config::runForStatus(config::callText(name + u' ', {C(cboClient_->Text()), C(cboCustomer_->Text()),
                                                            C(cboProduct_->Text()), C(txtXref_->Text()),
                                                            C(g_oLogin->User_ID())}),
                              &status))
        return;
    if (status.sqlstatus != 0)
        return error(status.sqlmsg);
    platform::ui().msgBox(status.sqlmsg, platform::vbInformation, g_sAppTitle);
    // Read now, because Clear_Partner_Entry empties the product box further down.
    const QString itemCode = cboProduct_->Text();
    // Two rows are the titles and a single item, so the list simply becomes empty.
    if (grid_->Rows() <= 2) {
        grid_->setRows(1);
    } else {
        // Runs from the bottom up because removing a row moves the later ones up. Counting
        // upwards, removing row 2 would bring row 3 into its place and the next step would skip
        // it.
        for (int r = grid_->Rows() - 1; r >= 1; --r)
            if (grid_->TextMatrix(r, 0).compare(itemCode, Qt::CaseInsensitive) == 0)
                grid_->RemoveItem(r);
        if (const int listed = Find_List_Index(itemCode, cboProduct_, false); listed >= 0)
            cboProduct_->RemoveItem(listed);
        // Rows have moved, so the remembered row number no longer names the same item.
        m_nRow = 0;
    }
    Clear_Partner_Entry();
    cboClient_->setEnabled(true);
    cboProduct_->setEnabled(true);
    cboProduct_->setListIndex(-1);
}

// Needs both client and partner, which become report parameters 1 and 2. The preview flag chooses
// between showing the report and printing one copy.
void frmProductPartner::Print_Report(bool preview)
{
    const QString clientCode = vb::Trim(cboClient_->Text());
    const QString partner = vb::Trim(cboCustomer_->Text());
    if (clientCode.isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Error! Client must be specified."), platform::vbOKOnly, g_sAppTitle);
        Set_Focus(cboClient_);
        return;
    }
    if (partner.isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Error! Customer must be specified."), platform::vbOKOnly, g_sAppTitle);
        Set_Focus(cboCustomer_);
        return;
    }
    // With no report runner available the method ends without a message.
    framework::ReportRunner* report = framework::reportRunner();
    if (!report)
        return;
    report->setReportName(QStringLiteral("Customer Parts List.rpt"));
    report->Parm_List(1, clientCode);
    report->Parm_List(2, partner);
    if (preview) {
        report->Preview_Report();
    } else {
        long copies = 1;
        report->Print_Report(copies);
    }
}

void frmProductPartner::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmProductPartner"));
}

// ---- the list and its look-ups ---------------------------------------------------------------

void frmProductPartner::Load_Partner_Items()
{
    // The list is emptied before the tests below, so a blank partner or an unknown mode leaves an
    // empty list and not the rows of the partner shown before.
    grid_->setRows(1);
    m_nRow = 0;
    Clear_Partner_Entry();
    const QString name = procedure(0);
    if (vb::Trim(cboCustomer_->Text()).isEmpty() || name.isEmpty())
        return;
    Load_Grid(*grid_, config::callText(name + u' ', {C(cboClient_->Text()), C(cboCustomer_->Text())}));
}

// Copies the clicked row into the entry fields, without a call to the server. The columns are read
// by number, so they depend on the order in which the read procedure returns them. A grid with
// fewer than two rows holds just its titles and is ignored.
void frmProductPartner::Grid_Click()
{
    if (grid_->Rows() < 2)
        return;
    // Grid_Select_Row is given the row remembered from the last click, and its result is kept for
    // the next one. This is why the methods that empty or shorten the list set m_nRow back to 0.
    m_nRow = int(Grid_Select_Row(m_nRow, *grid_));
    const int row = grid_->Row();
    auto cell = [this, row](int col) { return grid_->TextMatrix(row, col); };
    cboProduct_->setText(cell(0));
    config::setField(this, QStringLiteral("txtDescription"), cell(1));
    txtXref_->setText(cell(2));
    config::setField(this, QStringLiteral("txtXrefDescr"), cell(3));
    cboCurrency_->setText(cell(4));
    config::setField(this, QStringLiteral("txtUnitPrice"), products::plainNumber(cell(5)));
    // Column 6 has two meanings: the QA flag in customer mode, the lead time otherwise.
    if (customer())
        cboQAflag_->setText(cell(6));
    else
        config::setField(this, QStringLiteral("txtLeadTime"), cell(6));
    config::setField(this, QStringLiteral("txtMaker"), cell(7));
    config::setField(this, QStringLiteral("txtLastUpdate"), cell(8));
}

void frmProductPartner::cboClient_DropDown()
{
    // The partner and the list belong to the old client, so they are cleared first. The client's
    // text is left alone by cmdClear and can still serve the look-up.
    cmdClear();
    // Text that was not typed since the last reset is an earlier choice and would be taken as a
    // search text, so the box is emptied. If "AB" was just typed, the flag is set and "AB" is
    // passed on to Client_Help.
    if (!m_bClientTyped)
        cboClient_->setText(QString());
    m_bClientTyped = false;
    QString client = cboClient_->Text();
    Client_Help(cboClient_, client, QStringLiteral("CODE"));
    config::closeListAfterLookup(cboClient_);
    // Reset again because the look-up may fill the box, and that change must not count as typing
    // at the next drop-down.
    m_bClientTyped = false;
}

// Looks up customers or approved suppliers for the current client, depending on the mode, and then
// reloads the list for the partner now in the box.
void frmProductPartner::cboCustomer_DropDown()
{
    if (customer())
        Customer_Help(cboCustomer_, cboClient_->Text(), cboCustomer_->Text(), QStringLiteral("CODE"));
    else if (supplier())
        Supplier_Help(cboCustomer_, cboClient_->Text(), cboCustomer_->Text(), QStringLiteral("APPROVED"));
    Clear_Partner_Entry();
    Load_Partner_Items();
    // Last: the list's reload runs pending events, which would open the box's own list.
    config::closeListAfterLookup(cboCustomer_);
}

void frmProductPartner::cboProduct_DropDown()
{
    QString itemCode = cboProduct_->Text();
    Item_Help(cboProduct_, cboClient_->Text(), itemCode, QStringLiteral("M2"), QStringLiteral("ACTIVE"),
              findControl(this, QStringLiteral("txtDescription")));
    config::closeListAfterLookup(cboProduct_);
}

// Hooked to Change and not to KeyPress, so the length limit also applies to text that is pasted
// in.
void frmProductPartner::txtXref_Change()
{
    products::limitCodeLength(txtXref_);
}
