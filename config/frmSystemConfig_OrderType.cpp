// The order types of the system configuration screen: the order-type groups, a group's
// order types, one type with its class, its recurrence (days of the week, weeks of the
// month, months) and, for receipts, its allocation priority; save and delete.

#include "config/CallText.h"
#include "config/frmSystemConfig.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

using namespace controls;

namespace {

// The arrays count from 0 and the boxes from 1, so chkDay(1) takes the first caption and
// chkMonth(12) the last.
const char* const kDayCaptions[] = {"Mon", "Tue", "Wes", "Thu", "Fri", "Sat", "Sun"};
const char* const kMonthCaptions[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The 23 flag boxes in the order the server keeps them: days, weeks, months.
QList<CheckBox*> flagBoxes(const QWidget* form)
{
    // Positions 0 to 6 are the days, 7 to 10 the weeks and 11 to 22 the months. Show_Order_Type
    // pairs them with flagColumns by position, and Save_Order_Type sends them in this order and
    // takes the first seven as days, so a change here must be made there too.
    QList<CheckBox*> boxes;
    for (int d = 1; d <= 7; ++d)
        boxes << ctl<CheckBox>(form, QStringLiteral("chkDay(%1)").arg(d));
    for (int w = 1; w <= 4; ++w)
        boxes << ctl<CheckBox>(form, QStringLiteral("chkWeek(%1)").arg(w));
    for (int m = 1; m <= 12; ++m)
        boxes << ctl<CheckBox>(form, QStringLiteral("chkMonth(%1)").arg(m));
    return boxes;
}

// The column each flag box is read from.
QStringList flagColumns()
{
    // Must run in step with flagBoxes: position 7, for example, is week_1 here and chkWeek(1)
    // there.
    QStringList columns;
    for (int d = 1; d <= 7; ++d)
        columns << QStringLiteral("day_%1").arg(d);
    for (int w = 1; w <= 4; ++w)
        columns << QStringLiteral("week_%1").arg(w);
    for (int m = 1; m <= 12; ++m)
        columns << QStringLiteral("month_%1").arg(m);
    return columns;
}

} // namespace

// Fills fraOrderType, which declareDocRefFrames has created. The months and the two inner frames
// for weeks and days all lie within fraOrderType2, so enabling or disabling that one frame governs
// the whole recurrence.
void frmSystemConfig::declareOrderTypeFrame()
{
    const QString f = QStringLiteral("fraOrderType");
    const QString months = QStringLiteral("fraOrderType2");
    QList<ControlDecl> decls{
        {Kind::Label, "lblOrderTypeCode", "Order Type", 120, 330, 1300, 255, f},
        {Kind::TextBox, "txtOrderType", "", 1500, 300, 2200, 315, f},
        {Kind::Label, "lblOrderDescription", "Description", 120, 705, 1300, 255, f},
        {Kind::TextBox, "txtOrderDescription", "", 1500, 675, 5100, 315, f},
        {Kind::Label, "lblOrderClass", "Order Class", 120, 1080, 1300, 255, f},
        {Kind::ComboBox, "cboOrderClass", "", 1500, 1050, 2200, 315, f, -1, 0, 2},
        {Kind::CheckBox, "chkRecurring", "Recurring", 3900, 1080, 1500, 255, f},
        {Kind::Frame, "fraAllocationSeq", "Allocation Priority", 6840, 240, 2400, 780, f, -1, Hidden},
        {Kind::TextBox, "txtAllocationSeq", "", 240, 330, 700, 315, QStringLiteral("fraAllocationSeq"), -1, AlignRight},
        {Kind::Frame, "fraOrderType2", "Month", 120, 1500, 10560, 2460, f},
        {Kind::Frame, "fraOrderType3", "Week of Month", 6600, 1260, 3840, 960, months, 0},
        {Kind::Frame, "fraOrderType3", "Day of Week", 120, 1260, 6360, 960, months, 1},
    };
    // The boxes stand in a row, one step of 860 apart: month 1 starts at 120 and month 12 at 9580,
    // ending at 10420 within the frame's width of 10560. A wider step would push the last one out.
    for (int m = 1; m <= 12; ++m)
        decls.append({Kind::CheckBox, "chkMonth", QString::fromLatin1(kMonthCaptions[m - 1]), 120 + (m - 1) * 860.0,
                      420, 840, 255, months, m});
    // The two inner frames share the name fraOrderType3 and differ by index: 1 holds the days and
    // 0 the weeks.
    for (int d = 1; d <= 7; ++d)
        decls.append({Kind::CheckBox, "chkDay", QString::fromLatin1(kDayCaptions[d - 1]), 120 + (d - 1) * 880.0, 420,
                      840, 255, QStringLiteral("fraOrderType3(1)"), d});
    for (int w = 1; w <= 4; ++w)
        decls.append({Kind::CheckBox, "chkWeek", QStringLiteral("Wk%1").arg(w), 120 + (w - 1) * 900.0, 420, 860, 255,
                      QStringLiteral("fraOrderType3(0)"), w});
    declareControls(this, decls);
    ctl<TextBox>(this, QStringLiteral("txtOrderDescription"))->setMaxLength(40);
    // Two characters are enough for the highest priority, 99.
    ctl<TextBox>(this, QStringLiteral("txtAllocationSeq"))->setMaxLength(2);
    config::setToolTips(this, {
        {"chkRecurring", "Recurring / On-going Orders"},
        {"txtAllocationSeq", "Value from 1 to 99 only"},
        {"fraAllocationSeq", "Value from 1 to 99 only"},
    });
    // The group box is filled by the screen only: out of the Tab order.
    auto* group = ctl<TextBox>(this, QStringLiteral("txtSeqGroup"));
    // If the box passes its focus on to an inner widget, the policy has to be set on that one to
    // have an effect. A click still gets in, so the text can be selected.
    QWidget* editor = group->focusProxy() ? group->focusProxy() : group;
    editor->setFocusPolicy(Qt::ClickFocus);
}

void frmSystemConfig::connectOrderTypeEvents()
{
    // The grid clicks are not connected here: connectDocRefEvents has done so, and its handlers
    // call orderTypeGroup_Click and orderType_Click for this option. A second connection would run
    // them twice.
    connect(ctl<CheckBox>(this, QStringLiteral("chkRecurring")), &CheckBox::Click, this,
            &frmSystemConfig::chkRecurring_Click);
    connect(ctl<TextBox>(this, QStringLiteral("txtAllocationSeq")), &TextBox::Change, this,
            &frmSystemConfig::txtAllocationSeq_Change);
}

void frmSystemConfig::setUpOrderTypes(const QString& caption)
{
    // The shared grids get the titles and groups of the order types in place of those of the
    // document series.
    Load_Grid_Title(QStringLiteral("SYSCONFIGORDTYPE"), 1, *grdDocRef_, nullptr, QString());
    Load_Config_Param_Grid(*grdSeries_, QStringLiteral("ORDER_TYPE"), 1);
    Load_Parameter_Combo(findControl(this, QStringLiteral("cboOrderClass")), QStringLiteral("ORDER CLASS"), true);
    controls::setCaption(findControl(this, QStringLiteral("fraDocRef")), caption);
    controls::setVisible(findControl(this, QStringLiteral("fraDocRef")), true);
    // fraNumber takes the same place and is not hidden here, so it must be hidden already when
    // this runs.
    controls::setVisible(findControl(this, QStringLiteral("fraOrderType")), true);
}

void frmSystemConfig::orderTypeGroup_Click()
{
    if (grdSeries_->Rows() < 2)
        return;
    // Empties the boxes first, so no order type of the former group stays on show.
    Clear_Order_Type();
    const int row = grdSeries_->Row();
    auto* group = ctl<TextBox>(this, QStringLiteral("txtSeqGroup"));
    group->setText(grdSeries_->TextMatrix(row, 0));
    // The tag is the group's key. The two calls below read it, and so do later saves and deletes
    // through seriesGroup.
    group->setTag(grdSeries_->TextMatrix(row, 1));
    seriesRow_ = Grid_Select_Row(seriesRow_, *grdSeries_);
    Load_Order_Types(group->Tag());
    // Only receipts have an allocation priority, so the frame is shown for that group and hidden
    // for the others.
    controls::setVisible(findControl(this, QStringLiteral("fraAllocationSeq")), group->Tag() == u"RECEIPT");
}

void frmSystemConfig::Load_Order_Types(const QString& group)
{
    // Without a group the list stays as it is.
    if (group.isEmpty())
        return;
    grdDocRef_->setRows(1);
    Load_Grid(*grdDocRef_, config::callText(QStringLiteral("order_type_get "), {config::C(group)}));
}

void frmSystemConfig::orderType_Click()
{
    // Row 0 holds the titles and is no order type.
    if (grdDocRef_->Row() <= 0)
        return;
    docRefRow_ = Grid_Select_Row(docRefRow_, *grdDocRef_);
    const QString type = grdDocRef_->TextMatrix(grdDocRef_->Row(), 0);
    config::setField(this, QStringLiteral("txtOrderType"), type);
    Show_Order_Type(type);
}

// Reads one order type of the current group and fills the boxes from it. The code itself is put in
// its box by orderType_Click, not here.
void frmSystemConfig::Show_Order_Type(const QString& orderType)
{
    if (vb::Trim(orderType).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Error! Invalid Order Type."), platform::vbCritical, g_sAppTitle);
        return;
    }
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(config::callText(
        QStringLiteral("exec lookup_ordertype "), {config::C(seriesGroup()), config::C(orderType)}));
    if (!rs)
        return;
    // An unknown type leaves the boxes as they are.
    if (rs->Eof()) {
        rs->Close();
        return;
    }
    config::setField(this, QStringLiteral("txtOrderDescription"), rs->Text(QStringLiteral("order_desc")));
    Find_In_List(rs->Text(QStringLiteral("order_class")), findControl(this, QStringLiteral("cboOrderClass")));
    // Only an upper-case Y ticks a box; any other text leaves it empty.
    auto flagOf = [&](const QString& column) { return rs->Text(column) == u"Y" ? vbChecked : vbUnchecked; };
    ctl<CheckBox>(this, QStringLiteral("chkRecurring"))->setValue(flagOf(QStringLiteral("regular")));
    const QList<CheckBox*> boxes = flagBoxes(this);
    const QStringList columns = flagColumns();
    // Box and column are matched by position alone, which is why both lists are built in the same
    // order.
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setValue(flagOf(columns[i]));
    config::setField(this, QStringLiteral("txtAllocationSeq"), rs->Text(QStringLiteral("allocation_seq")));
    rs->Close();
    // Called once all flags are in, to enable or disable the recurrence frame. For a type that is
    // not recurring it also clears the flags just read, so stored days do not show.
    chkRecurring_Click();
}

void frmSystemConfig::chkRecurring_Click()
{
    const bool recurring = ctl<CheckBox>(this, QStringLiteral("chkRecurring"))->Value() == vbChecked;
    controls::setEnabled(findControl(this, QStringLiteral("fraOrderType2")), recurring);
    // Flags hidden behind a disabled frame would still be sent by Save_Order_Type, so they are
    // cleared when the order type is not recurring.
    if (!recurring)
        Clear_Recurrence();
}

void frmSystemConfig::Clear_Recurrence()
{
    // Already unticked when chkRecurring_Click calls this; set here too, so the method leaves a
    // consistent state from wherever it is called.
    ctl<CheckBox>(this, QStringLiteral("chkRecurring"))->setValue(vbUnchecked);
    for (CheckBox* box : flagBoxes(this))
        box->setValue(vbUnchecked);
}

void frmSystemConfig::txtAllocationSeq_Change()
{
    auto* box = ctl<TextBox>(this, QStringLiteral("txtAllocationSeq"));
    const QString text = vb::Trim(box->Text());
    // A lone sign is a number being typed: "-5" stays as typed.
    if (text.isEmpty() || text == u"-" || text == u"+" || vb::IsNumeric(text))
        return;
    Show_Message(QStringLiteral("Only value from 1 to 99 is accepted."), QStringLiteral("Allocation Priority"),
                 platform::vbCritical);
    box->setText(QString());
}

void frmSystemConfig::Clear_Order_Type()
{
    config::clearFields(this, {QStringLiteral("txtOrderType"), QStringLiteral("txtOrderDescription"),
                               QStringLiteral("txtAllocationSeq")});
    ctl<CheckBox>(this, QStringLiteral("chkRecurring"))->setValue(vbUnchecked);
    // The call clears all the day, week and month flags and disables their frame. The order class
    // and the group keep their values, so the list can still be read for the same group.
    chkRecurring_Click();
}

void frmSystemConfig::Save_Order_Type()
{
    const bool recurring = ctl<CheckBox>(this, QStringLiteral("chkRecurring"))->Value() == vbChecked;
    const QList<CheckBox*> boxes = flagBoxes(this);
    bool anyDay = false;
    // The first seven boxes are the days. A recurring type needs at least one of them, while weeks
    // and months may all be left empty.
    for (int d = 0; d < 7; ++d)
        anyDay = anyDay || boxes[d]->Value() == vbChecked;
    if (recurring && !anyDay) {
        platform::ui().msgBox(QStringLiteral("At least 1 day must be specified"), platform::vbCritical, g_sAppTitle);
        // Puts the user on the Monday box, the first one to tick.
        Set_Focus(boxes.first());
        return;
    }
    using config::C;
    auto text = [this](const char* name) { return config::field(this, QString::fromLatin1(name)); };
    // The arguments go by position: these five, then the 23 flags, the user and the allocation
    // priority, 30 in all. An argument added or moved here has to match the procedure.
    QStringList arguments{C(seriesGroup()), C(text("txtOrderType")), C(text("cboOrderClass")),
                          C(text("txtOrderDescription")),
                          C(Check_To_YN(ctl<CheckBox>(this, QStringLiteral("chkRecurring"))->Value()))};
    for (CheckBox* box : boxes)
        arguments << C(Check_To_YN(box->Value()));
    arguments << C(g_oLogin->User_ID()) << config::N(text("txtAllocationSeq"));
    Execute_Update(config::callText(QStringLiteral("upd_order_type "), arguments), true);
    // The list is read again and the boxes are emptied whether or not the update went through, so
    // what the list shows is what the server holds.
    Load_Order_Types(seriesGroup());
    Clear_Order_Type();
}

void frmSystemConfig::Delete_Order_Type()
{
    // The answer is read: a refusal (a type in use) is said, success is silent.
    Execute_Update(config::callText(QStringLiteral("del_order_type "),
                                    {config::C(seriesGroup()), config::C(config::field(this, QStringLiteral("txtOrderType"))),
                                     config::C(g_oLogin->User_ID())}),
                   true);
    // Reading the list again shows the outcome: a refused order type is still in it, a deleted one
    // is gone.
    Load_Order_Types(seriesGroup());
    Clear_Order_Type();
}
