#pragma once

#include <QWidget>

#include <functional>

#include "platform/qtprompts.h"
#include "program/cookbook_ops.h"
#include "program/programstate.h"
#include "reports/reportlines.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace velmora {

class RadioGroup;
class RecipeGrid;
class ReportDevice;
class TFormReceptTabStor;

// "Kokbok": the workbench a recipe of the own register is composed in. The recipe is day 1, meal 1
// of a calculation of its own, shown in a mirror of the meal grid; the header fields are handed to
// the recipe editor's operations for saving, deleting and printing. While it is open the main
// window's calculation is kept aside and the main window takes no input unless the user allows it.
class TFormKokbok : public QWidget {
    Q_OBJECT
public:
    TFormKokbok(ProgramState& state, QMainWindow* mainWindow, QWidget* parent = nullptr);
    ~TFormKokbok() override;

    // The menu command "Kokbok".
    void ShowFromMenu();
    // "Stor recepttabell" opens this window; its double click loads into the cookbook.
    void SetLargeTable(TFormReceptTabStor* large);
    // The pop-up menu of the food list: the main window's food menu.
    void SetFoodMenu(QMenu* menu) { m_foodMenu = menu; }
    // A search here fills the food list the main window shows too; it redraws through this.
    void SetFoodListFollower(std::function<void()> follower) { m_foodListChanged = std::move(follower); }
    // Tests put a scripted seam in place of the dialogs, and a recorder in place of the preview.
    void SetPrompts(Prompts* prompts) { m_switch.SetTarget(prompts ? prompts : &m_prompts); }
    using Preview = std::function<void(const Report&)>;
    void SetPreview(Preview preview) { m_preview = std::move(preview); }
    const Cookbook& State() const { return m_cookbook; }

    // A double click on a recipe of the own register (here or in the large table).
    void LoadTitle(const std::string& title);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* Edit(const char* name, int maxLength);
    QPushButton* Button(const char* name, const QString& caption);
    void Mirror();
    void RefreshFields();
    void RefreshGramTotals();
    void RefreshNutrients();
    void FillFoodList();
    void SearchNow();
    void SearchEnter();
    void StartSearchWith(const QString& text);
    void AddSelected();
    void TakeFields();
    void ShowMethod();
    void ShowNutrients();
    void PrintChosen(int index);
    void GridEnter();
    void ShowUnitList(int row, const QPoint& viewportPos);
    void UnitClicked(const QPoint& pos);
    void AllowMainWindow();
    void SetMainWindowEnabled(bool enabled);
    void KeepOnScreen();
    void AfterEdit();

    ProgramState& m_state;
    QMainWindow* m_main;
    QtPrompts m_prompts{this};
    PromptsSwitch m_switch{&m_prompts};
    Preview m_preview;
    Cookbook m_cookbook;
    Subscription m_refreshed;
    Subscription m_registersChanged;
    TFormReceptTabStor* m_large = nullptr;
    QMenu* m_foodMenu = nullptr;
    std::function<void()> m_foodListChanged;
    MirroredGrid m_shown;
    bool m_filling = false;

    QLineEdit* Edit1;
    QPushButton* Button3;
    QListWidget* ListBoxLivs;
    QListWidget* ListBoxVikter;
    QTimer* Timer1;
    QTableWidget* StringGridMaltid;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button6;
    QPushButton* buttontomrad;
    QLabel* LabelGramTot;
    QLineEdit* EditRubrik;
    QLineEdit* EditPort;
    QLineEdit* EditGrupp1;
    QLineEdit* EditGrupp2;
    QLabel* Label6;
    QPlainTextEdit* MemoIngred;
    QTableWidget* StringGrid1;
    QLabel* LabelExtra;
    QLineEdit* EditExtra1;
    RecipeGrid* DBISAMDBGridRecept;
    RadioGroup* RadioGroup1;
    QPushButton* Button1;
    QPushButton* ButtonSpara;
    QPushButton* ButtonSkriv;
    QPushButton* ButtonNaring;
    QPushButton* ButtonArbetsgang;
    QPushButton* ButtonTaBort;
    QPushButton* Button2;
    QPushButton* ButtonSkrivRecept;
    QPushButton* Buttonx;
};

} // namespace velmora
