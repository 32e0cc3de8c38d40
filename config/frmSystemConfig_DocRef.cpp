// The document number series of the system configuration screen: the series groups,
// a group's series, one series in the boxes with the rules of its prefix, alpha part and
// length, and its save and delete.

#include "config/CallText.h"
#include "config/frmSystemConfig.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/UserQueries.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

using namespace controls;

namespace {

// The boxes a series shows, emptied by Clear.
const char* const kSeriesBoxes[] = {"txtPrefix", "txtAlpha", "txtLastNumber", "txtStartNumber",
                                    "txtMaxNumber", "txtRemark", "txtMaker", "txtLastUpdate"};

// How many rows the list keeps above the selected one when it is read again.
constexpr int kRowsAboveSelection = 11;

} // namespace

// Builds the frame that document series and order types share: the two grids and the group box on
// top, and below them fraOrderType and fraNumber, which take the same place and both start hidden.
// declareOrderTypeFrame puts its controls into fraOrderType and looks up txtSeqGroup, so this
// method has to run before it.
void frmSystemConfig::declareDocRefFrames()
{
    const QString r = QStringLiteral("fraDocRef");
    const QString n = QStringLiteral("fraNumber");
    declareControls(this, {
        {Kind::Frame, "fraDocRef", "Document Reference Serials", 3240, 60, 11040, 7920, QString(), -1, Hidden},
        {Kind::FlexGrid, "grdSeries", "", 120, 300, 3000, 3300, r},
        {Kind::Label, "lblSeqGroup", "Selected Option Description", 3240, 330, 2700, 255, r},
        {Kind::TextBox, "txtSeqGroup", "", 6000, 300, 3500, 315, r, -1, Locked},
        {Kind::FlexGrid, "grdDocRef", "", 3240, 700, 7680, 2900, r},
        {Kind::Frame, "fraOrderType", "Order Types", 120, 3720, 10800, 4080, r, -1, Hidden},
        {Kind::Frame, "fraNumber", "Document References", 120, 3720, 10800, 4080, r, -1, Hidden},
        {Kind::Label, "lblDocumentType", "Document Type", 120, 330, 1500, 255, n},
        {Kind::ComboBox, "cboDocumentType", "", 1680, 300, 3000, 315, n, -1, 0, 2},
        {Kind::Label, "lblOrderType", "Order Type", 4860, 330, 1200, 255, n},
        {Kind::ComboBox, "cboOrderType", "", 6120, 300, 2400, 315, n},
        {Kind::Label, "lblPrefix", "Prefix", 120, 705, 1500, 255, n},
        {Kind::TextBox, "txtPrefix", "", 1680, 675, 1100, 315, n, -1, AlignCenter},
        {Kind::Label, "lblAlpha", "Alpha", 2940, 705, 700, 255, n},
        {Kind::TextBox, "txtAlpha", "", 3660, 675, 500, 315, n, -1, AlignCenter},
        {Kind::Label, "lblRefLength", "Length", 4320, 705, 800, 255, n},
        {Kind::TextBox, "txtRefLength", "8", 5160, 675, 600, 315, n, -1, AlignCenter},
        {Kind::Label, "lblLastNumber", "Last Number", 120, 1080, 1500, 255, n},
        {Kind::TextBox, "txtLastNumber", "", 1680, 1050, 2400, 315, n, -1, AlignRight},
        {Kind::Label, "lblStartNumber", "Range From", 120, 1455, 1500, 255, n},
        {Kind::TextBox, "txtStartNumber", "", 1680, 1425, 2400, 315, n, -1, AlignRight},
        {Kind::Label, "lblMaxNumber", "Range To", 4260, 1455, 1100, 255, n},
        {Kind::TextBox, "txtMaxNumber", "", 5400, 1425, 2400, 315, n, -1, AlignRight},
        {Kind::Label, "lblRemark", "Remarks", 120, 1830, 1500, 255, n},
        {Kind::TextBox, "txtRemark", "", 1680, 1800, 7200, 1000, n, -1, MultiLine | ScrollVertical},
        {Kind::Label, "lblLastUpdate", "Last Update", 120, 2955, 1500, 255, n},
        {Kind::TextBox, "txtLastUpdate", "", 1680, 2925, 2400, 315, n, -1, Locked},
        {Kind::Label, "lblSeriesMaker", "User ID", 4260, 2955, 1100, 255, n},
        {Kind::TextBox, "txtMaker", "", 5400, 2925, 2400, 315, n, -1, Locked},
    });
    // The grids are looked up by name, so this can only follow declareControls. The other methods
    // use these two pointers without a test for null.
    grdSeries_ = ctl<FlexGrid>(this, QStringLiteral("grdSeries"));
    grdDocRef_ = ctl<FlexGrid>(this, QStringLiteral("grdDocRef"));
    // Starting limits only. Apply_Document_Type raises the prefix to 8 for carton numbers, and
    // txtLastNumber_GotFocus works out a new limit for the last number from the reference length.
    const std::pair<const char*, int> limits[] = {{"txtPrefix", 3},      {"txtAlpha", 1},      {"txtRefLength", 2},
                                                  {"txtLastNumber", 20}, {"txtStartNumber", 20}, {"txtMaxNumber", 20},
                                                  {"txtRemark", 255}};
    for (const auto& [name, limit] : limits)
        ctl<TextBox>(this, QString::fromLatin1(name))->setMaxLength(limit);
    config::setToolTips(this, {
        {"cboOrderType", "Leave Blank if Document Type Control"},
        {"txtPrefix", "Max : 3 character"},
        {"txtAlpha", "1 character - only upper case alpha"},
        {"txtRefLength", "Reference Number Length - Minimum Prefix PLU Alpha PLUS 5"},
        {"txtLastNumber", "Reset of Last Number may result in system failure!"},
        {"txtStartNumber", "Optional - Starting Number for Document Type Range"},
        {"txtMaxNumber", "Optional - Maximum Number value for Document Type"},
    });
    // These three boxes are locked; the background colour shows the user that they are not for
    // typing.
    for (const char* name : {"txtSeqGroup", "txtLastUpdate", "txtMaker"})
        controls::setBackColor(findControl(this, QString::fromLatin1(name)), vbInfoBackground);
}

