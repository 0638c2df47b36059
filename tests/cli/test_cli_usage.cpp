/*
 * Tests the CLI's front end: help text, usage errors, the data-folder rule and exit status. Help
 * is checked against the registry from MakeCommands, so every registered command's name, summary
 * and description must appear. kMinimalArguments must list every registered command, which the
 * help test asserts, and it then drives the data-folder test. Bad usage exits 2 before any folder
 * is touched, a missing data folder makes every command except init exit 1, and CliProcess runs
 * the built program through the shell to see main's real exit status.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

#include "cli/registry.h"
#include "clirun.h"
#include "fixture.h"

namespace velmora {
namespace {

using testing::Cli;
using testing::CliRun;
using testing::FixtureData;

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The arguments each command needs to get past parsing; a new command must be added here, so that
// the data-folder rule below covers it.
const std::map<std::string, std::vector<std::string>> kMinimalArguments{
    {"init", {}},
    {"find", {"1"}},
    {"totals", {"week.diet"}},
    {"save-as", {"in.diet", "out.diet"}},
    {"import-national", {"export.xlsx"}},
    {"about", {}},
    {"top-list", {"--source", "national", "--nutrient", "28"}},
    {"per100g", {"1"}},
    {"figures", {"week.diet", "--day", "1", "--meal", "1", "--row", "1"}},
    {"ketogenic", {"--sex", "man", "--age", "8", "--weight", "20", "--kcal-per-kg", "75"}},
    {"analyse", {"week.diet", "salt"}},
    {"energy-split", {"1"}},
    {"carb-count", {"week.diet", "--day", "1"}},
    {"glucose", {"week.diet", "--day", "1"}},
    {"day-view", {"week.diet", "--day", "1", "--nutrient", "16"}},
    {"print", {"week.diet", "--scope", "day", "--detail", "foods", "--format", "txt", "--out", "week.txt"}},
    {"food", {"copy-to-own", "1"}},
    {"weights", {"copy", "1", "2"}},
    {"recipe", {"list"}},
    {"statistics", {"study", "--kind", "days"}},
    {"balance", {"week.diet", "--target", "16=500"}},
    {"registration", {"summarize", "survey.skv"}},
    {"compare", {"a.diet", "b.diet"}},
    {"print-compare", {"a.diet", "b.diet", "--format", "txt", "--out", "c.txt"}},
};

TEST(CliHelp, IsGeneratedFromTheCommandsAndNeedsNoDataFolder)
{
    FixtureData data;
    // The data folder points to a path that does not exist. Help must succeed without it and must
    // not create it, which the check after the loops confirms.
    const std::string missing = (data.Work() / "nowhere").string();

    for (const char* flag : {"--help", "-h"}) {
        CliRun help = Cli({"--data-dir", missing, flag});
        EXPECT_EQ(help.code, 0) << flag;
        EXPECT_EQ(help.err, "");
        EXPECT_TRUE(Contains(help.out, "Användning: velmora-cli [FLAGGOR] [KOMMANDO]")) << help.out;
        EXPECT_TRUE(Contains(help.out, "--data-dir MAPP")) << help.out;
        EXPECT_TRUE(Contains(help.out, "Slutkod: 0 klart, 1 misslyckades")) << help.out;
        // The overview must list each registered command's name and summary, so a new command
        // appears there without the help text being edited.
        for (const auto& command : MakeCommands()) {
            EXPECT_TRUE(Contains(help.out, std::string(command->Name()))) << command->Name();
            EXPECT_TRUE(Contains(help.out, std::string(command->Summary()))) << command->Name();
        }
    }

    for (const auto& command : MakeCommands()) {
        const std::string name(command->Name());
        SCOPED_TRACE(name);
        // Each command's own help begins with its usage line, carries its description and contains
        // no English "Usage".
        CliRun help = Cli({"--data-dir", missing, name, "--help"});
        EXPECT_EQ(help.code, 0);
        EXPECT_TRUE(Contains(help.out, "Användning: velmora-cli " + name)) << help.out;
        EXPECT_TRUE(Contains(help.out, std::string(command->Description()))) << help.out;
        EXPECT_FALSE(Contains(help.out, "Usage")) << help.out;
        // ASSERT ends the test at the first registered command missing from the map, so the
        // data-folder test cannot skip a new command without notice.
        ASSERT_TRUE(kMinimalArguments.count(name)) << "add the command to kMinimalArguments";
    }
    EXPECT_FALSE(std::filesystem::exists(missing));

    // Each command lists its own options and not the others'.
    CliRun totals = Cli({"totals", "--help"});
    for (const char* option : {"FIL", "--day D", "--no-alcohol", "--json"}) {
        EXPECT_TRUE(Contains(totals.out, option)) << option << '\n' << totals.out;
    }
    EXPECT_FALSE(Contains(totals.out, "--dry-run"));
    EXPECT_FALSE(Contains(totals.out, "--order"));
    EXPECT_TRUE(Contains(Cli({"import-national", "--help"}).out, "--dry-run"));
    EXPECT_TRUE(Contains(Cli({"find", "--help"}).out, "--order add|load|old"));

    // Without arguments the same overview goes to the error stream, as bad usage.
    CliRun nothing = Cli({});
    EXPECT_EQ(nothing.code, 2);
    EXPECT_EQ(nothing.out, "");
    EXPECT_TRUE(Contains(nothing.err, "Användning: velmora-cli")) << nothing.err;
    EXPECT_TRUE(Contains(nothing.err, "import-national")) << nothing.err;
}

// Bad usage is told before anything is opened: exit 2, a message and the command's usage line.
TEST(CliUsage, MistakesAreRefusedWithAClearMessage)
{
    FixtureData data;
    const std::string missing = (data.Work() / "nowhere").string();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // A flag that belongs to other commands names those commands, and --json placed before the
    // command is told to go after it. --day accepts only whole days from 1 to 21, so 0, 22, 1.5
    // and x all fail alike.
    const Case cases[] = {
        {{"totals", "week.diet", "--dry-run"},
         "Flaggan --dry-run hör inte till totals utan till import-national."},
        // A flag only one command has, so that the message stays put as commands are added.
        {{"find", "1", "--no-alcohol"}, "Flaggan --no-alcohol hör inte till find utan till totals, per100g och energy-split."},
        {{"about", "--order", "add"}, "Flaggan --order hör inte till about utan till find."},
        {{"--json", "totals", "week.diet"}, "Flaggan --json hör till totals och skrivs efter kommandot."},
        {{"totals", "week.diet", "--colour"}, "Okänd flagga för totals: --colour"},
        {{"--colour"}, "Okänd flagga: --colour"},
        {{"fly"}, "Okänt kommando: fly"},
        {{"totals"}, "totals: FIL saknas"},
        {{"save-as", "in.diet"}, "save-as: UT saknas"},
        {{"totals", "a.diet", "b.diet"}, "För många argument till totals: b.diet"},
        {{"about", "extra"}, "För många argument till about: extra"},
        {{"totals", "week.diet", "--day"}, "--day saknar värde"},
        {{"totals", "week.diet", "--data-dir"}, "--data-dir saknar värde"},
        {{"totals", "week.diet", "--day", "0"}, "--day tar en dag 1..21"},
        {{"totals", "week.diet", "--day", "22"}, "--day tar en dag 1..21"},
        {{"totals", "week.diet", "--day", "1.5"}, "--day tar en dag 1..21"},
        {{"totals", "week.diet", "--day", "x"}, "--day tar en dag 1..21"},
        {{"find", "1", "--order", "sideways"}, "--order tar add, load eller old"},
        {{}, "Ange ett kommando."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--data-dir", missing};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.message);
        CliRun run = Cli(args);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.out, "");
        // rfind from position 0 checks that stderr begins with the message and its newline; the
        // usage line follows somewhere after it.
        EXPECT_EQ(run.err.rfind(c.message + "\n", 0), 0u) << run.err;
        EXPECT_TRUE(Contains(run.err, "Användning: velmora-cli")) << run.err;
    }
    // Parsing refuses these calls before the missing folder is created.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// Sets an environment variable for one scope and puts back what was there.
class ScopedVariable {
public:
    // The old value is kept in an optional, so a variable that was unset is unset again rather
    // than set to empty. Only a pointer to the name is stored, so the name must outlive the
    // object, as a string literal does.
    ScopedVariable(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) m_old = old;
        // The final argument 1 overwrites any existing value.
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        if (m_old) setenv(m_name, m_old->c_str(), 1);
        else unsetenv(m_name);
    }
    // Copying is deleted so that two destructors cannot restore the same variable.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// Only init creates a data folder; every other command names the missing folder and stops.
TEST(CliDataFolder, OnlyInitCreatesOne)
{
    FixtureData data;
    const std::filesystem::path missing = data.Work() / "mistyped";
    // Every command except init exits 1 with the exact message that names the folder and the init
    // command line, and the folder stays uncreated.
    for (const auto& [name, arguments] : kMinimalArguments) {
        if (name == "init") continue;
        SCOPED_TRACE(name);
        std::vector<std::string> args{"--data-dir", missing.string(), name};
        args.insert(args.end(), arguments.begin(), arguments.end());
        CliRun run = Cli(args);
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.err, "Datamappen " + missing.string() +
                               " finns inte. Skapa den med: velmora-cli --data-dir " + missing.string() +
                               " init\n");
        EXPECT_FALSE(std::filesystem::exists(missing));
    }

    // The rule holds for the folder from the environment too.
    CliRun fromEnvironment;
    {
        // The variable lives inside its own block, so VELMORA_HOME is restored before the checks
        // that follow.
        ScopedVariable home("VELMORA_HOME", missing.string());
        fromEnvironment = Cli({"about"});
    }
    EXPECT_EQ(fromEnvironment.code, 1);
    EXPECT_TRUE(Contains(fromEnvironment.err, missing.string())) << fromEnvironment.err;
    EXPECT_FALSE(std::filesystem::exists(missing));

    // --data-dir is accepted after the command too; init creates the folder, and about then
    // succeeds in it.
    CliRun init = Cli({"init", "--data-dir", missing.string()});
    EXPECT_EQ(init.code, 0) << init.err;
    EXPECT_TRUE(std::filesystem::is_directory(missing));
    EXPECT_EQ(Cli({"--data-dir", missing.string(), "about"}).code, 0);
}

struct ProcessRun {
    int code;
    std::string out, err;
};

// Runs the built program itself, so that main's exit status and streams are what is checked.
ProcessRun RunProgram(const testing::TempDir& work, const std::string& arguments)
{
    const std::filesystem::path out = work / "stdout", err = work / "stderr";
    // The program path and both redirection files are single-quoted for the shell, but arguments
    // are pasted in as given, so callers quote their paths themselves.
    const std::string command = std::string("'") + TestCliPath() + "' " + arguments + " >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    // A child ended by a signal has no exit status and reports -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testing::ReadFile(out), testing::ReadFile(err)};
}

TEST(CliProcess, ExitStatusTellsSuccessFailureAndBadUsage)
{
    testing::TempDir work;
    const std::string missing = (work / "nowhere").string();

    ProcessRun help = RunProgram(work, "--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(Contains(help.out, "Användning: velmora-cli")) << help.out;
    EXPECT_EQ(help.err, "");

    // A missing folder is a failure: exit 1, with nothing on stdout.
    ProcessRun failed = RunProgram(work, "--data-dir '" + missing + "' about");
    EXPECT_EQ(failed.code, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_TRUE(Contains(failed.err, missing)) << failed.err;

    ProcessRun usage = RunProgram(work, "totals");
    EXPECT_EQ(usage.code, 2);
    EXPECT_EQ(usage.out, "");
    EXPECT_TRUE(Contains(usage.err, "totals: FIL saknas")) << usage.err;

    // The real program also exits 2 on an empty command line.
    EXPECT_EQ(RunProgram(work, "").code, 2);
}

}  // namespace
}  // namespace velmora
