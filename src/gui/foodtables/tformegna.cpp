/*
 * Builds the four food-table windows on FoodTableWindow, each naming its FoodSource and giving its
 * own title, caption, help lines and extra buttons. The object names set here are the ones the
 * guide's lookup matches, so F1 in each window opens its own guide page. The own-foods window
 * keeps its "Klar" button hidden until Unlocked runs. The national-table window adds copying the
 * selected food into the own foods, and a name search that first switches the grid to the
 * "livsmedel" index.
 */
#include "foodtables/tformegna.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "foodtables/ownfoods.h"
#include "program/tables_ops.h"
#include "widgets/controls.h"
#include "widgets/tablemodel.h"

namespace velmora {
namespace {

QPushButton* AddButton(QHBoxLayout* row, const char* name, const QString& caption, QWidget* parent)
{
    // The window is the parent and so owns the button; the object name lets the button be found by
    // name.
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    row->addWidget(button);
    return button;
}

}  // namespace

TFormEgna::TFormEgna(ProgramState& state, Prompts& prompts, QWidget* parent)
    : FoodTableWindow(state, prompts, FoodSource::Egna, parent)
{
    // GuideTargetFor matches this exact name against its "FormEgna" entry, so renaming the window
    // breaks the F1 link to its guide page.
    setObjectName("FormEgna");
    setWindowTitle("Egna livsmedel, näring per 100g");
    SetTexts("Ändra i &egna tabellen.",
             {"När du ändrat på en rad ska du klicka på raden ovan eller under den ",
              "du ändrat i för att ändringen ska sparas permanent.", "",
              "CTRL+Delete tar bort markerat livsmedel."});
    ButtonKlar = AddButton(ButtonRow(), "ButtonKlar", "&Klar", this);
    // Kept hidden until Unlocked shows it, so Klar cannot be used before the table is unlocked.
    ButtonKlar->hide();
    ButtonSlutet = AddButton(ButtonRow(), "ButtonSlutet", "End of &table", this);
    connect(ButtonKlar, &QPushButton::clicked, this, [this] { OwnFoodsReady(m_state, m_prompts); });
    // Jumps to the model's last row, wherever the current sort puts it.
    connect(ButtonSlutet, &QPushButton::clicked, this, [this] { SelectRow(m_model->LastRow()); });
}

void TFormEgna::Unlocked() { ButtonKlar->show(); }

TFormFabrikant::TFormFabrikant(ProgramState& state, Prompts& prompts, QWidget* parent)
    : FoodTableWindow(state, prompts, FoodSource::Fabrikant, parent)
{
    setObjectName("FormFabrikant");
    setWindowTitle("Fabrikanter, näring per 100g");
    SetTexts("Ändra i &fabrikanttabellen.",
             {"När du ändrat på en rad ska du klicka på raden ovan eller under den du ändrat i",
              "för att ändringen ska sparas permanent.",
              "Du måste starta om programmet för att ändringar ska träda i kraft."});
}

TFormDabas::TFormDabas(ProgramState& state, Prompts& prompts, QWidget* parent)
    : FoodTableWindow(state, prompts, FoodSource::Dabas, parent)
{
    setObjectName("FormDabas");
    setWindowTitle("Commercial product, zidovid values per 100g");
    SetTexts("Ändra i &DABAS-tabellen",
             {"När du ändrat på en rad ska du klicka på raden ovan för att ändringen ska sparas."});
    auto* memo = MakeMemo("Memo2",
                          "DABAS tabellen kommer från fabrikanterna. Kvaliteten på uppgifterna varierar. \n"
                          "I DABAS finns ofta endast värden på kcal, kJ, protein, fett och kolhydrat med.",
                          this);
    // Puts the memo second in the vertical layout, under the window's first widget and above the
    // rest.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, memo);
}

TFormTab::TFormTab(ProgramState& state, Prompts& prompts, QWidget* parent)
    : FoodTableWindow(state, prompts, FoodSource::Nalvex100, parent)
{
    setObjectName("FormTab");
    setWindowTitle("Näring per 100 gram");
    SetTexts("Ä&ndra i livsmedelstabellen.",
             {"Efter ändring ska du klicka på en annan rad för att ändringen ska sparas.",
              "Ändringen träder i kraft nästa gång programmet startas."});
    Button2 = AddButton(ButtonRow(), "Button2", "&Kopiera livsmedel till Egna-tabellen", this);
    Button3 = AddButton(ButtonRow(), "Button3", "Alfa&sökning", this);
    connect(Button2, &QPushButton::clicked, this, &TFormTab::CopyToOwnFoods);
    connect(Button3, &QPushButton::clicked, this, &TFormTab::SearchByName);
}

void TFormTab::CopyToOwnFoods()
{
    const std::string code = SelectedCode();
    // An empty code means no row is selected, so nothing is copied.
    if (code.empty()) return;
    CopyFoodToOwnFoods(m_state.foodTables, code, m_prompts, m_state.texts);
}

void TFormTab::SearchByName()
{
    // The index is changed only when it differs, so a search in an already name-sorted grid keeps
    // its place; RowOfNearest searches that index.
    SpeedButton2->setChecked(true);
    if (m_model->IndexName() != "livsmedel") m_model->SetIndex("livsmedel");
    auto typed = m_prompts.input(m_state.texts.alphabeticSearch, m_state.texts.searchWordEnter, "");
    // A cancelled prompt returns no value and leaves the selection unchanged.
    if (!typed) return;
    SelectRow(m_model->RowOfNearest(*typed));
    DBISAMDBGrid1->setFocus();
}

}  // namespace velmora
