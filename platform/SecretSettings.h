#pragma once
// Configuration entries that hold a secret (the SMTP login's password and the like): the
// server reads them itself and no answer gives their value; the configuration screen
// types them masked and writes them only when typed anew. One rule for both sides, so the
// screen masks exactly what the server hides.

#include <QString>

namespace platform {

// What an answer shows in place of a secret's value.
inline const QString kSecretMask = QStringLiteral("********");

// Codes ending in PW, PSWD or PASSWORD name a secret; "STRICT PASSWORD" is the sign-on's
// Y/N password rule, which every workstation must read.
inline bool isSecretConfigCode(const QString& cfgCode)
{
    const QString c = cfgCode.trimmed().toUpper();
    if (c == QLatin1String("STRICT PASSWORD"))
        return false;
    return c.endsWith(QLatin1String("PW")) || c.endsWith(QLatin1String("PSWD")) || c.endsWith(QLatin1String("PASSWORD"));
}

} // namespace platform
