#include "cli/cliprompts.h"

#include <algorithm>

#include "core/calcfile.h"

namespace velmora {

void CliPrompts::inform(std::string_view text)
{
    m_err << text << '\n';
    m_messages.emplace_back(text);
}

Answer CliPrompts::ask(std::string_view text, Buttons)
{
    m_err << text << " (Nej)\n";
    return Answer::No;
}

bool CliPrompts::Said(std::string_view text) const
{
    return std::find(m_messages.begin(), m_messages.end(), text) != m_messages.end();
}

bool LoadCalculationFile(ProgramState& state, CliPrompts& prompts, const std::filesystem::path& file)
{
    if (!std::filesystem::is_regular_file(file)) {
        prompts.inform("Kan ej öppna beräkningen");
        return false;
    }
    state.presetFileName = file;
    LoadCalculation(state, prompts);
    return !prompts.Said("Kan ej öppna beräkningen");
}

}  // namespace velmora
