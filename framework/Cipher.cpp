/*
 * Enciphers passwords for the server, judges new ones against the installation's rules and draws
 * random ones. Cipher_Text passes the work to platform::cipherText with the program's filler, and
 * passwordPair uses it twice under different keys. passwordRuleProblem tests the character set,
 * then the length, then the strict rules, and answers with the first problem found. Settings are
 * read from g_sIniFile at each call, so that path must be set first; the login object supplies the
 * rules and the second key, and both routines that use it cope with its absence.
 */
#include "framework/Cipher.h"

#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "platform/PasswordCipher.h"
#include "platform/ServiceWire.h"
#include "platform/Settings.h"

#include <QRandomGenerator>

namespace {

// bounded(n) yields 0 to n - 1, so the index stays valid as long as the alphabet is not empty.
QChar randomFrom(QLatin1StringView alphabet)
{
    return QLatin1Char(alphabet.at(QRandomGenerator::system()->bounded(int(alphabet.size()))));
}

constexpr QLatin1StringView kCapitals("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
constexpr QLatin1StringView kLowerCase("abcdefghijklmnopqrstuvwxyz");
constexpr QLatin1StringView kDigits("0123456789");

bool isAsciiLetter(QChar c)
{
    // Upper-casing first lets one range test cover both cases. An accented letter such as "é"
    // becomes "É", lies outside A to Z and does not count as a letter.
    const char16_t upper = c.toUpper().unicode();
    return upper >= u'A' && upper <= u'Z';
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace

namespace framework {

QString legacyCipherFiller()
{
    const QString filler = Read_INI_Setting(g_sIniFile, QLatin1String(kCipherSection),
                                            QLatin1String(kCipherFillerKey), QString());
    return filler.size() == kCipherFillerLength ? filler : QString();
}

QString databasePassword()
{
    return Read_INI_Setting(g_sIniFile, QLatin1String(kDatabaseSection),
                            QLatin1String(kDatabasePasswordKey), QString());
}

QString cipherSettingsProblem()
{
    const QString driver = Read_INI_Setting(g_sIniFile, QLatin1String(kDatabaseSection), QStringLiteral("DRIVER"),
                                            QString());
    if (platform::isServiceDriver(driver) || !databasePassword().isEmpty())
        return QString();
    // All three values go in with one arg call, so a "%1" inside the file path is not taken for a
    // placeholder.
    return QStringLiteral("The settings file %1 is incomplete: key %2 in section [%3] is missing.")
        .arg(g_sIniFile.isEmpty() ? QStringLiteral("(none)") : g_sIniFile, QLatin1String(kDatabasePasswordKey),
             QLatin1String(kDatabaseSection));
}

QString newDatabasePassword()
{
    QString password;
    for (int i = 0; i < 7; ++i)
        password += randomFrom(kLowerCase);
    for (int i = 0; i < 4; ++i)
        password += randomFrom(kDigits);
    return password;
}

InstallationSecrets newInstallationSecrets()
{
    return {newDatabasePassword()};
}

} // namespace framework

QString Xor_Reverse(const QString& first, const QString& second)
{
    const qsizetype n = second.size();
    // May start uninitialized because the loop writes every position.
    QString result(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i) {
        // The result is as long as `second`; a longer `first` is simply not read to its end. With
        // "AB" and "abc", position 0 is 65 xor 99 = 34, position 1 is 66 xor 98 = 32, and position
        // 2 is 0 xor 97 = 97.
        const char16_t a = i < first.size() ? first.at(i).unicode() : 0;
        result[i] = QChar(char16_t(a ^ second.at(n - 1 - i).unicode()));
    }
    return result;
}

QString Cipher_Text(const QString& key, const QString& text)
{
    return platform::cipherText(key, text, platform::programCipherFiller());
}

QString framework::unsupportedCharacterProblem(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Code 255 itself passes: "ÿ" (255) is accepted, "€" (8364) is refused.
        if (text.at(i).unicode() <= 255)
            continue;
        // A character beyond the first plane is a pair of code units: name it whole.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        return QStringLiteral("User IDs and passwords may hold only the letters, digits and signs of Western "
                              "European keyboards; \"%1\" cannot be used.")
            .arg(text.mid(i, length));
    }
    return QString();
}

framework::PasswordPair framework::passwordPair(const QString& userId, const QString& password)
{
    const QString& text = password;
    const QString databaseKey = g_oLogin ? g_oLogin->Database_Pswd() : QString();
    // The 16 blanks bring the second key to full length whatever the password's size, so the
    // cipher's filler never completes it: a password of 3 characters counts with 13 blanks behind
    // it.
    return {Cipher_Text(userId.trimmed(), text), Cipher_Text(databaseKey + QString(16, u' '), text)};
}

QString framework::passwordRuleProblem(const QString& password)
{
    const QString& text = password;
    const QString problem = unsupportedCharacterProblem(text);
    if (!problem.isEmpty())
        return problem;
    // Without a login object the least length is 0, and the length test lets every password
    // through.
    const long least = g_oLogin ? g_oLogin->Pswd_Len() : 0;
    if (text.size() < least)
        return QStringLiteral("New Password cannot be less than ") + QString::number(least)
               + QStringLiteral(" characters");
    // The strict rules apply only when the setting is exactly "Y"; a lower-case "y" leaves them
    // off.
    if (!g_oLogin || g_oLogin->Strict_Password() != QLatin1String("Y"))
        return QString();
    // The order of the three tests decides which message the user sees: "aaa" breaks two rules but
    // is reported for its missing digit. "abc12" passes the first two tests and fails the last.
    if (!Has_Letter_And_Digit(text))
        return QStringLiteral("New Password must be a combination of \ralphanumeric characters. Password Not Changed !");
    if (Has_Repeated_Chars(text))
        return QStringLiteral("New Password have 3 or more consecutive characters.\rPassword Not Changed !");
    if (Has_Sequential_Chars(text))
        return QStringLiteral("New Password Characters in sequence.\rPassword Not Changed !");
    return QString();
}

QString Decipher_Text(const QString&, const QString&)
{
    return framework::databasePassword();
}

bool Has_Letter_And_Digit(const QString& text)
{
    bool letter = false;
    bool digit = false;
    for (const QChar c : text) {
        letter = letter || isAsciiLetter(c);
        digit = digit || isAsciiDigit(c);
        if (letter && digit)
            return true;
    }
    return false;
}

bool Has_Repeated_Chars(const QString& text)
{
    // i + 2 < size keeps the third index inside the text, so texts of one or two characters answer
    // false. Case counts: "aaA" is no repetition.
    for (qsizetype i = 0; i + 2 < text.size(); ++i) {
        if (text.at(i) == text.at(i + 1) && text.at(i + 1) == text.at(i + 2))
            return true;
    }
    return false;
}

bool Has_Sequential_Chars(const QString& text)
{
    for (qsizetype i = 0; i + 2 < text.size(); ++i) {
        const int a = text.at(i).unicode();
        const int b = text.at(i + 1).unicode();
        const int c = text.at(i + 2).unicode();
        // Character codes are compared, rising or falling by one: "abc" and "321" are sequences,
        // "ace" and "abC" are not. Neighbours in the code table count even across kinds, as in
        // "89:" (56, 57, 58).
        if ((b == a + 1 && c == b + 1) || (b == a - 1 && c == b - 1))
            return true;
    }
    return false;
}

// The result always has eight characters with letters before digits, so it satisfies
// Has_Letter_And_Digit.
QString Generate_Random_Password()
{
    QString password;
    for (int i = 0; i < 6; ++i)
        password += randomFrom(kCapitals);
    for (int i = 0; i < 2; ++i)
        password += randomFrom(kDigits);
    return password;
}
