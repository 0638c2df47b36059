#pragma once

#include <QWidget>

#include <functional>

#include "core/prompts.h"
#include "program/programstate.h"
#include "reports/printreport.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace velmora {

class RadioGroup;
class ReportDevice;
class TForm1;

// "Välj typ av utskrift": what to print, how detailed, and whether to the screen or to a file.
class TFormUtskriftsval2 : public QWidget {
    Q_OBJECT
public:
    TFormUtskriftsval2(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);

    void ShowFromMenu();
    // The choices as the controls hold them.
    PrintChoices Choices() const;
    // The screen preview; tests put a recorder in its place.
    using Preview = std::function<void(const Report&)>;
    void SetPreview(Preview preview) { m_preview = std::move(preview); }

private:
    void WriteToFileClicked();
    void Print();
    const ReportDevice* ChosenDevice() const;

    ProgramState& m_state;
    Prompts& m_prompts;
    Preview m_preview;

    RadioGroup* RadioGroup1;
    RadioGroup* RadioGroup2;
    RadioGroup* RadioGroup3;
    QCheckBox* CheckBoxDiagram;
    QCheckBox* CheckBoxFettsammansattning;
    QCheckBox* CheckBoxKomprimerad;
    QCheckBox* CheckBoxPersonInfo;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBoxCirkeldiagram;
    QCheckBox* CheckBoxRDI;
    QLineEdit* EditRubrik;
    QPushButton* ButtonSkriv;
};

// Asks for a file of the device's type (the suffix added when none is typed) and writes the report
// to it; a file that cannot be written is named in a message.
void WriteReportToChosenFile(const Report& report, ReportDevice& device, const ProgramState& state, Prompts& prompts);

// Shows a report in the print preview, opened maximised at 100 %, from where it can be printed.
void PreviewReport(const Report& report, QWidget* parent);

// Creates the print window and enables "Utskrift" in the main menu.
void InstallReportWindows(TForm1& main);

}  // namespace velmora
