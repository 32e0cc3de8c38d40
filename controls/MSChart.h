#pragma once
// A chart over Qt Charts with the members the screens set: the chart type (1 a
// two-dimensional bar chart, 3 a two-dimensional line chart), a data table of rows ×
// series with a label per row and per series, stacking, the legend and its place, the
// series colours, the plot's back colour, the axis titles and the title font. The table
// is plain data: tests read it without drawing. A title font the machine does not have
// falls back to the default family, keeping size, weight and colour.

#include "controls/Control.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>
#include <tuple>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QChartView>

namespace controls {

class MSChart : public QChartView, public ControlBase {
    Q_OBJECT
public:
    static constexpr int VtChChartType2dBar = 1;
    static constexpr int VtChChartType2dLine = 3;

    explicit MSChart(QWidget* parent = nullptr);

    int chartType() const { return type_; }
    void setChartType(int type);

    int RowCount() const { return int(labels_.size()); }
    void setRowCount(int rows);
    int ColumnCount() const { return int(series_.size()); }
    void setColumnCount(int columns);

    bool Stacking() const { return stacking_; }
    void setStacking(bool on);
    bool ShowLegend() const { return legend_; }
    void setShowLegend(bool on);
    // Qt::AlignBottom, Qt::AlignTop, Qt::AlignLeft or Qt::AlignRight.
    Qt::Alignment legendLocation() const { return legendAt_; }
    void setLegendLocation(Qt::Alignment where);

    // Rows and columns count from 1, as the screens count them.
    QString RowLabel(int row) const { return labels_.value(row - 1); }
    void setRowLabel(int row, const QString& label);
    QString ColumnLabel(int column) const;
    void setColumnLabel(int column, const QString& label);
    QColor seriesColor(int column) const;
    void setSeriesColor(int column, const QColor& colour);
    double Data(int row, int column) const;
    void setData(int row, int column, double value);
    // A whole table at once: column 0 the row labels, the others one series each.
    void setChartData(const QList<QVariantList>& table);

    QColor plotBackColor() const { return plotBack_; }
    void setPlotBackColor(const QColor& colour);
    void setAxisTitles(const QString& categories, const QString& values);
    QString categoryAxisTitle() const { return categoryTitle_; }
    QString valueAxisTitle() const { return valueTitle_; }
    void setTitleText(const QString& title);
    QString titleText() const { return title_; }
    // Family, weight, underline, size and colour; an unknown family falls back.
    void setTitleFont(const QString& family, bool bold, bool underline, double size, const QColor& colour);
    QFont titleFont() const { return titleFont_; }
    QColor titleColor() const { return titleColour_; }

    // How often the chart was drawn (each change draws it again).
    int drawCount() const { return draws_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Series {
        QString label;
        QColor colour;
        QList<double> values;
    };
    void redraw();
    // Turns, thins or abbreviates the category labels and places the legend so that
    // what the chart shows of them is whole at its present size.
    void fitLabels();
    void refitLater();
    // Whether the chart drew its labels, legend and titles whole: fits them again where
    // it did not, and notes what stays cut for the tests.
    void checkDrawn();
    static constexpr int kRefits = 8;

    int type_ = VtChChartType2dBar;
    QStringList labels_;
    QList<Series> series_;
    bool stacking_ = false;
    bool legend_ = false;
    Qt::Alignment legendAt_ = Qt::AlignBottom;
    QColor plotBack_;
    QString categoryTitle_;
    QString valueTitle_;
    QString title_;
    QFont titleFont_;
    QColor titleColour_;
    int draws_ = 0;
    QBarCategoryAxis* categories_ = nullptr; // owned by the chart
    QStringList axisShown_;                            // the labels as the axis shows them
    QRectF fittedPlot_;                                // the plot the labels were fitted to
    bool legendRight_ = false;                         // the legend did not fit along the chart
    int legendShrink_ = 0;                             // points the legend's font gave up
    int refits_ = 0;
    bool checkPending_ = false;
    // The chart's build and legend placing when its drawing was last judged: a drawing
    // just changed is judged only once the chart has drawn the change.
    std::tuple<int, bool, int> judged_{-1, false, 0};
};

} // namespace controls
