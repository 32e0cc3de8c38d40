#include "controls/MSChart.h"

#include "controls/TextFit.h"
#include "platform/TextCuts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <cmath>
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
    auto* categories = new QBarCategoryAxis;
    categories->setTitleText(categoryTitle_);
    categories_ = categories;
    axisShown_.clear();
    legendRight_ = false;
    legendShrink_ = 0;
    refits_ = 0;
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
            if (s.colour.isValid()) {
                set->setColor(s.colour);
                // A fill as light as the page (white) keeps an outline, so that its bars
                // and its legend mark are seen.
                if (s.colour.lightness() > 230)
                    set->setBorderColor(QColor(96, 96, 96));
            }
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
    fitLabels();
}

namespace {

// A label shortened to `room` pixels: whole words where they fit, a point marking what
// was left off (never an ellipsis, which reads as nothing on a standing label).
QString abbreviated(const QString& label, const QFontMetrics& metrics, int room)
{
    if (metrics.horizontalAdvance(label) <= room)
        return label;
    QString shortened = label;
    while (shortened.size() > 1 && metrics.horizontalAdvance(shortened + u'.') > room)
        shortened.chop(1);
    return shortened.trimmed() + u'.';
}

// Zero-width marks keep labels apart that read alike: the axis takes a label once.
QStringList keptApart(const QStringList& labels)
{
    QStringList unique;
    for (const QString& label : labels) {
        QString u = label;
        while (unique.contains(u))
            u += QChar(0x200B);
        unique << u;
    }
    return unique;
}

QString withoutMarks(QString text)
{
    return text.remove(QChar(0x200B));
}

} // namespace

void MSChart::fitLabels()
{
    QChart* c = chart();
    if (!c || !categories_)
        return;
    // The category labels: across where each fits its slot; else standing, every
    // label where the slots are a line high, else every second, third ... label (the
    // first a half step in, clear of the value axis), and each standing label within a
    // quarter of the chart's height.
    const QFontMetrics metrics(categories_->labelsFont());
    const int count = int(labels_.size());
    // The plot's width once the chart is laid out, else the view's less the value axis.
    const double plotWidth = c->plotArea().width() > 10 ? c->plotArea().width() : width() - 90;
    const double slot = std::max(1.0, plotWidth) / std::max(1, count);
    int widest = 0;
    for (const QString& label : labels_)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    QStringList shown = labels_;
    int angle = 0;
    if (widest + 8 > slot) {
        angle = -90;
        const int step = std::max(1, int(std::ceil((metrics.height() + 6) / slot)));
        const int room = std::max(metrics.height(), height() / 4);
        for (int i = 0; i < count; ++i)
            shown[i] = i % step == step / 2 ? abbreviated(labels_.at(i), metrics, room) : QString();
    }
    if (shown != axisShown_ || categories_->count() != count) {
        categories_->clear();
        categories_->append(keptApart(shown));
        axisShown_ = shown;
    }
    categories_->setLabelsAngle(angle);
    // The chart would cut each label to its own slot, to "..." where the slot is
    // narrower than a line; the labels are already thinned and shortened to fit.
    categories_->setTruncateLabels(false);
    // The legend: along the top or bottom while every entry fits there whole with its
    // colour mark, else down the right side, one entry a line.
    if (legend_ && (legendAt_ == Qt::AlignBottom || legendAt_ == Qt::AlignTop)) {
        const QFontMetrics legendMetrics(c->legend()->font());
        int needed = 0;
        for (const Series& s : series_)
            needed += 2 * legendMetrics.height() + 20 + legendMetrics.horizontalAdvance(s.label);
        c->legend()->setAlignment(legendRight_ || needed > width() - 20 ? Qt::AlignRight : legendAt_);
    }
    if (legend_ && legendShrink_ > 0) {
        QFont font = QChartView::font();
        font.setPointSizeF(std::max(6.0, font.pointSizeF() - legendShrink_));
        c->legend()->setFont(font);
    }
    fittedPlot_ = c->plotArea();
}

