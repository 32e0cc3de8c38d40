// The shipment advice on its screen: the list, the choice of a shipment and its read,
// the save (a new number from the shipment type's series when none is given), the
// deletion and the closing, each asked first; and the containers of the chosen shipment.

#include "trips_yard/frmShipmentMgt.h"

#include "controls/ComboBox.h"
#include "controls/DTPicker.h"
#include "controls/FlexGrid.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/Numbering.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "trips_yard/ShipmentAdvice.h"

namespace trips_yard {

namespace {

// Carries out the work of both tabs by building the text of a stored procedure call from the boxes
// and running it. A click in the list puts the shipment number in its box, reads the record into
// the fields that the table of ShipmentAdvice.h describes, loads the containers and then marks the
// shipment as chosen. Saving, deleting and closing take their keys from the boxes, not from the
// grid, and reload the list afterwards. Container changes also need the chosen mark and reload
// only the container grid. Reading, clearing and saving walk the same field table, so a field's
// kind decides its treatment in all three.
const QString kSeparator = QStringLiteral(", ");

// Text arguments pass through here before they are joined into a call, so Sql_Value is what turns
// a typed value into a literal.
QString textLiteral(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// The key messages, in the order they are checked.
const char* const kNoClient = "Please Specify Client.";
// Save_Shipment and Validate_Shipment_Keys share these two messages. A missing shipment number has
// none here, because a save answers it by offering a new number.
const char* const kNoType = "Please Specify Shipment Type.";

} // namespace

// Finds a field's box by the control name in the table. The name must belong to a control of this
// screen: callers cast the result to the type its kind implies and use it directly.
QWidget* frmShipmentMgt::field(const ShipmentField& f) const
{
    return controls::findControl(this, QString::fromLatin1(f.control));
}

// ---- the list -------------------------------------------------------------------------------

QString frmShipmentMgt::listText() const
{
    // Calls the same procedure as readText, but leaves the third argument, the shipment number,
    // empty and adds the status filter as a fourth.
    return QStringLiteral("tms_shipment_master_get ") + textLiteral(client()) + kSeparator
           + textLiteral(shipmentType()) + kSeparator + textLiteral(QString()) + kSeparator
           + textLiteral(vb::Trim(cboReqStatus_->Text()));
}

// Refills the list with the present filters and keeps the scroll position. Saving, deleting and
// closing end here, so the grid shows what the database then holds.
void frmShipmentMgt::Load_Shipments()
{
    // Taken before the rows go, since a grid cut down to its title row can no longer tell where it
    // was scrolled.
    const int top = Grid_->TopRow();
    Grid_->setRows(1);
    Load_Grid(*Grid_, listText());
    // Column 0 carries a running number and row 0 is the title: with three shipments Rows() is 4
    // and the rows are numbered 1 to 3.
    for (int row = 1; row < Grid_->Rows(); ++row)
        Grid_->setTextMatrix(row, 0, QString::number(row));
    Grid_Set_Top_Row(*Grid_, top);
}

// ---- choosing and reading a shipment ------------------------------------------------------------

QString frmShipmentMgt::readText() const
{
    return QStringLiteral("tms_shipment_master_get ") + textLiteral(client()) + kSeparator
           + textLiteral(shipmentType()) + kSeparator + textLiteral(txtShipment_->Text());
}

// Makes the clicked row the current shipment. The order matters: the old fields are cleared, the
// number goes into its box, and only then can the two reads run, because both build their calls
// from the boxes.
void frmShipmentMgt::Grid_Click()
{
    cmdClear();
    if (Grid_->Rows() <= 1)
        return;
    boldShipment_ = Grid_Select_Row(boldShipment_, *Grid_);
    // Row 0 is the title row, so anything below 1 is no shipment.
    if (boldShipment_ < 1)
        return;
    // Column 2 of the list holds the shipment number; column 0 is only the running number from
    // Load_Shipments.
    txtShipment_->setText(Grid_->TextMatrix(int(boldShipment_), 2));
    Read_Shipment();
    Load_Containers();
    // Set last, since Clear_Shipment drops it. Validate_Container_Keys refuses container changes
    // until it is set.
    shipmentChosen_ = true;
}

// Fills the fields from the first row of the answer, each by its kind. The client, type and
// shipment number are the keys of the call and must be in their boxes beforehand.
void frmShipmentMgt::Read_Shipment()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(readText());
    if (!rs || rs->Eof()) {
        if (rs)
            rs->Close();
        // Without a record only the two partner lists are emptied here; the other boxes keep what
        // they hold.
        cboSupplier_->Clear();
        cboCustomer_->Clear();
        return;
    }
    for (const ShipmentField& f : shipmentFields()) {
        const QString column = QString::fromLatin1(f.column);
        QWidget* box = field(f);
        // A column that the answer lacks counts as empty, so its box is blanked instead of keeping
        // the value of the shipment before.
        const QString value = rs->HasField(column) ? rs->Text(column) : QString();
        switch (f.kind) {
        case ShipmentFieldKind::Text:
        case ShipmentFieldKind::Number:
            controls::setText(box, value);
            break;
        case ShipmentFieldKind::Date: {
            // A shipment without the date shows none, and a save keeps it so.
            const QDateTime when = vb::Trim(value).isEmpty() ? QDateTime() : vb::CDate(rs->Fields(column));
            // A null value is the picker's "no date". argument() turns it back into a null DATE,
            // which is how a missing date survives a read and a save.
            qobject_cast<controls::DTPicker*>(box)->setValue(when.isValid() ? QVariant(when.date()) : QVariant());
            break;
        }
        case ShipmentFieldKind::Warehouse:
            // A warehouse the user does not work in stays the shipment's: it is listed
            // for it, so that a save sends it back rather than none.
            if (!Find_In_List(value, cboWarehouse_) && !vb::Trim(value).isEmpty()) {
                cboWarehouse_->AddItem(value);
                // NewIndex is the place where the item landed, which in a sorted list need not be
                // the last one.
                cboWarehouse_->setListIndex(cboWarehouse_->NewIndex());
            }
            break;
        case ShipmentFieldKind::Partner: {
            auto* list = qobject_cast<controls::ComboBox*>(box);
            // A partner list holds at most the shipment's own value after a read, so that value is
            // at index 0.
            list->Clear();
            if (!vb::Trim(value).isEmpty()) {
                list->AddItem(value);
                list->setListIndex(0);
            }
            break;
        }
        }
    }
    rs->Close();
}

// ---- saving a shipment ------------------------------------------------------------------------

QString frmShipmentMgt::argument(const ShipmentField& f) const
{
    QWidget* box = field(f);
    switch (f.kind) {
    case ShipmentFieldKind::Number:
        // The typed text becomes a number first, so the argument goes out with type N and not as a
        // text literal.
        return Sql_Value(Text_To_Number(controls::text(box)), QStringLiteral("N"));
    case ShipmentFieldKind::Date: {
        const QVariant value = qobject_cast<controls::DTPicker*>(box)->Value();
        // Only a picker with a value is formatted; a null one is passed on as null.
        return Sql_Value(value.isNull() ? QVariant() : QVariant(vb::Format(value, g_sDateFormat)),
                         QStringLiteral("DATE"));
    }
    // Text, warehouse and partner fields are all sent as the text their box shows.
    default:
        return textLiteral(controls::text(box));
    }
}

// Builds the save from the table: the positions count from 1 and the list from 0, so position 5
// fills arguments[4]. Each place needs a filler, either one of the four set here or a field of the
// table; an unfilled one would leave nothing between two separators.
QString frmShipmentMgt::saveText() const
{
    QStringList arguments(kShipmentSaveArguments);
    arguments[kClientArgument - 1] = textLiteral(cboClient_->Text());
    arguments[kTypeArgument - 1] = textLiteral(cboShipmentType_->Text());
    arguments[kShipmentArgument - 1] = textLiteral(txtShipment_->Text());
    arguments[kMakerArgument - 1] = textLiteral(g_oLogin->User_ID());
    for (const ShipmentField& f : shipmentFields())
        arguments[f.position - 1] = argument(f);
    return QStringLiteral("tms_shipment_master_update ") + arguments.join(kSeparator);
}

// Checks the client and type, settles the shipment number, verifies the partners and only then
// sends the update. Each failed step returns before anything is written.
void frmShipmentMgt::Save_Shipment()
{
    if (client().isEmpty()) {
        message(QString::fromLatin1(kNoClient), platform::vbCritical);
        return;
    }
    if (shipmentType().isEmpty()) {
        message(QString::fromLatin1(kNoType), platform::vbCritical);
        return;
    }
    if (shipment().isEmpty()) {
        if (message(QStringLiteral("Create New Shipment?"), platform::vbYesNo) != platform::vbYes)
            return;
        // Each shipment type has its own series: for a type IMP the name is "SHIPMENT IMP".
        const QString series = QStringLiteral("SHIPMENT ") + shipmentType();
        Fill_Next_Seq(txtShipment_, QString(), series, QString());
        // The box is looked at again because Fill_Next_Seq delivers its number there; still empty
        // means that the series gave none.
        if (shipment().isEmpty()) {
            message(QStringLiteral("There is no number series %1: please type the shipment number.").arg(series),
                    platform::vbCritical);
            return;
        }
    }
    const QString customer = vb::Trim(cboCustomer_->Text());
    // An empty partner is allowed; only a filled one must exist for this client. The save stops
    // here without a message of its own.
    if (!customer.isEmpty() && !Customer_Exists(client(), customer))
        return;
    const QString supplier = vb::Trim(cboSupplier_->Text());
    if (!supplier.isEmpty() && !Supplier_Exists(client(), supplier))
        return;
    Execute_Update(saveText(), true);
    Load_Shipments();
}

// ---- deleting and closing ---------------------------------------------------------------------

bool frmShipmentMgt::Validate_Shipment_Keys()
{
    const char* missing = client().isEmpty() ? kNoClient
                          : shipmentType().isEmpty() ? kNoType
                          : shipment().isEmpty() ? "Please specify shipment."
                                                 : nullptr;
    if (!missing)
        return true;
    message(QString::fromLatin1(missing), platform::vbCritical);
    return false;
}

void frmShipmentMgt::Delete_Shipment()
{
    if (!Validate_Shipment_Keys())
        return;
    // The second button is the default, so pressing Enter at once answers No.
    if (message(QStringLiteral("Delete shipment %1 and its containers?").arg(shipment()),
                platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2)
        != platform::vbYes)
        return;
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("tms_shipment_master_delete ") + textLiteral(cboClient_->Text()) + kSeparator
                   + textLiteral(cboShipmentType_->Text()) + kSeparator + textLiteral(txtShipment_->Text())
                   + kSeparator + textLiteral(g_oLogin->User_ID()));
    if (rs) {
        if (!rs->Eof()) {
            const StatusRow status = StatusRow::read(*rs);
            // Any status other than 0 is shown as an error here, whereas closing treats only
            // negative ones so: a status of 5 is critical here and informative there.
            message(status.sqlmsg, status.sqlstatus != 0 ? platform::vbCritical : platform::vbInformation);
        }
        rs->Close();
    }
    Load_Shipments();
}

