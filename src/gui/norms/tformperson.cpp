/*
 * Builds the personal-norm window: age, weight, height and sex, a healthy or sick choice that
 * swaps the work and leisure levels with a healthy BMR field for the sick categories with a
 * special BMR field, a read-only energy need and a BMI scale. Every edit is written straight into
 * m_state.norm.person, and RecomputeDisplay redraws the need and the BMI marker from
 * PersonEnergyNeed. OK hands the profile to ApplyPersonNorm; Cancel only hides. BmiScale places
 * its three coloured bands, four edge labels and movable marker by hand on each resize or marker
 * change.
 */
#include "norms/tformperson.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/numbers.h"
#include "widgets/controls.h"
#include "program/norm_ops.h"

namespace velmora {
namespace {

// A read-only, unfocusable field with black text on the given background, used as one band of the
// BMI scale.
QLineEdit* Band(const char* name, const QString& text, const QColor& colour, QWidget* parent)
{
    auto* band = new QLineEdit(text, parent);
    band->setObjectName(name);
    band->setReadOnly(true);
    band->setFocusPolicy(Qt::NoFocus);
    band->setAlignment(Qt::AlignCenter);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Text, Qt::black);
    band->setPalette(palette);
    return band;
}

// A plain line edit whose width is capped at width pixels, 70 unless given.
QLineEdit* Edit(const char* name, QWidget* parent, int width = 70)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaximumWidth(width);
    return edit;
}

} // namespace

// The four label texts are set here on their own; Place puts each label under kBmiScaleEdges[i].
BmiScale::BmiScale(QWidget* parent) : QWidget(parent)
{
    EditNormal = Band("EditNormal", "Normalvikt", QColor(0, 200, 0), this);
    EditOvervikt = Band("EditOvervikt", "Övervikt", QColor(255, 255, 0), this);
    EditObesitas = Band("EditObesitas", "Fetma", QColor(255, 40, 40), this);
    const char* marks[4] = {"18.5", "25", "30", "35"};
    for (int i = 0; i < 4; ++i) {
        m_marks[i] = new QLabel(marks[i], this);
        m_marks[i]->setObjectName(QString("LabelBmi%1").arg(i + 1));
        m_marks[i]->setAlignment(Qt::AlignCenter);
    }
    SpeedButtonBMI = new QToolButton(this);
    SpeedButtonBMI->setObjectName("SpeedButtonBMI");
    SpeedButtonBMI->setText("BMI ---");
    SpeedButtonBMI->setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize BmiScale::sizeHint() const
{
    return {460, minimumSizeHint().height()};
}

// Height stacks the marker, a 4 px gap, one band, a text line for the labels and 4 px more; the
// width is at least 300.
QSize BmiScale::minimumSizeHint() const
{
    const int line = fontMetrics().height();
    return {300, SpeedButtonBMI->sizeHint().height() + 4 + EditNormal->sizeHint().height() + line + 4};
}

// fraction is the marker centre as a share of the band width, 0 at the left end and 1 at the
// right; it is not clamped here.
void BmiScale::SetMarker(const QString& caption, float fraction)
{
    SpeedButtonBMI->setText(caption);
    m_fraction = fraction;
    Place();
}

void BmiScale::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Place();
}

