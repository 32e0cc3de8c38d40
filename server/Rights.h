#pragma once
// Who may run a procedure: declared with its registration, checked by the server before
// any of the procedure's SQL runs. The server never takes the workstation's word for who
// acts: the acting user is the signed-on session's, and the arguments that name him
// (the maker, updater, requester, user ... that the client fills with the signed-on
// user's ID) must name exactly that user.
//
//   registerProcedure("about_system", about_system, Access::Read, beforeSignOn());
//   registerProcedure("get_client", get_client, Access::Read, signedOn());
//   registerProcedure("delete_receipt", delete_receipt, Access::Write, actor(3));
//   registerProcedure("update_user", update_user, Access::Write, actor(13).level(20));
//   registerProcedure("get_user_list", get_user_list, Access::Read, actor(1).menu("mnuAdminUsers"));
//   registerProcedure("reopen_receipt", reopen_receipt, Access::Write, actor(3).tool("REOPEN_RECEIPT"));
//
// A built-in registration also takes the menu options of the screens that send the
// procedure (server/ScreenMenus.h): the right to call it is the right to open one of them.
//
// What a session may do comes from its user's group as the installation holds it when
// the call is checked (the session's Standing, read by the call's door), never from the
// user's ID: a user moved to another group, or disabled, has his new rights from his next
// call on. Whether a call is let in is decided here, by Rights::refusal, and nowhere else.
//
// Positions count the call text's arguments from 1, as the call tables of the screens
// do. An actor argument the call leaves out is not checked (the procedure then has
// nobody to record); one that is sent must name the session's user, NULL or blank
// included.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <optional>

namespace server {

class Args;
class Db;
struct Session;
struct Standing;

// The "System Administrator" level: what changes the site's users, security, mail,
// logs and database needs it.
inline constexpr int kAdministratorLevel = 50;
// The parameter group of the miscellaneous tools granted to a group.
inline constexpr char kUtilityToolGroup[] = "MISCELL_UTILITY_ZEV";
// The "Developer" level: a group of it reaches every level. Nobody reaches above his own
// group's level when he makes groups or puts users in them, so only a member of such a
// group grants it.
inline constexpr int kEveryLevel = 60;

class Rights {
public:
    // Undeclared: a registration without a declaration. The server then asks only for a
    // signed-on session; the test of the built-in procedures refuses it.
    Rights() = default;

    // The argument at `position` (from 1) names the acting user.
    Rights& actor(int position);
    // The argument at `position` names the acting user when the call sends exactly
    // `argumentCount` arguments (procedures with several calling shapes).
    Rights& actorIn(int argumentCount, int position);
    // The least access level of the session's group (10 ... 60).
    Rights& level(int least);
    // The session's group must hold the menu option `key` (or every option, "*"): the
    // right to open the screen the procedure serves. Declared again, any of the options
    // (a procedure two screens send).
    Rights& menu(const char* key);
    Rights& menu(const QString& key);
    // The session's group must be granted the miscellaneous tool `code` (parameter group
    // MISCELL_UTILITY_ZEV of the group's access rights), as the tools screen lists it; a
    // group of the Developer level holds every tool.
    Rights& tool(const char* code);
    // May run in a session whose password must be changed first (the password change and
    // the sign-off).
    Rights& duringPasswordChange();
    // A read the session's own code sends (the sign-on, the main window, the password
    // dialog): it runs in a session whose password must be changed too, since the program
    // reads it before it asks for the new password.
    Rights& sessionsOwnRead();

