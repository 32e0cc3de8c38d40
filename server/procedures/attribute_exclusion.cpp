// The item attribute exclusion list of the miscellaneous tools screen: an item's
// attribute numbers of one type, and those a customer of the client does not take.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

namespace {

// product_attribute_active_get (client, item, type): the item's attribute numbers of
// the type, in their order.
void product_attribute_active_get(Context& ctx, const Args& args)
{
    // The value column is answered under the name attribute_no, the same column name the exclusion
    // query below gives. Values that share a sort_seq fall back to the order of the value itself,
    // so the list keeps one fixed order.
    ctx.answerQuery("SELECT attribute_value AS attribute_no FROM item_attribute"
                    " WHERE client = ?1 AND item = ?2 AND attribute_kind = ?3 ORDER BY sort_seq, attribute_value",
                    {key(args, 0), key(args, 1), key(args, 2)});
}

// product_attribute_exclusion_get (client, customer, item, type): the numbers excluded.
void product_attribute_exclusion_get(Context& ctx, const Args& args)
{
    // The exclusions are read from their own table alone, without a join to item_attribute, so a
    // number stays listed here after the item has lost that attribute and can still be picked for
    // deletion.
    ctx.answerQuery("SELECT attribute_no FROM product_attribute_exclusion WHERE client = ?1 AND customer = ?2"
                    " AND item = ?3 AND attribute_kind = ?4 ORDER BY attribute_no",
                    {key(args, 0), key(args, 1), key(args, 2), key(args, 3)});
}

// The refusals are raised, so that the command's error box shows them.
void requireExclusionKeys(Context& ctx, const Args& args, bool mustExist)
{
    // Positions 0 to 4 are the same in the update and the delete, which lets both share these
    // checks. The user at position 5 is not looked at here.
    const QString client = key(args, 0);
    const QString customer = key(args, 1);
    const QString item = key(args, 2);
    const QString type = key(args, 3);
    const QString number = key(args, 4);
    if (client.isEmpty() || customer.isEmpty() || item.isEmpty() || type.isEmpty() || number.isEmpty())
        ctx.raise(QStringLiteral("Please specify client, customer, item, attribute type and attribute number."));
    // The customer is looked up under the client: the same customer code held by another client
    // does not count.
    if (ctx.scalar("SELECT count(*) FROM customer WHERE client = ?1 AND customer = ?2", {client, customer})
            .toLongLong()
        == 0)
        ctx.raise(QStringLiteral("Customer %1 of client %2 does not exist.").arg(customer, client));
    // The item's attribute must exist when an exclusion is added, not when one is removed.
    // Otherwise an exclusion whose attribute was dropped from the item could no longer be deleted.
    if (mustExist
        && ctx.scalar("SELECT count(*) FROM item_attribute WHERE client = ?1 AND item = ?2 AND attribute_kind = ?3"
                      " AND attribute_value = ?4",
                      {client, item, type, number})
                   .toLongLong()
            == 0)
        ctx.raise(QStringLiteral("Item %1 has no %2 attribute %3.").arg(item, type, number));
}

// product_attribute_exclusion_update (client, customer, item, type, number, user).
void product_attribute_exclusion_update(Context& ctx, const Args& args)
{
    requireExclusionKeys(ctx, args, true);
    // Adding an exclusion that is there already changes nothing: the row keeps its first maker and
    // time, and the procedure still ends without a refusal.
    ctx.exec("INSERT INTO product_attribute_exclusion (client, customer, item, attribute_kind, attribute_no, maker,"
             " changed_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"
             " ON CONFLICT (client, customer, item, attribute_kind, attribute_no) DO NOTHING",
             {key(args, 0), key(args, 1), key(args, 2), key(args, 3), key(args, 4), makerOf(ctx, args, 5), ctx.now()});
}

// product_attribute_exclusion_delete (client, customer, item, type, number, user).
void product_attribute_exclusion_delete(Context& ctx, const Args& args)
{
    requireExclusionKeys(ctx, args, false);
    // A delete that matches no row raises nothing, so repeating it does no harm. The number of
    // rows removed is not checked.
    ctx.exec("DELETE FROM product_attribute_exclusion WHERE client = ?1 AND customer = ?2 AND item = ?3"
             " AND attribute_kind = ?4 AND attribute_no = ?5",
             {key(args, 0), key(args, 1), key(args, 2), key(args, 3), key(args, 4)});
}

// Can run again on an installation that has the rows: the menu entry and its grants are inserted
// with ON CONFLICT DO NOTHING, so a changed description or sort order is left as it stands.
void demoAttributeExclusion(Context& ctx, const InstallationOptions&)
{
    ctx.exec("INSERT INTO parameter (param_group, param_code, param_desc, sort_seq) VALUES ('MISCELL_UTILITY_ZEV',"
             " 'ATTRIBUTE_EXCLUSION', 'Item Attributes Exclusion List', 121) ON CONFLICT (param_group, param_code)"
             " DO NOTHING");
    // The grant names the same group and code as the parameter row above. The two must change
    // together, or the grant points at an entry that does not exist.
    for (const char* group : {"SYSADMIN", "Default Admin"})
        ctx.exec("INSERT INTO user_group_access_control (user_group, param_group, param_code)"
                 " VALUES (?1, 'MISCELL_UTILITY_ZEV', 'ATTRIBUTE_EXCLUSION')"
                 " ON CONFLICT (user_group, param_group, param_code) DO NOTHING",
                 {QString::fromLatin1(group)});
    addParameters(ctx, QStringLiteral("ATTRIBUTE_TYPE"),
                  {{"SIZE", "Size", ""}, {"COLOR", "Colour", ""}, {"CLASS", "Class", ""}});
    addGridLayout(ctx, QStringLiteral("UTILITYMISCELACTIVELIST"), {{"Active", 14, "L"}});
    addGridLayout(ctx, QStringLiteral("UTILITYMISCELEXCLUDELIST"), {{"Excluded", 14, "L"}});
}

} // namespace

void registerAttributeExclusion()
{
    registerProcedure(QStringLiteral("product_attribute_active_get"), product_attribute_active_get, Access::Read,
                      signedOn());
    registerProcedure(QStringLiteral("product_attribute_exclusion_get"), product_attribute_exclusion_get, Access::Read,
                      signedOn());
    // actor counts arguments from 1 while makerOf counts from 0, so actor(6) here and makerOf(ctx,
    // args, 5) in the update mean the same user argument.
    registerProcedure(QStringLiteral("product_attribute_exclusion_update"), product_attribute_exclusion_update,
                      Access::Write, actor(6));
    registerProcedure(QStringLiteral("product_attribute_exclusion_delete"), product_attribute_exclusion_delete,
                      Access::Write, actor(6));
    registerInitStep(QStringLiteral("attribute exclusion"), demoAttributeExclusion);
}

} // namespace server::procedures
