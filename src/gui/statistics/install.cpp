#include "statistics/install.h"

#include <QAction>

#include "mainwindow/tform1.h"
#include "statistics/tformnvval.h"
#include "statistics/tformstatistik.h"
#include "widgets/keyboard.h"

namespace velmora {

void InstallStatisticsWindows(TForm1& main)
{
    auto* selection = new Tformnvval(main.State(), main.prompts(), &main);
    auto* statistics = new TFormStatistik(main.State(), main.prompts(), &main);
    CloseOnEscape(selection);
    CloseOnEscape(statistics);

    QAction* choose = main.Action("Vljnringsmnen1");
    choose->setEnabled(true);
    QObject::connect(choose, &QAction::triggered, selection, [selection] { selection->ShowFromMenu(); });
    QAction* run = main.Action("Utskrifttillstatistikfil1");
    run->setEnabled(true);
    QObject::connect(run, &QAction::triggered, statistics, [statistics, selection] {
        statistics->ShowFromMenu();
        selection->ShowFromMenu();
    });
    QObject::connect(statistics, &TFormStatistik::hidden, selection, &QWidget::hide);
}

}  // namespace velmora
