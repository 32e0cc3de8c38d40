// Feeds the report definition reader. Besides the sanitizers' checks, it stops on a
// definition accepted against the format's own rules, and on a refusal without a reason.

#include "fuzz/FuzzSupport.h"
#include "platform/report/ReportDefinition.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

using fuzz::check;
using namespace platform::report;

namespace {

void checkColumns(const QList<ColumnDef>& columns)
{
    for (const ColumnDef& column : columns) {
        check(!column.field.isEmpty());
        check(std::isfinite(column.widthMm) && column.widthMm > 0 && column.widthMm <= 1000);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    ReportDefinition definition;
    QString error;
    if (!parseDefinition(text, &definition, &error)) {
        check(!error.isEmpty());
        return 0;
    }
    for (qsizetype i = 0; i < definition.parameters.size(); ++i) {
        const ParameterDef& p = definition.parameters[i];
        check(p.number == i + 1);
        check(p.sqlType == QLatin1String("C") || p.sqlType == QLatin1String("N") || p.sqlType == QLatin1String("DATE"));
        check(definition.parameter(p.number) == &p);
    }
    check(definition.marginMm >= 0 && definition.marginMm <= 50);
    check(definition.fontSize >= 4 && definition.fontSize <= 72);
    check(!definition.hasData || !definition.data.location.isEmpty());
    check(definition.columns.isEmpty() || definition.hasData);
    checkColumns(definition.columns);
    for (const ArgumentDef& argument : definition.data.arguments)
        check(argument.kind != ArgumentDef::Parameter || definition.parameter(argument.parameter));
    for (const GroupDef& group : definition.groups)
        check(!group.field.isEmpty());
    for (const SubreportDef& sub : definition.subreports) {
        check(!sub.name.isEmpty() && !sub.data.location.isEmpty());
        checkColumns(sub.columns);
    }
    // The names the print engine would send: never anything but the text's own.
    const QString procedure = definition.data.procedure();
    check(!procedure.contains(u';'));
    isPlainIdentifier(procedure);
    relocateTable(definition.data.location, QStringLiteral("WMS"));
    return 0;
}
