#pragma once

#include <QWidget>

#include "program/programstate.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace velmora {

// "Näring per kg kroppsvikt": the selected row, the meal, the day and the average day per kilogram
// of body weight. It fills only once it has been opened.
class TFormNvPerKg : public QWidget {
    Q_OBJECT
public:
    TFormNvPerKg(ProgramState& state, QWidget* parent = nullptr);

    // The main window's button: starts the filling and shows the window.
    void ShowWindow();
    void Refresh();

private:
    ProgramState& m_state;
    Subscription m_refreshed;
    bool m_opened = false;

    QLabel* Labelkg;
    QLineEdit* Editkg;
    QTableWidget* StringGrid1;
};

}  // namespace velmora