void frmSystemConfig::connectDocRefEvents()
{
    // Both grids also serve the order types. They are connected only here, and each handler passes
    // the click on when ORDER_TYPE is the selected option.
    connect(grdSeries_, &FlexGrid::Click, this, &frmSystemConfig::grdSeries_Click);
    connect(grdDocRef_, &FlexGrid::Click, this, &frmSystemConfig::grdDocRef_Click);
    connect(ctl<ComboBox>(this, QStringLiteral("cboDocumentType")), &ComboBox::DropDown, this,
            &frmSystemConfig::cboDocumentType_DropDown);
    auto* prefix = ctl<TextBox>(this, QStringLiteral("txtPrefix"));
    auto* alpha = ctl<TextBox>(this, QStringLiteral("txtAlpha"));
    for (TextBox* box : {prefix, alpha})
        connect(box, &TextBox::KeyPress, this, [](int& key) { config::upperCaseKey(key); });
    connect(prefix, &TextBox::LostFocus, this, &frmSystemConfig::txtPrefix_LostFocus);
    // The key handler sees only typed characters; the check on Change also catches text that gets
    // in another way, such as a pasted lower-case letter.
    connect(alpha, &TextBox::Change, this, &frmSystemConfig::txtAlpha_Change);
    connect(ctl<TextBox>(this, QStringLiteral("txtLastNumber")), &TextBox::GotFocus, this,
            &frmSystemConfig::txtLastNumber_GotFocus);
}

QString frmSystemConfig::seriesGroup() const
{
    // The box shows the group's description, while its tag holds the key that the server calls
    // need. Both click handlers for the groups set it, so the order types use this method too.
    return ctl<TextBox>(this, QStringLiteral("txtSeqGroup"))->Tag();
}

