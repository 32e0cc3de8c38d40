// The customer record on the customer screen: its fields, load, save, delete, clearing,
// field rules and look-ups.

#include "parties/frmCustomer.h"

#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "parties/ScreenSupport.h"
#include "platform/UiServices.h"

#include <functional>

namespace parties {

namespace {

// Turns a value into SQL text through Sql_Value with type code C. The statements in this screen
// are put together by joining strings, so a value typed by the user passes through here or through
// N before it enters one.
QString C(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// The same step with type code N. Save_Customer_Master uses it for the pallet sequence and the
// pallet length; its other arguments go through C, the day windows included.
QString N(const QString& value)
{
    return Sql_Value(value, QStringLiteral("N"));
}

// Gives the letter that the save call sends for a check box. Any state other than vbChecked
// becomes N. Load_Customer does the reverse with its toCheck helper, so the two must agree on the
// letter Y.
QString checkToYN(const controls::CheckBox* box)
{
    return box->Value() == controls::vbChecked ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

// Builds the record's controls from one table, then fetches each needed one by its name into a
// member pointer, and last sets tips and tab order. connectRecord and the load, save and clear
// methods use those pointers, so this has to run before them. To add a field, give it a row in the
// table, a pointer below, and a place in Load_Customer, Save_Customer_Master and the clearing
// methods.
void frmCustomer::declareRecord()
{
    using namespace controls;
    // Sub-frames of the tabs stand at the same place beside the customer list.
    constexpr double subLeft = 4800, subTop = 1020, subWidth = 6120, subHeight = 4740;
    // Each row gives kind, name, caption, left, top, width, height and parent frame, and a frame
    // stands before the controls that name it. The customer grid ends at 930 + 3750 = 4680, which
    // leaves 120 before the sub-frames at 4800. Grid and sub-frames share their lower edge: 1080 +
    // 4680 and 1020 + 4740 both give 5760. The three sub-frames lie on top of each other, so the
    // billing and configuration frames start hidden and the address frame is the one first seen.
    declareControls(this, {
        {Kind::Frame, "fraCustomer", "Customer Information", 240, 1080, 11040, 5880},
        {Kind::Label, "lblCustomer", "Customer ID", 120, 300, 1450, 255, "fraCustomer"},
        {Kind::TextBox, "txtCustomer", "", 1650, 270, 2100, 315, "fraCustomer"},
        {Kind::Label, "lblStatus", "Status", 3900, 300, 700, 255, "fraCustomer"},
        {Kind::ComboBox, "cboStatus", "", 4650, 270, 1500, 315, "fraCustomer"},
        {Kind::Label, "lblShortName", "Short Name", 6300, 300, 1150, 255, "fraCustomer"},
        {Kind::TextBox, "txtShortName", "", 8000, 270, 2850, 315, "fraCustomer"},
        {Kind::Label, "lblCustName", "Customer Name", 120, 690, 1450, 255, "fraCustomer"},
        {Kind::ComboBox, "cboCustName", "", 1650, 660, 4500, 315, "fraCustomer"},
        {Kind::Label, "lblEAN", "GS1 Company ID", 6300, 690, 1650, 255, "fraCustomer"},
        {Kind::TextBox, "txtEAN", "", 8000, 660, 1700, 315, "fraCustomer"},
        {Kind::TextBox, "txtEANCountry", "", 9750, 660, 1100, 315, "fraCustomer"},
        {Kind::FlexGrid, "grdPrefix", "", 120, 1080, 750, 4680, "fraCustomer"},
        {Kind::FlexGrid, "grdCustomer", "", 930, 1080, 3750, 4680, "fraCustomer"},

        {Kind::Frame, "fraDetail", "", subLeft, subTop, subWidth, subHeight, "fraCustomer"},
        {Kind::Label, "lblAddress", "Address", 120, 270, 1500, 255, "fraDetail"},
        {Kind::TextBox, "txtStreet", "", 1700, 240, 4260, 315, "fraDetail"},
        {Kind::TextBox, "txtBuilding", "", 1700, 600, 4260, 315, "fraDetail"},
        {Kind::TextBox, "txtStreet3", "", 1700, 960, 4260, 315, "fraDetail"},
        {Kind::TextBox, "txtCity", "", 1700, 1320, 4260, 315, "fraDetail"},
        {Kind::Label, "lblState", "State", 120, 1710, 1500, 255, "fraDetail"},
        {Kind::ComboBox, "cboState", "", 1700, 1680, 1600, 315, "fraDetail"},
        {Kind::Label, "lblCountry", "Country", 3500, 1710, 900, 255, "fraDetail"},
        {Kind::ComboBox, "cboCountry", "", 4450, 1680, 1510, 315, "fraDetail"},
        {Kind::Label, "lblPostCode", "Postal Code", 120, 2100, 1500, 255, "fraDetail"},
        {Kind::TextBox, "txtPostCode", "", 1700, 2070, 1600, 315, "fraDetail"},
        {Kind::Label, "lblContact", "Contact Person", 120, 2490, 1500, 255, "fraDetail"},
        {Kind::TextBox, "txtContact", "", 1700, 2460, 4260, 315, "fraDetail"},
        {Kind::Label, "lblPhone", "Telephone", 120, 2880, 1500, 255, "fraDetail"},
        {Kind::TextBox, "txtPhone", "", 1700, 2850, 1900, 315, "fraDetail"},
        {Kind::Label, "lblFax", "Fax", 3800, 2880, 500, 255, "fraDetail"},
        {Kind::TextBox, "txtFax", "", 4350, 2850, 1610, 315, "fraDetail"},
        {Kind::Label, "lblEmail", "Email Address", 120, 3270, 1500, 255, "fraDetail"},
        {Kind::TextBox, "txtEmail", "", 1700, 3240, 4260, 315, "fraDetail"},

        {Kind::Frame, "fraBilling", "", subLeft, subTop, subWidth, subHeight, "fraCustomer", -1, Hidden},
        {Kind::Label, "lblBillTo", "Bill To", 120, 270, 1500, 255, "fraBilling"},
        {Kind::TextBox, "txtBill_To", "", 1700, 240, 4260, 315, "fraBilling"},
        {Kind::Label, "lblBillAddress", "Billing Address", 120, 660, 1500, 255, "fraBilling"},
        {Kind::TextBox, "txtBill_Street", "", 1700, 630, 4260, 315, "fraBilling"},
        {Kind::TextBox, "txtBill_Building", "", 1700, 990, 4260, 315, "fraBilling"},
        {Kind::TextBox, "txtBillStreet3", "", 1700, 1350, 4260, 315, "fraBilling"},
        {Kind::TextBox, "txtBill_Town", "", 1700, 1710, 4260, 315, "fraBilling"},
        {Kind::Label, "lblBillState", "State", 120, 2100, 1500, 255, "fraBilling"},
        {Kind::ComboBox, "cboBillState", "", 1700, 2070, 1600, 315, "fraBilling"},
        {Kind::Label, "lblBillCountry", "Country", 3500, 2100, 900, 255, "fraBilling"},
        {Kind::ComboBox, "cboBillCountry", "", 4450, 2070, 1510, 315, "fraBilling"},
        {Kind::Label, "lblBillPostCode", "Postal Code", 120, 2490, 1500, 255, "fraBilling"},
        {Kind::TextBox, "txtBill_PostCode", "", 1700, 2460, 1600, 315, "fraBilling"},
        {Kind::Label, "lblPaymentTerm", "Payment Term", 120, 2880, 1500, 255, "fraBilling"},
        {Kind::ComboBox, "cboPaymentTerm", "", 1700, 2850, 1900, 315, "fraBilling"},
        {Kind::Label, "lblCurrency", "Currency", 120, 3270, 1500, 255, "fraBilling"},
        {Kind::ComboBox, "cboCurrency", "", 1700, 3240, 1900, 315, "fraBilling"},
        {Kind::Label, "lblPriceType", "Price Type", 120, 3660, 1500, 255, "fraBilling"},
        {Kind::ComboBox, "cboPriceType", "", 1700, 3630, 1900, 315, "fraBilling"},

        {Kind::Frame, "fraConfig", "", subLeft, subTop, subWidth, subHeight, "fraCustomer", -1, Hidden},
        {Kind::Label, "lblPickBy", "Pick By Method", 120, 270, 1800, 255, "fraConfig"},
        {Kind::ComboBox, "cboPickBy", "", 2000, 240, 2000, 315, "fraConfig", -1, 0, 2},
        {Kind::Label, "lblDeliveryWindow", "Delivery Window", 120, 660, 1800, 255, "fraConfig"},
        {Kind::TextBox, "txtDeliveryWindow", "0", 2000, 630, 700, 315, "fraConfig", -1, AlignRight},
        {Kind::Label, "lblPickWindow", "Pick Window", 3000, 660, 1200, 255, "fraConfig"},
        {Kind::TextBox, "txtPickWindow", "0", 4250, 630, 700, 315, "fraConfig", -1, AlignRight},
        {Kind::Label, "lblSeqGroup", "Document Series", 120, 1050, 1800, 255, "fraConfig"},
        {Kind::ComboBox, "cboSeqGroup", "", 2000, 1020, 2600, 315, "fraConfig", -1, 0, 2},
        {Kind::Label, "lblPallet", "Pallet Numbering", 120, 1440, 1800, 255, "fraConfig"},
        {Kind::TextBox, "txtPalletLength", "", 2000, 1410, 700, 315, "fraConfig", -1, AlignRight},
        {Kind::TextBox, "txtPalletAlpha", "", 2760, 1410, 1000, 315, "fraConfig"},
        {Kind::TextBox, "txtPalletSeq", "", 3820, 1410, 1700, 315, "fraConfig", -1, AlignRight},
        {Kind::Label, "lblDespatch", "Despatch Station", 120, 1830, 1800, 255, "fraConfig"},
        {Kind::ComboBox, "cboDespatch", "", 2000, 1800, 2600, 315, "fraConfig", -1, 0, 2},
        {Kind::Label, "lblCustomerGroup", "Customer Group", 120, 2220, 1800, 255, "fraConfig"},
        {Kind::ComboBox, "cboCustomerGroup", "", 2000, 2190, 2600, 315, "fraConfig"},
        {Kind::Label, "lblStockOwner", "Stock Owner Group", 120, 2610, 1800, 255, "fraConfig"},
        {Kind::ComboBox, "cboStockOwner", "", 2000, 2580, 2600, 315, "fraConfig"},
        {Kind::Label, "lblProductGroup", "Product Group", 120, 3000, 1800, 255, "fraConfig"},
        {Kind::ComboBox, "cboProductGroup", "", 2000, 2970, 2600, 315, "fraConfig"},
        {Kind::CheckBox, "chkBackOrder", "Backorder", 2000, 3420, 1500, 315, "fraConfig"},
        {Kind::CheckBox, "chkFullPickFlag", "Full Picks", 3600, 3420, 1500, 315, "fraConfig"},
    });
    // The two helpers fetch a control by the name it has in the table above. The compiler does not
    // check these names, so a rename must be made in both places.
    auto text = [this](const char* name) { return ctl<TextBox>(this, QString::fromLatin1(name)); };
    auto combo = [this](const char* name) { return ctl<ComboBox>(this, QString::fromLatin1(name)); };
    fraCustomer_ = ctl<Frame>(this, QStringLiteral("fraCustomer"));
    fraDetail_ = ctl<Frame>(this, QStringLiteral("fraDetail"));
    fraBilling_ = ctl<Frame>(this, QStringLiteral("fraBilling"));
    fraConfig_ = ctl<Frame>(this, QStringLiteral("fraConfig"));
    grdPrefix_ = ctl<FlexGrid>(this, QStringLiteral("grdPrefix"));
    grdCustomer_ = ctl<FlexGrid>(this, QStringLiteral("grdCustomer"));
    txtCustomer_ = text("txtCustomer");
    cboCustName_ = combo("cboCustName");
    txtShortName_ = text("txtShortName");
    txtEAN_ = text("txtEAN");
    txtEANCountry_ = text("txtEANCountry");
    cboStatus_ = combo("cboStatus");
    txtStreet_ = text("txtStreet");
    txtBuilding_ = text("txtBuilding");
    txtStreet3_ = text("txtStreet3");
    txtCity_ = text("txtCity");
    cboState_ = combo("cboState");
    cboCountry_ = combo("cboCountry");
    txtPostCode_ = text("txtPostCode");
    txtContact_ = text("txtContact");
    txtPhone_ = text("txtPhone");
    txtFax_ = text("txtFax");
    txtEmail_ = text("txtEmail");
    txtBill_To_ = text("txtBill_To");
    txtBill_Street_ = text("txtBill_Street");
    txtBill_Building_ = text("txtBill_Building");
    txtBillStreet3_ = text("txtBillStreet3");
    txtBill_Town_ = text("txtBill_Town");
    cboBillState_ = combo("cboBillState");
    cboBillCountry_ = combo("cboBillCountry");
    txtBill_PostCode_ = text("txtBill_PostCode");
    cboPaymentTerm_ = combo("cboPaymentTerm");
    cboCurrency_ = combo("cboCurrency");
    cboPriceType_ = combo("cboPriceType");
    cboPickBy_ = combo("cboPickBy");
    txtDeliveryWindow_ = text("txtDeliveryWindow");
    txtPickWindow_ = text("txtPickWindow");
    cboSeqGroup_ = combo("cboSeqGroup");
    txtPalletLength_ = text("txtPalletLength");
    txtPalletAlpha_ = text("txtPalletAlpha");
    txtPalletSeq_ = text("txtPalletSeq");
    cboDespatch_ = combo("cboDespatch");
    cboCustomerGroup_ = combo("cboCustomerGroup");
    cboStockOwner_ = combo("cboStockOwner");
    cboProductGroup_ = combo("cboProductGroup");
    chkBackOrder_ = ctl<CheckBox>(this, QStringLiteral("chkBackOrder"));
    chkFullPickFlag_ = ctl<CheckBox>(this, QStringLiteral("chkFullPickFlag"));

    // The table copies the pointers as they are at this moment, so it has to stand after the
    // assignments above; placed earlier it would hold pointers not yet set.
    const std::pair<ControlBase*, const char*> tips[] = {
        {txtContact_, "Person To Contact"}, {txtStreet_, "Street 1- House # / Block # / Street"},
        {txtBuilding_, "Street 2 - Building / Unit #"}, {txtCity_, "Street 4 - Town / City"},
        {txtPostCode_, "Postal Code / Zip Code"}, {txtPhone_, "Contact Number"}, {txtFax_, "Fax Number"},
        {txtEmail_, "Email Address"}, {txtShortName_, "Customers ShortName"},
        {cboDespatch_, "Default Despatch Station"}, {cboSeqGroup_, "Leave blank if control at client level"},
        {txtBill_To_, "Person/Company to bill"}, {txtBill_Street_, "Street 1 - House #/Unit# / Street"},
        {txtBill_Building_, "Building / Unit #"}, {txtBill_Town_, "Bill Street 4 / Town / City"},
        {txtBill_PostCode_, "Postal / Zip Code"}, {cboPaymentTerm_, "Term of Payment"},
        {chkFullPickFlag_, "Pick Order only when it can be fulfilled completely"},
        {chkBackOrder_, "If inadequate stock, backorder outstanding requirement"}, {txtEAN_, "Company Code"},
        {txtEANCountry_, "Country Code"}, {txtPalletSeq_, "Last Pallet Number"},
        {cboStockOwner_, "Controlling Stock Owner"},
        {cboCustomerGroup_, "Customer Grouping - to facilitate Sales Campaign"},
        {cboPriceType_, "Pricing that Customer is entitling"}, {txtPickWindow_, "Number of Days"},
        {txtStreet3_, "Street 3"}, {txtBillStreet3_, "Bill Street 3"}, {txtPalletLength_, "Pallet Number Length"},
        {txtPalletAlpha_, "Pallet Running Alpha"}, {txtDeliveryWindow_, "Number of Days"}};
    for (const auto& [control, tip] : tips)
        control->setToolTipText(QString::fromLatin1(tip));
    // This label has no member pointer, as nothing else here uses it, so it is fetched by name on
    // the spot.
    ctl<Label>(this, QStringLiteral("lblPallet"))->setToolTipText(QStringLiteral("Pallet Numbers Control"));
    // A new customer is typed ID, then name: the status, which takes typed text too,
    // comes after the header's other fields, so that the name never lands in it.
    // The widgets that take the focus: a text box's editor stands in for the box, which
    // itself takes none (Qt leaves the order of such a widget as it is).
    const auto takesFocus = [](QWidget* control) { return control->focusProxy() ? control->focusProxy() : control; };
    // Qt builds a tab chain from pairs, and the pairs must be given in chain order: first to
    // second, second to third, and so on. Six widgets therefore take five calls, with the loop
    // starting at 1 so that order[i - 1] exists.
    QWidget* const order[] = {txtCustomer_, cboCustName_, txtShortName_, txtEAN_, txtEANCountry_, cboStatus_};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(takesFocus(order[i - 1]), takesFocus(order[i]));
}

// Wires the events of the controls that declareRecord made: upper-case typing, number checks on
// leaving a box, and the look-ups. The look-up lambdas read their boxes when the list is opened,
// not now, so they work with what the user has typed by then.
void frmCustomer::connectRecord()
{
    using namespace controls;
    // The list type is spelled out because it mixes text boxes with a combo box, and the compiler
    // cannot deduce one common pointer type from them.
    for (QWidget* control : std::initializer_list<QWidget*>{txtCustomer_, cboCustomerGroup_, txtShortName_,
                                                           txtPalletAlpha_})
        upperCaseTyping(control);
    // The key check runs at each change of the ID, not on leaving the box, so a value that code
    // puts into the box must suit it as well as a typed one.
    connect(txtCustomer_, &TextBox::Change, this, [this] { Validate_Key_Field(txtCustomer_, 50); });
    // These three boxes may stay blank; the rule applies to a value that was typed. See
    // numericOnLeave for what happens to a refused one.
    numericOnLeave(txtEAN_, QStringLiteral("Error! Invalid EAN code."));
    numericOnLeave(txtEANCountry_, QStringLiteral("Error! Invalid Country code."));
    numericOnLeave(txtPalletSeq_, QStringLiteral("Error! Pallet Sequence MUST be numeric."));
    // The lambda takes the box pointer by value, as the loop variable is gone when the event
    // comes.
    for (TextBox* box : {txtContact_, txtPalletSeq_})
        connect(box, &TextBox::GotFocus, this, [box] {
            // The selection covers the whole text, from position 0 over its full length, so the
            // first key typed replaces the old value instead of adding to it.
            box->setSelStart(0);
            box->setSelLength(box->Text().size());
        });

    lookUpOnDropDown(cboCustName_, [this] { cboCustName_DropDown(); });
    lookUpOnDropDown(cboStatus_, [this] { Popup_Help_Ex(QStringLiteral("APP_STATUS"), cboStatus_, {"ENTITY"}); });
    lookUpOnDropDown(cboPickBy_, [this] { Popup_Help_Ex(QStringLiteral("PARAMETER"), cboPickBy_, {"PICK_BY"}); });
    // The country is passed ahead of the state, so the states offered depend on the country box as
    // it stands when the list opens. The billing pair below works the same way with its own two
    // boxes; mixing the pairs would offer the states of the wrong address.
    lookUpOnDropDown(cboState_, [this] {
        Popup_Help_Ex(QStringLiteral("COUNTRY_STATE"), cboState_, {cboCountry_->Text(), cboState_->Text()});
    });
    lookUpOnDropDown(cboBillState_, [this] {
        Popup_Help_Ex(QStringLiteral("COUNTRY_STATE"), cboBillState_, {cboBillCountry_->Text(), cboBillState_->Text()});
    });
    // These boxes share one look-up and differ in the parameter group alone. The group names are
    // keys into the parameter data, so their spelling, hyphen, blank and mixed case included, is
    // part of the key.
    const std::pair<ComboBox*, const char*> parameterBoxes[] = {
        {cboCountry_, "COUNTRY"}, {cboBillCountry_, "COUNTRY"}, {cboCurrency_, "CURRENCY"},
        {cboPaymentTerm_, "PAY-TERM"}, {cboPriceType_, "PRICE TYPE"}, {cboProductGroup_, "Product Group"}};
    // The lambda copies the box pointer and the pointer to the group name. Both outlive this
    // method, the name because it is a string literal, while the array itself does not. Capturing
    // names from a structured binding needs C++20.
    for (const auto& [box, group] : parameterBoxes)
        lookUpOnDropDown(box, [box, group] { Parameter_Help(QString::fromLatin1(group), box); });
    // Stock owners and customer groups are looked up within the current client, so client() goes
    // along with the typed text; the parameter look-ups above pass no client.
    lookUpOnDropDown(cboStockOwner_, [this] {
        Popup_Help_List(QStringLiteral("STOCK_OWNER"), cboStockOwner_, client(), cboStockOwner_->Text(),
                        QStringLiteral("OWNER"));
    });
    lookUpOnDropDown(cboCustomerGroup_, [this] {
        Customer_Help(cboCustomerGroup_, client(), cboCustomerGroup_->Text(), QStringLiteral("CODE"));
    });
}

// On leaving the box: a value that is not blank must be a number.
void frmCustomer::numericOnLeave(controls::TextBox* box, const QString& message)
{
    // The box and the message are captured by value because this method has returned long before
    // the focus leaves the box.
    connect(box, &controls::TextBox::LostFocus, this, [box, message] {
        const QString value = vb::Trim(box->Text());
        // The value is trimmed first, so a box holding just blanks counts as empty and passes. A
        // text such as 12A goes on to the message.
        if (value.isEmpty() || vb::IsNumeric(value))
            return;
        // The bad text is removed before the focus returns. The user then stands in an empty box,
        // which the test above lets through, so leaving it again does not bring the message back
        // and nobody is held in the box.
        plainMessage(message, platform::vbCritical);
        box->setText(QString());
        box->SetFocus();
    });
}

// Looks the customer up in the entity directory from the name box, then fills name, address,
// telephone, fax and contact from the entry of the ID now in the box. The email box is not handed
// over, so it stays as it was.
void frmCustomer::cboCustName_DropDown()
{
    // The look-up is given the ID box, not the name box that was opened, since the ID is the key
    // that the next call reads. The typed ID and name go along as search values, with two empty
    // places between them that keep the name in fourth position.
    Popup_Help_Ex(QStringLiteral("ENTITY"), txtCustomer_,
                  {txtCustomer_->Text(), QString(), QString(), cboCustName_->Text()});
    // Chosen or not: the directory entry named by the customer ID fills the address.
    Show_Entity_Details(txtCustomer_->Text(), cboCustName_, txtStreet_, txtBuilding_, txtStreet3_, txtCity_,
                        cboState_, cboCountry_, txtPostCode_, txtPhone_, txtFax_, txtContact_, nullptr, nullptr);
}

// Reads the customer named by customer() for the current client and spreads the one row over the
// fields. The result is true when a row was found and shown; with no ID, a failed call or no row
// it is false and no field has been touched.
bool frmCustomer::Load_Customer()
{
    if (customer().isEmpty())
        return false;
    auto rs = ExecuteSQL(QStringLiteral("exec get_customer_info ") + C(client()) + QStringLiteral(", ")
                         + C(customer()));
    // A failed call gives a null recordset, so this test must come before Eof is asked for.
    if (!rs)
        return false;
    // An unknown customer gives an answer without rows. It is told apart from a failed call here
    // just to close the recordset; the caller sees false in both cases.
    if (rs->Eof()) {
        rs->Close();
        return false;
    }
    // Each column on its own: one the answer lacks leaves its field as it was.
    const ColumnFiller fill(*rs);
    // The helpers below pair a column with a box, and which one is used depends on how the box
    // takes its value: plain text, the text of a combo box, a shown value, a match in a list, or a
    // check mark.
    auto toText = [&fill](const char* column, controls::TextBox* box) { fill.text(column, box); };
    auto toComboText = [&fill](const char* column, controls::ComboBox* box) { fill.comboText(column, box); };
    auto toShown = [&fill](const char* column, controls::ComboBox* box) { fill.shown(column, box); };
    // The value is matched against the entries the box already holds, so the despatch and series
    // lists must be filled before a customer is loaded. Clear_Customer_Fields leaves those entries
    // in place for this.
    auto toListed = [&fill](const char* column, controls::ComboBox* box) {
        fill.read(column, [box](const QString& v) { Find_In_List(v, box); });
    };
    // The value is trimmed, so a Y padded with blanks still sets the check mark. Anything else, a
    // small y or an empty value included, takes it off.
    auto toCheck = [&fill](const char* column, controls::CheckBox* box) {
        fill.read(column, [box](const QString& v) {
            box->setValue(vb::Trim(v) == QLatin1String("Y") ? controls::vbChecked : controls::vbUnchecked);
        });
    };
    // Columns are found by name, so the order of these lines is free, unlike the order of the
    // arguments in Save_Customer_Master. The names must be those that the procedure returns.
    toShown("customer_name", cboCustName_);
    toShown("Status", cboStatus_);
    toText("contact_person", txtContact_);
    toText("Street", txtStreet_);
    toText("Building", txtBuilding_);
    toText("Street3", txtStreet3_);
    toText("Town", txtCity_);
    toComboText("State", cboState_);
    toComboText("Country", cboCountry_);
    toText("post_code", txtPostCode_);
    toText("Phone", txtPhone_);
    toText("fax", txtFax_);
    toText("email", txtEmail_);
    toText("ShortName", txtShortName_);
    toListed("seq_group", cboSeqGroup_);
    toListed("despatch", cboDespatch_);
    toText("bill_to", txtBill_To_);
    toText("bill_street", txtBill_Street_);
    toText("bill_building", txtBill_Building_);
    toText("bill_street3", txtBillStreet3_);
    toText("bill_town", txtBill_Town_);
    toComboText("bill_state", cboBillState_);
    toComboText("bill_country", cboBillCountry_);
    toText("bill_postcode", txtBill_PostCode_);
    toComboText("payment_term", cboPaymentTerm_);
    toComboText("Currency", cboCurrency_);
    toCheck("full_pick_flag", chkFullPickFlag_);
    toCheck("backorder", chkBackOrder_);
    toShown("pick_by", cboPickBy_);
    toText("ean_code", txtEAN_);
    toText("country_code", txtEANCountry_);
    toText("pallet_length", txtPalletLength_);
    toText("pallet_alpha", txtPalletAlpha_);
    toText("pallet_seq", txtPalletSeq_);
    toComboText("stk_owner_group", cboStockOwner_);
    toComboText("customer_group", cboCustomerGroup_);
    toComboText("product_group", cboProductGroup_);
    toComboText("price_type", cboPriceType_);
    toText("pick_window", txtPickWindow_);
    toText("delivery_window", txtDeliveryWindow_);
    rs->Close();
    // Once a record is shown, the Tab key passes over the ID, which is the key of that record.
    // Clear_Customer_Fields makes it a stop again for the next entry.
    setTabStop(txtCustomer_, false);
    return true;
}

// Sends the whole record in one call and goes by the status row that comes back. There are three
// outcomes: no answer keeps all fields, a status of 0 keeps the customer and reloads the list, any
// other status shows the server's message and empties the ID.
void frmCustomer::Save_Customer_Master()
{
    // The arguments are positional, so their order is that of the procedure's parameters and not
    // that of the screen. The third street lines and the states, for example, stand near the end
    // and not beside their addresses. Moving or leaving out one entry would shift the later values
    // into other parameters without an error here.
    const QStringList args{
        C(g_oLogin->User_ID()), C(QStringLiteral("Y")), C(cboStatus_->Text()), C(client()), C(customer()),
        C(cboCustName_->Text()), C(txtContact_->Text()), C(txtStreet_->Text()), C(txtBuilding_->Text()),
        C(txtCity_->Text()), C(cboCountry_->Text()), C(txtPostCode_->Text()), C(txtPhone_->Text()),
        C(txtFax_->Text()), C(txtEmail_->Text()), C(txtShortName_->Text()), C(cboDespatch_->Text()),
        C(cboSeqGroup_->Text()), C(txtBill_To_->Text()), C(txtBill_Street_->Text()),
        C(txtBill_Building_->Text()), C(txtBill_Town_->Text()), C(cboBillCountry_->Text()),
        C(txtBill_PostCode_->Text()), C(cboPaymentTerm_->Text()), C(checkToYN(chkFullPickFlag_)),
        C(checkToYN(chkBackOrder_)), C(cboPickBy_->Text()), C(txtEAN_->Text()), C(txtEANCountry_->Text()),
        N(txtPalletSeq_->Text()), C(cboStockOwner_->Text()), C(cboCustomerGroup_->Text()),
        C(cboProductGroup_->Text()), C(cboPriceType_->Text()), C(cboCurrency_->Text()),
        C(txtPickWindow_->Text()), C(txtStreet3_->Text()), C(cboState_->Text()), C(txtBillStreet3_->Text()),
        C(cboBillState_->Text()), N(txtPalletLength_->Text()), C(txtPalletAlpha_->Text()),
        C(txtDeliveryWindow_->Text())};
    auto rs = ExecuteSQL(QStringLiteral("customer_master_update ") + args.join(QStringLiteral(", ")));
    // The null test comes first, as Eof may be asked for on a real recordset only. Both cases
    // leave before the status is read, since there is no row to read it from.
    if (!rs || rs->Eof()) {
        // The call failed (ExecuteSQL has logged it) or the server said nothing: nothing is
        // known to be saved, so everything typed stays for another try.
        plainMessage(QStringLiteral("Customer ") + customer()
                         + QStringLiteral(" was not saved: the server gave no answer.\r\rThe fields are kept;"
                                          " press Save again, or ask your administrator if this goes on."),
                     platform::vbCritical);
        return;
    }
    // The status is read into its own object while the row is still open; the lines below work
    // from that object after the recordset is closed.
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    QString kept;
    // A status of 0 is success. For a customer ACME01, kept becomes ACME01 and the list is loaded
    // for the prefix A. After a refusal kept stays empty, and so is its first letter, which makes
    // the list load with an empty prefix.
    if (status.sqlstatus == 0) {
        plainMessage(status.sqlmsg, platform::vbInformation);
        kept = customer();
    } else {
        plainMessage(status.sqlmsg, platform::vbCritical);
    }
    txtCustomer_->setText(kept);
    Load_Customer_List(kept.left(1));
}

// Deletes the current customer of the client. No question is asked at this level, so a caller that
// wants a confirmation has to get it first.
void frmCustomer::Delete_Customer()
{
    Execute_Update(QStringLiteral("delete_customer ") + C(client()) + QStringLiteral(", ") + C(customer())
                   + QStringLiteral(", ") + C(g_oLogin->User_ID()));
    // The clearing follows the call because the statement needs the ID that customer() gives. The
    // list is then loaded for the last prefix used, so the user stays at the same place in it.
    cmdClear();
    Load_Customer_List(lastPrefix_);
}

// Brings the record back to the state of a new customer, with its defaults and with empty delivery
// and instruction grids. The customer ID itself is not touched; a caller that wants it gone must
// empty it.
void frmCustomer::Clear_Customer_Fields()
{
    cboCustName_->Clear();
    for (controls::TextBox* box :
         {txtContact_, txtStreet_, txtBuilding_, txtStreet3_, txtCity_, txtPostCode_, txtPhone_, txtFax_, txtEmail_,
          txtEAN_, txtEANCountry_, txtPalletLength_, txtPalletAlpha_, txtPalletSeq_, txtShortName_, txtPickWindow_,
          txtDeliveryWindow_})
        box->setText(QString());
    for (controls::ComboBox* box : {cboState_, cboCountry_, cboPickBy_, cboStockOwner_, cboCustomerGroup_,
                                    cboProductGroup_, cboPaymentTerm_, cboCurrency_})
        box->Clear();
    // These two boxes lose their selection but keep their entries, because Load_Customer picks
    // from the entries. The boxes above are cleared outright, as their look-ups fetch values when
    // they are opened.
    cboDespatch_->setListIndex(-1);
    cboSeqGroup_->setListIndex(-1);
    chkFullPickFlag_->setValue(controls::vbUnchecked);
    // Backorder starts from the client's own setting, while full picks always starts off.
    chkBackOrder_->setValue(clientBackorder_ ? controls::vbChecked : controls::vbUnchecked);
    // A new customer starts as ACTIVE, so a status is sent even if the user does not choose one.
    Combo_Show_Value(cboStatus_, QStringLiteral("ACTIVE"));
    setTabStop(txtCustomer_, true);
    Clear_Billing_Fields();
    Clear_Delivery_Fields();
    // One row is left in each grid, the one with the headings.
    grdDelivery_->setRows(1);
    grdInstruction_->setRows(1);
    // The remembered rows go back to 0 together with the grids; otherwise they would point at rows
    // that are no longer there.
    deliveryRow_ = 0;
    instructionRow_ = 0;
}

// Empties the bill-to name, the billing address and the price type. Payment term and currency
// stand on the same tab but are cleared by Clear_Customer_Fields, so a call to this method alone
// leaves them as they are.
void frmCustomer::Clear_Billing_Fields()
{
    for (controls::TextBox* box :
         {txtBill_To_, txtBill_Street_, txtBill_Building_, txtBillStreet3_, txtBill_Town_, txtBill_PostCode_})
        box->setText(QString());
    for (controls::ComboBox* box : {cboBillState_, cboBillCountry_, cboPriceType_})
        box->Clear();
}

} // namespace parties
