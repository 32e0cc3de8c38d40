/*
 * Checks the levels of a packing hierarchy by comparing each one with a single unit's share of the
 * level that holds it. checkEntry does this for one level being entered, firstMisfit walks a whole
 * list from the top, and brokenChainAt looks only at the names that link the rows. Both size
 * checks gather their failures through addItem, and an empty list means that nothing failed.
 */
#include "products/PackingRules.h"

#include "framework/Limits.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"

namespace products {

namespace {

void addItem(QString& list, const QString& item)
{
    if (!vb::Trim(list).isEmpty())
        list += QStringLiteral(", ");
    list += item;
}

} // namespace

double toDouble(const QString& text)
{
    QString copy = text;
    return To_Double(copy);
}

QString numberText(double value)
{
    return vb::CStr(value);
}

EntryCheck checkEntry(const PackLevel& entry, const PackLevel* holder, double nesting)
{
    // Stands in for a missing holder: any size above 0 then fails, and the quantity of 0 ends the
    // check as not sequential.
    const PackLevel none;
    const PackLevel& h = holder ? *holder : none;
    EntryCheck check;
    if (entry.height > h.height)
        addItem(check.failures, QStringLiteral("Height"));
    if (entry.width > h.width)
        addItem(check.failures, QStringLiteral("Width"));
    if (entry.depth > h.depth)
        addItem(check.failures, QStringLiteral("Depth"));
    if (h.qty == 0) {
        check.notSequential = true;
        return check;
    }
    if (nesting <= 0) {
        addItem(check.failures, QStringLiteral("Nesting factor cannot be zero or negative"));
    } else {
        // A holder of 1.2 with 12 units and a nesting factor of 2 leaves 0.05 for each unit.
        const double derivedVolume = h.volume / h.qty / nesting;
        if (framework::Exceeds(entry.volume, derivedVolume))
            addItem(check.failures, QStringLiteral("Volume: derived = ") + numberText(derivedVolume));
    }
    const double derivedWeight = h.weight / h.qty;
    if (framework::Exceeds(entry.weight, derivedWeight))
        addItem(check.failures, QStringLiteral("WeightL: derived = ") + numberText(derivedWeight));
    return check;
}

int brokenChainAt(const QList<PackLevel>& levels)
{
    // The last row's unit is compared with nothing, so an empty list or a single row gives -1.
    for (int r = 0; r + 1 < levels.size(); ++r) {
        if (vb::Trim(levels.at(r).unit) != vb::Trim(levels.at(r + 1).packing))
            return r;
    }
    return -1;
}

Misfit firstMisfit(const QList<PackLevel>& levels, double nesting)
{
    if (levels.size() < 2)
        return {};
    const PackLevel* parent = &levels.first();
    double parentVolume = parent->width * parent->height * parent->depth / nesting;
    for (int i = 1; i < levels.size(); ++i) {
        const PackLevel& child = levels.at(i);
        const double childVolume = child.width * child.height * child.depth * nesting;
        QString failures;
        if (child.height > parent->height)
            addItem(failures, QStringLiteral("height"));
        if (child.width > parent->width)
            addItem(failures, QStringLiteral("width"));
        if (child.depth > parent->depth)
            addItem(failures, QStringLiteral("depth"));
        if (parent->qty == 0) {
            addItem(failures, QStringLiteral("quantity 0 of ") + vb::Trim(parent->packing));
        } else {
            if (framework::Falls_Short(parentVolume / parent->qty, childVolume))
                addItem(failures, QStringLiteral("volume"));
            // A child of 10 kg is compared as 9 with the parent's weight per unit.
            if (framework::Falls_Short(parent->weight / parent->qty, 0.9 * child.weight))
                addItem(failures, QStringLiteral("weight"));
        }
        if (!vb::Trim(failures).isEmpty())
            return {i, failures};
        parent = &child;
        // Not divided by the nesting factor, unlike the top level's volume; the factor enters the
        // next comparison through childVolume alone.
        parentVolume = child.width * child.height * child.depth;
    }
    return {};
}

} // namespace products
