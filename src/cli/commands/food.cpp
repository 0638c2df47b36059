/*
 * Implements the food command with two subcommands. set reads a food into an editable form, checks
 * the unlock rule for its table, applies NAME=VALUE fields and writes the form back. copy-to-own
 * copies a national-table food into the own-foods table. kTables maps the command-line table names
 * to FoodSource values in both directions. CheckValues checks that a subcommand was chosen and
 * checks the table name and the shape of each field, then Run dispatches to Set or Copy. Copy
 * routes the copy routine's questions and messages through AnsweringPrompts, so it needs no
 * interaction.
 */
#include <CLI/CLI.hpp>

#include <array>

#include "cli/clitexts.h"
#include "cli/cliprompts.h"
#include "cli/commands/commands.h"
#include "cli/json.h"
#include "foodtables/foodedit.h"
#include "foodtables/nationaledits.h"
#include "foodtables/ownfoods.h"
#include "foodtables/tablelocks.h"
#include "program/programstate.h"

namespace velmora {
namespace {

struct TableName {
    std::string_view name;
    FoodSource source;
};
// Four fixed name and source pairs, scanned linearly by TableOf and NameOf. A pair added here is
// accepted by --table and shown in the JSON output.
constexpr std::array<TableName, 4> kTables{{{"national", FoodSource::Nalvex100},
                                            {"manufacturers", FoodSource::Fabrikant},
                                            {"own", FoodSource::Egna},
                                            {"products", FoodSource::Dabas}}};

// The match is exact and case-sensitive. An unlisted name gives nullopt, which CheckValues turns
// into an option error.
std::optional<FoodSource> TableOf(std::string_view name)
{
    for (const TableName& table : kTables) {
        if (table.name == name) return table.source;
    }
    return std::nullopt;
}

// A source without a short name in kTables falls back to its table name from FoodSourceTable.
std::string_view NameOf(FoodSource source)
{
    for (const TableName& table : kTables) {
        if (table.source == source) return table.name;
    }
    return FoodSourceTable(source);
}

// The copy's question is the command itself: it is answered Yes, and the messages go to the output.
class AnsweringPrompts : public CliPrompts {
public:
    explicit AnsweringPrompts(std::ostream& err) : CliPrompts(err) {}
    // Messages are collected rather than printed, so Copy can send them to the error or the output
    // stream once it knows the result.
    void inform(std::string_view text) override { messages.emplace_back(text); }
    Answer ask(std::string_view, Buttons) override { return Answer::Yes; }
    std::vector<std::string> messages;
};

class FoodCommand : public Command {
public:
    std::string_view Name() const override { return "food"; }
    std::string_view Summary() const override { return "ändra ett livsmedel eller kopiera det till egna livsmedel"; }
    std::string_view Description() const override
    {
        return "set ändrar namn, enhet, gram per enhet, grupp, avfall och näringsvärden för ett livsmedel, "
               "som fönstret Ändra i livsmedelstabell gör; ett tomt värde betyder att värdet saknas. "
               "Egna livsmedel och DABAS ändras bara med --unlock LÖSENORD, den nationella tabellen och "
               "fabrikanternas bara med --yes. copy-to-own kopierar ett livsmedel ur den nationella tabellen "
               "till egna livsmedel under nästa lediga egna kod.";
    }
    CommandNeeds Needs() const override { return CommandNeeds::Session; }

    void Declare(CLI::App& command) override
    {
        // Parsing allows zero or one subcommand. Having none is reported by CheckValues as a
        // missing command.
        command.require_subcommand(0, 1);
        m_set = command.add_subcommand("set", "ändra fält i ett livsmedel");
        m_set->set_help_flag("-h,--help", "visa den här hjälpen");
        // fallthrough passes options the subcommand does not know up to the parent command.
        m_set->fallthrough();
        m_set->add_option("KOD", m_code, "livsmedlets kod")->required()->type_name("");
        m_set->add_option("--field", m_fields, "fältets namn i tabellen och det nya värdet")
            ->required()
            ->type_name("NAMN=VÄRDE")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        m_set->add_option("--table", m_table, "tabellen (annars den första som har koden)")
            ->type_name("national|manufacturers|own|products");
        m_set->add_option("--unlock", m_password, "lösenordet för egna livsmedel och DABAS")->type_name("LÖSENORD");
        m_set->add_flag("--yes", m_confirmed, "svara ja på frågan före ändringar i den nationella tabellen och fabrikanternas");
        m_set->add_flag("--json", m_json, "skriv livsmedlets fält efter ändringen som JSON");

        m_copy = command.add_subcommand("copy-to-own", "kopiera ett livsmedel ur den nationella tabellen till egna livsmedel");
        m_copy->set_help_flag("-h,--help", "visa den här hjälpen");
        m_copy->fallthrough();
        m_copy->add_option("KOD", m_copyCode, "livsmedlets kod i den nationella tabellen")->required()->type_name("");
        // Shares m_json with set. Only one subcommand is parsed, so the flag always belongs to the
        // one that ran.
        m_copy->add_flag("--json", m_json, "skriv den nya koden som JSON");
    }

