#include "statistics/install.h"

#include <QAction>
#include <QScreen>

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
        // Beside the statistics window where the screen has room, else below its top.
        const QRect screen = statistics->screen()->availableGeometry();
        QPoint place = statistics->frameGeometry().topRight() + QPoint(8, 0);
        if (place.x() + selection->frameGeometry().width() > screen.right())
            place = statistics->frameGeometry().topLeft() + QPoint(40, 40);
        selection->move(place);
    });
    QObject::connect(statistics, &TFormStatistik::hidden, selection, &QWidget::hide);
}

}  // namespace velmora
