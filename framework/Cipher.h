#pragma once
// The password cipher and the password rules. Passwords never travel to the server: the
// sign-on, the supervisor approval, the password change and the user profiles send the
// cipher text of a password keyed with the user's ID. The cipher depends on a 16-character
// filler that belongs to the installation, and the main database password is the
// installation's too; both live in the settings file (docs/settings.md), never in the
// code.

#include <QString>

// The 32 upper-case hexadecimal digits of `text` enciphered under `key`. Both are cut or
// completed with the installation's filler to 16 characters; character i of the key is
// combined with character 17 - i of the text. Empty when the settings file holds no
// valid filler.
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

// Where the installation keeps its cipher filler and main database password.
inline constexpr const char* kCipherSection = "SECURITY";
inline constexpr const char* kCipherFillerKey = "CIPHER_FILLER";
inline constexpr const char* kDatabaseSection = "DATABASE";
inline constexpr const char* kDatabasePasswordKey = "DATABASE_PSWD";
inline constexpr int kCipherFillerLength = 16;

// The filler from the settings file `g_sIniFile`; empty when it is missing or is not
// exactly 16 characters long.
QString cipherFiller();
// The main database password from the settings file; empty when missing.
QString databasePassword();
// What is wrong with the installation's cipher settings, for a message to the person
// setting the installation up; empty when both are usable.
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

// Secrets for a new installation, drawn from the system's cryptographic random source:
// a filler of 16 printable characters that the settings file keeps as written (no
// blanks, quotes, "=", ";", "%" or backslashes) and a database password of seven
// lower-case letters followed by four digits.
struct InstallationSecrets {
    QString cipherFiller;
    QString databasePassword;
};
InstallationSecrets newInstallationSecrets();
QString newCipherFiller();
QString newDatabasePassword();

} // namespace framework
