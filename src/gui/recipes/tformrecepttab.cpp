/*
 * Shows a recipe register in a three-column grid and builds the windows around it. RecipeGrid
 * keeps its own copy of the headers in m_rows, sorted by m_order, and row i of the table shows
 * m_rows[i]. Reload rereads the register while SortBy only resorts; both end with Fill and Select,
 * so the title that was selected before is chosen again in its new row. RecipeRegisterWindow
 * previews the method and ingredients of the selected recipe and copies it into the current meal;
 * TFormReceptTab and TFormReceptTab2 are that window over the own and the general register.
 * TFormReceptTabStor shows the own register alone and hands a double-clicked title to its loader.
 */
#include "recipes/tformrecepttab.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "base/text.h"
#include "program/recipe_ops.h"
#include "recipes/recipeorder.h"
#include "widgets/controls.h"
#include "widgets/text.h"

namespace velmora {

RecipeGrid::RecipeGrid(ProgramState& state, RecipeRegister reg, QWidget* parent)
    : QTableWidget(0, 3, parent), m_state(state), m_register(reg)
{
    setHorizontalHeaderLabels({"Rubrik", "Grupp1", "Grupp2"});
    // Cells only show m_rows and are never edited in place.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    setColumnWidth(1, 130);
    setColumnWidth(2, 130);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &RecipeGrid::SortBy);
}

void RecipeGrid::Reload()
{
    // Read before m_rows is cleared, because SelectedTitle indexes m_rows by the current row.
    const std::string selected = SelectedTitle();
    Table table;
    std::size_t total = 0;
    m_rows.clear();
    // When the table cannot be opened, m_rows stays empty and the grid is emptied rather than left
    // as it was.
    if (OpenRecipeTable(m_state.database, m_register, table))
        ReadRecipeHeaders(table, SIZE_MAX, m_rows, total);
    SortRecipeHeaders(m_rows, m_order);
    Fill();
    Select(selected);
}

void RecipeGrid::SortBy(int column)
{
    // The selected recipe stays selected in its new place, and so its preview stays true.
    const std::string selected = SelectedTitle();
    // Column 1 sorts by Group1, column 2 by Group2, and column 0 or any other index by Title.
    m_order = column == 1 ? RecipeOrder::Group1 : column == 2 ? RecipeOrder::Group2 : RecipeOrder::Title;
    SortRecipeHeaders(m_rows, m_order);
    Fill();
    Select(selected);
}

void RecipeGrid::Select(const std::string& title)
{
    // An empty title selects nothing, so after Fill has cleared the selection the grid has none.
    if (title.empty()) return;
    // Titles are compared whole, and the first matching row is selected and scrolled into view.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].title != title) continue;
        selectRow(static_cast<int>(i));
        scrollToItem(item(static_cast<int>(i), 0));
        return;
    }
}

void RecipeGrid::Fill()
{
    // The selection is cleared first so that no selection is left on a row index that now holds
    // another recipe; Select chooses again afterwards.
    clearSelection();
    setRowCount(static_cast<int>(m_rows.size()));
    for (int r = 0; r < rowCount(); ++r) {
        const RecipeHeader& header = m_rows[static_cast<std::size_t>(r)];
        const std::string* texts[] = {&header.title, &header.group1, &header.group2};
        for (int c = 0; c < 3; ++c) {
            auto* cell = item(r, c);
            // Items are reused where they exist and created only for new rows; setRowCount above
            // already dropped any surplus rows.
            if (!cell) setItem(r, c, cell = new QTableWidgetItem);
            cell->setText(Q(*texts[c]));
        }
    }
}

std::string RecipeGrid::SelectedTitle() const
{
    const int row = currentRow();
    // currentRow can stay set after clearSelection, so an empty selection must also give an empty
    // title; the range check covers a current row past the end of m_rows.
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || selectedItems().isEmpty()) return {};
    return m_rows[static_cast<std::size_t>(row)].title;
}

// ---------------------------------------------------------------------------------------------