void frmSystemConfig::grdSeries_Click()
{
    // The order-type option shares the lists.
    if (selectedOption_ == u"ORDER_TYPE") {
        orderTypeGroup_Click();
        return;
    }
    if (grdSeries_->Rows() < 2)
        return;
    // The boxes are emptied first, so no series of the former group stays on show under the new
    // one.
    Clear_Series();
    const int row = grdSeries_->Row();
    auto* group = ctl<TextBox>(this, QStringLiteral("txtSeqGroup"));
    group->setText(grdSeries_->TextMatrix(row, 0));
    // Column 0 is the description and column 1 the key. The tag must be set before
    // Load_Series_List, which reads the group from it.
    group->setTag(grdSeries_->TextMatrix(row, 1));
    seriesRow_ = Grid_Select_Row(seriesRow_, *grdSeries_);
    Load_Series_List();
}

void frmSystemConfig::Load_Series_List()
{
    // The row is read before the list is cut down to its title row, since the selection would not
    // survive that.
    const int remembered = grdDocRef_->Row();
    // Done ahead of the group test, so that without a group the list ends up empty instead of
    // showing old rows.
    grdDocRef_->setRows(1);
    const QString group = vb::Trim(seriesGroup());
    if (group.isEmpty())
        return;
    Load_Grid(*grdDocRef_, config::callText(QStringLiteral("last_number_counter_get "), {config::C(group)}));
    if (grdDocRef_->Rows() < 2)
        return;
    // Keeps the selected row in view with some rows above it: row 20 gives top row 9, while row 5
    // would give -6 and is raised to 1, the first row below the titles.
    grdDocRef_->setTopRow(std::max(1, remembered - kRowsAboveSelection));
    // After a delete the list may be shorter than before; a row that is no longer there is not
    // selected again.
    if (remembered >= 1 && remembered < grdDocRef_->Rows())
        grdDocRef_->setRow(remembered);
}

void frmSystemConfig::grdDocRef_Click()
{
    if (selectedOption_ == u"ORDER_TYPE") {
        orderType_Click();
        return;
    }
    if (grdDocRef_->Rows() < 2 || grdDocRef_->Row() < 1)
        return;
    docRefRow_ = Grid_Select_Row(docRefRow_, *grdDocRef_);
    const int row = grdDocRef_->Row();
    // The document type has to be in its box before the next call, because Apply_Document_Type
    // reads it from there and takes only the order type as an argument.
    Combo_Show_Value(ctl<ComboBox>(this, QStringLiteral("cboDocumentType")), grdDocRef_->TextMatrix(row, 0));
    Apply_Document_Type(grdDocRef_->TextMatrix(row, 1));
}

void frmSystemConfig::cboDocumentType_DropDown()
{
    auto* type = ctl<ComboBox>(this, QStringLiteral("cboDocumentType"));
    Parameter_Help(QStringLiteral("DOCUMENT TYPE"), type);
    config::closeListAfterLookup(type);
    // A newly chosen document type starts without an order type, so the blank one applies until
    // the user picks another.
    Apply_Document_Type(QString());
}

// Sets up the order type list and the prefix limit for the document type in the box, then shows
// the matching series. It is reached both from a click in the list, with that row's order type,
// and from the document type look-up, with none.
void frmSystemConfig::Apply_Document_Type(const QString& orderType)
{
    const QString docType = vb::Trim(config::field(this, QStringLiteral("cboDocumentType")));
    if (docType.isEmpty())
        return;
    auto* orderTypes = ctl<ComboBox>(this, QStringLiteral("cboOrderType"));
    auto* prefix = ctl<TextBox>(this, QStringLiteral("txtPrefix"));
    orderTypes->Clear();
    // The usual limit and the unlocked order type are restored first; otherwise the settings of
    // the former document type, such as the 8 characters of CARTON NO, would carry over.
    prefix->setMaxLength(3);
    Set_Control_Enabled(orderTypes, true, 0);
    Set_Control_Locked(orderTypes, false, 0);
    if (docType == u"SALES ORDER")
        Load_Order_Type_Combo(orderTypes, QStringLiteral("SALES"));
    else if (docType == u"PURCHASE ORDER")
        Load_Order_Type_Combo(orderTypes, QStringLiteral("PURCHASE"));
    else if (docType == u"GOODS RECEIPT")
        Load_Order_Type_Combo(orderTypes, QStringLiteral("RECEIPT"));
    else if (docType == u"LOT_CUSTOMS")
        Load_Parameter_Combo(orderTypes, QStringLiteral("PRODUCT GROUP"), true);
    else
        Set_Control_Locked(orderTypes, true, 1);
    if (docType == u"CARTON NO")
        prefix->setMaxLength(8);
    // A blank line on top lets the user go back to a series without an order type. An empty list
    // needs none.
    if (orderTypes->ListCount() >= 1)
        orderTypes->AddItem(QString(), 0);
    // The list must be filled by now, as the order type is searched for in it.
    if (!vb::Trim(orderType).isEmpty())
        Find_In_List(orderType, orderTypes);
    // Comes last because Show_Series reads both the document type and the order type from their
    // boxes.
    Show_Series();
}

