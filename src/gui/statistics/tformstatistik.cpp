/*
 * Turns a folder of saved registrations into one statistics file. The user picks a folder in a
 * directory tree. ChooseFolder records it in m_folder and lists its registrations into m_files,
 * and the file list on the right shows them. A radio group picks the kind of statistics. For the
 * sources kind, a framed list also picks the nutrient. RunStatisticsCommand packs folder, files,
 * kind and nutrient slot into a StatisticsRequest and hands it to RunStatistics with a progress
 * callback. It then shows any notice that comes back. The run reads the file list from the last
 * ChooseFolder, which ShowFromMenu repeats.
 */
#include "statistics/tformstatistik.h"

#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "program/statistics_ops.h"
#include "statistics/statistics.h"
#include "widgets/controls.h"
#include "widgets/layout.h"

namespace velmora {
namespace {

const char* const kInstructions =
    "1. Innan du fortsätter här ska du se till att  de beräkningar, filer, som ska ingå i statistiken \n"
    "ligger samlade i en mapp, t.ex. c:\\velmoraxp\\statistik.   Filerna har ändelsen .diet t.ex. kalle.diet.\n"
    "2. I vänstra rutan nedan markerar du sedan den mapp där filerna finns. I högra rutan\n"
    "ser du då filerna som kommer att ingå i statistiken.\n"
    "3. Markera vilka näringsämnen som ska ingå i statistiken och klicka på OK i \n"
    "näringsämnesfönstret. Behövs ej vid statistik på näringskällor.\n"
    "4.. Välj vilken typ av statistik du vill ha.\n"
    "5. Klicka på knappen \"Skapa statistikfil\".\n"
    "Resultatet skrivs ut som en semikolonseparerad textfil, med namnet statistik.skv, \n"
    "filen ligger i samma mapp som registreringarna.\n"
    "6. Starta sedan t.ex. Excel (eller annat statisktikprogram) och läs in filen statistik.skv. \n"
    "Ett namn som innehåller semikolon eller citattecken skrivs inom citattecken, som kalkylprogram väntar sig.";

// Index of the fourth radio item, "Näringskällor", in rgrupp2.
constexpr int kSourcesKind = 3;

// Entry 0 is the weight, entries 1..3 slots 15..17, entry k from 4 on slot k + 15 (ash has none).
int EntrySlot(int entry)
{
    // A row of -1, which the list gives when nothing is current, also maps to the weight. Traced:
    // entry 3 gives 17 and entry 4 gives 19, so slot 18 is never produced.
    if (entry <= 0) return kSourcesByWeight;
    if (entry <= 3) return entry + 14;
    return entry + 15;
}

}  // namespace

TFormStatistik::TFormStatistik(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_prompts(prompts), m_folders(new QFileSystemModel(this))
{
    setObjectName("FormStatistik");
    setWindowTitle("Skapa statistikfil");
    auto* layout = new QVBoxLayout(this);
    Memo1 = MakeMemo("Memo1", kInstructions, this);
    layout->addWidget(Memo1);

    // Folders on the left, the registrations of the chosen one on the right.
    LabelMapp = new QLabel(this);
    LabelMapp->setObjectName("LabelMapp");
    LabelMapp->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(LabelMapp);
    auto* lists = new QHBoxLayout;
    // Only folders are listed, without the "." and ".." entries.
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // Rooting the model at the file system root lets index() below find a folder anywhere on disk.
    m_folders->setRootPath(QDir::rootPath());
    DirectoryListBox1 = new QTreeView(this);
    DirectoryListBox1->setObjectName("DirectoryListBox1");
    DirectoryListBox1->setModel(m_folders);
    // Keeps only the name column of the model's columns.
    for (int column = 1; column < m_folders->columnCount(); ++column) DirectoryListBox1->hideColumn(column);
    DirectoryListBox1->header()->hide();
    DirectoryListBox1->setMinimumSize(320, 220);
    lists->addWidget(DirectoryListBox1, 1);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setMinimumWidth(220);
    lists->addWidget(ListBox1, 1);
    layout->addLayout(lists, 1);

    auto* choices = new QHBoxLayout;
    rgrupp2 = new RadioGroup("rgrupp2", "Typ av statistik",
                             {"Näringsvärden i detalj", "Näringsvärden summerat per dag", "Dagsmedelvärden",
                              "Näringskällor (Vilka livsmedel näringen kommer ifrån)"},
                             this);
    // The second kind, summed per day, is chosen when the window opens.
    rgrupp2->SetItemIndex(1);
    auto* left = new QVBoxLayout;
    left->addWidget(rgrupp2);
    Button2 = new QPushButton("Skapa &statistikfil", this);
    Button2->setObjectName("Button2");
    left->addWidget(Button2);
    left->addStretch(1);
    choices->addLayout(left);

    // The nutrient of the sources statistics, in five columns, framed in red as the message says.
    ListBoxNv = new QListWidget(this);
    ListBoxNv->setObjectName("ListBoxNv");
    // Entries run down a column and wrap into the next one, so the list reads column by column.
    ListBoxNv->setFlow(QListView::TopToBottom);
    ListBoxNv->setWrapping(true);
    ListBoxNv->setResizeMode(QListView::Adjust);
    ListBoxNv->setStyleSheet("QListWidget#ListBoxNv { border: 2px solid red; }");
    ListBoxNv->addItem("Vikt");
    // Entry order follows EntrySlot, so currentRow maps straight back to a slot in SourceSlot.
    for (int entry = 1; entry < kNutrientCount; ++entry) ListBoxNv->addItem(Q(state.nutrientText[EntrySlot(entry)].label));
    // Five columns of equal width, tall enough that the entries need no more.
    int widest = 0;
    for (int entry = 0; entry < ListBoxNv->count(); ++entry)
        widest = std::max(widest, ListBoxNv->fontMetrics().horizontalAdvance(ListBoxNv->item(entry)->text()));
    const QSize cell(widest + 14, ListBoxNv->fontMetrics().height() + 4);
    // Rows rounded up: 23 entries give (23 + 4) / 5 = 5 rows.
    const int rows = (ListBoxNv->count() + 4) / 5;
    ListBoxNv->setGridSize(cell);
    ListBoxNv->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBoxNv->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBoxNv->setUniformItemSizes(true);
    // Five cells wide plus the frame on both sides and a margin of 8, so no scroll bar is needed.
    ListBoxNv->setFixedSize(5 * cell.width() + 2 * ListBoxNv->frameWidth() + 8,
                            rows * cell.height() + 2 * ListBoxNv->frameWidth() + 8);
    // Preselects row 4, which EntrySlot maps to slot 19.
    ListBoxNv->setCurrentRow(4);
    ListBoxNv->hide();
    choices->addWidget(ListBoxNv);
    KeepSpaceWhenHidden({ListBoxNv});
    layout->addLayout(choices);

    EditKlart = new QLineEdit("Klart. Statistiken finns i filen statistik.skv", this);
    EditKlart->setObjectName("EditKlart");
    EditKlart->setReadOnly(true);
    EditKlart->hide();
    KeepSpaceWhenHidden({EditKlart});
    layout->addWidget(EditKlart);
    KeepCaptionsReadable(this);

    // A folder chosen by mouse or keyboard becomes the run's folder.
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                // ChooseFolder itself sets the tree's current index, which fires this signal
                // again. It sets m_folder first, so the echo usually compares equal and does not
                // list the folder twice.
                const std::filesystem::path folder = S(m_folders->filePath(index));
                if (index.isValid() && folder != m_folder) ChooseFolder(folder);
            });
    connect(rgrupp2, &RadioGroup::itemClicked, this, &TFormStatistik::KindChosen);
    connect(Button2, &QPushButton::clicked, this, &TFormStatistik::RunStatisticsCommand);

