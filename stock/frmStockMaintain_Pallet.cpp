// The pallet and location fields of the stock maintenance screen: the source pallet and
// where the server records it, the location field as the pallet look-up's filter, the
// destination pallet and its location, a new pallet number, and a source pallet found by
// product through the stock pop-up.

#include "stock/frmStockMaintain.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "framework/Checks.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/ListSearch.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/Numbering.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace stock {

using controls::ComboBox;

namespace {
// The limits given to capLength on each change, so that over-long text is dealt with while it is
// typed and not when it is sent.
constexpr int kPalletLength = 18;
constexpr int kLocationLength = 20;
} // namespace

// The source pallet is looked up by cboPallet_LostFocus in three cases: when the field is left,
// when a pallet is picked in the list, and when cmdItemPallet finds one by product. The last two
// also load the pallet through cmdGet; merely leaving the field does not.
void frmStockMaintain::connectPalletEvents()
{
    upperCaseTyping({cboPallet, cboLocation, cboDestLocation, cboDocRef});
    connect(cboPallet, &ComboBox::Change, this, &frmStockMaintain::cboPallet_Change);
    connect(cboPallet, &ComboBox::GotFocus, this, [this] {
        // A combo box that is not editable has no line edit, hence the test. Selecting the text
        // lets a new pallet number replace the old one.
        if (QLineEdit* edit = cboPallet->lineEdit())
            edit->selectAll();
    });
    lookUpOnDropDown(cboPallet, [this] { cboPallet_DropDown(); });
    connect(cboPallet, &ComboBox::LostFocus, this, &frmStockMaintain::cboPallet_LostFocus);
    connect(cboPallet, &ComboBox::Click, this, &frmStockMaintain::cboPallet_Click);
    // The lambda copies the pointer, because the loop variable is gone by the time the signal
    // fires.
    for (ComboBox* field : {cboLocation, cboDestLocation})
        connect(field, &ComboBox::Change, this, [field] { capLength(field, kLocationLength); });
    connect(cboLocation, &ComboBox::LostFocus, this, &frmStockMaintain::cboLocation_LostFocus);
    lookUpOnDropDown(cboLocation, [this] { lookUpLocation(cboLocation, cboWarehouse); });
    lookUpOnDropDown(cboDestLocation, [this] { lookUpLocation(cboDestLocation, cboDestWhse); });
    lookUpOnDropDown(cboDestPallet, [this] { cboDestPallet_DropDown(); });
    connect(cboDestPallet, &ComboBox::LostFocus, this, &frmStockMaintain::cboDestPallet_LostFocus);
    connect(cmdPallet, &controls::CommandButton::Click, this, &frmStockMaintain::cmdPallet_Click);
    connect(cmdItemPallet, &controls::CommandButton::Click, this, &frmStockMaintain::cmdItemPallet_Click);
}

// ---- the source pallet --------------------------------------------------------------------------

void frmStockMaintain::cboPallet_Change()
{
    capLength(cboPallet, kPalletLength);
    // A pallet settles its own location, so the location can be entered only while the pallet is
    // blank. It then narrows the pallet look-up.
    cboLocation->setEnabled(vb::Trim(cboPallet->Text()).isEmpty());
}

void frmStockMaintain::cboPallet_DropDown()
{
    Popup_Help_Ex(QStringLiteral("PALLET_NUM"), cboPallet,
                  {cboClient->Text(), cboWarehouse->Text(), cboPallet->Text(), cboLocation->Text()});
}

