// The supervisor's approval of an action: an authoriser confirms it on the spot with his
// own user ID and password, whose cipher the approval dialog sends.

#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

namespace {

// The least access level of a user who may approve another's action.
constexpr int kApprovalLevel = 40;

// authorisation_checks (authoriser, password cipher, action): status 0 when the
// authoriser is an active user of a group of level 40 or above whose password the cipher
// matches; -1 with the reason otherwise (a wrong ID or password is not told apart).
void authorisation_checks(Context& ctx, const Args& args)
{
    const QString authoriser = key(args, 0);
    const QString cipher = key(args, 1);
    const platform::ResultTable rows = ctx.query(
        "SELECT u.password_hash, u.status, COALESCE(g.access_level, 0) FROM app_user u"
        " LEFT JOIN user_group g ON g.user_group = u.user_group WHERE u.user_id = ?1",
        {authoriser});
    const QVariantList row = rows.rows.value(0);
    const QString hash = row.value(0).toString();
    if (authoriser.isEmpty() || cipher.isEmpty() || hash.isEmpty() || !verifyPassword(cipher, hash)) {
        ctx.answerStatus(-1, QStringLiteral("Invalid Authoriser ID or Password."));
        return;
    }
    if (row.value(1).toString() != QLatin1String("ACTIVE") || row.value(2).toInt() < kApprovalLevel) {
        ctx.answerStatus(-1, QStringLiteral("%1 may not approve this action.").arg(authoriser),
                         QStringLiteral("An active user of access level %1 or above must approve it.")
                             .arg(kApprovalLevel));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Approved by %1.").arg(authoriser));
}

} // namespace

void registerApproval()
{
    registerProcedure(QStringLiteral("authorisation_checks"), authorisation_checks, Access::Read);
}

} // namespace server::procedures