// The marker is at least as wide as "BMI 00.0" plus 12 px, and half its width plus 2 px is kept as
// a margin on both sides, so for fractions 0 to 1 the marker stays inside the widget. x maps a BMI
// linearly from the first to the last scale edge onto the inner width, rounding to nearest.
void BmiScale::Place()
{
    const QSize marker =
        SpeedButtonBMI->sizeHint().expandedTo(QSize(fontMetrics().horizontalAdvance("BMI 00.0") + 12, 0));
    const int margin = marker.width() / 2 + 2;
    // std::max keeps the inner width at least 1 when the widget is narrower than two margins.
    const int width = std::max(1, this->width() - 2 * margin);
    const float low = kBmiScaleEdges[0], span = kBmiScaleEdges[3] - kBmiScaleEdges[0];
    auto x = [&](float bmi) {
        return margin + static_cast<int>((bmi - low) / span * static_cast<float>(width) + 0.5f);
    };

    // Example: widget width 460 and marker width 80 give margin 42 and inner width 376; fraction
    // 0.5 puts the centre at 42 + 188 = 230 and the marker's left edge at 190.
    const int centre = margin + static_cast<int>(m_fraction * static_cast<float>(width) + 0.5f);
    SpeedButtonBMI->setGeometry(centre - marker.width() / 2, 0, marker.width(), marker.height());
    const int bandTop = marker.height() + 4;
    const int bandHeight = EditNormal->sizeHint().height();
    QLineEdit* bands[3] = {EditNormal, EditOvervikt, EditObesitas};
    // Band i runs from edge i to edge i+1, so the three bands use all four edges.
    for (int i = 0; i < 3; ++i) {
        const int left = x(kBmiScaleEdges[i]);
        bands[i]->setGeometry(left, bandTop, x(kBmiScaleEdges[i + 1]) - left, bandHeight);
    }
    const int markTop = bandTop + bandHeight + 2;
    // Each label is centred under its edge, 2 px below the bands.
    for (int i = 0; i < 4; ++i) {
        const int w = m_marks[i]->sizeHint().width() + 4;
        m_marks[i]->setGeometry(x(kBmiScaleEdges[i]) - w / 2, markTop, w, fontMetrics().height());
    }
}

