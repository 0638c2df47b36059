/*
 * Builds the ketogenic-diet window: a grid of six inputs with a sex choice, a five-by-three grid
 * of daily and per-meal energy, fat, protein and carbohydrate, and a row of norm values per
 * nutrient. Each edit of an input cell is stored in m_state.ketogenic.cells and followed by
 * ComputeKetogenicNorm and Refresh, which redraws every part of the window from the state. Input
 * checks with messages run only when the cursor leaves a row. m_filling is raised while the window
 * writes cells itself, so the itemChanged handlers do not feed those writes back into the state.
 * "Verkställ" passes the norm to ApplyKetogenicNorm.
 */
#include "diabetes/tformketogen.h"

#include <QBrush>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/numbers.h"
#include "norms/norms.h"
#include "platform/queuedmessages.h"
#include "program/ketogenic_ops.h"
#include "widgets/controls.h"

namespace velmora {
namespace {

// Pixel width of every visible column in the norm grid.
constexpr int kNormColumnWidth = 80;
// Water and ash are no part of a norm: their columns are kept but practically hidden.
constexpr int kHiddenColumnWidth = 2;

}  // namespace

// Builds the widgets in layout order and wires the edits, then subscribes to refreshes and fills
// headings and values once, so a new window already shows the state.
TFormKetogen::TFormKetogen(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_prompts(prompts), m_messages(new QueuedMessages(prompts, this))
{
    setObjectName("FormKetogen");
    setWindowTitle("Kalkylering Ketogen kost");
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* inputs = new QVBoxLayout;
    Label1 = new QLabel("Fyll i grunduppgifterna nedan.", this);
    Label1->setObjectName("Label1");
    inputs->addWidget(Label1);
    // Row r edits cells[r] and is checked as KetogenicInput r, so the caption order has to follow
    // that enum's order.
    StringGrid1 = LabelledGrid("StringGrid1",
                               {"Ålder", "Önskvärd vikt", "Kalorier/kg", "Gram protein/kg",
                                "Ratio (skriv t.ex. 4 för 4:1)", "Antal måltider per dag"},
                               200, 80, this);
    inputs->addWidget(StringGrid1);
    RadioGroupSex = new RadioGroup("RadioGroupSex", QString(), {"Kvinna", "Man"}, this, Qt::Horizontal);
    inputs->addWidget(RadioGroupSex);
    // Which norm a child younger than the norm table's children is given.
    LabelNormNote = new QLabel(this);
    LabelNormNote->setObjectName("LabelNormNote");
    LabelNormNote->setWordWrap(true);
    LabelNormNote->hide();
    inputs->addWidget(LabelNormNote);
    inputs->addStretch(1);
    top->addLayout(inputs);

    auto* results = new QVBoxLayout;
    Label2 = new QLabel("Ketogena kosten ska innehålla:", this);
    Label2->setObjectName("Label2");
    results->addWidget(Label2);
    // Row 0 holds the column headings and rows 1 to 4 hold energy, fat, protein and carbohydrate;
    // column 0 is the label, column 1 per day and column 2 per meal.
    StringGrid3 = new QTableWidget(5, 3, this);
    StringGrid3->setObjectName("StringGrid3");
    StringGrid3->horizontalHeader()->hide();
    StringGrid3->verticalHeader()->hide();
    StringGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QStringList labels{"", "Kalorier", "Fett g", "Prot g", "Kolh. g"};
    // Every cell gets an item here, because Refresh sets texts and colours through item() and
    // relies on each item existing.
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem;
            item->setForeground(QBrush(Qt::darkGreen));
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            StringGrid3->setItem(r, c, item);
        }
        StringGrid3->item(r, 0)->setText(labels[r]);
    }
    StringGrid3->item(0, 1)->setText("Per dag");
    StringGrid3->item(0, 2)->setText("Per måltid");
    StringGrid3->setColumnWidth(0, 90);
    StringGrid3->setColumnWidth(1, 90);
    StringGrid3->setColumnWidth(2, 90);
    FitGridHeight(StringGrid3);
    // 270 is the three 90-pixel columns, and the frame is counted on both sides, so the grid needs
    // no horizontal scrolling.
    StringGrid3->setFixedWidth(270 + 2 * StringGrid3->frameWidth());
    results->addWidget(StringGrid3);
    results->addStretch(1);
    top->addLayout(results);

    Memo1 = MakeMemo("Memo1",
                     "Denna funktion är under utveckling. Vi tar gärna emot kommentarer.\n"
                     "I vänstra rutnätet fyller du i aktuella värden för barnet.\n"
                     "I högra rutnätet visas beräknat kaloribehov och mängden fett, protein och kolhydrater.\n"
                     "Med dessa värden som grund skapas den norm som ligger till grund för de fortsatta "
                     "näringsberäkningarna.\n"
                     "Mineraler och vitaminer i normen hämtas från standardnormerna och baseras på ålder och kön.",
                     this, MemoLines::Wrapped);
    // Wrapped, the five paragraphs take more lines than they have.
    Memo1->setFixedHeight(Memo1->fontMetrics().lineSpacing() * 10 + 14);
    top->addWidget(Memo1, 1);
    layout->addLayout(top);

