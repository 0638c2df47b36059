#pragma once

namespace velmora {

class TForm1;

// Creates the food-table windows and connects the menu items and food-list commands that open them.
void InstallFoodTableWindows(TForm1& main);

}  // namespace velmora
