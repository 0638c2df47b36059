#pragma once

#include <QWidget>

#include "core/prompts.h"
#include "foodtables/tablelocks.h"
#include "program/programstate.h"

class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace velmora {

class QueuedMessages;
class TableModel;

// What the table windows of the food tables share: the whole table in a grid, read-only until the
// unlock button has been passed, the two orders, and Ctrl+Delete for the selected food.
class FoodTableWindow : public QWidget {
    Q_OBJECT
public:
    FoodTableWindow(ProgramState& state, Prompts& prompts, FoodSource source, QWidget* parent);

    void ShowFromMenu();
    TableModel* Model() const { return m_model; }
    // The code of the selected row, empty when none is selected.
    std::string SelectedCode() const;
    void SelectRow(int row);

protected:
    // Set up by the windows: the unlock button's caption, the editing instructions and the row under
    // the grid that takes their own buttons.
    void SetTexts(const QString& unlockCaption, const QStringList& instructions);
    QHBoxLayout* ButtonRow() const { return m_buttonRow; }
    virtual void Unlocked() {}
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    ProgramState& m_state;
    Prompts& m_prompts;
    QueuedMessages* m_messages;
    FoodSource m_source;
    TableModel* m_model;

    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QTableView* DBISAMDBGrid1;
    QPushButton* Button1;
    QPlainTextEdit* Memo1;

private:
    void Unlock();
    void Order(const std::string& indexName);
    void AskDelete();

    QHBoxLayout* m_buttonRow;
    bool m_shown = false;
};

}  // namespace velmora
