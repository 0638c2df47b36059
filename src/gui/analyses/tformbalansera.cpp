/*
 * A window that balances one meal of the open calculation. The upper grid lists the meal's food
 * rows, each with a lock and gram bounds. The lower grid lists nutrient targets with a weight.
 * Compute sends both to BalanceCalculationMeal and keeps the result in m_proposal, which fills the
 * New grams, Achieved and Deviation columns until Apply writes it with ApplyBalancedMeal. m_rows
 * maps each upper grid row to its meal row, and m_day and m_meal name the meal shown; ReadMeal
 * renews these from the program state. Editing any input cell clears the proposal, so Apply only
 * ever uses a result of the inputs on screen.
 */
#include "analyses/tformbalansera.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>

#include "base/numbers.h"
#include "diabetes/tformketogen.h"
#include "mainwindow/mealgrid.h"
#include "mainwindow/tform1.h"
#include "program/balance_ops.h"
#include "widgets/controls.h"
#include "widgets/keyboard.h"
#include "widgets/layout.h"

namespace velmora {
namespace {

// The last member of each enum is the column count passed to the grid's constructor.
enum RowColumn { RowName, RowGrams, RowLocked, RowMinimum, RowMaximum, RowNewGrams, RowColumns };
enum TargetColumn { TargetName, TargetValue, TargetWeight, TargetAchieved, TargetDeviation, TargetColumns };

// Energy and the three energy nutrients come first: they are what a meal is usually balanced on.
constexpr int kFirstTargets[] = {slot::kcal, slot::fat, slot::protein, slot::carbohydrate};

QString Grams(float grams)
{
    return Q(FormatFixed(grams, 0, 1));
}

// Up to three decimals without trailing zeros: 375, 37.5, 1.875.
QString Amount(float value)
{
    std::string text = FormatFixed(value, 0, 3);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return Q(text);
}

QTableWidgetItem* EditableItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// The slots a target row stands for, kept in its name cell.
int TargetSlot(const QTableWidget* grid, int row)
{
    // Both functions read the values that AddTargetRow stores on the name cell: the slot under
    // UserRole and the added slot under UserRole + 1.
    return grid->item(row, TargetName)->data(Qt::UserRole).toInt();
}
int TargetAddedSlot(const QTableWidget* grid, int row)
{
    return grid->item(row, TargetName)->data(Qt::UserRole + 1).toInt();
}

} // namespace

TFormBalansera::TFormBalansera(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_prompts(prompts)
{
    setObjectName("FormBalansera");
    setWindowTitle("Balansera måltid");
    auto* layout = new QVBoxLayout(this);

    LabelMaltid = new QLabel(this);
    LabelMaltid->setObjectName("LabelMaltid");
    QFont bold = LabelMaltid->font();
    bold.setBold(true);
    LabelMaltid->setFont(bold);
    layout->addWidget(LabelMaltid);

    LabelLivsmedel = new QLabel("&Livsmedel (lås en rad eller ange minsta och största mängd i gram)", this);
    LabelLivsmedel->setObjectName("LabelLivsmedel");
    layout->addWidget(LabelLivsmedel);
    StringGridRader = new QTableWidget(0, RowColumns, this);
    StringGridRader->setObjectName("StringGridRader");
    StringGridRader->setHorizontalHeaderLabels(
        {"Livsmedel", "Gram", "Låst", "Minst g", "Högst g", "Nya gram"});
    StringGridRader->horizontalHeader()->setSectionResizeMode(RowName, QHeaderView::Stretch);
    // Rows are the font height plus 8 pixels, enough room for the checkbox and editors.
    StringGridRader->verticalHeader()->setDefaultSectionSize(StringGridRader->fontMetrics().height() + 8);
    // Tab moves focus out of the grid rather than from cell to cell.
    StringGridRader->setTabKeyNavigation(false);
    LabelLivsmedel->setBuddy(StringGridRader);
    // Stretch factors 3 and 2 give the food grid the larger share of extra height.
    layout->addWidget(StringGridRader, 3);

    LabelMal = new QLabel("&Mål för måltiden (tomt mål räknas inte)", this);
    LabelMal->setObjectName("LabelMal");
    layout->addWidget(LabelMal);
    StringGridMal = new QTableWidget(0, TargetColumns, this);
    StringGridMal->setObjectName("StringGridMal");
    StringGridMal->setHorizontalHeaderLabels({"Näringsämne", "Mål", "Vikt", "Uppnått", "Avvikelse %"});
    StringGridMal->horizontalHeader()->setSectionResizeMode(TargetName, QHeaderView::Stretch);
    StringGridMal->verticalHeader()->setDefaultSectionSize(StringGridMal->fontMetrics().height() + 8);
    StringGridMal->setTabKeyNavigation(false);
    LabelMal->setBuddy(StringGridMal);
    layout->addWidget(StringGridMal, 2);

    auto* choose = new QHBoxLayout;
    ComboBoxNaringsamne = new QComboBox(this);
    ComboBoxNaringsamne->setObjectName("ComboBoxNaringsamne");
    // The combo's data for each item is its slot. The four usual targets come first, then every
    // other nutrient slot that has a label.
    for (int slot : kFirstTargets)
        ComboBoxNaringsamne->addItem(Q(BalanceTargetName({slot}, m_state.nutrientText)), slot);
    for (int slot = kFirstNutrientSlot; slot <= kLastNutrientSlot; ++slot) {
        // The four usual targets are already in the list, so they are skipped here to avoid
        // duplicates.
        if (std::find(std::begin(kFirstTargets), std::end(kFirstTargets), slot) != std::end(kFirstTargets))
            continue;
        if (m_state.nutrientText[slot].label.empty()) continue;
        ComboBoxNaringsamne->addItem(Q(BalanceTargetName({slot}, m_state.nutrientText)), slot);
    }
    ButtonLaggTill = new QPushButton("Lägg &till mål", this);
    ButtonLaggTill->setObjectName("ButtonLaggTill");
    ButtonTaBort = new QPushButton("Ta &bort mål", this);
    ButtonTaBort->setObjectName("ButtonTaBort");
    choose->addWidget(ComboBoxNaringsamne, 1);
    choose->addWidget(ButtonLaggTill);
    choose->addWidget(ButtonTaBort);
    layout->addLayout(choose);

    LabelResultat = new QLabel(this);
    LabelResultat->setObjectName("LabelResultat");
    LabelResultat->setWordWrap(true);
    layout->addWidget(LabelResultat);

    auto* buttons = new QHBoxLayout;
    ButtonBerakna = new QPushButton("B&eräkna", this);
    ButtonBerakna->setObjectName("ButtonBerakna");
    ButtonAnvand = new QPushButton("&Använd", this);
    ButtonAnvand->setObjectName("ButtonAnvand");
    ButtonAnvand->setEnabled(false);
    ButtonStang = new QPushButton("&Stäng", this);
    ButtonStang->setObjectName("ButtonStang");
    buttons->addWidget(ButtonBerakna);
    buttons->addWidget(ButtonAnvand);
    buttons->addStretch(1);
    buttons->addWidget(ButtonStang);
    layout->addLayout(buttons);

    connect(ButtonLaggTill, &QPushButton::clicked, this, &TFormBalansera::AddChosenTarget);
    connect(ButtonTaBort, &QPushButton::clicked, this, &TFormBalansera::RemoveTarget);
    connect(ButtonBerakna, &QPushButton::clicked, this, &TFormBalansera::Compute);
    connect(ButtonAnvand, &QPushButton::clicked, this, &TFormBalansera::Apply);
    connect(ButtonStang, &QPushButton::clicked, this, &QWidget::hide);
    // A changed lock, bound or target makes the proposal one of other inputs.
    for (QTableWidget* grid : {StringGridRader, StringGridMal}) {
        // Only the lock, the bounds, the target value and the weight count as input. The code's
        // own writes to the result columns run under QSignalBlocker, so they never reach this
        // handler.
        connect(grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
            const bool input = item->tableWidget() == StringGridRader
                                   ? item->column() == RowLocked || item->column() == RowMinimum ||
                                         item->column() == RowMaximum
                                   : item->column() == TargetValue || item->column() == TargetWeight;
            if (input && m_proposal) ClearProposal();
        });
    }

    // With no targets given, this leaves the four usual targets as empty rows.
    SetTargets({});
    // The meal follows the main window: another meal or changed rows are read again.
    m_refreshed = m_state.views.refresh.Subscribe(View::MealGrid, [this] {
        if (isVisible()) ReadMeal();
    });
    CloseOnEscape(this, ButtonStang);
    KeepCaptionsReadable(this);
    resize(760, 620);
}

void TFormBalansera::ShowFromMenu()
{
    // The meal is read before the window appears, so the grid never shows a meal from an earlier
    // opening.
    ReadMeal();
    velmora::ShowFromMenu(this);
    StringGridMal->setFocus();
    if (StringGridMal->rowCount() > 0) StringGridMal->setCurrentCell(0, TargetValue);
}

void TFormBalansera::ShowWithTargets(const std::vector<BalanceTarget>& targets)
{
    SetTargets(targets);
    ShowFromMenu();
}

void TFormBalansera::ReadMeal()
{
    const int day = m_state.CurrentDay;
    const int meal = m_state.CurrentMeal;
    // Locks and bounds stay with their row while it holds the same food.
    std::map<int, std::array<QTableWidgetItem*, 3>> kept;
    // Locks and bounds are kept only when the day and meal are the same. Switching to another meal
    // resets every row to its defaults.
    const bool sameMeal = day == m_day && meal == m_meal;
    for (int i = 0; sameMeal && i < static_cast<int>(m_rows.size()); ++i) {
        const RowChoice& shown = m_rows[static_cast<std::size_t>(i)];
        // A row whose code no longer matches now holds another food, so its items are not kept.
        if (m_state.calculation.Row(day, meal, shown.row).code != shown.code) continue;
        // takeItem removes the items from the grid and leaves the cells empty. Each taken item is
        // either put back below or deleted.
        kept[shown.row] = {StringGridRader->takeItem(i, RowLocked), StringGridRader->takeItem(i, RowMinimum),
                           StringGridRader->takeItem(i, RowMaximum)};
    }
    std::vector<RowChoice> rows;
    // Only used rows that are not text rows take part. For example, if rows 1 and 3 hold foods and
    // row 2 holds text, m_rows holds rows 1 and 3 at grid rows 0 and 1.
    for (int r = 1; r <= kLastRow; ++r) {
        const MealRow& row = m_state.calculation.Row(day, meal, r);
        if (row.IsUsed() && !row.IsTextRow()) rows.push_back({r, row.code, row.grams});
    }
    // A change in grams counts as well, so an amount edited in the main window invalidates a shown
    // proposal.
    const bool changed =
        !sameMeal || rows.size() != m_rows.size() ||
        !std::equal(rows.begin(), rows.end(), m_rows.begin(), [](const RowChoice& a, const RowChoice& b) {
            return a.row == b.row && a.code == b.code && a.grams == b.grams;
        });
    m_day = day;
    m_meal = meal;
    m_rows = std::move(rows);

    LabelMaltid->setText(Q(m_state.MealName(meal) + ", dag " + std::to_string(day + 1)));
    // Blocks itemChanged so that rebuilding the rows does not trigger the handler that clears the
    // proposal.
    const QSignalBlocker blocker(StringGridRader);
    StringGridRader->setRowCount(static_cast<int>(m_rows.size()));
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
        const RowChoice& choice = m_rows[static_cast<std::size_t>(i)];
        const MealRow& row = m_state.calculation.Row(day, meal, choice.row);
        StringGridRader->setItem(i, RowName, FixedItem(Q(row.name), StringGridRader));
        QTableWidgetItem* grams = FixedItem(Grams(row.grams), StringGridRader);
        grams->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        StringGridRader->setItem(i, RowGrams, grams);
        if (auto it = kept.find(choice.row); it != kept.end()) {
            StringGridRader->setItem(i, RowLocked, it->second[0]);
            StringGridRader->setItem(i, RowMinimum, it->second[1]);
            StringGridRader->setItem(i, RowMaximum, it->second[2]);
            kept.erase(it);
        } else {
            auto* locked = new QTableWidgetItem;
            locked->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            locked->setCheckState(Qt::Unchecked);
            StringGridRader->setItem(i, RowLocked, locked);
            // New rows default to a minimum of 0 and a maximum of kBalanceMaxGrams.
            StringGridRader->setItem(i, RowMinimum, EditableItem("0"));
            StringGridRader->setItem(i, RowMaximum, EditableItem(Grams(kBalanceMaxGrams)));
        }
        // New grams are left in place only while a proposal exists and the meal is unchanged;
        // otherwise the cell is blanked.
        if (!m_proposal || changed)
            StringGridRader->setItem(i, RowNewGrams, FixedItem(QString(), StringGridRader));
    }
    // Taken items whose meal row disappeared no longer belong to any grid and are deleted here.
    for (auto& [row, items] : kept) {
        for (QTableWidgetItem* item : items)
            delete item;
    }
    StringGridRader->resizeColumnsToContents();
    StringGridRader->horizontalHeader()->setSectionResizeMode(RowName, QHeaderView::Stretch);
    if (changed && m_proposal) ClearProposal();
}

