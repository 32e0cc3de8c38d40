#pragma once
// The login page `frmLogin`. Its first instance is the splash the program shows while
// it starts; the login object keeps a second instance, shown modally for every sign-on.
// OK hands the typed user ID and password to the login object's Sign_On and, after a
// good sign-on, sets up the user's session (post-login check, profile, language, status
// bar, idle timer); Cancel and the third counted failure end the program.

#include "framework/Screen.h"

namespace controls {
class CommandButton;
class Label;
class TextBox;
} // namespace controls

class frmLogin : public framework::Dialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);
    ~frmLogin() override;

    controls::TextBox* txtUserID() const { return txtUserID_; }
    controls::TextBox* txtPassword() const { return txtPassword_; }
    controls::CommandButton* cmdOK() const { return cmdOK_; }
    controls::CommandButton* cmdAbort() const { return cmdAbort_; }
    controls::Label* lblProjectDescr() const { return lblProjectDescr_; }
    controls::Label* lblDB() const { return lblDB_; }

    // The character a key press in the user ID or password box types instead: codes 97
    // to 255 become their upper-case form.
    static int upperCaseKey(int keyAscii);
    // `text` as the boxes would hold it typed key by key (upper case as above).
    static QString typedText(const QString& text);
    // Fills both boxes as if the user had typed the values: a user ID and password from
    // the command line or the settings sign on exactly as typed ones do.
    void fillIn(const QString& userId, const QString& password);

    void Form_Load() override;
    // Each time the page becomes active: with a user ID it moves to the password, with
    // both it signs on at once; then it places itself across the main window.
    void Form_Activate() override;

public slots:
    void cmdOK_Click();
    void cmdAbort_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Static: they run after a good sign-on has released the page.
    static bool Load_User_Profile();
    static bool Language_Has_Labels();
    static void Load_GST_Percent();
    static bool Post_Login_Checks();
    void keyPress(controls::TextBox* box, int& keyAscii);
    void fitNotice();

    controls::TextBox* txtUserID_ = nullptr;
    controls::TextBox* txtPassword_ = nullptr;
    controls::CommandButton* cmdOK_ = nullptr;
    controls::CommandButton* cmdAbort_ = nullptr;
    controls::Label* lblProjectDescr_ = nullptr;
    controls::Label* lblDB_ = nullptr;
    controls::Label* lblNotice_ = nullptr;
    bool activationPending_ = false;
    bool busy_ = false;
};
