#pragma once
// The password cipher's arithmetic, shared by the workstation (which ciphers what the user
// types) and the server (which reads an earlier installation's cipher texts). Character i
// of the key, completed or cut to 16 characters with the filler, is combined by
// exclusive-or with character 17 - i of the text, completed likewise; the low eight bits
// of each code are written as two upper-case hexadecimal digits.
//
// The filler is the program's own and no secret: the server keeps only salted PBKDF2
// hashes of the cipher texts (server/Passwords.cpp), whose strength rests on the hash and
// its salt, never on the filler. Installations made before kept a filler of their own in
// every settings file; the server knows it (`legacy_cipher_filler`) and reads their
// hashes through legacyCipherText (docs/server.md, "Passwords and cipher texts").

#include <QString>

namespace platform {

inline constexpr int kCipherLength = 16;

// The program's filler: 16 characters, the first of which no keyboard types (so that the
// server can tell where a password ends inside a cipher text), and no other appears twice
// at the start.
QString programCipherFiller();

// The 32 upper-case hexadecimal digits of `text` enciphered under `key` with `filler`
// (16 characters).
QString cipherText(const QString& key, const QString& text, const QString& filler);

// The cipher text a workstation holding `filler` would have sent for the password that
// `cipher` (made with the program's filler) holds under `key`: the same password read
// back out of the cipher and enciphered again. Empty when `cipher` is not 32 hexadecimal
// digits.
QString legacyCipherText(const QString& key, const QString& cipher, const QString& filler);

} // namespace platform