void TFormBalansera::SetTargets(const std::vector<BalanceTarget>& targets)
{
    const QSignalBlocker blocker(StringGridMal);
    StringGridMal->setRowCount(0);
    for (const BalanceTarget& target : targets)
        AddTargetRow(target, true);
    // The four usual ones stand ready, empty, unless they were given.
    for (int slot : kFirstTargets) {
        bool given = false;
        for (const BalanceTarget& target : targets)
            given = given || (target.slot == slot && target.addedSlot == 0);
        if (!given) AddTargetRow({slot}, false);
    }
    if (m_proposal) ClearProposal();
}

void TFormBalansera::AddTargetRow(const BalanceTarget& target, bool filled)
{
    const int row = StringGridMal->rowCount();
    StringGridMal->insertRow(row);
    QTableWidgetItem* name = FixedItem(Q(BalanceTargetName(target, m_state.nutrientText)), StringGridMal);
    name->setData(Qt::UserRole, target.slot);
    name->setData(Qt::UserRole + 1, target.addedSlot);
    StringGridMal->setItem(row, TargetName, name);
    // An empty value means Request ignores the row, so the ready-made rows cost nothing until
    // filled in.
    StringGridMal->setItem(row, TargetValue, EditableItem(filled ? Amount(target.value) : QString()));
    StringGridMal->setItem(row, TargetWeight, EditableItem(Amount(target.weight)));
    for (int column : {TargetAchieved, TargetDeviation}) {
        QTableWidgetItem* item = FixedItem(QString(), StringGridMal);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        StringGridMal->setItem(row, column, item);
    }
}

