/*
 * Defines the run-wide variables with their values before start-up, and puts them back to those
 * values on request. Each starting value therefore stands twice, in the definition and in
 * resetGlobals, and the two must be changed together. The login pointer starts on a blank login
 * object, so code that reads the user early finds an object and not null.
 */
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/GlobalsStartUp.h"

#include "framework/FormScaling.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "platform/Database.h"

namespace {
// The login object before start-up creates the real one: nobody signed on.
LoginClass& blankLogin()
{
    // Built on the first call, so it is ready when the initializer of g_oLogin asks for it,
    // whatever the order in which other files' statics are set up.
    static LoginClass login;
    return login;
}
} // namespace

LoginClass* g_oLogin = &blankLogin();
ReportClass* g_oReport = nullptr;
std::unique_ptr<platform::Connection> g_oDatabase;

QString g_sDQuote;
QString g_sQuote;
QString g_sDateFormat;
QString g_sDateTimeFormat;
bool g_bFieldAccess = false;
long g_nQueryTimeout = 1800;
QString g_sDecimalSep;
QString g_sThousandSep;
QString g_sNumericChars;
QString g_sAppModule;
QString g_sAppTitle;
QString g_sRelease;
QString g_sComputerName;
QString g_sProfileName;
QString g_sCmdArg2;
QString g_sCmdArg3;
QString g_sIniFile;
QString g_sConnectString;
QString g_sNumericFormat;
QString g_sCurrencyFormat;
QString g_sVolumeFormat;
short g_nExportFileFormat[2] = {0, 0};
bool g_bTextToSpeech = false;
bool g_bAlertPreview = false;
bool g_bPrintQueue = false;
bool g_bShortSuppliedAlert = false;
bool g_bShortPickAlert = false;
bool g_bColourCoding = false;
long g_nGridRowHeight = 240;
long g_nKeyFieldLength = 0;
QString g_sEmailMethod;
bool g_bResizeForm = false;
bool g_bResizeGrid = false;
bool g_bAutoReturnOneRow = false;
QString g_sBondedPrefix;
short g_nBondedPrefixLen = 0;
QString g_sExcelTitleColour;
long g_nMinutesInactive = 0;
double g_dGSTPercent = 0;
bool g_bDebugMode = false;
bool g_bMenuLeft = false;
QString g_sPalletSuffix = QStringLiteral("0");
// Length of g_sPalletSuffix, kept beside it and not computed: "0" goes with 1. Whoever changes the
// suffix must set both.
short g_nPalletSuffixLen = 1;
QString g_sLanguage;
QString g_sFontName;
int g_nFontSize = 0;
int g_nCharSet = 0;
QDateTime g_dtLastActivity;
long g_nScreenWidth = 0;
long g_nScreenHeight = 0;
// The scales are factors, so their neutral value is 1.0: a size multiplied by them keeps its
// design value until the main window's resize computes real ones.
double g_dScaleX = 1.0;
double g_dScaleY = 1.0;
double g_dScale = 1.0;
double g_dGridColScale = 1.0;
double g_dGridRowScale = 1.0;
long g_nBackColour = 0x8000000F; // the system's button-face colour
QString g_sCurrentClient;
QString g_sCurrentCompany;
QString g_sClientWarehouse;
QString g_sMessageText;
QString g_sLastSQL;
QString g_sReportClient;
QString g_sPrinterGroup;
QString g_sCRMCustNo;

void resetGlobals()
{
    // Overwrites the blank login first, so anything written into it during an earlier run is gone
    // before the pointer returns to it.
    blankLogin() = LoginClass();
    g_oLogin = &blankLogin();
    // Only lets go of the pointer, since start-up owns the report runner; the connection on the
    // next line is owned here and is destroyed.
    g_oReport = nullptr;
    g_oDatabase.reset();
    g_sDQuote.clear();
    g_sQuote.clear();
    g_sDateFormat.clear();
    g_sDateTimeFormat.clear();
    g_bFieldAccess = false;
    g_nQueryTimeout = 1800;
    g_sDecimalSep.clear();
    g_sThousandSep.clear();
    g_sNumericChars.clear();
    g_sAppModule.clear();
    g_sAppTitle.clear();
    g_sRelease.clear();
    g_sComputerName.clear();
    g_sProfileName.clear();
    g_sCmdArg2.clear();
    g_sCmdArg3.clear();
    g_sIniFile.clear();
    g_sConnectString.clear();
    g_sNumericFormat.clear();
    g_sCurrencyFormat.clear();
    g_sVolumeFormat.clear();
    g_nExportFileFormat[0] = g_nExportFileFormat[1] = 0;
    g_bTextToSpeech = g_bAlertPreview = g_bPrintQueue = false;
    g_bShortSuppliedAlert = g_bShortPickAlert = g_bColourCoding = false;
    g_nGridRowHeight = 240;
    g_nKeyFieldLength = 0;
    g_sEmailMethod.clear();
    g_bResizeForm = g_bResizeGrid = false;
    g_bAutoReturnOneRow = false;
    g_sBondedPrefix.clear();
    g_nBondedPrefixLen = 0;
    g_sExcelTitleColour.clear();
    g_nMinutesInactive = 0;
    g_dGSTPercent = 0;
    g_bDebugMode = false;
    g_bMenuLeft = false;
    // Set back to "0" and not cleared, to agree with the length of 1 restored below it.
    g_sPalletSuffix = QStringLiteral("0");
    g_nPalletSuffixLen = 1;
    g_sLanguage.clear();
    g_sFontName.clear();
    g_nFontSize = 0;
    g_nCharSet = 0;
    g_dtLastActivity = QDateTime();
    g_nScreenWidth = g_nScreenHeight = 0;
    g_dScaleX = g_dScaleY = g_dScale = g_dGridColScale = g_dGridRowScale = 1.0;
    g_nBackColour = 0x8000000F;
    g_sCurrentClient.clear();
    g_sCurrentCompany.clear();
    g_sClientWarehouse.clear();
    g_sMessageText.clear();
    g_sLastSQL.clear();
    g_sReportClient.clear();
    g_sPrinterGroup.clear();
    g_sCRMCustNo.clear();
    framework::resetMessagesGlobals();
    // Layout records are never replaced under a key already taken, so without this a later test
    // would rescale its forms from the geometry of an earlier one.
    g_oLayoutItems.clear();
}
