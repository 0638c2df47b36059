// Makes one page of the installed HTML guide from what cmark-gfm wrote for its Markdown: headings get
// the ids the guide's links use, links to other pages point at their .html, and the page gets its
// head.  velmora-guide-html BODY.html OUT.html LANGUAGE
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QString>

#include <cstdio>

#include "help/guideanchor.h"

namespace {

// Removes every tag, then decodes the five entities cmark-gfm writes. "&amp;" is decoded last, so
// "&amp;lt;" becomes "&lt;" and not "<".
QString PlainText(QString html)
{
    html.remove(QRegularExpression("<[^>]*>"));
    html.replace("&quot;", "\"").replace("&#39;", "'").replace("&lt;", "<").replace("&gt;", ">");
    return html.replace("&amp;", "&");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: velmora-guide-html BODY.html OUT.html LANGUAGE\n", stderr);
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "velmora-guide-html: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString body = QString::fromUtf8(in.readAll());

    QString page;
    QString title;
    // The backreference makes the closing tag match the opening level. The lazy group stops at the
    // first such close, and DotMatchesEverythingOption lets a heading span lines. Only plain
    // "<hN>" tags without attributes match.
    static const QRegularExpression heading("<h([1-6])>(.*?)</h\\1>",
                                            QRegularExpression::DotMatchesEverythingOption);
    // "done" is the offset in the body up to which text has been copied. Each match appends the
    // gap before it, then the heading rebuilt with its original inner HTML.
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : heading.globalMatch(body)) {
        const QString text = PlainText(match.captured(2));
        // The page title is the plain text of the first heading, and stays empty if there is none.
        if (title.isEmpty()) title = text;
        page += body.mid(done, match.capturedStart() - done);
        page += QStringLiteral("<h%1 id=\"%2\">%3</h%1>")
                    .arg(match.captured(1), velmora::GuideAnchor(text).toHtmlEscaped(), match.captured(2));
        done = match.capturedEnd();
    }
    page += body.mid(done);
    // Only links within the guide: no scheme, a Markdown page, perhaps a heading.
    static const QRegularExpression pageLink("href=\"([^\":#]+)\\.md(#[^\"]*)?\"");
    // For example, href="norm.md#intake" becomes href="norm.html#intake". Because the class
    // excludes ':' and '#', links with a scheme and fragment-only links are left unchanged.
    page.replace(pageLink, "href=\"\\1.html\\2\"");

    const QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
                                        "<meta name=\"viewport\" content=\"width=device-width\">\n"
                                        "<title>%2 - Velmora</title>\n<style>\n"
                                        "body { max-width: 52em; margin: 2em auto; padding: 0 1em; "
                                        "font-family: sans-serif; line-height: 1.45; }\n"
                                        "img { max-width: 100%; border: 1px solid #ccc; }\n"
                                        "pre { background: #f4f4f4; padding: 0.6em; overflow-x: auto; }\n"
                                        "table { border-collapse: collapse; } "
                                        "td, th { border: 1px solid #ccc; padding: 0.2em 0.5em; }\n"
                                        "</style>\n</head>\n<body>\n")
                             .arg(QString::fromLocal8Bit(argv[3]), title.toHtmlEscaped()) +
                         page + QStringLiteral("</body>\n</html>\n");
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    // QSaveFile replaces OUT only when commit succeeds, so a failed write leaves any existing file
    // intact and returns 1.
    if (!out.open(QIODevice::WriteOnly) || out.write(html.toUtf8()) < 0 || !out.commit()) {
        std::fprintf(stderr, "velmora-guide-html: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
