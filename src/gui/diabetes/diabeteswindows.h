#pragma once

namespace velmora {

class TForm1;

// The carbohydrate-counting, factor, glucose, insulin and day-view windows, and their openers in
// the main window: "Insulin" opens carbohydrate counting, "Tidsdiagram" the day view, whose check
// boxes and buttons open the others.
void InstallDiabetesWindows(TForm1& main);

}  // namespace velmora
