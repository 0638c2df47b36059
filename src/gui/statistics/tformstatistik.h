#pragma once

#include <QWidget>

#include <filesystem>
#include <vector>

#include "core/prompts.h"
#include "program/programstate.h"

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeView;

namespace velmora {

class RadioGroup;

// "Skapa statistikfil": a folder of saved calculations (one ".diet" file a registration) into one
// ";" file of figures for a spreadsheet or a statistics program.
class TFormStatistik : public QWidget {
    Q_OBJECT
public:
    TFormStatistik(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);

    void ShowFromMenu();
    // Makes the folder the one the run reads, and lists its registrations.
    void ChooseFolder(const std::filesystem::path& folder);
    const std::filesystem::path& Folder() const { return m_folder; }
    // "Skapa statistikfil".
    void RunStatisticsCommand();

signals:
    // The window was hidden: the nutrient selection window goes with it.
    void hidden();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void KindChosen(int index);
    int SourceSlot() const;

    ProgramState& m_state;
    Prompts& m_prompts;
    std::filesystem::path m_folder;
    std::vector<std::filesystem::path> m_files;
    QFileSystemModel* m_folders;

    QPlainTextEdit* Memo1;
    QLabel* LabelMapp;
    QTreeView* DirectoryListBox1;
    QListWidget* ListBox1;
    RadioGroup* rgrupp2;
    QListWidget* ListBoxNv;
    QPushButton* Button2;
    QLineEdit* EditKlart;
};

}  // namespace velmora
