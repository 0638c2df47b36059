/*
 * Wires the nutrient selection, statistics and diet registration windows into the main window's
 * menu. InstallStatisticsWindows creates the selection and statistics windows as children of the
 * main window, enables and connects their menu actions, then calls InstallRegistrationWindows.
 * That creates the registration worksheet and a summary window that both work on the worksheet's
 * one RegistrationState, and puts a filter on the main window's close event. The summary is
 * recomputed by SummarizeRegistration each time the worksheet asks for it, just before the summary
 * window is shown.
 */
#include "statistics/install.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QScreen>

#include "mainwindow/foodpicker.h"
#include "mainwindow/tform1.h"
#include "program/registration_ops.h"
#include "statistics/tformforsk2.h"
#include "statistics/tformforskning.h"
#include "statistics/tformnvval.h"
#include "statistics/tformstatistik.h"
#include "widgets/keyboard.h"

namespace velmora {
namespace {

// Closing the program with unsaved registration work asks first, as "Ny" does: a survey's rows
// live nowhere else. It runs before the main window's own question about the calculation.
class RegistrationCloseGuard : public QObject {
public:
    RegistrationCloseGuard(TForm1& main, RegistrationState& registration)
        : QObject(&main), m_main(main), m_registration(registration)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only a close of the main window is examined; returning false lets every other event, and
        // an allowed close, go on to the main window.
        if (watched != &m_main || event->type() != QEvent::Close) return false;
        ProgramState& state = m_main.State();
        // With nothing unsaved no question is asked and the close goes ahead.
        if (!m_registration.RegistrationDirty) return false;
        const Answer answer = m_main.prompts().ask(
            "Vill du spara pågående registrering innan programmet avslutas?", Buttons::YesNoCancel);
        // Cancel, or Yes with a save that fails, ignores the close and returns true so the main
        // window never sees it; No, or Yes with a successful save, lets the close continue.
        if (answer == Answer::Cancel ||
            (answer == Answer::Yes && !SaveRegistration(state, m_registration, m_main.prompts()))) {
            event->ignore();
            return true;
        }
        return false;
    }

private:
    TForm1& m_main;
    RegistrationState& m_registration;
};

void InstallRegistrationWindows(TForm1& main)
{
    auto* registration = new TFormForskning(main.State(), main.prompts(), &main);
    auto* summary = new TFormForsk2(main.State(), registration->Registration(), main.prompts(), &main);
    CloseOnEscape(summary);

    QAction* open = main.Action("Kostunderskningar1");
    open->setVisible(true);
    open->setEnabled(true);
    // The Arkiv menu's access letters are assigned again after the action is made visible, and
    // only when that action and its menu exist.
    if (QAction* file = main.Action("Arkiv1"); file && file->menu()) AssignAccessLetters(file->menu());
    QObject::connect(open, &QAction::triggered, registration,
                     [registration] { registration->ShowFromMenu(); });
    QObject::connect(registration, &TFormForskning::summaryRequested, summary,
                     [&main, registration, summary] {
                         // The summary is rebuilt from the current rows before the window is
                         // shown, so it never shows an older state of the sheet.
                         SummarizeRegistration(main.State(), registration->Registration());
                         summary->ShowFromMenu();
                     });
    QObject::connect(registration, &TFormForskning::searchFocusRequested, &main, [&main] {
        main.activateWindow();
        main.Picker()->focusSearchBox();
    });
    // The filter's QObject parent is the main window, so it lives as long as the window it
    // watches.
    main.installEventFilter(new RegistrationCloseGuard(main, registration->Registration()));
}

} // namespace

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
    // The statistics window is shown first so its frame geometry is settled before the selection
    // window is placed against it.
    QObject::connect(run, &QAction::triggered, statistics, [statistics, selection] {
        statistics->ShowFromMenu();
        selection->ShowFromMenu();
        // Beside the statistics window where the screen has room, else below its top.
        const QRect screen = statistics->screen()->availableGeometry();
        QPoint place = statistics->frameGeometry().topRight() + QPoint(8, 0);
        // With the statistics window's right edge at x 1000 the place is x 1008; a selection
        // window 400 wide ends at 1408, past a screen right edge of 1279, so it goes 40 pixels
        // right and down from the statistics window's top left instead.
        if (place.x() + selection->frameGeometry().width() > screen.right())
            place = statistics->frameGeometry().topLeft() + QPoint(40, 40);
        selection->move(place);
    });
    // Hiding the statistics window also hides the selection window it brought up.
    QObject::connect(statistics, &TFormStatistik::hidden, selection, &QWidget::hide);
    InstallRegistrationWindows(main);
}

}  // namespace velmora
