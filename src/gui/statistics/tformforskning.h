#pragma once

#include <QAbstractTableModel>
#include <QWidget>

#include <set>
#include <utility>

#include "base/subscriptions.h"
#include "core/prompts.h"
#include "program/programstate.h"
#include "program/registration_ops.h"

class QListWidget;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace velmora {

// The registration sheet as a grid model: rows 1.. of the sheet, columns 1..139; the vertical
// heading carries the row numbers (the sheet's column 0). Rows are read from the sheet as the view
// paints them, so a survey of many thousand rows costs nothing to show.
class RegistrationModel : public QAbstractTableModel {
    Q_OBJECT
public:
    RegistrationModel(ProgramState& state, RegistrationState& registration, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Sheet row and column of a model index, and back.
    static int SheetRow(const QModelIndex& index) { return index.row() + 1; }
    static int SheetColumn(const QModelIndex& index) { return index.column() + 1; }
    QModelIndex IndexOf(int sheetRow, int sheetColumn) const { return index(sheetRow - 1, sheetColumn - 1); }

    void Reset();
    void RowChanged(int sheetRow);
    void RowInserted(int sheetRow);
    void RowRemoved(int sheetRow);

signals:
    // The user changed a cell (typing or a finished edit).
    void cellEdited(int sheetRow, int sheetColumn);

private:
    void FollowRowCount();

    ProgramState& m_state;
    RegistrationState& m_registration;
    int m_rows = 0;
};

// "Kostregistrering": the survey worksheet. While it is shown, foods chosen in the main window
// go to its first free row; typing grams recomputes the row half a second later.
class TFormForskning : public QWidget {
    Q_OBJECT
public:
    TFormForskning(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);
    ~TFormForskning() override;

    void ShowFromMenu();
    RegistrationModel* Model() const { return m_model; }
    RegistrationState& Registration() { return m_registration; }

    void NewCommand();
    void OpenCommand(bool newValues);
    void SaveCommand();
    void DeleteRowCommand();
    void InsertRowCommand();
    void ShowWeights(int sheetRow, const QPoint& where);

signals:
    // "Visa resultat": the summary is made; the summary window shows it.
    void summaryRequested();
    // Enter or Esc in the sheet: back to the main window's search box.
    void searchFocusRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CellEdited(int sheetRow, int sheetColumn);
    void RecomputePending();
    void FocusRow(int sheetRow);
    int CurrentSheetRow() const;

    ProgramState& m_state;
    Prompts& m_prompts;
    RegistrationState m_registration;
    RegistrationModel* m_model;
    // The rows typed into since the timer started: each is recomputed, not the current one.
    std::set<std::pair<int, int>> m_pending;
    Subscription m_reset, m_rowChanged, m_rowFilled, m_caption;

    QMenuBar* m_menu;
    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
    QPlainTextEdit* Memo3;
    QPushButton* Button4;
    QTableView* Grid1;
    QListWidget* ListBoxVikter;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QTimer* Timer1;
};

} // namespace velmora
