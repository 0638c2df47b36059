#pragma once

#include <QString>

namespace velmora {

class TForm1;

// For scripts/screenshots.sh: VELMORA_SCREENSHOT="NAME FILE" makes the program, once its main window
// shows, trigger the main menu's item NAME (an object name such as "Kokbok2"), or click the main
// window's button of that name ("Form1" is the main window itself), save a picture of the window that the item opened to FILE (PNG) and quit.
// Without the variable nothing happens.
void ScheduleScreenshot(TForm1& window, const QString& request);

}  // namespace velmora
