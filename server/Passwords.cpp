#include "server/Procedure.h"

#include "platform/PasswordCipher.h"
#include "server/Installation.h"
#include "server/Storage.h"

#include <QHash>
#include <atomic>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QtEndian>
#include <cstring>
#include <mutex>
#include <openssl/evp.h>

#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))
#include <cpuid.h>
#include <immintrin.h>
#define TORVEKA_SHA_INSTRUCTIONS 1
#endif

namespace server {

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
constexpr int kMaxIterations = 10000000;

std::atomic<quint64> g_derivations{0};

#ifdef TORVEKA_SHA_INSTRUCTIONS

// PBKDF2's cost is its rounds: two SHA-256 blocks each. OpenSSL's PBKDF2 runs every round
// through its generic HMAC (context copies, clean-ups, a dispatch per block), about eight
// times what the blocks themselves take with the processor's SHA instructions (50 ms
// against 6 ms a hash at the default rounds), and a start-up waits for three hashes: the
// check account's, the user's and the main account's. The rounds below are the blocks
// alone: the same function, the same bytes, the same work for anyone trying passwords,
// at the speed an attacker's own code already has.

bool haveShaInstructions()
{
    static const bool have = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (!__get_cpuid(1, &a, &b, &c, &d))
            return false;
        const bool ssse3 = c & (1u << 9);
        const bool sse41 = c & (1u << 19);
        if (!__get_cpuid_count(7, 0, &a, &b, &c, &d))
            return false;
        return ssse3 && sse41 && (b & (1u << 29)) != 0;
    }();
    return have;
}

alignas(16) constexpr quint32 kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr quint32 kInitialState[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

#define TORVEKA_SHA_TARGET __attribute__((target("sha,sse4.1,ssse3")))

// Four rounds on four message words.
TORVEKA_SHA_TARGET inline __attribute__((always_inline)) void fourRounds(__m128i& abef, __m128i& cdgh, __m128i words,
                                                                         int group)
{
    __m128i k = _mm_add_epi32(words, _mm_load_si128(reinterpret_cast<const __m128i*>(kRoundConstants + 4 * group)));
    cdgh = _mm_sha256rnds2_epu32(cdgh, abef, k);
    k = _mm_shuffle_epi32(k, 0x0E);
    abef = _mm_sha256rnds2_epu32(abef, cdgh, k);
}

// The next four message words from the sixteen before them, oldest first.
TORVEKA_SHA_TARGET inline __attribute__((always_inline)) __m128i nextWords(__m128i w0, __m128i w4, __m128i w8,
                                                                           __m128i w12)
{
    return _mm_sha256msg2_epu32(_mm_add_epi32(_mm_sha256msg1_epu32(w0, w4), _mm_alignr_epi8(w12, w8, 4)), w12);
}

// One SHA-256 block, given as its sixteen message words, into `state`.
TORVEKA_SHA_TARGET inline __attribute__((always_inline)) void compress(quint32 state[8], __m128i w0, __m128i w1,
                                                                       __m128i w2, __m128i w3)
{
    const __m128i cdab = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0xB1);
    const __m128i efgh = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4)), 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);
    const __m128i abefBefore = abef;
    const __m128i cdghBefore = cdgh;

    fourRounds(abef, cdgh, w0, 0);
    fourRounds(abef, cdgh, w1, 1);
    fourRounds(abef, cdgh, w2, 2);
    fourRounds(abef, cdgh, w3, 3);
    for (int group = 4; group < 16; group += 4) {
        w0 = nextWords(w0, w1, w2, w3);
        fourRounds(abef, cdgh, w0, group);
        w1 = nextWords(w1, w2, w3, w0);
        fourRounds(abef, cdgh, w1, group + 1);
        w2 = nextWords(w2, w3, w0, w1);
        fourRounds(abef, cdgh, w2, group + 2);
        w3 = nextWords(w3, w0, w1, w2);
        fourRounds(abef, cdgh, w3, group + 3);
    }

    abef = _mm_add_epi32(abef, abefBefore);
    cdgh = _mm_add_epi32(cdgh, cdghBefore);
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), _mm_alignr_epi8(dchg, feba, 8));
}

// One block of 64 bytes into `state`.
TORVEKA_SHA_TARGET void shaBlock(quint32 state[8], const unsigned char block[64])
{
    const __m128i byteOrder = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    auto words = [&](int i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i)); };
    compress(state, _mm_shuffle_epi8(words(0), byteOrder), _mm_shuffle_epi8(words(1), byteOrder),
             _mm_shuffle_epi8(words(2), byteOrder), _mm_shuffle_epi8(words(3), byteOrder));
}

// A digest of 32 bytes hashed after a key block: the digest, the padding and the length
// (96 bytes, 768 bits) make one block, whose words are the digest's own.
TORVEKA_SHA_TARGET void digestBlock(quint32 state[8], const quint32 digest[8])
{
    compress(state, _mm_loadu_si128(reinterpret_cast<const __m128i*>(digest)),
             _mm_loadu_si128(reinterpret_cast<const __m128i*>(digest + 4)), _mm_set_epi32(0, 0, 0, int(0x80000000u)),
             _mm_set_epi32(768, 0, 0, 0));
}

