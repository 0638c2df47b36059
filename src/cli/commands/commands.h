/*
 * Declares one factory function per command-line command. Each returns a newly made Command as a
 * unique_ptr, so the caller owns it and reaches it only through the Command interface. In the
 * source files shown, the concrete classes sit in anonymous namespaces, so these functions are the
 * only way to create them.
 */
#pragma once

#include <memory>

#include "cli/command.h"

namespace velmora {

std::unique_ptr<Command> MakeInitCommand();
std::unique_ptr<Command> MakeFindCommand();
std::unique_ptr<Command> MakeTotalsCommand();
std::unique_ptr<Command> MakeSaveAsCommand();
std::unique_ptr<Command> MakeImportNationalCommand();
std::unique_ptr<Command> MakeAboutCommand();
std::unique_ptr<Command> MakeTopListCommand();
std::unique_ptr<Command> MakeKetogenicCommand();
std::unique_ptr<Command> MakePer100gCommand();
std::unique_ptr<Command> MakeFiguresCommand();
std::unique_ptr<Command> MakeAnalyseCommand();
std::unique_ptr<Command> MakeEnergySplitCommand();
std::unique_ptr<Command> MakeCarbCountCommand();
std::unique_ptr<Command> MakeGlucoseCommand();
std::unique_ptr<Command> MakeDayViewCommand();
std::unique_ptr<Command> MakePrintCommand();
std::unique_ptr<Command> MakeFoodCommand();
std::unique_ptr<Command> MakeWeightsCommand();
std::unique_ptr<Command> MakeRecipeCommand();
std::unique_ptr<Command> MakeStatisticsCommand();
std::unique_ptr<Command> MakeBalanceCommand();
std::unique_ptr<Command> MakeCompareCommand();
std::unique_ptr<Command> MakePrintCompareCommand();

}  // namespace velmora
