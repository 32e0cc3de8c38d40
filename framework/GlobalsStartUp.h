#pragma once
// The run-wide values only start-up, the sign-on and the shared routines read: the build
// identity and command line, the settings file, the main connection, the number texts of
// the locale and the settings the shell and the shared routines act on. The screens' own
// are in Globals.h; resetGlobals() resets these too.

#include <QString>
#include <memory>

namespace platform { class Connection; }

// The shared main connection, and the text it was opened with.
extern std::unique_ptr<platform::Connection> g_oDatabase;
extern QString g_sConnectString;

// Start-up constants and the build identity.
extern QString g_sDQuote;
extern QString g_sQuote;
extern bool g_bFieldAccess;
extern long g_nQueryTimeout;        // seconds
extern QString g_sDecimalSep;
extern QString g_sThousandSep;
extern QString g_sNumericChars;
extern QString g_sRelease;
extern QString g_sComputerName;
extern QString g_sCmdArg2;
extern QString g_sCmdArg3;
extern QString g_sIniFile;

// Configuration loaded at start-up, before the sign-on.
extern bool g_bTextToSpeech;
extern bool g_bAlertPreview;
extern bool g_bShortSuppliedAlert;
extern bool g_bShortPickAlert;
extern long g_nKeyFieldLength;
extern bool g_bDebugMode;           // "DEBUG_MODE" is exactly "DEBUG"

// The last call text a shared routine built (kept for the error path).
extern QString g_sLastSQL;
// The signed-on user's printer group (from the user profile at sign-on); its printers
// carry the group and "_" in front of their names.
extern QString g_sPrinterGroup;
