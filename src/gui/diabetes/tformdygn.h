#pragma once

#include <QWidget>

#include <vector>

#include "diabetes/dayview.h"
#include "program/programstate.h"

class QAreaSeries;
class QChart;
class QChartView;
class QCheckBox;
class QGraphicsLineItem;
class QGraphicsSimpleTextItem;
class QGroupBox;
class QLabel;
class QLineSeries;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QValueAxis;

namespace velmora {

class TFormGlukos;
class TFormInsulin;
class TFormKolhkvot;

// "Näringen under dygnet": the current day's intake of one nutrient per quarter hour in per cent of
// the day, with the suggested insulin doses and the blood-glucose readings over it.
class TFormDygn : public QWidget {
    Q_OBJECT
public:
    TFormDygn(ProgramState& state, TFormKolhkvot* factors, TFormGlukos* glucose, TFormInsulin* insulin,
              QWidget* parent = nullptr);

    // RefreshDayView and the glucose line.
    void Refresh();
    // "Tidsdiagram": refreshed, then shown.
    void ShowFromButton();
    const DayViewOptions& Options() const { return m_options; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Mark {
        QGraphicsSimpleTextItem* item;
        QGraphicsLineItem* leader;  // back to the point when the mark had to move
        QPointF value;  // where it points, in hours and chart units
        int series;     // 0 food, 1 insulin, 2 glucose
    };
    void NutrientChosen(int entry);
    void PlaceMarks();
    void AddMark(int series, QPointF value, const QString& text);
    void UpdateMarkVisibility();

    ProgramState& m_state;
    TFormKolhkvot* m_factors;
    TFormGlukos* m_glucose;
    TFormInsulin* m_insulin;
    DayViewOptions m_options;
    Subscription m_refreshed;
    std::vector<Mark> m_marks;
    std::vector<DayViewBar> m_food;
    std::vector<DayViewBar> m_doses;

    QListWidget* ListBox1;
    QLabel* Label1;
    QLabel* Label3;
    QPlainTextEdit* Memo2;
    QPlainTextEdit* Memo1;
    QGroupBox* GroupBoxEtikett;
    QCheckBox* CheckBoxMat;
    QCheckBox* CheckBoxGlukos;
    QCheckBox* CheckBoxInsulin;
    QCheckBox* CheckBoxKolhberakning;
    QPushButton* ButtonOka;
    QPushButton* ButtonMinska;
    QCheckBox* CheckBoxBlodsocker;
    QPushButton* BitBtnInsulin;
    QPushButton* BitBtnGlukos;
    QChartView* Chart1;
    QChart* m_chart;
    QValueAxis* m_hours;
    QValueAxis* m_values;
    QAreaSeries* Series1;
    QAreaSeries* Series3;
    QLineSeries* Series4;
};

}  // namespace velmora