TFormPerson::TFormPerson(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_prompts(prompts)
{
    setObjectName("FormPerson");
    setWindowTitle("Personlig norm");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);

    auto* left = new QVBoxLayout;
    auto* form = new QFormLayout;
    editage = Edit("editage", this);
    Editkg = Edit("Editkg", this);
    EditLangd = Edit("EditLangd", this);
    const std::pair<const char*, QLineEdit*> fields[] = {
        {"Ålder", editage}, {"Vikt, kg", Editkg}, {"Längd, cm", EditLangd}};
    int labelNumber = 1;
    for (const auto& [text, edit] : fields) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QString("Label%1").arg(labelNumber++));
        label->setBuddy(edit);
        form->addRow(label, edit);
    }
    left->addLayout(form);
    RadioGroupSex = new RadioGroup("RadioGroupSex", QString(), {"Kvinna", "Man"}, this);
    RadioGroupSjuk = new RadioGroup("RadioGroupSjuk", QString(), {"Frisk", "Sjuk"}, this);
    left->addWidget(RadioGroupSex);
    left->addWidget(RadioGroupSjuk);
    left->addStretch(1);
    top->addLayout(left);

    auto* right = new QVBoxLayout;
    RGArbete = new RadioGroup("RGArbete", "Arbete (endast för vuxna)",
                              {"Stillasittande (skrivbordsarbete, monteringsarbete)",
                               "Stående (affärsbiträde,lärare, lätt industri)",
                               "Gående (brevbärare, vaktmästare, industriarbete)",
                               "Kroppsarbete (skogsarbete, lantbruk, fiske)"},
                              this);
    RGFritid = new RadioGroup("RGFritid", "Fritid (endast för vuxna)",
                              {"Nästan helt inaktiv (läsning, TV, bio, schack)",
                               "Någon aktivitet (cykling, promenader)",
                               "Regelbunden aktivitet (trädgård, gymnastik, golf)",
                               "Fysisk träning flera ggr/vecka (fotboll, löpning)"},
                              this);
    right->addWidget(RGArbete);
    right->addWidget(RGFritid);
    auto* basalRow = new QHBoxLayout;
    LabelBMrFriska = new QLabel("BMR friska vuxna, kJ/kg", this);
    LabelBMrFriska->setObjectName("Label4");
    EditBMrFriska = Edit("EditBMrFriska", this);
    EditBMrFriska->setToolTip("Skriv önskad BMR här");
    basalRow->addWidget(LabelBMrFriska);
    basalRow->addWidget(EditBMrFriska);
    basalRow->addStretch(1);
    right->addLayout(basalRow);
    auto* sickRow = new QHBoxLayout;
    RGSjuk = new RadioGroup("RGSjuk", "Sjuka vuxna",
                            {"Sängliggande, BMR=120 kJ", "Icke sängbundna BMR=140 kJ",
                             "Återuppbyggnad BMR=170 kJ", "Special, BMR="},
                            this);
    EditSjuk = Edit("EditSjuk", this);
    EditSjuk->setToolTip("Skriv önskad BMR här");
    sickRow->addWidget(RGSjuk);
    sickRow->addWidget(EditSjuk, 0, Qt::AlignBottom);
    sickRow->addStretch(1);
    right->addLayout(sickRow);
    right->addStretch(1);
    top->addLayout(right, 1);

    auto* needRow = new QHBoxLayout;
    auto* needLabel = new QLabel("Energibehov/dag", this);
    needLabel->setObjectName("Label5");
    EditKcalBehov = new QLineEdit(this);
    EditKcalBehov->setObjectName("EditKcalBehov");
    EditKcalBehov->setReadOnly(true);
    EditKcalBehov->setMinimumWidth(180);
    needRow->addWidget(needLabel);
    needRow->addWidget(EditKcalBehov);
    needRow->addStretch(1);
    layout->addLayout(needRow);
    m_scale = new BmiScale(this);
    layout->addWidget(m_scale);

    auto* buttons = new QHBoxLayout;
    ButtonOK = new QPushButton("OK", this);
    ButtonOK->setObjectName("ButtonOK");
    ButtonAvbryt = new QPushButton("Avbryt", this);
    ButtonAvbryt->setObjectName("ButtonAvbryt");
    buttons->addStretch(1);
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonAvbryt);
    layout->addLayout(buttons);

    PersonProfile& p = m_state.norm.person;
    // Connects a line edit so each change writes the new string into the given profile field and
    // redraws; changes made while m_filling is raised are ignored.
    auto text = [this](QLineEdit* edit, std::string& target) {
        connect(edit, &QLineEdit::textChanged, this, [this, &target](const QString& value) {
            if (m_filling) return;
            target = S(value);
            RecomputeDisplay();
        });
    };
    text(editage, p.age);
    text(Editkg, p.weight);
    text(EditLangd, p.height);
    text(EditBMrFriska, p.healthyBasal);
    // Typing a special BMR also selects the fourth sick category in both the state and the radio
    // group, so the typed value goes with that choice.
    connect(EditSjuk, &QLineEdit::textChanged, this, [this](const QString& value) {
        if (m_filling) return;
        m_state.norm.person.specialSick = S(value);
        m_state.norm.person.sickCategory = 3;
        RGSjuk->SetItemIndex(3);
        RecomputeDisplay();
    });
    connect(RadioGroupSex, &RadioGroup::itemClicked, this, [this](int index) {
        m_state.norm.person.sex = SexFromIndex(index);
        RecomputeDisplay();
    });
    // Index 1 is the sick choice, which swaps the activity levels for the sick categories.
    connect(RadioGroupSjuk, &RadioGroup::itemClicked, this, [this](int index) {
        m_state.norm.person.healthState = index;
        ShowSickChoices(index == 1);
        RecomputeDisplay();
    });
    // Work and leisure share one handler. The level is stored before the age check, so for an age
    // under 12 the choice stays in the state, the user is told, and only the redraw is skipped;
    // for example age "10" parses below 12.
    for (RadioGroup* group : {RGArbete, RGFritid}) {
        connect(group, &RadioGroup::itemClicked, this, [this, group](int index) {
            (group == RGArbete ? m_state.norm.person.workLevel : m_state.norm.person.leisureLevel) = index;
            if (ParseDecimal(m_state.norm.person.age) < 12.0f) {
                m_prompts.inform("Kan ej användas för barn under 12 år");
                return;
            }
            RecomputeDisplay();
        });
    }
    connect(RGSjuk, &RadioGroup::itemClicked, this, [this](int index) {
        m_state.norm.person.sickCategory = index;
        RecomputeDisplay();
    });
    connect(ButtonOK, &QPushButton::clicked, this, &TFormPerson::Accept);
    connect(ButtonAvbryt, &QPushButton::clicked, this, &QWidget::hide);

    m_refreshed = m_state.views.refresh.Subscribe(View::NormWindows, [this] { Refresh(); });
    Refresh();
    resize(820, 560);
}

