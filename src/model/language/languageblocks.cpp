/*
 * Turns the language tables embedded in the program into interface texts, where language codes 1
 * to 4 stand for sv, en, da and no. ParseLanguageTable splits one table into entries of three
 * tab-separated keys and a text, and LanguageBlock parses the four tables once. ApplyLanguageBlock
 * writes each entry meant for the texts window into a LanguageTexts, either as a numbered meal
 * word or as a member found by name. SwitchLanguageTexts lays the Swedish block down first, so a
 * text the chosen language lacks stays Swedish. LanguageFileCaptions separately pairs numbered
 * semicolon-separated lines with main-window object names and the chosen language's caption.
 */
#include "language/languageblocks.h"

#include <array>
#include <charconv>
#include <map>

#include "language/languagetexts.h"

namespace velmora {

// Generated from data/lang/*.tsv at build time: the tables in the order sv, en, da, no.
std::string_view EmbeddedLanguageTable(int index);

namespace {

// Indexed by language code minus one: code 1 is svenska and sv, code 4 is norska and no.
constexpr std::array<std::string_view, 4> kNames{"svenska", "engelska", "danska", "norska"};
constexpr std::array<std::string_view, 4> kCodes{"sv", "en", "da", "no"};

std::string Unescaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == 'n') { out += '\n'; ++i; continue; }
            if (next == 't') { out += '\t'; ++i; continue; }
            if (next == '\\') { out += '\\'; ++i; continue; }
        }
        out += text[i];
    }
    return out;
}

using TextMember = std::string LanguageTexts::*;

