#pragma once
// The supervisor approval: actions that a second person, an authoriser, must confirm on
// the spot with his own user ID and password. The approval dialog "frmAuthorise" belongs
// to the sign-on subsystem; this gate opens it through the form registry and reads its
// answer, so that any screen can ask for an approval.
//
//   AuthoriserClass authoriser;
//   if (!authoriser.Authorised("Delete User - " + userId, Get_System_Config("USER DELETE")))
//       return;

#include <QString>

class AuthoriserClass {
public:
    // True at once when `AuthoriseReqd` is not exactly "Y". Otherwise false, without a
    // dialog, unless the configuration entry AUTHORISATION is 1; then the approval dialog
    // shows `Msg` and answers whether an authoriser approved. The signed-on user may
    // approve his own action only when `UserChecker` is "Y".
    bool Authorised(const QString& Msg, const QString& AuthoriseReqd = QString(),
                    const QString& UserChecker = QString());

    // The answer of the last call.
    bool lastAnswer() const { return answer_; }

private:
    bool answer_ = false;
};

namespace framework {
inline constexpr const char* kAuthoriseFormName = "frmAuthorise";
} // namespace framework
