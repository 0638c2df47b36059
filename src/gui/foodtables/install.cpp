/*
 * Creates the food-table windows, the food editor and the standard-weights window, all with the
 * main window as parent. Each table window is tied to the menu action of its name, which is
 * enabled only when found. Escape closes the windows. The food list's edit and standard-weights
 * commands open the editor or the weights window for the chosen code.
 */
#include "foodtables/install.h"

#include <QAction>
#include <QPushButton>

#include "foodtables/tformandranv.h"
#include "foodtables/tformegna.h"
#include "mainwindow/foodpicker.h"
#include "mainwindow/tform1.h"
#include "widgets/keyboard.h"
#include "widgets/text.h"

namespace velmora {

void InstallFoodTableWindows(TForm1& main)
{
    ProgramState& state = main.State();
    Prompts& prompts = main.prompts();
    auto* own = new TFormEgna(state, prompts, &main);
    auto* manufacturers = new TFormFabrikant(state, prompts, &main);
    auto* products = new TFormDabas(state, prompts, &main);
    auto* national = new TFormTab(state, prompts, &main);
    auto* editFood = new TFormAndraNv(state, prompts, &main);
    auto* weights = new TForm2(state, prompts, &main);

    // An action missing from the main window stays unconnected, and its table window cannot be
    // opened from that menu.
    auto open = [&main](const char* name, FoodTableWindow* window) {
        if (QAction* action = main.Action(name)) {
            action->setEnabled(true);
            QObject::connect(action, &QAction::triggered, window, &FoodTableWindow::ShowFromMenu);
        }
    };
    open("Egna1", own);
    open("Fabrikanter1", manufacturers);
    open("Dabas1", products);
    open("Livsmedelsverket1", national);
    for (QWidget* window : std::initializer_list<QWidget*>{own, manufacturers, products, national, weights}) {
        CloseOnEscape(window);
    }
    // The food editor's CloseOnEscape also receives its "ButtonAvbryt" button.
    CloseOnEscape(editFood, editFood->findChild<QPushButton*>("ButtonAvbryt"));

    FoodPicker* picker = main.Picker();
    // These two food-list actions are looked up by object name and enabled only where found.
    for (const char* name : {"ndrailivsmedelstabellen1", "S1"}) {
        if (auto* action = picker->findChild<QAction*>(name)) action->setEnabled(true);
    }
    QObject::connect(picker, &FoodPicker::editFoodRequested, editFood,
                     [editFood](const QString& code) {
                         // An empty code, when no food is chosen, opens nothing.
                         if (!code.isEmpty()) editFood->ShowFood(S(code));
                     });
    QObject::connect(picker, &FoodPicker::standardWeightsRequested, weights,
                     [weights](const QString& code) {
                         if (!code.isEmpty()) weights->ShowFood(S(code));
                     });
}

}  // namespace velmora
