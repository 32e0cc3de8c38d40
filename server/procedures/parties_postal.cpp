// Procedures of the route screen's postal pages: the route that serves each post code of
// a country, the street names of a country, and the imports of a postal operator's files
// staged in the upload workspace (their layouts: docs/server.md, "Postal data files").
//
// Every value is checked here before it is stored, so that a bad value comes back as a
// status row with a message and changes nothing.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Parties.h"
#include "server/procedures/Procedures.h"

#include <QRegularExpression>

namespace server::procedures {

namespace {

// Keeps which route serves which post codes, the street names of each country, and the imports
// that fill the street and post code tables from staged lines. The route procedures share
// readPostCodes, so the "from-to" text of the list can be sent back to save or delete an entry.
// The imports all run through runImport, which picks the user's lines and hands each to the store
// function of its kind in kImports. Building names only fit post codes that are already stored, so
// the post code import has to come before the building import.
constexpr int kMaxPostCode = 20;
constexpr int kMaxStreetCode = 20;

// post_code_delivery_zone_get (country): one row per post code or range ("from-to").
void post_code_delivery_zone_get(Context& ctx, const Args& args)
{
    // An entry for a single code has equal bounds and is shown as that code alone, for example
    // "50000", and a range as "50000-50999". The two columns match the UTILITYMISCELPOSTALROUTE
    // grid layout.
    ctx.answerQuery("SELECT CASE WHEN post_code_to = post_code_from THEN post_code_from"
                    " ELSE post_code_from || '-' || post_code_to END AS post_code, delivery_zone"
                    " FROM postal_delivery_zone WHERE country = ?1 ORDER BY post_code_from",
                    {key(args, 0)});
}

// A post code as typed: one code, or a range "from-to" of codes of equal length.
bool readPostCodes(const QString& typed, QString* from, QString* to)
{
    // The second part is optional, and blanks around the hyphen are allowed: "50000 - 50999" gives
    // 50000 and 50999, while "50000" gives the same code for both bounds.
    static const QRegularExpression form(QStringLiteral("^([A-Za-z0-9 ]+?)\\s*(?:-\\s*([A-Za-z0-9 ]+))?$"));
    const QRegularExpressionMatch m = form.match(typed);
    // The longest text allowed is 41 characters: two codes of 20 and the hyphen.
    if (typed.isEmpty() || typed.size() > 2 * kMaxPostCode + 1 || !m.hasMatch())
        return false;
    *from = m.captured(1).trimmed().toUpper();
    *to = m.captured(2).isEmpty() ? *from : m.captured(2).trimmed().toUpper();
    // Codes are compared as text, and for digits that agrees with their numeric order only at
    // equal length, since "9" sorts after "10". So "500-50999" is refused for its lengths and
    // "50999-50000" for its order. Both outputs are already written by this point, so a caller may
    // use them only when the result is true.
    return from->size() <= kMaxPostCode && from->size() == to->size() && *from <= *to;
}

// Checks against the COUNTRY parameter list with an exact comparison, so the code has to be sent
// as it is stored there. An empty country is refused without a query.
bool isCountry(Context& ctx, const QString& country)
{
    return !country.isEmpty()
        && !ctx.query("SELECT param_code FROM parameter WHERE param_group = 'COUNTRY' AND param_code = ?1", {country})
                .rows.isEmpty();
}

// post_code_delivery_zone_update (user, country, post code or range, route).
void post_code_delivery_zone_update(Context& ctx, const Args& args)
{
    const QString country = key(args, 1);
    QString from;
    QString to;
    if (!isCountry(ctx, country)) {
        ctx.answerStatus(-1, QStringLiteral("Invalid country %1.").arg(country), QStringLiteral("Choose a country."));
        return;
    }
    if (!readPostCodes(key(args, 2), &from, &to)) {
        ctx.answerStatus(-1, QStringLiteral("Invalid postal code %1.").arg(key(args, 2)),
                         QStringLiteral("A postal code, or a range of two codes of equal length: from-to."));
        return;
    }
    const QString route = key(args, 3);
    if (route.isEmpty() || ctx.query("SELECT route_id FROM delivery_route WHERE route_id = ?1", {route}).rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Route %1 does not exist.").arg(route), QStringLiteral("Choose a route."));
        return;
    }
    // Two ranges overlap when each begins no later than the other ends. With 50000-50999 stored,
    // 50500-51500 is refused because 50000 <= 51500 and 50999 >= 50500. Only codes of the same
    // length are compared, otherwise "51" would seem to lie within 5000-5999. The entry with the
    // same first code is left out, because the upsert below replaces it.
    const platform::ResultTable overlap = ctx.query(
        "SELECT post_code_from FROM postal_delivery_zone WHERE country = ?1 AND post_code_from <> ?2"
        " AND length(post_code_from) = length(?2) AND post_code_from <= ?3 AND post_code_to >= ?2 LIMIT 1",
        {country, from, to});
    if (!overlap.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Postal code %1 overlaps the codes from %2.")
                                 .arg(key(args, 2), overlap.rows.first().value(0).toString()),
                         QStringLiteral("Change or delete that entry first."));
        return;
    }
    // The key is the country and the first code. Saving 50000-50999 over an entry for 50000
    // therefore extends that entry, and saving the same range with another route moves it to that
    // route.
    ctx.upsert(QStringLiteral("postal_delivery_zone"), {QStringLiteral("country"), QStringLiteral("post_code_from")},
               {{"country", country},
                {"post_code_from", from},
                {"post_code_to", to},
                {"delivery_zone", route},
                {"maker", key(args, 0)},
                {"last_update", ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Postal code %1 is served by route %2.").arg(key(args, 2), route));
}

// post_code_delivery_zone_delete (user, country, post code or range).
void post_code_delivery_zone_delete(Context& ctx, const Args& args)
{
    QString from;
    QString to;
    // The text is parsed first, and the delete does not run if that fails. The row is found by the
    // first code alone, its key, so "50000" also removes the entry 50000-50999. An unknown country
    // needs no check of its own, as it matches no row.
    if (!readPostCodes(key(args, 2), &from, &to)
        || ctx.exec("DELETE FROM postal_delivery_zone WHERE country = ?1 AND post_code_from = ?2",
                    {key(args, 1), from})
               == 0) {
        ctx.answerStatus(-1, QStringLiteral("Postal code %1 has no route.").arg(key(args, 2)));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Route of postal code %1 deleted.").arg(key(args, 2)));
}

// tbl_street_get (country; NULL: every country): street code, name and ID first.
void tbl_street_get(Context& ctx, const Args& args)
{
    // The columns follow the ROUTESTREET grid layout of demoPostal, from street code to country,
    // so the two have to change together.
    ctx.answerQuery("SELECT street_code, street_name, street_id, city, post_code, country FROM tbl_street"
                    " WHERE ?1 IS NULL OR country = ?1 ORDER BY street_name",
                    {keyOrNull(args, 0)});
}

// crm_street_name_update (country, street code, street name, street ID, user). A street
// is known by its code within the country; a name the country already has without a
// code takes the code.
void crm_street_name_update(Context& ctx, const Args& args)
{
    const QString country = key(args, 0);
    const QString code = key(args, 1);
    const QString name = key(args, 2);
    if (!isCountry(ctx, country)) {
        ctx.answerStatus(-1, QStringLiteral("Invalid country %1.").arg(country), QStringLiteral("Choose a country."));
        return;
    }
    if (code.isEmpty() || code.size() > kMaxStreetCode) {
        ctx.answerStatus(-1, QStringLiteral("Invalid street code."),
                         QStringLiteral("A street code has 1 to %1 characters.").arg(kMaxStreetCode));
        return;
    }
    if (name.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Street name is required."));
        return;
    }
    // The street is looked up twice, by its code within the country and by its name across all
    // countries, because a name may be kept only once in the whole table. Both rows are locked, as
    // either may be the one that is changed.
    const platform::ResultTable byCode = ctx.query(
        "SELECT street_name FROM tbl_street WHERE country = ?1 AND street_code = ?2" + ctx.forUpdate(), {country, code});
    const platform::ResultTable byName =
        ctx.query("SELECT country, street_code FROM tbl_street WHERE street_name = ?1" + ctx.forUpdate(), {name});
    const QString current = byCode.rows.isEmpty() ? QString() : byCode.rows.first().value(0).toString();
    // A name that is found is no conflict when it is the current name of this very code, so saving
    // a street again or changing only its ID passes.
    if (!byName.rows.isEmpty() && current.compare(name, Qt::CaseInsensitive) != 0) {
        const QVariantList& other = byName.rows.first();
        // The name's row may take the code only if it is of the same country, has no code yet, and
        // the code is not in use. If the code already belonged to another street, two rows would
        // have to become one, so that is refused.
        const bool adoptable = other.value(0).toString().compare(country, Qt::CaseInsensitive) == 0
                            && other.value(1).toString().isEmpty() && byCode.rows.isEmpty();
        if (!adoptable) {
            ctx.answerStatus(-1, QStringLiteral("Street name %1 is kept already.").arg(name),
                             QStringLiteral("Country %1, street code %2.")
                                 .arg(other.value(0).toString(), other.value(1).toString()));
            return;
        }
    }
    // The three statements below share this list, so its order is fixed for all of them: country
    // ?1, code ?2, name ?3, street ID ?4, user ?5 and time ?6.
    const QVariantList values{country, code, name, keyOrNull(args, 3), key(args, 4), ctx.now()};
    // A known code is tried first and gets the new name. Otherwise a row found by name is the one
    // that was judged adoptable above and receives the code, and only when neither exists is a
    // street added.
    if (!byCode.rows.isEmpty()) {
        ctx.exec("UPDATE tbl_street SET street_name = ?3, street_id = ?4, maker = ?5, last_update = ?6"
                 " WHERE country = ?1 AND street_code = ?2",
                 values);
    } else if (!byName.rows.isEmpty()) {
        ctx.exec("UPDATE tbl_street SET street_code = ?2, street_id = ?4, maker = ?5, last_update = ?6"
                 " WHERE street_name = ?3 AND country = ?1",
                 values);
    } else {
        ctx.exec("INSERT INTO tbl_street (country, street_code, street_name, street_id, maker, last_update)"
                 " VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                 values);
    }
    ctx.answerStatus(0, QStringLiteral("Street %1 saved.").arg(name));
}

// crm_street_name_delete (country, street code, street name, user).
void crm_street_name_delete(Context& ctx, const Args& args)
{
    // Code and name both have to match. If the street was renamed after the list was read, nothing
    // is deleted and the caller gets -1.
    if (ctx.exec("DELETE FROM tbl_street WHERE country = ?1 AND street_code = ?2 AND street_name = ?3",
                 {key(args, 0), key(args, 1), key(args, 2)})
        == 0) {
        ctx.answerStatus(-1, QStringLiteral("Street %1 (%2) of country %3 does not exist.")
                                 .arg(key(args, 2), key(args, 1), key(args, 0)));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Street %1 deleted.").arg(key(args, 2)));
}

// ---- the imports -----------------------------------------------------------------------------

// One staged line's fields: separated by commas or "|", each trimmed.
QStringList fieldsOf(const QString& line)
{
    // Empty fields are kept, so the positions hold: "50000,,Jalan Besar" gives three fields with
    // the second one empty. There is no quoting, so a comma inside a name begins a new field.
    static const QRegularExpression separators(QStringLiteral("[,|]"));
    QStringList fields = line.split(separators);
    for (QString& f : fields)
        f = f.trimmed();
    return fields;
}

// Ties a data type of the workspace to the function that stores its lines. All the store functions
// share one signature, which is why some of them take a user they do not need.
struct ImportKind {
    const char* kind;
    const char* what; // as the answer counts them
    // Stores one line's fields; false for a line that does not fit the layout.
    bool (*store)(Context& ctx, const QString& country, const QStringList& fields, const QString& user);
};

// The fields are post code, building number, street name and building name. Code and street are
// required, and a short line is fine otherwise, because value() gives an empty text past the end.
bool storePostCode(Context& ctx, const QString& country, const QStringList& f, const QString& user)
{
    Q_UNUSED(user);
    const QString code = f.value(0).toUpper();
    if (code.isEmpty() || code.size() > kMaxPostCode || f.value(2).isEmpty())
        return false;
    // A code that is already stored is updated, so a file can be imported again. Number and street
    // are replaced, but a line without a building name keeps the stored one, which may have come
    // from the building import.
    ctx.exec("INSERT INTO postal_street (country, post_code, building_number, street_name, building_name)"
             " VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (country, post_code) DO UPDATE SET"
             " building_number = excluded.building_number, street_name = excluded.street_name,"
             " building_name = COALESCE(excluded.building_name, postal_street.building_name)",
             {country, code, f.value(1).isEmpty() ? QVariant() : QVariant(f.value(1)), f.value(2),
              f.value(3).isEmpty() ? QVariant() : QVariant(f.value(3))});
    return true;
}

// The fields are street code, name and street ID. Unlike crm_street_name_update, this never
// renames a street: a line that would need that is skipped.
bool storeStreet(Context& ctx, const QString& country, const QStringList& f, const QString& user)
{
    const QString code = f.value(0).toUpper();
    const QString name = f.value(1);
    if (code.isEmpty() || code.size() > kMaxStreetCode || name.isEmpty())
        return false;
    // A name another country keeps, or that has another code, is not taken over.
    const platform::ResultTable byName =
        ctx.query("SELECT country, street_code FROM tbl_street WHERE street_name = ?1", {name});
    if (!byName.rows.isEmpty()
        && (byName.rows.first().value(0).toString().compare(country, Qt::CaseInsensitive) != 0
            || (!byName.rows.first().value(1).toString().isEmpty()
                && byName.rows.first().value(1).toString().compare(code, Qt::CaseInsensitive) != 0)))
        return false;
    if (!byName.rows.isEmpty()) {
        ctx.exec("UPDATE tbl_street SET street_code = ?2, street_id = ?3, maker = ?4, last_update = ?5"
                 " WHERE street_name = ?1",
                 {name, code, f.value(2).isEmpty() ? QVariant() : QVariant(f.value(2)), user, ctx.now()});
        return true;
    }
    // The name is new at this point. If its code already belongs to another street of the country,
    // the line is skipped and that street stays as it is.
    if (!ctx.query("SELECT street_name FROM tbl_street WHERE country = ?1 AND street_code = ?2", {country, code})
             .rows.isEmpty())
        return false;
    ctx.exec("INSERT INTO tbl_street (country, street_code, street_name, street_id, maker, last_update)"
             " VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
             {country, code, name, f.value(2).isEmpty() ? QVariant() : QVariant(f.value(2)), user, ctx.now()});
    return true;
}

// The fields are post code and building name. Only an existing postal_street row is updated, so a
// line whose post code has not been imported yet changes nothing and counts as skipped.
bool storeBuilding(Context& ctx, const QString& country, const QStringList& f, const QString& user)
{
    Q_UNUSED(user);
    const QString code = f.value(0).toUpper();
    if (code.isEmpty() || f.value(1).isEmpty())
        return false;
    return ctx.exec("UPDATE postal_street SET building_name = ?3 WHERE country = ?1 AND post_code = ?2",
                    {country, code, f.value(1)})
         > 0;
}

// The import procedures below pick their entry by its index, so a new kind belongs at the end and
// the order of these three has to stay.
const ImportKind kImports[] = {
    {"POSTCODE", "post codes", storePostCode},
    {"STREET", "street names", storeStreet},
    {"BUILDING", "building names", storeBuilding},
};

// The import of one data type (country, data type, user): the user's workspace lines of
// the country and type, in order; the workspace is emptied afterwards. Answers the counts.
void runImport(Context& ctx, const Args& args, const ImportKind& kind)
{
    const QString country = key(args, 0);
    const QString user = key(args, 2);
    // An invalid country ends the import before the workspace is read or emptied, so the staged
    // lines are still there for another try.
    if (!isCountry(ctx, country)) {
        ctx.answerStatus(-1, QStringLiteral("Please specify country to upload against"));
        return;
    }
    // The lines are taken in file order, which decides repeats: when a post code appears twice,
    // the later line is stored over the earlier one.
    const platform::ResultTable lines =
        ctx.query("SELECT line_text FROM interface_workspace WHERE owner = ?1 AND user_id = ?2 AND kind = ?3"
                  " ORDER BY line_no",
                  {country, user, QString::fromLatin1(kind.kind)});
    int stored = 0;
    int skipped = 0;
    for (const QVariantList& line : lines.rows) {
        if (kind.store(ctx, country, fieldsOf(line.value(0).toString()), user))
            ++stored;
        else
            ++skipped;
    }
    // Skipped lines are removed together with the stored ones. To import them after a correction
    // they have to be staged again.
    ctx.exec("DELETE FROM interface_workspace WHERE owner = ?1 AND user_id = ?2 AND kind = ?3",
             {country, user, QString::fromLatin1(kind.kind)});
    // The import fails only if there were lines and none could be stored. With 5 stored and 2
    // skipped the status is 0, with 0 stored and 3 skipped it is -1, and an empty workspace gives
    // 0 with both counts at zero.
    ctx.answerStatus(stored > 0 || skipped == 0 ? 0 : -1,
                     QStringLiteral("%1 %2 imported for %3, %4 lines skipped.")
                         .arg(QString::number(stored), QLatin1String(kind.what), country, QString::number(skipped)));
}

// Takes country, data type and user as runImport does. The data type sent is not read, since the
// entry of kImports decides which lines are used.
void singpost_postcode_import(Context& ctx, const Args& args)
{
    runImport(ctx, args, kImports[0]);
}

void singpost_street_import(Context& ctx, const Args& args)
{
    runImport(ctx, args, kImports[1]);
}

void singpost_building_import(Context& ctx, const Args& args)
{
    runImport(ctx, args, kImports[2]);
}

// Adds the grid layouts of the two postal pages and gives two sample streets their codes. Streets
// that already have a code are left alone, so later changes by users remain.
void demoPostal(Context& ctx, const InstallationOptions&)
{
    addGridLayout(ctx, QStringLiteral("UTILITYMISCELPOSTALROUTE"), {{"Postal Code", 14, "L"}, {"Route", 14, "L"}});
    addGridLayout(ctx, QStringLiteral("ROUTESTREET"),
                  {{"Street Code", 12, "L"}, {"Street Name", 20, "L"}, {"Street ID", 10, "L"}, {"Town", 12, "L"},
                   {"Post Code", 10, "C"}, {"Country", 9, "C"}});
    ctx.exec("UPDATE tbl_street SET street_code = 'JB01', street_id = '100201'"
             " WHERE street_name = 'Jalan Besar' AND street_code IS NULL");
    ctx.exec("UPDATE tbl_street SET street_code = 'JP01', street_id = '100202'"
             " WHERE street_name = 'Jalan Pasar' AND street_code IS NULL");
}

} // namespace

// Makes the postal procedures callable by name. As in the directory, actor() counts from 1: the
// user is argument 4 in crm_street_name_update and is given as 5 here, so the numbers have to
// follow any change to the parameter lists.
void registerPartiesPostal()
{
    registerProcedure(QStringLiteral("post_code_delivery_zone_get"), post_code_delivery_zone_get, Access::Read,
                      signedOn());
    registerProcedure(QStringLiteral("post_code_delivery_zone_update"), post_code_delivery_zone_update,
                      Access::Write, actor(1));
    registerProcedure(QStringLiteral("post_code_delivery_zone_delete"), post_code_delivery_zone_delete,
                      Access::Write, actor(1));
    registerProcedure(QStringLiteral("tbl_street_get"), tbl_street_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("crm_street_name_update"), crm_street_name_update, Access::Write, actor(5));
    registerProcedure(QStringLiteral("crm_street_name_delete"), crm_street_name_delete, Access::Write, actor(4));
    registerProcedure(QStringLiteral("singpost_postcode_import"), singpost_postcode_import, Access::Write, actor(3));
    registerProcedure(QStringLiteral("singpost_street_import"), singpost_street_import, Access::Write, actor(3));
    registerProcedure(QStringLiteral("singpost_building_import"), singpost_building_import, Access::Write, actor(3));
    registerInitStep(QStringLiteral("postal data"), demoPostal);
}

} // namespace server::procedures
