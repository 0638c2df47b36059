#pragma once

#include <QWidget>

#include "program/programstate.h"

class QTableWidget;

namespace velmora {

// "Näringen i siffror": the figures of the meal grid's selected row, its meal and its day. Once
// shown it refills at every Recalculate, so it follows the selected row.
class TFormsiffror : public QWidget {
    Q_OBJECT
public:
    explicit TFormsiffror(ProgramState& state, QWidget* parent = nullptr);

    // The button "Näringen i siffror": switches the filling on and shows the window.
    void ShowFigures();
    void Refresh();

private:
    ProgramState& m_state;
    Subscription m_refreshed;
    bool m_filling = false;

    QTableWidget* StringGrid1;
};

}  // namespace velmora
