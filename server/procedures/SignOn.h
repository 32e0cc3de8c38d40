#pragma once
// What the installation tool does to an installation for the sign-on: give a user
// the password the sign-on sends for it, or leave a new installation waiting for its
// first sign-on (the default administrators), after which the main account takes its
// own password.

#include <QDateTime>
#include <QString>

namespace server {
class Context;
}

namespace server::procedures {

// Failed sign-ons of one user ID in a row that pass without a pause. From then on the
// user ID counts as locked out until a good sign-on or an administrator's reset.
inline constexpr int kFreeSignOnFailures = 3;

// When a user with `failures` failed sign-ons in a row, the last at `last`, may try
// again; invalid when no pause applies.
QDateTime nextSignOnTryAt(qint64 failures, const QDateTime& last);

// The rounds of the password hashes this installation stores.
int storedPasswordRounds(Context& ctx);

// Stores the salted hash of `cipher` (the cipher text the sign-on sends for the user's
// password) as the password of the existing user `user`. False with `error`.
bool setUserPassword(const QString& target, const QString& user, const QString& cipher, QString* error);

// Marks the installation as waiting for its first sign-on: until the default
// administrators exist, the main account `mainUid` keeps the password it was created
// with (the check account's); creating them gives it `mainPassword`. `target` is as
// for server::createInstallation.
bool setFirstInstallation(const QString& target, const QString& mainUid, const QString& mainPassword,
                          QString* error);

} // namespace server::procedures
