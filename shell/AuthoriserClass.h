#pragma once
// The supervisor approval: an action that a second person, the authoriser, confirms on
// the spot with his own user ID and password, which the server checks
// ("authorisation_checks"). Screens ask before they carry the action out:
//
//   AuthoriserClass authoriser;
//   if (!authoriser.Authorised("Reverse receipt " + receipt, Get_System_Config("REVERSE_AUTH")))
//       return Show_Message("Reversal not authorised.", ...);
//
// The gate shows nothing itself when it refuses; the caller says why.

#include <QString>

class AuthoriserClass {
public:
    // True at once when `AuthoriseReqd` is not exactly "Y". Otherwise false, without a
    // dialog, unless approvals are switched on (configuration AUTHORISATION is 1); then
    // the approval dialog shows `Msg` and the answer is whether an authoriser approved.
    // The signed-on user may approve his own action only when `UserChecker` is "Y".
    bool Authorised(const QString& Msg, const QString& AuthoriseReqd = QString(),
                    const QString& UserChecker = QString());

    // The answer of the last call.
    bool lastAnswer() const { return answer_; }

private:
    bool answer_ = false;
};
