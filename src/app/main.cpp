#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <QMessageBox>

#include "app/arguments.h"
#include "app/screenshot.h"
#include "help/guidehelp.h"
#include "program/calculationfile.h"
#include "program/session.h"
#include "mainwindow/tform1.h"
#include "mainwindow/tformladda.h"
#include "platform/datafolder.h"
#include "platform/onscreen.h"
#include "platform/qtlanguage.h"

int main(int argc, char** argv)
{
    QElapsedTimer startClock;
    startClock.start();
    // --help and --version answer before Qt looks for a display, so they work on a text console.
    // Anything else is parsed again below, once Qt has taken its own options out.
    {
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        const velmora::ParsedArguments early = velmora::ParseProgramArguments(arguments);
        if (!early.run && early.exitCode == 0) {
            std::fputs(early.text.toUtf8().constData(), stdout);
            return 0;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("velmora");
    // No display name: Qt would add it to every window title, and the captions are the program's own.
    // The interface starts in Swedish, and so do Qt's own dialogs.
    velmora::ApplyQtLanguage(1);
    app.installEventFilter(new velmora::KeepWindowsOnScreen(&app));

    const velmora::ParsedArguments parsed = velmora::ParseProgramArguments(QApplication::arguments());
    if (!parsed.run) {
        std::fputs(parsed.text.toUtf8().constData(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    const std::optional<std::filesystem::path>& dataDir = parsed.run->dataDir;
    const std::optional<std::filesystem::path>& openFile = parsed.run->openFile;
    const bool reportStartup = parsed.run->reportStartup;

    velmora::TFormLadda loading("startvärden");
    loading.show();
    QApplication::processEvents();

    auto state = std::make_unique<velmora::ProgramState>();
    if (velmora::Status status = velmora::StartSession(*state, velmora::ResolveDataFolder(dataDir)); !status) {
        loading.hide();
        QMessageBox box(QMessageBox::Critical, "Velmora", QString::fromStdString(status.message));
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return 1;
    }
    velmora::GuideHelp::Install(*state);
    velmora::TForm1 window(*state);
    window.CreateOtherWindows();
    window.FinishStartup();
    loading.close();
    window.show();
    if (reportStartup) {
        QApplication::processEvents();
        std::printf("%lld ms\n", static_cast<long long>(startClock.elapsed()));
        return 0;
    }
    if (const QString screenshot = qEnvironmentVariable("VELMORA_SCREENSHOT"); !screenshot.isEmpty()) {
        if (openFile) {
            state->presetFileName = *openFile;
            velmora::LoadCalculation(*state, window.prompts());
        }
        velmora::ScheduleScreenshot(window, screenshot);
        return app.exec();
    }
    window.OfferRecovery();
    if (openFile) {
        state->presetFileName = *openFile;
        velmora::LoadCalculation(*state, window.prompts());
    }
    return app.exec();
}
