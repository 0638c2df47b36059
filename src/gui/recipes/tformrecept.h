#pragma once

#include <QWidget>

#include <functional>

#include "core/prompts.h"
#include "program/programstate.h"
#include "reports/reportlines.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velmora {
class ReportDevice;
}

namespace velmora {

// "Recept": the header of the recipe being worked on (CurrentRecipe) and the commands that save the
// current meal as a recipe in either register or delete one. Always on top.
class TFormRecept : public QWidget {
    Q_OBJECT
public:
    TFormRecept(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);
    void ShowFromMenu();
    // Shows CurrentRecipe (after a load, a delete or a new calculation).
    void Refresh();
    // "Skriv ut": asks for the portions and prints the current meal as this recipe, to the screen
    // preview or, when a device is given, to a file of its type.
    void PrintRecipe(ReportDevice* fileDevice = nullptr);
    // The screen preview; tests put a recorder in its place.
    using Preview = std::function<void(const Report&)>;
    void SetPreview(Preview preview) { m_preview = std::move(preview); }

private:
    void Take();
    QLineEdit* Edit(const char* name);

    ProgramState& m_state;
    Prompts& m_prompts;
    Preview m_preview;
    Subscription m_recipeChanged;
    Subscription m_cleared;
    bool m_filling = false;

    QLineEdit* EditRubrik;
    QLineEdit* EditGrupp1;
    QLineEdit* EditGrupp2;
    QLineEdit* EditPort;
    QLineEdit* EditExtra1;
    QLineEdit* EditExtra2;
    QPlainTextEdit* MemoIngred;
    QPushButton* ButtonSpara;
    QPushButton* ButtonSpara2;
    QPushButton* ButtonTaBort;
    QPushButton* ButtonSkriv;
    QPushButton* ButtonClear;
};

} // namespace velmora
