/*
 * Lets the user set an own energy norm from five inputs in StringGrid1 (kcal, age and three energy
 * percentages), a sex choice, and a draft row with one cell per nutrient. Each input edit is
 * stored in m_state.norm.own, and Recompute runs ComputeOwnNorm, with its messages going through
 * m_messages, then redraws from the state with Refresh. OK applies the norm and hides the window,
 * Avbryt only hides it, and the save button stores the norm through SaveOwnNormAsTableRow. Refresh
 * alone also runs on every View::NormWindows refresh.
 */
#include "norms/tformegennorm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "program/norm_ops.h"
#include "platform/queuedmessages.h"
#include "widgets/controls.h"

namespace velmora {
namespace {

// The five inputs of StringGrid1's value column; the sixth row only names the sum shown beside it.
constexpr int kInputRows = 5;

} // namespace

TFormEgenNorm::TFormEgenNorm(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_prompts(prompts),
      m_messages(new QueuedMessages(prompts, this))
{
    setObjectName("FormEgenNorm");
    setWindowTitle("Ange önskat energiintag per dag.");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);

    StringGrid1 = LabelledGrid("StringGrid1",
                               {"kcal per dag", "Ålder, år", "Energi% protein", "Energi% fett", "Energi% kolhydrat",
                                "Summa %"},
                               150, 80, this);
    // The sum row's value cell is a fixed item, so only rows 0 to 4 take input.
    StringGrid1->setItem(kInputRows, 1, FixedItem(QString(), StringGrid1));
    top->addWidget(StringGrid1);

    auto* side = new QVBoxLayout;
    RadioGroupSex = new RadioGroup("RadioGroupSex", QString(), {"Kvinna", "Man"}, this);
    side->addWidget(RadioGroupSex);
    auto* sumRow = new QHBoxLayout;
    auto* sumLabel = new QLabel("Summa energi%", this);
    sumLabel->setObjectName("Label1");
    EditSumma = new QLineEdit(this);
    EditSumma->setObjectName("EditSumma");
    EditSumma->setReadOnly(true);
    EditSumma->setMaximumWidth(80);
    sumRow->addWidget(sumLabel);
    sumRow->addWidget(EditSumma);
    sumRow->addStretch(1);
    side->addLayout(sumRow);
    side->addStretch(1);
    top->addLayout(side);
    top->addStretch(1);

    // One row of draft values under the nutrients' headings, which the menu command fills.
    StringGrid2 = new QTableWidget(1, kNutrientCount, this);
    StringGrid2->setObjectName("StringGrid2");
    StringGrid2->verticalHeader()->hide();
    StringGrid2->setEditTriggers(QAbstractItemView::AllEditTriggers);
    StringGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (int c = 0; c < kNutrientCount; ++c) {
        StringGrid2->setColumnWidth(c, 86);
        // Each cell gets an item up front, so Refresh can set texts and the user can edit every
        // column.
        StringGrid2->setItem(0, c, new QTableWidgetItem);
        StringGrid2->item(0, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    FitGridHeight(StringGrid2);
    layout->addWidget(StringGrid2);

    auto* buttons = new QHBoxLayout;
    ButtonAvbryt = new QPushButton("Avbryt", this);
    ButtonAvbryt->setObjectName("ButtonAvbryt");
    ButtonOK = new QPushButton("OK", this);
    ButtonOK->setObjectName("ButtonOK");
    ButtonSpara = new QPushButton("Spara denna norm", this);
    ButtonSpara->setObjectName("ButtonSpara");
    buttons->addStretch(1);
    buttons->addWidget(ButtonAvbryt);
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonSpara);
    layout->addLayout(buttons);

    // The delegate reports each keystroke, so the norm is recomputed while typing. itemChanged
    // also fires when the edit is committed, and InputEdited drops that call when the text is
    // unchanged.
    auto* inputs = new LiveEditDelegate(StringGrid1);
    StringGrid1->setItemDelegateForColumn(1, inputs);
    connect(inputs, &LiveEditDelegate::textEdited, this,
            [this](int row, int, const QString& text) { InputEdited(row, text); });
    connect(StringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && item->column() == 1) InputEdited(item->row(), item->text());
    });
    connect(StringGrid2, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Draft cells only go into the state and trigger no recompute.
        if (!m_filling) DraftEdited(item->column(), item->text());
    });
    connect(RadioGroupSex, &RadioGroup::itemClicked, this, [this](int index) {
        m_state.norm.own.sex = SexFromIndex(index);
        Recompute();
    });
    // Cancel only hides the window; inputs already typed stay in the state.
    connect(ButtonAvbryt, &QPushButton::clicked, this, &QWidget::hide);
    connect(ButtonOK, &QPushButton::clicked, this, [this] {
        ApplyOwnNorm(m_state);
        hide();
    });
    connect(ButtonSpara, &QPushButton::clicked, this, [this] { SaveOwnNormAsTableRow(m_state, m_prompts); });

    // Outside refreshes run Refresh rather than Recompute, so loading a norm redraws the window
    // without recomputing here.
    m_refreshed = m_state.views.refresh.Subscribe(View::NormWindows, [this] { Refresh(); });
    FillHeadings();
    Recompute();
    resize(900, 330);
}

void TFormEgenNorm::ShowFromMenu()
{
    // Headings are rebuilt on every show, so nutrient labels changed since the last show appear.
    FillHeadings();
    velmora::ShowFromMenu(this);
}

void TFormEgenNorm::FillHeadings()
{
    QStringList headings;
    // One heading per slot from kFirstNutrientSlot to kLastNutrientSlot inclusive.
    for (int slot = kFirstNutrientSlot; slot <= kLastNutrientSlot; ++slot)
        headings << Q(m_state.nutrientText[slot].label);
    StringGrid2->setHorizontalHeaderLabels(headings);
}

void TFormEgenNorm::Recompute()
{
    // Messages are queued rather than shown at once, so no dialog opens while the grid's editor is
    // still handling a key.
    ComputeOwnNorm(m_state, *m_messages);
    Refresh();
}

void TFormEgenNorm::InputEdited(int row, const QString& text)
{
    // Rows 5 and beyond, including the sum row, are ignored.
    if (row < 0 || row >= kInputRows) return;
    std::string& cell = m_state.norm.own.cells[static_cast<std::size_t>(row)];
    if (cell == S(text)) return; // the commit of what was typed live
    cell = S(text);
    Recompute();
}

void TFormEgenNorm::DraftEdited(int column, const QString& text)
{
    if (column < 0 || column >= kNutrientCount) return;
    m_state.norm.own.draft[static_cast<std::size_t>(column)] = S(text);
}

void TFormEgenNorm::Refresh()
{
    const OwnNormInputs& own = m_state.norm.own;
    m_filling = true;
    RadioGroupSex->SetItemIndex(SexIndex(own.sex));
    // The cell being typed in holds the text already; rewriting it would move the cursor.
    const bool typing = IsEditing(StringGrid1);
    // Only rows 0 to 4 are written; the sum row's cell is left as it is.
    for (int r = 0; r < kInputRows; ++r) {
        if (!(typing && r == StringGrid1->currentRow()))
            SetCellText(StringGrid1, r, 1, Q(own.cells[static_cast<std::size_t>(r)]));
    }
    EditSumma->setText(Q(own.sumText));
    for (int c = 0; c < kNutrientCount; ++c)
        SetCellText(StringGrid2, 0, c, Q(own.draft[static_cast<std::size_t>(c)]));
    m_filling = false;
}

} // namespace velmora
