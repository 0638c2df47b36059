#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

#include "foodtables/tablerows.h"

namespace velmora {

// One table of the data folder's database as an editable grid model: rows are read in batches as
// the view scrolls, every edit and deletion goes through the model library and is written at once.
// A refused edit leaves the table as it was and is announced with its reason.
class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TableModel(Database& db, const TableDef& def, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // The order of the rows: "" by the primary index, "livsmedel" by name. Reads the table anew.
    void SetIndex(const std::string& indexName);
    const std::string& IndexName() const { return m_indexName; }
    // Reads the table anew (after changes made elsewhere).
    void Reload();
    void SetEditable(bool editable) { m_editable = editable; }
    bool Editable() const { return m_editable; }
    void SetColumnTitles(const QStringList& titles);

    // The row of the first record whose key of the current index equals or follows the text (the last
    // row when all sort before it); -1 for an empty table. The rows up to it are read.
    int RowOfNearest(const std::string& key);
    // The row of a record, -1 when it is gone; the rows up to it are read.
    int RowOfId(long long id);
    long long IdOfRow(int row) const;
    // The last row, all rows read; -1 for an empty table.
    int LastRow();
    int TotalRows() const { return m_total; }
    // A field of a read row, as the table holds it.
    QString Text(int row, int column) const;
    Status DeleteRecord(int row);

    static constexpr int kBatch = 200;

signals:
    void editRefused(const QString& message);
    // An edit was written into the record with this key (its code, after the edit).
    void recordStored(const QString& key);

private:
    void EnsureRows(int rows);

    Database& m_db;
    const TableDef& m_def;
    std::string m_indexName;
    int m_total = 0;
    std::vector<TableRow> m_rows;
    QStringList m_titles;
    bool m_editable = false;
};

}  // namespace velmora