void TFormBalansera::AddChosenTarget()
{
    const int slot = ComboBoxNaringsamne->currentData().toInt();
    // If a plain row for the slot already exists, it is focused instead of being added twice.
    for (int row = 0; row < StringGridMal->rowCount(); ++row) {
        if (TargetSlot(StringGridMal, row) == slot && TargetAddedSlot(StringGridMal, row) == 0) {
            StringGridMal->setCurrentCell(row, TargetValue);
            StringGridMal->setFocus();
            return;
        }
    }
    {
        // The blocker ends before setCurrentCell, so only the insertion is silenced.
        const QSignalBlocker blocker(StringGridMal);
        AddTargetRow({slot}, false);
    }
    StringGridMal->setCurrentCell(StringGridMal->rowCount() - 1, TargetValue);
    StringGridMal->setFocus();
}

void TFormBalansera::RemoveTarget()
{
    const int row = StringGridMal->currentRow();
    // currentRow is -1 when no row is selected; in that case nothing is removed.
    if (row < 0) return;
    StringGridMal->removeRow(row);
    if (m_proposal) ClearProposal();
}

std::optional<BalanceRequest> TFormBalansera::Request()
{
    BalanceRequest request;
    // Trims the cell and parses it, rejecting values that are not finite. On failure it moves the
    // cursor to the offending cell, tells the user and returns false, so the request stops at the
    // first bad cell.
    auto number = [this](QTableWidget* grid, int row, int column, const std::string& what, float& value) {
        const std::string text = S(grid->item(row, column)->text().trimmed());
        if (TryParseDecimal(text, value) && std::isfinite(value)) return true;
        grid->setCurrentCell(row, column);
        m_prompts.inform(what + ": \"" + text + "\" är inget tal.");
        return false;
    };
    for (int i = 0; i < StringGridRader->rowCount(); ++i) {
        // Grid row i stands for m_rows[i]; ReadMeal keeps the grid's row count equal to
        // m_rows.size().
        const int row = m_rows[static_cast<std::size_t>(i)].row;
        if (StringGridRader->item(i, RowLocked)->checkState() == Qt::Checked)
            request.lockedRows.push_back(row);
        BalanceBounds bounds;
        const std::string name = "Rad " + std::to_string(row);
        if (!number(StringGridRader, i, RowMinimum, name + ", minst", bounds.minimum)) return std::nullopt;
        if (!number(StringGridRader, i, RowMaximum, name + ", högst", bounds.maximum)) return std::nullopt;
        // Bounds are sent for every row, locked or not.
        request.bounds[row] = bounds;
    }
    for (int row = 0; row < StringGridMal->rowCount(); ++row) {
        if (StringGridMal->item(row, TargetValue)->text().trimmed().isEmpty()) continue;
        // Slot and added slot come from the name cell; the value and weight are overwritten from
        // the cells below.
        BalanceTarget target{TargetSlot(StringGridMal, row), 0, 1, TargetAddedSlot(StringGridMal, row)};
        const std::string name = BalanceTargetName(target, m_state.nutrientText);
        if (!number(StringGridMal, row, TargetValue, name + ", mål", target.value)) return std::nullopt;
        if (!number(StringGridMal, row, TargetWeight, name + ", vikt", target.weight)) return std::nullopt;
        request.targets.push_back(target);
    }
    return request;
}

