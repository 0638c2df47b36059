// Writes the manual page and the bash completion of velmora-cli from the parser the program itself
// uses, so that both list every command and option that the program accepts.
//   velmora-cli-docs VERSION MANUAL COMPLETION

#include <CLI/CLI.hpp>

#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace {

// A text as roff prints it: backslashes kept, no line read as a request.
std::string Roff(const std::string& text)
{
    std::string out;
    bool lineStart = true;
    // Works one character at a time. A dot or apostrophe at the start of a line gets a leading \&
    // so roff does not read the line as a request. Each backslash becomes \e and each hyphen
    // becomes \-, so ".a-b" turns into "\&.a\-b".
    for (char c : text) {
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
        // Only the first character after each newline is checked for a request character.
        lineStart = c == '\n';
    }
    return out;
}

// A description whose own line breaks stay line breaks.
std::string RoffParagraph(const std::string& text)
{
    std::string trimmed = text;
    // Trailing newlines are dropped because getline would otherwise yield an empty last line,
    // preceded by a needless .br.
    while (!trimmed.empty() && trimmed.back() == '\n')
        trimmed.pop_back();
    std::string out;
    std::istringstream lines(trimmed);
    bool first = true;
    for (std::string line; std::getline(lines, line);) {
        // The .br goes between lines, never after the last one, so "a\nb" becomes "a\n.br\nb\n".
        if (!first) out += ".br\n";
        out += Roff(line) + '\n';
        first = false;
    }
    return out;
}

std::vector<const CLI::App*> Commands(const CLI::App& app)
{
    // With a filter, CLI11 lists every declared subcommand. The overload without arguments would
    // list only those that were parsed.
    return app.get_subcommands([](const CLI::App*) { return true; });
}

bool IsHelp(const CLI::App& app, const CLI::Option* option)
{
    // Both the help and the help-all options count as help, so neither is listed with the ordinary
    // options.
    return option == app.get_help_ptr() || option == app.get_help_all_ptr();
}

bool TakesValue(const CLI::Option* option)
{
    // Flags expect at most zero values; any option with a larger maximum takes a value.
    return option->get_expected_max() > 0;
}

// The value's name as declared ("meal|day|all"), without the descriptions CLI11 adds of its checks.
std::string ValueName(const CLI::Option* option)
{
    const std::string type = option->get_type_name();
    // Everything from the first colon on is dropped; a name without a colon is returned whole.
    return type.substr(0, type.find(':'));
}

std::string OptionNames(const CLI::Option* option)
{
    // Short names come first, then long ones, separated by commas, as in "-h, --help".
    std::string names;
    for (const std::string& name : option->get_snames())
        names += (names.empty() ? "" : ", ") + ("-" + name);
    for (const std::string& name : option->get_lnames())
        names += (names.empty() ? "" : ", ") + ("--" + name);
    return names;
}

std::string Description(const CLI::App& app)
{
    // When the app's formatter is a CLI::Formatter, the description is built the same way --help
    // builds it; otherwise the raw description is used.
    auto formatter = std::dynamic_pointer_cast<CLI::Formatter>(app.get_formatter());
    return formatter ? formatter->make_description(&app) : app.get_description();
}

std::string Usage(const CLI::App& command, const std::string& path)
{
    // Every command's usage line starts with the global --data-dir option, followed by the full
    // command path in bold.
    std::string usage =
        "\\fBvelmora\\-cli\\fR [\\fB\\-\\-data\\-dir\\fR \\fIMAPP\\fR] \\fB" + Roff(path) + "\\fR";
    for (const CLI::Option* option : command.get_options()) {
        // Required positionals stand bare and optional ones stand in brackets, in declaration
        // order.
        if (!option->get_positional()) continue;
        const std::string name = "\\fI" + Roff(option->get_name(true)) + "\\fR";
        usage += ' ' + (option->get_required() ? name : '[' + name + ']');
    }
    if (!Commands(command).empty()) usage += " \\fIKOMMANDO\\fR";
    // A single [FLAGGOR] stands for all non-help, non-positional options. The break keeps it from
    // being repeated.
    for (const CLI::Option* option : command.get_options()) {
        if (!option->get_positional() && !IsHelp(command, option)) {
            usage += " [\\fIFLAGGOR\\fR]";
            break;
        }
    }
    return usage;
}

