/*
 * Shows, as ranked bars, how much each food of the current day or of all days gives of one chosen
 * nutrient or of weight. List rows map to nutrient slots through GramTotalEntrySlot. Refresh
 * passes the chosen slot and the day/all-days choice to RefreshGramTotal, then shows its caption
 * as the window title and its bars in the chart. A change of row, a radio click or the GramTotals
 * view notice redraws the window.
 */
#include "composition/tformgramtotal.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include "program/composition_ops.h"
#include "widgets/controls.h"
#include "widgets/rankedbars.h"
#include "widgets/text.h"

namespace velmora {

// The print hint shown under the chart.
inline constexpr const char* kPrintHint =
    "Utskrift: Håll nere ALT och tryck på PrtScr-tangenten, Starta sedan t.ex. Word och klistra in.";

TFormGramTotal::TFormGramTotal(ProgramState& state, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_state(state)
{
    setObjectName("FormGramTotal");
    setWindowTitle("Varifrån kommer näringen.");
    auto* layout = new QGridLayout(this);

    ListBoxNv = new QListWidget(this);
    ListBoxNv->setObjectName("ListBoxNv");
    for (const std::string& entry : GramTotalEntries(state.nutrientText)) ListBoxNv->addItem(Q(entry));
    // The first row is set before the signals are connected, so this does not run Refresh.
    ListBoxNv->setCurrentRow(0);
    ListBoxNv->setFixedWidth(150);
    layout->addWidget(ListBoxNv, 0, 0, 3, 1);

    RadioGroup1 = new RadioGroup("RadioGroup1", QString(), {"Aktuell dag", "Summa alla dagar"}, this, Qt::Horizontal);
    layout->addWidget(RadioGroup1, 0, 1);
    Memo1 = MakeMemo("Memo1",
                     "Klicka på Vikt för att se vilka livsmedel som ingår i beräkningen.\n"
                     "Klicka på ett näringsämne för att se varifrån näringsämnet kommer.",
                     this);
    layout->addWidget(Memo1, 1, 1);
    Chart1 = new RankedBars("Chart1", this);
    Chart1->setMinimumHeight(300);
    layout->addWidget(Chart1, 2, 1);
    Label1 = new QLabel(kPrintHint, this);
    Label1->setObjectName("Label1");
    layout->addWidget(Label1, 3, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(2, 1);
    resize(820, 640);

    // Arrow keys move through the list as clicks do.
    connect(ListBoxNv, &QListWidget::currentRowChanged, this, [this] { Refresh(); });
    connect(RadioGroup1, &RadioGroup::itemClicked, this, [this] { Refresh(); });
    m_refreshed = m_state.views.refresh.Subscribe(View::GramTotals, [this] { Refresh(); });
}

int TFormGramTotal::ChosenSlot() const
{
    // Any negative slot from GramTotalEntrySlot falls back to 0, the weight.
    return std::max(GramTotalEntrySlot(ListBoxNv->currentRow()), 0);
}

void TFormGramTotal::Refresh()
{
    // The nutrient labels may have changed with the language.
    const std::vector<std::string> entries = GramTotalEntries(m_state.nutrientText);
    // Row 0 is left as it is. Only rows present both in the list and in the new entries are
    // renamed, and only when their text differs.
    for (int i = 1; i < ListBoxNv->count() && i < static_cast<int>(entries.size()); ++i) {
        if (ListBoxNv->item(i)->text() != Q(entries[static_cast<std::size_t>(i)])) ListBoxNv->item(i)->setText(Q(entries[static_cast<std::size_t>(i)]));
    }
    // Radio choice 1 means the sum over all days; 0 means the current day.
    const GramTotalChart chart = RefreshGramTotal(m_state, ChosenSlot(), RadioGroup1->ItemIndex() == 1);
    setWindowTitle(Q(chart.caption));
    QVector<RankedBars::Bar> bars;
    bars.reserve(static_cast<qsizetype>(chart.bars.size()));
    // The bars get a default colour rather than a palette colour.
    for (const RankedBar& bar : chart.bars) bars.push_back({Q(bar.label), bar.value, {}});
    Chart1->setBars(std::move(bars));
}

}  // namespace velmora
