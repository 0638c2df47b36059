/*
 * Shows the current meal's nutrients per 100 g, either of its summed weight or of a corrected
 * weight typed in after cooking, and writes the same table to a text file. Editing the corrected
 * weight runs Recalculate on the whole program state. The Per100g view notice then calls Refresh,
 * which rereads the typed weight, gets the weight text and the rows from RefreshPer100g, and
 * writes them into a two-column grid. Print passes the same typed text to WriteMealPer100gFile.
 */
#include "composition/tformnvper100g.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "program/composition_ops.h"
#include "program/recalculate.h"
#include "widgets/controls.h"
#include "widgets/text.h"

namespace velmora {

TFormNvPer100g::TFormNvPer100g(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_state(state), m_prompts(prompts)
{
    setObjectName("FormNvPer100g");
    setWindowTitle("Måltidens näring per 100 gram");
    auto* layout = new QGridLayout(this);

    // Label and value columns, read-only and without selection; the fixed-pitch font keeps the
    // digits lined up.
    StringGrid1 = new QTableWidget(0, 2, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    StringGrid1->setColumnWidth(0, 140);
    StringGrid1->setColumnWidth(1, 90);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->setMinimumWidth(255);
    layout->addWidget(StringGrid1, 0, 0, 6, 1);

    Labelkg = new QLabel("Måltidens vikt i gram:", this);
    Labelkg->setObjectName("Labelkg");
    EditGram = new QLineEdit(this);
    EditGram->setObjectName("EditGram");
    // Only shows the computed meal weight; the user types into the corrected-weight field instead.
    EditGram->setReadOnly(true);
    Labelkg->setBuddy(EditGram);
    // The & makes Alt+K jump to the buddy edit.
    Label1 = new QLabel("&Korrigerad vikt:", this);
    Label1->setObjectName("Label1");
    EditKorrigeradVikt = new QLineEdit(this);
    EditKorrigeradVikt->setObjectName("EditKorrigeradVikt");
    Label1->setBuddy(EditKorrigeradVikt);
    layout->addWidget(Labelkg, 0, 1);
    layout->addWidget(EditGram, 1, 1);
    layout->addWidget(Label1, 2, 1);
    layout->addWidget(EditKorrigeradVikt, 3, 1);
    Memo1 = MakeMemo("Memo1",
                     "Här visas näringen för en måltid/recept per 100 gram.\n"
                     "Om vikten har ändrats vid tillagningen skriver du den\n"
                     "nya vikten i \"Korrigerad vikt\".",
                     this, MemoLines::Wrapped);
    // Room for the lines as they wrap in the narrow column.
    Memo1->setMinimumWidth(260);
    Memo1->setFixedHeight(Memo1->fontMetrics().lineSpacing() * 5 + 14);
    layout->addWidget(Memo1, 4, 1);
    Button1 = new QPushButton("&Utskrift", this);
    Button1->setObjectName("Button1");
    layout->addWidget(Button1, 5, 1, Qt::AlignLeft | Qt::AlignBottom);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(5, 1);
    resize(640, 560);

    // Each keystroke recalculates; the text is passed on unparsed, and RefreshPer100g reads it.
    connect(EditKorrigeradVikt, &QLineEdit::textChanged, this, [this] { Recalculate(m_state); });
    connect(Button1, &QPushButton::clicked, this, &TFormNvPer100g::Print);
    m_refreshed = m_state.views.refresh.Subscribe(View::Per100g, [this] { Refresh(); });
}

void TFormNvPer100g::Refresh()
{
    const MealPer100g view = RefreshPer100g(m_state, S(EditKorrigeradVikt->text()));
    EditGram->setText(Q(view.mealWeightText));
    const int rows = static_cast<int>(view.rows.size());
    // The row count is changed only when the number of rows differs, so existing cells are reused.
    if (StringGrid1->rowCount() != rows) StringGrid1->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const MealPer100gRow& row = view.rows[static_cast<std::size_t>(r)];
        SetCellText(StringGrid1, r, 0, Q(row.label));
        SetCellText(StringGrid1, r, 1, Q(row.value));
        // Values are right-aligned so their digits line up.
        if (QTableWidgetItem* item = StringGrid1->item(r, 1)) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

void TFormNvPer100g::Print()
{
    // The typed corrected weight is used for the file too, so the file matches the window.
    WriteMealPer100gFile(m_state, m_prompts, S(EditKorrigeradVikt->text()));
}

}  // namespace velmora
