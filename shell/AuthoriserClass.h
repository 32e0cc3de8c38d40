#pragma once
// The supervisor approval: an action that a second person, an authoriser, must confirm
// on the spot with his own user ID and password, which the server checks
// ("authorisation_checks" with the ID, the password's cipher and the action's text).
//
//   AuthoriserClass authoriser;
//   if (!authoriser.Authorised("Authorisation Required.", "Y"))
//       return;
//
// The approval dialog ("frmAuthorise": lblAction, txtAuthoriser, txtPswd, cmdOk,
// cmdAbort) is shown through the UI services, so tests fill it and press its buttons.

#include <QString>

class AuthoriserClass {
public:
    // True at once unless `AuthoriseReqd` is exactly "Y". Otherwise false, without a
    // dialog, unless the configuration entry AUTHORISATION is 1; then the approval dialog
    // shows `Msg` and answers whether an authoriser approved within three tries. The
    // signed-on user may approve his own action only when `UserChecker` is "Y".
    bool Authorised(const QString& Msg, const QString& AuthoriseReqd = QString(),
                    const QString& UserChecker = QString());
};

namespace shell {
// Approval tries the dialog allows before it answers "not granted".
inline constexpr int kAuthoriseTries = 3;
} // namespace shell
