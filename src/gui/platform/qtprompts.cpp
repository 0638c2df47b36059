#include "platform/qtprompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

#include "widgets/text.h"

namespace velmora {
namespace {

const QString kMessageTitle = QStringLiteral("Velmora");

// Room beside a window title for the window manager's icon and buttons.
constexpr int kTitleBarExtra = 160;

// "velmora|*.diet" becomes "velmora (*.diet)".
QString NameFilter(const std::string& filter)
{
    auto bar = filter.find('|');
    if (bar == std::string::npos) return Q(filter);
    return Q(filter.substr(0, bar)) + " (" + Q(filter.substr(bar + 1)) + ")";
}

// Several windows of the program stay on top of the others; a dialog above them all is never
// hidden behind one of them.
void KeepInFront(QDialog& dialog)
{
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
}

void PrepareMessage(QMessageBox& box)
{
    // Texts come from files too (food names and codes): never take one for markup.
    box.setTextFormat(Qt::PlainText);
    KeepInFront(box);
}

std::optional<std::string> AskLine(QWidget* owner, std::string_view title, std::string_view prompt,
                                   std::string_view initial, QLineEdit::EchoMode echo)
{
    QInputDialog dialog(owner);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(Q(title));
    dialog.setLabelText(Q(prompt));
    dialog.setTextEchoMode(echo);
    dialog.setTextValue(Q(initial));
    // The capitals of the password prompt lose their dots ("LÖSENORD") at the dialog's small size.
    if (echo == QLineEdit::Password) {
        if (auto* label = dialog.findChild<QLabel*>()) {
            QFont larger = label->font();
            larger.setPointSizeF(larger.pointSizeF() * 1.25);
            label->setFont(larger);
        }
    }
    KeepInFront(dialog);
    // The dialog's layout fixes its size from the controls, so the line widens it.
    if (auto* line = dialog.findChild<QLineEdit*>()) {
        const int margins = dialog.sizeHint().width() - line->sizeHint().width();
        line->setMinimumWidth(InputDialogWidth(dialog, Q(title)) - margins);
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return S(dialog.textValue());
}

} // namespace

int InputDialogWidth(const QDialog& dialog, const QString& title)
{
    QFont titleFont = dialog.font();
    titleFont.setBold(true);
    const int forTitle = QFontMetrics(titleFont).horizontalAdvance(title) + kTitleBarExtra;
    int width = std::max(dialog.sizeHint().width(), forTitle);
    if (const QScreen* screen = dialog.screen()) width = std::min(width, screen->availableGeometry().width());
    return width;
}

QWidget* QtPrompts::Owner() const
{
    // The dialog belongs to the window the user works in, so that this window, not the main
    // window, comes back in front when the dialog closes. A menu or list popup is no owner.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    QWidget* active = QApplication::activeWindow();
    if (active && active->windowType() != Qt::Popup && active->isVisible()) return active;
    return m_parent;
}

void QtPrompts::inform(std::string_view text)
{
    QMessageBox box(QMessageBox::Information, kMessageTitle, Q(text), QMessageBox::Ok, Owner());
    PrepareMessage(box);
    box.exec();
}

Answer QtPrompts::ask(std::string_view text, Buttons buttons)
{
    QMessageBox::StandardButtons choice = QMessageBox::Ok;
    if (buttons == Buttons::YesNo) choice = QMessageBox::Yes | QMessageBox::No;
    if (buttons == Buttons::YesNoCancel) choice = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Question, kMessageTitle, Q(text), choice, Owner());
    PrepareMessage(box);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

std::optional<std::string> QtPrompts::input(std::string_view title, std::string_view prompt,
                                            std::string_view initial)
{
    return AskLine(Owner(), title, prompt, initial, QLineEdit::Normal);
}

std::optional<std::string> QtPrompts::password(std::string_view title, std::string_view prompt)
{
    return AskLine(Owner(), title, prompt, {}, QLineEdit::Password);
}

std::optional<std::filesystem::path> QtPrompts::openFile(const FileDialog& dialog)
{
    QFileDialog files(Owner(), Q(dialog.title), QString::fromStdString(dialog.startFolder.string()),
                      NameFilter(dialog.filter));
    files.setAcceptMode(QFileDialog::AcceptOpen);
    files.setFileMode(QFileDialog::ExistingFile);
    KeepInFront(files);
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(files.selectedFiles().constFirst().toStdString());
}

std::optional<std::filesystem::path> QtPrompts::saveFile(const FileDialog& dialog)
{
    QFileDialog files(Owner(), Q(dialog.title), QString::fromStdString(dialog.startFolder.string()),
                      NameFilter(dialog.filter));
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.setFileMode(QFileDialog::AnyFile);
    if (!dialog.confirmOverwrite) files.setOption(QFileDialog::DontConfirmOverwrite);
    KeepInFront(files);
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(files.selectedFiles().constFirst().toStdString());
}

} // namespace velmora
