#pragma once

namespace velmora {

class TForm1;

// The nutrient selection window under "Välj näringsämnen", and the statistics window under
// "Utskrift till statistikfil", which shows the selection window beside it; the diet registration
// under "Kostundersökningar", with its summary window.
void InstallStatisticsWindows(TForm1& main);

}  // namespace velmora
