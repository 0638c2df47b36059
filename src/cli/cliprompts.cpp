/*
 * Prompts for runs without a window: messages and questions go to the error stream, every question
 * is answered No, and a calculation file is checked before it is loaded.
 */
#include "cli/cliprompts.h"

#include "cli/clitexts.h"
#include "program/calculationfile.h"

namespace velmora {

void CliPrompts::inform(std::string_view text)
{
    m_err << text << '\n';
}

Answer CliPrompts::ask(std::string_view text, Buttons)
{
    m_err << text << CliText("answeredNo") << '\n';
    return Answer::No;
}

bool LoadCalculationFile(ProgramState& state, CliPrompts& prompts, const std::filesystem::path& file)
{
    if (!std::filesystem::is_regular_file(file)) {
        prompts.inform(CliText("cannotOpenCalculation"));
        return false;
    }
    // The file reaches LoadCalculation only through presetFileName, so it is set before the call.
    state.presetFileName = file;
    return LoadCalculation(state, prompts) == LoadResult::Loaded;
}

}  // namespace velmora
