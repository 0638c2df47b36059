#pragma once

#include <QWidget>

#include "core/prompts.h"
#include "program/diabetes_ops.h"
#include "program/programstate.h"

class QTableWidget;

namespace velmora {

class QueuedMessages;

// A day's log of the calculation: clock time and value, 20 rows, the current day's entries. It
// shows the day the main window is on after every recalculation (a change of day, a load, a new
// calculation).
class LogWindow : public QWidget {
    Q_OBJECT
public:
    LogWindow(ProgramState& state, Prompts& prompts, LogKind kind, const QString& valueHeading, QWidget* parent);

    void Refresh();

signals:
    void logChanged();

private:
    ProgramState& m_state;
    QueuedMessages* m_messages;
    LogKind m_kind;
    Subscription m_refreshed;
    Subscription m_cleared;
    bool m_filling = false;

protected:
    QTableWidget* StringGrid1;
};

// "Blodsocker": the blood-glucose readings of the current day; the day view draws them.
class TFormGlukos : public LogWindow {
    Q_OBJECT
public:
    TFormGlukos(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);
};

// "Insulin": the insulin doses taken on the current day.
class TFormInsulin : public LogWindow {
    Q_OBJECT
public:
    TFormInsulin(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);
};

}  // namespace velmora