void ManualOptions(std::ostream& out, const CLI::App& command)
{
    for (const CLI::Option* option : command.get_options()) {
        // Help options are skipped here because WriteManual writes one -h, --help entry itself.
        if (IsHelp(command, option)) continue;
        out << ".TP\n";
        if (option->get_positional()) {
            out << "\\fI" << Roff(option->get_name(true)) << "\\fR\n";
        } else {
            out << "\\fB" << Roff(OptionNames(option)) << "\\fR";
            // A value name is shown only for options that take a value and have a non-empty name,
            // so flags appear without one.
            if (TakesValue(option) && !ValueName(option).empty())
                out << " \\fI" << Roff(ValueName(option)) << "\\fR";
            out << '\n';
        }
        out << RoffParagraph(option->get_description());
    }
}

void ManualCommand(std::ostream& out, const CLI::App& command, const std::string& path)
{
    // Each command gets a subsection with usage, description and options. It then recurses, so a
    // subcommand's path extends its parent's, as in "weights copy".
    out << ".SS \"" << Roff(path) << "\"\n"
        << Usage(command, path) << "\n.PP\n"
        << RoffParagraph(Description(command));
    ManualOptions(out, command);
    for (const CLI::App* sub : Commands(command))
        ManualCommand(out, *sub, path + ' ' + sub->get_name());
}

void WriteManual(std::ostream& out, const CLI::App& app, const std::string& version)
{
    out << ".\\\" Written by velmora-cli-docs from the program's own command line.\n"
        << ".TH VELMORA\\-CLI 1 \"\" \"Velmora " << Roff(version) << "\" \"Användarkommandon\"\n"
        << ".SH NAMN\nvelmora\\-cli \\- Velmoras beräkningar utan fönster\n"
        << ".SH SYNOPSIS\n\\fBvelmora\\-cli\\fR [\\fB\\-\\-data\\-dir\\fR \\fIMAPP\\fR] \\fIKOMMANDO\\fR "
           "[\\fIARGUMENT\\fR] [\\fIFLAGGOR\\fR]\n.br\n\\fBvelmora\\-cli\\fR [\\fIKOMMANDO\\fR] "
           "\\fB\\-\\-help\\fR\n"
        << ".SH BESKRIVNING\n"
        << RoffParagraph(app.get_description())
        << ".PP\nVarje kommando läser och skriver samma datamapp som skrivbordsprogrammet "
           "\\fBvelmora\\fR(1). Bara \\fBinit\\fR skapar en datamapp; de andra kommandona kräver en som "
           "finns, "
           "så att en felskriven sökväg aldrig blir en ny, tom datamapp.\n"
        << ".PP\nDagar, måltider och rader räknas från 1, som i programmet. Textutdata är till för "
           "människor; utdata med \\fB\\-\\-json\\fR är ett gränssnitt: fält läggs bara till.\n"
        << ".SH FLAGGOR\n";
    // The top-level options are listed before the fixed help entry that follows.
    ManualOptions(out, app);
    out << ".TP\n\\fB\\-h\\fR, \\fB\\-\\-help\\fR\nVisa hjälpen; efter ett kommando dess argument och "
           "flaggor.\n"
        << ".PP\n\\fB\\-\\-data\\-dir\\fR får stå före eller efter kommandot. En flagga som ges två gånger "
           "får sitt sista värde.\n"
        << ".SH KOMMANDON\n";
    for (const CLI::App* command : Commands(app))
        ManualCommand(out, *command, command->get_name());
    out << ".SH SLUTSTATUS\n"
        << ".TP\n.B 0\nKlart.\n"
        << ".TP\n.B 1\nKommandot misslyckades; meddelandet står på standard error.\n"
        << ".TP\n.B 2\nFel i kommandoraden: okänt kommando eller okänd flagga, värde som saknas eller är "
           "utanför sitt intervall.\n"
        << ".SH DATAMAPPEN\n"
           "Datamappen är \\fB\\-\\-data\\-dir\\fR, annars \\fB$VELMORA_HOME\\fR, annars "
           "\\fB$XDG_DATA_HOME/velmora\\fR (normalt \\fI~/.local/share/velmora\\fR). \\fBinit\\fR skapar den "
           "och fyller den från programmets levererade data i \\fI../share/velmora\\fR bredvid programmets "
           "mapp "
           "(normalt \\fI/usr/share/velmora\\fR); det som redan finns skrivs aldrig över. Saknas den "
           "levererade datan säger meddelandet vilka mappar som söktes.\n"
        << ".SH MILJÖ\n"
        << ".TP\n.B VELMORA_HOME\nDatamappen, när \\fB\\-\\-data\\-dir\\fR inte anges.\n"
        << ".TP\n.B XDG_DATA_HOME\nMappen där datamappen \\fIvelmora\\fR ligger annars.\n"
        << ".TP\n.B VELMORA_SHIPPED_DATA\nMappen med programmets levererade data, i stället för "
           "\\fI../share/velmora\\fR.\n"
        << ".SH SE ÄVEN\n.BR velmora (1)\n";
}

