#pragma once

namespace velmora {

class TForm1;

// Creates the recipe windows beside the main window and connects the recipe commands of its menus.
void InstallRecipeWindows(TForm1& main);

} // namespace velmora
