/*
 * Reads one food record of any food table into a pair of text arrays, one row per field, and
 * writes back only the rows whose edited text differs from the shown text. Rows 0 to 4 map to
 * fixed header fields and the rest to nutrient fields in slot order. FoodEditFieldPosition is the
 * one mapping that both directions use. A write checks every changed cell, finds the record again,
 * edits and posts it, then rereads it so that shown matches the table once more.
 */
#include "foodtables/foodedit.h"

#include "base/numbers.h"
#include "base/text.h"
#include "foodtables/tablerows.h"

namespace velmora {
namespace {

// kPort1 and kUnit1 are the fields WriteFoodEdit keeps in step with kUnitWeight and kUnit.
constexpr int kName = 1, kUnitWeight = 2, kUnit = 3, kGroup = 4, kWaste = 13, kPort1 = 86, kUnit1 = 87;
constexpr int kFirstNutrientRow = 5;

bool SameNumber(const Table& table, int a, int b)
{
    // Two empty fields count as the same and one empty with one filled never does; otherwise the
    // values compare as float.
    if (table.FieldIsEmpty(a) || table.FieldIsEmpty(b)) return table.FieldIsEmpty(a) && table.FieldIsEmpty(b);
    return static_cast<float>(table.FieldFloat(a)) == static_cast<float>(table.FieldFloat(b));
}

std::string RowLabel(int row, const NutrientText& text) { return FoodEditLabels(text)[static_cast<std::size_t>(row)]; }

}  // namespace

FoodEditTexts FoodEditLabels(const NutrientText& text)
{
    FoodEditTexts labels{"Livsmedel", "Enhet", "g / Enhet", "Grupp", "Avfall %"};
    for (int slot = kFirstNutrientSlot; slot <= kLastNutrientSlot; ++slot) {
        labels[static_cast<std::size_t>(kFirstNutrientRow + SlotIndex(slot))] = text[slot].label;
    }
    return labels;
}

int FoodEditFieldPosition(int row)
{
    // Row 1 shows the unit and row 2 the grams per unit, the reverse of the field order, matching
    // the labels of FoodEditLabels.
    static constexpr std::array<int, 5> kFirst{kName, kUnit, kUnitWeight, kGroup, kWaste};
    if (row < 0 || row >= kFoodEditRows) return -1;
    if (row < kFirstNutrientRow) return kFirst[static_cast<std::size_t>(row)];
    // Row 5 gives field kFirstNutrientSlot - 1, so a nutrient's field position is its slot minus
    // 1; this is why EditOfRecord reads text[position + 1].
    return row - kFirstNutrientRow + kFirstNutrientSlot - 1;
}

int FoodEditRowOfField(int position)
{
    // A linear search over all rows; a position no row maps to gives -1.
    for (int row = 0; row < kFoodEditRows; ++row) {
        if (FoodEditFieldPosition(row) == position) return row;
    }
    return -1;
}

namespace {

// The current record of the table as the editor shows it.
FoodEdit EditOfRecord(const Table& table, FoodSource source, std::string_view code, const NutrientText& text)
{
    FoodEdit edit;
    edit.code = std::string(code);
    edit.source = source;
    edit.name = table.FieldText(kName);
    for (int row = 0; row < kFoodEditRows; ++row) {
        const int position = FoodEditFieldPosition(row);
        std::string& cell = edit.shown[static_cast<std::size_t>(row)];
        // Header rows and empty nutrient fields show the field's own text, so a missing value
        // shows empty.
        if (row < kFirstNutrientRow || table.FieldIsEmpty(position)) {
            cell = table.FieldText(position);
        } else {
            // If FormatFixed gave "0.1" for a stored 0.125, it would parse back unequal, and the
            // field's full text is shown instead.
            cell = FormatFixed(table.FieldFloat(position), 0, text[position + 1].decimals);
            // Fewer decimals than the table holds would write a rounded value back unasked: show all.
            if (ParseDecimal(cell) != static_cast<float>(table.FieldFloat(position))) cell = table.FieldText(position);
        }
    }
    // Because values start equal to shown, an untouched row is never written.
    edit.values = edit.shown;
    return edit;
}

}  // namespace

std::optional<FoodEdit> ReadFoodEdit(FoodTables& tables, std::string_view code, const NutrientText& text)
{
    std::optional<FoodSource> source = FindFood(tables, code, kAddOrder);
    if (!source) return std::nullopt;
    return EditOfRecord(tables[*source], *source, code, text);
}

std::optional<FoodEdit> ReadFoodEdit(FoodTables& tables, FoodSource source, std::string_view code,
                                     const NutrientText& text)
{
    const FoodSource order[] = {source};
    // An order of one source makes the search check this table alone.
    if (!FindFood(tables, code, order)) return std::nullopt;
    return EditOfRecord(tables[source], source, code, text);
}

bool SetFoodEditField(FoodEdit& edit, std::string_view fieldName, std::string_view value)
{
    // A field no editor row maps to gives a negative row, and nothing is set.
    const int row = FoodEditRowOfField(FoodTableDef(edit.source).FieldPosition(fieldName));
    if (row < 0) return false;
    edit.values[static_cast<std::size_t>(row)] = std::string(value);
    return true;
}

Status WriteFoodEdit(FoodTables& tables, FoodEdit& edit, const NutrientText& text)
{
    Table& table = tables[edit.source];
    const TableDef& def = table.Def();
    for (int row = 0; row < kFoodEditRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        // Every changed cell is checked before the record is touched, so one refused cell leaves
        // the whole food unchanged.
        if (edit.values[r] == edit.shown[r]) continue;
        if (Status status = CheckFieldText(def, FoodEditFieldPosition(row), edit.values[r]); !status) {
            return Status::Error(RowLabel(row, text) + ": " + status.message);
        }
    }
    // FindKey runs with the name index cleared; a food removed since it was read ends here with
    // nothing changed.
    table.SetIndex("");
    if (!table.FindKey(edit.code)) {
        return Status::Error("Livsmedel med nr " + edit.code + " finns inte längre i tabellen " + def.name +
                             ". Inget ändrades.");
    }
    // These are compared before any field is set, because the sets below change the very values
    // compared.
    const bool unitWeightInStep = SameNumber(table, kUnitWeight, kPort1);
    const bool unitInStep = table.FieldText(kUnit) == table.FieldText(kUnit1);
    table.Edit();
    bool changed = false;
    for (int row = 0; row < kFoodEditRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        if (edit.values[r] == edit.shown[r]) continue;
        const int position = FoodEditFieldPosition(row);
        std::string_view value = edit.values[r];
        // "-1" is how a missing value used to be shown; it stays missing.
        if (row >= kFirstNutrientRow && ParseDecimal(value) == kMissingValue && !value.empty()) value = {};
        auto set = [&](int field) { SetFieldFromText(table, field, value); };
        set(position);
        // The extra unit follows only when it matched before the edit. With grams per unit and
        // kPort1 both 100, editing the weight to 120 sets both to 120.
        if (position == kUnitWeight && unitWeightInStep) set(kPort1);
        if (position == kUnit && unitInStep) set(kUnit1);
        changed = true;
    }
    // With no field set there is nothing to post: the edit is cancelled and the call succeeds.
    if (!changed) {
        table.Cancel();
        return Status::Ok();
    }
    // A failed post is cancelled so the table leaves edit state, and the edit keeps its values for
    // another try.
    if (Status status = table.Post(); !status) {
        table.Cancel();
        return status;
    }
    // Rereading makes shown and values equal the stored record again, so a second write sends only
    // new changes.
    edit = EditOfRecord(table, edit.source, edit.code, text);
    return Status::Ok();
}

}  // namespace velmora
