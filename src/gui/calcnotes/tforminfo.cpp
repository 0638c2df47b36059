/*
 * Provides two windows kept with the calculation. TFormInfo edits m_state.infoText: each user edit
 * rewrites the state's lines from the memo and marks the calculation dirty. Refresh runs on
 * caption refreshes and when the calculation is cleared, and copies the state back into the memo
 * with m_filling raised, so the write-back is not taken for an edit. TFormDagsnamn fills a grid of
 * kDays rows with the day names when opened from the menu. On OK it hands all second-column texts
 * to ApplyDayNames and marks the calculation dirty.
 */
#include "calcnotes/tforminfo.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "calcnotes/calcnotes.h"
#include "core/prompts.h"
#include "widgets/controls.h"

namespace velmora {
namespace {

// Joined with newlines and no trailing one, so both an empty vector and a single empty line give
// an empty string.
QString JoinLines(const std::vector<std::string>& lines)
{
    QStringList joined;
    for (const std::string& line : lines) joined << Q(line);
    return joined.join('\n');
}

}  // namespace

TFormInfo::TFormInfo(ProgramState& state, QWidget* parent) : QWidget(parent, Qt::Window), m_state(state)
{
    setObjectName("FormInfo");
    setWindowTitle("Info");
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel("Här kan du skriva uppgifter som du vill  knyta tilll denna beräkning.", this);
    Label1->setObjectName("Label1");
    MemoInfo = new QPlainTextEdit(this);
    MemoInfo->setObjectName("MemoInfo");
    layout->addWidget(Label1);
    layout->addWidget(MemoInfo, 1);
    resize(520, 360);

    connect(MemoInfo, &QPlainTextEdit::textChanged, this, [this] {
        // Text put in by Refresh is not a user edit and must not mark the calculation dirty.
        if (m_filling) return;
        m_state.infoText.clear();
        // An emptied memo holds no lines at all, so that the save leaves no companion behind.
        const QString text = MemoInfo->toPlainText();
        if (!text.isEmpty()) {
            // One state line per memo line: "a\nb" becomes two lines, and a trailing newline adds
            // an empty last line.
            for (const QString& line : text.split('\n')) m_state.infoText.push_back(S(line));
        }
        m_state.CalculationDirty = true;
    });
    // Both a caption refresh and a cleared calculation bring the memo up to date with the state.
    m_refreshed = m_state.views.refresh.Subscribe(View::Caption, [this] { Refresh(); });
    m_cleared = m_state.views.calculationCleared.Subscribe([this] { Refresh(); });
}

void TFormInfo::Refresh()
{
    const QString text = JoinLines(m_state.infoText);
    // Skipped when the memo already matches, so refreshes that change nothing do not reset its
    // cursor and undo history.
    if (MemoInfo->toPlainText() == text) return;
    m_filling = true;
    MemoInfo->setPlainText(text);
    m_filling = false;
}

TFormDagsnamn::TFormDagsnamn(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_prompts(prompts)
{
    setObjectName("FormDagsnamn");
    setWindowTitle("Dagsnamn för utskrift");
    auto* layout = new QVBoxLayout(this);
    // One line, as wide as the window: a wrapped memo would cut its second line off.
    Memo1 = MakeMemo("Memo1", "Nedan anger du namn på dagarna. Namnen används endast i utksrifter.", this);
    // kDays rows, each with a day number and an editable new name.
    StringGrid1 = new QTableWidget(kDays, 2, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setHorizontalHeaderLabels({"Dag nr", "Nytt namn"});
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setColumnWidth(0, 90);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    Button1 = new QPushButton("OK", this);
    Button1->setObjectName("Button1");
    layout->addWidget(Memo1);
    layout->addWidget(StringGrid1, 1);
    layout->addWidget(Button1, 0, Qt::AlignRight);
    resize(540, 660);
    connect(Button1, &QPushButton::clicked, this, &TFormDagsnamn::TakeNames);
}

void TFormDagsnamn::ShowFromMenu()
{
    for (int d = 0; d < kDays; ++d) {
        // Refilled at every show, so edits left in the grid without OK are replaced by the
        // calculation's current names.
        auto* number = FixedItem(Q("Dag " + std::to_string(d + 1)), StringGrid1);
        StringGrid1->setItem(d, 0, number);
        StringGrid1->setItem(d, 1, new QTableWidgetItem(Q(m_state.calculation.dayNames[static_cast<std::size_t>(d)])));
    }
    velmora::ShowFromMenu(this);
}

void TFormDagsnamn::TakeNames()
{
    // A cell still being edited counts with what it shows.
    if (IsEditing(StringGrid1)) StringGrid1->setCurrentCell(StringGrid1->currentRow(), 0);
    std::array<std::string, kDays> cells;
    for (int d = 0; d < kDays; ++d) {
        // A row without an item leaves an empty string in cells.
        if (QTableWidgetItem* item = StringGrid1->item(d, 1)) cells[static_cast<std::size_t>(d)] = S(item->text());
    }
    ApplyDayNames(m_state.calculation, cells);
    // The names belong to the calculation: leaving without saving asks first.
    m_state.CalculationDirty = true;
    m_prompts.inform("Nya dagsnamn klara");
}

}  // namespace velmora
