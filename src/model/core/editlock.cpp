/*
 * Table-lock password checks: the stored password read from file lines, a case-blind comparison,
 * and the masked question that shows a message on a wrong answer.
 */
#include "core/editlock.h"

#include "base/text.h"
#include "core/prompts.h"

namespace velmora {

bool PasswordMatches(std::string_view typed, std::string_view stored)
{
    return UpperCase(typed) == UpperCase(stored);
}

std::optional<std::string> TableEditPasswordFrom(const std::vector<std::string>& lines)
{
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        // Lines of only spaces or tabs are passed over, so {"ABC", ""} gives "ABC".
        if (line->find_first_not_of(" \t") != std::string::npos) return *line;
    }
    return std::nullopt;
}

bool IsNoLockPassword(std::string_view stored) { return PasswordMatches(stored, kNoLockPassword); }

bool AskPassword(Prompts& prompts, std::string_view stored, std::string_view wrongText)
{
    auto answer = prompts.password(kPasswordTitle, kPasswordPrompt);
    // A cancelled question shows no message.
    if (!answer) return false;
    if (PasswordMatches(*answer, stored)) return true;
    prompts.inform(wrongText);
    return false;
}

}  // namespace velmora
