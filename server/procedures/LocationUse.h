#pragma once
// How full each location of a warehouse is, counted from the stock in it: the share of
// its volume and of its weight capacity in use (kpi.cpp). Shared by the usage screens'
// procedures and the level map of the location set-up (config.cpp).

#include "server/Procedure.h"

#include <QHash>
#include <QString>

namespace server::procedures {

struct LocationUse {
    QString location;
    QString aisle;
    QString bay;
    QString level;
    QString slot;
    QString zone;
    double volumeCapacity = 0;
    double weightCapacity = 0;
    int palletPlaces = 0;
    double volumeUsed = 0;
    double weightUsed = 0;
    int palletsUsed = 0;
    bool holdsStock = false;
    // Percentages rounded to two places; a location without a capacity counts 100 when
    // it holds stock of that measure, else 0.
    double volumePercent() const;
    double weightPercent() const;
};

// Every location of the warehouse in code order.
QList<LocationUse> locationUses(Context& ctx, const QString& warehouse);
// The same keyed by the location code in upper case.
QHash<QString, LocationUse> locationUsesByCode(Context& ctx, const QString& warehouse);

} // namespace server::procedures
