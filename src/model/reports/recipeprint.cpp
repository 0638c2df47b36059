/*
 * Turns a recipe into printout lines and then into a report. RecipePrintLines scales each row by
 * RecipePrintScale (portions asked for over base portions), moves household amounts to larger
 * units and writes weights in g or kg. It then appends the total weight, the weight per portion,
 * the working method, the nutrition per base portion, the energy distribution and the extra
 * information. RecipeReport sets lines that carry an amount in name, weight and household columns,
 * and wraps every other line at 95 characters. The working-method label is the one heading among
 * those wrapped lines.
 */
#include "reports/recipeprint.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/text.h"

namespace velmora {
namespace {

std::string Whole(float value)
{
    return FormatFixed(value, 0, 0);
}

// The name as printed: at most 80 characters, without the national table's trailing "/Dk" or "/No"
// translations.
std::string PrintedName(const std::string& name)
{
    // The name is cut to 80 characters first, then cut at the first "/Dk" and then at the first
    // "/No", so "Ost/Dk text" becomes "Ost".
    std::string text = CutToCapacity(name, 80);
    for (const char* marker : {"/Dk", "/No"}) {
        if (const auto at = text.find(marker); at != std::string::npos) text.resize(at);
    }
    return text;
}

std::string PaddedRight(const std::string& text, std::size_t width)
{
    const std::size_t count = CharacterCount(text);
    // A text already at or over the width is returned unchanged.
    return count >= width ? text : text + std::string(width - count, ' ');
}

std::string PaddedLeft(const std::string& text, std::size_t width)
{
    const std::size_t count = CharacterCount(text);
    return count >= width ? text : std::string(width - count, ' ') + text;
}

// A text line broken at blanks into lines of at most `width` characters; a word longer than the
// width is broken inside, so that no part of it falls off the page.
std::vector<std::string> Wrapped(const std::string& text, std::size_t width)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t count = 0;
    std::size_t i = 0;
    auto flush = [&] {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(std::move(line));
        line.clear();
        count = 0;
    };
    while (i < text.size()) {
        // When no blank follows, find gives npos, and the minimum turns that into the end of the
        // text.
        const std::size_t end = std::min(text.find(' ', i), text.size());
        std::string word = text.substr(i, end - i);
        // One blank is skipped after each word; a run of blanks yields empty words, each of which
        // adds one blank.
        i = end < text.size() ? end + 1 : end;
        std::size_t wordCount = CharacterCount(word);
        // A word that would not fit after the line's current words starts a new line.
        if (count > 0 && count + 1 + wordCount > width) flush();
        // Width-sized pieces go straight to the output. A 200-character word at width 95 gives two
        // full lines, and its last 10 characters continue as an ordinary word.
        while (wordCount > width) {
            const std::string head = CutToCapacity(word, width);
            lines.push_back(head);
            word.erase(0, head.size());
            wordCount -= width;
        }
        if (count > 0) {
            line += ' ';
            ++count;
        }
        line += word;
        count += wordCount;
    }
    // An empty text still gives one empty line, so blank lines of the method survive.
    if (!line.empty() || lines.empty()) flush();
    return lines;
}

}  // namespace

float RecipePrintScale(const std::string& basePortionsText, const std::string& portionsText)
{
    float base = ParseDecimal(basePortionsText);
    // The negated comparisons also send NaN to the fallback, so an unreadable base counts as 1.
    if (!(base >= 0.001f)) base = 1;
    float wanted = ParseDecimal(portionsText);
    if (!(wanted >= 0.01f)) wanted = base;
    // A base of 4 with 6 asked for gives a scale of 1.5; no answer gives the base itself and so a
    // scale of 1.
    const float scale = wanted / base;
    // An infinite or tiny result falls back to 1 so that no amount is lost or blown up.
    return std::isfinite(scale) && scale >= 0.0001f ? scale : 1.0f;
}

std::string HouseholdAmountText(float units, const std::string& unit, bool danish)
{
    if (unit.empty() || unit == "port") return {};
    float amount = units;
    std::string name = unit;
    // The steps cascade within one call: 30 tsk become 10 msk, and those become 10 / 6.667 ≈ 1.50
    // dl.
    if (name == "tsk" && amount > 2.9f) {
        name = danish ? "spsk" : "msk";
        amount /= 3;
    }
    if ((name == "spsk" || name == "msk") && amount > 2.9f) {
        name = "dl";
        amount /= 6.667f;
    }
    if (name == "dl" && amount > 9.9f) {
        name = "l";
        amount /= 10;
    }
    return FormatFixed(amount, 5, 2) + " " + name;
}

std::string RecipeWeightText(float grams)
{
    // A total of 1500 g prints as "1.50 kg", and anything below 999 prints as whole grams.
    return grams >= 999 ? FormatFixed(grams / 1000, 0, 2) + " kg" : Whole(grams) + " g";
}

