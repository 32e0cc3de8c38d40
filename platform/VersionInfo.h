#pragma once
// The program file's version block: what a Windows program reads from its version resource.
// Each executable fills it before anything else runs.

#include <QString>

namespace platform {

struct VersionInfo {
    int major = 0;
    int minor = 0;
    int revision = 0;
    QString comments;        // third part of the release text
    QString legalTrademarks; // its last three letters are the application module code
    QString productName;     // the default profile name
};

const VersionInfo& versionInfo();
void setVersionInfo(const VersionInfo& info);

} // namespace platform
