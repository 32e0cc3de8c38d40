// The alternate code check of the tools screen: the lines of a product file from another
// system staged one call each, then compared with the client's products by the data source
// of "Invalid Alternate Code.rpt". The staging belongs to the signed-on session that
// staged it: emptying it and printing it see that session's lines only, so two
// workstations may check at once.
//
// A line holds seven fields: 1 the other system's code for the item (the alternate code),
// 2 the item code, 3 its description, 4 its unit, 5 its product group, 6 the quantity per
// unit, 7 its supplier.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/Sessions.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/UtilityTools.h"

namespace server::procedures {

namespace {

const QString kAltCodeTool = QStringLiteral("ALTERNATE_CODE_SYN");

// Whose lines a call sees: the session's token digest (what server_session keeps).
QString stagingKey(const Context& ctx)
{
    if (ctx.session() && !ctx.session()->token.isEmpty())
        return sessionTokenDigest(ctx.session()->token);
    return QStringLiteral("account:") + ctx.login();
}

// The staging is written and read only by groups that hold the tool. A refusal is raised:
// the lines go as commands, whose error box is what the user sees.
void requireAltCodeTool(Context& ctx)
{
    if (refuseWithoutUtilityTool(ctx, kAltCodeTool))
        ctx.raise(QStringLiteral("Your user group may not run the alternate code check."));
}

// "truncate table temp_alternate": the caller's staged lines go, and those of sessions
// that have ended; other sessions' lines stay.
void truncate_temp_alternate(Context& ctx, const Args&)
{
    ctx.exec("DELETE FROM temp_alternate WHERE session_key = ?1 OR NOT EXISTS (SELECT 1 FROM server_session s"
             " WHERE s.token_hash = temp_alternate.session_key)",
             {stagingKey(ctx)});
}

// upload_temp_alternate (client, the seven fields, user): one line staged after the
// session's last. A field 6 that is no number is refused by name.
void upload_temp_alternate(Context& ctx, const Args& args)
{
    requireAltCodeTool(ctx);
    const QString session = stagingKey(ctx);
    const QVariant quantity = numberOrNull(ctx, args, 6, QStringLiteral("Field 6 (quantity per unit)"));
    const qint64 line =
        ctx.scalar("SELECT COALESCE(MAX(line_no), 0) + 1 FROM temp_alternate WHERE session_key = ?1", {session})
            .toLongLong();
    const QVariant code = keyOrNull(args, 1);
    ctx.insert(QStringLiteral("temp_alternate"),
               {{"session_key", session},
                {"line_no", line},
                {"client", keyOrNull(args, 0)},
                {"alt_code", code},
                {"alt_key", code.isNull() ? QVariant() : QVariant(code.toString().toUpper())},
                {"item", keyOrNull(args, 2)},
                {"description", keyOrNull(args, 3)},
                {"uom", keyOrNull(args, 4)},
                {"product_group", keyOrNull(args, 5)},
                {"qty_per_uom", quantity},
                {"supplier", keyOrNull(args, 7)},
                {"maker", makerOf(ctx, args, 8)},
                {"staged_at", ctx.now()}});
}

// rpt_invalid_alternate_code (client): the data source of "Invalid Alternate Code.rpt".
// The caller's staged lines of the client that cannot stand, each with its reason: the
// item is none of the client's products; the line has no alternate code; the product
// already carries another alternate code; the file gives the code to another item too.
void rpt_invalid_alternate_code(Context& ctx, const Args& args)
{
    requireAltCodeTool(ctx);
    ctx.answer(ctx.query(
        "SELECT Line_No, Alternate_Code, Item, Description, UOM, Product_Group, Qty_Per_UOM, Supplier,"
        " Product_Description, Current_Code, Reason FROM ("
        " SELECT t.line_no AS Line_No, t.alt_code AS Alternate_Code, t.item AS Item, t.description AS Description,"
        " t.uom AS UOM, t.product_group AS Product_Group, t.qty_per_uom AS Qty_Per_UOM, t.supplier AS Supplier,"
        " p.description AS Product_Description, p.alternate_code AS Current_Code,"
        " CASE WHEN p.item IS NULL THEN 'Item not found for the client'"
        " WHEN t.alt_key IS NULL THEN 'No alternate code'"
        " WHEN p.alternate_code IS NOT NULL AND TRIM(p.alternate_code) <> ''"
        " AND UPPER(TRIM(p.alternate_code)) <> t.alt_key THEN 'Product has another alternate code'"
        " WHEN EXISTS (SELECT 1 FROM temp_alternate d WHERE d.session_key = t.session_key AND d.client = t.client"
        " AND d.alt_key = t.alt_key AND (d.item IS NULL OR d.item <> t.item))"
        " THEN 'Alternate code given to another item'"
        " END AS Reason"
        " FROM temp_alternate t LEFT JOIN product p ON p.client = t.client AND p.item = t.item"
        " WHERE t.session_key = ?1 AND t.client = ?2) x"
        " WHERE Reason IS NOT NULL ORDER BY Line_No",
        {stagingKey(ctx), key(args, 0)}));
}

} // namespace

void registerAlternateCodeCheck()
{
    // The check's staging lines of the session: the tools screen empties them before it
    // stages a file (a statement, which no call text scan reads).
    registerStatement(QStringLiteral("truncate table temp_alternate"), truncate_temp_alternate, Access::Write,
                      signedOn().menu("mnuUtilityMiscell").menu("mnuCustomLot"));
    registerProcedure(QStringLiteral("upload_temp_alternate"), upload_temp_alternate, Access::Write, actor(9));
    registerProcedure(QStringLiteral("rpt_invalid_alternate_code"), rpt_invalid_alternate_code, Access::Read,
                      signedOn());
}

} // namespace server::procedures
