#pragma once

#include <QWidget>

#include "core/prompts.h"
#include "program/programstate.h"

class QChartView;
class QHorizontalBarSeries;
class QBarCategoryAxis;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace velmora {

class QueuedMessages;

// "Beräkning av Insulindos enligt kolhydratmetoden.": per meal of the current day the grams of
// carbohydrate, the carbohydrate ratio typed by the user and the dose. It follows every
// recalculation, so a dose is never shown for carbohydrate that has since changed.
class TFormKolhydratrakning : public QWidget {
    Q_OBJECT
public:
    TFormKolhydratrakning(ProgramState& state, Prompts& prompts, QWidget* parent = nullptr);

    // RefreshCarbCounting: the grid, the chart and the notice of missing values from the state.
    void Refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RatioEdited(int row, const QString& text);

    ProgramState& m_state;
    QueuedMessages* m_messages;
    Subscription m_refreshed;
    bool m_filling = false;

    QTableWidget* StringGrid1;
    QLabel* LabelSaknas;
    QChartView* Chart1;
    QHorizontalBarSeries* m_series;
    QBarCategoryAxis* m_categories;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;
    QLabel* Label1;
};

}  // namespace velmora
