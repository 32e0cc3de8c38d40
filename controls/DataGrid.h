#pragma once
// A grid bound to a data source: a caption above a table of the source's records, whose
// cells are edited in place. Before a cell enters editing BeforeColEdit asks whether the
// edit may begin (the handler sets `cancel`); once the edit has been written to the source
// AfterColEdit tells the column. The source is any table model; binding it anew shows its
// current records.

#include <QTableView>
#include <QWidget>

class QAbstractItemModel;
class QLabel;

namespace controls {

class DataGridView;

class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setDataSource(QAbstractItemModel* source);
    QAbstractItemModel* dataSource() const;

    QString Caption() const;
    void setCaption(const QString& text);

    // The current record (row) and column; -1 when none.
    int Row() const;
    int Col() const;

    // Width of a column in twips.
    void setColumnWidthTwips(int col, double twips);

    // Starts editing the cell as a user's key would (the veto applies).
    bool editCell(int row, int col);

    QTableView* view() const;

signals:
    void BeforeColEdit(int colIndex, bool& cancel);
    void AfterColEdit(int colIndex);

private:
    QLabel* caption_;
    DataGridView* view_;
};

} // namespace controls
