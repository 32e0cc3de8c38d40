/*
 * Gives the number of decimal places for a currency code by looking it up in two short exception
 * lists.
 */
#include "platform/Currency.h"

#include <QStringList>

namespace platform {

int currencyDecimals(const QString& code)
{
    static const QStringList none = {QStringLiteral("BIF"), QStringLiteral("CLP"), QStringLiteral("DJF"),
                                     QStringLiteral("GNF"), QStringLiteral("ISK"), QStringLiteral("JPY"),
                                     QStringLiteral("KMF"), QStringLiteral("KRW"), QStringLiteral("PYG"),
                                     QStringLiteral("RWF"), QStringLiteral("UGX"), QStringLiteral("UYI"),
                                     QStringLiteral("VND"), QStringLiteral("VUV"), QStringLiteral("XAF"),
                                     QStringLiteral("XOF"), QStringLiteral("XPF")};
    static const QStringList three = {QStringLiteral("BHD"), QStringLiteral("IQD"), QStringLiteral("JOD"),
                                      QStringLiteral("KWD"), QStringLiteral("LYD"), QStringLiteral("OMR"),
                                      QStringLiteral("TND")};
    // Blanks and case are ignored: " jpy " becomes "JPY" and gives 0.
    const QString c = code.trimmed().toUpper();
    if (none.contains(c))
        return 0;
    if (three.contains(c))
        return 3;
    // Whatever is in neither list gets 2, including an empty or unknown code, so callers get no
    // sign of a mistyped one.
    return 2;
}

} // namespace platform
