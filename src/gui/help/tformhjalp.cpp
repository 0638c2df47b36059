#include "help/tformhjalp.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "help/guidetargets.h"
#include "widgets/keyboard.h"

namespace velmora {

bool HelpBrowser::ScrollToHeading(const QString& anchor)
{
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0 || GuideAnchor(block.text()) != anchor) continue;
        setTextCursor(QTextCursor(block));
        const int position = block.position();
        auto scroll = [this, position] {
            const QTextBlock heading = document()->findBlock(position);
            verticalScrollBar()->setValue(
                static_cast<int>(document()->documentLayout()->blockBoundingRect(heading).top()));
        };
        scroll();
        // Once more after the window has its size and the page its layout, which a window being shown
        // changes.
        QTimer::singleShot(0, this, scroll);
        return true;
    }
    return false;
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    QVariant resource = QTextBrowser::loadResource(type, name);
    if (type != QTextDocument::ImageResource) return resource;
    const QImage image = QImage::fromData(resource.toByteArray());
    // The page's margins, a little air, and room for the scroll bar that a long page is about to get.
    int width = viewport()->width() - 2 * static_cast<int>(document()->documentMargin()) - 16;
    if (!verticalScrollBar()->isVisible()) width -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    width = std::max(320, width);
    if (image.isNull() || image.width() <= width) return resource;
    return image.scaledToWidth(width, Qt::SmoothTransformation);
}

void HelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    QTextBrowser::doSetSource(name, type);
    // Headings read from Markdown carry no anchor names, so QTextBrowser cannot find the fragment.
    const QString fragment = name.fragment(QUrl::FullyDecoded);
    if (!fragment.isEmpty()) ScrollToHeading(fragment);
}

TFormHjalp::TFormHjalp(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("FormHjalp");
    setWindowTitle("Hjälp");

    ButtonInnehall = new QPushButton("&Innehåll", this);
    ButtonInnehall->setObjectName("ButtonInnehall");
    ButtonBakat = new QPushButton("&Bakåt", this);
    ButtonBakat->setObjectName("ButtonBakat");
    ButtonFramat = new QPushButton("&Framåt", this);
    ButtonFramat->setObjectName("ButtonFramat");
    auto* searchLabel = new QLabel("&Sök", this);
    searchLabel->setObjectName("LabelSok");
    EditSok = new QLineEdit(this);
    EditSok->setObjectName("EditSok");
    EditSok->setClearButtonEnabled(true);
    searchLabel->setBuddy(EditSok);
    ButtonNasta = new QPushButton("&Nästa", this);
    ButtonNasta->setObjectName("ButtonNasta");
    ButtonForegaende = new QPushButton("Före&gående", this);
    ButtonForegaende->setObjectName("ButtonForegaende");
    TextBrowserHjalp = new HelpBrowser(this);
    TextBrowserHjalp->setObjectName("TextBrowserHjalp");
    TextBrowserHjalp->setOpenExternalLinks(true);
    TextBrowserHjalp->document()->setDocumentMargin(12);

    auto* bar = new QHBoxLayout;
    bar->addWidget(ButtonInnehall);
    bar->addWidget(ButtonBakat);
    bar->addWidget(ButtonFramat);
    bar->addSpacing(16);
    bar->addWidget(searchLabel);
    bar->addWidget(EditSok, 1);
    bar->addWidget(ButtonNasta);
    bar->addWidget(ButtonForegaende);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(TextBrowserHjalp, 1);
    resize(820, 680);
    setMinimumSize(480, 320);

    ButtonBakat->setEnabled(false);
    ButtonFramat->setEnabled(false);
    connect(ButtonInnehall, &QPushButton::clicked, this, &TFormHjalp::Contents);
    connect(ButtonBakat, &QPushButton::clicked, TextBrowserHjalp, &QTextBrowser::backward);
    connect(ButtonFramat, &QPushButton::clicked, TextBrowserHjalp, &QTextBrowser::forward);
    connect(TextBrowserHjalp, &QTextBrowser::backwardAvailable, ButtonBakat, &QPushButton::setEnabled);
    connect(TextBrowserHjalp, &QTextBrowser::forwardAvailable, ButtonFramat, &QPushButton::setEnabled);
    connect(ButtonNasta, &QPushButton::clicked, this, [this] { FindText(false); });
    connect(ButtonForegaende, &QPushButton::clicked, this, [this] { FindText(true); });
    connect(EditSok, &QLineEdit::returnPressed, this, [this] { FindText(false); });

    // The keyboard path: Alt+Left and Alt+Right through the history, Alt+Home to the contents, Ctrl+F
    // to the search box, F3 and Shift+F3 to the next and previous match, Esc closes.
    auto shortcut = [this](const QKeySequence& keys, auto slot) {
        auto* key = new QShortcut(keys, this);
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence::Back, [this] { TextBrowserHjalp->backward(); });
    shortcut(QKeySequence::Forward, [this] { TextBrowserHjalp->forward(); });
    shortcut(QKeySequence(Qt::ALT | Qt::Key_Home), [this] { Contents(); });
    shortcut(QKeySequence::Find, [this] {
        EditSok->setFocus();
        EditSok->selectAll();
    });
    shortcut(QKeySequence::FindNext, [this] { FindText(false); });
    shortcut(QKeySequence::FindPrevious, [this] { FindText(true); });
    CloseOnEscape(this);
}

void TFormHjalp::ShowPage(const QString& address)
{
    const QUrl url(address);
    const QUrl page = url.adjusted(QUrl::RemoveFragment);
    // A new language's guide starts a new history; within one guide, Back returns to where it was.
    if (TextBrowserHjalp->source().adjusted(QUrl::RemoveFilename) != page.adjusted(QUrl::RemoveFilename))
        TextBrowserHjalp->clearHistory();
    // Shown first, so that the page is laid out at the window's own width.
    show();
    raise();
    activateWindow();
    TextBrowserHjalp->setSource(url);
    // The same page again is not loaded again, so its heading is sought here too.
    if (url.hasFragment()) TextBrowserHjalp->ScrollToHeading(url.fragment(QUrl::FullyDecoded));
    TextBrowserHjalp->setFocus();
}

bool TFormHjalp::FindText(bool backward)
{
    const QString text = EditSok->text();
    if (text.isEmpty()) return false;
    const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (TextBrowserHjalp->find(text, flags)) return true;
    const QTextCursor before = TextBrowserHjalp->textCursor();
    QTextCursor restart(TextBrowserHjalp->document());
    restart.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    TextBrowserHjalp->setTextCursor(restart);
    if (TextBrowserHjalp->find(text, flags)) return true;
    TextBrowserHjalp->setTextCursor(before);
    return false;
}

void TFormHjalp::Contents()
{
    const QUrl contents = TextBrowserHjalp->source().resolved(QUrl("index.md"));
    TextBrowserHjalp->setSource(contents);
}

}  // namespace velmora