void frmSystemConfig::Show_Series()
{
    auto text = [this](const char* name) { return config::field(this, QString::fromLatin1(name)); };
    using config::C;
    const QString docType = text("cboDocumentType");
    // The same call as in Load_Series_List, narrowed by document type and order type to a single
    // series.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(config::callText(
        QStringLiteral("last_number_counter_get "), {C(seriesGroup()), C(docType), C(text("cboOrderType"))}));
    // A failed query and an empty answer are treated alike; only the second has a record set to
    // close.
    if (!rs || rs->Eof()) {
        if (rs)
            rs->Close();
        // A series not made yet: the document type's description, the rest as typed.
        QString remark;
        if (auto type = ExecuteSQL(config::callText(QStringLiteral("exec get_parameters "),
                                                   {C(QStringLiteral("DOCUMENT TYPE")), C(vb::Trim(docType))}))) {
            if (!type->Eof())
                remark = type->Text(QStringLiteral("Param_desc"));
            type->Close();
        }
        config::setField(this, QStringLiteral("txtRemark"), remark);
        return;
    }
    // A null number shows as an empty box, not as 0, so an unset range can be told from one that
    // starts at 0. Other values are shown without decimals.
    auto whole = [&](const char* column) {
        const QVariant value = rs->Fields(QString::fromLatin1(column));
        return value.isNull() ? QString() : vb::Format(value, QStringLiteral("0"));
    };
    config::setField(this, QStringLiteral("txtPrefix"), rs->Text(QStringLiteral("prefix")));
    config::setField(this, QStringLiteral("txtAlpha"), rs->Text(QStringLiteral("alpha")));
    config::setField(this, QStringLiteral("txtLastNumber"), whole("last_number"));
    config::setField(this, QStringLiteral("txtStartNumber"), whole("start_number"));
    config::setField(this, QStringLiteral("txtMaxNumber"), whole("max_number"));
    config::setField(this, QStringLiteral("txtRefLength"), rs->Text(QStringLiteral("ref_length")));
    config::setField(this, QStringLiteral("txtRemark"), rs->Text(QStringLiteral("Remark")));
    // The date shown as the last update is read from create_date; a null date leaves the box
    // empty.
    const QVariant changed = rs->Fields(QStringLiteral("create_date"));
    config::setField(this, QStringLiteral("txtLastUpdate"), changed.isNull() ? QString() : vb::Format(changed, g_sDateFormat));
    config::setField(this, QStringLiteral("txtMaker"), rs->Text(QStringLiteral("maker")));
    rs->Close();
}

void frmSystemConfig::txtAlpha_Change()
{
    auto* alpha = ctl<TextBox>(this, QStringLiteral("txtAlpha"));
    const QString text = alpha->Text();
    // Also ends the second round: emptying the box below can raise Change again, and an empty text
    // returns here.
    if (vb::Trim(text).isEmpty())
        return;
    // The text is not empty at this point, so its first character exists. One is enough to test,
    // as the box takes no more than one. A digit or an accented letter is refused like a
    // lower-case one.
    const QChar first = text.at(0);
    if (first >= u'A' && first <= u'Z')
        return;
    Show_Message(QStringLiteral("Only upper case alpha is permitted."), QString(), platform::vbCritical);
    alpha->setText(QString());
}

