/*
 * Puts the day's salt on a progress bar scaled to kSaltScaleGrams, with two rows of coloured bands
 * under it marking the ranges for women and men. BandRow builds each row from labels whose stretch
 * factors are their grams, so each band's width is its share of the scale. Refresh runs on the
 * Salt view notice; it sets the bar and replaces the memo with the two lines from RefreshSalt.
 */
#include "composition/tformsalt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>

#include "program/composition_ops.h"
#include "widgets/controls.h"
#include "widgets/text.h"

namespace velmora {
namespace {

// One coloured band: its text, its width in grams of the scale and its style-sheet colour.
struct Band {
    const char* text;
    int grams;  // how much of the 20 g scale it covers
    const char* colour;
};

// One row of coloured bands whose widths follow the grams they cover.
QWidget* BandRow(const char* name, std::initializer_list<Band> bands, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    int index = 0;
    for (const Band& band : bands) {
        auto* label = new QLabel(QString::fromUtf8(band.text), row);
        // Each label is named after its row plus its index, e.g. "PanelKvinna_2" for the third
        // band.
        label->setObjectName(QString("%1_%2").arg(name).arg(index++));
        label->setStyleSheet(QString("QLabel { background: %1; color: black; padding: 4px 0; }").arg(band.colour));
        // The texts may be wider than a narrow band: they may run short rather than stretch it.
        label->setMinimumWidth(1);
        // Ignoring the size hint lets the stretch factors alone decide the widths.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // The grams act as the stretch factor. The women's bands are 4, 2, 1 and 13, adding up to
        // 20, so the green band takes 2/20 of the row.
        layout->addWidget(label, band.grams);
    }
    return row;
}

}  // namespace

TFormSalt::TFormSalt(ProgramState& state, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_state(state)
{
    setObjectName("FormSalt");
    setWindowTitle("Salt (NaCl) i förhållande till behovet");
    auto* layout = new QGridLayout(this);
    Memo1 = MakeMemo("Memo1",
                     "Kvinnor bör äta högst 6 gram salt per dag och män högst 7 gram.\n"
                     "En ytterligare sänkning till 5-6 gram salt per dag är önskvärd.",
                     this, MemoLines::Wrapped);
    Memo1->setMinimumHeight(60);
    layout->addWidget(Memo1, 0, 0, 1, 2);

    auto* you = new QLabel("Du", this);
    you->setObjectName("LabelDu");
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, kSaltScaleGrams);
    // "%v g" shows the bar's value in grams, e.g. "6 g".
    ProgressBar1->setFormat("%v g");
    you->setBuddy(ProgressBar1);
    layout->addWidget(you, 1, 0);
    layout->addWidget(ProgressBar1, 1, 1);

    auto* woman = new QLabel("Kvinna", this);
    woman->setObjectName("LabelKvinna");
    layout->addWidget(woman, 2, 0);
    layout->addWidget(BandRow("PanelKvinna",
                              {{"     < 4 g  För lite", 4, "#ff0000"},
                               {"  5 - 6 g", 2, "#00ff00"},
                               {"  7 g", 1, "#ffff00"},
                               {"                     > 7 gram   För mycket", 13, "#ff0000"}},
                              this),
                      2, 1);
    auto* man = new QLabel("Man", this);
    man->setObjectName("LabelMan");
    layout->addWidget(man, 3, 0);
    // The men's bands are 4, 3, 1 and 12, which also add up to 20.
    layout->addWidget(BandRow("PanelMan",
                              {{"        < 4 g För lite", 4, "#ff0000"},
                               {"       5 - 7 g", 3, "#00ff00"},
                               {"  8 g", 1, "#ffff00"},
                               {"              > 8 gram   För mycket", 12, "#ff0000"}},
                              this),
                      3, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(4, 1);
    resize(760, 240);

    m_refreshed = m_state.views.refresh.Subscribe(View::Salt, [this] { Refresh(); });
}

void TFormSalt::Refresh()
{
    const SaltView salt = RefreshSalt(m_state);
    ProgressBar1->setValue(salt.bar);
    const QString text = Q(salt.lines[0]) + "\n" + Q(salt.lines[1]);
    // The memo is rewritten only when its text changes, so an unchanged refresh does not reset its
    // scroll position.
    if (Memo1->toPlainText() != text) Memo1->setPlainText(text);
}

}  // namespace velmora
