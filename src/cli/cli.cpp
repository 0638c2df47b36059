#include "cli/cli.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <unistd.h>

#include "cli/cliprompts.h"
#include "cli/clitexts.h"
#include "cli/escapingstream.h"
#include "cli/registry.h"
#include "language/languagetexts.h"
#include "program/session.h"
#include "program/startfiles.h"
#include "platform/datafolder.h"
#include "platform/textfile.h"
#include "base/text.h"

namespace velmora {
namespace {

constexpr const char* kProgram = "velmora-cli";

// CLI11's layout with the program's own words. A command's help opens with its longer description;
// the list of commands shows the one-line summaries.
class HelpFormatter : public CLI::Formatter {
public:
    HelpFormatter()
    {
        label("Usage", "Användning");
        label("OPTIONS", "FLAGGOR");
        label("SUBCOMMAND", "KOMMANDO");
        label("SUBCOMMANDS", "KOMMANDO");
        label("Positionals", "Argument");
        column_width(26);
    }
    void Describe(const CLI::App* command, std::string text) { m_descriptions[command] = std::move(text); }

    std::string make_description(const CLI::App* app) const override
    {
        auto found = m_descriptions.find(app);
        return found == m_descriptions.end() ? CLI::Formatter::make_description(app) : found->second + "\n";
    }
    // Every argument is required; saying so on each line says nothing.
    std::string make_option_opts(const CLI::Option* option) const override
    {
        return option->get_positional() ? std::string() : CLI::Formatter::make_option_opts(option);
    }

private:
    std::map<const CLI::App*, std::string> m_descriptions;
};

// The parser and the commands it was built from; the commands hold the parsed values.
struct Parser {
    CLI::App app{"Velmora utan fönster: räknar det som skrivbordsprogrammet räknar, på samma datamapp.",
                 kProgram};
    std::shared_ptr<HelpFormatter> formatter = std::make_shared<HelpFormatter>();
    std::string dataDir;
    std::string language;
    CLI::Option* languageOption = nullptr;
    std::vector<std::unique_ptr<Command>> commands;
    std::vector<std::pair<CLI::App*, Command*>> subcommands;

    Parser()
    {
        app.formatter(formatter);
        // An option given twice takes its last value, so a script can override what it was given.
        app.option_defaults()->group("Flaggor")->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        app.set_help_flag("-h,--help", "visa den här hjälpen");
        app.add_option("--data-dir", dataDir,
                       "datamappen (annars $VELMORA_HOME, annars $XDG_DATA_HOME/velmora)")
            ->type_name("MAPP");
        languageOption = app.add_option("--language", language,
                       "språket i det kommandot skriver: sv, en, da eller no (annars enligt country.txt)")
            ->type_name("SPRÅK");
        app.footer("Bara init skapar en datamapp; de andra kommandona kräver en som finns.\n"
                   "Slutkod: 0 klart, 1 misslyckades (meddelandet på stderr), 2 fel i kommandoraden.\n"
                   "Skriv velmora-cli KOMMANDO --help för ett kommandos argument och flaggor.");
        commands = MakeCommands();
        for (const auto& command : commands) {
            CLI::App* sub = app.add_subcommand(std::string(command->Name()), std::string(command->Summary()));
            sub->group("Kommandon");
            // The inherited help flag was made before the group of options was named.
            sub->set_help_flag("-h,--help", "visa den här hjälpen");
            // --data-dir may also follow the command, as it always could.
            sub->fallthrough();
            sub->footer("--data-dir MAPP gäller alla kommandon och får stå före eller efter kommandot.");
            formatter->Describe(sub, std::string(command->Description()));
            command->Declare(*sub);
            subcommands.emplace_back(sub, command.get());
        }
    }

    // The command the arguments named, when they got that far.
    std::pair<CLI::App*, Command*> Chosen() const
    {
        for (const auto& [sub, command] : subcommands) {
            if (sub->parsed()) return {sub, command};
        }
        return {nullptr, nullptr};
    }

    std::string UsageLine(const CLI::App* sub) const
    {
        if (!sub) return formatter->make_usage(&app, kProgram);
        return formatter->make_usage(sub, std::string(kProgram) + ' ' + sub->get_name());
    }

    // The commands other than `except` that declare the option `name`.
    std::vector<std::string> CommandsWithOption(const std::string& name, const CLI::App* except) const
    {
        std::vector<std::string> owners;
        for (const auto& [sub, command] : subcommands) {
            if (sub == except) continue;
            for (const CLI::Option* option : sub->get_options()) {
                if (option->check_name(name)) owners.push_back(sub->get_name());
            }
        }
        return owners;
    }
};

std::string OptionName(const std::string& arg)
{
    return arg.substr(0, arg.find('='));
}

std::string JoinNames(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? CliText("listAnd") : std::string(", ");
        text += names[i];
    }
    return text;
}

// CLI11's messages are English and name its own concepts; these say it as the program does.
std::string DescribeParseError(const Parser& parser, const CLI::ParseError& error, const CLI::App* sub)
{
    const std::string where = sub ? sub->get_name() : std::string();
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
        std::vector<std::string> extras = parser.app.remaining();
        if (sub) {
            std::vector<std::string> more = sub->remaining();
            extras.insert(extras.begin(), more.begin(), more.end());
        }
        const std::string first = extras.empty() ? std::string() : extras.front();
        if (first.rfind("-", 0) == 0 && first.size() > 1) {
            const std::string name = OptionName(first);
            if (sub && sub->get_option_no_throw(name)) {
                return CliText("optionAfterCommand", {name, where});
            }
            if (sub) {
                std::vector<std::string> owners = parser.CommandsWithOption(name, sub);
                if (!owners.empty()) {
                    return CliText("optionOfOtherCommand", {name, where, JoinNames(owners)});
                }
                return CliText("unknownOptionOf", {where, name});
            }
            std::vector<std::string> owners = parser.CommandsWithOption(name, nullptr);
            if (!owners.empty())
                return CliText("optionAfterCommand", {name, JoinNames(owners)});
            return CliText("unknownOption", {name});
        }
        if (!sub) return CliText("unknownCommand", {first});
        return CliText("tooManyArguments", {where, first});
    }
    const std::string what = error.what();
    auto optionOf = [&](const CLI::App* app) -> const CLI::Option* {
        for (const CLI::Option* option : app->get_options()) {
            const std::string name = option->get_name();
            if (!name.empty() && what.rfind(name, 0) == 0) return option;
        }
        return nullptr;
    };
    const CLI::Option* option = sub ? optionOf(sub) : nullptr;
    if (!option) option = optionOf(&parser.app);
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) && option && what.ends_with("missing")) {
        return CliText("optionWithoutValue", {option->get_name()});
    }
    if (dynamic_cast<const CLI::RequiredError*>(&error) && option) {
        return (sub ? where + ": " : std::string()) + CliText("argumentMissing", {option->get_name()});
    }
    return CliText("commandLineError", {what});
}

