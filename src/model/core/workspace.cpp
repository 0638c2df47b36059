/*
 * Holds the meal rows, their file image and the lazy row storage of a diet calculation. A MealRow
 * is written to and read from a fixed 612-byte image, each field at a fixed offset, through
 * PutString/PutNumber and GetString/GetNumber. Days makes a meal's 200 rows only when a row is
 * first handed out, and reuses retired meals from a spare list, emptying only the rows their
 * written bound covers. DietCalculation keeps a used bound and a touched bound for each meal, so
 * that LastUsedRow and ClearRows look only at rows that can hold foods. KeepMeal and PutMeal copy
 * a meal's used rows to and from vectors.
 */
#include "core/workspace.h"

#include <algorithm>
#include <cstring>

#include "base/text.h"
#include "platform/textfile.h"

namespace velmora {
namespace {

// A field is a length byte followed by up to `capacity` bytes, so it takes capacity + 1 bytes. For
// example, the code at 0 with capacity 81 fills bytes 0–81, and the name starts at 82. The resize
// keeps the byte count within capacity whatever the encoding returns, so no write runs into the
// next field.
void PutString(MealRowImage& image, std::size_t offset, std::size_t capacity, const std::string& text)
{
    std::string bytes = EncodeWindows1252(CutToCapacity(text, capacity));
    if (bytes.size() > capacity) bytes.resize(capacity);
    image[offset] = static_cast<std::uint8_t>(bytes.size());
    std::memcpy(image.data() + offset + 1, bytes.data(), bytes.size());
}

std::string GetString(std::span<const std::uint8_t, kMealRowImageSize> image, std::size_t offset, std::size_t capacity)
{
    // A length byte larger than the capacity is clamped, so the read never passes the field's
    // bytes.
    std::size_t length = std::min<std::size_t>(image[offset], capacity);
    return DecodeWindows1252(std::string_view(reinterpret_cast<const char*>(image.data() + offset + 1), length));
}

// Stores the 4-byte bit pattern least significant byte first, so the image is little-endian
// whatever the host's byte order. Only 4-byte types, such as float and int32, are accepted.
template <typename T>
void PutNumber(MealRowImage& image, std::size_t offset, T value)
{
    static_assert(sizeof(T) == 4);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    for (int i = 0; i < 4; ++i) image[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// The inverse of PutNumber. memcpy moves the bits into T without breaking the aliasing rules.
template <typename T>
T GetNumber(std::span<const std::uint8_t, kMealRowImageSize> image, std::size_t offset)
{
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(image[offset + static_cast<std::size_t>(i)]) << (8 * i);
    T value;
    std::memcpy(&value, &bits, 4);
    return value;
}

// The extra-unit fields repeat every 24 bytes: a 17-byte name, with its weight at +20. The first
// name fills 184–200, its weight 204–207, and the next name starts at 208.
constexpr std::size_t kExtraNameOffsets[4] = {184, 208, 232, 256};

}  // namespace

// Puts the row back in its empty state, with time slot 96, the "no time" slot. The code is
// reassigned only when it is not already "0".
void MealRow::Clear()
{
    // Called for every row of the workspace on each new calculation: no temporaries.
    if (code.size() != 1 || code[0] != '0') code.assign(1, '0');
    name.clear();
    unit.clear();
    unitWeight = 0;
    for (ExtraUnit& extra : extraUnits) {
        extra.name.clear();
        extra.weight = 0;
    }
    grams = 0;
    pricePerKg = 0;
    wastePercent = 0;
    note.clear();
    timeText.clear();
    timeSlot = 96;
    nutrients.fill(0.0f);
}

MealRowImage ToImage(const MealRow& row)
{
    // The image starts zeroed, so the bytes after each string's length and any gaps between fields
    // are zero.
    MealRowImage image{};
    PutString(image, 0, 81, row.code);
    PutString(image, 82, 80, row.name);
    PutString(image, 163, 16, row.unit);
    PutNumber(image, 180, row.unitWeight);
    for (std::size_t k = 0; k < 4; ++k) {
        PutString(image, kExtraNameOffsets[k], 16, row.extraUnits[k].name);
        PutNumber(image, kExtraNameOffsets[k] + 20, row.extraUnits[k].weight);
    }
    PutNumber(image, 280, row.grams);
    PutNumber(image, 284, row.pricePerKg);
    PutNumber(image, 288, row.wastePercent);
    PutString(image, 292, 20, row.note);
    PutString(image, 313, 5, row.timeText);
    PutNumber(image, 320, row.timeSlot);
    // The nutrients go from offset 324, 4 bytes each; the vector must end within the 612 bytes.
    for (std::size_t i = 0; i < row.nutrients.size(); ++i) PutNumber(image, 324 + 4 * i, row.nutrients[i]);
    return image;
}

MealRow FromImage(std::span<const std::uint8_t, kMealRowImageSize> image)
{
    MealRow row;
    row.code = GetString(image, 0, 81);
    row.name = GetString(image, 82, 80);
    row.unit = GetString(image, 163, 16);
    row.unitWeight = GetNumber<float>(image, 180);
    for (std::size_t k = 0; k < 4; ++k) {
        row.extraUnits[k].name = GetString(image, kExtraNameOffsets[k], 16);
        row.extraUnits[k].weight = GetNumber<float>(image, kExtraNameOffsets[k] + 20);
    }
    row.grams = GetNumber<float>(image, 280);
    row.pricePerKg = GetNumber<float>(image, 284);
    row.wastePercent = GetNumber<float>(image, 288);
    row.note = GetString(image, 292, 20);
    row.timeText = GetString(image, 313, 5);
    row.timeSlot = GetNumber<std::int32_t>(image, 320);
    // A slot outside the day would index past the quarter-hour totals.
    if (row.timeSlot < 0 || row.timeSlot > 96) row.timeSlot = 96;
    for (std::size_t i = 0; i < row.nutrients.size(); ++i) row.nutrients[i] = GetNumber<float>(image, 324 + 4 * i);
    return row;
}

DietCalculation::DietCalculation()
{
    // Every day starts included in the period figures.
    dayIncluded.fill(true);
    ResetDayNames();
}

const Meal& Days::EmptyMeal()
{
    static const Meal empty{};
    return empty;
}

// Counts meals whose rows have been made, live ones only; spares are not counted.
std::size_t Days::MadeMeals() const
{
    std::size_t made = 0;
    for (const auto& day : m_meals) {
        for (const auto& meal : day)
            made += meal ? 1 : 0;
    }
    return made;
}

// `written` is the meal's touched bound. The meal's rows move to the spare list, its slot becomes
// null, and it reads as empty through View.
void Days::Retire(int day, int meal, int written)
{
    auto& rows = m_meals[static_cast<std::size_t>(day)][static_cast<std::size_t>(meal)];
    if (!rows) return;
    // The meal stays made and only row 0 is reset, because no row above it was touched.
    if (written == 0) { // only row 0 can have been handed out
        (*rows)[0].Clear();
        return;
    }
    m_spare.push_back({std::move(rows), written});
}

// Takes the most recently retired spare first. Only rows 0..written are cleared, since rows above
// them have not changed since their last clear. The prefetch looks two rows ahead with write
// intent.
std::unique_ptr<Meal> Days::Make()
{
    if (m_spare.empty()) return std::make_unique<Meal>();
    Spare spare = std::move(m_spare.back());
    m_spare.pop_back();
    Meal& rows = *spare.rows;
    for (int r = 0; r <= spare.written; ++r) {
        // Set aside a while ago, the rows are no longer in the cache.
        if (r + 2 <= spare.written) {
            const char* ahead = reinterpret_cast<const char*>(&rows[static_cast<std::size_t>(r + 2)]);
            for (std::size_t at = 0; at < sizeof(MealRow); at += 64) __builtin_prefetch(ahead + at, 1);
        }
        rows[static_cast<std::size_t>(r)].Clear();
    }
    return std::move(spare.rows);
}

int DietCalculation::FirstEmptyRow(int day, int meal) const
{
    // Reads through View, so a meal never made yields row 1 without allocating. A full meal and a
    // meal whose only empty row is 199 both return 199.
    const Meal& rows = days->View(day, meal);
    for (int r = 1; r <= kLastRow; ++r) {
        if (rows[r].IsEmpty()) return r;
    }
    return kLastRow;
}

void DietCalculation::ClearRows()
{
    for (int d = 0; d < kDays; ++d) {
        for (int m = 0; m < kMeals; ++m) {
            // Passes the touched bound so that Make later clears only the rows that may hold
            // foods; both bounds then restart at 0.
            days->Retire(d, m, m_touchedBound[d][m]);
            m_usedBound[d][m] = 0;
            m_touchedBound[d][m] = 0;
        }
    }
}

void DietCalculation::RowsReplaced()
{
    // Setting both bounds to 199 makes the next LastUsedRow scan the whole meal and ClearRows
    // empty every row.
    for (auto& day : m_usedBound) day.fill(kLastRow);
    for (auto& day : m_touchedBound) day.fill(kLastRow);
}

// Walks down from the cached bound past empty rows and stores the result. For example, with the
// bound at 199 and the last food in row 12, the first call checks rows 199 down to 12, and later
// calls return 12 at once. A meal never made gives 0.
int DietCalculation::LastUsedRow(int day, int meal) const
{
    auto& bound = m_usedBound[static_cast<std::size_t>(day)][static_cast<std::size_t>(meal)];
    const Meal* rows = days->Find(day, meal);
    if (!rows) bound = 0;
    while (bound > 0 && (*rows)[bound].IsEmpty()) --bound;
    return bound;
}

void KeepMeal(const DietCalculation& calculation, int day, int meal, KeptMeal& into)
{
    const int last = calculation.LastUsedRow(day, meal);
    // Uses the const Row, so a meal never made points into EmptyMeal and nothing is allocated;
    // when last is 0 the copied range is empty.
    const MealRow* first = &calculation.Row(day, meal, 1);
    into.assign(first, first + last);
}

KeptMeal KeepMeal(const DietCalculation& calculation, int day, int meal)
{
    KeptMeal rows;
    KeepMeal(calculation, day, meal, rows);
    return rows;
}

void PutMeal(const KeptMeal& rows, DietCalculation& calculation, int day, int meal)
{
    // More than 199 kept rows are cut to 199.
    const int count = std::min(static_cast<int>(rows.size()), kLastRow);
    const int last = calculation.LastUsedRow(day, meal);
    // Row widens the bounds and makes the meal when needed, so putting no rows into an empty meal
    // makes nothing.
    for (int r = 1; r <= count; ++r) calculation.Row(day, meal, r) = rows[static_cast<std::size_t>(r - 1)];
    // Rows after the kept ones, up to the old last used row, are emptied so that no food from
    // before remains.
    for (int r = count + 1; r <= last; ++r) calculation.Row(day, meal, r).Clear();
}

void KeepRows(const DietCalculation& calculation, KeptRows& into)
{
    for (int d = 0; d < kDays; ++d) {
        for (int m = 0; m < kMeals; ++m) KeepMeal(calculation, d, m, into.days[d][m]);
    }
}

void PutRows(const KeptRows& rows, DietCalculation& calculation)
{
    for (int d = 0; d < kDays; ++d) {
        for (int m = 0; m < kMeals; ++m) PutMeal(rows.days[d][m], calculation, d, m);
    }
}

void DietCalculation::ResetDayNames()
{
    // Gives "Dag 1" to "Dag 21".
    for (int d = 0; d < kDays; ++d) dayNames[d] = "Dag " + std::to_string(d + 1);
}

// First tries the whole 81-character capacity. If the cut has removed every colon, the text is cut
// to 80 and a colon is added, giving 81 characters that still read as a text row.
void MakeTextRow(MealRow& row, std::string_view text)
{
    row.Clear();
    AssignShort(row.code, text, 81);
    if (!row.IsTextRow()) {
        AssignShort(row.code, text, 80);
        row.code += ':';
    }
    AssignShort(row.name, text, 80);
}

void FillRowFromFood(MealRow& row, const FoodRecord& food)
{
    // Grams are set to one unit's weight; timeSlot and timeText are left as they were, so the row
    // keeps its time.
    AssignShort(row.code, food.code, 81);
    AssignShort(row.name, food.name, 80);
    AssignShort(row.unit, food.unit, 16);
    row.unitWeight = food.unitWeight;
    row.grams = food.unitWeight;
    row.pricePerKg = food.pricePerKg;
    row.extraUnits = food.extraUnits;
    row.wastePercent = food.wastePercent;
    AssignShort(row.note, food.note, 20);
    row.nutrients = food.nutrients;
}

}  // namespace velmora