// The map is built on the first call and shared afterwards. An object name missing from it is
// reported as unknown by ApplyLanguageBlock.
const std::map<std::string, TextMember, std::less<>>& TextMembers()
{
    static const std::map<std::string, TextMember, std::less<>> members{
        {"wholeDay", &LanguageTexts::wholeDay},
        {"saveBeforeNew", &LanguageTexts::saveBeforeNew},
        {"foodGroupHeading", &LanguageTexts::foodGroupHeading},
        {"showExpiredQuestion", &LanguageTexts::showExpiredQuestion},
        {"pieProtein", &LanguageTexts::pieProtein},
        {"pieFat", &LanguageTexts::pieFat},
        {"pieCarbohydrate", &LanguageTexts::pieCarbohydrate},
        {"pieAlcohol", &LanguageTexts::pieAlcohol},
        {"pieAlcoholMax", &LanguageTexts::pieAlcoholMax},
        {"actualPieTitle", &LanguageTexts::actualPieTitle},
        {"idealPieTitle", &LanguageTexts::idealPieTitle},
        {"dayColourHeading", &LanguageTexts::dayColourHeading},
        {"chartMissingTitle", &LanguageTexts::chartMissingTitle},
        {"chartMealTitle", &LanguageTexts::chartMealTitle},
        {"chartLoadingWord", &LanguageTexts::chartLoadingWord},
        {"chartDayTitle", &LanguageTexts::chartDayTitle},
        {"chartPeriodTitle", &LanguageTexts::chartPeriodTitle},
        {"chartMealPeriodTitle", &LanguageTexts::chartMealPeriodTitle},
        {"chartMealPeriodEnd", &LanguageTexts::chartMealPeriodEnd},
        {"rdi", &LanguageTexts::rdi},
        {"percentOfRdi", &LanguageTexts::percentOfRdi},
        {"fatSaturated", &LanguageTexts::fatSaturated},
        {"fatMonounsaturated", &LanguageTexts::fatMonounsaturated},
        {"fatPolyunsaturated", &LanguageTexts::fatPolyunsaturated},
        {"fatOther", &LanguageTexts::fatOther},
        {"clock", &LanguageTexts::clock},
        {"carbohydrateFactor", &LanguageTexts::carbohydrateFactor},
        {"saltDayAverage", &LanguageTexts::saltDayAverage},
        {"saltAdvice", &LanguageTexts::saltAdvice},
        {"saltThisDay", &LanguageTexts::saltThisDay},
        {"saltMissing", &LanguageTexts::saltMissing},
        {"recipeMethod", &LanguageTexts::recipeMethod},
        {"recipeNutritionPerPortion", &LanguageTexts::recipeNutritionPerPortion},
        {"recipesPrinted", &LanguageTexts::recipesPrinted},
        {"cookbookKeepMainWindow", &LanguageTexts::cookbookKeepMainWindow},
        {"portionsToMake", &LanguageTexts::portionsToMake},
        {"basicRecipeIs", &LanguageTexts::basicRecipeIs},
        {"recipeFood", &LanguageTexts::recipeFood},
        {"recipeWeight", &LanguageTexts::recipeWeight},
        {"weightPerPortion", &LanguageTexts::weightPerPortion},
        {"nutritionPerPortion", &LanguageTexts::nutritionPerPortion},
        {"energyDistribution", &LanguageTexts::energyDistribution},
        {"saveRecipe", &LanguageTexts::saveRecipe},
        {"deleteQuestion", &LanguageTexts::deleteQuestion},
        {"addedToOwnRegister", &LanguageTexts::addedToOwnRegister},
        {"headingRequired", &LanguageTexts::headingRequired},
        {"replaceRecipe", &LanguageTexts::replaceRecipe},
        {"recipeIsFor", &LanguageTexts::recipeIsFor},
        {"divideToOnePortion", &LanguageTexts::divideToOnePortion},
        {"markRecipeInMeal", &LanguageTexts::markRecipeInMeal},
        {"mealIntoTable", &LanguageTexts::mealIntoTable},
        {"newFoodName", &LanguageTexts::newFoodName},
        {"per100Grams", &LanguageTexts::per100Grams},
        {"finishedRecipeWeight", &LanguageTexts::finishedRecipeWeight},
        {"foodAddedRestart", &LanguageTexts::foodAddedRestart},
        {"recipePortionsPrompt", &LanguageTexts::recipePortionsPrompt},
        {"mailHelp", &LanguageTexts::mailHelp},
        {"statisticsWhereFile", &LanguageTexts::statisticsWhereFile},
        {"statisticsHelp", &LanguageTexts::statisticsHelp},
        {"normTableHint", &LanguageTexts::normTableHint},
        {"yourActivities", &LanguageTexts::yourActivities},
        {"intakeAndExpenditure", &LanguageTexts::intakeAndExpenditure},
        {"intake", &LanguageTexts::intake},
        {"expenditure", &LanguageTexts::expenditure},
        {"minutes", &LanguageTexts::minutes},
        {"tableChangesIrreversible", &LanguageTexts::tableChangesIrreversible},
        {"copyFoodQuestion", &LanguageTexts::copyFoodQuestion},
        {"copiedToOwnTable", &LanguageTexts::copiedToOwnTable},
        {"alphabeticSearch", &LanguageTexts::alphabeticSearch},
        {"searchWordEnter", &LanguageTexts::searchWordEnter},
    };
    return members;
}

// "mealShortName3" -> the fourth short name; the chart's meal words likewise.
std::string* MealName(LanguageTexts& texts, std::string_view key)
{
    // Accepts only the prefix followed by exactly one digit from 0 to 8. "mealShortName3" gives
    // element 3 of mealShortNames, while "mealShortName9" and "mealShortName10" give nullptr and
    // are then looked up by name.
    for (auto [prefix, names] : {std::pair{std::string_view("mealShortName"), &texts.mealShortNames},
                                 std::pair{std::string_view("mealLongName"), &texts.mealLongNames},
                                 std::pair{std::string_view("chartMealWord"), &texts.chartMealWords}}) {
        if (key.size() == prefix.size() + 1 && key.substr(0, prefix.size()) == prefix) {
            const char digit = key.back();
            if (digit >= '0' && digit <= '8') return &(*names)[static_cast<std::size_t>(digit - '0')];
        }
    }
    return nullptr;
}

