/*
 * Implements the recipe command with seven subcommands over two recipe registers, own and general:
 * list, show, save, load, delete, print and to-food. Declare creates the subcommands, and they all
 * write into one shared set of member fields. CheckValues therefore reads those fields according
 * to which subcommand was parsed, and returns the first problem it finds. Run dispatches on that
 * subcommand. List, show, delete and print work on the registers directly. Save, load and to-food
 * first load a calculation file and set the current day and meal from the one-based options.
 * Recipe operations that ask questions get a FlagPrompts that answers them from fixed substrings
 * and queued inputs instead of asking the user.
 */
#include <CLI/CLI.hpp>

#include <deque>
#include <fstream>
#include <iterator>

#include "cli/clitexts.h"
#include "base/numbers.h"
#include "cli/cliprompts.h"
#include "cli/commands/commands.h"
#include "cli/commands/report_output.h"
#include "cli/json.h"
#include "platform/datafolder.h"
#include "platform/outputcheck.h"
#include "platform/textfile.h"
#include "program/calculationfile.h"
#include "program/cookbook_ops.h"
#include "program/recipe_ops.h"
#include "program/recipeprint_ops.h"

namespace velmora {
namespace {

// The text is parsed as a decimal and accepted only when it is whole and inside [first, last]. For
// example, "3" gives 3, "3.5" fails because 3.5 differs from 3, and "0" fails when first is 1.
std::optional<int> WholeNumber(const std::string& text, int first, int last)
{
    float value = 0;
    if (!TryParseDecimal(text, value) || value < static_cast<float>(first) ||
        value > static_cast<float>(last) || value != static_cast<float>(static_cast<int>(value))) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// Only the exact lowercase words are recognised. Anything else gives no register, which
// CheckValues turns into an error message.
std::optional<RecipeRegister> RegisterNamed(const std::string& name)
{
    if (name == "own") return RecipeRegister::Own;
    if (name == "general") return RecipeRegister::General;
    return std::nullopt;
}

// A working method typed in a text file: UTF-8 as it comes, other bytes read as Windows-1252; line
// ends become "\n" and the last one is dropped.
std::optional<std::string> ReadMethodFile(const std::string& path)
{
    // The file is opened in binary mode so that '\r' bytes reach the line-end conversion below
    // unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // bad() catches a read error after the whole file has been taken in. Reaching end of file
    // alone is not treated as an error.
    if (in.bad()) return std::nullopt;
    // The lead byte fixes the length of each sequence: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3
    // and 11110xxx is 4 bytes, and any other lead byte fails. Each following byte must be
    // 10xxxxxx. For example, C3 A5 passes because C3>>5 is 6 (length 2) and A5>>6 is 2.
    auto validUtf8 = [](std::string_view text) {
        for (std::size_t i = 0; i < text.size();) {
            const auto c = static_cast<unsigned char>(text[i]);
            const std::size_t length = c < 0x80           ? 1
                                       : (c >> 5) == 0x6  ? 2
                                       : (c >> 4) == 0xE  ? 3
                                       : (c >> 3) == 0x1E ? 4
                                                          : 0;
            // A sequence cut off at the end of the file makes the whole text count as not UTF-8.
            if (length == 0 || i + length > text.size()) return false;
            for (std::size_t k = 1; k < length; ++k) {
                if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
            }
            i += length;
        }
        return true;
    };
    // The decision covers the whole file: a single bad sequence makes every byte be read as
    // Windows-1252.
    if (!validUtf8(bytes)) bytes = DecodeWindows1252(bytes);
    std::string method;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Both "\r\n" and a lone "\r" become "\n". For example, "a\r\nb\r" becomes "a\nb\n", and
        // after the final trim it is "a\nb".
        if (bytes[i] == '\r') {
            method += '\n';
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            method += bytes[i];
        }
    }
    // Only one trailing line end is removed, so a file ending in a blank line keeps one "\n".
    if (!method.empty() && method.back() == '\n') method.pop_back();
    return method;
}

const char* RegisterJsonName(RecipeRegister reg)
{
    // Every value other than Own is written as "general".
    return reg == RecipeRegister::Own ? "own" : "general";
}

// The recipe operations' questions answered from the command line: each question text has its
// answer (Yes when not named), inputs come in order, messages go to the error stream.
class FlagPrompts : public Prompts {
public:
    explicit FlagPrompts(std::ostream& err) : m_err(err) {}
    void inform(std::string_view text) override
    {
        // Messages are always kept, even when quiet, so that the caller can print them afterwards
        // on either stream.
        messages.emplace_back(text);
        if (!quiet) m_err << text << '\n';
    }
    Answer ask(std::string_view text, Buttons) override
    {
        // Question patterns are tried in list order and the first substring found wins. A question
        // that matches none is answered Yes.
        for (const auto& [question, answer] : answers) {
            if (text.find(question) != std::string_view::npos) return answer;
        }
        return Answer::Yes;
    }
    std::optional<std::string> input(std::string_view, std::string_view, std::string_view) override
    {
        // Inputs are handed out in queue order whatever the prompt says. Once the queue is empty,
        // the answer is no value.
        if (inputs.empty()) return std::nullopt;
        std::string text = inputs.front();
        inputs.pop_front();
        return text;
    }
    // Both file dialogs always return no path.
    std::optional<std::filesystem::path> openFile(const FileDialog&) override { return std::nullopt; }
    std::optional<std::filesystem::path> saveFile(const FileDialog&) override { return std::nullopt; }