void MSChart::refitLater()
{
    // The fit depends on the layout it changes: a few rounds at most for one size.
    if (refits_ >= kRefits)
        return;
    ++refits_;
    QTimer::singleShot(0, this, [this] { fitLabels(); });
}

void MSChart::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    refits_ = 0;
    fitLabels();
}

void MSChart::paintEvent(QPaintEvent* event)
{
    QChartView::paintEvent(event);
    // The chart lays itself out in steps of its own after a change; what it drew is
    // looked at once they have run.
    if (!checkPending_ && isVisible()) {
        checkPending_ = true;
        QTimer::singleShot(0, this, [this] {
            checkPending_ = false;
            checkDrawn();
        });
    }
}

void MSChart::checkDrawn()
{
    QChart* c = chart();
    if (!scene() || !c || !isVisible())
        return;
    // Laid out anew since the labels were fitted (standing labels or the legend take
    // room from the plot): fitted again to the plot as it is now.
    if (std::abs(c->plotArea().width() - fittedPlot_.width()) > 1 && refits_ < kRefits) {
        refitLater();
        return;
    }
    // What the chart drew, against what it was given to draw whole.
    QSet<QString> drawn;
    QList<std::pair<QRectF, QString>> labelsDrawn;
    const QSet<QString> labels(axisShown_.cbegin(), axisShown_.cend());
    for (const QGraphicsItem* item : scene()->items()) {
        if (!item->isVisible())
            continue;
        QString text;
        if (const auto* rich = dynamic_cast<const QGraphicsTextItem*>(item))
            text = withoutMarks(rich->toPlainText());
        else if (const auto* simple = dynamic_cast<const QGraphicsSimpleTextItem*>(item))
            text = withoutMarks(simple->text());
        else
            continue;
        drawn.insert(text);
        if (!text.isEmpty() && labels.contains(text))
            labelsDrawn.append({item->sceneBoundingRect(), text});
    }
    // A legend along the top or bottom that had to cut an entry goes down the side.
    // Down the side, a legend whose entries are still cut takes a smaller font, down
    // to a readable size.
    if (legend_ && refits_ < kRefits) {
        for (const Series& s : series_)
            if (!s.label.isEmpty() && !drawn.contains(s.label)) {
                if (!legendRight_ && c->legend()->alignment() != Qt::AlignRight)
                    legendRight_ = true;
                else if (legendShrink_ < 3)
                    ++legendShrink_;
                else
                    break;
                refitLater();
                return;
            }
    }
    if (!platform::recordingTextCuts())
        return;
    // A drawing changed since it was last judged (new figures, the legend moved or its
    // font made smaller) may not be laid out yet: looked at again after its next paint.
    const std::tuple<int, bool, int> state{draws_, legendRight_, legendShrink_};
    if (state != judged_) {
        judged_ = state;
        viewport()->update();
        return;
    }
    // Labels drawn over one another are no more read than cut ones.
    std::sort(labelsDrawn.begin(), labelsDrawn.end(),
              [](const auto& a, const auto& b) { return a.first.left() < b.first.left(); });
    for (qsizetype i = 1; i < labelsDrawn.size(); ++i) {
        const QRectF both = labelsDrawn[i].first.intersected(labelsDrawn[i - 1].first);
        if (both.width() > 1 && both.height() > 1)
            recordCut(this, labelsDrawn[i].second, QStringLiteral("axis labels overlap"));
    }
    for (const QString& label : std::as_const(axisShown_))
        if (!label.isEmpty() && !drawn.contains(label))
            recordCut(this, label, QStringLiteral("axis label cut"));
    if (legend_)
        for (const Series& s : series_)
            if (!s.label.isEmpty() && !drawn.contains(s.label))
                recordCut(this, s.label, QStringLiteral("legend entry cut"));
    for (const QString& title : {title_, categoryTitle_, valueTitle_})
        if (!title.isEmpty() && !drawn.contains(title))
            recordCut(this, title, QStringLiteral("title cut"));
}

} // namespace controls
