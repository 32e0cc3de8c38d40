#pragma once
// What the indicator screens share: the chart set-up every screen repeats with its own
// values, the order-status buckets and how result rows fill the order chart, chart
// tables of a fixed number of rows, the location map's bands of fill and location codes,
// and the refresh guard (one refresh at a time per screen).

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

namespace controls {
class MSChart;
}

namespace kpi {

// A text argument of a call (Sql_Value type "C").
QString C(const QString& value);

// A chart value: the leading number of a text, 0 when it has none.
double chartValue(const QString& text);

// A chart set-up: series and row counts, stacking, legend (always below the plot),
// series labels and solid colours.
struct ChartFormat {
    int series = 0;
    int rows = 0;
    bool stacked = false;
    bool legend = false;
    QStringList labels;
    QList<QColor> colours;
};
void formatChart(controls::MSChart& chart, const ChartFormat& format);

// The order chart's seven status buckets, their labels (as shown, untranslated) and
// colours.
inline constexpr int kOrderBuckets = 7;
inline constexpr int kOrderChartRows = 5;
extern const std::array<const char*, kOrderBuckets> kOrderBucketLabels;
extern const std::array<QColor, kOrderBuckets> kOrderBucketColours;
// 1 to 7 for a status a bucket counts (exact, upper case), 0 for any other.
int orderBucket(const QString& status);

struct OrderRow {
    QString documentType;
    QString status;
    QString qty;
};
// The order chart's table: runs of equal document kind, one table row each (at most
// five; rows not filled stay empty), column 0 the kind, columns 1 to 7 the buckets.
QList<QVariantList> orderChartTable(const QList<OrderRow>& rows);

// A chart table of exactly `rows` rows from result rows (label, values...): rows past the
// last filled with `filler` and zeros (an empty `filler` leaves them blank, no values);
// no result row at all gives `rows` empty rows.
QList<QVariantList> fixedChartTable(const QList<QStringList>& resultRows, int rows, int series,
                                    const QString& filler);

// The location map's bands: the palette colour of a cell by the whole number it shows
// (blank: band 0); the six legend captions and colours.
int bandColour(const QString& shown);
extern const std::array<const char*, 6> kBandCaptions;
extern const std::array<int, 6> kBandColours;
// A percentage as the map shows it ("##0"); blank for a blank value.
QString percentText(const QVariant& value);
// A location code: aisle, bay, level and slot joined by the separator.
QString locationCode(const QString& aisle, const QString& bay, const QString& level, const QString& slot,
                     const QString& separator);

// One refresh at a time: a refresh holds the screen busy; a tick meanwhile is dropped.
class RefreshGuard {
public:
    explicit RefreshGuard(bool& busy) : busy_(busy), owns_(!busy) { busy_ = true; }
    ~RefreshGuard()
    {
        if (owns_)
            busy_ = false;
    }
    bool owns() const { return owns_; }
    RefreshGuard(const RefreshGuard&) = delete;
    RefreshGuard& operator=(const RefreshGuard&) = delete;

private:
    bool& busy_;
    bool owns_;
};

} // namespace kpi
