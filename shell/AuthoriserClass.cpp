#include "shell/AuthoriserClass.h"

#include "controls/Controls.h"
#include "controls/Declare.h"
#include "framework/Cipher.h"
#include "framework/DatabaseAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/Screen.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

#include <QPointer>

namespace {

using namespace controls;

// The approval dialog: the action, the authoriser's ID and password. OK checks them;
// the third failed try, like Cancel, ends the dialog without an approval.
class AuthoriseDialog : public framework::Dialog {
public:
    AuthoriseDialog(const QString& action, bool selfAllowed)
        : Dialog(QStringLiteral("frmAuthorise"), 4800, 2760), selfAllowed_(selfAllowed)
    {
        setCaption(QStringLiteral("Authorisation"));
        declareControls(this, {
            {Kind::Label, "lblAction", action, 120, 120, 4560, 480, QString(), -1, WordWrap | Bold | AlignCenter},
            {Kind::Label, "lblAuthoriser", "Authoriser", 240, 780, 1440, 255},
            {Kind::TextBox, "txtAuthoriser", "", 1800, 750, 2640, 315},
            {Kind::Label, "lblPswd", "Password", 240, 1200, 1440, 255},
            {Kind::TextBox, "txtPswd", "", 1800, 1170, 2640, 315, QString(), -1, Password},
            {Kind::CommandButton, "cmdOk", "OK", 1140, 1920, 1140, 375, QString(), -1, DefaultButton},
            {Kind::CommandButton, "cmdAbort", "Cancel", 2460, 1920, 1140, 375, QString(), -1, CancelButton},
        });
        authoriser_ = ctl<TextBox>(this, "txtAuthoriser");
        password_ = ctl<TextBox>(this, "txtPswd");
        // IDs and passwords are kept in capitals, as the sign-on types them.
        for (TextBox* box : {authoriser_, password_})
            connect(box, &TextBox::KeyPress, this, [](int& key) {
                if (key >= 97 && key <= 122)
                    key -= 32;
            });
        connect(ctl<CommandButton>(this, "cmdOk"), &CommandButton::Click, this, &AuthoriseDialog::ok);
        connect(ctl<CommandButton>(this, "cmdAbort"), &CommandButton::Click, this, &QDialog::reject);
    }

    bool approved() const { return approved_; }

private:
    void ok()
    {
        const QString authoriser = authoriser_->Text().trimmed().toUpper();
        QString refusal;
        if (authoriser.isEmpty()) {
            refusal = QStringLiteral("Invalid Authoriser!");
        } else if (!selfAllowed_ && authoriser.compare(g_oLogin->User_ID(), Qt::CaseInsensitive) == 0) {
            refusal = QStringLiteral("Maker / Authoriser must be different persons!");
        } else {
            const QString call = framework::callText(
                QStringLiteral("authorisation_checks "),
                {authoriser, Cipher_Text(authoriser, password_->Text().trimmed()),
                 controls::caption(findControl(this, QStringLiteral("lblAction")))});
            auto rs = ExecuteSQL(call);
            if (rs && !rs->Eof()) {
                const StatusRow status = StatusRow::read(*rs);
                rs->Close();
                if (status.sqlstatus == 0) {
                    approved_ = true;
                    accept();
                    return;
                }
                refusal = status.sqlmsg;
            } else {
                refusal = QStringLiteral("The approval could not be checked.");
            }
        }
        Show_Message(refusal, QString(), platform::vbCritical);
        if (++failures_ >= shell::kAuthoriseTries) {
            Show_Message(QStringLiteral("Authorisation not granted! "), QString(), platform::vbCritical);
            reject();
            return;
        }
        password_->setText(QString());
        authoriser_->SetFocus();
    }

    bool selfAllowed_;
    bool approved_ = false;
    int failures_ = 0;
    TextBox* authoriser_ = nullptr;
    TextBox* password_ = nullptr;
};

} // namespace

bool AuthoriserClass::Authorised(const QString& Msg, const QString& AuthoriseReqd, const QString& UserChecker)
{
    if (AuthoriseReqd != QLatin1String("Y"))
        return true;
    // With approvals switched off, every action that needs one is refused.
    if (g_oLogin->Authorisation_Level() != 1)
        return false;
    QPointer<AuthoriseDialog> dialog = new AuthoriseDialog(Msg, UserChecker == QLatin1String("Y"));
    dialog->ShowModal();
    if (!dialog)
        return false;
    const bool approved = dialog->approved();
    dialog->Unload();
    return approved;
}
