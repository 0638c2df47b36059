/*
 * Checks ParseProgramArguments against Qt data-driven tables, always putting the program name
 * "velmora" first, as argv would. Arguments it accepts give a run holding the data folder, the
 * file to open and the startup-time flag. Arguments it answers itself or refuses give no run, but
 * an exit code and a text whose opening must match. A last test asks the help text to mention
 * every option.
 */
#include <QTest>

#include "app/arguments.h"

namespace velmora {

class TestArguments : public QObject {
    Q_OBJECT

private slots:
    // Each row holds the arguments after the program name and the run they should produce.
    void runsWithWhatWasGiven_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("dataDir");
        QTest::addColumn<QString>("openFile");
        QTest::addColumn<bool>("reportStartup");

        QTest::newRow("nothing") << QStringList{} << QString() << QString() << false;
        QTest::newRow("folder") << QStringList{"--data-dir", "/tmp/d"} << "/tmp/d" << QString() << false;
        // The --data-dir value may come as the next argument or after an equals sign, and both
        // give the same folder.
        QTest::newRow("folder with =") << QStringList{"--data-dir=/tmp/d"} << "/tmp/d" << QString() << false;
        QTest::newRow("file") << QStringList{"vecka.diet"} << QString() << "vecka.diet" << false;
        // A positional file may come before the flag and is still taken as the file to open.
        QTest::newRow("file before folder") << QStringList{"vecka.diet", "--data-dir", "/tmp/d"} << "/tmp/d"
                                            << "vecka.diet" << false;
        QTest::newRow("startup time") << QStringList{"--startup-time"} << QString() << QString() << true;
    }
    void runsWithWhatWasGiven()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, dataDir);
        QFETCH(QString, openFile);
        QFETCH(bool, reportStartup);
        const ParsedArguments parsed = ParseProgramArguments(QStringList{"velmora"} + arguments);
        // A refusal leaves run empty, and its text is printed to show why.
        QVERIFY2(parsed.run.has_value(), qPrintable(parsed.text));
        // value_or("") turns an unset path into an empty string, which is what the empty QString
        // columns in the table expect.
        QCOMPARE(QString::fromStdString(parsed.run->dataDir.value_or("").string()), dataDir);
        QCOMPARE(QString::fromStdString(parsed.run->openFile.value_or("").string()), openFile);
        QCOMPARE(parsed.run->reportStartup, reportStartup);
    }

    void answersOrRefuses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("text");

        // Help and version end with code 0 and usage errors with code 2. Only the start of the
        // text is compared, so the rest of the help can change.
        QTest::newRow("help") << QStringList{"--help"} << 0 << "Användning: velmora [FLAGGOR] [FIL.diet]\n";
        QTest::newRow("short help") << QStringList{"-h"} << 0 << "Användning: velmora [FLAGGOR] [FIL.diet]\n";
        QTest::newRow("version") << QStringList{"--version"} << 0 << "Velmora " VELMORA_VERSION "\n";
        QTest::newRow("unknown option") << QStringList{"--colour"} << 2 << "velmora: okänd flagga --colour\n";
        QTest::newRow("missing value")
            << QStringList{"--data-dir"} << 2 << "velmora: --data-dir saknar värde\n";
        // An empty value after the equals sign is refused with the same message as a missing
        // value.
        QTest::newRow("empty value") << QStringList{"--data-dir="} << 2
                                     << "velmora: --data-dir saknar värde\n";
        // At most one calculation file may be named.
        QTest::newRow("two files") << QStringList{"a.diet", "b.diet"} << 2
                                   << "velmora: ange högst en beräkning att öppna\n";
    }
    void answersOrRefuses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, text);
        const ParsedArguments parsed = ParseProgramArguments(QStringList{"velmora"} + arguments);
        QVERIFY(!parsed.run.has_value());
        QCOMPARE(parsed.exitCode, exitCode);
        QVERIFY2(parsed.text.startsWith(text), qPrintable(parsed.text));
    }

    void helpListsEveryOption()
    {
        const QString help = ParseProgramArguments({"velmora", "--help"}).text;
        // The guide is named with the key that opens it and where the installed copy lies.
        for (const char* option : {"--data-dir MAPP", "--startup-time", "-h, --help", "-v, --version", "F1",
                                   "/usr/share/doc/velmora/guide/sv/index.html"}) {
            QVERIFY2(help.contains(QLatin1String(option)), qPrintable(help));
        }
    }
};

}  // namespace velmora

QTEST_GUILESS_MAIN(velmora::TestArguments)
#include "test_arguments.moc"