    std::vector<std::pair<std::string, Answer>> answers;
    std::deque<std::string> inputs;
    std::vector<std::string> messages;
    bool quiet = false;

private:
    std::ostream& m_err;
};

class RecipeCommand : public Command {
public:
    std::string_view Name() const override { return "recipe"; }
    std::string_view Summary() const override { return "lista, visa, spara, hämta, skriv ut och ta bort recept"; }
    std::string_view Description() const override
    {
        return "Arbetar med de två receptregistren, egna (own) och allmänna (general), så som "
               "receptfönstren gör. Dagar och måltider räknas från 1.";
    }
    CommandNeeds Needs() const override { return CommandNeeds::Session; }

    void Declare(CLI::App& command) override
    {
        // Exactly one subcommand must be given, which lets Chosen and Run rely on a single parsed
        // subcommand.
        command.require_subcommand(1);
        auto sub = [&](const char* name, const char* summary) {
            CLI::App* app = command.add_subcommand(name, summary);
            app->set_help_flag("-h,--help", "visa den här hjälpen");
            // With fallthrough, options the subcommand does not know are passed on to the parent
            // command instead of failing.
            app->fallthrough();
            return app;
        };
        auto registerOption = [](CLI::App* app, std::string& target, const char* text) {
            app->add_option("--register", target, text)->type_name("own|general");
        };
        // save, load and to-food share m_day and m_meal. CheckValues requires both for these three
        // subcommands.
        auto dayAndMeal = [this](CLI::App* app) {
            app->add_option("--day", m_day, "dagen 1.." + std::to_string(kDays))->type_name("D");
            app->add_option("--meal", m_meal, "måltiden 1.." + std::to_string(kMeals))->type_name("M");
        };

        m_list = sub("list", "receptens rubriker, grupper och grundportioner");
        registerOption(m_list, m_register, "bara det här registret (annars båda)");
        CLI::Option* json = m_list->add_flag("--json", m_json, "skriv resultatet som JSON");
        CLI::Option* file = m_list->add_option(
            "--file", m_listFile,
            "skriv egna receptregistret till en textfil så som kokbokens \"Skriv receptregister\"");
        // --file and --json cannot be combined, and --order is only allowed together with --file.
        file->type_name("UT")->excludes(json);
        m_list->add_option("--order", m_order, "ordningen i filen (förval title)")
            ->type_name("title|group1|group2")
            ->needs(file);

        m_show = sub("show", "ett recepts ingredienser och näring per portion och för hela receptet");
        m_show->add_option("TITEL", m_title, "receptets rubrik")->type_name("");
        registerOption(m_show, m_register, "registret (annars egna, sedan allmänna)");
        m_show->add_flag("--json", m_json, "skriv resultatet som JSON");

        m_save = sub("save", "spara en måltid i en beräkning som recept");
        m_save->add_option("FIL", m_input, "beräkningen (.diet)")->type_name("");
        dayAndMeal(m_save);
        m_save->add_option("--title", m_title, "receptets rubrik")->type_name("T");
        registerOption(m_save, m_register, "registret (standard own)");
        m_save->add_option("--portions", m_portions, "antal grundportioner, ett heltal")->type_name("P");
        m_save->add_option("--group1", m_group1, "grupp 1")->type_name("G");
        m_save->add_option("--group2", m_group2, "grupp 2")->type_name("G");
        m_save->add_option("--method-file", m_methodFile, "en textfil med arbetsgången")->type_name("FIL");
        // expected(1) with TakeAll makes each --extra take one value and lets repeats add up in
        // m_extras. The limit of two is enforced in CheckValues, not by the parser.
        m_save->add_option("--extra", m_extras, "en extra rad (högst två; bara egna recept)")
            ->type_name("TEXT")
            ->expected(1)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        m_save->add_flag("--replace", m_replace,
                         "ersätt ett recept med samma rubrik; det som inget val anger behålls från det");

        m_load = sub("load", "hämta ett recept till en måltid och spara beräkningen som en ny fil");
        m_load->add_option("TITEL", m_title, "receptets rubrik")->type_name("");
        m_load->add_option("IN", m_input, "beräkningen som hämtas (.diet)")->type_name("");
        m_load->add_option("UT", m_output, "filen den sparas som (.diet)")->type_name("");
        dayAndMeal(m_load);
        registerOption(m_load, m_register, "registret (annars egna, sedan allmänna)");
        m_load->add_flag("--per-portion", m_perPortion, "dela ner receptet till en portion");

        m_delete = sub("delete", "ta bort ett recept");
        m_delete->add_option("TITEL", m_title, "receptets rubrik")->type_name("");
        registerOption(m_delete, m_register, "registret");

        m_print = sub("print", "skriv ut ett recept till en fil, för ett valt antal portioner");
        m_print->add_option("TITEL", m_title, "receptets rubrik")->type_name("");
        registerOption(m_print, m_register, "registret (annars egna, sedan allmänna)");
        m_print->add_option("--portions", m_printPortions, "antal portioner att göra (förval receptets grundportioner)")
            ->type_name("N");
        m_print->add_option("--format", m_format, "filtyp")
            ->required()
            ->check(CLI::IsMember(ReportFormatNames()))
            ->type_name("txt|pdf|rtf|xlsx|html");
        m_print->add_option("--out", m_output, "filen som skrivs")->required()->type_name("OUT");

        m_toFood = sub("to-food", "lägg upp en måltid som eget livsmedel per 100 g färdig rätt");
        m_toFood->add_option("FIL", m_input, "beräkningen (.diet)")->type_name("");
        dayAndMeal(m_toFood);
        m_toFood->add_option("--name", m_name, "det nya livsmedlets namn")->type_name("NAMN");
        m_toFood->add_option("--weight", m_weight, "den färdiga rättens vikt")->type_name("GRAM");
    }

