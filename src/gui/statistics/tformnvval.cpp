/*
 * Builds a window of check boxes, one for each nutrient slot that has a selection box, kept in
 * m_boxes by slot. The amino acid boxes get a grid of their own under a heading, and the other
 * boxes fill columns beside it. Tick copies a NutrientSelection onto the boxes and Ticked reads
 * the boxes back. OK, Return, Enter and closing the window all apply the ticked set to the program
 * state. Spara saves the ticked set and Hämta ticks a loaded one without applying it.
 */
#include "statistics/tformnvval.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "program/selection_ops.h"
#include "selection/nutrientselection.h"
#include "widgets/controls.h"
#include "widgets/layout.h"

namespace velmora {
namespace {

// The boxes of the other nutrients stand in columns of this many.
constexpr int kBoxesPerColumn = 14;

// Object names of the boxes: slot::fat, 66 and 67 have names of their own spelling, and any other
// slot gets "cbox" and its number, so slot 5 becomes "cbox5".
QString BoxName(int slot)
{
    if (slot == slot::fat) return "Cbox20";
    if (slot == 66) return "Cbox66";
    if (slot == 67) return "cBox67";
    return "cbox" + QString::number(slot);
}

// Amino acid captions come from the state's nutrientText, which can change while the program runs,
// so ShowFromMenu sets them again; every other caption comes from NutrientCaption.
QString Caption(const ProgramState& state, int slot)
{
    if (slot >= slot::firstAminoAcid && slot <= slot::lastAminoAcid) return Q(state.nutrientText[slot].label);
    return Q(NutrientCaption(slot));
}

}  // namespace

Tformnvval::Tformnvval(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_prompts(prompts)
{
    setObjectName("formnvval");
    setWindowTitle("Val av näringämnen");
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel("Markera de näringsämnen du vill räkna med", this);
    Label1->setObjectName("Label1");
    layout->addWidget(Label1);

    auto* columns = new QHBoxLayout;
    auto* others = new QGridLayout;
    // Counts the boxes in the left grid: a box goes to row placed % 14 and column placed / 14, so
    // the 15th box (placed 14) starts column 1 at row 0.
    int placed = 0;
    auto makeBox = [this](int slot) {
        auto* box = new QCheckBox(this);
        box->setObjectName(BoxName(slot));
        // m_boxes is a std::map, so Tick, Ticked and the caption loop visit the slots in ascending
        // order.
        m_boxes[slot] = box;
        return box;
    };
    for (int s = kFirstNutrientSlot; s <= kLastNutrientSlot; ++s) {
        // Amino acids are skipped here because the loop below gives them their own grid.
        if (!HasSelectionBox(s) || (s >= slot::firstAminoAcid && s <= slot::lastAminoAcid)) continue;
        others->addWidget(makeBox(s), placed % kBoxesPerColumn, placed / kBoxesPerColumn);
        ++placed;
    }
    columns->addLayout(others);

    auto* aminoAcids = new QVBoxLayout;
    Label2 = new QLabel("Aminosyror", this);
    Label2->setObjectName("Label2");
    aminoAcids->addWidget(Label2);
    auto* aminoGrid = new QGridLayout;
    for (int s = slot::firstAminoAcid; s <= slot::lastAminoAcid; ++s) {
        // Columns of nine: the 11th amino acid (k 10) lands at row 1, column 1.
        const int k = s - slot::firstAminoAcid;
        aminoGrid->addWidget(makeBox(s), k % 9, k / 9);
    }
    aminoAcids->addLayout(aminoGrid);
    Memo1 = MakeMemo("Memo1", "Endast artiklar med * har\nuppgift om aminosyror", this);
    aminoAcids->addWidget(Memo1);
    aminoAcids->addStretch(1);
    columns->addSpacing(16);
    columns->addLayout(aminoAcids);
    layout->addLayout(columns);

    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton("&OK", this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button2 = new QPushButton("&Spara", this);
    Button2->setObjectName("Button2");
    Button3 = new QPushButton("&Hämta", this);
    Button3->setObjectName("Button3");
    buttons->addStretch(1);
    for (QPushButton* button : {Button1, Button2, Button3}) buttons->addWidget(button);
    layout->addLayout(buttons);

    // Captions are set once every box exists, for both grids in one pass.
    for (auto& [s, box] : m_boxes) box->setText(Caption(state, s));
    // The amino acid heading shows only when the first amino acid label contains "ILE".
    Label2->setVisible(state.nutrientText[slot::firstAminoAcid].label.find("ILE") != std::string::npos);
    Tick(state.nutrientSelection);
    KeepCaptionsReadable(this);

    // hide() does not send a close event, so OK applies the selection once, not again through
    // closeEvent.
    connect(Button1, &QPushButton::clicked, this, [this] {
        Apply();
        hide();
    });
    // Return anywhere in the window is "OK", as in a dialog.
    for (QKeySequence key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(key, this);
        // The shortcut fires while focus is in this window or any of its children, not only on the
        // OK button.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, Button1, &QPushButton::click);
    }
    // Saves what the boxes tick, which may differ from the selection in force if OK has not been
    // pressed.
    connect(Button2, &QPushButton::clicked, this, [this] { SaveNamedSelection(m_state, m_prompts, Ticked()); });
    connect(Button3, &QPushButton::clicked, this, [this] {
        // A loaded selection only ticks the boxes; it takes effect on OK or close, and an empty
        // result leaves the boxes as they are.
        if (auto read = LoadNamedSelection(m_state, m_prompts)) Tick(*read);
    });
}

QCheckBox* Tformnvval::Box(int slot) const
{
    auto found = m_boxes.find(slot);
    // Returns nullptr for a slot that has no box.
    return found == m_boxes.end() ? nullptr : found->second;
}

void Tformnvval::Tick(const NutrientSelection& selection)
{
    for (auto& [s, box] : m_boxes) box->setChecked(selection.IsSelected(s));
}

NutrientSelection Tformnvval::Ticked() const
{
    // Starts from NoNutrientSelection and sets only slots that have boxes, so the other slots keep
    // the value that gives.
    NutrientSelection selection = NoNutrientSelection();
    for (const auto& [s, box] : m_boxes) selection.Set(s, box->isChecked());
    return selection;
}

void Tformnvval::Apply() { ApplyNutrientSelection(m_state, Ticked()); }

void Tformnvval::ShowFromMenu()
{
    // Every amino acid slot got a box in the constructor, so m_boxes[s] finds one here.
    for (int s = slot::firstAminoAcid; s <= slot::lastAminoAcid; ++s) m_boxes[s]->setText(Caption(m_state, s));
    Tick(m_state.nutrientSelection);
    velmora::ShowFromMenu(this);
}

void Tformnvval::closeEvent(QCloseEvent* event)
{
    Apply();
    event->accept();
}

}  // namespace velmora
