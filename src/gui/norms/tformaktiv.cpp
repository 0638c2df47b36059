/*
 * Builds the activity window: a person panel, a group filter with the offered activities, two
 * activity lists (one in kcal, one in kJ) and a stacked bar chart, all drawn from
 * m_state.norm.activity. User input writes into that state and calls the activity operations,
 * which recalculate. The window then redraws through Refresh, which runs from the constructor,
 * from the View::Activities subscription and on show. Refresh and the fill methods set m_filling
 * while they write to widgets, so the change signals those writes raise are ignored instead of
 * being fed back as edits. List rows in the state are counted from 1 and grid rows from 0, hence
 * the +1 and -1 wherever the two meet.
 */
#include "norms/tformaktiv.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalStackedBarSeries>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

#include "program/activity_ops.h"
#include "widgets/controls.h"
#include "norms/tformaktskapa.h"

namespace velmora {
namespace {

// Column of the list grids whose cells hold minutes. FillLists only ever makes this column
// editable, and itemChanged only commits edits made in it.
constexpr int kMinutesColumn = 2;
// Item data role under which FillOffered stores an entry's index into the activity table and
// AddSelected reads it back.
constexpr int kEntryRole = Qt::UserRole;

// Makes one of the two list grids with kActivityListRows rows and four columns; the label column
// stretches and the other three keep a fixed width.
QTableWidget* ActivityGrid(const char* name, const QStringList& headings, QWidget* parent)
{
    auto* grid = new QTableWidget(kActivityListRows, 4, parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(headings);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key press starts an edit, but only in cells whose flags allow editing, and every item
    // starts read-only here.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 4; ++c)
        grid->setColumnWidth(c, 78);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    for (int r = 0; r < kActivityListRows; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Every cell gets an item up front, so FillLists and the event filter can read and
            // flag items without checking for null.
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
    return grid;
}

// Narrow, right-aligned numeric field of the person panel; the read-only ones show results.
QLineEdit* Box(const char* name, const QString& text, QWidget* parent, bool readOnly)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    edit->setMaximumWidth(90);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QLabel* Label(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

TFormAktiv::TFormAktiv(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_prompts(prompts)
{
    setObjectName("FormAktiv");
    setWindowTitle(Q(m_state.texts.yourActivities));
    auto* layout = new QVBoxLayout(this);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    QMenu* arkiv = MainMenu1->addMenu("Arkiv");
    arkiv->setObjectName("Arkiv1");
    QAction* load = arkiv->addAction("Hämta aktivitetslista");
    load->setObjectName("Hmtaaktivitetslista1");
    QAction* save = arkiv->addAction("Spara aktivitetslista");
    save->setObjectName("Sparaaktivitetslista1");
    QAction* table = MainMenu1->addAction("Aktivitetstabell");
    table->setObjectName("Aktivitetstabell1");
    layout->setMenuBar(MainMenu1);

    Memo1 = MakeMemo("Memo1",
                     "Fyll i ålder, vikt, kön. Dubbelklicka på de aktiviteter du utför under ett dygn. För "
                     "varje aktivitet anger du hur många minuter den \n"
                     "pågår, t.ex. ARBETE 360 min (6 tim). Grundförbrukning är den energi som går åt om du "
                     "vilar hela dygnet. Om du inte fyller\n"
                     "i alla dygnets timmar (=1440 minuter) så räknar programmet med att du vilar under "
                     "resten av tiden. Den röda stapeln visar energin i \n"
                     "maten du ätit. Den mörkgröna stapeln visar energiförbrukningen i vila och den "
                     "ljusgröna visar den energi som går åt för aktiviterna.",
                     this);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Fixed to about five text lines plus margin, so the help never takes space from the lists and
    // the chart.
    Memo1->setFixedHeight(Memo1->fontMetrics().lineSpacing() * 5 + 14);
    layout->addWidget(Memo1);

    auto* middle = new QHBoxLayout;
    layout->addLayout(middle, 1);

    auto* person = new QVBoxLayout;
    auto* form = new QFormLayout;
    Label1 = Label("Label1", "Ålder", this);
    // These start texts stand only until Refresh, at the end of construction, writes the state's
    // values over any that differ.
    EditAge = Box("EditAge", "15", this, false);
    Label2 = Label("Label2", "vikt", this);
    Editkg = Box("Editkg", "55", this, false);
    form->addRow(Label1, EditAge);
    form->addRow(Label2, Editkg);
    person->addLayout(form);
    RadioGroupSex = new RadioGroup("RadioGroupSex", QString(), {"Kvinna", "Man"}, this);
    // Unit index 0 is kcal and 1 is kJ; FillLists shows the grid that matches this index.
    RadioGroupKcal = new RadioGroup("RadioGroupKcal", QString(), {"kcal", "kJ"}, this);
    person->addWidget(RadioGroupSex);
    person->addWidget(RadioGroupKcal);
    auto* results = new QFormLayout;
    Label4 = Label("Label4", "Grundförbrukning", this);
    EditBMR = Box("EditBMR", "1356", this, true);
    Label3 = Label("Label3", "Aktivitet.", this);
    EditTot = Box("EditTot", "0", this, true);
    Label5 = Label("Label5", "Minuter kvar av dygnet", this);
    EditMinKvar = Box("EditMinKvar", "1440", this, true);
    results->addRow(Label4, EditBMR);
    results->addRow(Label3, EditTot);
    results->addRow(Label5, EditMinKvar);
    person->addLayout(results);
    person->addStretch(1);
    middle->addLayout(person);

    auto* offered = new QVBoxLayout;
    Cboxgrupp = new QComboBox(this);
    Cboxgrupp->setObjectName("Cboxgrupp");
    ListBoxAktiv = new QListWidget(this);
    ListBoxAktiv->setObjectName("ListBoxAktiv");
    ListBoxAktiv->setMinimumWidth(280);
    ButtonOK = new QPushButton("OK", this);
    ButtonOK->setObjectName("ButtonOK");
    offered->addWidget(Cboxgrupp);
    offered->addWidget(ListBoxAktiv, 1);
    offered->addWidget(ButtonOK);
    middle->addLayout(offered, 2);

    auto* list = new QVBoxLayout;
    // Both grids hold the same rows, one in kcal and one in kJ. Only the one for the chosen unit
    // is visible, and SelectCell and FillLists keep their current cells alike.
    StringGridAktiv = ActivityGrid("StringGridAktiv", {"Aktivitet", "+kcal/min", Q(m_state.texts.minutes), "+kcal"}, this);
    StringGridAktivKj = ActivityGrid("StringGridAktivKj", {"Aktivitet", "+kJ/min", Q(m_state.texts.minutes), "+kJ"}, this);
    StringGridAktivKj->hide();
    list->addWidget(StringGridAktiv, 1);
    list->addWidget(StringGridAktivKj, 1);
    auto* minuteButtons = new QGridLayout;
    // Each minute button adds its change, positive or negative, to the minutes of the selected
    // list row.
    const struct {
        const char* name;
        const char* caption;
        int change;
        int row, column;
    } buttons[] = {{"Button6", "+5min", 5, 0, 0},    {"Button1", "+15min", 15, 0, 1},
                   {"Button2", "+30min", 30, 0, 2},  {"Button3", "-5min", -5, 1, 0},
                   {"Button4", "-15min", -15, 1, 1}, {"Button5", "-30min", -30, 1, 2}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(b.caption, this);
        button->setObjectName(b.name);
        minuteButtons->addWidget(button, b.row, b.column);
        // The lambda captures this copy by value, since the buttons array lives only as long as
        // the constructor.
        const int change = b.change;
        connect(button, &QPushButton::clicked, this,
                [this, change] { AdjustMinutes(m_state, m_state.norm.activity.selectedRow, change); });
        m_minuteButtons.push_back(button);
    }
    ButtonTabort = new QPushButton("Tabort rad", this);
    ButtonTabort->setObjectName("ButtonTabort");
    // The remove button spans both rows of minute buttons in the fourth column.
    minuteButtons->addWidget(ButtonTabort, 0, 3, 2, 1);
    list->addLayout(minuteButtons);
    middle->addLayout(list, 3);

    // Three bar sets of two values each. Index 0 is the intake bar and index 1 the expenditure
    // bar, so intake stays 0 at index 1, rest and activity stay 0 at index 0, and rest and
    // activity stack into one expenditure bar.
    m_intake = new QBarSet(Q(m_state.texts.intake));
    m_intake->setColor(QColor(220, 0, 0));
    m_basal = new QBarSet("Vila");
    m_basal->setColor(QColor(0, 110, 0));
    m_activity = new QBarSet("Aktivitet");
    m_activity->setColor(QColor(120, 220, 100));
    // Each set gets its two zero values here; DrawChart only replaces values, which needs both
    // indexes to exist already.
    for (QBarSet* set : {m_intake, m_basal, m_activity}) {
        set->setBorderColor(set->color().darker(130));
        *set << 0 << 0;
    }
    auto* series = new QHorizontalStackedBarSeries;
    series->append({m_intake, m_basal, m_activity});
    series->setBarWidth(0.6);
    series->setLabelsVisible(false);
    m_chart = new QChart;
    m_chart->setTitle(Q(m_state.texts.intakeAndExpenditure));
    m_chart->addSeries(series);
    m_chart->legend()->hide();
    // The category order matches the value indexes: intake is category 0 and expenditure category
    // 1.
    auto* categories = new QBarCategoryAxis;
    categories->append({Q(m_state.texts.intake), Q(m_state.texts.expenditure)});
    m_chart->addAxis(categories, Qt::AlignLeft);
    series->attachAxis(categories);
    // DrawChart sets the value axis range from the current figures.
    m_axis = new QValueAxis;
    m_axis->setLabelFormat("%.0f");
    m_chart->addAxis(m_axis, Qt::AlignBottom);
    series->attachAxis(m_axis);
    ChartAktiv = new QChartView(m_chart, this);
    ChartAktiv->setObjectName("ChartAktiv");
    ChartAktiv->setRenderHint(QPainter::Antialiasing);
    ChartAktiv->setMinimumHeight(200);
    layout->addWidget(ChartAktiv);

    // Reference to the activity state, captured by the group combo's lambda below.
    ActivityState& a = m_state.norm.activity;
    connect(EditAge, &QLineEdit::textChanged, this, [this](const QString& text) {
        // m_filling is set while Refresh writes this box, so only typing reaches the state.
        if (m_filling) return;
        m_state.norm.activity.age = S(text);
        RecomputeActivities(m_state);
    });
    connect(Editkg, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_filling) return;
        m_state.norm.activity.weight = S(text);
        RecomputeActivities(m_state);
    });
    connect(RadioGroupSex, &RadioGroup::itemClicked, this, [this](int index) {
        m_state.norm.activity.sex = SexFromIndex(index);
        RecomputeActivities(m_state);
    });
    // The index stored as the unit is the same one FillLists compares against 0 and 1 to pick the
    // visible grid.
    connect(RadioGroupKcal, &RadioGroup::itemClicked, this, [this](int index) {
        m_state.norm.activity.unit = index;
        RecomputeActivities(m_state);
    });
    connect(Cboxgrupp, &QComboBox::activated, this, [this, &a](int index) {
        // The first item is "all groups" in whatever language its caption is in; the others are
        // group names from the activity table and are never translated.
        a.group = index == 0 ? std::string(kAllActivityGroups) : S(Cboxgrupp->currentText());
        // Only the offered list depends on the group, so only that list is refilled.
        FillOffered();
    });
    connect(ListBoxAktiv, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { AddSelected(); });
    connect(ButtonOK, &QPushButton::clicked, this, &TFormAktiv::AddSelected);
    // Removes the list row selected last, held as a 1-based row by SelectCell.
    connect(ButtonTabort, &QPushButton::clicked, this,
            [this] { RemoveActivity(m_state, m_state.norm.activity.selectedRow); });
    for (QTableWidget* grid : {StringGridAktiv, StringGridAktivKj}) {
        // The filter catches Enter on a grid that is not editing; see eventFilter.
        grid->installEventFilter(this);
        connect(grid, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
            // Row -1 comes when a grid loses its current cell. It is ignored, so the state keeps
            // the last selected row.
            if (!m_filling && row >= 0) SelectCell(row, column);
        });
        connect(grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
            // Only the minutes column is committed from here, and only for user edits; the other
            // columns are read-only items.
            if (m_filling || item->column() != kMinutesColumn) return;
            // Grid rows start at 0 and the state's list rows at 1, so grid row 0 is committed as
            // row 1.
            CommitActivityCell(m_state, m_prompts, item->row() + 1, kMinutesColumn, S(item->text()));
        });
    }
    connect(load, &QAction::triggered, this, [this] { LoadActivityListCommand(m_state, m_prompts); });
    connect(save, &QAction::triggered, this, [this] { SaveActivityListCommand(m_state, m_prompts); });
    connect(table, &QAction::triggered, this, &TFormAktiv::ShowTableWindow);

    // The table must be loaded before FillGroups and FillOffered read its groups and entries. The
    // table window also loads it if that window is opened first.
    if (!a.tableLoaded) LoadActivityTable(m_state, m_prompts);
    FillGroups();
    FillOffered();
    // From here on, every refresh of View::Activities redraws this window; the subscription handle
    // is kept in m_refreshed.
    m_refreshed = m_state.views.refresh.Subscribe(View::Activities, [this] { Refresh(); });
    // First draw from the state, which also replaces the boxes' start texts.
    Refresh();
    resize(1180, 760);
}

void TFormAktiv::ShowFromMenu()
{
    // The free function of the same name does the showing; qualifying the name keeps this call
    // from recursing into the member.
    velmora::ShowFromMenu(this);
}

void TFormAktiv::showEvent(QShowEvent* event)
{
    Refresh(); // the chart is only drawn while the window shows
    QWidget::showEvent(event);
}

void TFormAktiv::FillGroups()
{
    Cboxgrupp->clear();
    for (const std::string& group : ActivityGroups(m_state.norm.activity))
        Cboxgrupp->addItem(Q(group));
    // findText gives -1 when the stored group is not among the table's groups, and max turns that
    // into item 0, the all-groups entry.
    const int chosen = Cboxgrupp->findText(Q(m_state.norm.activity.group));
    Cboxgrupp->setCurrentIndex(std::max(chosen, 0));
}

void TFormAktiv::FillOffered()
{
    const ActivityState& a = m_state.norm.activity;
    ListBoxAktiv->clear();
    // OfferedActivities yields indexes into the table for the chosen group.
    for (int index : OfferedActivities(a, a.group)) {
        auto* item =
            new QListWidgetItem(Q(ActivityLabel(a.table[static_cast<std::size_t>(index)])), ListBoxAktiv);
        // Each item keeps its entry's table index, so AddSelected finds the entry even though the
        // list shows only one group's activities.
        item->setData(kEntryRole, index);
    }
}

void TFormAktiv::AddSelected()
{
    const ActivityState& a = m_state.norm.activity;
    QListWidgetItem* item = ListBoxAktiv->currentItem();
    const ActivityTableEntry* entry = nullptr;
    // A current item that is not selected counts as no choice, and so does an index outside the
    // table; in both cases AddActivity gets a null entry.
    if (item && item->isSelected()) {
        const int index = item->data(kEntryRole).toInt();
        if (index >= 0 && index < kActivityTableRows) entry = &a.table[static_cast<std::size_t>(index)];
    }
    AddActivity(m_state, m_prompts, entry);
}

void TFormAktiv::SelectCell(int row, int column)
{
    ActivityState& a = m_state.norm.activity;
    // The state counts list rows from 1, so grid row 0 is stored as selectedRow 1.
    a.selectedRow = row + 1;
    m_selectedColumn = column;
    // setCurrentCell on the other grid emits currentCellChanged, which would call back into
    // SelectCell; m_filling makes that call do nothing.
    m_filling = true;
    for (QTableWidget* grid : {StringGridAktiv, StringGridAktivKj}) {
        // Only a grid whose current cell differs is moved, so the grid the user clicked is left
        // alone.
        if (grid->currentRow() != row || grid->currentColumn() != column) grid->setCurrentCell(row, column);
    }
    m_filling = false;
}

void TFormAktiv::Refresh()
{
    const ActivityState& a = m_state.norm.activity;
    // Writing under m_filling keeps the textChanged handlers from storing these values back into
    // the state and recalculating.
    m_filling = true;
    // Text is written only when it differs, which leaves a box being typed in untouched, since
    // setText would move its cursor to the end.
    if (EditAge->text() != Q(a.age)) EditAge->setText(Q(a.age));
    if (Editkg->text() != Q(a.weight)) Editkg->setText(Q(a.weight));
    RadioGroupSex->SetItemIndex(SexIndex(a.sex));
    RadioGroupKcal->SetItemIndex(a.unit);
    // Labels and result texts come from the state as finished strings; no figure is formatted
    // here.
    Label4->setText(Q(a.basalLabel));
    Label3->setText(Q(a.activityLabel));
    EditBMR->setText(Q(a.basalText));
    EditTot->setText(Q(a.activityText));
    EditMinKvar->setText(Q(a.minutesLeftText));
    m_filling = false;
    // FillLists sets and clears m_filling itself.
    FillLists();
    // A hidden window skips the chart, and showEvent calls Refresh again when the window appears.
    if (isVisible()) DrawChart();
}

void TFormAktiv::FillLists()
{
    const ActivityState& a = m_state.norm.activity;
    m_filling = true;
    for (int r = 0; r < kActivityListRows; ++r) {
        const ActivityRow& row = a.rows[static_cast<std::size_t>(r)];
        // The kcal grid shows the row's own texts. The kJ grid takes energy per minute and energy
        // from ActivityRowKj, while label and minutes are shared.
        const ActivityKjTexts kj = ActivityRowKj(row);
        const QString texts[2][4] = {{Q(row.label), Q(row.energyPerMinute), Q(row.minutes), Q(row.energy)},
                                     {Q(row.label), Q(kj.energyPerMinute), Q(row.minutes), Q(kj.energy)}};
        QTableWidget* grids[2] = {StringGridAktiv, StringGridAktivKj};
        for (int g = 0; g < 2; ++g) {
            for (int c = 0; c < 4; ++c)
                SetCellText(grids[g], r, c, texts[g][c]);
            // Only the minutes of a listed activity can be typed over.
            QTableWidgetItem* minutes = grids[g]->item(r, kMinutesColumn);
            const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                                        (row.IsEmpty() ? Qt::NoItemFlags : Qt::ItemIsEditable);
            // Flags are set only when they change, so a refresh does not update every minutes cell
            // needlessly.
            if (minutes->flags() != flags) minutes->setFlags(flags);
        }
    }
    // Unit 0 shows the kcal grid and unit 1 the kJ grid; any other value hides both.
    StringGridAktiv->setVisible(a.unit == 0);
    StringGridAktivKj->setVisible(a.unit == 1);
    // A selectedRow of 0 or below means no row is selected. Otherwise both grids move to that row
    // in the column last chosen; for example, selectedRow 3 makes grid row 2 current.
    if (a.selectedRow >= 1) {
        for (QTableWidget* grid : {StringGridAktiv, StringGridAktivKj}) {
            if (grid->currentRow() != a.selectedRow - 1)
                grid->setCurrentCell(a.selectedRow - 1, m_selectedColumn);
        }
    }
    m_filling = false;
}

void TFormAktiv::DrawChart()
{
    const ActivityChart chart = ActivityChartValues(m_state);
    // Intake goes into index 0 of its set, and rest and activity into index 1 of theirs, so rest
    // and activity stack into the expenditure bar.
    m_intake->replace(0, chart.intake);
    m_basal->replace(1, chart.basal);
    m_activity->replace(1, chart.activity);
    // The axis spans the longer bar plus 10%, with 1 as a floor so all-zero figures still give a
    // range. For example, intake 2000 with 1400 rest plus 800 activity gives 2200 and a range up
    // to 2420, which applyNiceNumbers then rounds to tidy ticks.
    const float largest = std::max({chart.intake, chart.basal + chart.activity, 1.0f});
    m_axis->setRange(0, largest * 1.1);
    m_axis->applyNiceNumbers();
}

bool TFormAktiv::eventFilter(QObject* watched, QEvent* event)
{
    auto* grid = qobject_cast<QTableWidget*>(watched);
    // Keys pressed while an editor is open go to the editor; only Enter on a grid that is not
    // editing is handled here.
    if (grid && event->type() == QEvent::KeyPress && !IsEditing(grid)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && grid->currentRow() >= 0) {
            const int row = grid->currentRow(), column = grid->currentColumn();
            const std::string text =
                grid->item(row, column) ? S(grid->item(row, column)->text()) : std::string();
            // Any column is committed here, with the row counted from 1, and CommitActivityCell
            // gets the column to tell them apart.
            CommitActivityCell(m_state, m_prompts, row + 1, column, text);
            FillLists(); // puts back what the cell holds
            // Returning true consumes the key, so the grid does not also act on Enter.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFormAktiv::ShowTableWindow()
{
    // A window set by SetTableWindow is used first. Otherwise a TFormAktskapa that is a direct
    // child of this window's parent is used, and with neither the menu command does nothing.
    TFormAktskapa* window = m_tableWindow;
    if (!window && parentWidget())
        window = parentWidget()->findChild<TFormAktskapa*>(QString(), Qt::FindDirectChildrenOnly);
    if (window) window->ShowFromMenu();
}

} // namespace velmora