// What completes the value of an option: a folder, a file, one of the words its value name lists
// ("meal|day|all"), or nothing that can be guessed (a number, a code).
std::string ValueKind(const CLI::Option* option)
{
    const std::string type = ValueName(option);
    // Value names are tried in order: the folder name, then the file names, then any list
    // separated by "|" or ",". A name with no separator completes nothing.
    if (type == "MAPP") return "@dir";
    if (type == "FIL" || type == "OUT" || type == "UT" || type == "IN") return "@file";
    if (type.find_first_of("|,") == std::string::npos) return "@none";
    std::string words;
    bool files = false;
    std::string word;
    // The loop runs one step past the end so that the last word is handled like the others,
    // without needing a trailing separator.
    for (std::size_t i = 0; i <= type.size(); ++i) {
        if (i < type.size() && type[i] != '|' && type[i] != ',') {
            word += type[i];
            continue;
        }
        // Upper-case words are value names, not values.
        if (word == "FIL") {
            files = true;
        } else if (!word.empty() && !std::isupper(static_cast<unsigned char>(word[0]))) {
            words += (words.empty() ? "" : " ") + word;
        }
        word.clear();
    }
    return (files ? "@file " : "") + words;
}

std::string BashQuoted(const std::string& text)
{
    std::string out = "'";
    // Each single quote closes the quoting, adds an escaped quote and reopens, so "it's" becomes
    // 'it'\''s'.
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

void CollectCompletion(const CLI::App& command, const std::string& path,
                       std::map<std::string, std::string>& options,
                       std::map<std::string, std::string>& subcommands,
                       std::map<std::string, std::string>& values)
{
    std::string names;
    for (const CLI::Option* option : command.get_options()) {
        // Positionals have no option names; the script completes them as subcommands or files
        // instead.
        if (option->get_positional()) continue;
        for (const std::string& name : option->get_snames())
            names += (names.empty() ? "" : " ") + ("-" + name);
        for (const std::string& name : option->get_lnames()) {
            names += (names.empty() ? "" : " ") + ("--" + name);
            // Only long names get a value entry, keyed by the path and name. For example, a
            // --data-dir whose value name is MAPP stores "velmora-cli|--data-dir" with "@dir".
            if (TakesValue(option)) values[path + "|--" + name] = ValueKind(option);
        }
    }
    // Every path gets an options entry, even an empty one. A subcommands entry is added only when
    // there are subcommands, because the script tests whether that entry exists.
    options[path] = names;
    std::string subs;
    for (const CLI::App* sub : Commands(command)) {
        subs += (subs.empty() ? "" : " ") + sub->get_name();
        CollectCompletion(*sub, path + ' ' + sub->get_name(), options, subcommands, values);
    }
    if (!subs.empty()) subcommands[path] = subs;
}

void WriteCompletion(std::ostream& out, const CLI::App& app)
{
    std::map<std::string, std::string> options, subcommands, values;
    // Bash allows no empty key, so the program's own name is the path of the top level.
    CollectCompletion(app, "velmora-cli", options, subcommands, values);
    // Each map becomes a bash associative array. std::map's key order makes the output identical
    // from run to run.
    auto table = [&](const char* name, const std::map<std::string, std::string>& entries) {
        out << "    local -A " << name << "=(\n";
        for (const auto& [key, value] : entries)
            out << "        [" << BashQuoted(key) << "]=" << BashQuoted(value) << '\n';
        out << "    )\n";
    };
    out << "# bash completion for velmora-cli: commands, options and their values, file arguments.\n"
           "# Written by velmora-cli-docs from the program's own command line.\n"
           "_velmora_cli()\n{\n";
    table("options", options);
    table("subcommands", subcommands);
    table("values", values);
    // The script first walks the earlier words to find the command path, skipping any option that
    // has a value entry together with its value. If the previous word is such an option, it
    // completes by kind. Otherwise it offers options, then subcommands, then file names.
    out << R"(    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} path=velmora-cli word i kind
    COMPREPLY=()
    # The command so far: known command words, skipping options and the values they take.
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ $word == -* ]]; then
            if [[ $word != *=* ]] && [[ -n ${values["$path|$word"]+x} || -n ${values["velmora-cli|$word"]+x} ]]; then
                ((i++))
            fi
            continue
        fi
        if [[ " ${subcommands[$path]-} " == *" $word "* ]]; then
            path="$path $word"
        fi
    done
    if ((COMP_CWORD > 1)) && [[ $prev == -* ]]; then
        kind=${values["$path|$prev"]-${values["velmora-cli|$prev"]-}}
        if [[ -n $kind ]]; then
            case $kind in
            @dir) compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -d -- "$cur")) ;;
            @none) ;;
            @file*)
                compopt -o filenames 2>/dev/null
                COMPREPLY=($(compgen -f -- "$cur") $(compgen -W "${kind#@file}" -- "$cur")) ;;
            *) COMPREPLY=($(compgen -W "$kind" -- "$cur")) ;;
            esac
            return 0
        fi
    fi
    if [[ $cur == -* ]]; then
        # --data-dir may follow the command too.
        local global=
        [[ $path != velmora-cli ]] && global=${options[velmora-cli]}
        COMPREPLY=($(compgen -W "${options[$path]-} $global" -- "$cur"))
    elif [[ -n ${subcommands[$path]-} ]]; then
        COMPREPLY=($(compgen -W "${subcommands[$path]}" -- "$cur"))
    else
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
    return 0
}
complete -F _velmora_cli velmora-cli
)";
}

} // namespace

int main(int argc, char** argv)
{
    // Exit code 2 matches the status the manual gives for command-line errors.
    if (argc != 4) {
        std::cerr << "usage: velmora-cli-docs VERSION MANUAL COMPLETION\n";
        return 2;
    }
    int status = 0;
    // The parser is only reached as the callback's argument, so both files are written inside the
    // callback.
    velmora::VisitCommandLine([&](const CLI::App& app) {
        // Binary mode keeps the newlines exactly as written; trunc replaces any earlier file.
        std::ofstream manual(argv[2], std::ios::binary | std::ios::trunc);
        WriteManual(manual, app, argv[1]);
        std::ofstream completion(argv[3], std::ios::binary | std::ios::trunc);
        WriteCompletion(completion, app);
        // A stream that failed to open is already in a failed state, so a file that could not be
        // created also makes flush fail and sets status 1.
        if (!manual.flush() || !completion.flush()) status = 1;
    });
    if (status) std::cerr << "velmora-cli-docs: cannot write " << argv[2] << " or " << argv[3] << '\n';
    return status;
}
