#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace velmora {

struct ProgramState;
class TFormHjalp;

// F1 in any window of the program opens the guide at that window's page: one event filter on the
// application, so no window has to know about help. The "Hjälp" menu item opens it the same way.
class GuideHelp : public QObject {
    Q_OBJECT
public:
    // Installs the filter on the application; the guide follows the state's interface language.
    static GuideHelp* Install(const ProgramState& state);
    static GuideHelp* Instance();
    ~GuideHelp() override;

    // Shows the help window at the guide's place for `from` (the window in use).
    void OpenFor(const QWidget* from);
    TFormHjalp* Window() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit GuideHelp(const ProgramState& state, QObject* parent);

    const ProgramState& m_state;
    QPointer<TFormHjalp> m_window;
};

// The "Hjälp" menu item: opens the guide at `from`'s page, when the guide is installed.
void OpenGuideFor(const QWidget* from);

}  // namespace velmora