    bool isDeclared() const { return declared_; }
    // Runs without a session: the start-up and the sign-on.
    bool isBeforeSignOn() const { return beforeSignOn_; }
    int leastLevel() const { return level_; }
    // The menu options of which the session's group must hold one; empty for none.
    const QStringList& menuRights() const { return menus_; }
    // The miscellaneous tool the session's group must be granted; empty for none.
    const QString& toolGrant() const { return tool_; }
    // Whether a session whose password must be changed may make the call: a declared
    // password-change step, or a read the session's own code makes.
    bool runsBeforePasswordChange() const { return duringPasswordChange_ || sessionsOwnRead_; }
    // Whether anything beyond a signed-on session is asked (a level, a menu right or a tool).
    bool needsMoreThanSession() const { return level_ > 0 || !menus_.isEmpty() || !tool_.isEmpty(); }
    // The positions (from 1) that name the acting user in a call of `argumentCount`
    // arguments.
    QList<int> actorPositions(int argumentCount) const;
    // Whether any argument names the acting user (most read procedures have none).
    bool hasActors() const { return !actors_.isEmpty(); }
    // Every position declared, whatever the shape (for documentation and tests).
    QList<int> allActorPositions() const;

    // Why `session` may not make the call `name` with `args`: the message its caller sees
    // and the reason logged; nullopt when it may. The session's group and level are to be
    // current (the call's session check); a menu right is read from `db`.
    struct Refused {
        QString message;
        QString reason;
        int number = 229;       // platform::kErrPermissionDenied; 18456 for no session
        bool inSession = true;  // the refusal names a live session (its user is logged)
    };
    // The decision the call's door asks for every call: `standing` is the session the call
    // names as it stands now, nullptr when it names none (`tokenGiven` false) or when no
    // live session has the token it gave. Before sign-on only the start-up and sign-on
    // procedures answer; a token no live session has is refused whatever the procedure; a
    // user or group no longer active makes no call but those; then the actors, the level
    // and the menu options, as below.
    std::optional<Refused> refusal(const QString& name, const Standing* standing, const Args& args,
                                   bool tokenGiven) const;
    // What the session's group holds of what the procedure asks, read with the session's
    // standing: one of its menu options, its tool.
    struct Held {
        bool menu = false;
        bool tool = false;
    };
    std::optional<Refused> refusal(const QString& name, const Session& session, const Args& args, Db& db) const;
    std::optional<Refused> refusal(const QString& name, const Session& session, const Args& args,
                                   const Held& held) const;
    // The same with only `menuHeld` read beforehand: a declared tool counts as not held.
    std::optional<Refused> refusal(const QString& name, const Session& session, const Args& args,
                                   bool menuHeld) const;
    // "level 50", "menu right mnuAdminUsers", "level 50 and menu right ... and tool ...":
    // what is asked beyond a session, for the refusals and the documentation.
    QString describe() const;
    // The SQL (bound at ?`toolSlot`) of whether the session's group (column `groupColumn`
    // of the statement it stands in) is granted the tool: for the call's session check.
    static QByteArray toolHeldSql(const QByteArray& groupColumn, int toolSlot);

private:
    friend Rights signedOn();
    friend Rights beforeSignOn();

    struct Actor {
        int position = 0;
        int argumentCount = -1; // any
    };
    QList<Actor> actors_;
    int level_ = 0;
    QStringList menus_;
    QString tool_;
    bool declared_ = false;
    bool beforeSignOn_ = false;
    bool duringPasswordChange_ = false;
    bool sessionsOwnRead_ = false;
};

// Any signed-on user; no argument names who acts.
Rights signedOn();
// Answers before anybody signs on (the check connection's start-up and sign-on calls).
Rights beforeSignOn();
// Signed on, acting as the user the argument(s) at these positions (from 1) name.
Rights actor(std::initializer_list<int> positions);
inline Rights actor(int position)
{
    return actor({position});
}
template <class... More>
Rights actor(int first, int second, More... more)
{
    return actor({first, second, int(more)...});
}
// The same for a call of exactly `argumentCount` arguments.
Rights actorIn(int argumentCount, int position);
// Signed on with at least this access level.
Rights level(int least);

// The level a group's stored level stands for: none (or 0) is 50 for the first
// installation's administrators ("Default Admin") and 10 for any other group.
int groupLevel(const QString& group, const QVariant& stored);

} // namespace server
