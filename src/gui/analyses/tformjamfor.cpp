/*
 * Compares two diet calculations: A is the open calculation or a .diet file, B is always a file,
 * and each side is either the daily average or one day. "Jämför" checks that the needed file
 * fields are filled in, then calls CompareCalculations and keeps the Comparison it returns. Fill
 * copies its nutrient rows into m_rows, sorts them when the box is ticked, and redraws the grid,
 * the energy table, both pies and the bar chart from those rows. Print turns the rows, in the
 * order shown, into a report for the screen or a file device. "Skriv ut" stays disabled until a
 * comparison has succeeded.
 */
#include "analyses/tformjamfor.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "mainwindow/tform1.h"
#include "platform/clock.h"
#include "program/chart_ops.h"
#include "report/devices.h"
#include "reports/comparereport.h"
#include "reports/tformutskriftsval2.h"
#include "widgets/charts.h"
#include "widgets/controls.h"
#include "widgets/keyboard.h"

namespace velmora {
namespace {

// A norm at or below this counts as no norm: the "% av norm" cell then shows "-" and carries -1 as
// its value, below any real percentage.
constexpr float kNoNorm = 0.001f;
constexpr int kBarRowHeight = 34; // pixels per nutrient: two bars and their gap

// ChooseFile copies this template and sets its title and start folder on each call; its filter
// offers only .diet files.
const FileDialog kOpenDialog{"", "velmora|*.diet", ".", false};

// The grid's columns.
const QStringList kHeadings{"Näringsämne", "A", "B", "Skillnad", "Skillnad %", "% av norm A", "% av norm B"};
// The energy table's row headings, in the order of the energyShares arrays; FillPies uses the
// first four entries, protein, fat, carbohydrate and alcohol.
constexpr const char* kShareNames[kEnergyShareCount] = {
    "Protein",     "Fett",         "Kolhydrat",   "Alkohol", "Sackaros",
    "Mättat fett", "Enkelomättat", "Fleromättat", "Omega-3", "Omega-6"};

// A number cell that sorts by its value, right-aligned.
QTableWidgetItem* NumberItem(const QString& text, double value)
{
    auto* item = new QTableWidgetItem(text);
    // The text may carry "+", " %" or "-", so the raw number is kept beside it under Qt::UserRole.
    item->setData(Qt::UserRole, value);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Cells are read-only because the grid only shows results.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QTableWidgetItem* TextItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QString Fixed(float value, int decimals)
{
    return Q(FormatFixed(value, 0, decimals));
}

QPushButton* Button(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// Index 0 is the average and index d is day d; Side subtracts one, so "Dag 1" becomes day 0.
QComboBox* DayBox(const char* name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItem("Medel per dag");
    for (int d = 1; d <= kDays; ++d)
        box->addItem("Dag " + QString::number(d));
    return box;
}

QLineEdit* FileEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText("Fil (.diet)");
    edit->setMinimumWidth(280);
    return edit;
}

// The file types of the printout: the screen, then every file device but the text form.
std::vector<const ReportDevice*> FileDevices()
{
    std::vector<const ReportDevice*> devices;
    for (const auto& device : ReportDevices()) {
        // The same filter runs in Print, so the print box's index i (i ≥ 1) and devices[i - 1]
        // always name the same device.
        if (device->Name() != "txt") devices.push_back(device.get());
    }
    return devices;
}

// As wide as its columns, so that none hides behind a scroll bar.
void FitGridWidth(QTableWidget* grid)
{
    grid->resizeColumnsToContents();
    // The fixed width is the vertical header, two frames, every column, and 4 pixels of slack. For
    // example, a 80 px header, 1 px frames and three 60 px columns give 80 + 2 + 180 + 4 = 266.
    int width = grid->verticalHeader()->sizeHint().width() + 2 * grid->frameWidth();
    for (int column = 0; column < grid->columnCount(); ++column)
        width += grid->columnWidth(column);
    grid->setFixedWidth(width + 4);
}

} // namespace

TFormJamfor::TFormJamfor(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_prompts(prompts),
      m_preview([this](const Report& report) { PreviewReport(report, this); })
{
    setObjectName("FormJamfor");
    setWindowTitle("Jämför beräkningar");

    // A: the open calculation or a file; B: a file. Each with the average or one day.
    auto* groupA = new QGroupBox("A (före)", this);
    groupA->setObjectName("GroupBoxA");
    // Index 0 is the open calculation and 1 is a file; Compare and SourceAChanged read that index.
    RadioGroupA =
        new RadioGroup("RadioGroupA", QString(), {"&Aktuell beräkning", "&Fil"}, groupA, Qt::Horizontal);
    RadioGroupA->setFlat(true);
    EditFilA = FileEdit("EditFilA", groupA);
    ButtonFilA = Button("ButtonFilA", "Välj fil &A...", groupA);
    ComboBoxDagA = DayBox("ComboBoxDagA", groupA);
    auto* layoutA = new QGridLayout(groupA);
    layoutA->addWidget(RadioGroupA, 0, 0, 1, 3);
    layoutA->addWidget(EditFilA, 1, 0);
    layoutA->addWidget(ButtonFilA, 1, 1);
    layoutA->addWidget(ComboBoxDagA, 1, 2);
    layoutA->setColumnStretch(0, 1);

    auto* groupB = new QGroupBox("B (efter)", this);
    groupB->setObjectName("GroupBoxB");
    EditFilB = FileEdit("EditFilB", groupB);
    ButtonFilB = Button("ButtonFilB", "Välj fil &B...", groupB);
    ComboBoxDagB = DayBox("ComboBoxDagB", groupB);
    auto* layoutB = new QGridLayout(groupB);
    // An empty label fills B's first row, so B's file field lines up with A's below the radio row.
    layoutB->addWidget(new QLabel(" ", groupB), 0, 0);
    layoutB->addWidget(EditFilB, 1, 0);
    layoutB->addWidget(ButtonFilB, 1, 1);
    layoutB->addWidget(ComboBoxDagB, 1, 2);
    layoutB->setColumnStretch(0, 1);

    ButtonJamfor = Button("ButtonJamfor", "&Jämför", this);
    ButtonJamfor->setDefault(true);
    CheckBoxSortera = new QCheckBox("&Största skillnad först", this);
    CheckBoxSortera->setObjectName("CheckBoxSortera");
    auto* choices = new QHBoxLayout;
    choices->addWidget(groupA, 1);
    choices->addWidget(groupB, 1);
    auto* commands = new QVBoxLayout;
    commands->addStretch(1);
    commands->addWidget(ButtonJamfor);
    commands->addWidget(CheckBoxSortera);
    choices->addLayout(commands);

    LabelA = new QLabel(this);
    LabelA->setObjectName("LabelA");
    LabelB = new QLabel(this);
    LabelB->setObjectName("LabelB");
    for (QLabel* label : {LabelA, LabelB})
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The column count comes from kHeadings, but FillGrid writes columns 0 to 6 by number, so the
    // headings and those indices must change together.
    StringGridJamfor = new QTableWidget(0, static_cast<int>(kHeadings.size()), this);
    StringGridJamfor->setObjectName("StringGridJamfor");
    StringGridJamfor->setHorizontalHeaderLabels(kHeadings);
    StringGridJamfor->verticalHeader()->hide();
    StringGridJamfor->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridJamfor->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    StringGridJamfor->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    StringGridJamfor->setMinimumWidth(560);

    // There is one row per energy share; the table is sized once to fit both ways, and FillGrid
    // refits its width after each fill.
    StringGridEnergi = new QTableWidget(kEnergyShareCount, 3, this);
    StringGridEnergi->setObjectName("StringGridEnergi");
    StringGridEnergi->setHorizontalHeaderLabels({"Energi% A", "Energi% B", "Skillnad"});
    QStringList shareNames;
    for (const char* name : kShareNames)
        shareNames << QString::fromUtf8(name);
    StringGridEnergi->setVerticalHeaderLabels(shareNames);
    StringGridEnergi->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    StringGridEnergi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FitGridHeight(StringGridEnergi);
    FitGridWidth(StringGridEnergi);

    ChartEnergiA = MakePieChartView("ChartEnergiA", "PieSeriesA", PieSeriesA, this, QSize(200, 200),
                                    "Energifördelning A");
    ChartEnergiB = MakePieChartView("ChartEnergiB", "PieSeriesB", PieSeriesB, this, QSize(200, 200),
                                    "Energifördelning B");
    // Room around the pies for the slice labels.
    for (QPieSeries* series : {PieSeriesA, PieSeriesB})
        series->setPieSize(0.4);

    // Bars: A above B for each nutrient, per cent of each one's own norm.
    auto* chart = new QChart;
    chart->setTitle("Näring i % av normen");
    chart->setBackgroundRoundness(0);
    // The series, sets and axes are made once; FillBars only swaps their values and categories, so
    // the axes stay attached.
    m_bars = new QHorizontalBarSeries(chart);
    m_setA = new QBarSet("A", m_bars);
    m_setB = new QBarSet("B", m_bars);
    m_setA->setColor(QColor(0x1f, 0x5f, 0xbf));
    m_setB->setColor(QColor(0xe0, 0x7b, 0x1a));
    m_bars->append(m_setA);
    m_bars->append(m_setB);
    chart->addSeries(m_bars);
    m_categoryAxis = new QBarCategoryAxis(chart);
    m_categoryAxis->setGridLineVisible(false);
    m_valueAxis = new QValueAxis(chart);
    // A start range of 0 to 200 % with ticks every 50; FillBars widens it when a value goes past
    // 200.
    m_valueAxis->setRange(0, 200);
    m_valueAxis->setLabelFormat("%d");
    m_valueAxis->setTickType(QValueAxis::TicksDynamic);
    m_valueAxis->setTickAnchor(0);
    m_valueAxis->setTickInterval(50);
    chart->addAxis(m_categoryAxis, Qt::AlignLeft);
    chart->addAxis(m_valueAxis, Qt::AlignBottom);
    m_bars->attachAxis(m_categoryAxis);
    m_bars->attachAxis(m_valueAxis);
    chart->legend()->setAlignment(Qt::AlignTop);
    ChartStapel = new QChartView(chart, this);
    ChartStapel->setObjectName("ChartStapel");
    ChartStapel->setRenderHint(QPainter::Antialiasing);
    // FillBars grows the chart's minimum height with the number of rows; this scroll area lets a
    // long list scroll instead of squeezing the bars.
    auto* barScroll = new QScrollArea(this);
    barScroll->setObjectName("ScrollBoxStapel");
    barScroll->setWidgetResizable(true);
    barScroll->setWidget(ChartStapel);
    barScroll->setMinimumWidth(360);

    auto* pies = new QHBoxLayout;
    pies->addWidget(ChartEnergiA, 1);
    pies->addWidget(ChartEnergiB, 1);
    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(StringGridJamfor, 3);
    auto* energyRow = new QHBoxLayout;
    energyRow->addWidget(StringGridEnergi);
    energyRow->addLayout(pies, 1);
    leftLayout->addLayout(energyRow);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName("SplitterJamfor");
    split->setChildrenCollapsible(false);
    split->addWidget(left);
    split->addWidget(barScroll);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    ComboBoxUtskrift = new QComboBox(this);
    ComboBoxUtskrift->setObjectName("ComboBoxUtskrift");
    // Index 0 is the screen, and the rest follow FileDevices() in order, which Print depends on.
    ComboBoxUtskrift->addItem("Skärm");
    for (const ReportDevice* device : FileDevices())
        ComboBoxUtskrift->addItem(Q(device->Caption()));
    auto* printLabel = new QLabel("&Utskrift till:", this);
    printLabel->setObjectName("LabelUtskrift");
    printLabel->setBuddy(ComboBoxUtskrift);
    ButtonSkriv = Button("ButtonSkriv", "&Skriv ut", this);
    // This stays disabled until Compare succeeds, because Print needs m_comparison.
    ButtonSkriv->setEnabled(false);
    ButtonStang = Button("ButtonStang", "S&täng", this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(printLabel);
    bottom->addWidget(ComboBoxUtskrift);
    bottom->addWidget(ButtonSkriv);
    bottom->addStretch(1);
    bottom->addWidget(ButtonStang);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(LabelA);
    layout->addWidget(LabelB);
    layout->addWidget(split, 1);
    layout->addLayout(bottom);
    resize(1280, 820);

    // Starting on the open calculation and running SourceAChanged leaves A's file field disabled
    // at first.
    RadioGroupA->SetItemIndex(0);
    SourceAChanged();
    connect(RadioGroupA, &RadioGroup::itemClicked, this, [this] { SourceAChanged(); });
    connect(ButtonFilA, &QPushButton::clicked, this, [this] {
        ChooseFile(EditFilA, "Välj beräkning A");
        // A switches to "Fil" whether or not the dialog returned a file.
        RadioGroupA->SetItemIndex(1);
        SourceAChanged();
    });
    connect(ButtonFilB, &QPushButton::clicked, this, [this] { ChooseFile(EditFilB, "Välj beräkning B"); });
    connect(ButtonJamfor, &QPushButton::clicked, this, [this] { Compare(); });
    for (QLineEdit* edit : {EditFilA, EditFilB})
        connect(edit, &QLineEdit::returnPressed, this, [this] { Compare(); });
    // Ticking or clearing the box re-sorts the stored comparison; nothing is computed again.
    connect(CheckBoxSortera, &QCheckBox::toggled, this, [this] { Fill(); });
    connect(ButtonSkriv, &QPushButton::clicked, this, [this] { Print(); });
    connect(ButtonStang, &QPushButton::clicked, this, &QWidget::hide);
    // Header clicks never sort the grid themselves. They only set the box, whose toggled signal
    // refills everything; column 0 brings back the comparison's own order, and the other columns
    // do nothing.
    connect(StringGridJamfor->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // "Skillnad" and "Skillnad %" sort the biggest change first, as the box does.
        if (column == 3 || column == 4)
            CheckBoxSortera->setChecked(true);
        else if (column == 0)
            CheckBoxSortera->setChecked(false);
    });
}

void TFormJamfor::ShowFromMenu()
{
    velmora::ShowFromMenu(this);
    (EditFilB->text().isEmpty() ? static_cast<QWidget*>(ButtonFilB) : ButtonJamfor)->setFocus();
}

void TFormJamfor::SourceAChanged()
{
    // Only the file choice enables the field; the "Välj fil A" button stays usable in both cases.
    const bool file = RadioGroupA->ItemIndex() == 1;
    EditFilA->setEnabled(file);
}

void TFormJamfor::ChooseFile(QLineEdit* edit, const char* title)
{
    FileDialog dialog = kOpenDialog;
    dialog.title = title;
    dialog.startFolder = m_state.fileDialogStartFolder;
    // A cancelled dialog leaves the field's text as it was.
    if (std::optional<std::filesystem::path> file = m_prompts.openFile(dialog))
        edit->setText(Q(file->string()));
}

CompareSide TFormJamfor::Side(QLineEdit* file, QComboBox* day, bool openCalculation) const
{
    CompareSide side;
    // For the open calculation the file stays unset. Likewise day stays unset for the average:
    // "Dag 3" (index 3) becomes day 2.
    if (!openCalculation) side.file = std::filesystem::path(S(file->text().trimmed()));
    if (day->currentIndex() > 0) side.day = day->currentIndex() - 1;
    return side;
}

bool TFormJamfor::Compare()
{
    const bool openA = RadioGroupA->ItemIndex() == 0;
    // When A is the open calculation its slot is nullptr and only B is checked; the first empty
    // field stops with a message.
    for (QLineEdit* edit : {openA ? nullptr : EditFilA, EditFilB}) {
        if (edit && edit->text().trimmed().isEmpty()) {
            m_prompts.inform(edit == EditFilA ? "Välj en fil för A." : "Välj en fil för B.");
            return false;
        }
    }
    // B is always passed as a file, never as the open calculation.
    CompareOutcome outcome =
        CompareCalculations(m_state, Side(EditFilA, ComboBoxDagA, openA), Side(EditFilB, ComboBoxDagB, false),
                            m_state.nutrientSelection);
    // Notices are shown even when the comparison fails, before the failure message.
    for (const std::string& notice : outcome.notices)
        m_prompts.inform(notice);
    if (!outcome.comparison) {
        m_prompts.inform(outcome.message);
        return false;
    }
    // A failed comparison returns before this, so the previous results stay on screen.
    m_comparison = std::move(outcome.comparison);
    Fill();
    ButtonSkriv->setEnabled(true);
    return true;
}

void TFormJamfor::Fill()
{
    if (!m_comparison) return;
    // Sorting works on this copy; m_comparison keeps its own order, and Print uses these rows so
    // the report follows the grid.
    m_rows = m_comparison->nutrients;
    if (CheckBoxSortera->isChecked()) SortByDifference(m_rows);
    LabelA->setText("A: " + Q(m_comparison->a.name) + "   " + Q(ComparedScopeText(m_comparison->a)) + "   " +
                    Q(m_comparison->a.normText));
    LabelB->setText("B: " + Q(m_comparison->b.name) + "   " + Q(ComparedScopeText(m_comparison->b)) + "   " +
                    Q(m_comparison->b.normText));
    FillGrid();
    FillBars();
    FillPies();
}

void TFormJamfor::FillGrid()
{
    const Comparison& c = *m_comparison;
    StringGridJamfor->setRowCount(static_cast<int>(m_rows.size()));
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        const ComparedNutrient& n = m_rows[static_cast<std::size_t>(r)];
        // Decimals come from the nutrient's own text settings, looked up by its slot.
        const int decimals = m_state.nutrientText[n.slot].decimals;
        // The percentage is shown rounded only when that side has a norm for this nutrient;
        // otherwise "-".
        const auto norm = [&n](const ComparedCalculation& side, float percent) {
            return side.norm[static_cast<std::size_t>(SlotIndex(n.slot))] > kNoNorm
                       ? NumberItem(Fixed(std::round(percent), 0) + " %", percent)
                       : NumberItem("-", -1);
        };
        StringGridJamfor->setItem(r, 0, TextItem(Q(n.label)));
        StringGridJamfor->setItem(r, 1, NumberItem(Fixed(n.a, decimals), n.a));
        StringGridJamfor->setItem(r, 2, NumberItem(Fixed(n.b, decimals), n.b));
        QString difference = Fixed(n.difference, decimals);
        // A rise gets "+" only when its text differs from the text of zero, so a rise too small to
        // show prints unsigned.
        if (n.difference > 0 && difference != Fixed(0, decimals)) difference.prepend('+');
        auto* differenceItem = NumberItem(difference, n.difference);
        StringGridJamfor->setItem(r, 3, differenceItem);
        StringGridJamfor->setItem(r, 4,
                                  n.percentOfA
                                      ? NumberItem(Fixed(std::round(*n.percentOfA), 0) + " %", *n.percentOfA)
                                      : NumberItem("-", 0));
        StringGridJamfor->setItem(r, 5, norm(c.a, n.percentOfNormA));
        StringGridJamfor->setItem(r, 6, norm(c.b, n.percentOfNormB));
        // A fall shows red, a rise green, so the eye finds the changes.
        const QColor colour = n.difference < 0   ? QColor(0xb0, 0x20, 0x20)
                              : n.difference > 0 ? QColor(0x10, 0x80, 0x30)
                                                 : palette().text().color();
        differenceItem->setForeground(colour);
        // Column 4 was set just above, so item(r, 4) is not null here.
        StringGridJamfor->item(r, 4)->setForeground(colour);
    }
    for (int s = 0; s < kEnergyShareCount; ++s) {
        const auto i = static_cast<std::size_t>(s);
        const float a = c.a.energyShares[i], b = c.b.energyShares[i];
        StringGridEnergi->setItem(s, 0, NumberItem(Fixed(a, 1), a));
        StringGridEnergi->setItem(s, 1, NumberItem(Fixed(b, 1), b));
        // The third column is B minus A, in energy per cent with one decimal.
        StringGridEnergi->setItem(s, 2, NumberItem(Fixed(b - a, 1), b - a));
    }
    // The new numbers may be wider or narrower, so the width is fitted again.
    FitGridWidth(StringGridEnergi);
}

void TFormJamfor::FillBars()
{
    QStringList categories;
    QList<qreal> valuesA, valuesB;
    qreal largest = 0;
    // The axis draws its first category at the bottom: the list is built from the end, so the grid's
    // first row stands at the top.
    for (auto n = m_rows.rbegin(); n != m_rows.rend(); ++n) {
        QString name = Q(n->label);
        // Categories must be unique.
        while (categories.contains(name))
            name += ' ';
        categories << name;
        valuesA << n->percentOfNormA;
        valuesB << n->percentOfNormB;
        largest =
            std::max({largest, static_cast<qreal>(n->percentOfNormA), static_cast<qreal>(n->percentOfNormB)});
    }
    // The old values are removed before the new ones are appended, or the bars would keep growing
    // with each comparison.
    m_setA->remove(0, m_setA->count());
    m_setB->remove(0, m_setB->count());
    m_setA->append(valuesA);
    m_setB->append(valuesB);
    m_categoryAxis->setCategories(categories);
    // 200 % as the main chart starts; larger values widen the scale in steps of 100.
    const qreal maximum = std::max<qreal>(200, std::ceil(largest / 100) * 100);
    m_valueAxis->setRange(0, maximum);
    m_valueAxis->setTickInterval(maximum <= 300 ? 50 : 100);
    // The height is 120 plus 34 pixels per row, so 20 nutrients need 800 px and the scroll area
    // takes up any excess.
    ChartStapel->setMinimumHeight(120 + kBarRowHeight * static_cast<int>(m_rows.size()));
}

void TFormJamfor::FillPies()
{
    const EnergyShares& a = m_comparison->a.energyShares;
    const EnergyShares& b = m_comparison->b.energyShares;
    // The pies show only the first four shares of each side, through the program's slice builder.
    FillPieSeries(PieSeriesA, ActualEnergySlices(m_state, a[0], a[1], a[2], a[3]));
    FillPieSeries(PieSeriesB, ActualEnergySlices(m_state, b[0], b[1], b[2], b[3]));
}

void TFormJamfor::Print()
{
    if (!m_comparison) return;
    // The report is made from a copy that holds the rows in the order shown, so a sorted grid
    // prints sorted.
    Comparison shown = *m_comparison;
    shown.nutrients = m_rows;
    const Report report =
        ComparisonReport(shown, m_state.nutrientText, "Jämför beräkningar", m_state.OwnerName, TodayText());
    const int choice = ComboBoxUtskrift->currentIndex();
    // Index 0, the screen, goes to the preview instead of a file.
    if (choice <= 0) {
        m_preview(report);
        return;
    }
    const auto devices = FileDevices();
    // The device is looked up again by name to reach a writable ReportDevice; the index matches
    // because both lists come from FileDevices().
    ReportDevice& device = *FindReportDevice(devices[static_cast<std::size_t>(choice - 1)]->Name());
    FileDialog dialog;
    dialog.title = "Skriv till fil";
    dialog.filter = std::string(device.NameFilter());
    dialog.startFolder = m_state.fileDialogStartFolder;
    dialog.confirmOverwrite = true;
    std::optional<std::filesystem::path> file = m_prompts.saveFile(dialog);
    if (!file) return;
    // The device's suffix is added only when the chosen name has no extension.
    if (file->extension().empty()) file->replace_extension(device.Suffix());
    // The printout must never take the place of a calculation it was made from.
    for (const std::string& name : {m_comparison->a.name, m_comparison->b.name}) {
        for (const char* extension : {"", ".norm"}) {
            // Each side's name is checked as it stands and with its extension replaced by ".norm";
            // for example, "kost.diet" is also checked as "kost.norm".
            std::filesystem::path input = name;
            if (*extension) input.replace_extension(extension);
            if (SameCalculationFile(input, *file)) {
                m_prompts.inform("Utskriften kan inte skrivas över beräkningen " + input.string() + ".");
                return;
            }
        }
    }
    // A failed write shows the device's own error text.
    if (!device.Write(report, *file)) m_prompts.inform(device.ErrorString());
}

void InstallComparisonWindow(TForm1& main)
{
    // The window is made once and parented to the main window; "Stäng" only hides it, so each menu
    // opening reuses it with its last results.
    auto* window = new TFormJamfor(main.State(), main.prompts(), &main);
    // Escape acts as "Stäng".
    CloseOnEscape(window, window->findChild<QPushButton*>("ButtonStang"));
    // If no action has this name, the window is still created, but nothing opens it.
    if (QAction* action = main.Action("Jamforberakningar1")) {
        action->setEnabled(true);
        QObject::connect(action, &QAction::triggered, window, &TFormJamfor::ShowFromMenu);
    }
}

} // namespace velmora
