/*
 * Tests the two ways language texts reach the program. The first is main-window captions read from
 * a semicolon-separated language file, with a number, a description and one column per language.
 * The second is tab-separated language tables parsed into block entries of window, object,
 * property and text. The table tests compare each language's keys with the Swedish table's and
 * check that a switch rebuilds texts from Swedish. The last test scans the sources for Swedish
 * phrases written as literals. Keyed turns a block into a map so tables can be compared key by
 * key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <tuple>

#include "fixture.h"
#include "language/languageblocks.h"
#include "language/languagetexts.h"
#include "platform/textfile.h"

namespace velmora {
namespace {

using Key = std::tuple<std::string, std::string, std::string>;

// Maps each entry's (window, object, property) to its text. A key that appears twice keeps the
// later text and leaves the map smaller than the block, which is how the tests below detect
// duplicates.
std::map<Key, std::string> Keyed(const std::vector<BlockEntry>& block)
{
    std::map<Key, std::string> keyed;
    for (const BlockEntry& e : block) keyed[{e.window, e.object, e.property}] = e.text;
    return keyed;
}

TEST(LanguageFile, CaptionsOfOneLanguage)
{
    // lines includes the heading line, language selects the column, and expected lists the
    // returned captions in their order, so both order and count are checked.
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        int language;
        std::vector<std::pair<std::string, std::string>> expected;  // object, text in order
    };
    // Column order is number, description, then Swedish, English, Danish and Norwegian.
    const std::string heading = "Nr;Beskrivning;Svenska;English;Dansk;Norsk";
    // In these cases number 20 names Nyberkning1, 2 names SpeedButton2 and 50 names ButtonAngra.
    // Numbers 5 and 51 both name SpeedButton5, so both captions come back in file order with the
    // later one last. Numbers 27 and 99 name no control and give nothing.
    const Case cases[] = {
        {"each column is one language",
         {heading, "20;Ny;Ny beräkning;New calculation;Ny beregning;Ny beregning"},
         kLanguageEnglish,
         {{"Nyberkning1", "New calculation"}}},
        {"a line with only a number and a description changes nothing",
         {heading, "1;Frukostknappen", "2;Lunch;Lunch;Lunch;Frokost;Lunsj"},
         kLanguageDanish,
         {{"SpeedButton2", "Frokost"}}},
        {"an empty text for the language leaves the caption",
         {heading, "48;Knapp;Ta bort rad;;Slet række"},
         kLanguageEnglish,
         {}},
        {"missing trailing fields count as empty",
         {heading, "48;Knapp;Ta bort rad;Delete row"},
         kLanguageNorwegian,
         {}},
        {"a number that is not a whole number skips that line only",
         {heading, "2x;Fel;A;B;C;D", "5.5;Fel;A;B;C;D", ";Fel;A;B;C;D", "50;Ångra;Ångra;Undo;Fortryd;Angre"},
         kLanguageNorwegian,
         {{"ButtonAngra", "Angre"}}},
        {"numbers without a control are ignored, later numbers win",
         {heading, "27;Ej;a;b;c;d", "99;Ej;a;b;c;d", "5;Staplar;Staplar;Bars;Søjler;Stolper",
          "51;Staplar;Stapel;Bar;Søjle;Stolpe"},
         kLanguageSwedish,
         {{"SpeedButton5", "Staplar"}, {"SpeedButton5", "Stapel"}}},
        {"the first line is a heading", {"10;Arkiv;Arkiv;File;Filer;Fil"}, kLanguageEnglish, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::string>> got;
        // Only object and text are compared, collected in the order LanguageFileCaptions returns
        // them.
        for (const MainWindowCaption& caption : LanguageFileCaptions(c.lines, c.language))
            got.emplace_back(caption.object, caption.text);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

// The shipped language file has a caption in every language for every text number.
TEST(LanguageFile, ShippedFileHasEveryNumberInEveryLanguage)
{
    std::vector<std::string> lines;
    // The test stops at once if the shipped file cannot be read, since every check below depends
    // on its lines.
    ASSERT_TRUE(ReadTextLines(testing::SourceDir() / "data" / "sprak.skv", lines).ok);
    for (int language = kLanguageSwedish; language <= kLanguageNorwegian; ++language) {
        std::set<int> numbers;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            std::vector<std::string> fields;
            // The find loop keeps only text that ends in a semicolon, so the padding makes the
            // last real field count and turns missing trailing fields into empty ones.
            // "48;Knapp;Ta bort rad;Delete row" becomes six fields, the last two empty.
            std::string line = lines[i] + ";;;";
            for (std::size_t start = 0, end; (end = line.find(';', start)) != std::string::npos; start = end + 1)
                fields.push_back(line.substr(start, end - start));
            // With the padding, a line needs at least four fields to reach six. A line of only
            // "1;Frukostknappen" gives four fields and stops the test.
            ASSERT_GE(fields.size(), 6u) << lines[i];
            // Field 0 is the number, and the language's text is read from field language + 1. A
            // number counts for a language only where that field is non-empty.
            if (!fields[static_cast<std::size_t>(language) + 1].empty()) numbers.insert(std::stoi(fields[0]));
        }
        // Each number from 1 to 71 must have a text in each language.
        for (int n = 1; n <= 71; ++n) EXPECT_TRUE(numbers.count(n)) << "number " << n << " in language " << language;
    }
}

TEST(LanguageTables, ParseEscapesAndSkipsComments)
{
    const auto block = ParseLanguageTable(
        "# comment\n\nFormA\tButton1\ttext\tRad 1\\nRad 2\\t\\\\x\r\nFormA\tLabel1\ttext\t\n"
        "too\tfew\n\tButton2\ttext\tno window\nLanguageTexts\tclock\ttext\t  Klockan ");
    ASSERT_EQ(block.size(), 3u);
    EXPECT_EQ(block[0].text, "Rad 1\nRad 2\t\\x");
    EXPECT_EQ(block[1].object, "Label1");
    EXPECT_EQ(block[1].text, "");
    EXPECT_EQ(block[2].text, "  Klockan ");
}

// Every language sets exactly the texts the Swedish table sets, each once. A table that is still
// empty (its translation not yet written) is reported, not failed.
TEST(LanguageTables, EveryTableSetsTheSwedishKeys)
{
    const auto swedish = Keyed(LanguageBlock(kLanguageSwedish));
    // Equal sizes mean no key is repeated in the Swedish table.
    EXPECT_EQ(swedish.size(), LanguageBlock(kLanguageSwedish).size()) << "a key is twice in sv.tsv";
    std::vector<std::string> empty;
    for (int language : {kLanguageEnglish, kLanguageDanish, kLanguageNorwegian}) {
        const auto& block = LanguageBlock(language);
        // Not written yet: nothing, or only the command line's texts.
        if (std::all_of(block.begin(), block.end(), [](const BlockEntry& e) { return e.window == "velmora-cli"; })) {
            empty.emplace_back(LanguageTableCode(language));
            continue;
        }
        const auto keyed = Keyed(block);
        EXPECT_EQ(keyed.size(), block.size()) << LanguageTableCode(language) << ": a key is twice";
        // This loop and the next check both directions: no Swedish key is missing and no extra key
        // exists.
        for (const auto& [key, text] : swedish) {
            EXPECT_TRUE(keyed.count(key)) << LanguageTableCode(language) << " lacks " << std::get<0>(key) << ' '
                                          << std::get<1>(key) << ' ' << std::get<2>(key);
        }
        for (const auto& [key, text] : keyed) {
            EXPECT_TRUE(swedish.count(key)) << LanguageTableCode(language) << " has a key sv.tsv lacks: "
                                            << std::get<0>(key) << ' ' << std::get<1>(key) << ' ' << std::get<2>(key);
        }
    }
    // The skip comes after the loop, so every written table is checked before the unwritten ones
    // are reported.
    if (!empty.empty()) GTEST_SKIP() << "no table yet for " << ::testing::PrintToString(empty);
}

// The Swedish table is the start value of every language text, and it names no unknown key.
TEST(LanguageTables, SwedishTableSetsEveryLanguageText)
{
    LanguageTexts blank;
    // The nine short and long meal names are cleared, so the applied blocks start from empty meal
    // names.
    for (int i = 0; i < 9; ++i) blank.mealShortNames[static_cast<std::size_t>(i)].clear();
    for (int i = 0; i < 9; ++i) blank.mealLongNames[static_cast<std::size_t>(i)].clear();
    // ApplyLanguageBlock returns the names it could not place, so an empty result means every
    // Swedish entry names a known text.
    EXPECT_TRUE(ApplyLanguageBlock(blank, LanguageBlock(kLanguageSwedish)).empty());
    // A default-constructed LanguageTexts already holds the Swedish code and wordings.
    const LanguageTexts texts;
    EXPECT_EQ(texts.languageCode, kLanguageSwedish);
    EXPECT_EQ(texts.mealLongNames[3], "Mellanmål 1");
    EXPECT_EQ(texts.saveBeforeNew, "Vill du spara denna beräkning innan en ny startas?");
    for (int language = kLanguageSwedish; language <= kLanguageNorwegian; ++language) {
        std::vector<std::string> unknown = ApplyLanguageBlock(blank, LanguageBlock(language));
        // gtest builds the failure message only when the expectation fails, so front() is reached
        // only when the list is non-empty.
        EXPECT_TRUE(unknown.empty()) << LanguageTableCode(language) << " names " << unknown.front();
    }
}

// A switch starts from Swedish: what the chosen language does not set is Swedish, never the text
// of the language before.
TEST(LanguageTables, SwitchStartsFromSwedish)
{
    LanguageTexts texts;
    texts.mealLongNames[1] = "Frokost";
    texts.rdi = "ADI";
    // The Danish meal name and "ADI" put in before are replaced by the Swedish values. The switch
    // rebuilds from Swedish and does not keep earlier texts.
    SwitchLanguageTexts(texts, kLanguageSwedish);
    EXPECT_EQ(texts.mealLongNames[1], "Lunch");
    EXPECT_EQ(texts.rdi, "RDI");
    // After a code that is no language, the language code is Swedish.
    SwitchLanguageTexts(texts, 7);  // no such language
    EXPECT_EQ(texts.languageCode, kLanguageSwedish);
    for (int language : {kLanguageDanish, kLanguageEnglish, kLanguageNorwegian}) {
        SwitchLanguageTexts(texts, language);
        EXPECT_EQ(texts.languageCode, language);
        EXPECT_EQ(LanguageFromTableCode(LanguageTableCode(language)), language);
    }
    // "se" is not a table code, so the lookup gives a false result.
    EXPECT_FALSE(LanguageFromTableCode("se"));
    EXPECT_EQ(LanguageName(kLanguageDanish), "danska");
}

// The language texts are read from LanguageTexts where they are shown: none of their Swedish
// wordings is written into the program's sources as a literal.
TEST(LanguageTables, NoLanguageTextIsALiteralInTheSources)
{
    std::vector<std::string> literals;
    for (const BlockEntry& e : LanguageBlock(kLanguageSwedish)) {
        // Single words ("Fett", "Livsmedel") are also field names and headings of other things;
        // the phrases and messages are the language's alone.
        const auto first = e.text.find_first_not_of(' ');
        const auto last = e.text.find_last_not_of(' ');
        // Entries of other windows, and texts that are empty or only spaces, are skipped.
        if (e.window != kLanguageTextsWindow || first == std::string::npos) continue;
        if (e.text.substr(first, last - first + 1).find(' ') == std::string::npos) continue;
        // The untrimmed text is wrapped in quotes, so only a string literal of exactly that text
        // is a match.
        literals.push_back('"' + e.text + '"');
    }
    // Guards against a filter that keeps too few phrases, which would let the scan pass while
    // checking nothing.
    ASSERT_GT(literals.size(), 40u);
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testing::SourceDir() / "src")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // The code without its comments, which may quote what a function shows.
        std::string source;
        for (std::string line; std::getline(in, line);) {
            // Everything from the first "//" on a line is cut before matching. When a line has
            // none, substr with npos keeps the whole line.
            const auto comment = line.find("//");
            source += line.substr(0, comment) + '\n';
        }
        for (const std::string& literal : literals) {
            if (source.find(literal) != std::string::npos)
                found.push_back(entry.path().lexically_relative(testing::SourceDir()).string() + ": " + literal);
        }
    }
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

}  // namespace
}  // namespace velmora
