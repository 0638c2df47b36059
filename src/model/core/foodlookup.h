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
    // A code line of a file: its code (an article number translated) into `code`, and the food of
    // that code as Find finds it.
    virtual const FoundFood* FindCodeLine(std::string_view line, std::span<const FoodSource> order, std::string& code)
    {
        code = TranslateArticleNumber(line);
        return Find(code, order);
    }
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
    // Its index points into its own maps.
    MemoryFoodLookup(const MemoryFoodLookup&) = delete;
    MemoryFoodLookup& operator=(const MemoryFoodLookup&) = delete;
    const FoundFood* Find(std::string_view code, std::span<const FoodSource> order) override;
    std::string TranslateArticleNumber(std::string_view text) override;
    // One look for both, as a file holds codes far more often than article numbers.
    const FoundFood* FindCodeLine(std::string_view line, std::span<const FoodSource> order, std::string& code) override;
    // Its answers only read what it made.
    bool AnswersFromManyThreads() const override { return true; }
    std::size_t FoodCount() const;

private:
    // Looked up by a view of the line it was read from, without a copy.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    template <typename Value>
    using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

    // What a text of a file stands for: the food of every table that holds it as a code, so that
    // a search in any order hashes once, and the code it translates to as an article number.
    struct CodeEntry {
        std::array<const FoundFood*, kFoodSourceCount> foods{};
        const std::string* article = nullptr;
    };
    static const FoundFood* FirstIn(const CodeEntry& entry, std::span<const FoodSource> order);

    std::array<TextMap<FoundFood>, kFoodSourceCount> m_foods;
    TextMap<std::string> m_articles;
    TextMap<CodeEntry> m_byCode;
};

}  // namespace velmora
