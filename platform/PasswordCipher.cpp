#include "platform/PasswordCipher.h"

#include <QByteArray>

namespace platform {

namespace {

// Completes or cuts `text` to 16 characters with the filler.
QString completed(const QString& text, const QString& filler)
{
    return (text.left(kCipherLength) + filler).left(kCipherLength);
}

// The 16 codes of a cipher text's pairs, or nothing when it is not one.
QByteArray cipherBytes(const QString& cipher)
{
    if (cipher.size() != 2 * kCipherLength)
        return {};
    for (QChar c : cipher)
        if (!(c.isDigit() || (c.toUpper() >= u'A' && c.toUpper() <= u'F')))
            return {};
    return QByteArray::fromHex(cipher.toLatin1());
}

} // namespace

QString programCipherFiller()
{
    // U+0001 first: no password holds it, so the end of a password inside a cipher text
    // made with this filler is where it first stands.
    return QStringLiteral("\u0001Torveka-Filler#");
}

QString cipherText(const QString& key, const QString& text, const QString& filler)
{
    const QString k = completed(key, filler);
    const QString t = completed(text, filler);
    QString digits;
    digits.reserve(2 * kCipherLength);
    for (int i = 0; i < kCipherLength; ++i) {
        const char16_t a = i < k.size() ? k.at(i).unicode() : 0;
        const char16_t b = kCipherLength - 1 - i < t.size() ? t.at(kCipherLength - 1 - i).unicode() : 0;
        digits += QStringLiteral("%1").arg((a ^ b) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    }
    return digits;
}

QString legacyCipherText(const QString& key, const QString& cipher, const QString& filler)
{
    const QByteArray bytes = cipherBytes(cipher);
    if (bytes.size() != kCipherLength || filler.size() != kCipherLength)
        return QString();
    // The text with the program's filler: byte 15 - i of it is byte i of the cipher
    // combined with byte i of the key.
    const QString programKey = completed(key, programCipherFiller());
    QString text(kCipherLength, Qt::Uninitialized);
    for (int i = 0; i < kCipherLength; ++i)
        text[kCipherLength - 1 - i] = QChar(char16_t((quint8(bytes.at(i)) ^ programKey.at(i).unicode()) & 0xFF));
    const qsizetype end = text.indexOf(programCipherFiller().at(0));
    return cipherText(key, end < 0 ? text : text.left(end), filler);
}

} // namespace platform