void TFormPerson::ShowFromMenu()
{
    velmora::ShowFromMenu(this);
}

// Copies the profile into every control under m_filling, so the textChanged handlers do not write
// it back; a line edit is set only when its text differs from the state.
void TFormPerson::Refresh()
{
    const PersonProfile& p = m_state.norm.person;
    m_filling = true;
    auto set = [](QLineEdit* edit, const std::string& value) {
        if (edit->text() != Q(value)) edit->setText(Q(value));
    };
    set(editage, p.age);
    set(Editkg, p.weight);
    set(EditLangd, p.height);
    set(EditBMrFriska, p.healthyBasal);
    set(EditSjuk, p.specialSick);
    RadioGroupSex->SetItemIndex(SexIndex(p.sex));
    RadioGroupSjuk->SetItemIndex(p.healthState);
    RGArbete->SetItemIndex(p.workLevel);
    RGFritid->SetItemIndex(p.leisureLevel);
    RGSjuk->SetItemIndex(p.sickCategory);
    ShowSickChoices(p.healthState == 1);
    // m_filling is lowered before RecomputeDisplay, which only reads the state and writes no
    // profile field.
    m_filling = false;
    RecomputeDisplay();
}

// Exactly one set of choices is visible: the activity levels and healthy BMR when healthy, the
// sick categories and special BMR when sick.
void TFormPerson::ShowSickChoices(bool sick)
{
    RGArbete->setVisible(!sick);
    RGFritid->setVisible(!sick);
    LabelBMrFriska->setVisible(!sick);
    EditBMrFriska->setVisible(!sick);
    RGSjuk->setVisible(sick);
    EditSjuk->setVisible(sick);
}

void TFormPerson::RecomputeDisplay()
{
    const PersonProfile& p = m_state.norm.person;
    // The need's kcal goes to the energy field as text, and its bmi goes through BmiScalePosition
    // to the marker's caption and position.
    const PersonEnergy need = PersonEnergyNeed(p);
    EditKcalBehov->setText(Q(PersonNeedText(need.kcal)));
    const BmiMarker marker = BmiScalePosition(need.bmi);
    m_scale->SetMarker(Q(marker.caption), marker.fraction);
    // The activity groups are enabled only for an age parsed above 11.
    const bool adult = ParseDecimal(p.age) > 11.0f;
    RGArbete->setEnabled(adult);
    RGFritid->setEnabled(adult);
}

void TFormPerson::Accept()
{
    // The window hides whether or not ApplyPersonNorm accepts the profile.
    if (ApplyPersonNorm(m_state, m_prompts, m_state.norm.person)) {
        // No recalculation follows, so the main window is told its caption here.
        if (QWidget* main = parentWidget()) main->setWindowTitle(Q(m_state.mainCaption));
    }
    hide();
}

void TFormPerson::closeEvent(QCloseEvent* event)
{
    // Closing this window returns its parent to the normal window state.
    if (QWidget* main = parentWidget()) main->setWindowState(Qt::WindowNoState);
    QWidget::closeEvent(event);
}

} // namespace velmora
