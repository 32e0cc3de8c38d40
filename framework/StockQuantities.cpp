/*
 * Runs the server's stored procedures for stock, units, costs and prices, and hands the first
 * row's values to screen boxes or back to the caller. The call text comes from callText or from C
 * and N below, then goes through ExecuteSQL or firstText. The two box routines share the name list
 * of stockQuantityBoxes, and kStockColumns runs parallel to it, so position alone ties a column to
 * its box. An empty result is kept apart from a failed one: routines with a success flag report
 * failure only for the latter.
 */
#include "framework/StockQuantities.h"

#include "controls/Colors.h"
#include "controls/Control.h"
#include "framework/DatabaseAccess.h"
#include "framework/Getters.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <QWidget>

namespace {

const QString kC = QStringLiteral("C");

QString C(const QString& value)
{
    return Sql_Value(value, kC);
}

// Takes a QVariant so that the number texts of Get_Equivalent_Qty and the doubles of Get_Unit_Qty
// both fit.
QString N(const QVariant& value)
{
    return Sql_Value(value, QStringLiteral("N"));
}

// The flag is optional: a null pointer means the caller does not ask, and nothing is written.
void setOk(bool* ok, bool value)
{
    if (ok)
        *ok = value;
}

// The columns of "compute_item_stock2" in the order of the boxes; the free quantity has
// none of its own.
const char* const kStockColumns[] = {"qoh", "qty_avail", nullptr, "qoo", "qty_picking", "qty_picked",
                                     "qty_rcvg", "qty_sales", "qty_reserved", "qty_non_pick",
                                     "qty_replenish"};

// The conversion works on a local copy, so the caller's text cannot change.
double number(const QString& text)
{
    QString copy = text;
    return To_Double(copy);
}

} // namespace

namespace framework {

const QStringList& stockQuantityBoxes()
{
    static const QStringList boxes = {
        QStringLiteral("txtQOH"),        QStringLiteral("txtQtyAvail"),    QStringLiteral("txtQtyFree"),
        QStringLiteral("txtQOO"),        QStringLiteral("txtQtyPicking"),  QStringLiteral("txtQtyPicked"),
        QStringLiteral("txtQtyRecvg"),   QStringLiteral("txtQtySales"),    QStringLiteral("txtQtyReserved"),
        QStringLiteral("txtQtyNonPick"), QStringLiteral("txtQtyReplenish")};
    return boxes;
}

} // namespace framework

