/*
 * Charts grams per food group for the current day or for the average day. Refresh recomputes the
 * group sums from the program state into m_sums and then draws. Draw only turns those cached sums
 * into coloured bars for the radio choice, so switching between day and average needs no
 * recomputation. The raw-foods check box is only passed on, through the onlyRawFoodsToggled
 * signal.
 */
#include "composition/tformlivsmedelsgrupper.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "program/composition_ops.h"
#include "widgets/controls.h"
#include "widgets/rankedbars.h"
#include "widgets/text.h"

namespace velmora {

TFormLivsmedelsgrupper::TFormLivsmedelsgrupper(ProgramState& state, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_state(state)
{
    setObjectName("FormLivsmedelsgrupper");
    setWindowTitle("Antalet gram per livsmedelsgrupp.");
    auto* layout = new QVBoxLayout(this);
    ChartLivsgrupper = new RankedBars("ChartLivsgrupper", this);
    ChartLivsgrupper->setTitle("Gram per livsmedelsgrupp.");
    ChartLivsgrupper->setMinimumHeight(330);
    layout->addWidget(ChartLivsgrupper, 1);
    rgrupp1 = new RadioGroup("rgrupp1", QString(), {"Aktuell dag", "Medelvärde per dag"}, this, Qt::Horizontal);
    layout->addWidget(rgrupp1);
    Memo1 = MakeMemo("Memo1",
                     "Endast livsmedel ur Livsmedelsverkets råvarugrupper räknas med i diagrammet.\n"
                     "Övriga livsmedel hamnar i gruppen okänt.\n"
                     "Om du sätter x i rutan nedan visas endast Livsmedelsverkets råvarugrupper när du söker "
                     "livsmedel.",
                     this, MemoLines::Wrapped);
    // Fixed at four lines plus a margin, so the memo does not take height from the chart.
    Memo1->setFixedHeight(Memo1->fontMetrics().lineSpacing() * 4 + 14);
    layout->addWidget(Memo1);
    CheckBoxEndastRavaror = new QCheckBox("Visa endast livsmedel ur råvarugrupperna vid livsmedelssökning.", this);
    CheckBoxEndastRavaror->setObjectName("CheckBoxEndastRavaror");
    layout->addWidget(CheckBoxEndastRavaror);
    resize(560, 560);

    connect(rgrupp1, &RadioGroup::itemClicked, this, [this] { Draw(); });
    // The check box state is forwarded signal to signal; this window itself does nothing with it.
    connect(CheckBoxEndastRavaror, &QCheckBox::toggled, this, &TFormLivsmedelsgrupper::onlyRawFoodsToggled);
    // The notice runs Refresh rather than Draw, so the sums are recomputed before drawing.
    m_refreshed = m_state.views.refresh.Subscribe(View::FoodGroups, [this] { Refresh(); });
}

void TFormLivsmedelsgrupper::Refresh()
{
    m_sums = RefreshFoodGroups(m_state);
    Draw();
}

void TFormLivsmedelsgrupper::Draw()
{
    QVector<RankedBars::Bar> bars;
    int colour = 0;
    // Choice 1 selects the average per day.
    for (const FoodGroupBar& bar : DrawFoodGroups(m_sums, rgrupp1->ItemIndex() == 1)) {
        bars.push_back({Q(bar.label), bar.value, RankedBars::PaletteColour(colour++)});
    }
    ChartLivsgrupper->setBars(std::move(bars));
}

}  // namespace velmora
