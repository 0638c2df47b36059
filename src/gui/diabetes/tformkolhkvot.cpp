/*
 * Builds the carbohydrate-factor window: a 24-row grid with one factor per hour, and a panel that
 * derives a factor from a numerator and a daily insulin dose by the 500 rule. An edit in the
 * factor column goes to SetHourlyFactor together with the auto-fill checkbox's state; the grid is
 * then redrawn from the state and factorsChanged is emitted. m_filling blocks the edit handler
 * while Refresh writes cells, and Refresh also runs on View::Insulin refreshes. The 500-rule
 * fields only change the read-only result field, never the hourly factors.
 */
#include "diabetes/tformkolhkvot.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "diabetes/diabetestext.h"
#include "platform/queuedmessages.h"
#include "program/diabetes_ops.h"
#include "widgets/controls.h"
#include "widgets/layout.h"

namespace velmora {

TFormKolhkvot::TFormKolhkvot(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      m_state(state),
      m_messages(new QueuedMessages(prompts, this))
{
    setObjectName("FormKolhkvot");
    setWindowTitle("Kolhydratfaktor");

    // Row h is hour h: column 0 holds the fixed hour label and column 1 the factor the user types.
    StringGrid1 = new QTableWidget(24, 2, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setHorizontalHeaderLabels({Q(m_state.texts.clock), Q(m_state.texts.carbohydrateFactor)});
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(StringGrid1->fontMetrics().height() + 6);
    StringGrid1->setColumnWidth(0, 70);
    StringGrid1->setColumnWidth(1, 90);
    for (int h = 0; h < 24; ++h) {
        StringGrid1->setItem(h, 0, FixedItem(QString::number(h), StringGrid1));
        auto* factor = new QTableWidgetItem;
        factor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        StringGrid1->setItem(h, 1, factor);
    }
    StringGrid1->setItemDelegate(new DiabetesTextDelegate(StringGrid1));
    StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    StringGrid1->setFixedWidth(160 + 2 * StringGrid1->frameWidth());
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FitGridHeight(StringGrid1);

    CheckBox1 = new QCheckBox("Fyll i underliggande rader automatiskt", this);
    CheckBox1->setObjectName("CheckBox1");
    // Checked from the start; its state is passed to SetHourlyFactor with each edit.
    CheckBox1->setChecked(true);
    Memo1 = MakeMemo("Memo1", "Om kolhydratfaktorn\när 1:10 skriver du 10 \ni kolumnen kolh.faktor, om \nden är 1:5 skriver du 5 osv.",
                     this);
    Memo2 = MakeMemo("Memo2",
                     "Nedan kan du beräkna \nkolhydratfaktorn enligt \n500-metoden.\n500 / dygnsdos insulin\n\n"
                     "Ange täljaren (500 eller annat)\noch dygnsdos så beräknas\nkolhydratfaktorn.",
                     this);
    Edit500 = new QLineEdit("500", this);
    Edit500->setObjectName("Edit500");
    EditDygnsdos = new QLineEdit("60", this);
    EditDygnsdos->setObjectName("EditDygnsdos");
    // The dash stays until FiveHundredRule first yields a value.
    Editkolhkvot = new QLineEdit("   -", this);
    Editkolhkvot->setObjectName("Editkolhkvot");
    Editkolhkvot->setReadOnly(true);
    auto* rule = new QFormLayout;
    // Each label gets its field as buddy, so the & mnemonics move the focus into the field; its
    // object name is taken from the field, as in "LabelEdit500".
    for (auto [caption, field] : {std::pair<const char*, QLineEdit*>{"&Täljare:", Edit500},
                                  {"&Dygnsdos:", EditDygnsdos}, {"Kolhydratfaktor", Editkolhkvot}}) {
        auto* label = new QLabel(caption, this);
        label->setObjectName("Label" + field->objectName());
        label->setBuddy(field);
        rule->addRow(label, field);
    }

    auto* right = new QVBoxLayout;
    right->addWidget(CheckBox1);
    right->addWidget(Memo1);
    right->addWidget(Memo2);
    right->addLayout(rule);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(StringGrid1);
    layout->addLayout(right, 1);

    // Only column 1 holds factors, and writes made by Refresh are ignored through m_filling.
    connect(StringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && item->column() == 1) FactorEdited(item->row(), item->text());
    });
    connect(Edit500, &QLineEdit::textChanged, this, &TFormKolhkvot::ApplyFiveHundredRule);
    connect(EditDygnsdos, &QLineEdit::textChanged, this, &TFormKolhkvot::ApplyFiveHundredRule);
    m_refreshed = m_state.views.refresh.Subscribe(View::Insulin, [this] { Refresh(); });
    Refresh();
    KeepCaptionsReadable(this);
}

// Hour h shows hourlyFactors[h]; m_filling keeps these writes from being taken as edits.
void TFormKolhkvot::Refresh()
{
    m_filling = true;
    for (int h = 0; h < 24; ++h) SetCellText(StringGrid1, h, 1, Q(m_state.diabetes.hourlyFactors[static_cast<std::size_t>(h)]));
    m_filling = false;
}

// The whole grid is redrawn after the change, because with the checkbox set the rows below the
// edited hour may be filled as well.
void TFormKolhkvot::FactorEdited(int hour, const QString& text)
{
    SetHourlyFactor(m_state, *m_messages, hour, S(text), CheckBox1->isChecked());
    Refresh();
    emit factorsChanged();
}

// When FiveHundredRule yields no value, the result field keeps whatever it showed before.
void TFormKolhkvot::ApplyFiveHundredRule()
{
    if (auto factor = FiveHundredRule(S(Edit500->text()), S(EditDygnsdos->text()))) Editkolhkvot->setText(Q(*factor));
}

}  // namespace velmora
