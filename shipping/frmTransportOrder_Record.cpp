// The transport order record on its screen: Get, the two saves (the order with its
// points, then its transport details), Clear of the header and Delete of an order or a
// line. The points and the lines are frmTransportOrder_Lines.cpp's.

#include "shipping/frmTransportOrder.h"

#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/DTPicker.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "shipping/SqlArgs.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "shipping/TransportOrder.h"

namespace shipping {

namespace {

const QString kArgumentSeparator = QStringLiteral(", ");

QString today()
{
    return vb::Format(platform::today(), g_sDateFormat);
}

// The answer of an updating call, when it has its status row. A call that answers no
// row (or fails, which ExecuteSQL has already reported) is said to have failed: an
// empty box with the information icon would read as success.
std::unique_ptr<platform::Recordset> statusAnswer(const QString& text, const QString& notDone)
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(text);
    if (rs && !rs->Eof())
        return rs;
    frmTransportOrder::message(QStringLiteral("The server gave no answer: %1 Please try again.").arg(notDone),
                               platform::vbCritical);
    return nullptr;
}

// The status row's message: the error icon below 0, the information icon otherwise.
void showStatus(const StatusRow& status)
{
    frmTransportOrder::message(status.sqlmsg, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
}

} // namespace

QWidget* frmTransportOrder::field(const TransportOrderField& f) const
{
    return controls::findControl(this, QString::fromLatin1(f.control));
}

// ---- Get ------------------------------------------------------------------------------------

QString frmTransportOrder::orderReadText(const QString& client, const QString& order) const
{
    return Call_Text(QStringLiteral("tms_transport_order_get"), C(client)) + kArgumentSeparator + C(QString())
           + kArgumentSeparator + C(order);
}

void frmTransportOrder::Load_Transport_Order(const QString& client, const QString& order)
{
    if (vb::Trim(client).isEmpty() || vb::Trim(order).isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(orderReadText(client, order));
    if (!rs || rs->Eof())
        return;
    // Each field by itself: a column the answer lacks leaves only its own box as it was.
    for (const TransportOrderField& f : transportOrderFields()) {
        const QString column = QString::fromLatin1(f.column);
        QWidget* box = field(f);
        if (!box || !rs->HasField(column))
            continue;
        const QVariant value = rs->Fields(column);
        switch (f.shownAs) {
        case ShownAs::Text:
        case ShownAs::BoxText:
            controls::setText(box, rs->Text(column));
            break;
        case ShownAs::ComboValue:
            Combo_Show_Value(qobject_cast<controls::ComboBox*>(box), rs->Text(column));
            break;
        case ShownAs::ListEntry: {
            // The order types stay listed, so that the next new order can take another.
            auto* list = qobject_cast<controls::ComboBox*>(box);
            const QString entry = rs->Text(column);
            if (!Find_In_List(entry, list) && !vb::Trim(entry).isEmpty()) {
                list->AddItem(entry);
                list->setListIndex(list->NewIndex());
            }
            break;
        }
        case ShownAs::EntryDate:
            controls::setText(box, vb::Format(value, g_sDateFormat));
            break;
        case ShownAs::Picker: {
            // A stored blank date stays blank: the picker holds no date, and a later save
            // sends none, rather than today's.
            const QDateTime when = vb::Trim(rs->Text(column)).isEmpty() ? QDateTime() : vb::CDate(value);
            qobject_cast<controls::DTPicker*>(box)->setValue(when.isValid() ? QVariant(when) : QVariant());
            break;
        }
        case ShownAs::Check:
            qobject_cast<controls::CheckBox*>(box)->setValue(Is_Y(rs->Text(column)));
            break;
        }
    }
    // A description stays only beside the code it describes.
    auto describe = [](controls::ComboBox* box, controls::Label* label, const char* group) {
        const QString code = box->Text();
        label->setCaption(vb::Trim(code).isEmpty() ? QString()
                                                   : Get_Parameter_Description(QString::fromLatin1(group), code));
    };
    describe(cboDeliveryType_, lblDeliveryType_, "DELIVERYTYPE");
    describe(cboDeliveryPriority_, lblDeliveryPriority_, "DELIVERYPRIORITY");
}

// ---- Save -----------------------------------------------------------------------------------

QString frmTransportOrder::savedValue(const TransportOrderField& f) const
{
    QWidget* box = field(f);
    switch (f.shownAs) {
    case ShownAs::EntryDate:
        return vb::Format(controls::text(box), g_sDateFormat);
    case ShownAs::Picker:
        return vb::Format(qobject_cast<controls::DTPicker*>(box)->Value(), g_sDateFormat);
    case ShownAs::Check:
        return Check_To_YN(qobject_cast<controls::CheckBox*>(box)->Value());
    default: {
        // A name box still inviting the user to type is no name: it goes empty rather
        // than storing the invitation as the point's name.
        const QString text = controls::text(box);
        return text == pointPrompt() ? QString() : text;
    }
    }
}

// The arguments of one save, each as its literal: the key first, then every field the
// save carries at its position.
QStringList frmTransportOrder::saveArguments(int savedBy, int count) const
{
    QStringList arguments(count);
    arguments[0] = C(cboClient_->Text());
    arguments[1] = C(cboOrder_->Text());
    for (const TransportOrderField& f : transportOrderFields()) {
        if (int(f.savedBy) != savedBy)
            continue;
        arguments[f.position - 1] = Sql_Value(savedValue(f), f.date ? QStringLiteral("DATE") : QStringLiteral("C"));
    }
    if (savedBy == int(SavedBy::Order))
        arguments[kOrderSaveArguments - 1] = C(g_oLogin->User_ID());
    return arguments;
}

QString frmTransportOrder::orderSaveText() const
{
    return QStringLiteral("tms_transport_order_update2 ")
           + saveArguments(int(SavedBy::Order), kOrderSaveArguments).join(kArgumentSeparator);
}

QString frmTransportOrder::detailsSaveText() const
{
    return Call_Text(QStringLiteral("tms_transport_order_instruction_update"),
                     saveArguments(int(SavedBy::Details), kDetailsSaveArguments).join(kArgumentSeparator));
}

void frmTransportOrder::Save_Transport_Header()
{
    if (!Status_Change_Allowed(changeMask_, txtStatus_->Text())) {
        message(QStringLiteral("Amendment have been disabled"), platform::vbInformation);
        return;
    }
    // The order number the server answers goes into the order box before the transport
    // details are sent, so that a new order numbered by the server gets its details too.
    std::unique_ptr<platform::Recordset> rs =
        statusAnswer(orderSaveText(), QStringLiteral("the transport order was not saved."));
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    const QString orderNo = rs->Text(QStringLiteral("Order_No"));
    if (status.sqlstatus == 0) {
        if (!vb::Trim(orderNo).isEmpty())
            cboOrder_->setText(orderNo);
        Save_Transport_Instruction();
    }
    showStatus(status);
    // A refused save changes nothing on the screen: what the user typed stays to be
    // put right. Otherwise the saved order is chosen in the list, which reads it back.
    if (status.sqlstatus < 0 || vb::Trim(orderNo).isEmpty())
        return;
    if (!Find_In_List(orderNo, cboOrder_)) {
        cboOrder_->AddItem(orderNo);
        cboOrder_->setListIndex(cboOrder_->NewIndex());
    }
}

void frmTransportOrder::Save_Transport_Instruction()
{
    if (vb::Trim(cboClient_->Text()).isEmpty() || vb::Trim(cboOrder_->Text()).isEmpty())
        return;
    Execute_Command(detailsSaveText());
}

// ---- Clear --------------------------------------------------------------------------------

void frmTransportOrder::Clear_Transport_Header()
{
    cboOrder_->Clear();
    for (const TransportOrderField& f : transportOrderFields()) {
        QWidget* box = field(f);
        auto* combo = qobject_cast<controls::ComboBox*>(box);
        switch (f.clearedTo) {
        case ClearedTo::Kept:
            break;
        case ClearedTo::Blank:
            if (combo)
                combo->Clear();
            else
                controls::setText(box, QString());
            break;
        case ClearedTo::Today:
            if (auto* picker = qobject_cast<controls::DTPicker*>(box))
                picker->setValue(platform::today());
            else
                controls::setText(box, today());
            break;
        case ClearedTo::DataEntry:
            controls::setText(box, QStringLiteral("DATA ENTRY"));
            break;
        case ClearedTo::FirstEntry:
            combo->setListIndex(combo->ListCount() > 0 ? 0 : -1);
            break;
        case ClearedTo::Unticked:
            qobject_cast<controls::CheckBox*>(box)->setValue(controls::vbUnchecked);
            break;
        }
    }
    lblDeliveryType_->setCaption(QString());
    lblDeliveryPriority_->setCaption(QString());
}

// ---- Delete -------------------------------------------------------------------------------

bool frmTransportOrder::Validate_Transport_Header()
{
    bool valid = true;
    if (vb::Trim(cboClient_->Text()).isEmpty()) {
        message(QStringLiteral("Invalid Client Code."), platform::vbCritical);
        valid = false;
    }
    if (vb::Trim(cboOrderType_->Text()).isEmpty()) {
        message(QStringLiteral("Invalid Order Type."), platform::vbCritical);
        valid = false;
    }
    return valid;
}

void frmTransportOrder::cmdDelete()
{
    if (!Validate_Transport_Header())
        return;
    QString text = QStringLiteral("tms_transport_order_delete ") + C(cboClient_->Text()) + kArgumentSeparator
                   + C(cboOrder_->Text()) + kArgumentSeparator + C(g_oLogin->User_ID());
    if (tab_ == kDetailTab) {
        if (vb::Trim(txtLineNo_->Text()).isEmpty()) {
            message(QStringLiteral("Please specify line to delete"), platform::vbCritical);
            return;
        }
        text += kArgumentSeparator + C(txtLineNo_->Text());
    }
    if (message(QStringLiteral("Deleted selected order/line?"),
                     platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2)
        != platform::vbYes)
        return;
    std::unique_ptr<platform::Recordset> rs = statusAnswer(text, QStringLiteral("nothing was deleted."));
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    showStatus(status);
    // A refused deletion leaves the order (or line) as the screen shows it.
    if (status.sqlstatus < 0)
        return;
    Load_Transport_Lines();
}

} // namespace shipping
