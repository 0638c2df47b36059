#pragma once

#include <QWidget>

#include "analyses/toplist.h"
#include "core/prompts.h"
#include "program/programstate.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace velmora {

class RadioGroup;

// "Topplistan": the foods of one table richest in a chosen nutrient, and their text file.
class TFormToppen : public QWidget {
    Q_OBJECT
public:
    TFormToppen(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);

    void ShowFromMenu();
    const TopList& List() const { return m_list; }

private:
    void NutrientClicked(int entry);
    void SourceClicked(int source);
    void Build();
    void Print();

    ProgramState& m_state;
    Prompts& m_prompts;
    TopList m_list;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QListWidget* ListBox1;
    RadioGroup* RadioGroup1;
    QListWidget* ListBoxSynlig;
    QPushButton* Button1;
};

}  // namespace velmora
