#pragma once
// What the services-billing procedures share: the status words, a quotation's service
// lines with their rate tiers, the pricing of a quantity by a line's tiers, and the
// billing references and activities the computations and the maintenance write.

#include "server/Procedure.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <initializer_list>

namespace server::procedures::billing {

inline const QString kWaiting = QStringLiteral("WAITING");
inline const QString kClosed = QStringLiteral("CLOSED");
inline const QString kBilled = QStringLiteral("BILLED");
inline const QString kActive = QStringLiteral("ACTIVE");
inline const QString kDataEntry = QStringLiteral("DATA ENTRY");
inline const QString kNonBonded = QStringLiteral("NON-BONDED");
inline const QString kBonded = QStringLiteral("BONDED");
// The open end of the last tier.
constexpr double kOpenEnd = 99999999;

// A service line of a demo installation's quotation; an empty text stands for none.
struct DemoQuoteLine {
    int no;
    const char* type;
    const char* group;
    const char* code;
    const char* description;
    const char* period;
    const char* method;
    const char* uom;
    const char* calculation;
    const char* task;
};
// Writes the service lines of a demo quotation, with the settings every demo line shares.
void addDemoQuoteLines(Context& ctx, const QString& company, const QString& quotation,
                       std::initializer_list<DemoQuoteLine> lines, const QDateTime& now);

struct Tier {
    QString grade;
    QString orderType;
    double from = 0;
    double to = kOpenEnd;
    double fixedAmount = 0;
    double unitRate = 0;
    double percent = 0;
    QString priceType;
};

// One service line of a quotation, with the quotation's company, number and currency.
struct QuoteLine {
    QString company;
    QString quotation;
    QString currency;
    int lineNo = 0;
    QString serviceType;
    QString billingGroup;
    QString billCode;
    QString description;
    QString period;
    QString method;
    QString uom;
    QString calculation;
    QString whseTask;
    QString freeMethod;
    double freeDays = 0;
    double factor = 1;
    double minCharge = 0;
    // "MINIMUM": the minimum charge is the least the line costs over the whole computation
    // (a shortfall activity makes it up); any other option: the least each priced
    // quantity costs.
    QString minChargeOption;
    double minStorageDays = 0; // STORAGE: stock received is charged at least this many days
    QString prorate;
    QString rateMethod;
    QList<Tier> tiers;
};

struct Price {
    double unitRate = 0;
    double amount = 0;
    bool tiered = false; // a tier of the line applied
};

// The quantity priced by the line's tiers of `grade` (the non-bonded tiers when the
// grade has none) and `orderType` (its own tiers first, then those of every order type).
// Rate method "STEP" prices each step of the quantity at its own tier; any other method
// prices the whole quantity at the tier it falls in. A fixed amount is the tier's charge
// whatever the quantity; a percentage charges that share of `itemPrice` per unit. The
// line's minimum charge is the least a quantity above 0 costs (unless its option is
// "MINIMUM", where the computation applies it to the line's total). Amounts to the cent.
Price priceOf(const QuoteLine& line, const QString& grade, const QString& orderType, double qty,
              double itemPrice = 0);

// Money to the cent, half away from zero; rates to four decimals.
double cents(double amount);
double fourPlaces(double value);

// The client's ACTIVE quotation in force during [from, to] (the one activated last), with
// its lines of `serviceType` (every line for an empty type) and their tiers; false when
// the client has none.
bool activeQuotation(Context& ctx, const QString& client, const QDate& from, const QDate& to,
                     const QString& serviceType, QList<QuoteLine>* lines, QString* company = nullptr,
                     QString* quotation = nullptr, QString* currency = nullptr);

// An activity to store under a billing reference.
struct Activity {
    QString sourceRef;
    QDate date;
    QString serviceType;
    QString billingGroup;
    QString billCode;
    QString description;
    QString uom;
    double qty = 0;
    double unitRate = 0;
    double amount = 0;
    QString item;
    QString itemUom;
    QVariant itemQty;
    QString company;
    QString quotation;
    int quotationLine = 0;
};

// The billing reference of the client, made WAITING for the period when it is new. An
// existing reference must be WAITING; its period widens to take [from, to]. False, with
// `refusal` set, otherwise.
bool openReference(Context& ctx, const QString& client, const QString& ref, const QString& company,
                   const QString& currency, const QDate& from, const QDate& to, const QString& user,
                   QString* refusal);

// Stores the activities under the reference, numbered after its last line (the caller
// has opened the reference, which locks its row); `computed` marks them as a
// computation's. Answers the line number of the last one stored (0 for none).
int storeActivities(Context& ctx, const QString& client, const QString& ref, const QList<Activity>& activities,
                    bool computed, const QString& user, const QString& currency);

// The tax rate of a bill code in force on `day`: the code's own rate, else the company's
// line for the code's tax type (acc_trx_code); NULL when neither has one
// (company_profiles.cpp).
QVariant billCodeTaxRate(Context& ctx, const QString& company, const QString& billCode, const QDate& day);

// Whether the billing company exists.
bool companyExists(Context& ctx, const QString& company);

// Gives the billing reference and its activities `status` (WAITING, CLOSED, BILLED).
void setReferenceStatus(Context& ctx, const QString& client, const QString& ref, const QString& status,
                        const QString& user);

// Registers the computations' procedures (billing_compute.cpp).
void registerComputation();
// Job costing: job cost lines, job rates (job_costing.cpp).
void registerJobCosting();
// Warehouse operations costing: cost lines and the handling calculator (warehouse_costs.cpp).
void registerWarehouseCosts();

} // namespace server::procedures::billing
