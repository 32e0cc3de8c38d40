#pragma once
// Routines of billing and accounting that several billing screens share.

#include <QString>

namespace billing {

// Whether the server's billing-group check of the client passes ("acc_billing_group_check"):
// status 0, or no answer row. Another status shows the server's message and answers false;
// so do a blank client (nothing sent) and a failed call (logged by ExecuteSQL).
bool BillingGroupCheck(const QString& client);

} // namespace billing
