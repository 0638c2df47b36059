/*
 * Checks the Markdown user guide under docs/guide, kept once per language in kLanguages. The
 * helpers read a page, drop fenced code blocks, and pull out links, images and heading anchors
 * with regular expressions. The tests use these helpers to check that both languages have the same
 * pages, that every local link, image and #anchor resolves, that every page can be reached from
 * index.md, that every PNG is shown, and that each entry of GuideTargets names an existing page
 * and heading. The last test runs each console example through the command-line program in a
 * temporary folder and compares its output with the page.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include "help/guidetargets.h"
#include "testpaths.h"

namespace velmora {
namespace {

const QStringList kLanguages{"sv", "en"};

QString GuideDir() { return QString::fromUtf8(TestSourceDir()) + "/docs/guide"; }

QString ReadText(const QString& path)
{
    QFile file(path);
    // An unreadable file reads as empty text, so its links and headings simply come out empty; the
    // callers report missing files through their own isFile checks.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// The page's text outside fenced code blocks, where a bracket is an example and not a link.
QString ProseOf(const QString& markdown)
{
    QString prose;
    bool fenced = false;
    // Each line starting with three backticks toggles the fence and is itself dropped, whatever
    // tag follows it; from "text", "```", "[a](b)", "```", "more" only "text" and "more" remain.
    for (const QString& line : markdown.split('\n')) {
        if (line.startsWith("```")) {
            fenced = !fenced;
            continue;
        }
        if (!fenced) prose += line + '\n';
    }
    return prose;
}

struct Reference {
    bool image;
    QString target;  // as written: path and perhaps #anchor
};

QList<Reference> ReferencesOf(const QString& markdown)
{
    // Group 1 is the optional "!" that marks an image, group 2 the target up to the closing
    // parenthesis, with no whitespace allowed. "![Fönster](bilder/a.png)" gives image true and
    // target "bilder/a.png"; a target followed by a quoted title contains a space and is not
    // matched.
    static const QRegularExpression link(R"((!?)\[[^\]]*\]\(([^)\s]+)\))");
    QList<Reference> references;
    for (const QRegularExpressionMatch& match : link.globalMatch(ProseOf(markdown)))
        references.append({!match.captured(1).isEmpty(), match.captured(2)});
    return references;
}

bool IsExternal(const QString& target) { return target.contains(':'); }

QSet<QString> HeadingAnchors(const QString& markdown)
{
    // Only ATX headings count: one to six '#' followed by whitespace. GuideAnchor turns the
    // heading text into the anchor form that links use, and headings inside fenced blocks are
    // ignored.
    static const QRegularExpression heading(R"(^#{1,6}\s+(.*)$)", QRegularExpression::MultilineOption);
    QSet<QString> anchors;
    for (const QRegularExpressionMatch& match : heading.globalMatch(ProseOf(markdown)))
        anchors.insert(GuideAnchor(match.captured(1)));
    return anchors;
}

QStringList PagesOf(const QString& language)
{
    // Sorted by name, so the two languages' lists can be compared element by element.
    return QDir(GuideDir() + '/' + language).entryList({"*.md"}, QDir::Files, QDir::Name);
}

// A command line as the guide writes it: words split at spaces, double quotes keep spaces in one.
QStringList SplitCommand(const QString& line)
{
    QStringList words;
    QString word;
    bool quoted = false, any = false;
    // A quote toggles quoting and is dropped, but it marks the word as present, so "" yields an
    // empty argument while a run of spaces yields none; velmora-cli x "min fil.diet" gives
    // velmora-cli, x and min fil.diet.
    for (const QChar c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any) words << word;
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) words << word;
    return words;
}

struct Example {
    QString command;
    QString expected;  // empty: the page shows no output, and only success is checked
};

QList<Example> ConsoleExamples(const QString& markdown)
{
    QList<Example> examples;
    bool inConsole = false;
    for (const QString& line : markdown.split('\n')) {
        if (line.startsWith("```")) {
            // Only a fence reading exactly "```console" opens a block; any fence inside a block
            // closes it, because !inConsole is then false.
            inConsole = !inConsole && line.trimmed() == "```console";
            continue;
        }
        if (!inConsole) continue;
        // A line starting "$ " begins an example, and the lines that follow up to the fence become
        // its expected output, each with its newline.
        if (line.startsWith("$ "))
            examples.append({line.mid(2), {}});
        else if (!examples.isEmpty())
            examples.last().expected += line + '\n';
    }
    return examples;
}

// Text as lines with no trailing spaces and no empty lines at the end: what a page can show.
QStringList Lines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split('\n')) {
        QString kept = line;
        while (!kept.isEmpty() && kept.back().isSpace()) kept.chop(1);
        lines << kept;
    }
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// The calculation the command-line page describes: two slices (12 g each) of the crispbread 10001 for
// breakfast on the first day.
void WriteAnnaCalculation(const QString& path)
{
    QByteArray text = "199\r\n2026-12-01\r\nflera maltider\r\n";
    for (int i = 0; i < 9; ++i) text += "reserv\r\n";
    text += "10001\r\n24.0/12@skiva\r\n*0/0\r\n";
    QFile file(path);
    // QVERIFY inside this void helper only returns from the helper; the failure is still recorded
    // for the running test.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

}  // namespace

class TestGuide : public QObject {
    Q_OBJECT
private slots:
    // Both languages have the same pages, so a help target or a link works in either.
    void languagesHaveTheSamePages()
    {
        QVERIFY(PagesOf("sv").contains("index.md"));
        QCOMPARE(PagesOf("en"), PagesOf("sv"));
    }

    void linksAndImagesResolve_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString& language : kLanguages) QTest::newRow(qPrintable(language)) << language;
    }
    void linksAndImagesResolve()
    {
        QFETCH(QString, language);
        const QDir folder(GuideDir() + '/' + language);
        QStringList broken;
        for (const QString& page : PagesOf(language)) {
            for (const Reference& reference : ReferencesOf(ReadText(folder.filePath(page)))) {
                if (IsExternal(reference.target)) continue;
                // The target splits at the first '#': "sida.md#avsnitt" gives a file and an
                // anchor, and "#avsnitt" alone refers to a heading on the same page.
                const QString file = reference.target.section('#', 0, 0);
                const QString anchor = reference.target.section('#', 1);
                const QString path = file.isEmpty() ? folder.filePath(page) : folder.filePath(file);
                // The checks run in order: the file must exist, an image must be a PNG, and then
                // the anchor must match a heading of the target page. All failures are collected,
                // so one run lists every broken reference.
                if (!QFileInfo(path).isFile()) {
                    broken << page + ": " + reference.target + " (no such file)";
                } else if (reference.image && !path.endsWith(".png")) {
                    broken << page + ": " + reference.target + " (images are PNG files)";
                } else if (!anchor.isEmpty() && !HeadingAnchors(ReadText(path)).contains(anchor)) {
                    broken << page + ": " + reference.target + " (no such heading)";
                }
            }
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
    }

    void everyPageIsReachableFromTheContents_data() { linksAndImagesResolve_data(); }
    void everyPageIsReachableFromTheContents()
    {
        QFETCH(QString, language);
        const QDir folder(GuideDir() + '/' + language);
        // A breadth-first walk over page links starting at index.md: anchors are cut off, only .md
        // targets are followed, and reached stops any page from being queued twice, so cyclic
        // links still end.
        QSet<QString> reached{"index.md"};
        QStringList queue{"index.md"};
        while (!queue.isEmpty()) {
            const QString page = queue.takeFirst();
            for (const Reference& reference : ReferencesOf(ReadText(folder.filePath(page)))) {
                const QString file = reference.target.section('#', 0, 0);
                if (reference.image || IsExternal(file) || !file.endsWith(".md") || reached.contains(file)) continue;
                reached.insert(file);
                queue << file;
            }
        }
        QStringList unreached;
        for (const QString& page : PagesOf(language)) {
            // Only pages in the language's top folder must be reached, since PagesOf lists no
            // subfolders.
            if (!reached.contains(page)) unreached << page;
        }
        QVERIFY2(unreached.isEmpty(), qPrintable("not reachable from index.md: " + unreached.join(", ")));
    }

    // Every picture is shown by a page of its own language, so none is left behind after a change,
    // and both languages show the same pictures (their own, or the other language's where the window
    // exists in one language only).
    void everyImageIsShownInBothLanguages()
    {
        QMap<QString, QSet<QString>> shownIn;  // image file -> languages
        QMap<QString, QSet<QString>> namesShown;  // language -> picture file names
        for (const QString& language : kLanguages) {
            const QDir folder(GuideDir() + '/' + language);
            for (const QString& page : PagesOf(language)) {
                for (const Reference& reference : ReferencesOf(ReadText(folder.filePath(page)))) {
                    if (!reference.image || IsExternal(reference.target)) continue;
                    const QFileInfo image(folder.filePath(reference.target));
                    // Canonical paths make two spellings of one file count as a single image, and
                    // an image that a page shows from the other language's folder through "../" is
                    // recorded under the showing language.
                    shownIn[image.canonicalFilePath()] << language;
                    namesShown[language] << image.fileName();
                }
            }
        }
        QStringList missing;
        for (const QString& language : kLanguages) {
            QDirIterator images(GuideDir() + '/' + language, {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
            while (images.hasNext()) {
                const QString image = QFileInfo(images.next()).canonicalFilePath();
                // Every PNG under the language folder, subfolders included, must be shown by a
                // page of that language.
                if (!shownIn.value(image).contains(language)) missing << image + " (" + language + ")";
            }
            for (const QString& other : kLanguages) {
                // A name shown in the other language but not in this one is reported here: if sv
                // shows a.png and b.png and en shows only a.png, b.png is reported as "(en, shown
                // in sv)". When other equals language the difference is empty.
                for (const QString& name : namesShown.value(other) - namesShown.value(language))
                    missing << name + " (" + language + ", shown in " + other + ")";
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable("not shown by any page: " + missing.join(", ")));
    }

    void everyHelpTargetExists()
    {
        QStringList missing;
        for (const GuideTarget& target : GuideTargets()) {
            for (const QString& language : kLanguages) {
                const QString path = GuideDir() + '/' + language + '/' + QString::fromUtf8(target.page);
                // Each target names one page and has a separate anchor per language; an empty
                // anchor requires only that the page exists.
                const QString anchor = QString::fromUtf8(language == "en" ? target.anchorEn : target.anchorSv);
                if (!QFileInfo(path).isFile())
                    missing << QString("%1: %2/%3").arg(target.window, language, target.page);
                else if (!anchor.isEmpty() && !HeadingAnchors(ReadText(path)).contains(anchor))
                    missing << QString("%1: %2/%3#%4").arg(target.window, language, target.page, anchor);
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
    }

    // Each "$ velmora-cli ..." of a console block runs, in order, in a fresh folder where the page's
    // calculation is written; what the block shows after it is exactly what the program prints.
    void commandLineExamplesRunAsShown_data() { linksAndImagesResolve_data(); }
    void commandLineExamplesRunAsShown()
    {
        QFETCH(QString, language);
        const QDir folder(GuideDir() + '/' + language);
        QList<Example> examples;
        for (const QString& page : PagesOf(language)) examples += ConsoleExamples(ReadText(folder.filePath(page)));
        // Fewer than five examples means the console blocks were not found, for instance after a
        // changed fence tag, and the loop below would then run nothing.
        QVERIFY2(examples.size() >= 5, "the command-line page shows its examples in console blocks");

        QTemporaryDir work;
        QVERIFY(work.isValid());
        WriteAnnaCalculation(work.filePath("anna.diet"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Removing VELMORA_HOME and pointing HOME and XDG_DATA_HOME into the temporary folder
        // keeps any per-user data the program reads or writes inside that folder for this run.
        environment.remove("VELMORA_HOME");
        environment.insert("HOME", work.path());
        environment.insert("XDG_DATA_HOME", work.filePath("xdg"));
        // All examples run in order in one folder, so a later example sees the files an earlier
        // one wrote.
        for (const Example& example : examples) {
            QStringList words = SplitCommand(example.command);
            QVERIFY2(!words.isEmpty() && words.first() == "velmora-cli",
                     qPrintable("a console example runs velmora-cli: " + example.command));
            words.removeFirst();
            QProcess cli;
            cli.setWorkingDirectory(work.path());
            cli.setProcessEnvironment(environment);
            cli.start(QString::fromUtf8(TestCliPath()), words);
            // Each example gets sixty seconds; if one hangs, the test fails with its command as
            // the message.
            QVERIFY2(cli.waitForFinished(60000), qPrintable(example.command));
            const QString out = QString::fromUtf8(cli.readAllStandardOutput());
            const QString err = QString::fromUtf8(cli.readAllStandardError());
            QVERIFY2(cli.exitStatus() == QProcess::NormalExit && cli.exitCode() == 0,
                     qPrintable(example.command + " failed:\n" + err));
            if (example.expected.trimmed().isEmpty()) {
                // When the page shows no output, the command passes if it printed something or if
                // the file named by its last word has content, which covers commands that only
                // write a file.
                QVERIFY2(!out.isEmpty() || QFileInfo(work.filePath(words.last())).size() > 0,
                         qPrintable(example.command + " gave nothing"));
                continue;
            }
            // Lines ignores trailing spaces and trailing empty lines; on a mismatch the message
            // shows the command, the guide's text and what the program printed.
            QVERIFY2(Lines(out) == Lines(example.expected),
                     qPrintable(QString("%1\n--- the guide shows:\n%2--- the program printed:\n%3")
                                    .arg(example.command, example.expected, out)));
        }
    }
};

}  // namespace velmora

QTEST_GUILESS_MAIN(velmora::TestGuide)
#include "test_guide.moc"
