// Carton item packing: the three input methods (typed item, EAN reading, qualified
// reading) and how a qualified reading is cut, read and completed. The client's markers
// and the splitter are the shared qualified-barcode module's; which fields a packing
// needs and when it is sent are this screen's.

#include "packing/frmPackCtnItem.h"

#include "controls/ComboBox.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/FieldAccess.h"
#include "framework/Messages.h"
#include "framework/Products.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

using framework::ScanField;
using namespace controls;

namespace {

// The order in which an element is matched against the markers.
const QList<ScanField> kPackingOrder{ScanField::Item,  ScanField::Quantity, ScanField::Pallet,
                                     ScanField::Carton, ScanField::Lot,     ScanField::Batch,
                                     ScanField::Size,  ScanField::Color,    ScanField::Class,
                                     ScanField::Expiry, ScanField::Production, ScanField::Serial};

// The order in which the needed values are tested for completeness.
const ScanField kCompletenessOrder[] = {ScanField::Pallet, ScanField::Carton,     ScanField::Lot,
                                        ScanField::Batch,  ScanField::Serial,     ScanField::Expiry,
                                        ScanField::Production, ScanField::Size,  ScanField::Color,
                                        ScanField::Class};

// The scanned values an accepted packing empties (pallet and carton stay for the next).
const ScanField kClearedAfterPacking[] = {ScanField::Lot,    ScanField::Batch,      ScanField::Expiry,
                                          ScanField::Production, ScanField::Size,   ScanField::Color,
                                          ScanField::Class,  ScanField::Serial};

// Both texts are read as Latin-1, so a message written here with characters outside that set would
// show wrongly.
void showError(const char* message, const char* detail = "")
{
    Show_Message(QString::fromLatin1(message), QString::fromLatin1(detail), platform::vbCritical);
}

} // namespace

// Both boxes are locked first and then only the box of the chosen method is opened, so a tab key
// that matches no branch leaves no box to type in. With no tab selected, m_sInputMethod keeps its
// earlier value and the boxes are set for that one.
void frmPackCtnItem::tabInputMethod_Click()
{
    if (Tab* selected = tabInputMethod->SelectedItem())
        m_sInputMethod = selected->Key();
    Set_Control_Enabled(txtItem, false, 1);
    Set_Control_Enabled(txtBarcode, false, 0);
    if (m_sInputMethod == u"ITEM") {
        lblBarcode->setCaption(QStringLiteral("Not In Use"));
        Set_Control_Enabled(txtItem, true, 1);
    } else if (m_sInputMethod == u"EAN") {
        lblBarcode->setCaption(QStringLiteral("EAN Barcode"));
        txtBarcode->setToolTipText(QStringLiteral("EAN Barcode Reading"));
        Set_Control_Enabled(txtBarcode, true, 0);
    } else if (m_sInputMethod == u"QLD") {
        lblBarcode->setCaption(QStringLiteral("Qualified Barcode"));
        txtBarcode->setToolTipText(QStringLiteral("Data Identifier Barcode"));
        Set_Control_Enabled(txtBarcode, true, 0);
    }
}

// A blank client returns early and leaves the markers loaded before in place; otherwise m_oIds is
// replaced as a whole.
void frmPackCtnItem::Load_Scan_Identifiers(const QString& client)
{
    if (vb::Trim(client).isEmpty())
        return;
    m_oIds = framework::Load_Scan_Identifiers(vb::Trim(client));
}

// An empty result means that the client does not use the field: Apply_Scan_Element skips it when
// matching and Load_Item_Scan_Rules does not ask for it. Both must therefore come through here and
// not read m_oIds.marker directly.
QString frmPackCtnItem::scanMarker(ScanField field) const
{
    // A client without a pallet or carton identifier has no such element: the start and
    // end marks alone would be one marker shared by both, and no reading could complete.
    if ((field == ScanField::Pallet || field == ScanField::Carton)
        && vb::Trim(m_oIds.identifiers[size_t(field)]).isEmpty())
        return QString();
    return m_oIds.marker(field);
}

