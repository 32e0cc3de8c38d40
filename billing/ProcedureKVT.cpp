/*
 * Asks the server whether a client passes its billing-group check and shows the user the reason
 * when it does not.
 */
#include "billing/ProcedureKVT.h"

#include "billing/BillingShared.h"
#include "framework/DatabaseAccess.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

namespace billing {

bool BillingGroupCheck(const QString& client)
{
    if (vb::Trim(client).isEmpty())
        return false;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call(QStringLiteral("acc_billing_group_check"), {C(client)}));
    if (!rs)
        return false;
    // Tested before the status is read, since without a row there is none.
    if (rs->Eof())
        return true;
    const StatusRow status = StatusRow::read(*rs);
    if (status.sqlstatus == 0)
        return true;
    message(status.sqlmsg, platform::vbInformation);
    return false;
}

} // namespace billing