void TFormBalansera::Compute()
{
    // The meal is read again first, so the request describes the meal as it is now. This also
    // drops a proposal that no longer fits it.
    ReadMeal();
    const std::optional<BalanceRequest> request = Request();
    if (!request) return;
    BalanceResult result;
    const Status status = BalanceCalculationMeal(m_state, m_day, m_meal, *request, result);
    if (!status) {
        ClearProposal();
        m_prompts.inform(status.message);
        return;
    }
    m_proposal = std::move(result);
    ShowProposal();
}

void TFormBalansera::ShowProposal()
{
    const BalanceResult& result = *m_proposal;
    {
        const QSignalBlocker blocker(StringGridRader);
        for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
            // Results are matched by meal row number, not by position. A changed amount is shown
            // in bold.
            for (const BalanceRowResult& row : result.rows) {
                if (row.row != m_rows[static_cast<std::size_t>(i)].row) continue;
                QTableWidgetItem* item = FixedItem(Grams(row.newGrams), StringGridRader);
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (row.newGrams != row.grams) {
                    QFont font = item->font();
                    font.setBold(true);
                    item->setFont(font);
                }
                StringGridRader->setItem(i, RowNewGrams, item);
            }
        }
    }
    const QSignalBlocker blocker(StringGridMal);
    // result.targets follows the order of request.targets, which skipped rows with an empty value,
    // so the same rows are skipped here. For example, with energy empty and fat filled, the fat
    // row receives targets[0].
    std::size_t next = 0;
    for (int row = 0; row < StringGridMal->rowCount(); ++row) {
        QTableWidgetItem* achieved = StringGridMal->item(row, TargetAchieved);
        QTableWidgetItem* deviation = StringGridMal->item(row, TargetDeviation);
        achieved->setText(QString());
        deviation->setText(QString());
        if (StringGridMal->item(row, TargetValue)->text().trimmed().isEmpty() ||
            next >= result.targets.size())
            continue;
        const BalanceTargetResult& target = result.targets[next++];
        // At least two decimals are shown, even for nutrients stored with fewer.
        const int decimals = std::max(m_state.nutrientText[target.target.slot].decimals, 2);
        achieved->setText(Q(FormatFixed(target.achieved, 0, decimals)));
        deviation->setText(Q((target.deviation > 0 ? "+" : "") + FormatFixed(target.deviation, 0, 2)));
        // A deviation beyond kBalanceExactPercent is shown in red; any other is shown in green.
        const bool missed = std::fabs(target.deviation) > kBalanceExactPercent;
        deviation->setForeground(missed ? QBrush(Qt::red) : QBrush(QColor(0, 128, 0)));
    }
    LabelResultat->setText(result.exact ? "Alla mål nås inom 0,5 %."
                                        : "Alla mål kan inte nås. Mängderna kommer så nära målen som går; "
                                          "avvikelserna i rött.");
    LabelResultat->setStyleSheet(result.exact ? "QLabel { color: #008000; }" : "QLabel { color: red; }");
    ButtonAnvand->setEnabled(true);
}