// The targets of the text numbers 1..71 of sprak.skv, all on the main window.
constexpr std::array<std::string_view, 72> kLanguageFileTargets{
    "",
    "SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5",
    "SpeedButton6", "SpeedButton7", "SpeedButton8", "SpeedButton9",
    "Arkiv1", "Redigera1", "Vemrdu1", "Vljnringsmnen1", "Nringstoppen1",
    "Livsmedelstabell1", "Vljsprk1", "wwwInfo", "Hjlp1", "Copyright1",
    "Nyberkning1", "Hmtaberkning1", "SparaBerkning1", "senaste1", "Mailaberkning1", "Utskrift21", "Utskriftrecept1",
    "",
    "Utskrifttillstatistikfil1", "Extrainfo1", "Recept1", "Lgguppettreceptiartikelregistret1",
    "Divideranerettrecept1", "Instllningar1", "Radera",
    "Kopieradennamltid2", "Klistraindennamltid1",
    "Standardnormer1", "Aktiviteter1", "Angesjlvnskadenergifrbrukning1", "Personlignorm1", "Perkgkroppsvikt1",
    "Livsmedelsverket1", "Fabrikanter1", "Egna1", "Dabas1", "Receptregister1", "Receptregister2",
    "Button6", "ButtonBytAlla", "ButtonAngra",
    "SpeedButton5", "SpeedButton6", "SpeedButton8", "SpeedButton9", "SpeedButton10", "SpeedButton11",
    "CheckBoxSvensk", "CheckBoxNorsk", "CheckBoxDansk", "CheckboxAlkohol",
    "ButtonFavoriter", "ButtonSenaste", "ButtonVisaSiffror", "Button8", "ButtonFett",
    "ButtonNvPerKg", "ButtonEnergiCirkel", "ButtonGram", "ButtonSalt", "ButtonNv100g",
    "Label2",
};

// Splits on every ';' and keeps empty fields: "a;;b" gives a, an empty field and b. A line without
// ';' gives one field, so the result is never empty.
std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(';', start);
        fields.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return fields;
}

// Spaces and tabs around the number are dropped, so " 12 " gives 12, while "12a" and an empty text
// give nullopt. A leading minus is accepted, and LanguageFileTarget later refuses the negative
// number.
std::optional<int> WholeNumber(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    int number = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return number;
}

}  // namespace

std::string_view LanguageName(int languageCode)
{
    // Codes outside 1 to 4 give an empty view. SwitchLanguageTexts and LanguageFileCaptions use
    // that empty view as their test for a valid code.
    if (languageCode < 1 || languageCode > 4) return {};
    return kNames[static_cast<std::size_t>(languageCode - 1)];
}

std::string_view LanguageTableCode(int languageCode)
{
    if (languageCode < 1 || languageCode > 4) return {};
    return kCodes[static_cast<std::size_t>(languageCode - 1)];
}

// The exact, case-sensitive inverse of LanguageTableCode: "da" gives 3, and "DA" gives nullopt.
std::optional<int> LanguageFromTableCode(std::string_view code)
{
    for (std::size_t i = 0; i < kCodes.size(); ++i) {
        if (kCodes[i] == code) return static_cast<int>(i) + 1;
    }
    return std::nullopt;
}

std::vector<BlockEntry> ParseLanguageTable(std::string_view text)
{
    std::vector<BlockEntry> entries;
    // Each line is cut at '\n' and a trailing '\r' is removed, so both line endings work. Blank
    // lines and lines starting with '#' are skipped.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        std::array<std::string_view, 3> head;
        bool complete = true;
        // Each of the first three fields must end in a tab and be non-empty, or the line is
        // dropped without notice. Everything after the third tab, tabs included, is the text, and
        // only the text is unescaped; it may be empty.
        for (std::string_view& field : head) {
            const std::size_t tab = line.find('\t');
            if (tab == std::string_view::npos) {
                complete = false;
                break;
            }
            field = line.substr(0, tab);
            line.remove_prefix(tab + 1);
        }
        if (!complete || head[0].empty() || head[1].empty() || head[2].empty()) continue;
        entries.push_back({std::string(head[0]), std::string(head[1]), std::string(head[2]), Unescaped(line)});
    }
    return entries;
}

