#pragma once

#include <QWidget>

#include "program/programstate.h"

class QTableWidget;

namespace velmora {

class RadioGroup;

// "Dagarnas färger": the days of the period chart in their segment colours, and which part of the
// day the chart shows.
class TFormDagFarger : public QWidget {
    Q_OBJECT
public:
    explicit TFormDagFarger(ProgramState& state, QWidget* parent = nullptr);
    void RefreshDays();
    // Refreshed and shown. The first time it stands beside the main window, or at the screen's right
    // edge, where it covers no bar label of the chart; later where the user left it.
    void ShowBeside(const QWidget* main);

private:
    ProgramState& m_state;
    bool m_placed = false;

    QTableWidget* StringGrid1;
    RadioGroup* RadioGroup1;
};

// "Copyright": the program with its version and where the food tables come from.
class TFormCopyright : public QWidget {
    Q_OBJECT
public:
    // The national table's edition is the one imported into this data folder.
    explicit TFormCopyright(const std::filesystem::path& dataFolder, QWidget* parent = nullptr);
};

}  // namespace velmora
