#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "program/programstate.h"
#include "core/prompts.h"

namespace velmora {

// Messages go to the error stream; questions are answered No, file dialogs are cancelled.
class CliPrompts : public Prompts {
public:
    explicit CliPrompts(std::ostream& err) : m_err(err) {}
    void inform(std::string_view text) override;
    Answer ask(std::string_view text, Buttons buttons) override;
    std::optional<std::string> input(std::string_view, std::string_view, std::string_view) override
    {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> openFile(const FileDialog&) override { return std::nullopt; }
    std::optional<std::filesystem::path> saveFile(const FileDialog&) override { return std::nullopt; }

private:
    std::ostream& m_err;
};

// Loads a calculation file into the session as the desktop program's open command does.
// Returns false when it could not be read; the message is then on the error stream.
bool LoadCalculationFile(ProgramState& state, CliPrompts& prompts, const std::filesystem::path& file);

}  // namespace velmora
