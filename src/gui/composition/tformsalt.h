#pragma once

#include <QWidget>

#include "program/programstate.h"

class QPlainTextEdit;
class QProgressBar;

namespace velmora {

// "Salt (NaCl) i förhållande till behovet": the salt of the day or the average day on a 0-20 g
// scale above the bands recommended for women and men.
class TFormSalt : public QWidget {
    Q_OBJECT
public:
    TFormSalt(ProgramState& state, QWidget* parent = nullptr);

    void Refresh();

private:
    ProgramState& m_state;
    Subscription m_refreshed;

    QPlainTextEdit* Memo1;
    QProgressBar* ProgressBar1;
};

}  // namespace velmora
