#pragma once
// The lines of one duplicated order as the duplication dialog's line grid shows them: an
// in-memory record set of five text fields (line, item, quantity, unit, description) and
// the keys of the order they belong to. The grid edits its cells in place; the dialog
// sends a changed quantity to the server.

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

#include <array>

namespace sales_orders {

class dgSODetailClass : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Field { LINE_NO, ITEM_NO, QTY, UOM, ITEM_DESCRIPTION, FieldCount };

    explicit dgSODetailClass(QObject* parent = nullptr);

    QString Client() const { return client_; }
    void setClient(const QString& text) { client_ = text; }
    QString Customer() const { return customer_; }
    void setCustomer(const QString& text) { customer_ = text; }
    QString Order_No() const { return orderNo_; }
    void setOrder_No(const QString& text) { orderNo_ = text; }

    // Appends one record (the quantity kept as its text) and moves to the first.
    void Add(long lineNo, const QString& itemNo, float qty, const QString& uom, const QString& description);
    // The LINE_NO of the current record, as text (empty without one).
    QString Line_No() const;
    void ClearRecords();
    // QTY of the record with this line number; 0 when there is none.
    float Get_Item_Qty(long lineNo) const;

    int RecordCount() const { return int(records_.size()); }
    int current() const { return current_; }
    void setCurrent(int record);
    QString field(int record, Field f) const;
    // Puts a text back into a cell without it counting as an edit.
    void restore(int record, Field f, const QString& text);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    using Record = std::array<QString, FieldCount>;
    QVector<Record> records_;
    int current_ = -1;
    QString client_, customer_, orderNo_;
};

} // namespace sales_orders
