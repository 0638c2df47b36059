/*
 * Creates the five diabetes windows as children of the main window, makes each one close on
 * Escape, and turns on the two chart buttons in the main window that open them. The day view
 * receives the factor, glucose and insulin windows so that its own controls can show them.
 */
#include "diabetes/diabeteswindows.h"

#include <QPushButton>

#include "diabetes/tformdygn.h"
#include "diabetes/tformkolhkvot.h"
#include "diabetes/tformkolhydratrakning.h"
#include "diabetes/tformloggar.h"
#include "mainwindow/resultcharts.h"
#include "mainwindow/tform1.h"
#include "widgets/controls.h"
#include "widgets/keyboard.h"

namespace velmora {

void InstallDiabetesWindows(TForm1& main)
{
    ProgramState& state = main.State();
    Prompts& prompts = main.prompts();
    auto* counting = new TFormKolhydratrakning(state, prompts, &main);
    auto* factors = new TFormKolhkvot(state, prompts, &main);
    auto* glucose = new TFormGlukos(state, prompts, &main);
    auto* insulin = new TFormInsulin(state, prompts, &main);
    auto* dayView = new TFormDygn(state, factors, glucose, insulin, &main);
    for (QWidget* window : std::initializer_list<QWidget*>{counting, factors, glucose, insulin, dayView}) {
        CloseOnEscape(window);
    }

    ResultCharts* charts = main.Charts();
    // Both buttons are looked up by object name in the charts widget, then enabled and shown.
    for (const char* name : {"Button8", "ButtonInsulin"}) {
        auto* button = charts->findChild<QPushButton*>(name);
        button->setEnabled(true);
        button->setVisible(true);
    }
    // The day view is the connection's context, so the connection ends with it. "Button8"
    // refreshes and shows the day view; "ButtonInsulin" refreshes carbohydrate counting before
    // showing it.
    QObject::connect(charts, &ResultCharts::analysisRequested, dayView, [counting, dayView](const QString& button) {
        if (button == "Button8") dayView->ShowFromButton();
        if (button == "ButtonInsulin") {
            counting->Refresh();
            ShowFromMenu(counting);
        }
    });
}

}  // namespace velmora
