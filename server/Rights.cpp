/*
 * Decides whether a call may run: registrations build a Rights value by chaining its setters, and
 * the refusal() overloads test a call against it. An empty optional lets the call through;
 * otherwise the result carries a message for the caller and a second text with the exact reason.
 * The overloads differ in where the group's menu and tool grants come from (a Standing in memory,
 * the database or the caller), and share one order of checks in refusalOf: password change, acting
 * user, level, menu, tool.
 */
#include "server/Rights.h"

#include "server/Procedure.h"
#include "server/Sessions.h"
#include "server/Storage.h"

#include <algorithm>

namespace server {

namespace {

const QString kDefaultAdminGroup = QStringLiteral("Default Admin");

} // namespace

// A stored level counts only when above zero. NULL, a text that is no number, zero and a negative
// value all fall through to the default: kAdministratorLevel for the default administrators' group
// in any letter case, 10 for every other group.
int groupLevel(const QString& group, const QVariant& stored)
{
    const int value = stored.toInt();
    if (value > 0)
        return value;
    return group.compare(kDefaultAdminGroup, Qt::CaseInsensitive) == 0 ? kAdministratorLevel : 10;
}

// Positions count from 1, unlike Args, which counts from 0. The -1 makes the rule hold whatever
// number of arguments the call has.
Rights& Rights::actor(int position)
{
    declared_ = true;
    actors_.append({position, -1});
    return *this;
}

// The rule holds only for calls with exactly argumentCount arguments, for a procedure whose acting
// user stands elsewhere in a longer or shorter form.
Rights& Rights::actorIn(int argumentCount, int position)
{
    declared_ = true;
    actors_.append({position, argumentCount});
    return *this;
}

Rights& Rights::level(int least)
{
    declared_ = true;
    // The highest level asked for wins, so chaining a lower one later cannot loosen the rule.
    level_ = std::max(level_, least);
    return *this;
}

Rights& Rights::menu(const char* key)
{
    return menu(QString::fromLatin1(key));
}

Rights& Rights::menu(const QString& key)
{
    declared_ = true;
    // Several keys are alternatives: holding one is enough. An empty key adds no requirement.
    if (!key.isEmpty() && !menus_.contains(key))
        menus_.append(key);
    return *this;
}

// Holds a single code: a second call replaces the first, where menu() adds to its list.
Rights& Rights::tool(const char* code)
{
    declared_ = true;
    tool_ = QString::fromLatin1(code);
    return *this;
}

Rights& Rights::duringPasswordChange()
{
    declared_ = true;
    duringPasswordChange_ = true;
    return *this;
}

// Unlike the other setters, this one leaves declared_ as it was.
Rights& Rights::sessionsOwnRead()
{
    sessionsOwnRead_ = true;
    return *this;
}

// groupColumn goes into the SQL as it stands, so it must be a column or placeholder written in
// code, never client text. The tool code is bound at toolSlot: ("?1", 2) compares the group with
// ?1 and the code with ?2.
QByteArray Rights::toolHeldSql(const QByteArray& groupColumn, int toolSlot)
{
    return "(SELECT count(*) FROM user_group_access_control t WHERE t.user_group = " + groupColumn
           + " AND t.param_group = '" + kUtilityToolGroup + "' AND t.param_code = ?" + QByteArray::number(toolSlot) + ")";
}

namespace {

// Asked of refusal() when the call passed everything else: what the group holds of what
// the procedure asks (Rights::Held).
template <class Holding>
std::optional<Rights::Refused> refusalOf(const Rights& rights, const QString& name, const Session& session,
                                         const Args& args, Holding held)
{
    // A password someone else gave (or one that expired) is changed before anything else.
    if (session.mustChangePassword && !rights.runsBeforePasswordChange())
        return Rights::Refused{QStringLiteral("Your password must be changed before you go on: %1 is refused until "
                                              "you change it.")
                                   .arg(name),
                               QStringLiteral("the password must be changed first")};
    // Most procedures name no acting user: they build no list of positions.
    const QList<int> actors = rights.hasActors() ? rights.actorPositions(args.count()) : QList<int>();
    for (int position : actors) {
        // An argument left out names nobody and passes. One sent as NULL is not missing: it reads
        // as an empty text and is refused, unless the session's user is empty too.
        if (args.isMissing(position - 1))
            continue;
        const QString named = args.text(position - 1).trimmed();
        if (named.compare(session.user, Qt::CaseInsensitive) != 0)
            return Rights::Refused{QStringLiteral("You may only act as yourself."),
                                   QStringLiteral("argument %1 names '%2'").arg(position).arg(named)};
    }
    const int least = rights.leastLevel();
    if (!session.reaches(least))
        return Rights::Refused{
            QStringLiteral("You are not allowed to do this: %1 needs access level %2, and yours is %3.")
                .arg(name)
                .arg(least)
                .arg(session.level),
            QStringLiteral("level %1 below %2").arg(session.level).arg(least)};
    const QStringList& menus = rights.menuRights();
    // The support level lifts the tool requirement only; the menu right is still asked of such a
    // session.
    const bool needsTool = !rights.toolGrant().isEmpty() && !session.isSupportUser();
    if (menus.isEmpty() && !needsTool)
        return std::nullopt;
    // Asked this late, and once, so that a call refused earlier or needing no grant costs no
    // look-up in the database.
    const Rights::Held holds = held();
    if (!menus.isEmpty() && !holds.menu)
        return Rights::Refused{QStringLiteral("You are not allowed to do this: %1 needs the right to open %2, which "
                                              "your user group %3 does not hold.")
                                   .arg(name, menus.join(QStringLiteral(" or ")), session.group),
                               QStringLiteral("group %1 holds none of %2").arg(session.group, menus.join(u','))};
    if (needsTool && !holds.tool)
        return Rights::Refused{QStringLiteral("You are not allowed to do this: %1 needs the tool %2, which your user "
                                              "group %3 is not granted.")
                                   .arg(name, rights.toolGrant(), session.group),
                               QStringLiteral("group %1 lacks the tool %2").arg(session.group, rights.toolGrant())};
    return std::nullopt;
}

} // namespace

std::optional<Rights::Refused> Rights::refusal(const QString& name, const Standing* standing, const Args& args,
                                               bool tokenGiven) const
{
    if (!standing) {
        // Comes before the beforeSignOn_ test, so a token without a live session is refused even
        // for procedures open before sign-on.
        if (tokenGiven)
            return Refused{QStringLiteral("Your session has ended (signed off, signed on again, or idle too long). "
                                          "Please sign on again."),
                           QStringLiteral("no live session has this token"), platform::kErrNotSignedOn, false};
        // With no session there is no user, level or group to compare, so the other rules are not
        // applied here.
        if (beforeSignOn_)
            return std::nullopt;
        return Refused{QStringLiteral("Please sign on first: %1 answers signed-on users only.").arg(name),
                       QStringLiteral("not signed on"), platform::kErrNotSignedOn, false};
    }
    // A sign-on made over a session answers for itself (it tells an inactive user so).
    if (!standing->active && !beforeSignOn_)
        return Refused{QStringLiteral("User ID %1 is not active. Please contact the system administrator.")
                           .arg(standing->session.user),
                       QStringLiteral("the user or his group is not active"), platform::kErrNotSignedOn, true};
    // The tool code is looked up in upper case, so the standing's tools must be kept in upper
    // case.
    return refusalOf(*this, name, standing->session, args,
                     [&] { return Held{standing->holdsMenu(menus_), standing->tools.contains(tool_.toUpper())}; });
}

std::optional<Rights::Refused> Rights::refusal(const QString& name, const Session& session, const Args& args,
                                               Db& db) const
{
    return refusalOf(*this, name, session, args, [&] {
        Held held;
        if (!menus_.isEmpty()) {
            // A row with the key '*' grants the group every menu.
            QByteArray sql = "SELECT count(*) FROM user_group_menu WHERE user_group = ?1 AND (menu_key = '*'";
            QVariantList binds{session.group};
            for (const QString& option : menus_) {
                binds.append(option);
                // The option is appended first, so the list's size is its placeholder number: the
                // group is ?1, the first option ?2, the second ?3.
                sql += " OR menu_key = ?" + QByteArray::number(binds.size());
            }
            held.menu = db.scalar(sql + ")", binds).toLongLong() > 0;
        }
        if (!tool_.isEmpty())
            held.tool = db.scalar("SELECT " + toolHeldSql("?1", 2), {session.group, tool_}).toLongLong() > 0;
        return held;
    });
}

std::optional<Rights::Refused> Rights::refusal(const QString& name, const Session& session, const Args& args,
                                               const Held& held) const
{
    return refusalOf(*this, name, session, args, [&held] { return held; });
}

std::optional<Rights::Refused> Rights::refusal(const QString& name, const Session& session, const Args& args,
                                               bool menuHeld) const
{
    // Passes the tool as not held, so rights that name a tool are refused here to all but support
    // users.
    return refusal(name, session, args, Held{menuHeld, false});
}

QString Rights::describe() const
{
    QStringList parts;
    if (level_ > 0)
        parts << QStringLiteral("level %1").arg(level_);
    if (!menus_.isEmpty())
        parts << QStringLiteral("menu right %1").arg(menus_.join(QStringLiteral(" or ")));
    if (!tool_.isEmpty())
        parts << QStringLiteral("tool %1").arg(tool_);
    return parts.join(QStringLiteral(" and "));
}

// With actor(1) and actorIn(3, 2) declared, a call of three arguments gives 1 and 2, and a call of
// two gives only 1.
QList<int> Rights::actorPositions(int argumentCount) const
{
    QList<int> positions;
    for (const Actor& a : actors_)
        if ((a.argumentCount < 0 || a.argumentCount == argumentCount) && !positions.contains(a.position))
            positions.append(a.position);
    return positions;
}

// Ignores the argument counts, so it gives the positions of all call forms together, in ascending
// order.
QList<int> Rights::allActorPositions() const
{
    QList<int> positions;
    for (const Actor& a : actors_)
        if (!positions.contains(a.position))
            positions.append(a.position);
    std::sort(positions.begin(), positions.end());
    return positions;
}

Rights signedOn()
{
    Rights rights;
    rights.declared_ = true;
    return rights;
}

Rights beforeSignOn()
{
    Rights rights;
    rights.declared_ = true;
    rights.beforeSignOn_ = true;
    return rights;
}

Rights actor(std::initializer_list<int> positions)
{
    Rights rights = signedOn();
    for (int position : positions)
        rights.actor(position);
    return rights;
}

Rights actorIn(int argumentCount, int position)
{
    // The setter returns a reference to the temporary; returning by value copies it before the
    // temporary is destroyed.
    return signedOn().actorIn(argumentCount, position);
}

Rights level(int least)
{
    return signedOn().level(least);
}

} // namespace server