// PBKDF2-HMAC-SHA-256 for one 32-byte block of output, rounds 2 onwards on shaBlock; the
// first round (the only one that reads the salt) is OpenSSL's.
bool pbkdf2WithShaInstructions(const QByteArray& password, const QByteArray& salt, int iterations,
                               unsigned char out[32])
{
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), 1, EVP_sha256(), 32, out)
        != 1)
        return false;
    unsigned char key[64] = {};
    if (password.size() > 64) {
        unsigned int length = 0;
        if (EVP_Digest(password.constData(), size_t(password.size()), key, &length, EVP_sha256(), nullptr) != 1)
            return false;
    } else {
        std::memcpy(key, password.constData(), size_t(password.size()));
    }
    // The HMAC's inner and outer keys, each one block hashed once for all the rounds.
    quint32 inner[8], outer[8];
    std::memcpy(inner, kInitialState, sizeof inner);
    std::memcpy(outer, kInitialState, sizeof outer);
    unsigned char pad[64];
    for (int i = 0; i < 64; ++i)
        pad[i] = key[i] ^ 0x36;
    shaBlock(inner, pad);
    for (int i = 0; i < 64; ++i)
        pad[i] = key[i] ^ 0x5c;
    shaBlock(outer, pad);
    OPENSSL_cleanse(key, sizeof key);
    OPENSSL_cleanse(pad, sizeof pad);

    // Each round hashes the previous round's digest after the key blocks.
    quint32 digest[8], sum[8], state[8];
    for (int i = 0; i < 8; ++i)
        digest[i] = sum[i] = qFromBigEndian<quint32>(out + 4 * i);
    for (int round = 1; round < iterations; ++round) {
        std::memcpy(state, inner, sizeof state);
        digestBlock(state, digest);
        std::memcpy(digest, outer, sizeof digest);
        digestBlock(digest, state);
        for (int i = 0; i < 8; ++i)
            sum[i] ^= digest[i];
    }
    for (int i = 0; i < 8; ++i)
        qToBigEndian(sum[i], out + 4 * i);
    OPENSSL_cleanse(digest, sizeof digest);
    OPENSSL_cleanse(state, sizeof state);
    OPENSSL_cleanse(sum, sizeof sum);
    return true;
}

#endif

// PBKDF2 with HMAC-SHA-256 over the password's UTF-8: the same bytes for the same
// inputs whatever computes them, so hashes stored by earlier versions still match.
QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    ++g_derivations;
    const QByteArray bytes = password.toUtf8();
    QByteArray key(kHashBytes, Qt::Uninitialized);
    auto* keyBytes = reinterpret_cast<unsigned char*>(key.data());
#ifdef TORVEKA_SHA_INSTRUCTIONS
    if (haveShaInstructions())
        return pbkdf2WithShaInstructions(bytes, salt, iterations, keyBytes) ? key : QByteArray();
#endif
    if (PKCS5_PBKDF2_HMAC(bytes.constData(), int(bytes.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), kHashBytes, keyBytes)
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

namespace {

// The mark of a hash made with an earlier installation's own filler, and the setting that
// keeps that filler.
constexpr QLatin1StringView kLegacyMark("legacy$");
const QString kLegacyFillerSetting = QStringLiteral("legacy_cipher_filler");

} // namespace

bool verifyUserCipher(Context& ctx, const QString& userId, const QString& cipher, const QString& storedHash)
{
    if (!storedHash.startsWith(kLegacyMark))
        return verifyPassword(cipher, storedHash);
    const QString hash = storedHash.mid(kLegacyMark.size());
    const int iterations = passwordHashIterations(hash) > 0 ? passwordHashIterations(hash) : kDefaultPasswordIterations;
    const QString legacy =
        platform::legacyCipherText(userId, cipher, installationSetting(ctx.db(), kLegacyFillerSetting));
    if (legacy.isEmpty()) {
        spendPasswordWork(cipher, iterations);
        return false;
    }
    if (!verifyPassword(legacy, hash))
        return false;
    ctx.exec("UPDATE app_user SET password_hash = ?2 WHERE user_id = ?1 AND password_hash = ?3",
             {userId, hashPassword(cipher, iterations), storedHash});
    return true;
}

bool adoptLegacyCipherFiller(Db& db, const QString& filler, QString* why)
{
    if (filler.size() != platform::kCipherLength) {
        if (why)
            *why = QStringLiteral("A cipher filler has exactly %1 characters.").arg(platform::kCipherLength);
        return false;
    }
    const QString known = installationSetting(db, kLegacyFillerSetting);
    if (known == filler)
        return true;
    if (!known.isEmpty()) {
        if (why)
            *why = QStringLiteral("The installation has another cipher filler recorded already; it is kept.");
        return false;
    }
    db.exec("INSERT INTO installation (setting, value) VALUES (?1, ?2)", {kLegacyFillerSetting, filler});
    db.exec("UPDATE app_user SET password_hash = 'legacy$' || password_hash WHERE password_hash LIKE 'pbkdf2-sha256$%'");
    return true;
}

} // namespace server
