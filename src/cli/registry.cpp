#include "cli/registry.h"

#include "cli/commands/commands.h"

namespace velmora {

// Declared here so that MakeCommands can call it; its definition must be linked in.
std::unique_ptr<Command> MakeRegistrationCommand();

// Creates each command through its factory and stores them in a vector. The order of the push_back
// calls is the order the vector keeps, so moving a line moves that command in the list. The
// function returns a new vector holding new objects on each call.
std::vector<std::unique_ptr<Command>> MakeCommands()
{
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(MakeInitCommand());
    commands.push_back(MakeFindCommand());
    commands.push_back(MakeTotalsCommand());
    commands.push_back(MakeSaveAsCommand());
    commands.push_back(MakeImportNationalCommand());
    commands.push_back(MakeAboutCommand());
    commands.push_back(MakeTopListCommand());
    commands.push_back(MakeKetogenicCommand());
    commands.push_back(MakePer100gCommand());
    commands.push_back(MakeFiguresCommand());
    commands.push_back(MakeAnalyseCommand());
    commands.push_back(MakeEnergySplitCommand());
    commands.push_back(MakeCarbCountCommand());
    commands.push_back(MakeGlucoseCommand());
    commands.push_back(MakeDayViewCommand());
    commands.push_back(MakePrintCommand());
    commands.push_back(MakeFoodCommand());
    commands.push_back(MakeWeightsCommand());
    commands.push_back(MakeRecipeCommand());
    commands.push_back(MakeStatisticsCommand());
    commands.push_back(MakeBalanceCommand());
    commands.push_back(MakeRegistrationCommand());
    commands.push_back(MakeCompareCommand());
    commands.push_back(MakePrintCompareCommand());
    return commands;
}

}  // namespace velmora
