#pragma once

namespace velmora {

class TForm1;

// Creates the composition windows (where the nutrients come from, food groups, meal per 100 g,
// per kg body weight, salt, fat composition, energy circle) and opens them from the main window's
// analysis buttons.
void InstallCompositionWindows(TForm1& main);

}  // namespace velmora