    std::optional<std::string> CheckValues() const override
    {
        if (!m_set->parsed() && !m_copy->parsed()) return CliText("needsCommand", {"food", OneOf({"set", "copy-to-own"})});
        if (!m_table.empty() && !TableOf(m_table)) return CliText("optionTakes", {"--table", OneOf({"national", "manufacturers", "own", "products"})});
        for (const std::string& field : m_fields) {
            // An empty string fails the find, so front() is never reached for it. A field like
            // "name=" passes with an empty value, while "=5" and "name" are rejected.
            if (field.find('=') == std::string::npos || field.front() == '=') return CliText("fieldTakes");
        }
        return std::nullopt;
    }

    int Run(CommandContext& context) override
    {
        // copy-to-own is handled if parsed. Otherwise set is assumed, since CheckValues has
        // required one of the two.
        if (m_copy->parsed()) return Copy(context);
        return Set(context);
    }

private:
    int Set(CommandContext& context)
    {
        ProgramState& state = *context.state;
        // Without --table, the overload taking no source picks the table itself. With it, *TableOf
        // is not empty because CheckValues rejected unknown names.
        std::optional<FoodEdit> edit = m_table.empty()
                                           ? ReadFoodEdit(state.foodTables, m_code, state.nutrientText)
                                           : ReadFoodEdit(state.foodTables, *TableOf(m_table), m_code, state.nutrientText);
        if (!edit) {
            context.err << CliText("foodNotFound", {m_code}) << '\n';
            return 1;
        }
        // The check is made against the table the food was actually read from, so what is required
        // depends on edit->source. An empty --unlock is passed as no password at all.
        if (Status status = CheckFoodTableUnlock(edit->source, state.norm.accessPassword,
                                                 m_password.empty() ? std::nullopt : std::optional(m_password),
                                                 m_confirmed);
            !status) {
            context.err << status.message << '\n';
            return 1;
        }
        // Fields change only the in-memory edit. An unknown name stops with exit code 2 before
        // WriteFoodEdit, so none of this command's fields are written.
        for (const std::string& field : m_fields) {
            const auto equals = field.find('=');
            // Splits at the first '=', so "note=a=b" sets the field note to "a=b".
            if (!SetFoodEditField(*edit, field.substr(0, equals), field.substr(equals + 1))) {
                context.err << CliText("fieldNotChangeable", {field.substr(0, equals)}) << '\n';
                return 2;
            }
        }
        if (Status status = WriteFoodEdit(state.foodTables, *edit, state.nutrientText); !status) {
            context.err << status.message << '\n';
            return 1;
        }
        // Only national-table edits are recorded in the data folder, and only after the write
        // succeeded.
        if (edit->source == FoodSource::Nalvex100) RememberNationalEdit(context.dataFolder, edit->code);
        if (!m_json) {
            context.out << CliText("done") << '\n';
            return 0;
        }
        const TableDef& def = FoodTableDef(edit->source);
        JsonWriter json;
        json.BeginObject();
        json.Key("code").String(edit->code);
        json.Key("table").String(NameOf(edit->source));
        json.Key("name").String(edit->name);
        json.Key("fields").BeginObject();
        // Each of the kFoodEditRows shown values is keyed by the name of the table field at that
        // row's position in the source's table definition.
        for (int row = 0; row < kFoodEditRows; ++row) {
            json.Key(def.fields[static_cast<std::size_t>(FoodEditFieldPosition(row))].name)
                .String(edit->shown[static_cast<std::size_t>(row)]);
        }
        json.EndObject();
        json.EndObject();
        context.out << json.Text() << '\n';
        return 0;
    }

    int Copy(CommandContext& context)
    {
        ProgramState& state = *context.state;
        AnsweringPrompts prompts(context.err);
        std::optional<std::string> code = CopyFoodToOwnFoods(state.foodTables, m_copyCode, prompts, state.texts);
        // On failure the collected messages are the only explanation and go to the error stream.
        if (!code) {
            for (const std::string& message : prompts.messages) context.err << message << '\n';
            return 1;
        }
        if (!m_json) {
            for (const std::string& message : prompts.messages) context.out << message << '\n';
            context.out << *code << '\n';
            return 0;
        }
        // The name is read back from the own-foods table. FieldText is used only when FindKey
        // finds the new code; otherwise the name is empty.
        Table& own = state.foodTables[FoodSource::Egna];
        JsonWriter json;
        json.BeginObject();
        // code is the national code given, and ownCode is the code the copy was stored under.
        json.Key("code").String(m_copyCode);
        json.Key("ownCode").String(*code);
        json.Key("name").String(own.FindKey(*code) ? own.FieldText("Livsmedel") : std::string());
        json.EndObject();
        context.out << json.Text() << '\n';
        return 0;
    }

    // Subcommand pointers returned by add_subcommand and owned by the CLI app. They are kept to
    // ask which subcommand was parsed.
    CLI::App* m_set = nullptr;
    CLI::App* m_copy = nullptr;
    std::string m_code;
    std::vector<std::string> m_fields;
    std::string m_table;
    std::string m_password;
    bool m_confirmed = false;
    bool m_json = false;
    std::string m_copyCode;
};

}  // namespace

std::unique_ptr<Command> MakeFoodCommand()
{
    return std::make_unique<FoodCommand>();
}

}  // namespace velmora