bool Compute_Item_Stock(QWidget* screen, const QString& client, const QString& item,
                        const QString& grade, const QString& lotNo, const QString& batchNo,
                        const QString& size, const QString& colour, const QString& itemClass,
                        const QString& customer, const QString& supplier, const QString& packing,
                        const QString& warehouse)
{
    // Blank input counts as success without a server call. The boxes keep the figures of the
    // previous item, so a caller who wants them empty must clear them first.
    if (vb::Trim(client).isEmpty() || vb::Trim(item).isEmpty())
        return true;

    const QString call = framework::callText(
        QStringLiteral("exec compute_item_stock2 "),
        {client, item, grade, lotNo, batchNo, size, colour, itemClass, customer, supplier, packing, warehouse});
    // Declared outside the block so that the result outlives the wait cursor, which covers the
    // query alone.
    std::unique_ptr<platform::Recordset> rs;
    {
        framework::WaitCursor hourglass;
        rs = ExecuteSQL(call);
    }
    if (!rs)
        return false;
    if (rs->Eof()) {
        rs->Close();
        return true;
    }

    // Every box is found before any is written, so a screen lacking one is left as it was.
    const QStringList& names = framework::stockQuantityBoxes();
    QList<QWidget*> boxes;
    for (const QString& name : names) {
        // A null screen finds no box and so ends in false, as does a control that cannot hold
        // text.
        QWidget* box = screen ? controls::findControl(screen, name) : nullptr;
        if (!box || !controls::hasText(box)) {
            rs->Close();
            return false;
        }
        boxes << box;
    }
    // The null entry of the free quantity is skipped; any other column missing from the result
    // ends the routine while the boxes are still untouched.
    for (const char* column : kStockColumns) {
        if (column && !rs->HasField(QLatin1String(column))) {
            rs->Close();
            return false;
        }
    }

    // Numbers as the workstation writes them, nulls as empty text.
    auto text = [&rs](const char* column) { return vb::CStr(rs->Fields(QLatin1String(column))); };
    // Worked out once, before the boxes are filled. With 100 available, 30 sold and 80 reserved it
    // gives -10.
    const double free = number(text("qty_avail")) - number(text("qty_sales")) - number(text("qty_reserved"));
    // Index i must mean the same quantity in both lists. At index 2 the column is null, so
    // txtQtyFree takes the computed figure; a new box needs an entry at the same place in
    // kStockColumns.
    for (int i = 0; i < boxes.size(); ++i)
        controls::setText(boxes[i], kStockColumns[i] ? text(kStockColumns[i]) : vb::numberText(free, vb::decimalSeparator()));
    rs->Close();

    // Position 2 is txtQtyFree. Its text is read back from the box, so the Tag and the colour
    // follow what the box holds, not the variable computed above.
    QWidget* freeBox = boxes[2];
    const QString freeText = controls::text(freeBox);
    if (auto* control = controls::asControl(freeBox))
        control->setTag(freeText);
    // Zero still counts as enough: 100 less 30 less 70 is green, while 100 less 30 less 80 is red.
    if (number(freeText) >= 0) {
        controls::setBackColor(freeBox, controls::RGB(0, 255, 0));
        controls::setForeColor(freeBox, controls::vbWindowText);
    } else {
        controls::setBackColor(freeBox, controls::RGB(255, 0, 0));
        controls::setForeColor(freeBox, controls::vbWindowBackground);
    }
    return true;
}

bool Clear_Stock_Qty_Fields(QWidget* screen)
{
    // The cut goes by position, indexes 0 to 8, which ends with txtQtyReserved. Inserting a name
    // before that point would push txtQtyReserved out of the clearing.
    const QStringList names = framework::stockQuantityBoxes().mid(0, 9);
    QList<QWidget*> boxes;
    for (const QString& name : names) {
        QWidget* box = screen ? controls::findControl(screen, name) : nullptr;
        if (!box || !controls::hasText(box))
            return false;
        boxes << box;
    }
    for (QWidget* box : boxes)
        controls::setText(box, QString());
    return true;
}

// The arguments go by position, each quantity straight after its unit and the target unit last.
// There is no success flag, so a caller cannot tell a true zero from a missing row.
double Get_Equivalent_Qty(const QString& client, const QString& item, const QString& wholeUnit,
                          const QString& wholeQty, const QString& looseUnit, const QString& looseQty,
                          const QString& targetUnit)
{
    const QString call = QStringLiteral("get_equivalent_qty ") + C(client) + QStringLiteral(", ") + C(item)
        + QStringLiteral(", ") + C(wholeUnit) + QStringLiteral(", ") + N(wholeQty) + QStringLiteral(", ")
        + C(looseUnit) + QStringLiteral(", ") + N(looseQty) + QStringLiteral(", ") + C(targetUnit);
    const QString value = framework::firstText(call, QStringLiteral("equivalent_qty"));
    return vb::Val(value);
}