    std::optional<std::string> CheckValues() const override
    {
        // The prefix names the chosen subcommand, for example "recipe save: ", for the
        // missing-value messages below.
        const std::string where = "recipe " + Chosen()->get_name() + ": ";
        if (!m_register.empty() && !RegisterNamed(m_register)) return CliText("optionTakes", {"--register", OneOf({"own", "general"})});
        if (!m_order.empty() && !RecipeOrderNamed(m_order)) return CliText("optionTakes", {"--order", OneOf({"title", "group1", "group2"})});
        // The register list file can only be written for the own register. An empty --register
        // passes this check.
        if (!m_listFile.empty() && RegisterNamed(m_register) == RecipeRegister::General)
            return CliText("recipeListFile");
        if (m_extras.size() > 2) return CliText("recipeExtraTwice");
        // Extra lines are refused only when the general register is named explicitly. Save
        // defaults to own when no register is given.
        if (!m_extras.empty() && RegisterNamed(m_register) == RecipeRegister::General)
            return CliText("recipeGeneralNoExtra");
        // delete has no own-then-general search, so the register must be named.
        if (m_delete->parsed() && m_register.empty()) return where + "--register saknas";
        const bool needsTitle =
            m_show->parsed() || m_load->parsed() || m_delete->parsed() || m_save->parsed() || m_print->parsed();
        // save takes its title from --title, while the other subcommands take it from the
        // positional TITEL, hence the two messages.
        if (needsTitle && m_title.empty())
            return where + (m_save->parsed() ? "--title saknas" : "TITEL saknas");
        if ((m_save->parsed() || m_load->parsed() || m_toFood->parsed())) {
            if (m_input.empty()) return where + (m_load->parsed() ? "IN saknas" : "FIL saknas");
            if (m_load->parsed() && m_output.empty()) return where + "UT saknas";
            if (m_day.empty()) return where + "--day saknas";
            if (m_meal.empty()) return where + "--meal saknas";
            // The range checks come after the presence checks, so an empty --day reports as
            // missing and not as out of range.
            if (!WholeNumber(m_day, 1, kDays)) return CliText("dayRange", {std::to_string(kDays)});
            if (!WholeNumber(m_meal, 1, kMeals)) return CliText("mealRange", {std::to_string(kMeals)});
        }
        if (m_print->parsed() && !m_printPortions.empty()) {
            float portions = 0;
            // !(portions > 0) rejects zero, negative values and a NaN result in one test.
            if (!TryParseDecimal(m_printPortions, portions) || !(portions > 0))
                return CliText("portionsAboveZero");
        }
        if (m_toFood->parsed()) {
            if (m_name.empty()) return where + "--name saknas";
            if (m_weight.empty()) return where + "--weight saknas";
        }
        return std::nullopt;
    }

