#pragma once
// How many decimals an amount of a currency shows: ISO 4217's minor units (none for JPY
// or KRW, three for KWD or BHD, two for every other code). Screens and printed documents
// both go by it.

#include <QString>

namespace platform {

int currencyDecimals(const QString& code);

} // namespace platform
