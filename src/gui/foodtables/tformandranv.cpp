/*
 * Two editing windows over the food tables. TFormAndraNv loads one food with ReadFoodEdit into
 * m_edit, shows its values in column 1 of a labelled grid, and on Verkställ reads every row back
 * and writes it with WriteFoodEdit. TForm2 keeps two weight grids of kWeightGridRows × 2. The left
 * one is filled by a look-up in Nalvex100, copied whole or by weights into the right one, and each
 * grid is saved on its own. Saves of Nalvex100 data are remembered with RememberNationalEdit.
 */
#include "foodtables/tformandranv.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "foodtables/nationaledits.h"
#include "widgets/controls.h"

namespace velmora {
namespace {

// LabelledGrid's height limits are lifted so the grid can scroll. Its width is label + value +
// both frames + one scroll bar, so the bar never covers the values.
QTableWidget* ValueGrid(const char* name, const QStringList& labels, int labelWidth, int valueWidth, QWidget* parent)
{
    QTableWidget* grid = LabelledGrid(name, labels, labelWidth, valueWidth, parent);
    grid->setMinimumHeight(0);
    grid->setMaximumHeight(QWIDGETSIZE_MAX);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->setFixedWidth(labelWidth + valueWidth + 2 * grid->frameWidth() +
                        grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    return grid;
}

QPushButton* Button(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

TFormAndraNv::TFormAndraNv(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_prompts(prompts)
{
    setObjectName("FormAndraNv");
    setWindowTitle("Ändra i livsmedelstabell");
    auto* layout = new QHBoxLayout(this);
    QStringList labels;
    for (const std::string& label : FoodEditLabels(state.nutrientText)) labels << Q(label);
    StringGrid1 = ValueGrid("StringGrid1", labels, 160, 220, this);
    layout->addWidget(StringGrid1);

    auto* side = new QVBoxLayout;
    Memo1 = MakeMemo("Memo1",
                     "Om du vill ändra grundvärdena i livsmedelstabellen\n"
                     "skriver du de nya värdena nedan och klickar på Verkställ.\n"
                     "Alla näringsvärden avser näring per 100 gram ätlig del.",
                     this, MemoLines::Wrapped);
    Memo1->setMinimumWidth(260);
    Memo1->setFixedHeight(Memo1->fontMetrics().lineSpacing() * 7 + 8);
    side->addWidget(Memo1);
    ButtonVerstall = Button("ButtonVerstall", "&Verkställ", this);
    ButtonAvbryt = Button("ButtonAvbryt", "&Avbryt", this);
    side->addWidget(ButtonVerstall);
    side->addWidget(ButtonAvbryt);
    side->addStretch(1);
    layout->addLayout(side);

    connect(ButtonVerstall, &QPushButton::clicked, this, &TFormAndraNv::Apply);
    connect(ButtonAvbryt, &QPushButton::clicked, this, &QWidget::hide);
    resize(720, 640);
}

void TFormAndraNv::ShowFood(const std::string& code)
{
    // An unknown code only brings a message; m_edit and the window keep the previous food.
    std::optional<FoodEdit> edit = ReadFoodEdit(m_state.foodTables, code, m_state.nutrientText);
    if (!edit) {
        m_prompts.inform("Livsmedel med nr " + code + " finns ej.");
        return;
    }
    // m_edit is replaced only after a successful read, so Apply always writes the food on show.
    m_edit = std::move(edit);
    Fill();
    velmora::ShowFromMenu(this);
}

void TFormAndraNv::Fill()
{
    setWindowTitle(Q(m_edit->name));
    for (int row = 0; row < kFoodEditRows; ++row) {
        SetCellText(StringGrid1, row, 1, Q(m_edit->values[static_cast<std::size_t>(row)]));
    }
}

void TFormAndraNv::Apply()
{
    // Apply before any food has been shown does nothing.
    if (!m_edit) return;
    // An open cell editor hands its text over first.
    if (IsEditing(StringGrid1)) StringGrid1->setCurrentCell(StringGrid1->currentRow(), 0);
    for (int row = 0; row < kFoodEditRows; ++row) {
        // Every row's text replaces its value, edited or not.
        m_edit->values[static_cast<std::size_t>(row)] = S(StringGrid1->item(row, 1)->text());
    }
    // On failure m_edit already holds the typed values, and the grid keeps them for another try.
    if (Status status = WriteFoodEdit(m_state.foodTables, *m_edit, m_state.nutrientText); !status) {
        m_prompts.inform(status.message);
        return;
    }
    // Only changes to Nalvex100 foods are remembered as national edits.
    if (m_edit->source == FoodSource::Nalvex100) RememberNationalEdit(m_state.dataFolder, m_edit->code);
    // Refills the grid and title from m_edit after the write.
    Fill();
    m_prompts.inform("Klart");
}

// ---- Standard weights ----------------------------------------------------------------------------

TForm2::TForm2(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_state(state), m_prompts(prompts)
{
    setObjectName("Form2");
    setWindowTitle("Standardvikter");
    auto* layout = new QGridLayout(this);
    QStringList labels;
    // The empty grid's column 0 gives each row's label for both grids.
    const WeightGrid empty = EmptyWeightGrid();
    for (const auto& row : empty) labels << Q(row[0]);
    StringGridVikt1 = LabelledGrid("StringGridVikt1", labels, 90, 220, this);
    StringGridVikt2 = LabelledGrid("StringGridVikt2", labels, 90, 220, this);
    for (QTableWidget* grid : {StringGridVikt1, StringGridVikt2}) {
        // Row 0 holds the code and the name; they change only by filling the grid.
        grid->setItem(0, 1, FixedItem({}, grid));
    }
    ButtonSpara1 = Button("ButtonSpara1", "&Spara", this);
    ButtonSpara2 = Button("ButtonSpara2", "S&para", this);
    ButtonFlyttaHela = Button("ButtonFlyttaHela", "&Flytta hela", this);
    ButtonViktflytt = Button("ButtonViktflytt", "&Kopiera vikter", this);
    Memo1 = MakeMemo("Memo1",
                     "Med denna funktion kan du kopiera och skapa standardvikter för llivsmedel.\n"
                     "Använd inte denna funktion om du inte vet hur det fungerar.",
                     this, MemoLines::Wrapped);
    layout->addWidget(StringGridVikt1, 0, 0);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(ButtonFlyttaHela);
    middle->addWidget(ButtonViktflytt);
    middle->addStretch(1);
    layout->addLayout(middle, 0, 1);
    layout->addWidget(StringGridVikt2, 0, 2);
    layout->addWidget(ButtonSpara1, 1, 0);
    layout->addWidget(ButtonSpara2, 1, 2);
    layout->addWidget(Memo1, 2, 0, 1, 3);

    connect(ButtonFlyttaHela, &QPushButton::clicked, this, [this] {
        // Both grids are read, the left is copied into the right's contents, and only the right
        // grid is written back; the left stays as it was.
        WeightGrid second = Read(StringGridVikt2);
        CopyWholeWeightGrid(Read(StringGridVikt1), second);
        Write(StringGridVikt2, second);
    });
    connect(ButtonViktflytt, &QPushButton::clicked, this, [this] {
        WeightGrid second = Read(StringGridVikt2);
        // Like "Flytta hela", but CopyWeights decides which parts of the left grid reach the
        // right.
        CopyWeights(Read(StringGridVikt1), second);
        Write(StringGridVikt2, second);
    });
    connect(ButtonSpara1, &QPushButton::clicked, this, [this] { Save(StringGridVikt1); });
    connect(ButtonSpara2, &QPushButton::clicked, this, [this] { Save(StringGridVikt2); });
    // Write also sets the state of both save buttons from row 0 column 0.
    Write(StringGridVikt1, empty);
    Write(StringGridVikt2, empty);
}

void TForm2::ShowFood(const std::string& code)
{
    // Standard weights are read only from Nalvex100.
    std::optional<WeightGrid> weights = ReadStandardWeights(m_state.foodTables[FoodSource::Nalvex100], code);
    // The grid never keeps the previous food after a failed look-up: its "Spara" would write that one.
    Write(StringGridVikt1, weights ? *weights : EmptyWeightGrid());
    velmora::ShowFromMenu(this);
    // The message comes after showing, so the window stays open with the empty grid.
    if (!weights) m_prompts.inform("Hittar inte livsmedlet");
}

WeightGrid TForm2::Read(const QTableWidget* grid) const
{
    // Value-initialised; a cell without an item reads as an empty string.
    WeightGrid weights{};
    for (int row = 0; row < kWeightGridRows; ++row) {
        for (int column = 0; column < 2; ++column) {
            const QTableWidgetItem* item = grid->item(row, column);
            weights[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = item ? S(item->text()) : std::string();
        }
    }
    return weights;
}

void TForm2::Write(QTableWidget* grid, const WeightGrid& weights)
{
    for (int row = 0; row < kWeightGridRows; ++row) {
        for (int column = 0; column < 2; ++column) {
            SetCellText(grid, row, column, Q(weights[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]));
        }
    }
    // Every Write rechecks the save buttons, so copying into the right grid can enable its button.
    UpdateButtons();
}

void TForm2::UpdateButtons()
{
    // A grid can be saved only while row 0 column 0, the code Save remembers, has text.
    ButtonSpara1->setEnabled(!StringGridVikt1->item(0, 0)->text().isEmpty());
    ButtonSpara2->setEnabled(!StringGridVikt2->item(0, 0)->text().isEmpty());
}

void TForm2::Save(QTableWidget* grid)
{
    // Moving to column 0 closes an open cell editor so its text is read with the rest.
    if (IsEditing(grid)) grid->setCurrentCell(grid->currentRow(), 0);
    const WeightGrid weights = Read(grid);
    if (Status status = SaveStandardWeights(m_state.foodTables[FoodSource::Nalvex100], weights); !status) {
        m_prompts.inform(status.message);
        return;
    }
    // weights[0][0] is the saved food's code.
    RememberNationalEdit(m_state.dataFolder, weights[0][0]);
    m_prompts.inform(SavedWeightsText(weights));
}

}  // namespace velmora
