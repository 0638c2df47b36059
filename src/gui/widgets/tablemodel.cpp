/*
 * Serves one database table to a Qt view in batches of kBatch rows. More rows are read as the view
 * asks through canFetchMore/fetchMore, or when a lookup jumps ahead. m_total holds the table's row
 * count and m_rows the read prefix; Reload discards both and reads the first batch. Edits go
 * through StoreRow, then either refresh one row in place or reload when the record's position
 * changed.
 */
#include "widgets/tablemodel.h"

#include <algorithm>

#include "widgets/text.h"

namespace velmora {

TableModel::TableModel(Database& db, const TableDef& def, QObject* parent)
    : QAbstractTableModel(parent), m_db(db), m_def(def)
{
    // Headers default to the field names; SetColumnTitles replaces them.
    for (const FieldDef& field : m_def.fields) m_titles << Q(field.name);
    Reload();
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_def.fields.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    // The edit role returns the same text, so an editor opens with the shown value.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return Text(index.row(), index.column());
}

QString TableModel::Text(int row, int column) const
{
    // A row not read yet, or any index out of range, gives empty text.
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || column < 0 || column >= columnCount()) return {};
    const auto& field = m_rows[static_cast<std::size_t>(row)].fields[static_cast<std::size_t>(column)];
    return field ? Q(*field) : QString();
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    // Row headers are 1-based row numbers.
    if (orientation == Qt::Vertical) return section + 1;
    return section >= 0 && section < m_titles.size() ? m_titles[section] : QVariant();
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (m_editable) flags |= Qt::ItemIsEditable;
    return flags;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_editable) return false;
    const QString text = value.toString();
    // An unchanged text is not written and reports no change to the view.
    if (text == Text(index.row(), index.column())) return false;
    TableRow& row = m_rows[static_cast<std::size_t>(index.row())];
    if (Status status = StoreRow(m_db, m_def, row.id, index.column(), S(text)); !status) {
        emit editRefused(Q(status.message));
        return false;
    }
    // Show the stored form (a number as the table reads it, a text cut to its capacity). An edit of
    // the ordering field can move the record: then the rows are read anew.
    const long long id = row.id;
    const int keyField = KeyFieldPosition(m_def);
    // Announces the edited text when the key field itself was edited, else the row's key as read
    // before the refresh.
    const QString key = keyField == index.column() ? text : Text(index.row(), keyField);
    const int position = velmora::RowOfId(m_db, m_def, m_indexName, id);
    std::vector<TableRow> fresh = position >= 0 ? ListRows(m_db, m_def, m_indexName, position, 1) : std::vector<TableRow>{};
    // Refreshed in place only while the record still sits at the same row. Otherwise the model is
    // reloaded and read at least as far as before, and up to the record's new row.
    if (position == index.row() && !fresh.empty() && fresh.front().id == id) {
        row = std::move(fresh.front());
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    } else {
        const int loaded = static_cast<int>(m_rows.size());
        Reload();
        EnsureRows(std::max(loaded, position + 1));
    }
    emit recordStored(key);
    return true;
}

bool TableModel::canFetchMore(const QModelIndex& parent) const
{
    // More can be fetched while fewer rows are read than the table counted.
    return !parent.isValid() && static_cast<int>(m_rows.size()) < m_total;
}

void TableModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid()) return;
    EnsureRows(static_cast<int>(m_rows.size()) + kBatch);
}

void TableModel::EnsureRows(int rows)
{
    rows = std::min(rows, m_total);
    const int loaded = static_cast<int>(m_rows.size());
    if (rows <= loaded) return;
    // Whole batches, so that scrolling reads in steps of the same size.
    const int wanted = std::min(m_total, ((rows + kBatch - 1) / kBatch) * kBatch);
    std::vector<TableRow> more = ListRows(m_db, m_def, m_indexName, loaded, wanted - loaded);
    // An empty read inserts nothing, so no empty range is announced to the view.
    if (more.empty()) return;
    beginInsertRows({}, loaded, loaded + static_cast<int>(more.size()) - 1);
    std::move(more.begin(), more.end(), std::back_inserter(m_rows));
    endInsertRows();
}

void TableModel::SetIndex(const std::string& indexName)
{
    m_indexName = indexName;
    Reload();
}

void TableModel::Reload()
{
    beginResetModel();
    m_total = CountRows(m_db, m_def);
    m_rows = ListRows(m_db, m_def, m_indexName, 0, kBatch);
    endResetModel();
}

void TableModel::SetColumnTitles(const QStringList& titles)
{
    m_titles = titles;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int TableModel::RowOfNearest(const std::string& key)
{
    const int row = velmora::RowOfNearest(m_db, m_def, m_indexName, key);
    if (row >= 0) EnsureRows(row + 1);
    return row;
}

int TableModel::RowOfId(long long id)
{
    const int row = velmora::RowOfId(m_db, m_def, m_indexName, id);
    // Reads only when the row lies beyond the part already read.
    if (row >= 0 && row >= static_cast<int>(m_rows.size())) EnsureRows(row + 1);
    return row;
}

long long TableModel::IdOfRow(int row) const
{
    return row >= 0 && row < static_cast<int>(m_rows.size()) ? m_rows[static_cast<std::size_t>(row)].id : -1;
}

int TableModel::LastRow()
{
    // Reads every remaining row, which can be many batches on a large table.
    EnsureRows(m_total);
    return static_cast<int>(m_rows.size()) - 1;
}

Status TableModel::DeleteRecord(int row)
{
    const long long id = IdOfRow(row);
    if (id < 0) return Status::Error("Ingen rad är vald.");
    Status status = DeleteRow(m_db, m_def, id);
    if (!status) return status;
    // The row leaves the read part only after the database deletion succeeded. m_total drops by
    // one, so canFetchMore stays consistent.
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    --m_total;
    endRemoveRows();
    return Status::Ok();
}

}  // namespace velmora