void frmShipmentMgt::cmdShipmentClose_Click()
{
    if (!Validate_Shipment_Keys())
        return;
    if (message(QStringLiteral("Close shipment %1?").arg(shipment()),
                platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2)
        != platform::vbYes)
        return;
    // Closing is called with the client, the shipment and the user; unlike the deletion it does
    // not pass the shipment type, although the check above asks for it.
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("tms_shipment_master_close ") + textLiteral(cboClient_->Text()) + kSeparator
                   + textLiteral(txtShipment_->Text()) + kSeparator + textLiteral(g_oLogin->User_ID()));
    if (rs) {
        if (!rs->Eof()) {
            const StatusRow status = StatusRow::read(*rs);
            Show_Message(status.sqlmsg, status.sqlmsg2,
                         status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
        }
        rs->Close();
    }
    Load_Shipments();
}

// ---- clearing -------------------------------------------------------------------------------------

void frmShipmentMgt::Clear_Shipment()
{
    txtShipment_->setText(QString());
    for (const ShipmentField& f : shipmentFields()) {
        QWidget* box = field(f);
        switch (f.kind) {
        case ShipmentFieldKind::Text:
        case ShipmentFieldKind::Number:
            controls::setText(box, QString());
            break;
        case ShipmentFieldKind::Date:
            // A cleared form starts with today's dates, unlike a shipment read without a date,
            // whose picker is left empty.
            qobject_cast<controls::DTPicker*>(box)->setValue(platform::today());
            break;
        case ShipmentFieldKind::Partner:
            qobject_cast<controls::ComboBox*>(box)->Clear();
            break;
        // The warehouse stays chosen, ready for the next shipment.
        case ShipmentFieldKind::Warehouse:
            break;
        }
    }
    // The containers belong to the shipment just cleared, so the grid goes back to its title row
    // and the chosen mark falls with it.
    grdContainer_->setRows(1);
    shipmentChosen_ = false;
    cboClient_->setEnabled(true);
}

