#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "analyses/comparison.h"
#include "core/prompts.h"
#include "program/compare_ops.h"
#include "program/programstate.h"
#include "reports/reportlines.h"

class QBarCategoryAxis;
class QBarSet;
class QChartView;
class QCheckBox;
class QComboBox;
class QHorizontalBarSeries;
class QLabel;
class QLineEdit;
class QPieSeries;
class QPushButton;
class QTableWidget;
class QValueAxis;

namespace velmora {

class RadioGroup;
class TForm1;

// "Jämför beräkningar": two calculations side by side (the open one or a file against a file),
// the figures of every selected nutrient, bars of the per cent of each one's norm, both energy
// pies, and their printout.
class TFormJamfor : public QWidget {
    Q_OBJECT
public:
    TFormJamfor(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);

    void ShowFromMenu();
    // Compares what the controls name; false (with the reason shown) when it cannot.
    bool Compare();
    const std::optional<Comparison>& Shown() const { return m_comparison; }
    // The screen preview; tests put a recorder in its place.
    using Preview = std::function<void(const Report&)>;
    void SetPreview(Preview preview) { m_preview = std::move(preview); }

private:
    void ChooseFile(QLineEdit* edit, const char* title);
    void SourceAChanged();
    void Fill();
    void FillGrid();
    void FillBars();
    void FillPies();
    void Print();
    CompareSide Side(QLineEdit* file, QComboBox* day, bool openCalculation) const;

    ProgramState& m_state;
    Prompts& m_prompts;
    Preview m_preview;
    std::optional<Comparison> m_comparison;
    std::vector<ComparedNutrient> m_rows; // as the grid and the bars show them

    RadioGroup* RadioGroupA;
    QLineEdit* EditFilA;
    QPushButton* ButtonFilA;
    QComboBox* ComboBoxDagA;
    QLineEdit* EditFilB;
    QPushButton* ButtonFilB;
    QComboBox* ComboBoxDagB;
    QPushButton* ButtonJamfor;
    QCheckBox* CheckBoxSortera;
    QLabel* LabelA;
    QLabel* LabelB;
    QTableWidget* StringGridJamfor;
    QTableWidget* StringGridEnergi;
    QChartView* ChartStapel;
    QHorizontalBarSeries* m_bars;
    QBarSet* m_setA;
    QBarSet* m_setB;
    QBarCategoryAxis* m_categoryAxis;
    QValueAxis* m_valueAxis;
    QChartView* ChartEnergiA;
    QChartView* ChartEnergiB;
    QPieSeries* PieSeriesA;
    QPieSeries* PieSeriesB;
    QComboBox* ComboBoxUtskrift;
    QPushButton* ButtonSkriv;
    QPushButton* ButtonStang;
};

// Creates the comparison window and puts "Jämför beräkningar" in the Arkiv menu.
void InstallComparisonWindow(TForm1& main);

} // namespace velmora