    Label3 = new QLabel("Aktuell normvärden per dag", this);
    Label3->setObjectName("Label3");
    layout->addWidget(Label3);
    // Row 0 holds the nutrient names written by FillHeadings and row 1 the editable norm values;
    // column c belongs to the nutrient slot IndexSlot(c).
    StringGrid2 = new QTableWidget(2, kNutrientCount, this);
    StringGrid2->setObjectName("StringGrid2");
    StringGrid2->horizontalHeader()->hide();
    StringGrid2->verticalHeader()->hide();
    StringGrid2->setEditTriggers(QAbstractItemView::AllEditTriggers);
    StringGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Allows sections as narrow as one pixel, so the header's minimum does not hold the 2-pixel
    // water and ash columns wider.
    StringGrid2->horizontalHeader()->setMinimumSectionSize(1);
    for (int c = 0; c < kNutrientCount; ++c) {
        const int slot = IndexSlot(c);
        StringGrid2->setColumnWidth(c, slot == slot::water || slot == slot::ash ? kHiddenColumnWidth : kNormColumnWidth);
        StringGrid2->setItem(0, c, FixedItem(QString(), StringGrid2));
        auto* value = new QTableWidgetItem;
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        StringGrid2->setItem(1, c, value);
    }
    FitGridHeight(StringGrid2);
    layout->addWidget(StringGrid2);

    Button2 = new QPushButton("&Verkställ", this);
    Button2->setObjectName("Button2");
    ButtonBalansera = new QPushButton("&Balansera måltiden", this);
    ButtonBalansera->setObjectName("ButtonBalansera");
    // The button only forwards to the signal; nothing in the state is changed here.
    connect(ButtonBalansera, &QPushButton::clicked, this, &TFormKetogen::balanceMealRequested);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button2);
    buttons->addWidget(ButtonBalansera);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // The delegate reports each keystroke in column 1, so the results follow the typing, while
    // itemChanged covers the text committed from the editor. Both routes reach the same lambda,
    // which returns when the text equals the stored cell, so a commit after live typing does not
    // compute the norm a second time.
    auto* live = new LiveEditDelegate(StringGrid1);
    StringGrid1->setItemDelegateForColumn(1, live);
    auto edited = [this](int row, const QString& text) {
        // m_filling drops the writes Refresh makes itself, and rows past kKetogenicInputCount are
        // not inputs and would overrun cells.
        if (m_filling || row < 0 || row >= static_cast<int>(kKetogenicInputCount)) return;
        std::string& cell = m_state.ketogenic.cells[static_cast<std::size_t>(row)];
        if (cell == S(text)) return;
        cell = S(text);
        Recompute();
    };
    connect(live, &LiveEditDelegate::textEdited, this, [edited](int row, int, const QString& text) { edited(row, text); });
    connect(StringGrid1, &QTableWidget::itemChanged, this, [edited](QTableWidgetItem* item) {
        if (item->column() == 1) edited(item->row(), item->text());
    });
    // Only a move to another row checks the row just left; moving within a row does not, and
    // previousRow -1 on the first selection is ignored.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (previousRow >= 0 && previousRow != row) InputLeft(previousRow);
    });
    connect(RadioGroupSex, &RadioGroup::itemClicked, this, [this](int index) {
        m_state.ketogenic.sex = SexFromIndex(index);
        // The vitamins and minerals belong to the sex: the caption must not name one with the other's.
        Recompute();
    });
    // A norm-row edit only replaces the stored text and nothing is recomputed; row 0, the
    // headings, is skipped, and the column bound keeps the index inside normTexts.
    connect(StringGrid2, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && item->row() == 1 && item->column() < kNutrientCount)
            m_state.ketogenic.normTexts[static_cast<std::size_t>(item->column())] = S(item->text());
    });
    connect(Button2, &QPushButton::clicked, this, [this] {
        // Messages still queued from input checks are flushed before the norm is applied.
        m_messages->Flush();
        // The norm's text goes to the main window's caption; this window keeps its own title.
        ApplyKetogenicNorm(m_state, m_prompts);
    });

    // Refreshes of the norm windows redraw this window; the subscription is held in m_refreshed.
    m_refreshed = m_state.views.refresh.Subscribe(View::NormWindows, [this] { Refresh(); });
    FillHeadings();
    Refresh();
    resize(1000, 520);
}

