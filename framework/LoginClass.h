#pragma once
// The login object: the signed-on user and the installation's connection settings,
// folders and sign-on configuration. Every subsystem reads its members; the sign-on
// (shell) derives from it to add the check connection, the login page and the sign-on
// itself.

#include <QString>

class LoginClass {
public:
    virtual ~LoginClass() = default;

    // Configuration read by the check connection at start-up.
    QString Logo1000() const { return m_logo1000; }
    QString Strict_Password() const { return m_strictPassword.left(1).toUpper(); }
    long Authorisation_Level() const { return m_authorisationLevel; }
    QString Company() const { return m_company; }
    QString ReportCompany() const { return m_reportCompany; }
    long Pswd_Len() const { return m_pswdLen; }
    long Product_Length() const
    {
        if (m_productLength <= 0)
            return 20;
        return m_productLength >= 30 ? 30 : m_productLength;
    }

    // Folders fixed at each sign-on.
    QString DataPath() const { return m_dataPath; }
    QString ImagePath() const { return m_imagePath; }
    QString HelpPath() const { return m_helpPath; }
    QString Executables() const { return m_executables; }
    QString ReportPath() const { return m_reportPath; }
    QString Trailer() const { return QString(); }

    long Attempts() const { return m_attempts; }
    void setAttempts(long value) { m_attempts = value; }
    QString User_ID() const { return m_userId.trimmed(); }
    void setUser_ID(const QString& value) { m_userId = value.trimmed(); }
    // Passwords are kept exactly as typed: a blank at either end is part of them.
    QString User_Pswd() const { return m_userPswd; }
    void setUser_Pswd(const QString& value) { m_userPswd = value; }
    QString User_Group() const { return m_userGroup.trimmed(); }
    void setUser_Group(const QString& value) { m_userGroup = value.trimmed(); }
    long AccessLvl() const { return m_accessLvl; }
    void setAccessLvl(long value) { m_accessLvl = value; }

    QString Server_Date() const { return m_serverDate; }
    QString Database_Name() const { return m_databaseName; }
    QString Database_Pswd() const { return m_databasePswd; }
    void setDatabase_Pswd(const QString& value) { m_databasePswd = value; }
    QString Database_UID() const { return m_databaseUid; }
    QString Server_Name() const { return m_serverName; }
    QString Server_IP() const { return m_serverIp; }
    QString Cipher_Key() const { return m_cipherKey; }
    QString Cipher() const { return m_cipher; }
    bool Change_Password() const { return m_changePassword; }
    bool Connected()
    {
        if (User_ID().isEmpty())
            m_connected = false;
        return m_connected;
    }

    // The operations the sign-on provides.
    virtual bool Established_Connection() { return false; }
    virtual void Show_Page() {}
    virtual bool Sign_On() { return false; }

    // Plain values, written by start-up, the check connection and the sign-on (and by
    // tests that need a signed-on user).
    QString m_logo1000;
    QString m_strictPassword;
    long m_authorisationLevel = 0;
    QString m_company;
    QString m_reportCompany;
    long m_pswdLen = 0;
    long m_productLength = 0;
    QString m_dataPath;
    QString m_imagePath;
    QString m_helpPath;
    QString m_executables;
    QString m_reportPath;
    long m_attempts = 0;
    QString m_userId;
    QString m_userPswd;
    QString m_userGroup;
    long m_accessLvl = 0;
    QString m_serverDate;
    QString m_databaseName;
    QString m_databasePswd;
    QString m_databaseUid;
    QString m_serverName;
    QString m_serverIp;
    QString m_cipherKey;
    QString m_cipher;
    bool m_changePassword = false;
    bool m_connected = false;
};
