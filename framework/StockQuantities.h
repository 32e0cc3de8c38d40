#pragma once
// An item's stock position, written straight into the eleven stock boxes of the screen
// that asks (found by name: txtQOH, txtQtyAvail, txtQtyFree, txtQOO, txtQtyPicking,
// txtQtyPicked, txtQtyRecvg, txtQtySales, txtQtyReserved, txtQtyNonPick,
// txtQtyReplenish); unit conversions and rounding; whole and loose units; costs and
// prices.
//
// Passing routines answer false (or report through `ok`) when the server gave no
// result set, a column could not be read, or the screen lacks one of the boxes.

#include <QString>
#include <QStringList>

class QObject;
class QWidget;

namespace framework {
// The stock boxes every screen that shows a stock position provides, in filling order.
const QStringList& stockQuantityBoxes();
} // namespace framework

// Fills the screen's stock boxes for the item, the free quantity (available less sold
// less reserved) on green when not negative and on red otherwise. A blank client or
// item, and a call without a row, change nothing. Passing.
bool Compute_Item_Stock(QWidget* screen, const QString& client, const QString& item,
                        const QString& grade, const QString& lotNo, const QString& batchNo,
                        const QString& size, const QString& colour, const QString& itemClass,
                        const QString& customer, const QString& supplier, const QString& packing,
                        const QString& warehouse);

// Empties nine of the boxes (not the non-pick and replenishment boxes, nor the free
// quantity's Tag and colours). Passing.
bool Clear_Stock_Qty_Fields(QWidget* screen);

// The whole and loose quantities (number texts) in the target unit; 0 without a row.
double Get_Equivalent_Qty(const QString& client, const QString& item, const QString& wholeUnit,
                          const QString& wholeQty, const QString& looseUnit, const QString& looseQty,
                          const QString& targetUnit);

// The quantities in single units; 0 without a row; -1 after the server's message when
// it refuses. Passing.
double Get_Unit_Qty(const QString& client, const QString& item, const QString& unit, double qty,
                    const QString& secondUnit, double secondQty, bool* ok = nullptr);

// The quantity rounded (half to even) to the decimals the unit allows: 3 or none.
double Round_By_UOM(const QString& unit, double qty);

QString Get_Whole_Loose_UOM(const QString& client, const QString& item);
QString Get_Whole_Loose_Packing(const QString& client, const QString& item);

// The supplier's currency (when not blank) and unit cost into the two boxes. Passing.
bool Get_Item_Cost(const QString& client, const QString& supplier, const QString& item,
                   QObject* currencyBox, QObject* priceBox);

// The customer's currency and unit price; both keep their value without a row. Passing.
bool Get_Selling_Price(const QString& client, const QString& customer, const QString& item,
                       QString& currency, QString& unitPrice);
