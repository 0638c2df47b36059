#pragma once

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/foodtables.h"

namespace velmora {

struct FoundFood {
    FoodSource source = FoodSource::Nalvex100;
    FoodRecord food;
};

// Where the readers of calculation files find foods by code.
class FoodLookup {
public:
    virtual ~FoodLookup() = default;
    // The food of the first table of the order that holds the code; nullptr when none does.
    virtual const FoundFood* Find(std::string_view code, std::span<const FoodSource> order) = 0;
    // A wholesaler's article number of the national table becomes that food's code; any other
    // text comes back unchanged.
    virtual std::string TranslateArticleNumber(std::string_view text) = 0;
    // True when several threads may ask at once.
    virtual bool AnswersFromManyThreads() const { return false; }
};

// Asks the open tables and remembers each answer: a file names the same food many times. Meant
// for one read; the tables may change between reads.
class TableFoodLookup final : public FoodLookup {
public:
    explicit TableFoodLookup(FoodTables& tables) : m_tables(tables) {}
    const FoundFood* Find(std::string_view code, std::span<const FoodSource> order) override;
    std::string TranslateArticleNumber(std::string_view text) override;

private:
    FoodTables& m_tables;
    std::map<std::string, std::optional<FoundFood>, std::less<>> m_found;
    std::map<std::string, std::string, std::less<>> m_articles;
};

// Every food of the five tables read into memory once, for runs that read many files. Answers as
// the tables did when it was made.
class MemoryFoodLookup final : public FoodLookup {
public:
    explicit MemoryFoodLookup(FoodTables& tables);
    const FoundFood* Find(std::string_view code, std::span<const FoodSource> order) override;
    std::string TranslateArticleNumber(std::string_view text) override;
    // Its answers only read what it made.
    bool AnswersFromManyThreads() const override { return true; }
    std::size_t FoodCount() const;

private:
    std::array<std::unordered_map<std::string, FoundFood>, kFoodSourceCount> m_foods;
    std::unordered_map<std::string, std::string> m_articles;
};

}  // namespace velmora