RecipeRegisterWindow::RecipeRegisterWindow(ProgramState& state, Prompts& prompts, RecipeRegister reg,
                                           QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_prompts(prompts)
{
    // The register decides the object name and caption: Own gives "Egna recept", General "Allmänna
    // recept".
    const bool own = reg == RecipeRegister::Own;
    setObjectName(own ? "FormReceptTab" : "FormReceptTab2");
    setWindowTitle(own ? "Egna recept" : "Allmänna recept");
    DBISAMDBGridRecept = new RecipeGrid(state, reg, this);
    DBISAMDBGridRecept->setObjectName("DBISAMDBGridRecept");
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo2 = new QPlainTextEdit("Markera det recept du vill kolla.", this);
    Memo2->setObjectName("Memo2");
    Memo2->setReadOnly(true);
    // No wrapping, so each ingredient line stays on one row and its blank-padded grams line up.
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The grams are right-aligned by blanks.
    Memo2->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Memo3 =
        MakeMemo("Memo3", "Klicka på kolumnhuvudet för att sortera. Nya recept gör du under Arkiv/Recept.",
                 this, MemoLines::Wrapped);
    Button1 = new QPushButton("&Kopiera markerat recept till aktuell måltid", this);
    Button1->setObjectName("Button1");

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(DBISAMDBGridRecept, 1);
    left->addWidget(Memo3);
    auto* right = new QVBoxLayout;
    right->addWidget(Memo1, 1);
    right->addWidget(Memo2, 1);
    right->addWidget(Button1);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);
    resize(980, 560);

    // Each change of selection redraws the preview, and a double click copies like the button
    // does.
    connect(DBISAMDBGridRecept, &QTableWidget::itemSelectionChanged, this, &RecipeRegisterWindow::Preview);
    connect(DBISAMDBGridRecept, &QTableWidget::cellDoubleClicked, this, [this] { CopyToMeal(); });
    connect(Button1, &QPushButton::clicked, this, &RecipeRegisterWindow::CopyToMeal);
    m_registersChanged = m_state.views.recipeRegistersChanged.Subscribe([this] {
        // A hidden window is not reloaded here; ShowFromMenu rereads the register before showing
        // it.
        if (isVisible()) DBISAMDBGridRecept->Reload();
    });
}

void RecipeRegisterWindow::ShowFromMenu()
{
    DBISAMDBGridRecept->Reload();
    velmora::ShowFromMenu(this);
    DBISAMDBGridRecept->setFocus();
}

void RecipeRegisterWindow::Preview()
{
    const std::string title = DBISAMDBGridRecept->SelectedTitle();
    // With no selection, or when the table or record cannot be found, the memos keep what they
    // showed before.
    if (title.empty()) return;
    Table table;
    RecipeRecord record;
    if (!OpenRecipeTable(m_state.database, DBISAMDBGridRecept->Register(), table) ||
        !FindRecipe(table, title, record)) {
        return;
    }
    Memo1->setPlainText(Q(record.method));
    QStringList lines;
    // IngredientPreview turns the stored ingredients into text lines, and they are joined by
    // newlines into Memo2.
    for (const std::string& line : IngredientPreview(m_state, record.ingredients))
        lines << Q(line);
    Memo2->setPlainText(lines.join('\n'));
}

void RecipeRegisterWindow::CopyToMeal()
{
    const std::string title = DBISAMDBGridRecept->SelectedTitle();
    // With nothing selected, the user is told to select a recipe and no load is tried.
    if (title.empty()) {
        m_prompts.inform("Markera det recept du vill kopiera.");
        return;
    }
    // The recipe is loaded from the same register the grid shows.
    LoadRecipe(m_state, m_prompts, {DBISAMDBGridRecept->Register(), title});
}

TFormReceptTab::TFormReceptTab(ProgramState& state, Prompts& prompts, QWidget* parent)
    : RecipeRegisterWindow(state, prompts, RecipeRegister::Own, parent)
{
}

TFormReceptTab2::TFormReceptTab2(ProgramState& state, Prompts& prompts, QWidget* parent)
    : RecipeRegisterWindow(state, prompts, RecipeRegister::General, parent)
{
}

// ---------------------------------------------------------------------------------------------

TFormReceptTabStor::TFormReceptTabStor(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_state(state), m_prompts(prompts)
{
    setObjectName("FormReceptTabStor");
    setWindowTitle("Recept");
    DBISAMDBGrid1 = new RecipeGrid(state, RecipeRegister::Own, this);
    DBISAMDBGrid1->setObjectName("DBISAMDBGrid1");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBISAMDBGrid1);
    resize(900, 700);
    connect(DBISAMDBGrid1, &QTableWidget::cellDoubleClicked, this, [this] {
        // The title comes from the selection, not from the clicked cell; with no selection the
        // double click does nothing.
        const std::string title = DBISAMDBGrid1->SelectedTitle();
        if (title.empty()) return;
        if (m_loader)
            m_loader(title);
        else
            LoadRecipe(m_state, m_prompts, {RecipeRegister::Own, title});
    });
    m_registersChanged = m_state.views.recipeRegistersChanged.Subscribe([this] {
        // Reloads only while visible; ShowFromMenu reloads before showing.
        if (isVisible()) DBISAMDBGrid1->Reload();
    });
}

void TFormReceptTabStor::ShowFromMenu()
{
    DBISAMDBGrid1->Reload();
    velmora::ShowFromMenu(this);
}

} // namespace velmora
