#include "calcnotes/tformdagfarger.h"

#include <algorithm>

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "calcnotes/calcnotes.h"
#include "foodtables/national_update.h"
#include "program/grid_ops.h"
#include "program/recalculate.h"
#include "widgets/controls.h"

namespace velmora {

TFormDagFarger::TFormDagFarger(ProgramState& state, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_state(state)
{
    setObjectName("FormDagFarger");
    setWindowTitle("Dagarnas färger");
    auto* layout = new QVBoxLayout(this);
    // One row per day-colour row; RefreshDays indexes the returned rows up to this same count.
    StringGrid1 = new QTableWidget(kDayColourRows, 1, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    // No editing, selection or focus: the grid only displays.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid1->setFocusPolicy(Qt::NoFocus);
    QStringList items{Q(m_state.texts.wholeDay), "Frukost", "Lunch", "Middag"};
    // Six between-meal items follow the three main meals, giving ten items with index 0 for the
    // whole day.
    for (int m = 1; m <= 6; ++m) items << QString("Mm%1").arg(m);
    RadioGroup1 = new RadioGroup("RadioGroup1", "Visa", items, this);
    RadioGroup1->SetItemIndex(0);
    layout->addWidget(StringGrid1, 1);
    layout->addWidget(RadioGroup1);
    resize(240, 820);

    connect(RadioGroup1, &RadioGroup::itemClicked, this, [this](int index) {
        // Index 0 is the whole day and is stored as -1; Frukost at index 1 stores 0, and so on up
        // to Mm6 at index 9, which stores 8.
        m_state.charts.periodMeal = index - 1;
        Recalculate(m_state);
        RefreshDays();
    });
    // Filled once here; ShowBeside refreshes again before each show.
    RefreshDays();
}

void TFormDagFarger::RefreshDays()
{
    const auto rows = DayColourRows(m_state.calculation, *m_state.totals, m_state.texts.dayColourHeading);
    for (int r = 0; r < kDayColourRows; ++r) {
        const DayColourRow& row = rows[static_cast<std::size_t>(r)];
        // The text goes in first, then the grid's item for that cell is fetched to receive the
        // colour and the weight.
        SetCellText(StringGrid1, r, 0, Q(row.text));
        QTableWidgetItem* item = StringGrid1->item(r, 0);
        // Row 0 keeps the default colour; from row 1 on, colourIndex picks an entry of MealColour.
        if (r > 0) item->setForeground(QColor::fromRgb(MealColour[static_cast<std::size_t>(row.colourIndex)]));
        QFont font = item->font();
        font.setBold(row.bold);
        item->setFont(font);
    }
    // Reverses the click handler's minus one, so a periodMeal of -1 selects the whole-day button.
    RadioGroup1->SetItemIndex(m_state.charts.periodMeal + 1);
}

void TFormDagFarger::ShowBeside(const QWidget* main)
{
    RefreshDays();
    if (!m_placed && main->screen()) {
        const QRect screen = main->screen()->availableGeometry();
        const QRect beside = main->frameGeometry();
        // The width including the window frame: the frame's excess over the client geometry plus
        // the client width, so the borders count when the window is fitted to the screen.
        const int width = frameGeometry().width() - geometry().width() + this->width();
        // By default the window's right frame edge meets the right edge of the available screen
        // area.
        int left = screen.right() + 1 - width;
        // Beside the main window when it fits. Example: with screen right 1919, main frame right
        // 1199 and width 250, 1200 + 250 = 1450 <= 1920, so left is 1200; with main frame right
        // 1799 it does not fit, and left becomes 1920 - 250 = 1670.
        if (beside.right() + 1 + width <= screen.right() + 1) left = beside.right() + 1;
        // Level with the main window's top, but never above the available area.
        move(left, std::max(screen.top(), beside.top()));
        // Set only when a screen was found, so a later call tries the placement again.
        m_placed = true;
    }
    show();
}

TFormCopyright::TFormCopyright(const std::filesystem::path& dataFolder, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("FormCopyright");
    setWindowTitle("Copyright");
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QString("Velmora %1").arg(VELMORA_VERSION), this);
    title->setObjectName("LabelProgram");
    QFont big = title->font();
    // The title is drawn 1.6 times the default point size and bold.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    // The first source line names the national table edition found in the data folder; the other
    // lines are fixed.
    layout->addWidget(MakeMemo("MemoDatabaser",
                               Q("Näringsvärdena kommer från dessa databaser:\n  " +
                                 NationalEditionInUse(dataFolder) +
                                 "\n  Livsmedelsverkets livsmedelsdatabas 2005, för äldre beräkningar"
                                 "\n  Dabas, livsmedelsföretagens produktdatabas, hämtad vid behov"
                                 "\n  Tillverkarnas egna uppgifter"
                                 "\nVarje databas tillhör sin utgivare."),
                               this));
    auto* licence =
        new QLabel("Velmora är fri programvara: du får sprida och ändra den enligt GNU General Public "
                   "License, version 3 eller senare (GPL-3.0-or-later).\n"
                   "Starttabellerna, recepten, infotexterna och normerna som följer med programmet är "
                   "skrivna för Velmora och får användas enligt Creative Commons Erkännande 4.0 "
                   "(CC BY 4.0). Livsmedelsverkets export följer inte med; den importeras av "
                   "användaren och har sina egna villkor (CC BY 4.0).",
                   this);
    licence->setObjectName("LabelLicens");
    licence->setWordWrap(true);
    licence->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(licence);
    auto* close = new QPushButton("OK", this);
    close->setObjectName("ButtonOK");
    layout->addWidget(close, 0, Qt::AlignRight);
    // OK only hides the window, so it keeps its state for the next show.
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    resize(620, 380);
}

}  // namespace velmora
