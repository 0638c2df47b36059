/*
 * Moves the units and weights of a national food between the table and a two-column grid. A fixed
 * list ties each grid row's label to the fields it reads and writes. Reading fills column 1 from
 * the first field of each row. Saving checks the value against every field of its row before
 * writing it to all of them in one Edit and Post.
 */
#include "foodtables/standardweights.h"

#include <vector>

#include "foodtables/tablerows.h"

namespace velmora {
namespace {

struct WeightRow {
    const char* label;
    std::vector<const char*> fields;  // the first is the one shown
};

// Entry 0 has no label and no fields because grid row 0 holds code and name. Rows naming two
// fields get the same value in both on save, but only the first is read back.
const std::array<WeightRow, 10>& WeightRows()
{
    static const std::array<WeightRow, 10> rows{{
        {"", {}},
        {"Enhet1", {"Enhet", "enhet1"}},
        {"Gram1", {"Portionsstorlek", "port1"}},
        {"Enhet2", {"enhet2"}},
        {"Gram2", {"port2"}},
        {"Enhet3", {"enhet3"}},
        {"Gram3", {"port3"}},
        {"Enhet4", {"enhet4"}},
        {"Gram4", {"port4"}},
        {"Avfall %", {"Avfall _%_"}},
    }};
    return rows;
}

}  // namespace

WeightGrid EmptyWeightGrid()
{
    WeightGrid grid;  // every cell an empty string
    // Starting at 1 leaves row 0 empty, and only rows 1 to 9 get a label; the spare rows 10 and 11
    // stay empty.
    for (std::size_t row = 1; row < WeightRows().size(); ++row) grid[row][0] = WeightRows()[row].label;
    return grid;
}

std::optional<WeightGrid> ReadStandardWeights(Table& national, std::string_view code)
{
    national.SetIndex("");
    if (!national.FindKey(code)) return std::nullopt;
    WeightGrid grid = EmptyWeightGrid();
    grid[0][0] = national.FieldText("Kod");
    grid[0][1] = national.FieldText("Livsmedel");
    for (std::size_t row = 1; row < WeightRows().size(); ++row) grid[row][1] = national.FieldText(WeightRows()[row].fields[0]);
    return grid;
}

void CopyWholeWeightGrid(const WeightGrid& from, WeightGrid& to) { to = from; }

void CopyWeights(const WeightGrid& from, WeightGrid& to)
{
    // The target's row 0 and column 0 are kept. Since from.size() is twelve, the spare rows'
    // values are copied too.
    for (std::size_t row = 1; row < from.size(); ++row) to[row][1] = from[row][1];
}

Status SaveStandardWeights(Table& national, const WeightGrid& grid)
{
    const TableDef& def = national.Def();
    // Every value is checked against every field it will go into before the food is looked up or
    // edited, so a bad number leaves the table untouched. The error names the row, e.g. "Gram1: "
    // and the field's message.
    for (std::size_t row = 1; row < WeightRows().size(); ++row) {
        for (const char* field : WeightRows()[row].fields) {
            if (Status status = CheckFieldText(def, def.FieldPosition(field), grid[row][1]); !status) {
                return Status::Error(std::string(WeightRows()[row].label) + ": " + status.message);
            }
        }
    }
    national.SetIndex("");
    // An empty code is refused before FindKey is tried.
    if (grid[0][0].empty() || !national.FindKey(grid[0][0])) return Status::Error("Kan inte spara.");
    national.Edit();
    for (std::size_t row = 1; row < WeightRows().size(); ++row) {
        const std::string& value = grid[row][1];
        for (const char* field : WeightRows()[row].fields) {
            // Each value was already accepted by CheckFieldText for each of these fields in the
            // loop above.
            SetFieldFromText(national, def.FieldPosition(field), value);
        }
    }
    // A failed Post cancels the edit so the record is not left in edit mode.
    if (Status status = national.Post(); !status) {
        national.Cancel();
        return status;
    }
    return Status::Ok();
}

std::string SavedWeightsText(const WeightGrid& grid) { return grid[0][0] + "   " + grid[0][1] + "  sparad"; }

}  // namespace velmora
