/*
 * Defines the record layout shared by the five food tables and the two norm tables, opens the food
 * tables as one set, and finds and reads foods. FindFood positions a table on a record and
 * ReadFoodRecord reads that current record by fixed field positions, so the two run in that order
 * with no move between. Article numbers are translated through an extra index of the national
 * table only.
 */
#include "core/foodtables.h"

#include "base/numbers.h"
#include "base/text.h"
#include "core/recipetables.h"

namespace velmora {
namespace {

TableDef MakeRecordLayout(std::string name, bool secondNaming, bool wideUnits, int codeCapacity, bool isNorm)
{
    TableDef def;
    def.name = std::move(name);
    auto text = [&](std::string field, int capacity) { def.fields.push_back({std::move(field), FieldType::Text, capacity}); };
    auto real = [&](std::string field) { def.fields.push_back({std::move(field), FieldType::Real, 0}); };
    // Norm tables swap the first two fields but keep every position, so the later fields line up
    // with the food tables.
    if (isNorm) {
        def.fields.push_back({"Nr", FieldType::Integer, 0});
        text("Norm", 100);
    } else {
        text("Kod", codeCapacity);
        text("Livsmedel", 100);
    }
    real("Portionsstorlek");
    text("Enhet", 10);
    text("Grupp1", 30);
    text("Grupp2", 30);
    text("kgpris", 10);
    text("Datum", 10);
    text("Grossist", 12);
    text("Grossartnr", 20);
    text("ean", 20);
    text("Res1", 20);
    text("Res2", 20);
    // Positions so far: Kod 0, Livsmedel 1, Portionsstorlek 2, Enhet 3, kgpris 6, Grossartnr 9,
    // Avfall _%_ 13; the nutrients start at 14.
    real("Avfall _%_");
    for (int slot = kFirstNutrientSlot; slot <= kLastNutrientSlot; ++slot) {
        real(std::string(secondNaming ? NutrientFieldNameSecondNaming(slot) : NutrientFieldName(slot)));
    }
    const int unitCapacity = wideUnits ? 16 : 10;
    // Each extra unit is a weight field followed by its name field, the pair order ReadFoodRecord
    // relies on.
    for (int k = 1; k <= 4; ++k) {
        real("port" + std::to_string(k));
        text("enhet" + std::to_string(k), unitCapacity);
    }
    text("extrastring", 20);
    text("www", 60);

    if (isNorm) {
        def.indexes.push_back({"", "Nr", true});
    } else {
        def.indexes.push_back({"", "Kod", true});
        def.indexes.push_back({"livsmedel", "Livsmedel", false});
    }
    return def;
}

std::array<TableDef, kFoodSourceCount> MakeFoodDefs()
{
    // The order must match FoodSource, since FoodTableDef indexes this array by the enum's value.
    std::array<TableDef, kFoodSourceCount> defs{
        MakeRecordLayout("nalvex100", false, false, 12, false),
        MakeRecordLayout("nalvex2005", false, false, 12, false),
        MakeRecordLayout("fabrikant", true, true, 12, false),
        MakeRecordLayout("egna", false, true, 12, false),
        MakeRecordLayout("dabas", true, true, 24, false),
    };
    // Only the national table gets the article-number index that TranslateArticleNumber switches
    // to.
    defs[0].indexes.push_back({"grossartnr", "Grossartnr", false});
    return defs;
}

}  // namespace

std::string_view FoodSourceTable(FoodSource source) { return FoodTableDef(source).name; }

const TableDef& FoodTableDef(FoodSource source)
{
    static const std::array<TableDef, kFoodSourceCount> defs = MakeFoodDefs();
    return defs[static_cast<std::size_t>(source)];
}

const TableDef& NormTableDef(std::string_view tableName)
{
    static const TableDef normer = MakeRecordLayout("normer", false, false, 0, true);
    static const TableDef perKg = MakeRecordLayout("normkroppsvikt", false, false, 0, true);
    // Any name other than "normkroppsvikt", in any letter case, gets the "normer" layout.
    return EqualsIgnoreCase(tableName, "normkroppsvikt") ? perKg : normer;
}

std::vector<const TableDef*> ShippedTableDefs()
{
    std::vector<const TableDef*> defs;
    for (int i = 0; i < kFoodSourceCount; ++i) defs.push_back(&FoodTableDef(static_cast<FoodSource>(i)));
    defs.push_back(&NormTableDef("normer"));
    defs.push_back(&NormTableDef("normkroppsvikt"));
    defs.push_back(&OwnRecipeTableDef());
    defs.push_back(&GeneralRecipeTableDef());
    return defs;
}

Status FoodTables::Open(Database& db)
{
    // Closing first lets Open be called again on an open set.
    Close();
    for (int i = 0; i < kFoodSourceCount; ++i) {
        auto source = static_cast<FoodSource>(i);
        if (Status status = m_tables[static_cast<std::size_t>(i)].Open(db, FoodTableDef(source)); !status) {
            // A failure closes the tables already opened, so the set is open whole or not at all.
            Close();
            return status;
        }
    }
    m_open = true;
    return Status::Ok();
}

void FoodTables::Close()
{
    for (Table& table : m_tables) table.Close();
    m_open = false;
}

Status OpenFoodTables(Database& db, FoodTables& tables) { return tables.Open(db); }

std::optional<FoodSource> FindFood(FoodTables& tables, std::string_view code, std::span<const FoodSource> order)
{
    for (FoodSource source : order) {
        Table& table = tables[source];
        if (!table.IsOpen()) continue;
        // The code is the key of the primary index, so each table is switched to it before the
        // search; closed tables are skipped.
        table.SetIndex("");
        if (table.FindKey(code)) return source;
    }
    return std::nullopt;
}

std::string TranslateArticleNumber(FoodTables& tables, std::string_view text)
{
    Table& national = tables[FoodSource::Nalvex100];
    if (!national.IsOpen() || text.empty()) return std::string(text);
    std::string result(text);
    // Without the index or a matching record the text stays as it was; the primary index is
    // restored either way.
    if (national.SetIndex("grossartnr") && national.FindKey(text)) result = national.FieldText("kod");
    national.SetIndex("");
    return result;
}

FoodRecord ReadFoodRecord(const Table& table)
{
    // Fixed positions of the shared record layout.
    constexpr int kCode = 0, kName = 1, kUnitWeight = 2, kUnit = 3, kPrice = 6, kWaste = 13, kFirstExtra = 86,
                  kNote = 94, kWww = 95;
    FoodRecord food;
    AssignShort(food.code, table.FieldText(kCode), 81);
    AssignShort(food.name, table.FieldText(kName), 80);
    AssignShort(food.unit, table.FieldText(kUnit), 16);
    food.unitWeight = ParseDecimal(table.FieldText(kUnitWeight));
    food.pricePerKg = ParseDecimal(table.FieldText(kPrice));
    // With 14 fields before the nutrients, kFirstExtra at 86 holds only while the nutrient slots
    // add 72 fields; extra unit k reads its weight at 86 + 2k and its name one after, so k = 3
    // gives 92 and 93.
    for (int k = 0; k < 4; ++k) {
        ExtraUnit& extra = food.extraUnits[static_cast<std::size_t>(k)];
        AssignShort(extra.name, table.FieldText(kFirstExtra + 2 * k + 1), 16);
        extra.weight = ParseDecimal(table.FieldText(kFirstExtra + 2 * k));
    }
    food.wastePercent = ParseDecimal(table.FieldText(kWaste));
    AssignShort(food.note, table.FieldText(kNote), 20);
    food.www = table.FieldText(kWww);
    for (int slot = kFirstNutrientSlot; slot <= kLastNutrientSlot; ++slot) {
        const int position = SlotFieldPosition(slot);
        // An empty field becomes kMissingValue, so a stored zero stays a real zero.
        food.nutrients[static_cast<std::size_t>(SlotIndex(slot))] =
            table.FieldIsEmpty(position) ? kMissingValue : static_cast<float>(table.FieldFloat(position));
    }
    return food;
}

}  // namespace velmora
