/*
 * Keeps the "Recept" window and the CurrentRecipe fields of the program state in step both ways.
 * Refresh copies the state into the six edits and the memo, and Take, wired to every user edit,
 * copies all seven fields back. The m_filling flag stops that loop: setPlainText in Refresh fires
 * textChanged, and without the flag Take would write a half-filled window back into the state. The
 * buttons hand their work to the recipe operations (save into either register, delete, print), and
 * the subscriptions redraw the window when those operations or a new calculation change
 * CurrentRecipe.
 */
#include "recipes/tformrecept.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "program/recipe_ops.h"
#include "program/recipeprint_ops.h"
#include "reports/tformutskriftsval2.h"
#include "widgets/controls.h"
#include "widgets/text.h"

namespace velmora {

QLineEdit* TFormRecept::Edit(const char* name)
{
    // textEdited is emitted only for typing by the user, not for setText, so Refresh filling these
    // edits does not call Take; each keystroke writes every field back.
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    connect(edit, &QLineEdit::textEdited, this, &TFormRecept::Take);
    return edit;
}

TFormRecept::TFormRecept(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_state(state), m_prompts(prompts),
      m_preview([this](const Report& report) { PreviewReport(report, this); })
{
    setObjectName("FormRecept");
    setWindowTitle("Recept");
    EditRubrik = Edit("EditRubrik");
    // QLineEdit also cuts text set from the state to this length, so a longer stored title shows
    // only its first 100 characters.
    EditRubrik->setMaxLength(100);
    EditGrupp1 = Edit("EditGrupp1");
    EditGrupp1->setMaxLength(30);
    EditGrupp2 = Edit("EditGrupp2");
    EditGrupp2->setMaxLength(30);
    EditPort = Edit("EditPort");
    EditPort->setMaxLength(6);
    EditPort->setMaximumWidth(80);
    EditExtra1 = Edit("EditExtra1");
    EditExtra1->setMaxLength(250);
    EditExtra2 = Edit("EditExtra2");
    EditExtra2->setMaxLength(50);
    MemoIngred = new QPlainTextEdit(this);
    MemoIngred->setObjectName("MemoIngred");
    // Unlike textEdited above, textChanged also fires on setPlainText, so only the m_filling guard
    // in Take keeps Refresh from writing back into the state.
    connect(MemoIngred, &QPlainTextEdit::textChanged, this, &TFormRecept::Take);

    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        return b;
    };
    ButtonSpara = button("ButtonSpara", "&Spara i egna recept");
    ButtonSpara2 = button("ButtonSpara2", "Spara i &allmänna recept");
    ButtonTaBort = button("ButtonTaBort", "&Ta bort detta recept");
    ButtonSkriv = button("ButtonSkriv", "Skriv &ut");
    ButtonClear = button("ButtonClear", "&Radera arbetsgång");

    auto* form = new QFormLayout;
    // Each label is named "Label" plus its buddy's name, e.g. LabelEditRubrik, and the & in its
    // text moves focus to that buddy.
    auto label = [this](const char* text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setObjectName("Label" + buddy->objectName());
        l->setBuddy(buddy);
        return l;
    };
    form->addRow(label("R&ubrik", EditRubrik), EditRubrik);
    form->addRow(label("Grupp&1", EditGrupp1), EditGrupp1);
    form->addRow(label("Grupp&2", EditGrupp2), EditGrupp2);
    form->addRow(label("&Port-", EditPort), EditPort);
    form->addRow(label("Extra1", EditExtra1), EditExtra1);
    form->addRow(label("Extra2", EditExtra2), EditExtra2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ButtonSpara, ButtonSpara2, ButtonTaBort, ButtonSkriv})
        buttons->addWidget(b);
    auto* methodRow = new QHBoxLayout;
    methodRow->addWidget(label("Arbets&gång:", MemoIngred));
    methodRow->addStretch(1);
    methodRow->addWidget(ButtonClear);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(methodRow);
    layout->addWidget(MemoIngred, 1);
    layout->addLayout(buttons);
    resize(640, 520);

    // Both save buttons run the same operation and differ only in the register, Own or General.
    connect(ButtonSpara, &QPushButton::clicked, this,
            [this] { SaveRecipe(m_state, m_prompts, RecipeRegister::Own); });
    connect(ButtonSpara2, &QPushButton::clicked, this,
            [this] { SaveRecipe(m_state, m_prompts, RecipeRegister::General); });
    // No to the question changes nothing and the editor stays open.
    connect(ButtonTaBort, &QPushButton::clicked, this, [this] {
        if (DeleteRecipe(m_state, m_prompts) != RecipeDeletion::Declined) hide();
    });
    connect(ButtonSkriv, &QPushButton::clicked, this, [this] { PrintRecipe(); });
    // Clearing goes through textChanged with m_filling false, so CurrentRecipe.method is emptied
    // too.
    connect(ButtonClear, &QPushButton::clicked, MemoIngred, &QPlainTextEdit::clear);
    m_recipeChanged = m_state.views.currentRecipeChanged.Subscribe([this] { Refresh(); });
    m_cleared = m_state.views.calculationCleared.Subscribe([this] { Refresh(); });
}

void TFormRecept::PrintRecipe(ReportDevice* fileDevice)
{
    const std::optional<Report> report = AskRecipeReport(m_state, m_prompts);
    // No report means the user cancelled the question, and nothing is previewed or written.
    if (!report) return;
    if (fileDevice)
        WriteReportToChosenFile(*report, *fileDevice, m_state, m_prompts);
    else
        m_preview(*report);
}

void TFormRecept::ShowFromMenu()
{
    // Refreshing before showing makes the window open with the state as it is now, not as it was
    // last drawn.
    Refresh();
    velmora::ShowFromMenu(this);
    EditRubrik->setFocus();
}

void TFormRecept::Refresh()
{
    const CurrentRecipeFields& current = m_state.recipes.CurrentRecipe;
    m_filling = true;
    const std::pair<QLineEdit*, const std::string*> edits[] = {
        {EditRubrik, &current.title},  {EditGrupp1, &current.group1}, {EditGrupp2, &current.group2},
        {EditPort, &current.portions}, {EditExtra1, &current.extra1}, {EditExtra2, &current.extra2}};
    for (const auto& [edit, text] : edits) {
        // Only edits whose text differs are set, so an unchanged edit keeps its cursor position
        // and undo history.
        if (edit->text() != Q(*text)) edit->setText(Q(*text));
    }
    if (MemoIngred->toPlainText() != Q(current.method)) MemoIngred->setPlainText(Q(current.method));
    // An empty title shows the plain caption "Recept".
    setWindowTitle(current.title.empty() ? QString("Recept") : Q(current.title));
    m_filling = false;
}

void TFormRecept::Take()
{
    if (m_filling) return;
    // All seven fields are taken from the widgets at once, not only the one that changed.
    CurrentRecipeFields& current = m_state.recipes.CurrentRecipe;
    current.title = S(EditRubrik->text());
    current.group1 = S(EditGrupp1->text());
    current.group2 = S(EditGrupp2->text());
    current.portions = S(EditPort->text());
    current.extra1 = S(EditExtra1->text());
    current.extra2 = S(EditExtra2->text());
    current.method = S(MemoIngred->toPlainText());
}

} // namespace velmora
