#pragma once

namespace velmora {

// Loads Qt's own catalogue (the buttons of message boxes, the file dialogs ...) for the interface
// language: 1 svenska, 2 engelska, 3 danska, 4 norska, as LanguageTexts counts them. English needs
// no catalogue. Called with Swedish at start and again by every language switch; returns whether
// a catalogue was found for a language that needs one.
bool ApplyQtLanguage(int languageCode);

}  // namespace velmora