// Callers need both the result and the flag: 0 with `ok` false is an unreadable answer, 0 with
// `ok` true is a real zero or no row, and -1 comes with `ok` true.
double Get_Unit_Qty(const QString& client, const QString& item, const QString& unit, double qty,
                    const QString& secondUnit, double secondQty, bool* ok)
{
    setOk(ok, true);
    const QString call = QStringLiteral("get_unit_qty2 ") + C(client) + QStringLiteral(", ") + C(item)
        + QStringLiteral(", ") + C(unit) + QStringLiteral(", ") + N(qty) + QStringLiteral(", ")
        + C(secondUnit) + QStringLiteral(", ") + N(secondQty);
    auto rs = ExecuteSQL(call);
    if (!rs) {
        setOk(ok, false);
        return 0;
    }
    if (rs->Eof()) {
        rs->Close();
        return 0;
    }
    // The three values are taken out before the close, so the checks that follow can return at
    // once.
    const QVariant status = rs->Fields(QStringLiteral("sqlstatus"));
    const QString message = rs->Text(QStringLiteral("sqlmsg"));
    const QVariant unitQty = rs->Fields(QStringLiteral("unit_qty"));
    rs->Close();
    // A status that is null or no number is an unreadable answer, not a refusal, and shows no
    // message.
    if (status.isNull() || !vb::IsNumeric(status)) {
        setOk(ok, false);
        return 0;
    }
    if (vb::CLng(status) != 0) {
        Show_Message(message, QString(), platform::vbCritical);
        return -1;
    }
    // The server accepted the call but gave no usable quantity; the flag keeps this apart from a
    // quantity of 0.
    if (unitQty.isNull() || !vb::IsNumeric(unitQty)) {
        setOk(ok, false);
        return 0;
    }
    return vb::CDbl(unitQty);
}

// Only an exact "Y" in `decimals` allows three places, so 2.3456 becomes 2.346. An unknown unit or
// any other value rounds to whole numbers: 2.5 becomes 2 and 3.5 becomes 4.
double Round_By_UOM(const QString& unit, double qty)
{
    bool found = false;
    const QString decimals = framework::firstText(framework::callText(QStringLiteral("get_uom "), {unit}),
                                                  QStringLiteral("decimals"), &found);
    const double rounded = vb::Round(qty, found && decimals == u"Y" ? 3 : 0);
    // When rounding yields infinity or no number, the quantity goes back unrounded.
    return std::isfinite(rounded) ? rounded : qty;
}

QString Get_Whole_Loose_UOM(const QString& client, const QString& item)
{
    return vb::Trim(framework::firstText(
        framework::callText(QStringLiteral("product_uom_whole_loose_get "), {client, item}),
        QStringLiteral("item_uom")));
}

// Runs the same procedure as Get_Whole_Loose_UOM but reads another column and keeps surrounding
// blanks. Asking for both costs two queries.
QString Get_Whole_Loose_Packing(const QString& client, const QString& item)
{
    return framework::firstText(framework::callText(QStringLiteral("product_uom_whole_loose_get "), {client, item}),
                                QStringLiteral("item_packing"));
}

bool Get_Item_Cost(const QString& client, const QString& supplier, const QString& item,
                   QObject* currencyBox, QObject* priceBox)
{
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("item_cost_get "), {client, supplier, item}));
    if (!rs)
        return false;
    bool good = true;
    if (!rs->Eof()) {
        // Columns and boxes are checked only when there is a row, so an empty result succeeds even
        // with null boxes.
        if (!rs->HasField(QStringLiteral("Currency")) || !rs->HasField(QStringLiteral("unit_price"))
            || !currencyBox || !priceBox) {
            good = false;
        } else {
            const QString currency = rs->Text(QStringLiteral("Currency"));
            // A blank currency leaves the box as it is, while the price is written in either case.
            if (!vb::Trim(currency).isEmpty())
                controls::setText(currencyBox, currency);
            controls::setText(priceBox, vb::CStr(rs->Fields(QStringLiteral("unit_price"))));
        }
    }
    rs->Close();
    return good;
}

bool Get_Selling_Price(const QString& client, const QString& customer, const QString& item,
                       QString& currency, QString& unitPrice)
{
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("get_selling_price "), {client, customer, item}));
    if (!rs)
        return false;
    bool good = true;
    if (!rs->Eof()) {
        if (!rs->HasField(QStringLiteral("Currency")) || !rs->HasField(QStringLiteral("unit_price"))) {
            good = false;
        } else {
            // Unlike Get_Item_Cost, a blank currency in the row does replace the caller's value.
            currency = rs->Text(QStringLiteral("Currency"));
            unitPrice = vb::CStr(rs->Fields(QStringLiteral("unit_price")));
        }
    }
    rs->Close();
    return good;
}