void frmPackCtnItem::txtBarcode_KeyPress(int& KeyAscii)
{
    // Letters are raised to capitals as they are typed, for example 97 (a) becomes 65 (A).
    // KeyAscii is a reference, so the caller sees the changed key.
    if (KeyAscii >= 97 && KeyAscii <= 255)
        KeyAscii = QChar(KeyAscii).toUpper().unicode();
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    // With no shipment chosen, the reading stays in the box instead of being cleared below.
    if (vb::Trim(cboShipmentNo->Text()).isEmpty() || vb::Trim(txtBarcode->Text()).isEmpty())
        return;
    if (m_sInputMethod == u"EAN")
        Pack_Scanned_EAN();
    else if (m_sInputMethod == u"QLD")
        Split_Qualified_Barcode(txtBarcode->Text().toUpper());
    // The box is emptied only after the handlers have run, because Pack_Scanned_EAN looks at the
    // box itself. It is emptied whether or not the reading was accepted.
    txtBarcode->setText(QString());
    Set_Focus(txtBarcode);
}

void frmPackCtnItem::Pack_Scanned_EAN()
{
    if (vb::Trim(txtBarcode->Text()).isEmpty())
        return;
    txtItem->setText(QString());
    QString grade = QStringLiteral("01");
    QString itemClass;
    Update_Carton_Item(vb::Val(txtQty->Text()), grade, itemClass, QString(), QString(), QString(), QString(),
                       QString(), QString());
}

// Elements take effect from left to right, and each one may complete a packing. One reading can
// therefore finish one item and begin the next, and an item has to come before its quantity to
// avoid the message about a missing item.
void frmPackCtnItem::Split_Qualified_Barcode(const QString& scan)
{
    for (const QString& element : framework::splitQualifiedBarcode(scan, m_oIds.startMark))
        Apply_Scan_Element(element);
}

// Stores one element under the field whose marker it begins with, then packs if nothing is missing
// any more. Values stay between calls, so one packing may be collected from several readings.
void frmPackCtnItem::Apply_Scan_Element(const QString& element)
{
    std::optional<ScanField> found;
    QString value;
    // The first match wins. If one marker were the beginning of another, the field that stands
    // earlier in kPackingOrder would take both.
    for (ScanField field : kPackingOrder) {
        const QString marker = scanMarker(field);
        if (!marker.isEmpty() && element.startsWith(marker)) {
            found = field;
            value = element.mid(marker.size());
            break;
        }
    }
    if (!found) {
        showError("Invalid barcode reading.", "Please rescan/check barcode.");
    } else if (*found == ScanField::Item) {
        // The box must be filled before the rules are loaded, since Load_Item_Scan_Rules takes the
        // item code from it.
        txtItem->setText(value);
        Load_Item_Scan_Rules();
    } else if (*found == ScanField::Quantity) {
        txtQty->setText(value);
    } else {
        m_aScanned[size_t(*found)] = value;
    }
    if (!Is_Scan_Complete(txtItem->Text(), txtQty->Text()))
        return;
    // A quantity that is not a number would pack nothing (or a wrong figure): the
    // collected values stay for a corrected reading.
    if (!vb::IsNumeric(vb::Trim(txtQty->Text()))) {
        Show_Message(QStringLiteral("The scanned quantity is not a number."), txtQty->Text(), platform::vbCritical);
        return;
    }
    QString grade = QStringLiteral("01");
    QString itemClass = scanned(ScanField::Class);
    // Batch comes before lot in this call. Both are plain strings, so swapping them would compile
    // and store each under the other's name.
    if (!Update_Carton_Item(vb::Val(txtQty->Text()), grade, itemClass, scanned(ScanField::Batch),
                            scanned(ScanField::Lot), QString(), scanned(ScanField::Expiry),
                            scanned(ScanField::Production), QString()))
        return; // refused or no carton: the values and the pallet and carton boxes stay
    cboPallet->setText(QString());
    cboCarton->setText(QString());
    // Emptying the item makes the next completeness test ask for a new one, and scanning that item
    // also renews the needed flags left over from this one.
    txtItem->setText(QString());
    txtQty->setText(QString());
    for (ScanField field : kClearedAfterPacking)
        m_aScanned[size_t(field)].clear();
}