void TFormBalansera::ClearProposal()
{
    m_proposal.reset();
    ButtonAnvand->setEnabled(false);
    LabelResultat->clear();
    {
        const QSignalBlocker blocker(StringGridRader);
        for (int i = 0; i < StringGridRader->rowCount(); ++i) {
            StringGridRader->setItem(i, RowNewGrams, FixedItem(QString(), StringGridRader));
        }
    }
    const QSignalBlocker blocker(StringGridMal);
    for (int row = 0; row < StringGridMal->rowCount(); ++row) {
        StringGridMal->item(row, TargetAchieved)->setText(QString());
        StringGridMal->item(row, TargetDeviation)->setText(QString());
    }
}

void TFormBalansera::Apply()
{
    if (!m_proposal) return;
    // A copy is needed because m_proposal is reset below, before ReadMeal.
    const BalanceResult proposal = *m_proposal;
    const Status status = ApplyBalancedMeal(m_state, m_day, m_meal, proposal);
    if (!status) {
        ClearProposal();
        m_prompts.inform(status.message);
        return;
    }
    // The meal now holds the proposal: the rows read again show it as today's grams, and the
    // achieved values stand as they were computed.
    m_proposal.reset();
    ReadMeal();
    m_proposal = proposal;
    ShowProposal();
    // Disabled so that the same proposal cannot be applied twice.
    ButtonAnvand->setEnabled(false);
}

