#pragma once
// What the transport-order procedures offer the other areas: the numbering of a new
// transport order; the fleet job board's registration.

#include <QString>

namespace server {
class Context;
}

namespace server::procedures {

// A new order number from the series "TRANSPORT ORDER" of the client's warehouse (else
// the series of every warehouse), drawn as get_next_seq draws it; empty without a series.
QString nextTransportOrderNumber(Context& ctx, const QString& client, const QString& user);

// The fleet job board's procedures (fleet_jobs.cpp), registered with the transport orders.
void registerFleetJobs();

} // namespace server::procedures