    int Run(CommandContext& context) override
    {
        ProgramState& state = *context.state;
        // These four subcommands return before a calculation file is loaded. Only save, load and
        // to-food reach the loading below.
        if (m_list->parsed()) return List(context, state);
        if (m_show->parsed()) return Show(context, state);
        if (m_delete->parsed()) return Delete(context, state);
        if (m_print->parsed()) return Print(context, state);
        if (!LoadCalculationFile(state, context.prompts, m_input)) return 1;
        // Dereferencing is safe to rely on here only because CheckValues already validated --day
        // and --meal for these three subcommands. The values become zero-based, so --day 3 gives
        // CurrentDay 2.
        state.CurrentDay = *WholeNumber(m_day, 1, kDays) - 1;
        state.CurrentMeal = *WholeNumber(m_meal, 1, kMeals) - 1;
        if (m_save->parsed()) return Save(context, state);
        if (m_load->parsed()) return Load(context, state);
        return ToFood(context, state);
    }

private:
    const CLI::App* Chosen() const
    {
        // Subcommands are checked in a fixed order and the first parsed one is returned. If none
        // was parsed, list is returned as a fallback.
        for (const CLI::App* app : {m_list, m_show, m_save, m_load, m_delete, m_print, m_toFood}) {
            if (app->parsed()) return app;
        }
        return m_list;
    }

    std::vector<RecipeRegister> Registers() const
    {
        // A named register is searched on its own. Without a name, own comes before general.
        if (auto reg = RegisterNamed(m_register)) return {*reg};
        return {RecipeRegister::Own, RecipeRegister::General};
    }

    // The register that holds the title: the one named, else own before general.
    std::optional<RecipeRef> Find(ProgramState& state) const
    {
        // Titles are compared exactly, character by character. The first register holding the
        // title wins, so a title present in both registers resolves to own when no register is
        // named.
        for (RecipeRegister reg : Registers()) {
            for (const RecipeHeader& header : state.recipes.Index(reg).headers) {
                if (header.title == m_title) return RecipeRef{reg, m_title};
            }
        }
        return std::nullopt;
    }

    int List(CommandContext& context, ProgramState& state) const
    {
        // Writing to a file replaces the normal listing, so nothing is printed except the count.
        if (!m_listFile.empty()) {
            int count = 0;
            // RecipeOrderNamed was already checked in CheckValues, so an empty --order is the only
            // case that falls back to title order.
            const RecipeOrder order = RecipeOrderNamed(m_order).value_or(RecipeOrder::Title);
            if (Status status = WriteRecipeRegisterList(state, m_listFile, order, count); !status) {
                context.err << status.message << '\n';
                return 1;
            }
            context.out << count << " recept skrivna till " << m_listFile << '\n';
            return 0;
        }
        JsonWriter json;
        json.BeginObject().Key("recipes").BeginArray();
        for (RecipeRegister reg : Registers()) {
            for (const RecipeHeader& header : state.recipes.Index(reg).headers) {
                // In text mode each header is printed at once. The JSON writer is still opened and
                // closed around the loop, but its text is only printed with --json.
                if (!m_json) {
                    context.out << PadRight(CliText(reg == RecipeRegister::Own ? "ownTag" : "generalTag"), 6) << header.title << "  ["
                                << header.group1 << ", " << header.group2 << "]"
                                << (header.portions.empty() ? "" : "  " + header.portions + " port.") << '\n';
                    continue;
                }
                json.BeginObject();
                json.Key("register").String(RegisterJsonName(reg));
                json.Key("title").String(header.title);
                json.Key("group1").String(header.group1);
                json.Key("group2").String(header.group2);
                json.Key("portions");
                // An empty portions field is written as 0. Otherwise the decimal is truncated to a
                // whole number, so "2.5" becomes 2.
                if (header.portions.empty())
                    json.Integer(0);
                else
                    json.Integer(static_cast<long long>(ParseDecimal(header.portions)));
                json.EndObject();
            }
        }
        json.EndArray().EndObject();
        if (m_json) context.out << json.Text() << '\n';
        return 0;
    }

