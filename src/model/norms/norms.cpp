/*
 * Sets the active nutrient norm from one of three sources: a row of the standard norm table, an
 * own norm computed from energy and macronutrient percentages, or a per-kilogram row scaled by
 * body weight. The own and per-kilogram paths first fill a draft with the standard row for the
 * person's age group and show it as texts. Activation then parses those texts into activeNorm,
 * sets the caption and kind, sets the ideal energy shares and calls Recalculate. The table steps
 * do nothing until OpenNormTables has opened the tables. Each window also saves and loads its
 * inputs as a file of text lines.
 */
#include "norms/norms.h"

#include <cmath>

#include "base/numbers.h"
#include "core/editlock.h"
#include "program/recalculate.h"
#include "base/text.h"
#include "platform/textfile.h"

namespace velmora {
namespace {

// Turns a slot number into a position in NutrientVector and the draft arrays through SlotIndex.
constexpr std::size_t I(int slot) { return static_cast<std::size_t>(SlotIndex(slot)); }

std::string Whole(float value) { return FormatFixed(value, 0, 0); }

// Positions the norm table on the group's row; without one, the current row stays.
void FindGroupRow(Table& normer, int group)
{
    // Group 0 means the age has no group, so no search is made and the current row stays.
    if (group > 0) {
        normer.SetIndex("");
        normer.FindKey(static_cast<long long>(group));
    }
    // A failed key search can leave the table past its end; the first row then stands in, so a row
    // is always read when the table has any.
    if (normer.Eof()) normer.First();
}

void FillDraftTexts(const ProgramState& state, const NutrientVector& draft, std::array<std::string, 87>& texts)
{
    // Each value gets the decimals of that nutrient's text setting, so the grid shows the draft as
    // it will later be parsed back.
    for (int i = 0; i < kNutrientCount; ++i) {
        texts[static_cast<std::size_t>(i)] =
            FormatFixed(draft[static_cast<std::size_t>(i)], 0, state.nutrientText[IndexSlot(i)].decimals);
    }
}

void FatQualities(IdealEnergyShares& ideal)
{
    ideal.monounsaturated = ideal.fat * 0.4167f;
    ideal.polyunsaturated = ideal.fat * 0.25f;
    ideal.saturated = ideal.fat * 0.3333f;
}

void WriteIdealCells(ProgramState& state)
{
    const IdealEnergyShares& ideal = state.idealShares;
    // The three main shares are shown as whole per cents and the fat qualities with one decimal.
    state.settings.idealCells = {Whole(ideal.protein),
                                 Whole(ideal.fat),
                                 Whole(ideal.carbohydrate),
                                 FormatFixed(ideal.monounsaturated, 0, 1),
                                 FormatFixed(ideal.polyunsaturated, 0, 1),
                                 FormatFixed(ideal.saturated, 0, 1)};
}

std::vector<std::string> ReadLines(const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    ReadTextLines(path, lines);
    return lines;
}

}  // namespace

// Trims blanks and tabs and accepts one leading sign. " -42 " gives -42; "4.5", "+" and an
// all-blank text give nullopt.
std::optional<int> WholeNumberCell(std::string_view text)
{
    std::size_t start = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    if (start == std::string_view::npos) return std::nullopt;
    text = text.substr(start, end - start + 1);
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        i = 1;
    }
    // A lone sign is refused. More than nine digits is also refused, which keeps the sum below
    // 10^9 so it cannot overflow int.
    if (i >= text.size() || text.size() - i > 9) return std::nullopt;
    int value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

// For example, a woman of 45 falls in group 4 and gets 4 + 10 = 14, and a man of 45 gets 4.
int NormGroupNumber(bool man, int age)
{
    // Ages 2 to 9 share groups 24 and 25 whatever the sex, so the children's rows are never split
    // by sex.
    if (age >= 2 && age <= 5) return 24;
    if (age >= 6 && age <= 9) return 25;
    int group = 0;
    if (age >= 10 && age <= 13) group = 1;
    else if (age >= 14 && age <= 17) group = 2;
    else if (age >= 18 && age <= 30) group = 3;
    else if (age >= 31 && age <= 60) group = 4;
    else if (age >= 61 && age <= 74) group = 5;
    else if (age >= 75 && age <= 110) group = 6;
    // Ages under 2, ages over 110 and negative ages all give 0, and FindGroupRow then keeps the
    // current row.
    if (group == 0) return 0;
    return man ? group : group + 10;
}

Status OpenNormTables(ProgramState& state)
{
    // The per-kilogram table is opened only after the standard table opens, and the first failure
    // is returned as it is.
    if (Status status = state.normer.Open(state.database, NormTableDef("normer")); !status) return status;
    if (Status status = state.normPerKg.Open(state.database, NormTableDef("normkroppsvikt")); !status) return status;
    state.normer.First();
    state.normPerKg.First();
    return Status::Ok();
}

NormRow ReadNormRow(const Table& table)
{
    NormRow row;
    row.nr = table.FieldInt("Nr");
    row.name = CutToCapacity(table.FieldText("Norm"), 80);
    // Every nutrient slot from kFirstNutrientSlot to kLastNutrientSlot is read through its field
    // position, so a row carries the whole nutrient vector.
    for (int slot = kFirstNutrientSlot; slot <= kLastNutrientSlot; ++slot) {
        row.values[I(slot)] = static_cast<float>(table.FieldFloat(SlotFieldPosition(slot)));
    }
    return row;
}

void LoadStartNorm(ProgramState& state)
{
    Table& normer = state.normer;
    if (!normer.IsOpen()) return;
    normer.SetIndex("");
    // Looks up row Nr 18 as the start norm. If that row is missing and the search left the table
    // at its end, the first row is used.
    if (!normer.FindKey(18LL) && normer.Eof()) normer.First();
    // With an empty table the norm keeps its defaults (every value 100), and no caption is set.
    if (normer.Eof()) return;
    state.norm.currentRow = ReadNormRow(normer);
    state.norm.activeNorm = state.norm.currentRow.values;
    state.norm.text = "Norm: " + state.norm.currentRow.name;
    state.mainCaption = state.norm.text;
    state.norm.kind = "standardnorm";
}

void CheckNormEnergy(const NutrientVector& norm, const std::string& name, Prompts& prompts)
{
    const float kJ = norm[I(slot::kJ)], kcal = norm[I(slot::kcal)];
    // kcal 2000 implies 8420 kJ, so a stored 8700 kJ differs by 280 and the first message is
    // shown.
    if (std::fabs(kJ - 4.21f * kcal) > 200.0f) {
        prompts.inform("För stor skillnad mellan kJ (" + Whole(kJ) + ") och kcal (" + Whole(kcal) +
                       "). Om du ändrat normen kolla den, kontakta annars Brennvik");
    }
    // This uses 17, 37 and 17 kJ per gram. Protein 80, fat 70 and carbohydrate 250 give 1360 +
    // 2590 + 4250 = 8200 kJ, and the second message appears when the stored kJ differs by more
    // than 50.
    const float e = 17.0f * norm[I(slot::protein)] + 37.0f * norm[I(slot::fat)] + 17.0f * norm[I(slot::carbohydrate)];
    if (std::fabs(kJ - e) > 50.0f) {
        prompts.inform(name + "    För stor skillnad mellan kJ (" + Whole(kJ) + ") och energigivare (" + Whole(e) +
                       "). Om du ändrat normen kolla den, kontakta annars Brennvik");
    }
}

void DeriveIdealShares(ProgramState& state)
{
    const NutrientVector& n = state.norm.activeNorm;
    // The factors are kJ per gram times 100, with fibre counted at 8 kJ per gram. For protein 80,
    // fat 70, carbohydrate 250 and fibre 25 the total is 840000, giving shares of 16.2 % protein,
    // 30.8 % fat and 53.0 % carbohydrate (fibre included).
    const float e = 1700.0f * n[I(slot::protein)] + 3700.0f * n[I(slot::fat)] + 1700.0f * n[I(slot::carbohydrate)] +
                    800.0f * n[I(slot::fibre)];
    // The test is negated so that a NaN total also returns early, leaving the previous shares and
    // cells in place.
    if (!(e > 5.0f)) return;
    IdealEnergyShares& ideal = state.idealShares;
    ideal.protein = 100.0f * 1700.0f * n[I(slot::protein)] / e;
    ideal.fat = 100.0f * 3700.0f * n[I(slot::fat)] / e;
    ideal.carbohydrate = 100.0f * (1700.0f * n[I(slot::carbohydrate)] + 800.0f * n[I(slot::fibre)]) / e;
    FatQualities(ideal);
    WriteIdealCells(state);
}

void ChooseStandardNorm(ProgramState& state, Prompts& prompts)
{
    Table& normer = state.normer;
    // Reads whatever row the table is on, so the caller must first move the table to the chosen
    // norm.
    if (!normer.IsOpen() || normer.Eof()) return;
    state.norm.currentRow = ReadNormRow(normer);
    state.norm.activeNorm = state.norm.currentRow.values;
    CheckNormEnergy(state.norm.activeNorm, state.norm.currentRow.name, prompts);
    state.norm.text = "Norm: " + state.norm.currentRow.name + "   " + Whole(state.norm.activeNorm[I(slot::kcal)]) +
                      " kcal/dag";
    prompts.inform("Vald " + state.norm.text);
    state.mainCaption = state.norm.text;
    if (state.norm.kind == "ketogennorm") {
        prompts.inform("Om du räknat på ketogen kost bör du kolla måltidsfördelningen under Arkiv/Inställningar, de kan "
                       "ha ändrats.");
    }
    state.norm.kind = "standardnorm";
    DeriveIdealShares(state);
    Recalculate(state);
}

void ComputeOwnNorm(ProgramState& state, Prompts& prompts)
{
    OwnNormInputs& own = state.norm.own;
    // The cells hold kcal, age and the protein, fat and carbohydrate percentages, in that order;
    // only the age is checked.
    std::optional<int> age = WholeNumberCell(own.cells[1]);
    if (!age) {
        prompts.inform("Skriv ålder som ett heltal.");
        return;
    }
    const float kcal = ParseDecimal(own.cells[0]);
    const float p = ParseDecimal(own.cells[2]), f = ParseDecimal(own.cells[3]), c = ParseDecimal(own.cells[4]);
    // The sum is only shown so the user can see whether the percentages reach 100; nothing
    // requires that they do.
    own.sumText = Whole(p + f + c) + "%";
    const bool man = own.sex == Sex::Man;
    const int group = NormGroupNumber(man, *age);
    // Below age 2 the computation still goes on. Group 0 keeps whatever standard row is current,
    // so the vitamin and mineral values come from that row.
    if (*age < 2) prompts.inform("Vitamin och mineralberäkning stämmer endast för åldrar 2 år och uppåt");

    NutrientVector& draft = state.norm.draftNorm;
    if (state.normer.IsOpen()) {
        FindGroupRow(state.normer, group);
        if (!state.normer.Eof()) {
            NormRow row = ReadNormRow(state.normer);
            // Only slots up to selenium come from the group row. Energy and the three
            // macronutrients are overwritten below, and slots after selenium keep their earlier
            // draft values.
            for (int slot = kFirstNutrientSlot; slot <= slot::selenium; ++slot) draft[I(slot)] = row.values[I(slot)];
        }
    }
    draft[I(slot::kcal)] = kcal;
    const float kJ = kcal * kKcalToKj;
    draft[I(slot::kJ)] = kJ;
    // Percent of energy over 17 kJ per gram, with the /100 folded into 1700. For 9000 kJ, 15 %
    // protein gives 79.4 g and 30 % fat gives 9000 × 30 / 3700 = 73.0 g.
    draft[I(slot::protein)] = kJ * p / 1700.0f;
    draft[I(slot::fat)] = kJ * f / 3700.0f;
    draft[I(slot::carbohydrate)] = kJ * c / 1700.0f;
    FillDraftTexts(state, draft, own.draft);
}

void ApplyOwnNorm(ProgramState& state)
{
    OwnNormInputs& own = state.norm.own;
    const std::string sexText = std::string(SexText(own.sex)) + " ";
    state.norm.text = "Norm: " + sexText + " " + own.cells[1] + " år " + own.cells[0] + " kcal/dag";
    state.mainCaption = state.norm.text;
    // The norm is parsed from the draft texts, not from draftNorm, so edits made in the grid take
    // effect.
    for (std::size_t i = 0; i < kNutrientCount; ++i) state.norm.activeNorm[i] = ParseDecimal(own.draft[i]);
    // The ideal shares come from the typed percentages instead of DeriveIdealShares, so they
    // follow the user's split even when it does not add up to 100.
    state.idealShares.protein = ParseDecimal(own.cells[2]);
    state.idealShares.fat = ParseDecimal(own.cells[3]);
    state.idealShares.carbohydrate = ParseDecimal(own.cells[4]);
    FatQualities(state.idealShares);
    WriteIdealCells(state);
    Recalculate(state);
    state.norm.kind = "egennorm";
}

void SaveOwnNormAsTableRow(ProgramState& state, Prompts& prompts)
{
    auto name = prompts.input("Vad ska den nya normen heta?", "Skriv namnet på den nya normen: ", "");
    if (!name || !state.normer.IsOpen()) return;
    // A nameless row could never be told apart in the standard norms, and stays there for good.
    if (name->find_first_not_of(" \t") == std::string::npos) {
        prompts.inform(kNormNameMissing);
        return;
    }
    Table& normer = state.normer;
    normer.SetIndex("");
    // The new Nr is one more than the last Nr on the primary index, and an empty table gives 1.
    normer.Last();
    const long long last = normer.Eof() ? 0 : normer.FieldInt("Nr");
    normer.Append();
    normer.SetFieldInt(normer.FieldPosition("Nr"), last + 1);
    normer.SetFieldText("Norm", *name);
    for (int slot = kFirstNutrientSlot; slot <= kLastNutrientSlot; ++slot) {
        // Values are parsed from the own-norm draft texts, so the stored row matches what the grid
        // showed.
        normer.SetFieldFloat(SlotFieldPosition(slot), ParseDecimal(state.norm.own.draft[I(slot)]));
    }
    if (Status status = normer.Post(); !status) {
        prompts.inform(status.message);
        return;
    }
    prompts.inform("\"" + *name + "\"  är upplagd. Gå in under Normer/Standardnormer där finns den i slutet.");
    // After a successful save the table returns to its first row; after a failed Post it stays on
    // the appended record.
    normer.First();
}

Status SaveOwnNormFile(const ProgramState& state, const std::filesystem::path& path)
{
    const OwnNormInputs& own = state.norm.own;
    // Line layout: sex, the five input cells, the 87 draft texts and ten filler lines, 103 lines
    // in all.
    std::vector<std::string> lines{std::string(SexText(own.sex))};
    lines.insert(lines.end(), own.cells.begin(), own.cells.end());
    lines.insert(lines.end(), own.draft.begin(), own.draft.end());
    lines.insert(lines.end(), 10, "dummy");
    if (!WriteTextLines(path, lines)) return Status::Error("Kan ej spara egna normuppgifter");
    return Status::Ok();
}

void LoadOwnNormFile(ProgramState& state, const std::filesystem::path& path)
{
    std::vector<std::string> lines = ReadLines(path);
    if (lines.empty()) return;
    OwnNormInputs& own = state.norm.own;
    own.sex = SexFromText(lines[0]);
    for (std::size_t i = 0; i < own.cells.size() && 1 + i < lines.size(); ++i) own.cells[i] = lines[1 + i];
    // A file shorter than 103 lines supplies only the first 66 draft values, and the rest keep
    // their present texts. A missing or empty file changes nothing.
    const std::size_t values = lines.size() < 103 ? 66 : 87;
    for (std::size_t i = 0; i < values && 6 + i < lines.size(); ++i) own.draft[i] = lines[6 + i];
}

void RecomputePerKgEnergies(ProgramState& state)
{
    Table& perKg = state.normPerKg;
    if (!perKg.IsOpen()) return;
    // Remembers the current row, or the stored row number when the table is past its end, so the
    // position can be restored after the loop moves through every row.
    const long long current = perKg.Eof() ? state.norm.perKg.perKgRowNr : perKg.FieldInt("Nr");
    perKg.SetIndex("");
    for (perKg.First(); !perKg.Eof(); perKg.Next()) {
        const float p = static_cast<float>(perKg.FieldFloat(SlotFieldPosition(slot::protein)));
        const float f = static_cast<float>(perKg.FieldFloat(SlotFieldPosition(slot::fat)));
        const float c = static_cast<float>(perKg.FieldFloat(SlotFieldPosition(slot::carbohydrate)));
        // For example, 1 g protein, 1 g fat and 4 g carbohydrate per kg give 17 + 37 + 68 = 122
        // kJ; both energies are stored rounded.
        const float kJ = 17.0f * p + 37.0f * f + 17.0f * c;
        perKg.Edit();
        perKg.SetFieldFloat(SlotFieldPosition(slot::kJ), std::round(kJ));
        perKg.SetFieldFloat(SlotFieldPosition(slot::kcal), std::round(kJ * kKjToKcal));
        perKg.Post();
    }
    // If the remembered row is gone, the table falls back to its first row.
    if (!perKg.FindKey(current)) perKg.First();
}

void ComputePerKgNorm(ProgramState& state, Prompts& prompts)
{
    PerKgInputs& inputs = state.norm.perKg;
    // The stored energies are refreshed before any input check, so this happens even when age or
    // weight is empty.
    RecomputePerKgEnergies(state);
    if (inputs.age.empty() || inputs.weight.empty()) return;
    std::optional<int> age = WholeNumberCell(inputs.age);
    if (!age) {
        prompts.inform("Skriv ålder som ett heltal.");
        return;
    }
    // Weight must be typed as a whole number but is read with ParseDecimal further down.
    if (!WholeNumberCell(inputs.weight)) {
        prompts.inform("Skriv vikten som ett heltal.");
        return;
    }
    NutrientVector& draft = state.norm.draftNorm;
    if (state.normer.IsOpen()) {
        FindGroupRow(state.normer, NormGroupNumber(inputs.sex == Sex::Man, *age));
        if (!state.normer.Eof()) {
            NormRow row = ReadNormRow(state.normer);
            for (int slot = kFirstNutrientSlot; slot <= slot::selenium; ++slot) draft[I(slot)] = row.values[I(slot)];
        }
    }
    FillDraftTexts(state, draft, inputs.draft);

    Table& perKg = state.normPerKg;
    if (!perKg.IsOpen()) return;
    // The table is repositioned only when it is not already on the remembered row; if that row is
    // missing, the first row is used and its Nr becomes the remembered one.
    if (perKg.Eof() || perKg.FieldInt("Nr") != inputs.perKgRowNr) {
        perKg.SetIndex("");
        if (!perKg.FindKey(inputs.perKgRowNr)) perKg.First();
    }
    if (perKg.Eof()) return;
    inputs.perKgRowNr = perKg.FieldInt("Nr");
    const float weight = ParseDecimal(inputs.weight);
    for (int slot = kFirstNutrientSlot; slot <= kLastNutrientSlot; ++slot) {
        const float perKilogram = static_cast<float>(perKg.FieldFloat(SlotFieldPosition(slot)));
        // Zero entries in the per-kilogram row keep the age group's value from the draft. For
        // example, protein 0.8 g/kg at 70 kg replaces it with 56.
        if (perKilogram > 0.00001f) {
            inputs.draft[I(slot)] = FormatFixed(perKilogram * weight, 0, state.nutrientText[slot].decimals);
        }
    }
    inputs.activateCaption = "Aktivera norm: " + perKg.FieldText("Norm");
}

void ActivatePerKgNorm(ProgramState& state, Prompts& prompts)
{
    const PerKgInputs& inputs = state.norm.perKg;
    for (std::size_t i = 0; i < kNutrientCount; ++i) {
        const float v = ParseDecimal(inputs.draft[i]);
        // Both the current row and the active norm take the parsed draft, so currentRow no longer
        // holds the standard row's values.
        state.norm.currentRow.values[i] = v;
        state.norm.activeNorm[i] = v;
    }
    // The norm in force is now the per-kilogram row, not the standard norm chosen before it (whose
    // name and energy would otherwise stand in the caption beside this norm's energy), so the
    // caption names that row, the person it was computed for and this norm's energy only.
    Table& perKg = state.normPerKg;
    if (perKg.IsOpen() && (perKg.Eof() || perKg.FieldInt("Nr") != inputs.perKgRowNr)) {
        perKg.SetIndex("");
        perKg.FindKey(inputs.perKgRowNr);
    }
    // The name stays that of the previous row when the per-kilogram table is closed or its row is
    // not found.
    if (perKg.IsOpen() && !perKg.Eof()) state.norm.currentRow.name = CutToCapacity(perKg.FieldText("Norm"), 80);
    state.norm.text = "Norm per kg kroppsvikt: " + state.norm.currentRow.name + ", " + std::string(SexText(inputs.sex)) + " " + inputs.age +
                      " år, " + inputs.weight + " kg   " + Whole(state.norm.activeNorm[I(slot::kcal)]) + " kcal/dag";
    state.mainCaption = state.norm.text;
    state.norm.kind = "kgkroppsviktnorm";
    DeriveIdealShares(state);
    Recalculate(state);
    prompts.inform("Normen " + state.norm.currentRow.name + " vald");
}

Status SavePerKgFile(const ProgramState& state, const std::filesystem::path& path)
{
    const PerKgInputs& inputs = state.norm.perKg;
    // Line layout: sex, weight, age, the 87 draft texts and ten filler lines. LoadPerKgFile reads
    // weight before age in the same order.
    std::vector<std::string> lines{std::string(SexText(inputs.sex)), inputs.weight, inputs.age};
    lines.insert(lines.end(), inputs.draft.begin(), inputs.draft.end());
    lines.insert(lines.end(), 10, "dummy");
    if (!WriteTextLines(path, lines)) return Status::Error("Kan ej spara egna normuppgifter per kg kroppsvikt");
    return Status::Ok();
}

void LoadPerKgFile(ProgramState& state, const std::filesystem::path& path)
{
    std::vector<std::string> lines = ReadLines(path);
    if (lines.empty()) return;
    PerKgInputs& inputs = state.norm.perKg;
    inputs.sex = SexFromText(lines[0]);
    if (lines.size() > 1) inputs.weight = lines[1];
    if (lines.size() > 2) inputs.age = lines[2];
    for (std::size_t i = 0; i < inputs.draft.size() && 3 + i < lines.size(); ++i) inputs.draft[i] = lines[3 + i];
}

bool UnlockNormTable(const ProgramState& state, Prompts& prompts, NormTableKind kind)
{
    const bool standard = kind == NormTableKind::Standard;
    // The standard table opens without a question when its stored password is the no-lock
    // password. The per-kilogram table always asks, and for the fixed default password.
    if (standard && IsNoLockPassword(state.norm.accessPassword)) return true;
    return AskPassword(prompts, standard ? std::string_view(state.norm.accessPassword) : kDefaultTableEditPassword,
                       "Fel lösenord!");
}

}  // namespace velmora
