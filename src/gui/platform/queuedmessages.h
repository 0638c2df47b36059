#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include "core/prompts.h"

namespace velmora {

// Messages that come from inside a cell editor's key or edit signal must wait until that event has
// returned: a message box runs its own event loop, the editor loses the focus, commits and is
// deleted, and the editor's key handler would then go on in freed memory. This seam passes the
// messages on from the event loop instead; questions, prompts and file dialogs need an answer at
// once and are handed straight through, so an editor signal must not lead to one.
class QueuedMessages : public QObject, public Prompts {
    Q_OBJECT
public:
    explicit QueuedMessages(Prompts& target, QObject* parent = nullptr);

    void inform(std::string_view text) override;
    Answer ask(std::string_view text, Buttons buttons) override { return m_target.ask(text, buttons); }
    std::optional<std::string> input(std::string_view title, std::string_view prompt,
                                     std::string_view initial) override
    {
        return m_target.input(title, prompt, initial);
    }
    std::optional<std::string> password(std::string_view title, std::string_view prompt) override
    {
        return m_target.password(title, prompt);
    }
    std::optional<std::filesystem::path> openFile(const FileDialog& dialog) override
    {
        return m_target.openFile(dialog);
    }
    std::optional<std::filesystem::path> saveFile(const FileDialog& dialog) override
    {
        return m_target.saveFile(dialog);
    }

    // Shows what is waiting now (the window is about to do something that must follow them).
    void Flush();

private:
    Prompts& m_target;
    QStringList m_pending;
    bool m_scheduled = false;
};

} // namespace velmora