// Pallet and carton are needed when the client has markers for them; the other flags come from the
// product's settings. Every field of kCompletenessOrder is set on each call, so no demand of the
// previous item survives.
void frmPackCtnItem::Load_Item_Scan_Rules()
{
    const ProductConfig config = Get_Product_Config(cboClient->Text(), txtItem->Text());
    const auto need = [this](ScanField field, bool needed) { m_aNeeded[size_t(field)] = needed; };
    need(ScanField::Pallet, !scanMarker(ScanField::Pallet).isEmpty());
    need(ScanField::Carton, !scanMarker(ScanField::Carton).isEmpty());
    need(ScanField::Lot, config.bLot);
    need(ScanField::Batch, config.bBatch);
    need(ScanField::Expiry, config.bExpiry);
    need(ScanField::Production, config.bProduction);
    need(ScanField::Size, config.bSize);
    need(ScanField::Color, config.bColor);
    need(ScanField::Class, config.bClass);
    need(ScanField::Serial, config.bSerial);
}

// Only a missing item gives a message. Other gaps return false silently because further elements
// may follow: item and quantity 5 with a needed lot give false, and the lot's own element then
// gives true.
bool frmPackCtnItem::Is_Scan_Complete(const QString& item, const QString& quantity)
{
    if (vb::Trim(item).isEmpty()) {
        showError("Please scan Item Code first.");
        return false;
    }
    if (vb::Trim(quantity).isEmpty())
        return false;
    for (ScanField field : kCompletenessOrder)
        if (scanNeeds(field) && vb::Trim(scanned(field)).isEmpty())
            return false;
    return true;
}

// Item and quantity are listed even when empty, the other fields only when the current item needs
// them, so an empty value here shows what is still to be scanned.
QString frmPackCtnItem::scannedDataText() const
{
    QStringList lines;
    const auto line = [&](const char* label, ScanField field, const QString& value) {
        lines << QString::fromLatin1(label) + QStringLiteral("\t[") + scanMarker(field) + QStringLiteral("]\t: ") + value;
    };
    line("Item No", ScanField::Item, txtItem->Text());
    line("Quantity", ScanField::Quantity, txtQty->Text());
    const std::pair<const char*, ScanField> tracked[] = {
        {"Pallet #", ScanField::Pallet}, {"Carton #", ScanField::Carton},         {"Lot No", ScanField::Lot},
        {"Batch No", ScanField::Batch},  {"Serial No", ScanField::Serial},        {"Expiry Date", ScanField::Expiry},
        {"Production Date", ScanField::Production}};
    for (const auto& [label, field] : tracked)
        if (scanNeeds(field))
            line(label, field, scanned(field));
    const std::pair<const char*, ScanField> attributes[] = {
        {"Item Size", ScanField::Size}, {"Item Color", ScanField::Color}, {"Item Class", ScanField::Class}};
    for (const auto& [label, field] : attributes)
        if (scanNeeds(field))
            lines << QString::fromLatin1(label) + QStringLiteral("[\t") + scanMarker(field) + QStringLiteral("]\t: ")
                     + scanned(field);
    return lines.join(u'\r');
}

// Only the qualified method collects values field by field, so the label does nothing in the other
// two.
void frmPackCtnItem::lblBarcode_Click()
{
    if (m_sInputMethod != u"QLD")
        return;
    platform::ui().msgBox(scannedDataText(), platform::vbOKOnly, QStringLiteral("Scanned Data"));
}
