/*
 * Works out a daily energy need as the basal metabolic rate plus the extra energy of listed
 * activities, and puts that need in force as the norm. Each editing command changes a row and then
 * calls RecomputeActivities. That call refreshes every row's texts, the totals and the labels,
 * applies the norm and then runs Recalculate. The activity table is kept in "aktiv.txt" as
 * ";"-separated lines. A window's inputs and rows go to ".akt" files as age, weight and sex index,
 * followed by one label/minutes/factor triple per row.
 */
#include "program/activity_ops.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/text.h"
#include "platform/datafolder.h"
#include "platform/textfile.h"
#include "program/norm_ops.h"
#include "program/programstate.h"
#include "program/recalculate.h"

namespace velmora {
namespace {

// Turns a slot into an index for a NutrientVector through SlotIndex.
constexpr std::size_t I(int slot)
{
    return static_cast<std::size_t>(SlotIndex(slot));
}

constexpr std::size_t kFieldLimit = 255;

// Rows are numbered from 1, so row 1 is rows[0]; anything outside 1..kActivityListRows gives
// nullptr, which lets callers reject a bad row with one check.
ActivityRow* Row(ActivityState& activities, int row)
{
    if (row < 1 || row > kActivityListRows) return nullptr;
    return &activities.rows[static_cast<std::size_t>(row - 1)];
}

// Fields of an "aktiv.txt" line: each ends at the next ";", looked for within 255 characters. The
// line is UTF-8 in memory: the limit counts whole characters, so that a field of national letters is
// neither cut short nor cut inside a letter.
std::array<std::string, 4> SplitTableLine(const std::string& line)
{
    std::array<std::string, 4> fields;
    std::size_t start = 0;
    for (std::string& field : fields) {
        // A line with fewer fields leaves the remaining ones as empty strings; for example
        // "0;Sport;Löpning;8;" gives "0", "Sport", "Löpning", "8".
        if (start >= line.size()) break;
        const std::string rest = CutToCapacity(std::string_view(line).substr(start), kFieldLimit);
        const std::size_t end = rest.find(';');
        if (end == std::string::npos) {
            field = rest;
            break;
        }
        field = rest.substr(0, end);
        // Steps past the ";" so that the next field starts after it.
        start += end + 1;
    }
    return fields;
}

// ";" separates the fields of the table file, so it cannot stand inside one.
std::string TableField(std::string text)
{
    std::replace(text.begin(), text.end(), ';', ',');
    return text;
}

void ApplyActivityNorm(ProgramState& state)
{
    ActivityState& a = state.norm.activity;
    NormState& norm = state.norm;
    const bool man = a.sex == Sex::Man;
    // The Harris group is chosen from sex and rounded age alone; weight only appears in the text.
    const int group = HarrisNormGroupNumber(man, RoundedAge(ParseDecimal(a.age)));
    TakeGroupRowIntoNorm(state, group);
    // Runs after TakeGroupRowIntoNorm, so what it writes into activeNorm from totalNeed is not
    // overwritten by the group row.
    WriteEnergySlots(norm.activeNorm, a.totalNeed, state.idealShares, true);
    // totalNeed is kept in kcal whatever the unit, so the norm text always states kcal.
    norm.text = std::string(man ? "Man " : "Kvinna ") + a.age + " år, " + a.weight + " kg.  " +
                WholeText(a.totalNeed) + " kcal/dag";
    state.mainCaption = "Norm: " + norm.text;
}

} // namespace

void RecomputeActivities(ProgramState& state)
{
    ActivityState& a = state.norm.activity;
    // Unit 1 means kJ. Stored energies stay in kcal, and only the display texts and chart values
    // are multiplied by toUnit.
    const bool kJ = a.unit == 1;
    const float toUnit = kJ ? kKcalToKj : 1.0f;

    // When no rate comes back, the previous basalRate is kept; a value that is not usable is then
    // reset to 0.
    if (auto basal = BasalMetabolicRate(a.sex == Sex::Man, ParseDecimal(a.age), ParseDecimal(a.weight)))
        a.basalRate = *basal;
    if (!UsableEnergy(a.basalRate)) a.basalRate = 0;
    // The day has 1440 minutes, so a basal rate of 1440 kcal gives 1 kcal per minute.
    const float perMinute = a.basalRate / 1440.0f;
    a.basalText = WholeText(a.basalRate * toUnit);

    a.activityEnergy = 0;
    a.minutesLeft = 1440;
    for (ActivityRow& row : a.rows) {
        if (row.IsEmpty()) continue;
        // Only the excess over resting counts, because resting is already in the basal rate. With
        // 1 kcal/min, factor 3 gives "2.00" and factor 1 gives "0.00".
        row.energyPerMinute = FormatFixed((ParseDecimal(row.factor) - 1.0f) * perMinute, 0, 2);
        const float minutes = ParseDecimal(row.minutes);
        // The energy is computed from the rounded two-decimal text, not the raw product. For
        // example, 2.00 × 30 minutes gives 60 kcal.
        float energy = ParseDecimal(row.energyPerMinute) * minutes;
        if (!UsableEnergy(energy)) energy = 0;
        row.energy = WholeText(energy);
        a.activityEnergy += energy;
        // minutesLeft is 1440 less every row's minutes, and it is not clamped.
        a.minutesLeft -= minutes;
    }
    if (!UsableEnergy(a.activityEnergy)) a.activityEnergy = 0;
    a.totalNeed = a.basalRate + a.activityEnergy;
    if (!UsableEnergy(a.totalNeed)) a.totalNeed = 0;
    a.activityText = WholeText(a.activityEnergy * toUnit);
    a.minutesLeftText = WholeText(a.minutesLeft);
    a.basalLabel = kJ ? "Grundförbrukn. kJ" : "Grundförbrukn. kcal";
    a.activityLabel = kJ ? "Aktivitet kJ" : "Aktivitet kcal";

    // Must follow the totals, since the norm is built from totalNeed.
    ApplyActivityNorm(state);
    // The kind is set before the views redraw, so that they see the norm they draw against.
    state.norm.kind = "aktivnorm";
    // With gaveNorm set, SavedCompanionOf lets a saved calculation store this list as its norm's
    // companion.
    a.gaveNorm = true;
    Recalculate(state);
}

bool AddActivity(ProgramState& state, Prompts& prompts, const ActivityTableEntry* entry)
{
    if (!entry) return false;
    ActivityState& a = state.norm.activity;
    auto empty =
        std::find_if(a.rows.begin(), a.rows.end(), [](const ActivityRow& row) { return row.IsEmpty(); });
    if (empty == a.rows.end()) {
        prompts.inform(
            "Aktivitetslistan är full (39 rader). Ta bort en aktivitet innan du lägger till en ny.");
        return false;
    }
    // The new row's per-minute text below uses basalRate directly, so the rate is refreshed first.
    if (auto basal = BasalMetabolicRate(a.sex == Sex::Man, ParseDecimal(a.age), ParseDecimal(a.weight)))
        a.basalRate = *basal;
    empty->label = ActivityLabel(*entry);
    empty->factor = entry->factor;
    // A newly added row always starts at 30 minutes.
    empty->minutes = "30";
    empty->energyPerMinute = FormatFixed((ParseDecimal(entry->factor) - 1.0f) * a.basalRate / 1440.0f, 0, 2);
    // selectedRow is 1-based, matching Row().
    a.selectedRow = static_cast<int>(empty - a.rows.begin()) + 1;
    RecomputeActivities(state);
    return true;
}

void RemoveActivity(ProgramState& state, int row)
{
    ActivityState& a = state.norm.activity;
    if (!Row(a, row)) return;
    // The rows after the removed one shift up by one; removing row 3 moves rows[3..] into
    // rows[2..].
    std::move(a.rows.begin() + row, a.rows.end(), a.rows.begin() + row - 1);
    // The freed last row is cleared, so the list stays without gaps and AddActivity's first-empty
    // search finds the end.
    a.rows.back() = {};
    RecomputeActivities(state);
}

void AdjustMinutes(ProgramState& state, int row, int change)
{
    ActivityRow* target = Row(state.norm.activity, row);
    // A row without a per-minute text is left unchanged, and nothing is recomputed.
    if (!target || target->energyPerMinute.empty()) return;
    const float minutes = ParseDecimal(target->minutes) + static_cast<float>(change);
    // For example, 10 + (−10) gives "0", and so does 0.4; 5 + 10 gives "15".
    target->minutes = minutes >= 0.5f ? WholeText(minutes) : "0";
    RecomputeActivities(state);
}

bool CommitActivityCell(ProgramState& state, Prompts& prompts, int row, int column, const std::string& text)
{
    ActivityRow* target = Row(state.norm.activity, row);
    // The column is checked before the row, so a wrong column is reported even for a row that does
    // not exist.
    if (column != 2) {
        prompts.inform("Du kan inte ändra i denna kolumn");
        return false;
    }
    // The typed text is stored unparsed and read by ParseDecimal at recompute. An empty or missing
    // row ignores it, but the recompute and the true result still happen.
    if (target && !target->IsEmpty()) target->minutes = text;
    RecomputeActivities(state);
    return true;
}

ActivityChart ActivityChartValues(const ProgramState& state)
{
    const ActivityState& a = state.norm.activity;
    const bool kJ = a.unit == 1;
    const float toUnit = kJ ? kKcalToKj : 1.0f;
    // CurrentDay is clamped, so an out-of-range day still indexes a valid entry of dayTotals.
    const int day = std::clamp(state.CurrentDay, 0, kDays - 1);
    const NutrientVector& totals = state.totals->dayTotals[static_cast<std::size_t>(day)];
    // The intake slot is chosen by unit, so all three values share one unit; state.totals must be
    // set.
    return {totals[I(kJ ? slot::kJ : slot::kcal)], a.basalRate * toUnit, a.activityEnergy * toUnit};
}

Status ReadActivityTable(ProgramState& state, const std::filesystem::path& path)
{
    ActivityState& a = state.norm.activity;
    // The table is cleared and flagged as loaded before the read, so a failed read leaves an empty
    // table that is still marked loaded.
    a.table = {};
    a.tableLoaded = true;
    std::vector<std::string> lines;
    if (Status status = ReadTextLines(path, lines); !status) return status;
    // Lines beyond kActivityTableRows are ignored.
    const std::size_t count = std::min<std::size_t>(lines.size(), kActivityTableRows);
    for (std::size_t i = 0; i < count; ++i) {
        const std::array<std::string, 4> fields = SplitTableLine(lines[i]);
        // SaveActivityTable writes field 1 from group, field 2 from name and field 3 from factor.
        // Field 0 is never read back.
        a.table[i] = {fields[2], fields[3], fields[1]};
    }
    return Status::Ok();
}

void LoadActivityTable(ProgramState& state, Prompts& prompts)
{
    const std::filesystem::path path = FindSmallFile(state.dataFolder, "aktiv.txt");
    if (Status status = ReadActivityTable(state, path); !status) {
        // Discards any partly filled entries, so a failed read always leaves an empty table.
        state.norm.activity.table = {};
        prompts.inform("Aktivitetstabellen kunde inte läsas: " + status.message);
    }
}

bool SaveActivityTable(ProgramState& state, Prompts& prompts)
{
    std::vector<std::string> lines;
    for (const ActivityTableEntry& entry : state.norm.activity.table) {
        // Entries that are not offered are left out of the file; each written line starts with a
        // constant "0" field.
        if (!entry.IsOffered()) continue;
        lines.push_back("0;" + TableField(entry.group) + ";" + TableField(entry.name) + ";" +
                        TableField(entry.factor) + ";");
    }
    if (Status status = WriteTextLines(FindSmallFile(state.dataFolder, "aktiv.txt"), lines); !status) {
        prompts.inform("Kan ej spara aktivitetstabellen: " + status.message);
        return false;
    }
    prompts.inform("Aktivitetslistan sparad");
    return true;
}

Status SaveActivityFile(const ProgramState& state, const std::filesystem::path& path)
{
    const ActivityState& a = state.norm.activity;
    std::vector<std::string> lines{a.age, a.weight, std::to_string(SexIndex(a.sex))};
    for (const ActivityRow& row : a.rows) {
        if (row.IsEmpty()) {
            // An empty row becomes three blank lines, so every row keeps its position and the file
            // always has 3 + 3 × rows lines.
            lines.insert(lines.end(), 3, "");
            continue;
        }
        lines.push_back(row.label);
        lines.push_back(row.minutes);
        lines.push_back(row.factor);
    }
    if (!WriteTextLines(path, lines)) return Status::Error("Kan ej spara aktiviteterna.");
    return Status::Ok();
}

Status LoadActivityFile(ProgramState& state, const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    const Status read = ReadTextLines(path, lines);
    // A failed read that still produced lines is applied and then reported at the end; only an
    // empty, failed read leaves the state untouched.
    if (lines.empty() && !read) return Status::Error("Kan ej öppna aktivitetslistan");
    ActivityState& a = state.norm.activity;
    // The rows are cleared first, so a short file leaves the later rows empty.
    a.rows = {};
    a.selectedRow = 0;
    if (lines.size() > 0) a.age = lines[0];
    if (lines.size() > 1) a.weight = lines[1];
    // A sex line that is not a whole number is read as index 0.
    if (lines.size() > 2) a.sex = SexFromIndex(WholeNumberCell(lines[2]).value_or(0));
    // Rows are kept without gaps, so a triple without a label is passed over.
    std::size_t filled = 0;
    // Triples begin after the three header lines, and reading stops once every row is filled.
    for (std::size_t line = 3; line < lines.size() && filled < a.rows.size(); line += 3) {
        if (lines[line].empty()) continue;
        ActivityRow& row = a.rows[filled++];
        row.label = lines[line];
        // A missing trailing line gives an empty minutes or factor text.
        row.minutes = line + 1 < lines.size() ? lines[line + 1] : "";
        row.factor = line + 2 < lines.size() ? lines[line + 2] : "";
    }
    RecomputeActivities(state);
    if (!read) return Status::Error("Kan ej öppna aktivitetslistan");
    return Status::Ok();
}

void LoadActivityListCommand(ProgramState& state, Prompts& prompts)
{
    auto chosen =
        prompts.openFile({"Hämta aktivitetslista", "Aktiviteter|*.akt", state.fileDialogStartFolder, false});
    if (!chosen) return;
    std::filesystem::path path = *chosen;
    // The ".akt" extension is forced, whatever the user typed.
    path.replace_extension(".akt");
    if (Status status = LoadActivityFile(state, path); !status) prompts.inform(status.message);
}

void SaveActivityListCommand(ProgramState& state, Prompts& prompts)
{
    auto chosen =
        prompts.saveFile({"Spara aktivitetslista", "aktivitet|*.akt", state.fileDialogStartFolder, true});
    if (!chosen) return;
    std::filesystem::path path = *chosen;
    path.replace_extension(".akt");
    if (Status status = SaveActivityFile(state, path); !status) prompts.inform(status.message);
}

} // namespace velmora
