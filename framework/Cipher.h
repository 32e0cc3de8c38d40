#pragma once
// The password cipher and the password rules. Passwords never travel to the server: the
// sign-on, the supervisor approval, the password change and the user profiles send the
// cipher text of a password keyed with the user's ID. The cipher's 16-character filler is
// the program's own and no secret (platform/PasswordCipher.h): a workstation holds nothing
// that helps whoever takes the server's hashes. The main database password is the
// installation's; it lives in the settings file (docs/settings.md), never in the code.

#include <QString>

// The 32 upper-case hexadecimal digits of `text` enciphered under `key`. Both are cut or
// completed with the program's filler to 16 characters; character i of the key is
// combined with character 17 - i of the text.
QString Cipher_Text(const QString& key, const QString& text);

// Character i of `second` reversed against `first`: code of first[i] exclusive-or code
// of second[n + 1 - i], n the length of `second`. Characters missing from a `first`
// shorter than `second` count as code 0.
QString Xor_Reverse(const QString& first, const QString& second);

// The installation's main database password, whatever the arguments. Empty when the
// settings file does not hold it.
QString Decipher_Text(const QString& password, const QString& keyCipher);

// The three rules of a strict password.
bool Has_Letter_And_Digit(const QString& text);
bool Has_Repeated_Chars(const QString& text);
bool Has_Sequential_Chars(const QString& text);

// Six capitals followed by two digits, from the system's cryptographic random source.
QString Generate_Random_Password();

namespace framework {

// Where an installation made before kept its own cipher filler, and where the installation
// keeps its main database password.
inline constexpr const char* kCipherSection = "SECURITY";
inline constexpr const char* kCipherFillerKey = "CIPHER_FILLER";
inline constexpr const char* kDatabaseSection = "DATABASE";
inline constexpr const char* kDatabasePasswordKey = "DATABASE_PSWD";
inline constexpr int kCipherFillerLength = 16;

// The filler the settings file `g_sIniFile` of an installation made before names, which
// its stored hashes were made with: the embedded server that opens the installation
// itself learns it from the connection string (`CIPHER_FILLER`) and reads those hashes
// with it. Empty when the file names none (or not 16 characters).
QString legacyCipherFiller();
// The main database password from the settings file; empty when missing.
QString databasePassword();
// What is wrong with the settings the main connection needs, for a message to the person
// setting the installation up: the main database password, where the program signs on
// to the database itself (a site service's workstation holds none). Empty when usable.
QString cipherSettingsProblem();

// The cipher keeps the low eight bits of each character's code, so two passwords that
// differ only in a character above code 255 would cipher alike. The message refusing
// such a password or user ID, naming the first such character; empty when every
// character can be kept.
QString unsupportedCharacterProblem(const QString& text);

// The two forms in which a password travels to the server, made from the trimmed
// password (of which only the first 16 characters count): the first keyed by the trimmed
// user ID (the form the sign-on checks), the second by the main database password
// followed by 16 blanks.
struct PasswordPair {
    QString first;
    QString second;
};
PasswordPair passwordPair(const QString& userId, const QString& password);

// What the installation's password rules (PASSWORD LENGTH, STRICT PASSWORD) and the
// cipher's character set say against a password that is typed for a user; empty when it
// may be used. The messages are those of the user's own password change.
QString passwordRuleProblem(const QString& password);

// Secrets for a new installation, drawn from the system's cryptographic random source: a
// database password of seven lower-case letters followed by four digits.
struct InstallationSecrets {
    QString databasePassword;
};
InstallationSecrets newInstallationSecrets();
QString newDatabasePassword();

} // namespace framework
