/*
 * Wires the seven composition windows to the main window. Each is created once as a child of it,
 * closes on Escape, and opens when the ResultCharts analysisRequested signal names its button.
 * Most windows are refreshed and then shown, while the per-kg and energy circle windows open
 * through their own ShowWindow. The food-group window also reports its raw-foods toggle, which
 * adds or removes a star on its button's caption.
 */
#include "composition/compositionwindows.h"

#include <QPushButton>

#include "composition/tformenergicirkel.h"
#include "composition/tformfettstapel.h"
#include "composition/tformgramtotal.h"
#include "composition/tformlivsmedelsgrupper.h"
#include "composition/tformnvper100g.h"
#include "composition/tformnvperkg.h"
#include "composition/tformsalt.h"
#include "mainwindow/resultcharts.h"
#include "mainwindow/tform1.h"
#include "widgets/controls.h"
#include "widgets/keyboard.h"

namespace velmora {

void InstallCompositionWindows(TForm1& main)
{
    ProgramState& state = main.State();
    auto* gramTotal = new TFormGramTotal(state, &main);
    auto* foodGroups = new TFormLivsmedelsgrupper(state, &main);
    auto* per100g = new TFormNvPer100g(state, main.prompts(), &main);
    auto* perKg = new TFormNvPerKg(state, &main);
    auto* salt = new TFormSalt(state, &main);
    auto* fat = new TFormFettStapel(state, &main);
    auto* energyCircle = new TFormEnergiCirkel(state, &main);
    // Escape closes any of the seven windows.
    for (QWidget* window : std::initializer_list<QWidget*>{gramTotal, foodGroups, per100g, perKg, salt, fat, energyCircle}) {
        CloseOnEscape(window);
    }

    ResultCharts* charts = main.Charts();
    for (const char* name : {"ButtonGram", "ButtonLivsGrupper", "ButtonNv100g", "ButtonNvPerKg", "ButtonSalt",
                             "ButtonFett", "ButtonEnergiCirkel"}) {
        // A name not found among the chart panel's children is skipped.
        if (auto* button = charts->findChild<QPushButton*>(name)) button->setEnabled(true);
    }
    // The food-group window gets its button shown: its sums are kept in any case.
    auto* foodGroupsButton = charts->findChild<QPushButton*>("ButtonLivsGrupper");
    if (foodGroupsButton) foodGroupsButton->setVisible(true);
    QObject::connect(foodGroups, &TFormLivsmedelsgrupper::onlyRawFoodsToggled, foodGroupsButton,
                     [foodGroupsButton](bool checked) {
                         // The star marks "raw foods only" on the caption of the language in force.
                         QString caption = foodGroupsButton->text();
                         // An earlier star is removed before deciding, so toggles never stack
                         // stars: "X *" unchecked gives "X", and checked again gives "X *".
                         if (caption.endsWith(" *")) caption.chop(2);
                         foodGroupsButton->setText(checked ? caption + " *" : caption);
                     });

    // Dispatches on the button's object name; an unknown name opens nothing.
    QObject::connect(charts, &ResultCharts::analysisRequested, &main, [=](const QString& button) {
        if (button == "ButtonGram") {
            gramTotal->Refresh();
            ShowFromMenu(gramTotal);
        } else if (button == "ButtonLivsGrupper") {
            foodGroups->Refresh();
            ShowFromMenu(foodGroups);
        } else if (button == "ButtonNv100g") {
            per100g->Refresh();
            ShowFromMenu(per100g);
        } else if (button == "ButtonNvPerKg") {
            // The per-kg window is shown through its own ShowWindow rather than a refresh followed
            // by ShowFromMenu.
            perKg->ShowWindow();
        } else if (button == "ButtonSalt") {
            salt->Refresh();
            ShowFromMenu(salt);
        } else if (button == "ButtonFett") {
            fat->Refresh();
            ShowFromMenu(fat);
        } else if (button == "ButtonEnergiCirkel") {
            // ShowWindow marks the circle as opened, so from then on every result-chart refresh
            // redraws it.
            energyCircle->ShowWindow();
        }
    });
}

}  // namespace velmora
