/*
 * Holds order lines as rows of five texts and serves them to a Qt view through the table-model
 * calls. Row and cell writes go out with model signals, so an attached view follows them. The
 * current record, -1 for none, ties the grid to the dialog: an edit through setData moves it to
 * the edited row, and Line_No then names that line. kFields is indexed by the Field values, so
 * both must keep the same order.
 */
#include "sales_orders/dgSODetailClass.h"

namespace sales_orders {

namespace {

// Field names and their widths in characters: a text longer than its field is cut, as
// the record set's variable-length fields hold no more.
constexpr std::pair<const char*, int> kFields[] = {
    {"LINE_NO", 5}, {"ITEM_NO", 30}, {"QTY", 10}, {"UOM", 10}, {"ITEM_DESCRIPTION", 80}};

} // namespace

dgSODetailClass::dgSODetailClass(QObject* parent) : QAbstractTableModel(parent) {}

// The quantity text has at most six significant digits, so the float 0.1 reads "0.1" and not its
// longer binary value.
void dgSODetailClass::Add(long lineNo, const QString& itemNo, float qty, const QString& uom,
                          const QString& description)
{
    beginInsertRows(QModelIndex(), int(records_.size()), int(records_.size()));
    Record r{QString::number(lineNo), itemNo, QString::number(double(qty)), uom, description};
    for (int f = 0; f < FieldCount; ++f)
        r[size_t(f)] = r[size_t(f)].left(kFields[f].second);
    records_.append(r);
    endInsertRows();
    current_ = 0;
}

QString dgSODetailClass::Line_No() const
{
    return field(current_, LINE_NO);
}

void dgSODetailClass::ClearRecords()
{
    if (records_.isEmpty())
        return;
    beginResetModel();
    records_.clear();
    current_ = -1;
    endResetModel();
}

// Compares line numbers as text and takes the first match. The result reflects an edit already
// made in the grid; a text that is no number gives 0 too.
float dgSODetailClass::Get_Item_Qty(long lineNo) const
{
    const QString wanted = QString::number(lineNo);
    for (const Record& r : records_)
        if (r[LINE_NO] == wanted)
            return r[QTY].toFloat();
    return 0.0f;
}

void dgSODetailClass::setCurrent(int record)
{
    current_ = record >= 0 && record < records_.size() ? record : -1;
}

QString dgSODetailClass::field(int record, Field f) const
{
    if (record < 0 || record >= records_.size())
        return QString();
    return records_.at(record)[size_t(f)];
}

// Unlike setData this neither cuts the text nor moves the current record, but it still signals the
// change so the view repaints the cell.
void dgSODetailClass::restore(int record, Field f, const QString& text)
{
    if (record < 0 || record >= records_.size())
        return;
    records_[record][size_t(f)] = text;
    emit dataChanged(index(record, f), index(record, f));
}

int dgSODetailClass::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(records_.size());
}

int dgSODetailClass::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FieldCount;
}

QVariant dgSODetailClass::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return field(index.row(), Field(index.column()));
}

QVariant dgSODetailClass::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal && section >= 0 && section < FieldCount)
        return QString::fromLatin1(kFields[section].first);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags dgSODetailClass::flags(const QModelIndex& index) const
{
    // Which cells may be edited is the grid's before-edit rule, asked at each edit.
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool dgSODetailClass::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // Set before the signal, so a listener to dataChanged already gets the edited line from
    // Line_No.
    current_ = index.row();
    records_[index.row()][size_t(index.column())] = value.toString().left(kFields[index.column()].second);
    emit dataChanged(index, index);
    return true;
}

} // namespace sales_orders
