#pragma once
// The account rules of the user profiles, as the sign-on applies them to a user whose
// password has just been accepted.

#include <QString>

namespace server {
class Context;
}

namespace server::procedures {

struct AccountRuling {
    // 0: the sign-on may go on; -100: refused (the user ID has been disabled).
    int status = 0;
    QString message;
    // The password is older than the user's password rule allows.
    bool mustChangePassword = false;
};

// The refusal of an account action (a password reset, a lock-out reset, enabling,
// deleting) on `user` by `maker`: a maker of level 20 or below, a user of a higher level
// than the maker's, an unknown user; empty when it may go on.
QString refusalOfAccountAction(Context& ctx, const QString& user, const QString& maker);

// Whether `user` may approve others' actions: an active user of an active group of level
// 40 or above.
bool maySupervise(Context& ctx, const QString& user);

// Disables, and refuses, a user ID left unused longer than its inactivity rule or whose
// temporary access has run out; asks for a new password when the password rule says so.
AccountRuling accountSignOnRuling(Context& ctx, const QString& user);

// The highest access level `maker` may create and amend: the level of his own group
// (as it stands now); 0 for a maker who is not an active user of an active group.
int makerLevel(Context& ctx, const QString& maker);

// The refusal of work on `group` by `maker`: no group given, an unknown group, a group
// above the maker's level; empty when he may amend it.
QString groupChangeRefusal(Context& ctx, const QString& group, const QString& maker);

// The refusal of a change to `group`'s rights (menu options, tools, reports and other access
// lists, field access, zones, tasks, customers) by the session's user: he needs the right to
// administer groups (the user group screen's menu option), and the group must be another
// than his own and of a level below his (a group of the Developer level reaches every other
// group); empty when he may. Grants thus come only from above.
QString grantRefusal(Context& ctx, const QString& group);

} // namespace server::procedures
