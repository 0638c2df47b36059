#pragma once

#include <string_view>

namespace velmora {

// The sex the norm windows ask for. Its radio-button index is Kvinna 0, Man 1.
enum class Sex { Woman, Man };

// "Kvinna" or "Man", as the companion files and the captions write it.
constexpr std::string_view SexText(Sex sex) { return sex == Sex::Man ? "Man" : "Kvinna"; }
// A file's text: "Man" is a man, anything else a woman.
constexpr Sex SexFromText(std::string_view text) { return text == "Man" ? Sex::Man : Sex::Woman; }

constexpr int SexIndex(Sex sex) { return sex == Sex::Man ? 1 : 0; }
constexpr Sex SexFromIndex(int index) { return index == 1 ? Sex::Man : Sex::Woman; }

}  // namespace velmora
