#pragma once
// The run-wide values: fixed by start-up and sign-on, read by every subsystem.
// Each subsystem keeps the globals only it uses in its own headers; these are the
// shared ones. resetGlobals() puts every one back to its value before start-up.

#include <QDateTime>
#include <QString>
#include <memory>

class LoginClass;
class ReportClass;
namespace platform { class Connection; }

// Objects living for the whole run.
extern LoginClass* g_oLogin;        // owned by start-up; never null once start-up ran
extern ReportClass* g_oReport;      // owned by start-up
extern std::unique_ptr<platform::Connection> g_oDatabase; // the shared main connection

// Start-up constants and the build identity.
extern QString g_sDQuote;
extern QString g_sQuote;
extern QString g_sDateFormat;       // "Short Date"
extern QString g_sDateTimeFormat;   // "yyyy-MM-dd HH:mm:mm"
extern bool g_bFieldAccess;
extern long g_nQueryTimeout;        // seconds
extern QString g_sDecimalSep;
extern QString g_sThousandSep;
extern QString g_sNumericChars;
extern QString g_sAppModule;
extern QString g_sAppTitle;
extern QString g_sRelease;
extern QString g_sComputerName;
extern QString g_sProfileName;
extern QString g_sCmdArg2;
extern QString g_sCmdArg3;
extern QString g_sIniFile;

// The main connection.
extern QString g_sConnectString;

// Configuration loaded at start-up, before the sign-on.
extern QString g_sNumericFormat;
extern QString g_sCurrencyFormat;
extern QString g_sVolumeFormat;
extern short g_nExportFileFormat[2];
extern bool g_bTextToSpeech;
extern bool g_bAlertPreview;
extern bool g_bPrintQueue;
extern bool g_bShortSuppliedAlert;
extern bool g_bShortPickAlert;
extern bool g_bColourCoding;
extern long g_nGridRowHeight;       // twips
extern long g_nKeyFieldLength;
extern QString g_sEmailMethod;
extern bool g_bResizeForm;
extern bool g_bResizeGrid;
extern bool g_bAutoReturnOneRow;    // "AUTORTN_1ROW": a look-up with one match answers it
extern QString g_sBondedPrefix;     // "BONDED PREFIX"
extern short g_nBondedPrefixLen;
extern QString g_sExcelTitleColour; // "EXCELWSTITLECOLOR"
extern long g_nMinutesInactive;     // "MINUTE INACTIVE": idle minutes before log-out
extern double g_dGSTPercent;        // "GST PERCENT", read at sign-on
extern bool g_bDebugMode;           // "DEBUG_MODE" is exactly "DEBUG"
// The menu pane stands on the left (settings "MENUPOSITION"); false before the first
// sign-on.
extern bool g_bMenuLeft;

// Pallet identifiers are stored with this suffix.
extern QString g_sPalletSuffix;
extern short g_nPalletSuffixLen;

// The signed-on user's language and font.
extern QString g_sLanguage;
extern QString g_sFontName;
extern int g_nFontSize;
extern int g_nCharSet;

// Activity and geometry.
extern QDateTime g_dtLastActivity;
extern long g_nScreenWidth;
extern long g_nScreenHeight;
extern double g_dScaleX;
extern double g_dScaleY;
extern double g_dScale;
extern double g_dGridColScale;
extern double g_dGridRowScale;
extern long g_nBackColour;          // a colour number (0x00BBGGRR)

// The client and company last chosen, and the current client's warehouse.
extern QString g_sCurrentClient;
extern QString g_sCurrentCompany;
extern QString g_sClientWarehouse;

// The message window's text.
extern QString g_sMessageText;

// The last call text a shared routine built (kept for the error path).
extern QString g_sLastSQL;
// The client chosen for a client parameter in the reports menu; every report is titled
// with that client's company. Empty at start.
extern QString g_sReportClient;
// The signed-on user's printer group (from the user profile at sign-on); its printers
// carry the group and "_" in front of their names.
extern QString g_sPrinterGroup;
// The consumer the customer-service screens hand to each other; blank at start.
extern QString g_sCRMCustNo;

// Puts every global above back to its value before start-up (tests).
void resetGlobals();
