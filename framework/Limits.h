#pragma once
// Limits on quantities, weights, volumes and money are checked on the values as the
// program keeps and shows them, never on a double's binary rest: twelve pieces of 0.1 kg
// weigh 1.2 kg, not 1.2000000000000002 kg. Both sides are rounded with the run-time's
// Round (half to even) to `decimals` places first.

namespace framework {

// More decimals than any unit, weight, volume or currency the program keeps.
inline constexpr int kLimitDecimals = 6;

// -1, 0 or 1 as `value` is below, at or above `limit` once both are rounded.
int Compare_Rounded(double value, double limit, int decimals = kLimitDecimals);

// `value` above `limit`, both rounded.
inline bool Exceeds(double value, double limit, int decimals = kLimitDecimals)
{
    return Compare_Rounded(value, limit, decimals) > 0;
}

// `value` below `limit`, both rounded.
inline bool Falls_Short(double value, double limit, int decimals = kLimitDecimals)
{
    return Compare_Rounded(value, limit, decimals) < 0;
}

} // namespace framework