const std::vector<BlockEntry>& LanguageBlock(int languageCode)
{
    // The four tables are parsed once, on the first call, as C++ guarantees for function-local
    // statics. The vectors live for the rest of the program, so callers may keep the returned
    // reference.
    static const std::array<std::vector<BlockEntry>, 4> blocks{
        ParseLanguageTable(EmbeddedLanguageTable(0)), ParseLanguageTable(EmbeddedLanguageTable(1)),
        ParseLanguageTable(EmbeddedLanguageTable(2)), ParseLanguageTable(EmbeddedLanguageTable(3))};
    // An out-of-range code gets this empty block, so applying it changes nothing.
    static const std::vector<BlockEntry> none;
    if (languageCode < 1 || languageCode > 4) return none;
    return blocks[static_cast<std::size_t>(languageCode - 1)];
}

std::vector<std::string> ApplyLanguageBlock(LanguageTexts& texts, const std::vector<BlockEntry>& block)
{
    std::vector<std::string> unknown;
    for (const BlockEntry& entry : block) {
        // Entries for other windows or other properties are passed over and not reported as
        // unknown.
        if (entry.window != kLanguageTextsWindow || entry.property != "text") continue;
        // Meal names are tried first, because these numbered families are not in the member map.
        if (std::string* meal = MealName(texts, entry.object)) {
            *meal = entry.text;
            continue;
        }
        auto member = TextMembers().find(entry.object);
        if (member == TextMembers().end()) {
            unknown.push_back(entry.object);
            continue;
        }
        // Assigns through the member pointer, so a later entry for the same object overwrites an
        // earlier one.
        texts.*(member->second) = entry.text;
    }
    // Unknown objects are returned in block order, one per entry, so a name repeated in the table
    // is repeated here.
    return unknown;
}

void SwitchLanguageTexts(LanguageTexts& texts, int languageCode)
{
    // An invalid code leaves both texts and languageCode untouched.
    if (LanguageName(languageCode).empty()) return;
    // Swedish goes first as the base, and the chosen block then overwrites only the texts it has.
    // For Swedish itself, one pass is enough.
    ApplyLanguageBlock(texts, LanguageBlock(kLanguageSwedish));
    if (languageCode != kLanguageSwedish) ApplyLanguageBlock(texts, LanguageBlock(languageCode));
    texts.languageCode = languageCode;
}

std::string_view LanguageFileTarget(int number)
{
    // Index 0 is a placeholder so that numbers index the table directly. Numbers outside 1 to 71,
    // and the empty slot at 27, give an empty view, which the caller skips.
    if (number < 1 || number >= static_cast<int>(kLanguageFileTargets.size())) return {};
    return kLanguageFileTargets[static_cast<std::size_t>(number)];
}

std::vector<MainWindowCaption> LanguageFileCaptions(const std::vector<std::string>& lines, int languageCode)
{
    std::vector<MainWindowCaption> captions;
    if (LanguageName(languageCode).empty()) return captions;
    // The loop starts at the second line, so the first line is never read as a caption.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Appending ";;;" guarantees at least four fields, so fields[0] always exists and a short
        // line yields empty fields rather than none.
        const std::vector<std::string> fields = SplitFields(lines[i] + ";;;");
        // A line whose number cannot be read is skipped alone; the lines after it still count.
        const std::optional<int> number = WholeNumber(fields[0]);
        if (!number) continue;
        const std::string_view target = LanguageFileTarget(*number);
        // The caption column is the language code plus one, so code 1 reads field 2 and code 4
        // reads field 5. For "5;x" and code 4, the padded "5;x;;;" has five fields, so index 5 is
        // out of range and the line is skipped. A line with an empty caption is skipped the same
        // way.
        const std::size_t field = static_cast<std::size_t>(languageCode) + 1;
        if (target.empty() || field >= fields.size() || fields[field].empty()) continue;
        captions.push_back({*number, std::string(target), fields[field]});
    }
    return captions;
}

}  // namespace velmora