// Only init may create the data folder: a mistyped --data-dir must not become a new, empty one.
bool CheckDataFolder(const std::filesystem::path& folder, std::ostream& err)
{
    std::error_code error;
    const auto status = std::filesystem::status(folder, error);
    if (!std::filesystem::exists(status)) {
        err << CliText("dataFolderMissing", {folder.string()}) << ' ' << kProgram << " --data-dir "
            << folder.string() << " init\n";
        return false;
    }
    if (!std::filesystem::is_directory(status)) {
        err << CliText("dataFolderNotFolder", {folder.string()}) << '\n';
        return false;
    }
    return true;
}

// The language a run's texts start in: the last --language with a known value, so that even a
// mistake on the rest of the command line is reported in it.
int LanguageNamedIn(const std::vector<std::string>& args)
{
    int language = kLanguageSwedish;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string value;
        if (args[i] == "--language" && i + 1 < args.size()) value = args[i + 1];
        else if (args[i].rfind("--language=", 0) == 0) value = args[i].substr(11);
        else continue;
        if (auto code = LanguageFromTableCode(value)) language = *code;
    }
    return language;
}

// The language the desktop program starts in for the data folder's country.txt, if it names one.
std::optional<int> CountryLanguage(const std::filesystem::path& folder)
{
    std::vector<std::string> lines;
    ReadTextLines(FindSmallFile(folder, "country.txt"), lines);
    if (lines.empty()) return std::nullopt;
    std::string code = UpperCase(lines.front());
    code.erase(0, code.find_first_not_of(" \t"));
    code.erase(code.find_last_not_of(" \t") + 1);
    if (auto start = StartLanguageFor(code)) return start->language;
    return std::nullopt;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& rawOut, std::ostream& rawErr)
{
    // Text from files reaches the terminal through these: codes, names and messages alike.
    EscapingStreamBuf outBuffer(rawOut), errBuffer(rawErr);
    std::ostream out(&outBuffer), err(&errBuffer);
    SetCliLanguage(LanguageNamedIn(args));
    Parser parser;
    if (args.empty()) {
        err << parser.app.help();
        return 2;
    }
    auto badUsage = [&](const std::string& message, const CLI::App* sub) {
        // The usage line belongs to the message; the help texts themselves stay Swedish.
        parser.formatter->label("Usage", CliText("usage"));
        parser.formatter->label("OPTIONS", CliText("options"));
        err << message << '\n'
            << parser.UsageLine(sub) << CliText("more") << ' ' << kProgram << (sub ? " " + sub->get_name() : std::string())
            << " --help\n";
        return 2;
    };
    try {
        parser.app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
    } catch (const CLI::CallForHelp&) {
        out << parser.app.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        const CLI::App* sub = parser.Chosen().first;
        return badUsage(DescribeParseError(parser, error, sub), sub);
    }

    auto [sub, command] = parser.Chosen();
    if (!command) return badUsage(CliText("noCommand"), nullptr);
    std::optional<int> language;
    if (parser.languageOption->count() > 0) {
        language = LanguageFromTableCode(parser.language);
        if (!language) return badUsage(CliText("unknownLanguage", {parser.language}), sub);
    }
    if (auto problem = command->CheckValues()) return badUsage(*problem, sub);

    std::optional<std::filesystem::path> option;
    if (!parser.dataDir.empty()) option = std::filesystem::path(parser.dataDir);
    const std::filesystem::path folder = ResolveDataFolder(option);
    if (command->Needs() != CommandNeeds::CreatesDataFolder && !CheckDataFolder(folder, err)) return 1;
    // Without --language, the language the desktop program would start in.
    if (!language) language = CountryLanguage(folder);
    if (language) SetCliLanguage(*language);

    CliPrompts prompts(err);
    std::unique_ptr<ProgramState> state;
    if (command->Needs() == CommandNeeds::Session) {
        state = std::make_unique<ProgramState>();
        if (Status status = StartSession(*state, folder); !status) {
            err << status.message << '\n';
            return 1;
        }
        if (language) SwitchLanguageTexts(state->texts, *language);
    }
    CommandContext context{out, err, folder, state.get(), prompts};
    context.errIsTerminal = &rawErr == &std::cerr && ::isatty(STDERR_FILENO);
    return command->Run(context);
}

void VisitCommandLine(const std::function<void(const CLI::App&)>& visit)
{
    const Parser parser;
    visit(parser.app);
}

}  // namespace velmora