// ---- containers ---------------------------------------------------------------------------------

QString frmShipmentMgt::containersText() const
{
    return QStringLiteral("tms_shipment_container_get ") + textLiteral(client()) + kSeparator
           + textLiteral(shipmentType()) + kSeparator + textLiteral(shipment());
}

// Reloads the containers of the shipment in the box, keeping the scroll position. The entry boxes
// are emptied too, so after a save the next container starts blank.
void frmShipmentMgt::Load_Containers()
{
    const int top = grdContainer_->TopRow();
    grdContainer_->setRows(1);
    Clear_Container();
    Load_Grid(*grdContainer_, containersText());
    Grid_Set_Top_Row(*grdContainer_, top);
}

void frmShipmentMgt::grdContainer_Click()
{
    if (grdContainer_->Rows() <= 1)
        return;
    boldContainer_ = Grid_Select_Row(boldContainer_, *grdContainer_);
    if (boldContainer_ < 1)
        return;
    const int row = int(boldContainer_);
    // The grid's columns 0, 1 and 2 are the container number, its type and its seal.
    txtContainerNo_->setText(grdContainer_->TextMatrix(row, 0));
    Find_In_List(grdContainer_->TextMatrix(row, 1), cboContainerType_);
    txtSealNo_->setText(grdContainer_->TextMatrix(row, 2));
}

