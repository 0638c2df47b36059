#pragma once

#include <QWidget>

#include <map>

#include "core/nutrients.h"
#include "core/prompts.h"
#include "program/programstate.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velmora {

// "Val av näringämnen": which nutrients the result views, the charts and the statistics count.
class Tformnvval : public QWidget {
    Q_OBJECT
public:
    Tformnvval(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);

    // Ticks the boxes of the selection in force and shows the window.
    void ShowFromMenu();
    // The set the boxes tick.
    NutrientSelection Ticked() const;
    QCheckBox* Box(int slot) const;

protected:
    // Closing the window applies the ticked set, as "OK" does.
    void closeEvent(QCloseEvent* event) override;

private:
    void Tick(const NutrientSelection& selection);
    void Apply();

    ProgramState& m_state;
    Prompts& m_prompts;
    std::map<int, QCheckBox*> m_boxes;

    QLabel* Label1;
    QLabel* Label2;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
};

}  // namespace velmora
