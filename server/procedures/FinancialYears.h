#pragma once
// What the postings ask of the financial years (financial_years.cpp).

#include <QDate>
#include <QString>

namespace server {
class Context;
}

namespace server::procedures {

// The refusal of a posting of `company` dated `date`: the date lies in a closed year;
// empty when it may be posted.
QString refusalOfPostingDate(Context& ctx, const QString& company, const QDate& date);

// A posting dated `date` has been written: the processed year holding it is OPEN again,
// so that it is processed once more before it is closed.
void yearPosted(Context& ctx, const QString& company, const QDate& date);

} // namespace server::procedures
