/*
 * Reads and writes the lines of ".diet" calculation files, and of ".norm" files. ReadCalculation
 * uses IsOldFormat to pick one of two readers. Each reader fills rows of the calculation through
 * the food lookup, records any code no table holds in unknownFoods, and clears complete when the
 * lines run out. CalculationFileLines writes the current format back: a twelve-line header, a code
 * line and an amount line for each used row, a "*" line closing each meal, then the diabetes
 * lines. Both readers expect empty rows, so a reused CalculationFile needs Reset between reads.
 */
#include "core/calcfile.h"

#include <cmath>

#include "base/numbers.h"
#include "base/text.h"

namespace velmora {
namespace {

// Unit weights are written without decimals; a weight that is not whole keeps its decimals so that
// a file read back gives the same units.
std::string UnitWeightText(float weight)
{
    // A weight within 0.0001 of a whole number is written as that whole number, so 25.00003 comes
    // out without decimals while 12.5 keeps them.
    if (std::abs(weight - std::round(weight)) < 0.0001f) return FormatFixed(weight, 0, 0);
    return FloatText(weight);
}

std::string AmountLine(const MealRow& row)
{
    // The amount line is grams, "/", unit weight, "@", unit, and then "&" and the time only when a
    // time is set.
    std::string line = FormatFixed(row.grams, 0, 1) + "/" + UnitWeightText(row.unitWeight) + "@" + row.unit;
    if (!row.timeText.empty()) line += "&" + row.timeText;
    return line;
}

// Fills a row of the current format from its code, the food found for it and its amount line;
// false when the code names a food that no table holds (the row stays empty).
bool FillLoadedRow(MealRow& row, const std::string& code, const FoundFood* found, std::string_view amount)
{
    // Views into the line: a file has thousands of rows.
    std::string_view gramsText = amount, weightText, unitText, timeField;
    // "150/50@st&08:00" splits into grams "150", weight "50", unit "st" and time "08:00". Without
    // a slash the whole line is grams and the rest stays empty. Without an "@" everything after
    // the slash is the weight.
    if (auto slash = amount.find('/'); slash != std::string_view::npos) {
        gramsText = amount.substr(0, slash);
        std::string_view rest = amount.substr(slash + 1);
        auto at = rest.find('@');
        weightText = rest.substr(0, at);
        if (at != std::string_view::npos) {
            std::string_view unitAndTime = rest.substr(at + 1);
            auto amp = unitAndTime.find('&');
            unitText = unitAndTime.substr(0, amp);
            if (amp != std::string_view::npos) timeField = unitAndTime.substr(amp + 1);
        }
    }
    // Code "0" is an empty row. It returns true so it is not reported as unknown, and the row is
    // left as it is.
    if (code == "0") return true;
    const std::string timeText = CutToCapacity(timeField, 5);
    const int timeSlot = timeText.empty() ? kNoTimeSlot : ParseTimeSlot(timeText);

    // A code holding ':' is a text row, not a food. It needs no lookup and takes its amounts as
    // written.
    if (code.find(':') != std::string::npos) {
        MakeTextRow(row, code);
        AssignShort(row.unit, unitText, 16);
        row.unitWeight = ParseDecimal(weightText);
        row.grams = ParseDecimal(gramsText);
        row.timeText = timeText;
        row.timeSlot = timeSlot;
        return true;
    }
    // Returning false leaves the row untouched; the caller records the code in unknownFoods.
    if (!found) return false;
    const FoodRecord& food = found->food;
    // The rows read into are empty, as a rule.
    if (row.IsUsed()) row.Clear();
    AssignShort(row.code, food.code, 81);
    AssignShort(row.name, food.name, 80);
    // Only foods of the two national tables take the unit and unit weight from the file, falling
    // back to the table's when the field is empty. Foods from other tables always take the table's
    // unit, whatever the file says.
    const bool national = found->source == FoodSource::Nalvex100 || found->source == FoodSource::Nalvex2005;
    if (national) {
        AssignShort(row.unit, unitText.empty() ? food.unit : unitText, 16);
        row.unitWeight = weightText.empty() ? food.unitWeight : ParseDecimal(weightText);
        row.extraUnits = food.extraUnits;
    } else {
        AssignShort(row.unit, food.unit, 16);
        row.unitWeight = food.unitWeight;
    }
    row.grams = ParseDecimal(gramsText);
    row.timeText = timeText;
    row.timeSlot = timeSlot;
    row.pricePerKg = food.pricePerKg;
    row.nutrients = food.nutrients;
    return true;
}

// Every day, every meal, 30 rows, two lines each. A file of exactly this many lines that does not
// start with "199" is read as the old format.
constexpr std::size_t kOldFormatLines = std::size_t{kDays} * kMeals * 30 * 2;

}  // namespace

// Only rows up to each meal's last used row are visited, so the cost follows what the last read
// filled.
void CalculationFile::Reset()
{
    for (int d = 0; d < kDays; ++d) {
        for (int m = 0; m < kMeals; ++m) {
            for (int r = 1, last = calculation.LastUsedRow(d, m); r <= last; ++r) {
                MealRow& row = calculation.Row(d, m, r);
                if (row.IsUsed()) row.Clear();
            }
        }
    }
    calculation.wholeDay = false;
    saveDate.clear();
    diabetesLines.clear();
    unknownFoods.clear();
    oldFormat = false;
    complete = true;
}

bool IsOldFormat(const std::vector<std::string>& lines)
{
    if (lines.empty()) return false;
    // An old file starts with a row code, and code "0" (an empty row) reads as 0.
    if (ParseDecimal(lines[0]) == 0.0f) return true;
    // One that begins with a food code is told by its fixed length instead.
    return lines[0] != "199" && lines.size() == kOldFormatLines;
}

void ReadCurrentCalculation(const std::vector<std::string>& lines, FoodLookup& foods, CalculationFile& file)
{
    DietCalculation& calculation = file.calculation;
    // Under twelve lines the header is cut short. Only the whole-day flag is taken, if its line
    // exists, and no rows are read.
    if (lines.size() < 12) {
        if (lines.size() >= 3) calculation.wholeDay = lines[2] == "heldagsberakning";
        file.complete = false;
        return;
    }
    file.saveDate = lines[1];
    calculation.wholeDay = lines[2] == "heldagsberakning";

    int day = 0, meal = 0, row = 0;
    std::string code;
    for (std::size_t i = 12; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Glucose and insulin lines are kept and leave the meal count alone. Carbohydrate-ratio
        // lines are kept and also end a meal, like any other "*" line.
        if (!line.empty() && line[0] == '*') {
            const bool log = line.find("*glukos") != std::string::npos || line.find("*insulin") != std::string::npos;
            if (log || line.find("*kolhydratkvotmaltid") != std::string::npos ||
                line.find("*kolhkvot") != std::string::npos) {
                file.diabetesLines.push_back(line);
            }
            if (log) continue;
            // Every other "*" line ends the current meal; the numbers in it are not read.
            row = 0;
            if (++meal >= kMeals) {
                meal = 0;
                ++day;
            }
            continue;
        }
        // A code line and its amount line.
        if (i + 1 >= lines.size()) {
            file.complete = false;
            return;
        }
        const std::string& amount = lines[++i];
        // The row counts even when it is dropped, so a meal longer than kLastRow keeps dropping
        // until its "*" line.
        ++row;
        // Rows past the last of a meal, and meals past the last day, are dropped.
        if (day >= kDays || row > kLastRow) continue;
        // FindCodeLine writes the code it takes from the line into `code`, which is what gets
        // reported when nothing is found.
        const FoundFood* found = foods.FindCodeLine(line, kLoadOrder, code);
        if (!FillLoadedRow(calculation.Row(day, meal, row), code, found, amount)) {
            file.unknownFoods.push_back({day, meal, row, code});
        }
    }
}

void ReadOldCalculation(const std::vector<std::string>& lines, FoodLookup& foods, CalculationFile& file)
{
    // The old format is a fixed grid with no separators: 30 two-line slots per meal, read in day
    // and meal order.
    file.oldFormat = true;
    std::size_t i = 0;
    for (int d = 0; d < kDays; ++d) {
        for (int m = 0; m < kMeals; ++m) {
            for (int n = 1; n <= 30; ++n) {
                if (i + 1 >= lines.size()) {
                    file.complete = false;
                    return;
                }
                const std::string& code = lines[i++];
                const std::string& grams = lines[i++];
                if (code == "0") continue;
                const FoundFood* found = foods.Find(code, kOldFormatOrder);
                if (!found) {
                    file.unknownFoods.push_back({d, m, n, code});
                    continue;
                }
                const FoodRecord& food = found->food;
                MealRow& row = file.calculation.Row(d, m, n);
                if (row.IsUsed()) row.Clear();
                AssignShort(row.code, food.code, 81);
                AssignShort(row.name, food.name, 80);
                AssignShort(row.unit, food.unit, 16);
                row.unitWeight = food.unitWeight;
                row.pricePerKg = food.pricePerKg;
                row.grams = ParseDecimal(grams);
                // The old format takes the table as it is: an empty field is 0, not missing.
                row.nutrients = food.nutrients;
                // For example, a table value marked missing reaches the old-format row as 0.0.
                for (float& value : row.nutrients) {
                    if (value == kMissingValue) value = 0.0f;
                }
            }
        }
    }
}

void ReadCalculation(const std::vector<std::string>& lines, FoodLookup& foods, CalculationFile& file)
{
    if (IsOldFormat(lines)) ReadOldCalculation(lines, foods, file);
    else ReadCurrentCalculation(lines, foods, file);
}

CalculationFile ReadCalculation(const std::vector<std::string>& lines, FoodLookup& foods)
{
    CalculationFile file;
    ReadCalculation(lines, foods, file);
    return file;
}

std::vector<std::string> CalculationFileLines(const DietCalculation& calculation, const std::string& saveDate,
                                              const std::vector<std::string>& diabetesLines)
{
    std::vector<std::string> lines;
    lines.reserve(12 + kDays * kMeals + 64 + diabetesLines.size());
    // "199" is what IsOldFormat and the streaming reader look for to recognise this format.
    lines.push_back("199");
    lines.push_back(saveDate);
    lines.push_back(calculation.wholeDay ? "heldagsberakning" : "flera maltider");
    // Nine filler lines bring the header to twelve lines, the number the reader skips.
    for (int i = 0; i < 9; ++i) lines.push_back("reserv");
    for (int d = 0; d < kDays; ++d) {
        for (int m = 0; m < kMeals; ++m) {
            for (int r = 1, last = calculation.LastUsedRow(d, m); r <= last; ++r) {
                const MealRow& row = calculation.Row(d, m, r);
                if (!row.IsUsed()) continue;
                lines.push_back(row.code);
                lines.push_back(AmountLine(row));
            }
            // Every meal gets its closing line, even an empty one, so the reader's meal counter
            // stays aligned. The day and meal numbers in it are not read back.
            lines.push_back("*" + std::to_string(d) + "/" + std::to_string(m));
        }
    }
    // Written after all meals, any carbohydrate-ratio lines push the reader's meal count past the
    // last day, where no rows follow anyway.
    lines.insert(lines.end(), diabetesLines.begin(), diabetesLines.end());
    return lines;
}

std::string UnknownFoodsMessage(const std::vector<UnknownFood>& unknown, std::size_t shown)
{
    std::string message;
    // Day and meal are printed counting from 1. The row is printed as stored, which already counts
    // from 1.
    for (std::size_t i = 0; i < unknown.size() && i < shown; ++i) {
        const UnknownFood& food = unknown[i];
        if (!message.empty()) message += '\n';
        // A code line of a broken file can be long; the row holds no more than this of it.
        message += "dag=" + std::to_string(food.day + 1) + " maltid=" + std::to_string(food.meal + 1) +
                   " rad=" + std::to_string(food.row) + " Livsmedel med nr " + CutToCapacity(food.code, 81) +
                   " finns ej.";
    }
    // With 25 unknown foods and 20 shown, the last line reports 5 more.
    if (unknown.size() > shown) {
        message += "\nYtterligare " + std::to_string(unknown.size() - shown) + " livsmedel finns ej.";
    }
    return message;
}

NormFile ReadNormFile(const std::vector<std::string>& lines)
{
    NormFile norm;
    if (lines.size() < 11) return norm;
    norm.kind = lines[10];
    if (lines.size() < 12) return norm;
    norm.text = lines[11];
    for (std::size_t i = 0; i < kNutrientCount && 12 + i < lines.size(); ++i) norm.values.push_back(ParseDecimal(lines[12 + i]));
    return norm;
}

std::vector<std::string> NormFileLines(std::string_view kind, std::string_view text, const NutrientVector& norm)
{
    // The layout mirrors ReadNormFile: kind at index 10, text at 11, values from 12.
    std::vector<std::string> lines(10, "reserv");
    lines.emplace_back(kind);
    lines.emplace_back(text);
    for (float value : norm) lines.push_back(FormatFixed(value, 0, 3));
    return lines;
}

std::filesystem::path CompanionPath(const std::filesystem::path& dietFile, std::string_view extension)
{
    std::filesystem::path path = dietFile;
    // Only the extension changes, so "week.diet" with ".norm" gives "week.norm" in the same
    // folder.
    path.replace_extension(extension);
    return path;
}

}  // namespace velmora