// The headings are filled again because the nutrient labels in the state can change after
// construction.
void TFormKetogen::ShowFromMenu()
{
    FillHeadings();
    Refresh();
    velmora::ShowFromMenu(this);
    // Typing starts in the first value cell, not on a label.
    if (StringGrid1->currentColumn() != 1) StringGrid1->setCurrentCell(0, 1);
    StringGrid1->setFocus();
}

// Saves and restores m_filling instead of clearing it, so when m_filling is already true on entry
// it is still true on return and the caller's writes stay guarded.
void TFormKetogen::FillHeadings()
{
    const bool filling = m_filling;
    m_filling = true;
    for (int c = 0; c < kNutrientCount; ++c)
        StringGrid2->item(0, c)->setText(Q(m_state.nutrientText[IndexSlot(c)].label));
    m_filling = filling;
}

void TFormKetogen::Recompute()
{
    // Silent while the user types: a half-typed or still empty input is no reason for a message.
    ComputeKetogenicNorm(m_state);
    Refresh();
}

// Checks only the input that was left; a result that is absent or has empty set gives no message,
// and the message goes through the queue rather than appearing while the cell change is handled.
void TFormKetogen::InputLeft(int row)
{
    if (row < 0 || row >= static_cast<int>(kKetogenicInputCount)) return;
    auto error = CheckKetogenicInput(m_state.ketogenic.cells, static_cast<KetogenicInput>(row));
    if (error && !error->empty) m_messages->inform(error->message);
}

// m_filling is saved and restored as in FillHeadings, so the writes below are not taken as edits.
void TFormKetogen::Refresh()
{
    const KetogenicState& ketogenic = m_state.ketogenic;
    const bool filling = m_filling;
    m_filling = true;
    RadioGroupSex->SetItemIndex(SexIndex(ketogenic.sex));
    // While an editor is open in the input grid, the current row is left alone so the text being
    // typed is not overwritten; every other row is rewritten from the cells.
    const bool typing = IsEditing(StringGrid1);
    for (int r = 0; r < static_cast<int>(kKetogenicInputCount); ++r) {
        if (!typing || StringGrid1->currentRow() != r)
            SetCellText(StringGrid1, r, 1, Q(ketogenic.cells[static_cast<std::size_t>(r)]));
    }
    // The note is shown only when the Age cell holds a whole number and KetogenicNormNote gives a
    // non-empty text; otherwise the label is hidden.
    const std::optional<int> age =
        WholeNumberCell(ketogenic.cells[static_cast<std::size_t>(KetogenicInput::Age)]);
    const std::string note = age ? KetogenicNormNote(*age) : std::string();
    LabelNormNote->setText(Q(note));
    LabelNormNote->setVisible(!note.empty());
    // Without figures every result cell is blanked; the zeroed default only keeps the field reads
    // below valid.
    const KetogenicFigures day = ketogenic.figures.value_or(KetogenicFigures{});
    const KetogenicFigures meal = day.PerMeal();
    // Rows 1 to 4 take their values from these members in this order, matching the labels kcal,
    // fat, protein and carbohydrate.
    const float KetogenicFigures::* fields[] = {&KetogenicFigures::kcal, &KetogenicFigures::fat,
                                                &KetogenicFigures::protein, &KetogenicFigures::carbohydrate};
    for (int r = 1; r <= 4; ++r) {
        const auto field = fields[r - 1];
        SetCellText(StringGrid3, r, 1, ketogenic.figures ? Q(FormatFixed(day.*field, 0, 2)) : QString());
        SetCellText(StringGrid3, r, 2, ketogenic.figures ? Q(FormatFixed(meal.*field, 0, 2)) : QString());
    }
    // A negative daily carbohydrate, for example -12, paints all three cells of row 4 red; any
    // other value, or no figures, sets dark green again.
    const QBrush carbohydrate(ketogenic.figures && day.carbohydrate < 0 ? Qt::red : Qt::darkGreen);
    for (int c = 0; c < 3; ++c) StringGrid3->item(4, c)->setForeground(carbohydrate);
    // The norm row is not touched while an editor is open in it, so an edit in progress keeps its
    // text.
    if (!IsEditing(StringGrid2)) {
        for (int c = 0; c < kNutrientCount; ++c)
            SetCellText(StringGrid2, 1, c, Q(ketogenic.normTexts[static_cast<std::size_t>(c)]));
    }
    m_filling = filling;
}

// A close event on a window that is already hidden gives no reminder.
void TFormKetogen::closeEvent(QCloseEvent* event)
{
    if (isVisible())
        m_messages->inform("När du räknat på ketogen kost bör du kolla måltidsfördelningen under Arkiv/Inställningar, "
                       "de kan ha ändrats.");
    QWidget::closeEvent(event);
}

}  // namespace velmora
