#pragma once

#include <QWidget>

#include "core/prompts.h"
#include "figures/per100g.h"
#include "program/programstate.h"

class QChartView;
class QCheckBox;
class QListWidget;
class QPieSeries;

namespace velmora {

// "Näring per 100 g": two foods side by side per 100 g, each with its energy split.
class TFormVisaNv : public QWidget {
    Q_OBJECT
public:
    TFormVisaNv(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);

    // The food list's "Visa näringen per 100g": the food goes into the panes and the window shows.
    void ShowFood(const std::string& code);
    // A click in the main window or its food list closes the window while the box asks for it.
    void MainWindowClicked();
    const Per100gView& View() const { return m_view; }

private:
    void Redraw();
    void FillPie(QPieSeries* series, const Per100gPane& pane);

    ProgramState& m_state;
    Prompts& m_prompts;
    Per100gView m_view;

    QListWidget* ListBoxVisaNv;
    QListWidget* ListBoxVisaNv1;
    QChartView* ChartEnergi;
    QChartView* ChartEnergi2;
    QPieSeries* PieSeries1 = nullptr;
    QPieSeries* PieSeries2 = nullptr;
    QCheckBox* CheckBoxVisaAllaNv;
    QCheckBox* CheckBoxLatsta;
    QCheckBox* CheckBoxStayOnTop;
};

}  // namespace velmora
