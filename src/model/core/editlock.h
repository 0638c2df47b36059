#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct Prompts;

// The password of the table locks when losenord.txt gives none, and the stored value that means
// "no lock". The locks guard against slips of the hand, not against people.
inline constexpr std::string_view kDefaultTableEditPassword = "PLOGBAR";
inline constexpr std::string_view kNoLockPassword = "DRUV";

// Title and prompt of the password question of every table lock.
inline constexpr std::string_view kPasswordTitle = "Ange lösenord";
inline constexpr std::string_view kPasswordPrompt = "LÖSENORD";

// The password of losenord.txt: its last line that is not blank, so that the line end an editor
// adds after the password does not make the password empty. None when no line holds one.
std::optional<std::string> TableEditPasswordFrom(const std::vector<std::string>& lines);

// Typed and stored passwords compare upper-cased on both sides, so a stored password in small
// letters can be matched.
bool PasswordMatches(std::string_view typed, std::string_view stored);

// True when the stored password switches the lock off.
bool IsNoLockPassword(std::string_view stored);

// Asks for the password (masked); a wrong one shows wrongText. False when cancelled or wrong.
bool AskPassword(Prompts& prompts, std::string_view stored, std::string_view wrongText);

}  // namespace velmora
