#pragma once

#include <QWidget>

#include <optional>
#include <vector>

#include "analyses/balancemeal.h"
#include "core/prompts.h"
#include "program/programstate.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace velmora {

class TForm1;

// "Balansera måltid": the grams of the current meal's foods that bring it to chosen targets. Rows
// can be locked and bounded; "Beräkna" proposes, and only "Använd" changes the meal (one change
// that "Ångra" takes back).
class TFormBalansera : public QWidget {
    Q_OBJECT
public:
    TFormBalansera(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);

    void ShowFromMenu();
    // Shown with these targets in place of those in the table (the ketogenic calculator's meal).
    void ShowWithTargets(const std::vector<BalanceTarget>& targets);
    const std::optional<BalanceResult>& Proposal() const { return m_proposal; }

private:
    struct RowChoice {
        int row = 0;
        std::string code;
        float grams = 0;
    };

    void ReadMeal();
    void SetTargets(const std::vector<BalanceTarget>& targets);
    void AddTargetRow(const BalanceTarget& target, bool filled);
    void AddChosenTarget();
    void RemoveTarget();
    // The request as the tables stand, or the message of the first cell that is no number.
    std::optional<BalanceRequest> Request();
    void Compute();
    void Apply();
    void ShowProposal();
    void ClearProposal();

    ProgramState& m_state;
    Prompts& m_prompts;
    Subscription m_refreshed;
    int m_day = 0;
    int m_meal = 0;
    std::vector<RowChoice> m_rows; // the food rows the table shows, in its order
    std::optional<BalanceResult> m_proposal;

    QLabel* LabelMaltid;
    QLabel* LabelLivsmedel;
    QTableWidget* StringGridRader;
    QLabel* LabelMal;
    QTableWidget* StringGridMal;
    QComboBox* ComboBoxNaringsamne;
    QPushButton* ButtonLaggTill;
    QPushButton* ButtonTaBort;
    QLabel* LabelResultat;
    QPushButton* ButtonBerakna;
    QPushButton* ButtonAnvand;
    QPushButton* ButtonStang;
};

// Creates the window and opens it from the menu "Arkiv", the meal grid's pop-up menu and the
// ketogenic calculator.
void InstallBalanceWindow(TForm1& main);

} // namespace velmora
