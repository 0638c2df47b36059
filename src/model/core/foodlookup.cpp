/*
 * Two food lookups behind one interface. The table lookup asks the open tables per request and
 * caches every answer, misses included, so a repeated code costs one table search. The memory
 * lookup reads all five tables at construction into per-table maps, then builds one index from
 * each text to the food it names in every table and to the code it stands for as an article
 * number; later calls only read these maps.
 */
#include "core/foodlookup.h"

namespace velmora {
namespace {

// The search orders differ in their tables only; the key tells them apart in one cache.
std::string CacheKey(std::string_view code, std::span<const FoodSource> order)
{
    std::string key;
    key.reserve(order.size() + 1 + code.size());
    // Each table adds its enum digit: kAddOrder and code "X" give "0234|X".
    for (FoodSource source : order) key += static_cast<char>('0' + static_cast<int>(source));
    key += '|';
    key += code;
    return key;
}

}  // namespace

const FoundFood* TableFoodLookup::Find(std::string_view code, std::span<const FoodSource> order)
{
    std::string key = CacheKey(code, order);
    auto it = m_found.find(key);
    if (it == m_found.end()) {
        std::optional<FoundFood> found;
        // FindFood leaves the table on the found record, so ReadFoodRecord must follow it
        // directly; a miss stores an empty optional.
        if (auto source = FindFood(m_tables, code, order)) found = FoundFood{*source, ReadFoodRecord(m_tables[*source])};
        it = m_found.emplace(std::move(key), std::move(found)).first;
    }
    // Map nodes do not move, so the returned pointer stays valid while the lookup lives.
    return it->second ? &*it->second : nullptr;
}

std::string TableFoodLookup::TranslateArticleNumber(std::string_view text)
{
    auto it = m_articles.find(text);
    if (it == m_articles.end()) {
        it = m_articles.emplace(std::string(text), velmora::TranslateArticleNumber(m_tables, text)).first;
    }
    return it->second;
}

MemoryFoodLookup::MemoryFoodLookup(FoodTables& tables)
{
    constexpr int kCode = 0;
    for (int i = 0; i < kFoodSourceCount; ++i) {
        const auto source = static_cast<FoodSource>(i);
        Table& table = tables[source];
        if (!table.IsOpen()) continue;
        auto& foods = m_foods[static_cast<std::size_t>(i)];
        table.SetIndex("");
        for (table.First(); !table.Eof(); table.Next()) {
            foods.emplace(table.FieldText(kCode), FoundFood{source, ReadFoodRecord(table)});
        }
        // Taken only after this table's map is complete; unordered_map keeps its elements in place
        // through later insertions, so the pointers stay valid.
        for (const auto& [code, found] : foods) m_byCode[code].foods[static_cast<std::size_t>(i)] = &found;
    }
    // Article numbers: the lookup in the table takes the first record that has one, so a number
    // held by several foods is asked of the table itself.
    Table& national = tables[FoodSource::Nalvex100];
    if (!national.IsOpen()) return;
    const int article = national.FieldPosition("Grossartnr");
    std::unordered_map<std::string, int> seen;
    for (national.First(); !national.Eof(); national.Next()) {
        std::string number = national.FieldText(article);
        if (!number.empty()) ++seen[number];
    }
    for (const auto& [number, count] : seen) {
        if (count == 1) continue;
        // Numbers held by several foods go in first; emplace never overwrites, so the per-record
        // pass below cannot replace them.
        m_articles.emplace(number, velmora::TranslateArticleNumber(tables, number));
    }
    for (national.First(); !national.Eof(); national.Next()) {
        std::string number = national.FieldText(article);
        if (!number.empty()) m_articles.emplace(std::move(number), national.FieldText(kCode));
    }
    national.SetIndex("");
    // A text that is both a code and an article number gets both in one entry; FindCodeLine then
    // prefers the article's code.
    for (const auto& [number, code] : m_articles) m_byCode[number].article = &code;
}

const FoundFood* MemoryFoodLookup::FirstIn(const CodeEntry& entry, std::span<const FoodSource> order)
{
    for (FoodSource source : order) {
        if (const FoundFood* found = entry.foods[static_cast<std::size_t>(source)]) return found;
    }
    return nullptr;
}

const FoundFood* MemoryFoodLookup::Find(std::string_view code, std::span<const FoodSource> order)
{
    const auto it = m_byCode.find(code);
    return it == m_byCode.end() ? nullptr : FirstIn(it->second, order);
}

const FoundFood* MemoryFoodLookup::FindCodeLine(std::string_view line, std::span<const FoodSource> order,
                                                std::string& code)
{
    const auto it = m_byCode.find(line);
    // As the base FindCodeLine does, an article number is translated before the search.
    if (it != m_byCode.end() && it->second.article) {
        code = *it->second.article;
        return Find(code, order);
    }
    code.assign(line);
    return it == m_byCode.end() ? nullptr : FirstIn(it->second, order);
}

std::string MemoryFoodLookup::TranslateArticleNumber(std::string_view text)
{
    // Empty text comes back empty, as the table version returns it unchanged.
    if (text.empty()) return {};
    auto it = m_articles.find(text);
    return it == m_articles.end() ? std::string(text) : it->second;
}

std::size_t MemoryFoodLookup::FoodCount() const
{
    // A code held by several tables counts once per table.
    std::size_t count = 0;
    for (const auto& foods : m_foods) count += foods.size();
    return count;
}

}  // namespace velmora
