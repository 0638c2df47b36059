/*
 * Gives the one table layout that both recipe registers share. MakeRecipeTable builds the fields
 * and indexes under the given table name. Each accessor builds its definition once, on its first
 * call, in a function-local static and returns a reference that stays valid for the rest of the
 * run.
 */
#include "core/recipetables.h"

namespace velmora {
namespace {

TableDef MakeRecipeTable(std::string name)
{
    TableDef def;
    def.name = std::move(name);
    def.fields = {
        {"Rubrik", FieldType::Text, 100},    {"Grupp1", FieldType::Text, 30},
        {"Grupp2", FieldType::Text, 30},     {"kodgram", FieldType::Memo, 0},
        {"Beskrivning", FieldType::Memo, 0}, {"GrundPort", FieldType::Integer, 0},
        {"Reserv1", FieldType::Text, 250},   {"Reserv2", FieldType::Text, 50},
        {"Reserv3", FieldType::Text, 20},    {"Pris", FieldType::Text, 10},
    };
    def.indexes = {
        {"", "Rubrik", true},
        {"Rubrikindex", "Rubrik", false},
        {"Grupp1index", "Grupp1", false},
        {"Grupp2index", "Grupp2", false},
    };
    return def;
}

} // namespace

const TableDef& OwnRecipeTableDef()
{
    // By the language's rule for static locals, this is initialised only once, even when first
    // called from several threads.
    static const TableDef def = MakeRecipeTable("recept");
    return def;
}

const TableDef& GeneralRecipeTableDef()
{
    static const TableDef def = MakeRecipeTable("recept2");
    return def;
}

} // namespace velmora
