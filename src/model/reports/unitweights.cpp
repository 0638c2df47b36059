/*
 * Exports unit weights from the national table for the one country the user picks. The typed
 * answer is upper-cased and mapped to an output file name. The table's index is cleared so rows
 * are read in primary order, then put back. Rows are kept by the country mark in their food code,
 * and the kept rows plus the codes whose portion data differs from the first unit are written to
 * two files.
 */
#include "reports/unitweights.h"

#include <string>
#include <vector>

#include "base/text.h"
#include "platform/textfile.h"

namespace velmora {

void WriteUnitWeightList(Table& national, Prompts& prompts, const std::filesystem::path& folder)
{
    const std::optional<std::string> typed = prompts.input("Skapa viktfil", "Ange S, N eller D: ", "");
    if (!typed) return;
    const std::string answer = UpperCase(*typed);
    // Because the answer is upper-cased first, "s" works too; any answer other than S, N or D
    // yields no file name.
    const char* file = answer == "S" ? "svenskvikt.txt" : answer == "N" ? "norskvikt.txt" : answer == "D" ? "danskvikt.txt" : nullptr;
    if (!file) {
        prompts.inform("Ange S, N eller D.");
        return;
    }

    // In code order: the primary index, put back afterwards for the table's other users.
    const std::string index = national.IndexName();
    // The old index is restored straight after the read, before the early return on a read error,
    // so the table always gets it back.
    national.SetIndex("");
    std::vector<int> positions;
    // This order fixes the indices of f: f[0] is the code, f[2] and f[3] the portion size and
    // unit, f[10] and f[11] port1 and enhet1.
    for (const char* name : {"Kod", "Livsmedel", "Portionsstorlek", "Enhet", "port2", "enhet2", "port3", "enhet3", "port4",
                             "enhet4", "port1", "enhet1"}) {
        positions.push_back(national.FieldPosition(name));
    }
    std::vector<std::string> lines{"kod;livsnamn;SLV gram;SLV enhet;gram;enhet;gram;enhet;gram;enhet;;gram;enhet;"};
    std::vector<std::string> differences;
    const Status read = national.ReadFieldTexts(positions, [&](const std::vector<std::string>& f) {
        const std::string& code = f[0];
        const bool norwegian = ContainsText(code, "NOR");
        const bool danish = ContainsText(code, "DK");
        // Swedish rows are those whose code contains neither "NOR" nor "DK".
        const bool taken = answer == "N" ? norwegian : answer == "D" ? danish : !norwegian && !danish;
        if (!taken) return true;
        std::string line;
        // Only the first ten fields are written; port1 and enhet1 serve only the comparison below.
        for (std::size_t i = 0; i < 10; ++i) line += f[i] + ";";
        lines.push_back(std::move(line));
        if (f[2] != f[10] || f[3] != f[11]) differences.push_back(code);
        return true;
    });
    national.SetIndex(index);
    if (!read) {
        prompts.inform(read.message);
        return;
    }
    // The list is written first; if it fails, the difference file is not written at all.
    for (const auto& [name, content] : {std::pair{std::string(file), &lines}, std::pair{std::string("differensfil.txt"), &differences}}) {
        if (!WriteTextLines(folder / name, *content)) {
            prompts.inform("Kan ej skriva filen " + (folder / name).string());
            return;
        }
    }
    // One is subtracted for the heading line.
    prompts.inform("Antal artiklar = " + std::to_string(lines.size() - 1));
    prompts.inform("Antal artiklar där slvport och port1 är olika = " + std::to_string(differences.size()));
}

}  // namespace velmora
