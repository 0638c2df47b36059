#pragma once

#include <QObject>

#include "program/programstate.h"

class QWidget;

namespace velmora {

// The language switch of the desktop program: the model's language texts, Qt's own dialogs, the
// main window's captions from sprak.skv and the translation blocks for every window, by object
// name. A window that is shown for the first time after a switch gets the language then.
class LanguageSwitch : public QObject {
    Q_OBJECT
public:
    LanguageSwitch(ProgramState& state, QWidget* mainWindow);

    // Switches every window to the language (1 svenska, 2 engelska, 3 danska, 4 norska).
    void Switch(int languageCode);
    // Gives one window the texts of the language in force: the Swedish block, then the chosen one.
    void ApplyTo(QWidget* window);

signals:
    // After a switch, once every window has its texts.
    void switched();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyLanguageFile();
    void ApplyVisibility();

    ProgramState& m_state;
    QWidget* m_main;
};

}  // namespace velmora