    int Show(CommandContext& context, ProgramState& state) const
    {
        auto recipe = Find(state);
        // A header that is found but whose contents cannot be read is reported the same way as a
        // missing title.
        auto contents = recipe ? ReadRecipeContents(state, *recipe) : std::nullopt;
        if (!contents) {
            context.err << CliText("recipeNotFound") << '\n';
            return 1;
        }
        if (m_json) {
            JsonWriter json;
            json.BeginObject();
            json.Key("register").String(RegisterJsonName(recipe->reg));
            json.Key("title").String(contents->record.title);
            json.Key("group1").String(contents->record.group1);
            json.Key("group2").String(contents->record.group2);
            json.Key("portions").Number(contents->basePortions);
            json.Key("method").String(contents->record.method);
            json.Key("ingredients").BeginArray();
            for (const RecipeIngredientLine& line : contents->ingredients) {
                json.BeginObject();
                json.Key("code").String(line.code);
                json.Key("name").String(line.name);
                json.Key("grams").Number(line.grams);
                json.Key("unit").String(line.unit);
                json.Key("found").Bool(line.found);
                json.EndObject();
            }
            json.EndArray();
            json.Key("perPortion").Floats(contents->perPortion);
            json.Key("whole").Floats(contents->whole);
            json.EndObject();
            context.out << json.Text() << '\n';
            return 0;
        }
        context.out << contents->record.title << "  (" << FormatFixed(contents->basePortions, 0, 0)
                    << " port.)\n";
        for (const RecipeIngredientLine& line : contents->ingredients) {
            context.out << FormatFixed(line.grams, 8, 0) << " g  "
                        << (line.found || !line.name.empty() ? line.name : CliText("codeNotFound", {line.code}))
                        << (line.unit.empty() ? "" : "  (" + line.unit + ")") << '\n';
        }
        context.out << CliText("perPortion") << ' ' << FormatFixed(contents->perPortion[SlotIndex(15)], 0, 0) << " kJ  "
                    << FormatFixed(contents->perPortion[SlotIndex(16)], 0, 0) << " kcal\n";
        // The working method is printed only when it is non-empty, after a blank line.
        if (!contents->record.method.empty()) context.out << '\n' << contents->record.method << '\n';
        return 0;
    }

    int Save(CommandContext& context, ProgramState& state) const
    {
        // Save uses the own register unless one is named.
        const RecipeRegister reg = RegisterNamed(m_register).value_or(RecipeRegister::Own);
        // Without --replace, the groups, method and extra lines start empty and only the options
        // below fill them in.
        CurrentRecipeFields fields{m_title, "", "", m_portions, "", "", ""};
        // A replaced recipe keeps what no option gives.
        if (m_replace) {
            Table table;
            RecipeRecord existing;
            // If the table cannot be opened or the title is not in it, the option-only fields
            // above are used even with --replace.
            if (OpenRecipeTable(state.database, reg, table) && FindRecipe(table, m_title, existing)) {
                fields =
                    CurrentRecipeFields{m_title,         existing.group1, existing.group2, existing.portions,
                                        existing.method, existing.extra1, existing.extra2};
                // The existing portions are kept unless --portions is given.
                if (!m_portions.empty()) fields.portions = m_portions;
            }
        }
        if (!m_group1.empty()) fields.group1 = m_group1;
        if (!m_group2.empty()) fields.group2 = m_group2;
        if (!m_methodFile.empty()) {
            auto method = ReadMethodFile(m_methodFile);
            if (!method) {
                context.err << CliText("cannotRead", {m_methodFile}) << '\n';
                return 1;
            }
            fields.method = *method;
        }
        if (!m_extras.empty()) fields.extra1 = m_extras[0];
        if (m_extras.size() > 1) fields.extra2 = m_extras[1];
        // The assembled fields are placed in the shared current-recipe slot just before SaveRecipe
        // is called with the chosen register.
        state.recipes.CurrentRecipe = fields;
        FlagPrompts prompts(context.err);
        // Quiet prompts only collect messages. They go to the error stream on failure and to
        // standard output on success.
        prompts.quiet = true;
        // A question containing "finns redan" is answered Yes only with --replace, so saving over
        // an existing title otherwise fails.
        prompts.answers = {{"finns redan", m_replace ? Answer::Yes : Answer::No}};
        if (!SaveRecipe(state, prompts, reg)) {
            for (const std::string& message : prompts.messages)
                context.err << message << '\n';
            // A failure that left no message is reported with the recipeExists text for the title.
            if (prompts.messages.empty()) {
                context.err << CliText("recipeExists", {m_title}) << '\n';
            }
            return 1;
        }
        for (const std::string& message : prompts.messages)
            context.out << message << '\n';
        return 0;
    }

