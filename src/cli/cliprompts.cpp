#include "cli/cliprompts.h"

#include "program/calculationfile.h"

namespace velmora {

void CliPrompts::inform(std::string_view text)
{
    m_err << text << '\n';
}

Answer CliPrompts::ask(std::string_view text, Buttons)
{
    m_err << text << " (Nej)\n";
    return Answer::No;
}

bool LoadCalculationFile(ProgramState& state, CliPrompts& prompts, const std::filesystem::path& file)
{
    if (!std::filesystem::is_regular_file(file)) {
        prompts.inform("Kan ej öppna beräkningen");
        return false;
    }
    state.presetFileName = file;
    return LoadCalculation(state, prompts) == LoadResult::Loaded;
}

}  // namespace velmora
