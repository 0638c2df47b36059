/*
 * Turns the desktop program's command line into a ParsedArguments with QCommandLineParser: either
 * the options to run with, or a Swedish text to print with its exit status. The four options are
 * built once and shared by the parser and the help formatter, so the help lists exactly what the
 * parser accepts. Failed parses, help, version and a surplus of files each return early, in that
 * order, before any run options are filled in.
 */
#include "app/arguments.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace velmora {
namespace {

// Qt's own help and error texts are English unless a catalogue is loaded; these are the program's.
QString HelpText(const QList<QCommandLineOption>& options)
{
    QString text =
        QStringLiteral("Användning: velmora [FLAGGOR] [FIL.diet]\n"
                       "Velmora räknar kost och näring. En beräkning som anges öppnas vid start.\n\n"
                       "Flaggor:\n");
    // Two passes: the first finds the widest left column, the second pads every row to that width
    // plus two. For example, "--data-dir MAPP" is 15 characters and "-h, --help" is 10, so each
    // description starts 19 columns in.
    QList<QPair<QString, QString>> rows;
    qsizetype width = 0;
    for (const QCommandLineOption& option : options) {
        QStringList names;
        for (const QString& name : option.names())
            names << (name.size() == 1 ? "-" : "--") + name;
        QString left = names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty()) left += ' ' + option.valueName();
        width = std::max(width, left.size());
        rows.append({left, option.description()});
    }
    for (const auto& [left, description] : rows) {
        text += QStringLiteral("  ") + left.leftJustified(width + 2) + description + '\n';
    }
    text += QStringLiteral("\nUtan --data-dir används $VELMORA_HOME, annars $XDG_DATA_HOME/velmora; "
                           "en datamapp som inte finns skapas och fylls.\n"
                           "\nHandboken: F1 i ett fönster, eller Hjälp i huvudfönstrets meny, öppnar den i programmet\n"
                           "på sidan om fönstret. Som HTML ligger den i ../share/doc/velmora/guide/ från programmets\n"
                           "mapp, normalt /usr/share/doc/velmora/guide/sv/index.html\n"
                           "(på engelska .../guide/en/index.html).\n");
    return text;
}

}  // namespace

ParsedArguments ParseProgramArguments(const QStringList& arguments)
{
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("datamappen med tabellerna och programmets små filer"),
                                     QStringLiteral("MAPP"));
    const QCommandLineOption startupTime(QStringLiteral("startup-time"),
                                         QStringLiteral("skriv tiden tills huvudfönstret visas och avsluta"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("visa den här hjälpen"));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("visa programversionen"));
    const QList<QCommandLineOption> options{dataDir, startupTime, help, version};

    QCommandLineParser parser;
    parser.addOptions(options);
    parser.addPositionalArgument(QStringLiteral("FIL.diet"), QStringLiteral("beräkningen som öppnas"));

    // Every usage error has no run and exit code 2, and its message is prefixed with the program
    // name and followed by a pointer to --help.
    auto usageError = [](const QString& message) {
        return ParsedArguments{
            std::nullopt,
            QStringLiteral("velmora: ") + message + QStringLiteral("\nSkriv velmora --help för hjälp.\n"), 2};
    };
    // When parsing fails, only the first unknown option is reported. If a value-taking option is
    // the very last argument, it is reported as missing its value. Any other failure falls back to
    // the parser's own error text.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString& name = unknown.first();
            return usageError(QStringLiteral("okänd flagga ") + (name.size() == 1 ? "-" : "--") + name);
        }
        for (const QCommandLineOption& option : options) {
            if (option.valueName().isEmpty()) continue;
            const QString name = QStringLiteral("--") + option.names().constFirst();
            if (arguments.constLast() == name) return usageError(name + QStringLiteral(" saknar värde"));
        }
        return usageError(parser.errorText());
    }
    // Help is checked before version, and both before the file count, so "velmora --help a b"
    // still prints the help with status 0.
    if (parser.isSet(help)) return {std::nullopt, HelpText(options), 0};
    if (parser.isSet(version)) return {std::nullopt, QStringLiteral("Velmora " VELMORA_VERSION "\n"), 0};

    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) return usageError(QStringLiteral("ange högst en beräkning att öppna"));

    ProgramArguments run;
    if (parser.isSet(dataDir)) {
        const QString folder = parser.value(dataDir);
        // A value given but empty, as in "--data-dir=", is a usage error rather than an empty
        // path.
        if (folder.isEmpty()) return usageError(QStringLiteral("--data-dir saknar värde"));
        run.dataDir = std::filesystem::path(folder.toStdString());
    }
    if (!files.isEmpty()) run.openFile = std::filesystem::path(files.constFirst().toStdString());
    run.reportStartup = parser.isSet(startupTime);
    // A run always comes with an empty text and exit code 0.
    return {run, QString(), 0};
}

}  // namespace velmora