    int Load(CommandContext& context, ProgramState& state) const
    {
        auto recipe = Find(state);
        if (!recipe) {
            context.err << CliText("recipeNotFound") << '\n';
            return 1;
        }
        FlagPrompts prompts(context.err);
        // The question containing "dela ner" follows --per-portion, and any question containing
        // "markeras" is always answered No. These prompts are not quiet, so messages are also
        // written to the error stream.
        prompts.answers = {{"dela ner", m_perPortion ? Answer::Yes : Answer::No}, {"markeras", Answer::No}};
        if (!LoadRecipe(state, prompts, *recipe)) return 1;
        // The output name is set as the preset file name before SaveCalculation. The printed path
        // forces ".diet", so "ut" is shown as "ut.diet".
        state.presetFileName = std::filesystem::path(m_output);
        if (!SaveCalculation(state, context.prompts)) return 1;
        context.out << CliText("saved", {std::filesystem::path(m_output).replace_extension(".diet").string()})
                    << '\n';
        return 0;
    }

    int Print(CommandContext& context, ProgramState& state) const
    {
        // The recipe is read from the table database; the printout must not take its place.
        const std::filesystem::path database = state.dataFolder / kTablesFile;
        // The output must not be the table database or its "-journal" or "-wal" companion files.
        if (Status clash = CheckOutputIsNoInput(
                m_output, {database, database.string() + "-journal", database.string() + "-wal"});
            !clash) {
            context.err << clash.message << '\n';
            return 1;
        }
        auto recipe = Find(state);
        auto contents = recipe ? ReadRecipeContents(state, *recipe) : std::nullopt;
        if (!contents) {
            context.err << CliText("recipeNotFound") << '\n';
            return 1;
        }
        // An empty m_printPortions is passed on as it is. When given, CheckValues has already
        // ensured it is a number above zero.
        const Report report = RecipeReport(RecipePrintInputFromRecipe(state, *contents, m_printPortions));
        return WriteReportFile(report, m_format, m_output, context.err);
    }

    int Delete(CommandContext& context, ProgramState& state) const
    {
        FlagPrompts prompts(context.err);
        // Dereferencing the register relies on CheckValues, which requires --register for delete
        // and rejects unknown names. Only the Deleted outcome exits with 0.
        return DeleteRecipe(state, prompts, *RegisterNamed(m_register), m_title) == RecipeDeletion::Deleted
                   ? 0
                   : 1;
    }

    int ToFood(CommandContext& context, ProgramState& state) const
    {
        FlagPrompts prompts(context.err);
        prompts.quiet = true;
        // MealToOwnFood's inputs are answered in order: first the name, then the weight.
        prompts.inputs = {m_name, m_weight};
        auto code = MealToOwnFood(state, prompts);
        if (!code) {
            for (const std::string& message : prompts.messages)
                context.err << message << '\n';
            return 1;
        }
        // On success, only the code of the new food is printed.
        context.out << *code << '\n';
        return 0;
    }

    CLI::App* m_list = nullptr;
    CLI::App* m_show = nullptr;
    CLI::App* m_save = nullptr;
    CLI::App* m_load = nullptr;
    CLI::App* m_delete = nullptr;
    CLI::App* m_print = nullptr;
    CLI::App* m_toFood = nullptr;
    // These fields are shared by all subcommands. For example, m_output is the UT file for load
    // and the --out file for print.
    std::string m_register, m_title, m_input, m_output, m_day, m_meal, m_portions, m_name, m_weight;
    std::string m_printPortions, m_format;
    std::string m_listFile, m_order, m_group1, m_group2, m_methodFile;
    std::vector<std::string> m_extras;
    bool m_json = false;
    bool m_replace = false;
    bool m_perPortion = false;
};

} // namespace

std::unique_ptr<Command> MakeRecipeCommand()
{
    return std::make_unique<RecipeCommand>();
}

} // namespace velmora
