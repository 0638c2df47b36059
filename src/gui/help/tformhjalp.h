#pragma once

#include <QTextBrowser>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace velmora {

// The guide's pages as QTextBrowser shows Markdown, plus what the Markdown reader leaves out: a link
// or history entry with a fragment scrolls to the heading whose anchor it names.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    using QTextBrowser::QTextBrowser;

    // Puts the cursor on the heading with this anchor and scrolls it to the top; false when the page
    // has no such heading.
    bool ScrollToHeading(const QString& anchor);

    // Pictures wider than the page are scaled down to its width, so that no page scrolls sideways.
    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
};

// "Hjälp": the user guide, built into the program, with its contents, back and forward, and a
// search in the page shown. Opened by F1 or the "Hjälp" menu at the page of the window in use.
class TFormHjalp : public QWidget {
    Q_OBJECT
public:
    explicit TFormHjalp(QWidget* parent = nullptr);

    // Shows the guide at `address` (a page, optionally with a heading's anchor), in front.
    void ShowPage(const QString& address);
    // The search box's text, forward or backward from the cursor, starting over at the other end;
    // false when the page does not hold it.
    bool FindText(bool backward);

    HelpBrowser* TextBrowserHjalp;
    QPushButton* ButtonInnehall;
    QPushButton* ButtonBakat;
    QPushButton* ButtonFramat;
    QLineEdit* EditSok;
    QPushButton* ButtonNasta;
    QPushButton* ButtonForegaende;

private:
    void Contents();
};

}  // namespace velmora
