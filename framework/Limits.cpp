/*
 * Compares two doubles rounded alike: 2.5000001 against 2.5 at six decimals gives 0.
 */
#include "framework/Limits.h"

#include "framework/VbRuntime.h"

namespace framework {

int Compare_Rounded(double value, double limit, int decimals)
{
    const double a = vb::Round(value, decimals);
    const double b = vb::Round(limit, decimals);
    return a < b ? -1 : a > b ? 1 : 0;
}

} // namespace framework