    std::filesystem::path start = state.fileDialogStartFolder;
    // A relative start folder is taken inside the data folder.
    if (start.is_relative()) start = state.dataFolder / start;
    std::error_code error;
    // The error_code form keeps a missing or unreadable path from throwing, and such a path falls
    // back to the home folder. lexically_normal turns "data/../stat" into "stat".
    ChooseFolder(std::filesystem::is_directory(start, error) ? start.lexically_normal() : std::filesystem::path(S(QDir::homePath())));
}

void TFormStatistik::ShowFromMenu()
{
    // Entry 0 stays "Vikt"; the others follow labels that may have changed since the window was
    // built.
    for (int entry = 1; entry < kNutrientCount; ++entry) {
        ListBoxNv->item(entry)->setText(Q(m_state.nutrientText[EntrySlot(entry)].label));
    }
    // Lists the folder again so registrations added since the last visit are included.
    ChooseFolder(m_folder);
    velmora::ShowFromMenu(this);
}

void TFormStatistik::ChooseFolder(const std::filesystem::path& folder)
{
    m_folder = folder;
    const QModelIndex index = m_folders->index(Q(folder.string()));
    // A path the model cannot find leaves the tree selection as it was, while the label and file
    // list still follow the new folder.
    if (index.isValid()) {
        DirectoryListBox1->setCurrentIndex(index);
        DirectoryListBox1->scrollTo(index);
    }
    LabelMapp->setText("Mapp: " + Q(folder.string()));
    // m_files holds full paths for the run; the list widget shows only file names.
    m_files = ListRegistrations(folder);
    ListBox1->clear();
    for (const auto& file : m_files) ListBox1->addItem(Q(file.filename().string()));
}