bool frmShipmentMgt::Validate_Container_Keys()
{
    // Tested before the keys: a number merely typed into the shipment box is not enough, the
    // shipment must have been picked from the list.
    if (!shipmentChosen_) {
        message(QStringLiteral("To enable containers updating, select shipment from shipment gridbox"),
                platform::vbInformation);
        return false;
    }
    if (!Validate_Shipment_Keys())
        return false;
    if (vb::Trim(txtContainerNo_->Text()).isEmpty()) {
        message(QStringLiteral("Please Specify Container No."), platform::vbCritical);
        return false;
    }
    return true;
}

void frmShipmentMgt::Save_Container()
{
    if (!Validate_Container_Keys())
        return;
    if (vb::Trim(cboContainerType_->Text()).isEmpty()) {
        message(QStringLiteral("Please Specify Container Type."), platform::vbCritical);
        return;
    }
    // The warehouse and booking reference come from the shipment's boxes, so they go out as those
    // boxes stand, saved or not. The order of the nine values is the order of the procedure's
    // arguments.
    const QStringList arguments{textLiteral(cboClient_->Text()),      textLiteral(cboWarehouse_->Text()),
                                textLiteral(cboShipmentType_->Text()), textLiteral(txtShipment_->Text()),
                                textLiteral(txtContainerNo_->Text()),  textLiteral(cboContainerType_->Text()),
                                textLiteral(txtBookingRef_->Text()),   textLiteral(txtSealNo_->Text()),
                                textLiteral(g_oLogin->User_ID())};
    Execute_Update(QStringLiteral("tms_station_history_update ") + arguments.join(kSeparator), true);
    Load_Containers();
}

void frmShipmentMgt::Delete_Container()
{
    if (!Validate_Container_Keys())
        return;
    Execute_Update(QStringLiteral("tms_station_history_delete ") + textLiteral(cboClient_->Text()) + kSeparator
                       + textLiteral(cboShipmentType_->Text()) + kSeparator + textLiteral(txtShipment_->Text())
                       + kSeparator + textLiteral(txtContainerNo_->Text()) + kSeparator
                       + textLiteral(g_oLogin->User_ID()),
                   true);
    Load_Containers();
    txtContainerNo_->setText(QString());
}

// Leaves the container type as it is, so several containers of one type can be entered in a row.
void frmShipmentMgt::Clear_Container()
{
    txtContainerNo_->setText(QString());
    txtSealNo_->setText(QString());
}

} // namespace trips_yard
