#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>

namespace velmora {

// What the desktop program was asked to do on its command line.
struct ProgramArguments {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> openFile; // a calculation to open at start
    bool reportStartup = false;                    // print the time to the shown main window and quit
};

// Either arguments to run with, or a text to print and an exit status: 0 for --help and
// --version (on standard output), 2 for bad usage (on standard error).
struct ParsedArguments {
    std::optional<ProgramArguments> run;
    QString text;
    int exitCode = 0;
};

// `arguments` as QCoreApplication::arguments() gives them: the program name first, Qt's own
// options already taken out.
ParsedArguments ParseProgramArguments(const QStringList& arguments);

}  // namespace velmora