void InstallBalanceWindow(TForm1& main)
{
    auto* window = new TFormBalansera(main.State(), main.prompts(), &main);
    auto* action = new QAction("Balansera måltid", &main);
    action->setObjectName("Balanseramaltid1");
    QObject::connect(action, &QAction::triggered, window, [window] { window->ShowFromMenu(); });
    // In "Arkiv" beside the other commands on the open calculation's meals, and in the grid's menu.
    if (QAction* before = main.Action("N5")) {
        if (QMenu* file = main.menuBar()->findChild<QMenu*>("Arkiv1")) {
            file->insertAction(before, action);
            AssignAccessLetters(file);
        }
    }
    main.Grid()->popupMenu()->addAction(action);

    // The ketogenic window is connected only if it is already a child of the main window when this
    // runs.
    if (auto* ketogenic = main.findChild<TFormKetogen*>()) {
        QObject::connect(ketogenic, &TFormKetogen::balanceMealRequested, window, [&main, window] {
            // Without targets, the user is asked to fill in the basic data first, and the window
            // stays closed.
            if (auto targets = KetogenicMealTargets(main.State())) {
                window->ShowWithTargets(*targets);
            } else {
                main.prompts().inform("Fyll i grunduppgifterna först, så att energi, fett, protein och "
                                      "kolhydrater per måltid kan beräknas.");
            }
        });
    }
}

} // namespace velmora
