/*
 * Checks the password cipher, the password rules and the secrets made for a new installation. The
 * fixture writes a settings file into a temporary folder and points the program-wide g_sIniFile at
 * it, so the code under test finds its settings there. The table of known results calls
 * platform::cipherText with an explicit filler, while Cipher_Text is tested with the program's
 * own. Tests that call writeSettings again rely on the next call seeing the new contents, so a
 * value kept from an earlier read would fail them. The password rules and the random password need
 * no settings and stand outside the fixture.
 */
#include "framework/Cipher.h"
#include "framework/GlobalsStartUp.h"
#include "platform/PasswordCipher.h"
#include "platform/Settings.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kFiller = QStringLiteral("Qx7#kP2m@Vz9!rT4");

// An installation's settings file beside the program, written for one test.
class CipherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        writeSettings(QStringLiteral("[SECURITY]\nCIPHER_FILLER=%1\n[DATABASE]\nDATABASE_PSWD=wmsdemo4821\n")
                          .arg(kFiller));
    }

    void writeSettings(const QString& text)
    {
        g_sIniFile = dir.filePath(QStringLiteral("torveka.ini"));
        // Truncate drops the earlier contents, so a section missing from the new text is really
        // gone from the file.
        QFile file(g_sIniFile);
        // In SetUp a failure here keeps the test body from running; called from a test body it
        // leaves only this helper.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The text reaches the disk when the local QFile closes at the end of this function,
        // before the caller reads any setting.
        file.write(text.toUtf8());
    }

    // The 16 two-digit pairs of a cipher text.
    static QStringList pairs(const QString& cipher)
    {
        QStringList out;
        for (int i = 0; i < cipher.size(); i += 2)
            out << cipher.mid(i, 2);
        return out;
    }

    QTemporaryDir dir;
};

struct CipherCase {
    const char16_t* key;
    const char16_t* text;
    const char* expected; // worked out from the rule outside this code
};

// The arithmetic, with an earlier installation's filler "Qx7#kP2m@Vz9!rT4": both sides
// completed with it, key[i] ^ text[17 - i], the low eight bits of each code as two
// upper-case hexadecimal digits.
const CipherCase kCipherCases[] = {
    {u"", u"", "652C4502522A642D2D642A5202452C65"},
    {u"ADMIN", u"SECRET1", "01945738D732CD578B26CE550FE472F1"},
    {u"ABCDEFGHIJKLMNOPQRS", u"password", "2C79BC9E5D038125C0D88B1C30C7CF5F"},
    {u"\u0100", u"A", "5423590E593D105F5F103D590E592315"},
    {u"abcdefg1234                ", u"SECRET1", "210F51340E4550496302606572636573"},
    {u"ADMIN", u"\u20AC", "15366C703407385A113B3B115A3807D6"},
};

TEST_F(CipherTest, KnownInputsGiveKnownCipherTexts)
{
    for (const CipherCase& c : kCipherCases) {
        const QString key = QString::fromUtf16(c.key);
        const QString text = QString::fromUtf16(c.text);
        // For ADMIN and SECRET1 the sides become "ADMINQx7#kP2m@Vz" and "SECRET1Qx7#kP2m@". The
        // first pair is 'A' ^ '@' = 41 ^ 40 = 01, the last 'z' ^ 'S' = 7A ^ 53 = 29. Trailing
        // blanks in a key count as characters and are not trimmed away.
        EXPECT_EQ(platform::cipherText(key, text, kFiller), QLatin1String(c.expected))
            << key.toStdString() << " / " << text.toStdString();
    }
}

TEST_F(CipherTest, EveryCipherIs32UpperCaseHexDigits)
{
    const QRegularExpression form(QStringLiteral("^[0-9A-F]{32}$"));
    for (const QString& key : {QString(), QStringLiteral("A"), QString(40, u'k'), QStringLiteral("\u4E2D\u6587")}) {
        for (const QString& text : {QString(), QStringLiteral("pw"), QString(16, u'x'), QString(100, u'\u00FF')})
            EXPECT_TRUE(form.match(Cipher_Text(key, text)).hasMatch()) << key.toStdString() << text.toStdString();
    }
}