void TFormStatistik::KindChosen(int index)
{
    if (index == kSourcesKind) {
        ListBoxNv->show();
        // The help message shows each time the sources kind is clicked.
        m_prompts.inform(m_state.texts.statisticsHelp);
    } else {
        ListBoxNv->hide();
    }
}

// Only clicks change the row, so the nutrient read here is the last one clicked, even while the
// list is hidden.
int TFormStatistik::SourceSlot() const { return EntrySlot(ListBoxNv->currentRow()); }

void TFormStatistik::RunStatisticsCommand()
{
    // Clears the notice of an earlier run.
    EditKlart->hide();
    StatisticsRequest request;
    request.folder = m_folder;
    request.files = m_files;
    // The radio items must stand in the order of the StatisticsKind values, since the index is
    // cast directly.
    request.kind = static_cast<StatisticsKind>(rgrupp2->ItemIndex());
    // The slot is sent with every kind, not only sources.
    request.sourceSlot = SourceSlot();

    // Made once the questions are answered, so that it never stands over them; a question about
    // an unreadable file opens over it.
    std::unique_ptr<QProgressDialog> progress;
    // RunStatistics calls this with done and total. The dialog is created on the first call, and
    // the call returns false once Avbryt has been pressed.
    auto step = [this, &progress](std::size_t done, std::size_t total) {
        if (!progress) {
            progress = std::make_unique<QProgressDialog>("", "Avbryt", 0, static_cast<int>(total), this);
            progress->setObjectName("ProgressStatistik");
            progress->setWindowTitle("Skapa statistikfil");
            progress->setWindowModality(Qt::ApplicationModal);
            // The dialog appears only if the run lasts longer than 400 ms.
            progress->setMinimumDuration(400);
        }
        progress->setLabelText("Läser registrering " + QString::number(done) + " av " + QString::number(total));
        progress->setValue(static_cast<int>(done));
        // The run works on this thread, so events are processed here to repaint the dialog and
        // notice a cancel click.
        QCoreApplication::processEvents();
        return !progress->wasCanceled();
    };
    StatisticsRunResult result = RunStatistics(m_state, m_prompts, request, step);
    // Closes the dialog before the beep and the notice.
    progress.reset();
    // An empty notice means there is nothing to show.
    if (result.notice.empty()) return;
    QApplication::beep();
    EditKlart->setText(Q(result.notice));
    EditKlart->show();
}

void TFormStatistik::hideEvent(QHideEvent* event)
{
    EditKlart->hide();
    // Emitted on every hide, including when the window is closed.
    emit hidden();
    QWidget::hideEvent(event);
}

}  // namespace velmora