void frmSystemConfig::txtPrefix_LostFocus()
{
    // Only CARTON NO allows a prefix this long; other document types stop at 3. A full prefix of 8
    // sets the length to 18, which leaves 10 digits for the number when there is no alpha part.
    const bool longPrefix = config::field(this, QStringLiteral("txtPrefix")).size() >= 8;
    if (longPrefix)
        config::setField(this, QStringLiteral("txtRefLength"), QStringLiteral("18"));
    // Set both ways, so the alpha box opens again once the prefix is shorter.
    Set_Control_Locked(findControl(this, QStringLiteral("txtAlpha")), longPrefix, 0);
}

void frmSystemConfig::txtLastNumber_GotFocus()
{
    // Prefix and alpha part use up some of the reference length, and at least 5 places must remain
    // for the number. With the prefix SO1 and the alpha A, 4 are used, so a length of 8 is raised
    // to 9 and the last number may have 5 digits. With SO and A, 3 are used and 8 is just enough.
    const int used = int(config::field(this, QStringLiteral("txtPrefix")).size()
                         + config::field(this, QStringLiteral("txtAlpha")).size());
    if (vb::Val(config::field(this, QStringLiteral("txtRefLength"))) < used + 5)
        config::setField(this, QStringLiteral("txtRefLength"), QString::number(used + 5));
    // The length is read again from its box, since the lines above may have raised it. The limit
    // is worked out only on entering this box, so a later change of the prefix counts from the
    // next visit.
    ctl<TextBox>(this, QStringLiteral("txtLastNumber"))
        ->setMaxLength(std::max(1, int(vb::Val(config::field(this, QStringLiteral("txtRefLength")))) - used));
}

void frmSystemConfig::SaveDocRef()
{
    // The group is part of the series' key, so nothing is sent without one.
    if (vb::Trim(seriesGroup()).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Please select series group."), platform::vbCritical, g_sAppTitle);
        return;
    }
    auto text = [this](const char* name) { return config::field(this, QString::fromLatin1(name)); };
    // Whole numbers not above what the box holds; a blank box is 0.
    auto whole = [&](const char* name) {
        QString value = text(name);
        // Int cuts a fraction off, so 12.7 is sent as 12.
        return config::N(vb::Int(To_Double(value)));
    };
    using config::C;
    using config::N;
    // The arguments go by position and must stay in this order. The range limits are passed on as
    // typed, while the last number and the length go through whole.
    const QString call = config::callText(
        QStringLiteral("last_number_counter_update "),
        {C(seriesGroup()), C(text("cboDocumentType")), C(text("cboOrderType")), C(text("txtRemark")),
         C(text("txtPrefix")), whole("txtLastNumber"), whole("txtRefLength"), C(g_oLogin->User_ID()),
         C(text("txtAlpha")), C(QStringLiteral("Y")), N(text("txtStartNumber")), N(text("txtMaxNumber"))});
    // The boxes are emptied only after a successful update; on a refusal the user keeps what was
    // typed. Clear_Series leaves the group box alone, so the reload still knows its group.
    if (Execute_Update(call, false)) {
        Clear_Series();
        Load_Series_List();
    }
}

void frmSystemConfig::Delete_Series()
{
    auto text = [this](const char* name) { return config::field(this, QString::fromLatin1(name)); };
    using config::C;
    StatusRow status;
    // The server's own message is shown, as information when its status is 0 and as an error
    // otherwise.
    if (config::runForStatus(config::callText(QStringLiteral("last_number_counter_delete "),
                                              {C(seriesGroup()), C(text("cboDocumentType")), C(text("cboOrderType")),
                                               C(g_oLogin->User_ID())}),
                             &status))
        platform::ui().msgBox(status.sqlmsg, status.sqlstatus == 0 ? platform::vbInformation : platform::vbCritical,
                              g_sAppTitle);
    // Done whatever the answer was, so after a refusal the series is still in the list but no
    // longer in the boxes.
    Clear_Series();
    Load_Series_List();
}

void frmSystemConfig::Clear_Series()
{
    ctl<ComboBox>(this, QStringLiteral("cboDocumentType"))->Clear();
    // Only the choice is taken back; the list stays until Apply_Document_Type fills it anew. The
    // group box and the reference length are not touched either.
    ctl<ComboBox>(this, QStringLiteral("cboOrderType"))->setListIndex(-1);
    for (const char* box : kSeriesBoxes)
        config::setField(this, QString::fromLatin1(box), QString());
}
