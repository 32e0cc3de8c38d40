#pragma once
// The run-wide values the screens read: who is signed on, the report runner, the
// application's names, the formats of dates and numbers, the client and warehouse last
// chosen and the values of the client's documents. Fixed by start-up and sign-on.
// What only start-up, the sign-on and the shared routines need stands in
// GlobalsStartUp.h, the screen's geometry and fonts in GlobalsDisplay.h, so that a change
// to those compiles again only the few files that read them. resetGlobals() puts every
// one of the three back to its value before start-up.

#include <QString>

class LoginClass;
class ReportClass;

// Objects living for the whole run.
extern LoginClass* g_oLogin;        // owned by start-up; never null once start-up ran
extern ReportClass* g_oReport;      // owned by start-up

// The application's names.
extern QString g_sAppModule;
extern QString g_sAppTitle;
extern QString g_sProfileName;

// Formats, loaded at start-up.
extern QString g_sDateFormat;       // "Short Date"
extern QString g_sDateTimeFormat;   // "yyyy-MM-dd HH:mm:ss"
extern QString g_sNumericFormat;
extern QString g_sCurrencyFormat;
extern QString g_sVolumeFormat;
extern short g_nExportFileFormat[2];
extern QString g_sExcelTitleColour; // "EXCELWSTITLECOLOR"

// Configuration loaded at start-up, before the sign-on.
extern bool g_bPrintQueue;
extern QString g_sEmailMethod;
extern bool g_bAutoReturnOneRow;    // "AUTORTN_1ROW": a look-up with one match answers it
extern QString g_sBondedPrefix;     // "BONDED PREFIX"
extern short g_nBondedPrefixLen;
extern double g_dGSTPercent;        // "GST PERCENT", read at sign-on

// Pallet identifiers are stored with this suffix.
extern QString g_sPalletSuffix;
extern short g_nPalletSuffixLen;

// The signed-on user's language.
extern QString g_sLanguage;

// The client and company last chosen, and the current client's warehouse.
extern QString g_sCurrentClient;
extern QString g_sCurrentCompany;
extern QString g_sClientWarehouse;

// The message window's text.
extern QString g_sMessageText;

// The client chosen for a client parameter in the reports menu; every report is titled
// with that client's company. Empty at start.
extern QString g_sReportClient;
// The consumer the customer-service screens hand to each other; blank at start.
extern QString g_sCRMCustNo;

// Puts every global of Globals.h, GlobalsStartUp.h and GlobalsDisplay.h back to its value
// before start-up (tests).
void resetGlobals();
