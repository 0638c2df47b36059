/*
 * Reads and writes records of the two recipe registers through the table layer. ReadRecipeRecord
 * copies the current record's fields, FindRecipe first moves the cursor to a title,
 * ReadRecipeHeaders walks every record once for the header lists, and WriteRecipeRecord checks the
 * portions text before editing or appending, then posts.
 */
#include "recipes/recipestore.h"

#include "base/text.h"
#include "core/recipetables.h"
#include "recipes/portions.h"

namespace velmora {

const TableDef& RecipeTableDef(RecipeRegister reg)
{
    return reg == RecipeRegister::Own ? OwnRecipeTableDef() : GeneralRecipeTableDef();
}

Status OpenRecipeTable(Database& db, RecipeRegister reg, Table& table)
{
    return table.Open(db, RecipeTableDef(reg));
}

RecipeRecord ReadRecipeRecord(const Table& table)
{
    RecipeRecord record;
    record.title = table.FieldText("Rubrik");
    record.group1 = table.FieldText("Grupp1");
    record.group2 = table.FieldText("Grupp2");
    record.ingredients = table.FieldText("kodgram");
    record.method = table.FieldText("Beskrivning");
    record.portions = table.FieldText("GrundPort");
    record.extra1 = table.FieldText("Reserv1");
    record.extra2 = table.FieldText("Reserv2");
    return record;
}

bool FindRecipe(Table& table, std::string_view title, RecipeRecord& out)
{
    // A closed table or an empty title finds nothing.
    if (!table.IsOpen() || title.empty()) return false;
    table.SetIndex("");
    // A longer title is cut as it was when stored, so it still matches its record.
    if (!table.FindKey(CutToCapacity(title, 100))) return false;
    out = ReadRecipeRecord(table);
    return true;
}

Status ReadRecipeHeaders(const Table& table, std::size_t capacity, std::vector<RecipeHeader>& headers,
                         std::size_t& total)
{
    headers.clear();
    total = 0;
    const std::vector<int> fields{table.FieldPosition("Rubrik"), table.FieldPosition("Grupp1"),
                                  table.FieldPosition("Grupp2"), table.FieldPosition("GrundPort")};
    std::vector<RecipeHeader> all;
    Status status = table.ReadFieldTexts(fields, [&](const std::vector<std::string>& texts) {
        // Texts arrive in the order of fields: title, group 1, group 2, portions.
        all.push_back({texts[0], texts[1], texts[2], texts[3]});
        return true;
    });
    if (!status) return status;
    // Sorting before the cut keeps the first headers by title, not by table order; total counts
    // every record.
    SortRecipeHeaders(all);
    total = all.size();
    if (all.size() > capacity) all.resize(capacity);
    headers = std::move(all);
    return Status::Ok();
}

Status WriteRecipeRecord(Table& table, const RecipeRecord& record, bool replace, bool keepExtras)
{
    auto portions = ParseBasePortionsField(record.portions);
    // Checked before Edit or Append, so a refused text such as '2.5' leaves the table untouched; '
    // 4 ' stores 4 and '' an empty field.
    if (!portions) return Status::Error("Antalet portioner måste vara ett heltal.");
    if (replace) {
        table.Edit();
        // Returns before any field is set when the record could not be put into editing.
        if (!table.Editing()) return Status::Error("Receptet " + record.title + " kan inte ersättas.");
    } else {
        table.Append();
    }
    // Empty fields are stored empty, so that "nothing" and a blank text stay apart.
    auto put = [&table](std::string_view field, std::string_view text) {
        if (text.empty())
            table.SetFieldEmpty(table.FieldPosition(field));
        else
            table.SetFieldText(field, text);
    };
    put("Rubrik", record.title);
    put("Grupp1", record.group1);
    put("Grupp2", record.group2);
    put("kodgram", record.ingredients);
    put("Beskrivning", record.method);
    const int portionField = table.FieldPosition("GrundPort");
    if (*portions)
        table.SetFieldInt(portionField, **portions);
    else
        table.SetFieldEmpty(portionField);
    // A register without extra lines never writes them: a replaced record keeps what it had.
    if (keepExtras || !replace) {
        // A new general-register record gets empty extra lines.
        put("Reserv1", keepExtras ? record.extra1 : std::string());
        put("Reserv2", keepExtras ? record.extra2 : std::string());
    }
    return table.Post();
}

} // namespace velmora