TEST_F(CipherTest, OnlyTheFirst16CharactersCount)
{
    // Both texts share their first 16 characters, 0 to F, and differ only from the 17th on.
    EXPECT_EQ(Cipher_Text("ADMIN", "0123456789ABCDEFtail"), Cipher_Text("ADMIN", "0123456789ABCDEFother"));
    EXPECT_EQ(Cipher_Text("0123456789ABCDEFtail", "pw"), Cipher_Text("0123456789ABCDEFother", "pw"));
    EXPECT_NE(Cipher_Text("ADMIN", "SECRET1"), Cipher_Text("ADMIN", "SECRET2"));
}

TEST_F(CipherTest, SwappingKeyAndTextReversesThePairs)
{
    // Pair i is key[i] ^ text[17 - i]. With the two sides exchanged, the same two characters meet
    // at pair 17 - i, hence the reversed order.
    QStringList swapped = pairs(Cipher_Text("SECRET1", "ADMIN"));
    std::reverse(swapped.begin(), swapped.end());
    EXPECT_EQ(pairs(Cipher_Text("ADMIN", "SECRET1")), swapped);

    // Two empty sides are both completed to the same filler, so the cipher text must equal its own
    // reversal.
    const QStringList empty = pairs(Cipher_Text(QString(), QString()));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(empty[i], empty[15 - i]);
}

// The filler is the program's own, whatever the settings file holds: a workstation needs
// no secret to cipher a password. A filler an earlier installation's file names is read
// only to be handed to the embedded server.
TEST_F(CipherTest, TheProgramsFillerWhateverTheSettingsHold)
{
    const QString expected = platform::cipherText("ADMIN", "SECRET1", platform::programCipherFiller());
    for (const QString& settings : {QStringLiteral("[DATABASE]\nDATABASE_PSWD=wmsdemo4821\n"),
                                    QStringLiteral("[SECURITY]\nCIPHER_FILLER=tooShort\n"),
                                    QStringLiteral("[SECURITY]\nCIPHER_FILLER=%1\n").arg(kFiller)}) {
        writeSettings(settings);
        EXPECT_EQ(Cipher_Text("ADMIN", "SECRET1"), expected) << settings.toStdString();
    }
    // This reads the file left by the last round of the loop, the one with the 16-character
    // filler, so the order of that list matters.
    EXPECT_EQ(framework::legacyCipherFiller(), kFiller);
    writeSettings(QStringLiteral("[SECURITY]\nCIPHER_FILLER=tooShort\n"));
    // An eight-character filler is answered as empty text, not completed or passed on.
    EXPECT_EQ(framework::legacyCipherFiller(), QString());
    g_sIniFile.clear();
    EXPECT_EQ(Cipher_Text("ADMIN", "SECRET1"), expected);
}

TEST_F(CipherTest, DecipherAnswersTheInstallationsPasswordWhateverItIsGiven)
{
    EXPECT_EQ(framework::cipherSettingsProblem(), QString());
    // Decipher_Text does not undo the cipher: its answer is DATABASE_PSWD from the settings,
    // whatever the two arguments are.
    EXPECT_EQ(Decipher_Text(QString(), QString()), "wmsdemo4821");
    EXPECT_EQ(Decipher_Text("typed", Cipher_Text("ADMIN", "typed")), "wmsdemo4821");

    // Without the DATABASE section the answer is empty, and the problem text names the missing
    // entry.
    writeSettings(QStringLiteral("[SECURITY]\nCIPHER_FILLER=%1\n").arg(kFiller));
    EXPECT_EQ(Decipher_Text("typed", "key"), QString());
    EXPECT_TRUE(framework::cipherSettingsProblem().contains(QLatin1String("DATABASE_PSWD")));
}