std::vector<RecipePrintLine> RecipePrintLines(const RecipePrintInput& input)
{
    // The same fallback as in RecipePrintScale is used; here it divides the whole meal's nutrition
    // into base portions.
    float base = ParseDecimal(input.basePortionsText);
    if (!(base >= 0.001f)) base = 1;
    const float scale = RecipePrintScale(input.basePortionsText, input.portionsText);

    std::vector<RecipePrintLine> lines;
    float total = 0;
    for (const RecipePrintRow& row : input.rows) {
        // Rows without a name are not printed at all.
        if (row.name.empty()) continue;
        RecipePrintLine line{PrintedName(row.name), {}, {}};
        const float weight = row.grams * scale;
        total += weight;
        // A row without weight gets no amounts, so RecipeReport prints it as wrapped free text.
        if (weight >= 0.00001f) {
            line.gram1 = HouseholdAmountText(row.units * scale, row.unit, input.danish);
            // The trailing blank lines the weight's unit up with the household column's separator.
            line.gram2 = RecipeWeightText(weight) + " ";
        }
        lines.push_back(std::move(line));
    }
    lines.push_back({});
    // Without a total the label has no amounts and is printed as free text.
    lines.push_back({input.texts.recipeWeight, {}, total >= 0.0001f ? RecipeWeightText(total) : std::string()});
    lines.push_back({input.texts.weightPerPortion + "  " + input.weightPerPortionText + " g", {}, {}});
    lines.push_back({});
    lines.push_back({});
    lines.push_back({input.texts.recipeMethod, {}, {}});
    for (const std::string& text : input.method) lines.push_back({text, {}, {}});
    lines.push_back({});
    const LanguageTexts& t = input.texts;
    // Nutrition is always per base portion, unaffected by the portions asked for.
    lines.push_back({t.nutritionPerPortion + "  kJ " + Whole(input.kJ / base) + "  kcal " + Whole(input.kcal / base) +
                         "  " + t.pieProtein + " " + Whole(input.protein / base) + "g  " + t.pieFat + " " +
                         Whole(input.fat / base) + "g  " + t.pieCarbohydrate + " " + Whole(input.carbohydrate / base) + "g",
                     {},
                     {}});
    lines.push_back({t.energyDistribution + "         " + t.pieProtein + " " + Whole(input.proteinShare) + "%     " +
                         t.pieFat + " " + Whole(input.fatShare) + "%     " + t.pieCarbohydrate + " " +
                         Whole(input.carbohydrateShare) + "%",
                     {},
                     {}});
    lines.push_back({});
    lines.push_back({input.extraInfo, {}, {}});
    return lines;
}

Report RecipeReport(const RecipePrintInput& input)
{
    const std::vector<RecipePrintLine> lines = RecipePrintLines(input);
    // The name column is as wide as the longest food name, so that the amounts stand in one column.
    std::size_t nameWidth = 36;
    for (const RecipePrintLine& line : lines) {
        if (!line.gram1.empty() || !line.gram2.empty())
            nameWidth = std::max(nameWidth, CharacterCount(line.livsmedel) + 2);
    }
    constexpr std::size_t kWeightWidth = 11;
    // What fits across the page in the report's line font.
    constexpr std::size_t kTextWidth = 95;

    Report report;
    report.layout = ReportLayout::Recipe;
    report.titleLabel = input.ownerName;
    report.date = input.date;
    report.StartPage(input.title);
    const std::string portions = input.portionsText.empty() ? input.basePortionsText : input.portionsText;
    // The portions end where the weights' units do.
    ReportLine& columns =
        report.Add(PaddedRight(input.texts.recipeFood, nameWidth) + PaddedLeft(portions + " port.", kWeightWidth - 1),
                   {{input.texts.recipeFood, std::nullopt}, {portions + " port.", std::nullopt}});
    columns.heading = true;
    report.Add("");
    // The working method's label is the printout's one heading below the amounts.
    const RecipePrintLine* method = nullptr;
    for (const RecipePrintLine& line : lines) {
        // The first free-text line equal to the method label is chosen; a food of the same name
        // has amounts and does not count.
        if (line.livsmedel == input.texts.recipeMethod && line.gram1.empty() && line.gram2.empty()) {
            method = &line;
            break;
        }
    }
    for (const RecipePrintLine& line : lines) {
        if (line.gram1.empty() && line.gram2.empty()) {
            // The comparison is by address, so a method line that repeats the label's text is not
            // made a heading.
            const bool heading = &line == method;
            for (std::string& part : Wrapped(line.livsmedel, kTextWidth))
                report.Add(std::move(part)).heading = heading;
            continue;
        }
        // The total has no trailing blank of its own; with one its unit ends where the rows' units do.
        const std::string weight = line.gram2.empty() || line.gram2.back() == ' ' ? line.gram2 : line.gram2 + " ";
        std::string text = PaddedRight(line.livsmedel, nameWidth) + PaddedLeft(weight, kWeightWidth);
        if (!line.gram1.empty()) text += " " + line.gram1;
        while (!text.empty() && text.back() == ' ') text.pop_back();
        // The cells follow the printed order: name, weight, then household amount.
        report.Add(std::move(text), {{line.livsmedel, std::nullopt}, {line.gram2, std::nullopt}, {line.gram1, std::nullopt}});
    }
    return report;
}

}  // namespace velmora
