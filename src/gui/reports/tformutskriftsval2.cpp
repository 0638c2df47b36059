/*
 * Builds the print-choice window and the two output routes that TFormRecept also uses. The window
 * turns its radio groups, check boxes and title into a PrintChoices, BuildPrintReport makes the
 * report, and Print sends it to the screen preview or, when "Skriv till fil" is checked, to
 * WriteReportToChosenFile with the device chosen in the file-type group. WriteReportToChosenFile
 * asks for a path, adds the device's suffix when the name has no extension, and refuses any path
 * that is one of the program's inputs. InstallReportWindows creates the window on the main window,
 * hooks it to the "Utskrift21" action and adds a hidden button that writes the unit-weight list.
 */
#include "reports/tformutskriftsval2.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QGuiApplication>
#include <QVBoxLayout>

#include "core/calcfileset.h"
#include "mainwindow/tform1.h"
#include "platform/datafolder.h"
#include "platform/outputcheck.h"
#include "program/calculationfile.h"
#include "program/report_ops.h"
#include "report/devices.h"
#include "report/renderer.h"
#include "reports/unitweights.h"
#include "widgets/controls.h"
#include "widgets/keyboard.h"

namespace velmora {
namespace {

// The file types of the window: every device of the registry except the command line's text form.
std::vector<const ReportDevice*> FileDevices()
{
    // ChosenDevice calls this again; both lists match index for index because they filter the same
    // registry in the same order.
    std::vector<const ReportDevice*> devices;
    for (const auto& device : ReportDevices()) {
        if (device->Name() != "txt") devices.push_back(device.get());
    }
    return devices;
}

QCheckBox* CheckBox(const char* name, const QString& caption, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

}  // namespace

TFormUtskriftsval2::TFormUtskriftsval2(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_prompts(prompts),
      m_preview([this](const Report& report) { PreviewReport(report, this); })
{
    setObjectName("FormUtskriftsval2");
    setWindowTitle("Välj typ av utskrift");
    auto* layout = new QVBoxLayout(this);

    auto* groups = new QHBoxLayout;
    // The order of the captions matters: Choices casts the chosen index straight to PrintScope,
    // and RadioGroup2's index to PrintDetail.
    RadioGroup1 = new RadioGroup("RadioGroup1", "Vad ska skrivas ut?", {"Aktuell &måltid", "Aktuell &dag", "&Alla dagar"}, this);
    RadioGroup1->SetItemIndex(0);
    RadioGroup2 = new RadioGroup("RadioGroup2", "Hur detaljerad ska utskriften vara?",
                                 {"Alla &livsmedel i detalj", "Endast m&åltidssummor", "Endast dags&ummor", "Endast &periodsumma"},
                                 this);
    RadioGroup2->SetItemIndex(0);
    groups->addWidget(RadioGroup1);
    groups->addWidget(RadioGroup2);
    layout->addLayout(groups);

    CheckBoxDiagram = CheckBox("CheckBoxDiagram", "S&tapeldiagram", true, this);
    CheckBoxFettsammansattning = CheckBox("CheckBoxFettsammansattning", "Skriv &fettsammansättning", true, this);
    CheckBoxKomprimerad = CheckBox("CheckBoxKomprimerad", "&Komprimerad utskrift", false, this);
    CheckBoxPersonInfo = CheckBox("CheckBoxPersonInfo", "&Info om denna beräkning", false, this);
    CheckBoxRDI = CheckBox("CheckBoxRDI", "Skriv ut RDI", false, this);
    // Never laid out and never read by Choices.
    CheckBoxRDI->setVisible(false);
    for (QCheckBox* box : {CheckBoxDiagram, CheckBoxFettsammansattning, CheckBoxKomprimerad, CheckBoxPersonInfo}) {
        layout->addWidget(box);
    }

    CheckBox1 = CheckBox("CheckBox1", "Skri&v till fil", false, this);
    CheckBox1->setToolTip("Utskriften läggs i en så kallad RTF-fil som sedan kan  öppnas t.ex. med Word");
    layout->addWidget(CheckBox1);
    QStringList types;
    for (const ReportDevice* device : FileDevices()) types << Q(device->Caption());
    RadioGroup3 = new RadioGroup("RadioGroup3", "Vilken typ av fil?", types, this);
    RadioGroup3->SetItemIndex(0);
    // File type and pie charts stay disabled until "Skriv till fil" is ticked.
    RadioGroup3->setEnabled(false);
    CheckBoxCirkeldiagram = CheckBox("CheckBoxCirkeldiagram", "&Cirkeldiagram", false, this);
    CheckBoxCirkeldiagram->setEnabled(false);
    auto* files = new QHBoxLayout;
    files->addSpacing(20);
    auto* fileColumn = new QVBoxLayout;
    fileColumn->addWidget(RadioGroup3);
    fileColumn->addWidget(CheckBoxCirkeldiagram);
    files->addLayout(fileColumn);
    layout->addLayout(files);

    auto* title = new QHBoxLayout;
    auto* label = new QLabel("Utskrifts&rubrik", this);
    label->setObjectName("LabelRubrik");
    EditRubrik = new QLineEdit(this);
    EditRubrik->setObjectName("EditRubrik");
    label->setBuddy(EditRubrik);
    title->addWidget(label);
    title->addWidget(EditRubrik, 1);
    layout->addLayout(title);

    auto* buttons = new QHBoxLayout;
    ButtonSkriv = new QPushButton("&Skriv", this);
    ButtonSkriv->setObjectName("ButtonSkriv");
    ButtonSkriv->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(ButtonSkriv);
    layout->addLayout(buttons);

    connect(CheckBox1, &QCheckBox::toggled, this, &TFormUtskriftsval2::WriteToFileClicked);
    connect(ButtonSkriv, &QPushButton::clicked, this, &TFormUtskriftsval2::Print);
    // Enter in the title prints, as the default button of a dialog would.
    connect(EditRubrik, &QLineEdit::returnPressed, this, &TFormUtskriftsval2::Print);
}

void TFormUtskriftsval2::ShowFromMenu() { velmora::ShowFromMenu(this); }

void TFormUtskriftsval2::WriteToFileClicked()
{
    const bool toFile = CheckBox1->isChecked();
    RadioGroup3->setEnabled(toFile);
    CheckBoxCirkeldiagram->setEnabled(toFile);
    // Ticking also ticks pie charts and unticking clears them, so Choices asks for pies only when
    // writing to a file.
    CheckBoxCirkeldiagram->setChecked(toFile);
}

PrintChoices TFormUtskriftsval2::Choices() const
{
    PrintChoices choices;
    choices.scope = static_cast<PrintScope>(RadioGroup1->ItemIndex());
    choices.detail = static_cast<PrintDetail>(RadioGroup2->ItemIndex());
    choices.bars = CheckBoxDiagram->isChecked();
    choices.fat = CheckBoxFettsammansattning->isChecked();
    choices.compressed = CheckBoxKomprimerad->isChecked();
    choices.info = CheckBoxPersonInfo->isChecked();
    choices.pies = CheckBoxCirkeldiagram->isChecked();
    choices.title = S(EditRubrik->text());
    return choices;
}

const ReportDevice* TFormUtskriftsval2::ChosenDevice() const
{
    const auto devices = FileDevices();
    const int index = RadioGroup3->ItemIndex();
    // An index out of range falls back to the first file device; at least one device other than
    // "txt" must be registered, since front() is then read.
    return index >= 0 && index < static_cast<int>(devices.size()) ? devices[static_cast<std::size_t>(index)] : devices.front();
}

void TFormUtskriftsval2::Print()
{
    // The report is built before the route is chosen, so preview and file get the same content.
    const Report report = BuildPrintReport(m_state, Choices());
    if (!CheckBox1->isChecked()) {
        m_preview(report);
        return;
    }
    // The device is looked up again by name because WriteReportToChosenFile takes a non-const
    // device, while FileDevices hands out const pointers.
    WriteReportToChosenFile(report, *FindReportDevice(ChosenDevice()->Name()), m_state, m_prompts);
}

void WriteReportToChosenFile(const Report& report, ReportDevice& device, const ProgramState& state, Prompts& prompts)
{
    FileDialog dialog;
    dialog.title = "Skriv till fil";
    dialog.filter = std::string(device.NameFilter());
    dialog.startFolder = state.fileDialogStartFolder;
    dialog.confirmOverwrite = true;
    std::optional<std::filesystem::path> file = prompts.saveFile(dialog);
    // A cancelled file dialog writes nothing and shows no message.
    if (!file) return;
    // A name with no extension gets the device's suffix; a name with any extension, even another
    // type's, keeps it.
    if (file->extension().empty()) file->replace_extension(device.Suffix());
    // The open calculation's files and the table database are read, never written over by a report.
    std::vector<std::filesystem::path> inputs{state.dataFolder / kTablesFile};
    // With no own calculation file only the table database is checked; otherwise every file
    // belonging to the calculation is checked too.
    if (const std::filesystem::path own = CalculationOwnFile(state); !own.empty()) {
        for (std::filesystem::path& companion : CalculationFiles(own))
            inputs.push_back(std::move(companion));
    }
    // A clash shows its message and nothing is written.
    if (Status clash = CheckOutputIsNoInput(*file, inputs); !clash) {
        prompts.inform(clash.message);
        return;
    }
    // A failed write shows the device's error; a successful one shows the device's notice only
    // when it has one.
    if (!device.Write(report, *file))
        prompts.inform(device.ErrorString());
    else if (!device.Notice().empty())
        prompts.inform(device.Notice());
}

void PreviewReport(const Report& report, QWidget* parent)
{
    // The report is drawn again each time the dialog asks for pages; the captured reference lasts
    // because exec below does not return until the dialog is closed.
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle("Förhandsgranskning");
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&report](QPrinter* target) { RenderReport(report, *target); });
    // Zoom is set to 1.0 only when the dialog has a preview widget child.
    if (auto* widget = preview.findChild<QPrintPreviewWidget*>()) widget->setZoomFactor(1.0);
    // The whole screen also where no window manager maximises.
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        preview.setGeometry(screen->availableGeometry());
    }
    preview.showMaximized();
    // Modal: the calling window waits until the preview is closed.
    preview.exec();
}

void InstallReportWindows(TForm1& main)
{
    // Parented to the main window and closed by Escape.
    auto* window = new TFormUtskriftsval2(main.State(), main.prompts(), &main);
    CloseOnEscape(window);
    // Without an action of that name the window is created but no menu command opens it.
    if (QAction* action = main.Action("Utskrift21")) {
        action->setEnabled(true);
        QObject::connect(action, &QAction::triggered, window, &TFormUtskriftsval2::ShowFromMenu);
    }
    // The unit-weight list has a button of its own on the main window that is never shown.
    auto* unitWeights = new QPushButton("SkrivNalvex", &main);
    unitWeights->setObjectName("ButtonSkrivNalvex");
    unitWeights->hide();
    QObject::connect(unitWeights, &QPushButton::clicked, &main, [&main] {
        // Writes the list for the Nalvex100 food table, with the data folder passed on along with
        // the prompts.
        WriteUnitWeightList(main.State().foodTables[FoodSource::Nalvex100], main.prompts(), main.State().dataFolder);
    });
}

}  // namespace velmora
