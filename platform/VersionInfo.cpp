/*
 * Holds the process-wide version block; until setVersionInfo runs, readers see numbers 0 and empty
 * texts.
 */
#include "platform/VersionInfo.h"

namespace platform {
namespace {
VersionInfo& stored()
{
    static VersionInfo info;
    return info;
}
} // namespace

const VersionInfo& versionInfo()
{
    return stored();
}

void setVersionInfo(const VersionInfo& info)
{
    stored() = info;
}

} // namespace platform
