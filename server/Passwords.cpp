#include "server/Procedure.h"

#include <QHash>
#include <atomic>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <mutex>
#include <openssl/evp.h>

namespace server {

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
constexpr int kMaxIterations = 10000000;

std::atomic<quint64> g_derivations{0};

// PBKDF2 with HMAC-SHA-256 over the password's UTF-8: the same bytes for the same
// inputs whatever library computes them, so hashes stored by earlier versions still match.
QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    ++g_derivations;
    const QByteArray bytes = password.toUtf8();
    QByteArray key(kHashBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(bytes.constData(), int(bytes.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), kHashBytes,
                          reinterpret_cast<unsigned char*>(key.data()))
        != 1)
        return QByteArray(); // matches no stored hash
    return key;
}

// Compares without stopping at the first difference, so the time taken tells nothing.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString hashPassword(const QString& password, int iterations)
{
    iterations = std::clamp(iterations, 1, kMaxIterations);
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                          kSaltBytes / int(sizeof(quint32)));
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()),
             QString::fromLatin1(derive(password, salt, iterations).toBase64()));
}

bool verifyPassword(const QString& password, const QString& storedHash)
{
    const QStringList parts = storedHash.split(u'$');
    if (parts.size() != 4 || parts[0] != u"pbkdf2-sha256")
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > kMaxIterations)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    if (salt.isEmpty() || expected.size() != kHashBytes)
        return false;
    return sameBytes(derive(password, salt, iterations), expected);
}

namespace {

// The stored hashes this process has seen a password match, each with a keyed digest of
// that password (the key drawn at random per process, the password itself never kept).
struct Remembered {
    std::mutex mutex;
    QByteArray key;
    QHash<QString, QByteArray> digests; // by the stored hash
};

Remembered& remembered()
{
    static Remembered r;
    return r;
}

QByteArray keyedDigest(const QByteArray& key, const QString& password)
{
    return QMessageAuthenticationCode::hash(password.toUtf8(), key, QCryptographicHash::Sha256);
}

constexpr qsizetype kRememberedHashes = 64;

} // namespace

bool verifyAccountPassword(const QString& password, const QString& storedHash)
{
    Remembered& r = remembered();
    {
        std::lock_guard lock(r.mutex);
        if (r.key.isEmpty()) {
            r.key.resize(32);
            QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(r.key.data()), 8);
        }
        const auto it = r.digests.constFind(storedHash);
        if (it != r.digests.constEnd())
            return sameBytes(keyedDigest(r.key, password), it.value());
    }
    if (!verifyPassword(password, storedHash))
        return false;
    std::lock_guard lock(r.mutex);
    if (r.digests.size() >= kRememberedHashes)
        r.digests.clear();
    r.digests.insert(storedHash, keyedDigest(r.key, password));
    return true;
}

void spendPasswordWork(const QString& password, int iterations)
{
    static const QByteArray salt(kSaltBytes, '\0');
    derive(password, salt, std::clamp(iterations, 1, kMaxIterations));
}

quint64 passwordDerivations()
{
    return g_derivations;
}

int passwordHashIterations(const QString& storedHash)
{
    const QStringList parts = storedHash.split(u'$');
    bool ok = false;
    const int iterations = parts.size() == 4 ? parts[1].toInt(&ok) : 0;
    return ok && iterations >= 1 && iterations <= kMaxIterations ? iterations : 0;
}

} // namespace server
