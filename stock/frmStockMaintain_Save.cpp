// Save on the stock maintenance screen: the client check, the checks of the mode, the
// reference number drawn for an empty field, the mode's update, and the refresh of the
// pallet's lines once the update has succeeded. Where Save ends, every field keeps what
// the user entered.

#include "stock/frmStockMaintain.h"

#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/Checks.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Limits.h"
#include "framework/Messages.h"
#include "framework/Numbering.h"
#include "framework/SqlText.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

namespace stock {

namespace {

// Shows a critical message and then moves the focus to the field to mend; a null focus skips that
// step. It only reports, so the caller still has to return or pass on false itself.
void refuse(const QString& message, QWidget* focus, const QString& detail = QString())
{
    Show_Message(message, detail, platform::vbCritical);
    if (focus)
        Set_Focus(focus);
}

} // namespace

// The number of the series for an empty reference field. No movement is sent without a
// reference: a series that gives none stops the save here.
bool frmStockMaintain::Fill_Reference(const QString& seriesType)
{
    // A reference already in the field is kept, whether it was typed or drawn by an earlier Save
    // that was then refused, so a repeated Save does not draw a second number. Blanks alone count
    // as empty.
    if (!vb::Trim(cboDocRef->Text()).isEmpty())
        return true;
    // The outcome is judged by what the field holds afterwards, which is why its text is tested a
    // second time below.
    Fill_Next_Seq(cboDocRef, cboWarehouse->Text(), seriesType, QString());
    if (!vb::Trim(cboDocRef->Text()).isEmpty())
        return true;
    refuse(QStringLiteral("Error! Invalid Document Reference!"), cboDocRef,
           QStringLiteral("The number series %1 of warehouse %2 gave no number.").arg(seriesType, cboWarehouse->Text()));
    return false;
}

// Picks one branch by m_sMode. In each branch the checks come first, then Fill_Reference, then the
// update, and the screen is refreshed only when the update returned true. A mode other than T, U,
// L or A changes nothing.
void frmStockMaintain::cmdSave()
{
    if (!Authorise_User_Access_Entity(QStringLiteral("CLIENT"), cboClient->Text(), QString())) {
        cboClient->Clear();
        Set_Focus(cboClient);
        return;
    }
    // Modes other than A work on a line that exists, so a data row must be current. Mode A may go
    // on without one, as stock can be added to a pallet that was never fetched.
    if (m_sMode != u"A" && grdItem->Row() < 1)
        return;

    if (m_sMode == u"T") {
        if (cboDestPallet->Text().isEmpty())
            cboDestPallet->setText(cboPallet->Text());
        // The || chain stops at the first false: without a reference UpdatePalletLocation is not
        // called, and after a failed update the fields below stay as they are.
        if (!Fill_Reference(QStringLiteral("PALLET RELOCATION")) || !UpdatePalletLocation())
            return;
        // The pallet now stands at the destination, so that location is copied before the field is
        // cleared and before cmdGet runs. Clearing first would copy an empty text.
        cboLocation->setText(cboDestLocation->Text());
        cboDestLocation->Clear();
        cmdGet();
        Clear_Item_Fields();
    } else if (m_sMode == u"U") {
        // The tag is the grade the line had, while the text is what the screen shows now. Testing
        // the tag means that choosing another grade does not get a QA line past this check.
        if (controls::tag(cboGrade) == u"QA") {
            refuse(QStringLiteral("Item Transfer of QA Grade Stock not permited"), nullptr);
            return;
        }
        if (!Location_Available(cboDestWhse->Text(), cboDestLocation->Text())) {
            refuse(QStringLiteral("Error! Invalid Location!"), nullptr);
            return;
        }
        if (m_bLocationPallet) {
            // The id is worked out and put into the field before the same-pallet check below, so
            // that check and the call both see the pallet that is really sent.
            const QString id = locationPalletId(cboDestWhse->Text(), cboDestLocation->Text());
            if (id.isEmpty()) {
                refuse(QStringLiteral("Error! Invalid Location!"), cboDestLocation,
                       QStringLiteral("A location pallet needs a location code of at most %1 characters.")
                           .arg(kLocationPalletMaxLocation));
                return;
            }
            cboDestPallet->setText(id);
        }
        // An exact comparison, case included. Both sides lack g_sPalletSuffix here;
        // itemRelocationText adds the same suffix to each, so equal texts would name the same
        // pallet in the call.
        if (cboPallet->Text() == cboDestPallet->Text()) {
            refuse(QStringLiteral("Error! Transfer within the same pallet not allowed."), nullptr);
            return;
        }
        // The tag holds the quantity available and the text the quantity to move: 10 in the tag
        // and 12 in the text is refused. refreshSerialGrids overwrites the text with the number of
        // serials in grdDest but leaves the tag alone.
        QString available = controls::tag(txtLooseQty);
        QString wanted = txtLooseQty->Text();
        if (framework::Falls_Short(To_Double(available), To_Double(wanted))) {
            refuse(QStringLiteral("Transfer Qty greater than Qty Available!"), txtLooseQty);
            return;
        }
        if (!Fill_Reference(QStringLiteral("ITEM TRANSFER")) || !UpdateItemRelocation())
            return;
        // The source pallet stays on the screen and is read again, as its quantities have changed;
        // only the destination fields are emptied.
        Load_Pallet_Items(cboWarehouse->Text(), cboLocation->Text(), cboPallet->Text() + g_sPalletSuffix,
                          cboClient->Text());
        cboDestPallet->Clear();
        cboDestLocation->Clear();
        Set_Control_Enabled(cboDestLocation, true, 0);
    } else if (m_sMode == u"L") {
        // Fill_Reference has to come before Validate_Item_Save, which refuses an empty cboDocRef.
        // The other way round, each save with a blank reference would be refused instead of
        // getting a number.
        if (!Fill_Reference(QStringLiteral("ITEM RELABEL")) || !Validate_Item_Save() || !UpdateItemRelable())
            return;
        cmdGet();
        Clear_Item_Fields();
    } else if (m_sMode == u"A") {
        // This refusal does not depend on m_bAllowQARelabel; the flag only relaxes the grade
        // checks in Validate_Item_Save.
        if (controls::tag(cboGrade) == u"QA") {
            refuse(QStringLiteral("Adjustment of QA Grade Stock not allowed."), nullptr);
            return;
        }
        if (!Fill_Reference(QStringLiteral("STOCK ADJUSTMENT")) || !Validate_Item_Save() || !UpdateStockAdjust())
            return;
        // Stock added to a pallet that was never fetched: show that pallet. Pallet ids
        // carry no warehouse of their own, so the pallet is shown as the user gave it.
        if (vb::Trim(cboPallet->Text()).isEmpty()) {
            cboPallet->setText(cboDestPallet->Text());
            cboLocation->setText(cboDestLocation->Text());
        }
        Load_Pallet_Items(cboWarehouse->Text(), cboLocation->Text(), cboPallet->Text() + g_sPalletSuffix,
                          cboClient->Text());
    }
}

// The checks shared by relabel and adjustment; the other two modes do not pass through here. It
// stops at the first failure, so the user gets one message at a time.
bool frmStockMaintain::Validate_Item_Save()
{
    if (!ItemAttributeValidate(cboClient->Text(), cboItem->Text(), cboGrade->Text(), txtLotNo->Text(),
                               txtBatchNo->Text(), txtExpiry->Text(), txtProdDate->Text(), cboSupplier->Text(),
                               cboOwner->Text(), cboItemSize->Text(), cboItemColor->Text(), cboItemClass->Text(),
                               cboCountry->Text(), cboPPQpacking->Text(), txtPPQqty->Text(), txtCustomLot->Text(),
                               QString(), txtHeight->Text(), txtWidth->Text(), txtDepth->Text(), txtWeight->Text(),
                               QString()))
        return false;
    if (vb::Trim(cboLooseUOM->Text()).isEmpty()) {
        refuse(QStringLiteral("Error! Please specify UOM!"), cboLooseUOM);
        return false;
    }
    if (vb::Trim(cboDocRef->Text()).isEmpty()) {
        refuse(QStringLiteral("Error! Invalid Document Reference!"), cboDocRef);
        return false;
    }
    // Two tests cover both directions. From grade A to QA the text is QA and this one refuses;
    // from QA to A the tag is QA and the next one does. A line that stays QA is refused here as
    // well, unless m_bAllowQARelabel is set.
    if (cboGrade->Text() == u"QA" && !m_bAllowQARelabel) {
        refuse(QStringLiteral("Change to QA grade not allowed."), cboGrade);
        return false;
    }
    if (controls::tag(cboGrade) == u"QA" && !m_bAllowQARelabel) {
        refuse(QStringLiteral("Change of QA grade not allowed."), cboGrade);
        return false;
    }
    if (vb::Trim(cboDestPallet->Text()).isEmpty()) {
        refuse(QStringLiteral("Error! Invalid Pallet ID"), cboPallet);
        return false;
    }
    if (vb::Trim(cboReason->Text()).isEmpty()) {
        refuse(QStringLiteral("Error! Please specify valid reason code."), cboReason);
        return false;
    }
    return true;
}

} // namespace stock
