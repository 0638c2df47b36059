/*
 * Shows the registration summary in a read-only grid with a button that exports it. SummaryModel
 * keeps no copy: it reads rows and headings from the shared RegistrationState's summary each time
 * the view asks. TFormForsk2 owns the model and grid, resets the model whenever the registration's
 * summaryChanged fires, and keeps summaryVisible in step with whether the window is shown.
 */
#include "statistics/tformforsk2.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "program/registration_ops.h"
#include "widgets/controls.h"
#include "widgets/layout.h"
#include "widgets/text.h"

namespace velmora {

SummaryModel::SummaryModel(ProgramState& state, RegistrationState& registration, QObject* parent)
    : QAbstractTableModel(parent), m_state(state), m_registration(registration)
{
}

int SummaryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_registration.summary.rows.size());
}

int SummaryModel::columnCount(const QModelIndex& parent) const
{
    // Seven fixed columns plus one per summary nutrient; with three nutrients the grid has 10
    // columns.
    return parent.isValid() ? 0 : 7 + static_cast<int>(m_registration.summary.nutrients.size());
}

QVariant SummaryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    // Columns from 7 on are right-aligned; other roles than display get nothing.
    if (role == Qt::TextAlignmentRole && index.column() >= 7)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    if (role != Qt::DisplayRole) return {};
    const SummaryRow& row = m_registration.summary.rows[static_cast<std::size_t>(index.row())];
    // Model column c shows text c + 1 of the row, so text 0 is never shown; model column 0 shows
    // text 1.
    return Q(SummaryRowTexts(row)[static_cast<std::size_t>(index.column() + 1)]);
}

QVariant SummaryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    // The vertical heading numbers the rows from 1.
    if (orientation == Qt::Vertical) return section + 1;
    return Q(
        SummaryHeading(m_registration.summary, m_state.nutrientText)[static_cast<std::size_t>(section + 1)]);
}

void SummaryModel::Reset()
{
    // The model holds no state of its own, so an empty reset is enough to make views ask again for
    // counts and cells after the summary is rebuilt.
    beginResetModel();
    endResetModel();
}

TFormForsk2::TFormForsk2(ProgramState& state, RegistrationState& registration, Prompts& prompts,
                         QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_registration(registration), m_prompts(prompts),
      m_model(new SummaryModel(state, registration, this))
{
    setObjectName("FormForsk2");
    setWindowTitle("Sammanställning");
    auto* layout = new QVBoxLayout(this);
    Grid1 = new QTableView(this);
    Grid1->setObjectName("Grid1");
    Grid1->setModel(m_model);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->verticalHeader()->setDefaultSectionSize(Grid1->fontMetrics().height() + 6);
    Grid1->horizontalHeader()->setDefaultSectionSize(80);
    Grid1->setMinimumSize(600, 300);
    layout->addWidget(Grid1, 1);
    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton("Till &Excel", this);
    Button1->setObjectName("Button1");
    buttons->addWidget(Button1);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this,
            [this] { ExportSummary(m_state, m_registration, m_prompts); });
    // The subscription is kept in m_changed for the window's lifetime.
    m_changed = registration.summaryChanged.Subscribe([this] { m_model->Reset(); });
    KeepCaptionsReadable(this);
    resize(900, 500);
}

TFormForsk2::~TFormForsk2()
{
    // The grid reads the registration's summary until it goes; the registration may go first.
    delete Grid1;
    delete m_model;
}

void TFormForsk2::ShowFromMenu()
{
    velmora::ShowFromMenu(this);
}

void TFormForsk2::showEvent(QShowEvent* event)
{
    // The registration learns whether the summary is on screen through this flag, set on show and
    // cleared on hide.
    m_registration.summaryVisible = true;
    QWidget::showEvent(event);
}

void TFormForsk2::hideEvent(QHideEvent* event)
{
    m_registration.summaryVisible = false;
    QWidget::hideEvent(event);
}

} // namespace velmora
