/*
 * Turns result rows held as text into the tables, colours and captions that the indicator screens
 * show. Quantities stay text until chartValue reads them, so a text with no leading number counts
 * as 0. In the order chart, orderBucket's answer serves directly as the table column, because
 * column 0 holds the label. The tables tell an empty QVariant, a cell without a value, from 0.0, a
 * real zero. No state is kept between calls.
 */
#include "kpi/KpiCommon.h"

#include "controls/MSChart.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"

namespace kpi {

QString C(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

double chartValue(const QString& text)
{
    return vb::Val(text.trimmed());
}

void formatChart(controls::MSChart& chart, const ChartFormat& format)
{
    chart.setColumnCount(format.series);
    chart.setRowCount(format.rows);
    chart.setStacking(format.stacked);
    chart.setShowLegend(format.legend);
    // Chart columns count from 1, the lists from 0. value() answers a default for a missing entry,
    // so a short label or colour list does not stop the loop.
    for (int s = 0; s < format.series; ++s) {
        chart.setColumnLabel(s + 1, format.labels.value(s));
        chart.setSeriesColor(s + 1, format.colours.value(s));
    }
    chart.setLegendLocation(Qt::AlignBottom);
}

const std::array<const char*, kOrderBuckets> kOrderBucketLabels{
    "DATA ENTRY", "WAITING / BACK ORDER", "PICKING / PUTAWAY / LOADING", "PICKED / IN TRANSIT",
    "DESPATCHED / LOADED", "CLOSED", "DELETED"};

const std::array<QColor, kOrderBuckets> kOrderBucketColours{
    QColor(255, 0, 0), QColor(0, 255, 0),   QColor(0, 0, 255),    QColor(255, 255, 0),
    QColor(255, 0, 255), QColor(0, 255, 255), QColor(255, 255, 255)};

int orderBucket(const QString& status)
{
    // The position here plus one is the chart column, so the order must match kOrderBucketLabels
    // and kOrderBucketColours: "LOADED" stands at index 4 and gives 5.
    static const std::array<QStringList, kOrderBuckets> statuses{
        QStringList{"DATA ENTRY"},
        QStringList{"WAITING", "BACK ORDER"},
        QStringList{"PICKING", "PUTAWAY", "LOADING"},
        QStringList{"PICKED", "IN TRANSIT"},
        QStringList{"DESPATCHED", "DO PRINT", "LOADED"},
        QStringList{"CLOSED"},
        QStringList{"DELETED"}};
    for (int b = 0; b < kOrderBuckets; ++b)
        if (statuses[std::size_t(b)].contains(status))
            return b + 1;
    return 0;
}

QList<QVariantList> orderChartTable(const QList<OrderRow>& rows)
{
    QList<QVariantList> table;
    for (int r = 0; r < kOrderChartRows; ++r) {
        QVariantList row{QString()};
        for (int b = 0; b < kOrderBuckets; ++b)
            row << QVariant();
        table << row;
    }
    int current = -1;
    QString runType;
    for (const OrderRow& row : rows) {
        // Only neighbouring rows are compared, so types A, B, A fill three table rows; the input
        // must come grouped. The test on current lets a first row with an empty type start a run
        // too.
        if (current < 0 || row.documentType != runType) {
            ++current;
            runType = row.documentType;
            // A sixth run ends the loop before the table is indexed past its last row.
            if (current >= kOrderChartRows)
                break;
            table[current][0] = runType;
            for (int b = 1; b <= kOrderBuckets; ++b)
                table[current][b] = 0.0;
        }
        const int bucket = orderBucket(row.status);
        if (bucket > 0)
            table[current][bucket] = table[current][bucket].toDouble() + chartValue(row.qty);
    }
    return table;
}

QList<QVariantList> fixedChartTable(const QList<QStringList>& resultRows, int rows, int series,
                                    const QString& filler)
{
    QList<QVariantList> table;
    for (int r = 0; r < rows; ++r) {
        QVariantList row;
        if (r < resultRows.size()) {
            const QStringList& values = resultRows.at(r);
            row << values.value(0);
            for (int s = 1; s <= series; ++s)
                row << chartValue(values.value(s));
        } else if (!resultRows.isEmpty() && !filler.isEmpty()) {
            // With 3 result rows and 25 wanted, rows 4 to 25 get the filler and zeros.
            row << filler;
            for (int s = 1; s <= series; ++s)
                row << 0.0;
        } else {
            row << QString();
            for (int s = 1; s <= series; ++s)
                row << QVariant();
        }
        table << row;
    }
    return table;
}

const std::array<const char*, 6> kBandCaptions{"0", "> 0 < = 50", "> 50 <= 75", ">75 <= 90", "> 90 <= 100", "> 100"};
const std::array<int, 6> kBandColours{10, 11, 14, 9, 13, 12};

// The bands join up for whole numbers only (50 gives 11, 51 gives 14), so pass the rounded text
// the cell shows.
int bandColour(const QString& shown)
{
    const double whole = vb::Val(shown.trimmed());
    if (whole == 0)
        return 10;
    if (whole >= 51 && whole <= 75)
        return 14;
    if (whole >= 76 && whole <= 90)
        return 9;
    if (whole >= 91 && whole <= 100)
        return 13;
    if (whole > 100)
        return 12;
    return 11;
}

QString percentText(const QVariant& value)
{
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return QString();
    QString format = QStringLiteral("##0");
    return Format_Number_Text(value, format);
}

QString locationCode(const QString& aisle, const QString& bay, const QString& level, const QString& slot,
                     const QString& separator)
{
    // Empty parts keep their separators: A, blank, 2, blank with "-" gives "A--2-".
    return QStringList{aisle, bay, level, slot}.join(separator.trimmed());
}

} // namespace kpi
