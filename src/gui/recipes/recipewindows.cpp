#include "recipes/recipewindows.h"

#include <QAction>
#include <QMenu>

#include <memory>

#include "mainwindow/foodpicker.h"
#include "mainwindow/tform1.h"
#include "program/recipe_ops.h"
#include "recipes/tformkokbok.h"
#include "recipes/tformrecept.h"
#include "recipes/tformrecepttab.h"
#include "widgets/keyboard.h"

namespace velmora {

void InstallRecipeWindows(TForm1& main)
{
    ProgramState& state = main.State();
    Prompts& prompts = main.prompts();
    auto* own = new TFormReceptTab(state, prompts, &main);
    auto* general = new TFormReceptTab2(state, prompts, &main);
    auto* large = new TFormReceptTabStor(state, prompts, &main);
    auto* editor = new TFormRecept(state, prompts, &main);
    for (QWidget* window : std::initializer_list<QWidget*>{own, general, large, editor})
        CloseOnEscape(window);
    auto* cookbook = new TFormKokbok(state, &main, &main);
    cookbook->SetLargeTable(large);
    FoodPicker* foods = main.Picker();
    cookbook->SetFoodMenu(foods->findChild<QMenu*>("PopupMenu1"));
    cookbook->SetFoodListFollower([foods] { foods->redrawFromState(); });

    // The menu commands of the recipe windows are shown: the cookbook reaches only the own register.
    auto enable = [&main](const char* name, auto run, bool show) {
        QAction* action = main.Action(name);
        if (!action) return;
        action->setEnabled(true);
        if (show) action->setVisible(true);
        QObject::connect(action, &QAction::triggered, &main, run);
    };
    enable(
        "Kokbok2", [cookbook] { cookbook->ShowFromMenu(); }, true);
    enable(
        "Receptregister1", [own] { own->ShowFromMenu(); }, true);
    enable(
        "Receptregister2", [general] { general->ShowFromMenu(); }, true);
    enable(
        "Recept1", [editor] { editor->ShowFromMenu(); }, true);
    enable(
        "Lgguppettreceptiartikelregistret1", [&state, &prompts] { MealToOwnFood(state, prompts); }, false);
    enable(
        "Divideranerettrecept1", [&state, &prompts] { DivideMeal(state, prompts); }, false);
    enable(
        "Hmtaettrecepttilldennamltid1", [&state, &prompts] { AppendMealFile(state, prompts); }, true);

    // The items shown now take access letters too.
    for (const char* menu : {"Arkiv1", "Livsmedelstabell1"}) {
        if (QAction* action = main.Action(menu); action && action->menu())
            AssignAccessLetters(action->menu());
    }

    // A save or a delete empties the food list, which then shows the registers as they are now.
    // The subscription lives as long as the connection that holds it, that is as long as the window.
    FoodPicker* picker = main.Picker();
    auto registersChanged = std::make_shared<Subscription>(
        state.views.recipeRegistersChanged.Subscribe([picker] { picker->redrawFromState(); }));
    QObject::connect(own, &QObject::destroyed, own, [registersChanged] {});
}

} // namespace velmora