// Asks the server where the pallet stands and takes over both warehouse and location from the
// answer. A blank pallet changes nothing.
void frmStockMaintain::cboPallet_LostFocus()
{
    const QString pallet = vb::Trim(cboPallet->Text());
    if (pallet.isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(framework::callText(QStringLiteral("pallet_location_get "), {cboWarehouse->Text(), pallet}));
    // Tested before the list is cleared, so a call that gives no recordset leaves location and
    // warehouse as they were.
    if (!rs)
        return;
    cboLocation->Clear();
    // Kept because the loop overwrites the box; the comparison below needs the earlier value. With
    // several rows the warehouse of the last one stays.
    const QString warehouseWas = cboWarehouse->Text();
    for (; !rs->Eof(); rs->MoveNext()) {
        cboLocation->AddItem(rs->Text(QStringLiteral("Location")));
        cboWarehouse->setText(rs->Text(QStringLiteral("Warehouse")));
    }
    rs->Close();
    // The pallet's own warehouse is the source now, and the destination follows it as it
    // follows a warehouse chosen in the box.
    if (cboWarehouse->Text() != warehouseWas) {
        m_sWarehouse = cboWarehouse->Text();
        Find_In_List(cboWarehouse->Text(), cboDestWhse);
    }
    // More than one row means that the server has the pallet in several places. For A-01 and B-02
    // the message lists "1. A-01" and "2. B-02", and no location is chosen for the user.
    if (cboLocation->ListCount() > 1) {
        QString detail = QStringLiteral("\n\n");
        for (int i = 0; i < cboLocation->ListCount(); ++i)
            detail += QStringLiteral("\n%1. %2").arg(i + 1).arg(cboLocation->List(i));
        Show_Message(QStringLiteral("Warning! Database is inconsistent!\nPallet exists in more than 1 locations."),
                     detail, platform::vbCritical);
    }
    // Only a single row gives a location. With none or several the field is left blank and gets
    // the focus, so the user has to name the place.
    const QString location = cboLocation->ListCount() == 1 ? cboLocation->List(0) : QString();
    cboLocation->setText(location);
    if (location.isEmpty())
        Set_Focus(cboLocation);
    // Remembered so that cboLocation_LostFocus sees no change in a location filled in here;
    // otherwise it would check it again and, in mode T, blank the pallet.
    m_sLocation = location;
}

void frmStockMaintain::cboPallet_Click()
{
    // Comes first because cmdGet should find the pallet's own warehouse and location in the
    // fields, not those of the pallet before.
    cboPallet_LostFocus();
    const bool blank = vb::Trim(cboPallet->Text()).isEmpty();
    cboLocation->setEnabled(blank);
    if (!blank) {
        cmdGet();
        // The client frame stays open only when the load brought no line, that is, when the grid
        // has just its heading.
        fClient->setEnabled(grdItem->Rows() < 2);
    }
}

// A changed location normally blanks the pallet, which belonged to the old place. Outside mode T a
// pallet already entered is kept if the new location is available.
void frmStockMaintain::cboLocation_LostFocus()
{
    const QString location = vb::Trim(cboLocation->Text());
    if (location == m_sLocation)
        return;
    if (!location.isEmpty()) {
        // A refused location is not remembered, so leaving the field again repeats the check.
        if (!Location_Available(cboWarehouse->Text(), location))
            return;
        m_sLocation = location;
        if (!vb::Trim(cboPallet->Text()).isEmpty() && m_sMode != u"T")
            return;
    }
    cboPallet->setText(QString());
}

// Serves the source and the destination alike; the caller passes the warehouse box that belongs to
// the field. The warehouse is required because it limits the locations listed.
void frmStockMaintain::lookUpLocation(ComboBox* field, ComboBox* warehouseField)
{
    const QString warehouse = vb::Trim(warehouseField->Text());
    if (warehouse.isEmpty()) {
        Show_Message(QStringLiteral("Error! Warehouse must be specified."), QString(), platform::vbCritical);
        Set_Focus(cboWarehouse);
        return;
    }
    Popup_Help_List(QStringLiteral("LOCATION"), field, warehouse, vb::Trim(field->Text()), QString());
}

// ---- the destination pallet ------------------------------------------------------------------------

void frmStockMaintain::cboDestPallet_DropDown()
{
    Popup_Help_Ex(QStringLiteral("PALLET_NUM"), cboDestPallet,
                  {cboClient->Text(), cboDestWhse->Text(), cboDestPallet->Text(), cboDestLocation->Text()});
}

void frmStockMaintain::cboDestPallet_LostFocus()
{
    // Leaving the box again without changing the pallet is no new pallet: the location
    // the user gave a pallet that stands nowhere stays.
    const QString pallet = vb::Trim(cboDestPallet->Text());
    // Example: a new pallet stands nowhere, so its location field is opened and the user enters
    // B-02. Passing through the pallet box again returns here; without this test B-02 would be
    // cleared and the pallet looked up afresh.
    if (pallet == destPalletLeft_ && !pallet.isEmpty() && cboDestLocation->isEnabled()
        && !vb::Trim(cboDestLocation->Text()).isEmpty())
        return;
    destPalletLeft_ = pallet;
    cboDestLocation->Clear();
    // In a transfer no location is looked up, so the field stays blank and, outside mode L, is
    // opened for the user.
    if (Tag() != kTagTransfer)
        Combo_Show_Value(cboDestLocation, Get_Pallet_Location(cboDestWhse->Text(), cboDestPallet->Text()));
    // In mode L the location is shown but the field is neither opened nor closed here.
    if (m_sMode == u"L")
        return;
    // A pallet that stands somewhere keeps its location; a new one is given one.
    Set_Control_Enabled(cboDestLocation, cboDestLocation->Text().isEmpty(), 1);
}

// Without a number the box keeps its text. The location is not touched here; it is settled when
// cboDestPallet_LostFocus next runs.
void frmStockMaintain::cmdPallet_Click()
{
    const QString pallet = vb::Trim(Get_Next_Pallet_No(cboClient->Text(), QString()));
    if (pallet.isEmpty())
        return;
    cboDestPallet->setText(framework::shownPalletId(pallet));
}

void frmStockMaintain::cmdItemPallet_Click()
{
    if (vb::Trim(cboClient->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify Client."), QString(), platform::vbCritical);
        return;
    }
    if (vb::Trim(cboItem->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify Product."), QString(), platform::vbCritical);
        return;
    }
    // The pop-up takes its inputs by position, so the slots must keep this order. Slots not set
    // here stay as null strings.
    QStringList input(framework::kQueryStockInputCount);
    input[0] = cboClient->Text();
    input[1] = cboItem->Text();
    input[2] = Name();
    input[3] = QStringLiteral("TRUE");
    input[4] = QStringLiteral("PALLET");
    input[5] = cboWarehouse->Text();
    QStringList result(framework::kQueryStockResultCount);
    Query_Stock_Popup(input, result);
    // Slot 14 of the result carries the pallet. QStringList::value gives an empty string for a
    // slot that is not there, and a blank pallet makes both the look-up and the load below do
    // nothing.
    cboPallet->setText(result.value(14));
    cboPallet_LostFocus();
    vb::DoEvents();
    if (!vb::Trim(cboPallet->Text()).isEmpty())
        cmdGet();
}

} // namespace stock