TEST_F(CipherTest, XorReverseCombinesAgainstTheReversedSecondText)
{
    // The result is as long as the second text, and position i combines first[i] with second[size
    // - 1 - i].
    const QString result = Xor_Reverse("ABC", "xyz");
    ASSERT_EQ(result.size(), 3);
    EXPECT_EQ(result.at(0).unicode(), u'A' ^ u'z');
    EXPECT_EQ(result.at(2).unicode(), u'C' ^ u'x');
    EXPECT_EQ(Xor_Reverse("AB", "AB").at(0).unicode(), u'A' ^ u'B');
    // Equal characters cancel to code 0, which is still one character and not an empty string.
    EXPECT_EQ(Xor_Reverse("Q", "Q"), QString(QChar(0)));
    // A first text shorter than the second is read as zero codes past its end.
    EXPECT_EQ(Xor_Reverse("A", "xy"), QString(QChar(u'A' ^ u'y')) + QChar(u'x'));
    EXPECT_EQ(Xor_Reverse("ABC", QString()), QString());
}

struct RuleCase {
    const char16_t* text;
    bool letterAndDigit;
    bool repeated;
    bool sequential;
};

// Three adjacent characters are the threshold: "ab" and the "55" in "pa55w0rd" pass, "abc" and
// "aaa1" do not. A run means codes that step by one, up or down, so "9:;" (39, 3A, 3B) is one.
const RuleCase kRuleCases[] = {
    {u"", false, false, false},
    {u"ab", false, false, false},
    {u"abc", false, false, true},
    {u"PASSWORD", false, false, false},
    {u"12571257", false, false, false},
    {u"9a", true, false, false},
    {u"x7", true, false, false},
    {u"\u00E97", false, false, false},      // an accented letter is no letter
    {u"pa55w0rd", true, false, false},
    {u"aaa1", true, true, false},
    {u"1ZZZ", true, true, false},
    {u"aAa1", true, false, false},           // case counts
    {u"a1a1a", true, false, false},          // separated equal characters
    {u"q1abc", true, false, true},
    {u"q1aBc", true, false, false},          // a run keeps one case
    {u"zcba9", true, false, true},           // falling letters
    {u"x321", true, false, true},            // falling digits
    {u"x9:;", true, false, true},            // every character counts
    {u"ac1e", true, false, false},
};

TEST(PasswordRules, Table)
{
    for (const RuleCase& c : kRuleCases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(Has_Letter_And_Digit(text), c.letterAndDigit) << text.toStdString();
        EXPECT_EQ(Has_Repeated_Chars(text), c.repeated) << text.toStdString();
        EXPECT_EQ(Has_Sequential_Chars(text), c.sequential) << text.toStdString();
    }
}

TEST(RandomPassword, SixCapitalsThenTwoDigitsAndNotAlwaysTheSame)
{
    const QRegularExpression form(QStringLiteral("^[A-Z]{6}[0-9]{2}$"));
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString password = Generate_Random_Password();
        EXPECT_TRUE(form.match(password).hasMatch()) << password.toStdString();
        seen.insert(password);
    }
    // A few duplicates among the 200 draws are tolerated, while a generator stuck on one value
    // would leave the set at size 1.
    EXPECT_GT(seen.size(), 150);
}

// A new installation's values survive the settings file and work as its secrets.
TEST_F(CipherTest, NewInstallationSecretsReadBackFromTheSettingsFile)
{
    const QRegularExpression passwordForm(QStringLiteral("^[a-z]{7}[0-9]{4}$"));
    for (int i = 0; i < 50; ++i) {
        const framework::InstallationSecrets secrets = framework::newInstallationSecrets();
        EXPECT_TRUE(passwordForm.match(secrets.databasePassword).hasMatch());
        // The leading comment line must be skipped when the file is read back.
        writeSettings(QStringLiteral("; written by the installation\n[DATABASE]\nDATABASE_PSWD=%1\n")
                          .arg(secrets.databasePassword));
        EXPECT_EQ(Decipher_Text(QString(), QString()), secrets.databasePassword);
        EXPECT_EQ(framework::cipherSettingsProblem(), QString());
    }
    EXPECT_NE(framework::newDatabasePassword(), framework::newDatabasePassword());
}

} // namespace
