#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/foodtables.h"
#include "core/nutrients.h"

namespace velmora {

inline constexpr int kDays = 21;
inline constexpr int kMeals = 9;
inline constexpr int kRowsPerMeal = 200;  // rows 1..199 hold foods; row 0 is never used
inline constexpr int kLastRow = 199;
inline constexpr std::size_t kMealRowImageSize = 612;

// One row of a meal. Strings are UTF-8 and kept within their capacities (in characters).
struct MealRow {
    // What the totals read comes first, together: a full calculation has 37,611 rows.
    std::string code = "0";  // 81; "0" = empty row, a code containing ":" = text row
    float grams = 0;
    float pricePerKg = 0;
    std::int32_t timeSlot = 96;
    NutrientVector nutrients{};
    std::string name;        // 80
    std::string unit;        // 16
    float unitWeight = 0;
    std::array<ExtraUnit, 4> extraUnits{};
    float wastePercent = 0;
    std::string note;        // 20
    std::string timeText;    // 5

    bool IsEmpty() const { return code == "0"; }
    bool IsUsed() const { return code != "0"; }
    bool IsTextRow() const { return code.find(':') != std::string::npos; }
    void Clear();
};

using MealRowImage = std::array<std::uint8_t, kMealRowImageSize>;

// The 612-byte little-endian record that the meal file stores a row as. Strings are Windows-1252
// with a length byte; a length beyond the capacity in a read image is cut to the capacity.
MealRowImage ToImage(const MealRow& row);
MealRow FromImage(std::span<const std::uint8_t, kMealRowImageSize> image);

using Meal = std::array<MealRow, kRowsPerMeal>;

// The rows of 21 days of 9 meals. A meal's rows are made the first time one of them is handed out
// to be changed; until then the meal reads as empty, so that a calculation takes memory only for
// the meals it has used.
class Days {
public:
    const Meal& View(int day, int meal) const
    {
        const Meal* rows = Find(day, meal);
        return rows ? *rows : EmptyMeal();
    }
    const Meal* Find(int day, int meal) const
    {
        return m_meals[static_cast<std::size_t>(day)][static_cast<std::size_t>(meal)].get();
    }
    Meal* Find(int day, int meal)
    {
        return m_meals[static_cast<std::size_t>(day)][static_cast<std::size_t>(meal)].get();
    }
    Meal& Rows(int day, int meal)
    {
        auto& rows = m_meals[static_cast<std::size_t>(day)][static_cast<std::size_t>(meal)];
        if (!rows) rows = Make();
        return *rows;
    }
    // The meal reads as empty again. Its rows up to `written` may hold foods; they are kept aside
    // and emptied when a meal is next made, so that a calculation read after a cleared one fills
    // rows that were emptied just before, not all emptied in a pass of their own.
    void Retire(int day, int meal, int written);
    // The rows of a meal that was never made, all empty.
    static const Meal& EmptyMeal();
    std::size_t MadeMeals() const;

private:
    std::unique_ptr<Meal> Make();

    std::array<std::array<std::unique_ptr<Meal>, kMeals>, kDays> m_meals;
    struct Spare {
        std::unique_ptr<Meal> rows;
        int written = 0;
    };
    std::vector<Spare> m_spare;
};

// The calculation: 21 days of 9 meals of 199 rows, and what belongs to it beside the rows.
struct DietCalculation {
    std::unique_ptr<Days> days = std::make_unique<Days>();
    bool wholeDay = false;
    std::string fileText;
    std::array<std::string, kDays> dayNames;
    bool dayNamesEdited = false;
    std::array<bool, kDays> dayIncluded{};

    DietCalculation();
    // Rows are changed through Row and MealRows (or ClearRows, or RowsReplaced after days
    // was swapped or written past them): they keep the bound that LastUsedRow starts from.
    MealRow& Row(int day, int meal, int row)
    {
        Widen(day, meal, row);
        return days->Rows(day, meal)[static_cast<std::size_t>(row)];
    }
    const MealRow& Row(int day, int meal, int row) const
    {
        return days->View(day, meal)[static_cast<std::size_t>(row)];
    }
    Meal& MealRows(int day, int meal)
    {
        Widen(day, meal, kLastRow);
        return days->Rows(day, meal);
    }
    const Meal& MealView(int day, int meal) const { return days->View(day, meal); }
    void RowsReplaced();
    // The meal's last used row 1..199, 0 when it has none. Rows after it are empty, so the totals
    // and the writers need not look at them.
    int LastUsedRow(int day, int meal) const;
    // The first row 1..199 with code "0"; 199 when the meal is full.
    int FirstEmptyRow(int day, int meal) const;
    void ClearRows();
    void ResetDayNames();

private:
    using Bounds = std::array<std::array<std::uint8_t, kMeals>, kDays>;
    void Widen(int day, int meal, int row)
    {
        const auto d = static_cast<std::size_t>(day), m = static_cast<std::size_t>(meal);
        if (row > m_usedBound[d][m]) m_usedBound[d][m] = static_cast<std::uint8_t>(row);
        if (row > m_touchedBound[d][m]) m_touchedBound[d][m] = static_cast<std::uint8_t>(row);
    }

    // No row after a meal's used bound is used, and none after its touched bound was changed since
    // the rows were cleared. Handing out a row raises both; LastUsedRow lowers the used bound to the
    // last used row (one look at each empty row once), ClearRows has up to the touched one emptied.
    mutable Bounds m_usedBound{};
    Bounds m_touchedBound{};
};

// Rows kept apart from the workspace (the undo snapshot, the clipboards): of each meal its rows 1 up
// to its last used one, so that an almost empty calculation takes almost no memory.
using KeptMeal = std::vector<MealRow>;
using KeptDay = std::array<KeptMeal, kMeals>;
struct KeptRows {
    std::array<KeptDay, kDays> days;
};

KeptMeal KeepMeal(const DietCalculation& calculation, int day, int meal);
void KeepMeal(const DietCalculation& calculation, int day, int meal, KeptMeal& into);
// The meal becomes the kept rows; its rows after them are emptied.
void PutMeal(const KeptMeal& rows, DietCalculation& calculation, int day, int meal);
void KeepRows(const DietCalculation& calculation, KeptRows& into);
void PutRows(const KeptRows& rows, DietCalculation& calculation);

// Makes the row a text row of `text` (which holds a colon). Cut to the code's capacity, it keeps a
// colon at its end, or it would be taken for a food code.
void MakeTextRow(MealRow& row, std::string_view text);

// Fills a row from a food record: one unit's grams, the table's units, price, note and nutrients.
void FillRowFromFood(MealRow& row, const FoodRecord& food);

}  // namespace velmora
