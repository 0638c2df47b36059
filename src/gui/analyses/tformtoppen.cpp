/*
 * Builds the Topplistan window. A radio group picks the food table and a list picks the nutrient,
 * and each pick calls Build. Build asks BuildTopList to fill m_list, then copies its heading and
 * lines into the label, the window title and the fixed-pitch list. m_list is the state shared
 * between Build and Print: Print writes whatever list was last built to a file in the desktop
 * folder. The print button therefore stays disabled until a build leaves a slot that maps back to
 * a list entry.
 */
#include "analyses/tformtoppen.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/desktopfolder.h"
#include "widgets/controls.h"

namespace velmora {

TFormToppen::TFormToppen(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_prompts(prompts)
{
    setObjectName("FormToppen");
    setWindowTitle("Topplistan");
    auto* layout = new QVBoxLayout(this);

    Label3 = new QLabel("Välj livsmedelstabell och näringsämne som du vill kontrollera", this);
    Label3->setObjectName("Label3");
    layout->addWidget(Label3);

    QStringList sources;
    for (int i = 0; i < kTopListSourceCount; ++i) sources << Q(TopListSourceItem(i));
    RadioGroup1 = new RadioGroup("RadioGroup1", QString(), sources, this);
    // Three columns: the group's buttons move into a grid.
    auto* grid = new QGridLayout;
    // Buttons fill two rows, column by column, with i % 2 as the row and i / 2 as the column;
    // button 3, for example, lands in row 1, column 1.
    for (int i = 0; i < kTopListSourceCount; ++i) grid->addWidget(RadioGroup1->Button(i), i % 2, i / 2);
    // The group's own layout is deleted first, since a Qt widget takes a new layout only when it
    // has none; the buttons survive because they are children of the group, not of the layout.
    delete RadioGroup1->layout();
    RadioGroup1->setLayout(grid);
    layout->addWidget(RadioGroup1);

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    Label1 = new QLabel("Näringsämne", this);
    Label1->setObjectName("Label1");
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    // Each list position maps through TopListEntrySlot to the nutrient slot whose label is shown;
    // Build applies the same mapping to the current row.
    for (int entry = 0; entry < kTopListEntryCount; ++entry) {
        ListBox1->addItem(Q(m_state.nutrientText[TopListEntrySlot(entry)].label));
    }
    // Fixed at its widest label plus 40 pixels, so the amounts list takes the remaining width
    // through its stretch factor.
    ListBox1->setFixedWidth(ListBox1->sizeHintForColumn(0) + 40);
    left->addWidget(Label1);
    left->addWidget(ListBox1, 1);
    lists->addLayout(left);

    auto* right = new QVBoxLayout;
    Label2 = new QLabel("Mängd per 100 gram", this);
    Label2->setObjectName("Label2");
    ListBoxSynlig = new QListWidget(this);
    ListBoxSynlig->setObjectName("ListBoxSynlig");
    // The lines line up on their numbers only in a fixed-pitch font.
    ListBoxSynlig->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ListBoxSynlig->setUniformItemSizes(true);
    right->addWidget(Label2);
    right->addWidget(ListBoxSynlig, 1);
    lists->addLayout(right, 1);
    layout->addLayout(lists, 1);

    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton("&Utskrift", this);
    Button1->setObjectName("Button1");
    // Nothing to write until a nutrient is chosen.
    Button1->setEnabled(false);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    layout->addLayout(buttons);

    // A click lists again even on the chosen nutrient (the origin boxes may have changed since);
    // the arrow keys list as they move.
    connect(ListBox1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { NutrientClicked(ListBox1->row(item)); });
    // While a mouse button is down the row change comes from a click, which itemClicked already
    // handles; building here as well would build twice.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (QApplication::mouseButtons() == Qt::NoButton) NutrientClicked(row);
    });
    connect(RadioGroup1, &RadioGroup::itemClicked, this, &TFormToppen::SourceClicked);
    connect(Button1, &QPushButton::clicked, this, &TFormToppen::Print);
    resize(900, 640);
}

void TFormToppen::ShowFromMenu()
{
    velmora::ShowFromMenu(this);
}

void TFormToppen::NutrientClicked(int entry)
{
    // A negative row means no current nutrient, so nothing is built.
    if (entry < 0) return;
    Build();
}

void TFormToppen::SourceClicked(int)
{
    // Changing the table rebuilds only when a nutrient is already chosen; otherwise the next
    // nutrient pick builds with the new source.
    if (ListBox1->currentRow() >= 0) Build();
}

void TFormToppen::Build()
{
    const int slot = TopListEntrySlot(ListBox1->currentRow());
    const int source = RadioGroup1->ItemIndex();
    const FoodPickerState& picker = m_state.picker;
    // The picker's language choices are read at every build, so a rebuild picks up changes made
    // since the last one.
    const TopListLanguages languages{picker.swedish, picker.norwegian, picker.danish};
    Status status = BuildTopList(m_state.foodTables, source, slot, m_state.nutrientText, languages, m_list);
    Label2->setText(Q(m_list.heading));
    setWindowTitle(Q(m_list.heading));
    ListBoxSynlig->clear();
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(m_list.lines.size()));
    for (const std::string& line : m_list.lines) lines << Q(line);
    ListBoxSynlig->addItems(lines);
    // Enabled only when the built list's slot maps back to a list entry; a build that leaves any
    // other slot disables printing again.
    Button1->setEnabled(TopListSlotEntry(m_list.slot) >= 0);
    // The failure is reported after the list is shown, so whatever m_list then holds is already on
    // screen under the message.
    if (!status) m_prompts.inform(status.message);
}

void TFormToppen::Print()
{
    // Writes the last built list; the button starts disabled, so this only runs after a build.
    WriteTopListFile(m_list, m_state.nutrientText, DesktopFolder(), m_prompts);
}

}  // namespace velmora
