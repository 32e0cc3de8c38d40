#include "controls/MSChart.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QLineSeries>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QBarSeries>
#include <QtCharts/QValueAxis>

namespace controls {

MSChart::MSChart(QWidget* parent)
    : QChartView(parent), ControlBase(this, Kind::MSChart, vbWindowBackground, vbWindowText)
{
    setRenderHint(QPainter::Antialiasing);
    installEvents(this);
    redraw();
}

void MSChart::setChartType(int type)
{
    if (type != VtChChartType2dBar && type != VtChChartType2dLine)
        return;
    type_ = type;
    redraw();
}

void MSChart::setRowCount(int rows)
{
    rows = std::max(0, rows);
    while (labels_.size() < rows)
        labels_ << QString();
    labels_.resize(rows);
    for (Series& s : series_)
        s.values.resize(rows);
    redraw();
}

void MSChart::setColumnCount(int columns)
{
    columns = std::max(0, columns);
    while (series_.size() < columns)
        series_.append(Series{QStringLiteral("C%1").arg(series_.size() + 1), QColor(), QList<double>(labels_.size())});
    series_.resize(columns);
    redraw();
}

void MSChart::setStacking(bool on)
{
    stacking_ = on;
    redraw();
}

void MSChart::setShowLegend(bool on)
{
    legend_ = on;
    redraw();
}

void MSChart::setLegendLocation(Qt::Alignment where)
{
    legendAt_ = where;
    redraw();
}

void MSChart::setRowLabel(int row, const QString& label)
{
    if (row < 1 || row > labels_.size())
        return;
    labels_[row - 1] = label;
    redraw();
}

QString MSChart::ColumnLabel(int column) const
{
    return column >= 1 && column <= series_.size() ? series_.at(column - 1).label : QString();
}

void MSChart::setColumnLabel(int column, const QString& label)
{
    if (column < 1 || column > series_.size())
        return;
    series_[column - 1].label = label;
    redraw();
}

QColor MSChart::seriesColor(int column) const
{
    return column >= 1 && column <= series_.size() ? series_.at(column - 1).colour : QColor();
}

void MSChart::setSeriesColor(int column, const QColor& colour)
{
    if (column < 1 || column > series_.size())
        return;
    series_[column - 1].colour = colour;
    redraw();
}

double MSChart::Data(int row, int column) const
{
    if (column < 1 || column > series_.size())
        return 0;
    return series_.at(column - 1).values.value(row - 1);
}

void MSChart::setData(int row, int column, double value)
{
    if (column < 1 || column > series_.size() || row < 1 || row > labels_.size())
        return;
    series_[column - 1].values[row - 1] = value;
    redraw();
}

void MSChart::setChartData(const QList<QVariantList>& table)
{
    int columns = 0;
    for (const QVariantList& row : table)
        columns = std::max(columns, int(row.size()) - 1);
    labels_.clear();
    for (const QVariantList& row : table)
        labels_ << row.value(0).toString();
    while (series_.size() < columns)
        series_.append(Series{QStringLiteral("C%1").arg(series_.size() + 1), QColor(), {}});
    series_.resize(columns);
    for (int c = 0; c < columns; ++c) {
        series_[c].values.clear();
        for (const QVariantList& row : table)
            series_[c].values << row.value(c + 1).toDouble();
    }
    redraw();
}

void MSChart::setPlotBackColor(const QColor& colour)
{
    plotBack_ = colour;
    redraw();
}

void MSChart::setAxisTitles(const QString& categories, const QString& values)
{
    categoryTitle_ = categories;
    valueTitle_ = values;
    redraw();
}

void MSChart::setTitleText(const QString& title)
{
    title_ = title;
    redraw();
}

void MSChart::setTitleFont(const QString& family, bool bold, bool underline, double size, const QColor& colour)
{
    QFont font = QChartView::font();
    if (QFontDatabase::families().contains(family, Qt::CaseInsensitive))
        font.setFamily(family);
    font.setBold(bold);
    font.setUnderline(underline);
    if (size > 0)
        font.setPointSizeF(size);
    titleFont_ = font;
    titleColour_ = colour;
    redraw();
}

void MSChart::redraw()
{
    ++draws_;
    auto* chart = new QChart;
    chart->setTitle(title_);
    chart->setTitleFont(titleFont_);
    if (titleColour_.isValid())
        chart->setTitleBrush(titleColour_);
    if (plotBack_.isValid()) {
        chart->setPlotAreaBackgroundBrush(plotBack_);
        chart->setPlotAreaBackgroundVisible(true);
    }
    // The axis takes a label once: padding rows that repeat one ("--") stay apart by
    // invisible marks.
    QStringList shown;
    for (const QString& label : labels_) {
        QString unique = label;
        while (shown.contains(unique))
            unique += QChar(0x200B);
        shown << unique;
    }
    auto* categories = new QBarCategoryAxis;
    categories->append(shown);
    categories->setTitleText(categoryTitle_);
    // Labels wider than their slots would be cut to "15 ..."; standing upright they are
    // read whole.
    {
        const QFontMetrics metrics(categories->labelsFont());
        int widest = 0;
        for (const QString& label : shown)
            widest = std::max(widest, metrics.horizontalAdvance(label));
        const int slot = shown.isEmpty() ? width() : int(width() * 0.8 / shown.size());
        if (widest + 8 > slot)
            categories->setLabelsAngle(-90);
    }
    auto* values = new QValueAxis;
    values->setTitleText(valueTitle_);
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    double top = 0;
    if (type_ == VtChChartType2dLine) {
        for (const Series& s : series_) {
            auto* line = new QLineSeries;
            line->setName(s.label);
            for (int i = 0; i < s.values.size(); ++i) {
                line->append(i, s.values.at(i));
                top = std::max(top, s.values.at(i));
            }
            if (s.colour.isValid())
                line->setColor(s.colour);
            chart->addSeries(line);
            line->attachAxis(values);
            // A line's points sit over the category slots by index.
            auto* index = new QValueAxis;
            index->setRange(-0.5, std::max<qsizetype>(labels_.size(), 1) - 0.5);
            index->setVisible(false);
            chart->addAxis(index, Qt::AlignTop);
            line->attachAxis(index);
        }
    } else {
        QAbstractBarSeries* bars = stacking_ ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries)
                                             : static_cast<QAbstractBarSeries*>(new QBarSeries);
        QList<double> sums(labels_.size());
        for (const Series& s : series_) {
            auto* set = new QBarSet(s.label);
            for (int i = 0; i < s.values.size(); ++i) {
                *set << s.values.at(i);
                sums[i] += s.values.at(i);
                top = std::max(top, stacking_ ? sums.at(i) : s.values.at(i));
            }
            if (s.colour.isValid())
                set->setColor(s.colour);
            bars->append(set);
        }
        chart->addSeries(bars);
        bars->attachAxis(categories);
        bars->attachAxis(values);
    }
    values->setRange(0, top > 0 ? top * 1.1 : 1);
    values->applyNiceNumbers();
    values->setLabelFormat(QStringLiteral("%g"));
    chart->legend()->setVisible(legend_);
    chart->legend()->setAlignment(legendAt_);
    QChart* old = QChartView::chart();
    setChart(chart);
    delete old;
}

} // namespace controls
