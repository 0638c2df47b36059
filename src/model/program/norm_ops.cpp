/*
 * Manages nutrient norms. It opens the norm tables, picks the start norm or a standard norm, and
 * builds draft norms from own inputs, per-kilogram rows, Harris-Benedict figures and person
 * profiles. It also saves and loads each kind's companion file. Applying a norm writes
 * state.norm.activeNorm, norm.text, mainCaption and norm.kind, and most paths then derive ideal
 * energy shares and recalculate. The cursors of the normer and normPerKg tables are shared state:
 * functions position them by key on the default index, and several leave them moved. Draft values
 * are held as texts, so that what the user edits takes effect when parsed on apply.
 */
#include "program/norm_ops.h"

#include <cmath>

#include "base/numbers.h"
#include "base/text.h"
#include "core/editlock.h"
#include "platform/textfile.h"
#include "program/programstate.h"
#include "program/recalculate.h"

namespace velmora {
namespace {

// An index line of the file; anything that is not one of the choices gives the first.
int IndexLine(const std::string& line, int count)
{
    std::optional<int> value = WholeNumberCell(line);
    // For example, "5" with a count of 4 gives 0, as does a non-number.
    return value && *value >= 0 && *value < count ? *value : 0;
}

constexpr std::size_t I(int slot) { return static_cast<std::size_t>(SlotIndex(slot)); }

std::string Whole(float value) { return FormatFixed(value, 0, 0); }

// Positions the norm table on the group's row; without one, the current row stays.
void FindGroupRow(Table& normer, int group)
{
    if (group > 0) {
        normer.SetIndex("");
        // The lookup is by key on the default index, which is set first because another index may
        // be active.
        normer.FindKey(static_cast<long long>(group));
    }
    // A row that is not found falls back to the first row, so a draft still gets values from some
    // row.
    if (normer.Eof()) normer.First();
}

void FillDraftTexts(const ProgramState& state, const NutrientVector& draft, std::array<std::string, 87>& texts)
{
    for (int i = 0; i < kNutrientCount; ++i) {
        texts[static_cast<std::size_t>(i)] =
            FormatFixed(draft[static_cast<std::size_t>(i)], 0, state.nutrientText[IndexSlot(i)].decimals);
    }
}

void FatQualities(IdealEnergyShares& ideal)
{
    // The three factors add up to 1, so the fat share is split whole. For example, 30.7 % fat
    // gives 12.8, 7.7 and 10.2.
    ideal.monounsaturated = ideal.fat * 0.4167f;
    ideal.polyunsaturated = ideal.fat * 0.25f;
    ideal.saturated = ideal.fat * 0.3333f;
}

void WriteIdealCells(ProgramState& state)
{
    const IdealEnergyShares& ideal = state.idealShares;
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

Status OpenNormTables(ProgramState& state)
{
    // Both tables must open. The first failure is returned, and the later table is not tried.
    if (Status status = state.normer.Open(state.database, NormTableDef("normer")); !status) return status;
    if (Status status = state.normPerKg.Open(state.database, NormTableDef("normkroppsvikt")); !status) return status;
    state.normer.First();
    state.normPerKg.First();
    return Status::Ok();
}

void LoadStartNorm(ProgramState& state)
{
    Table& normer = state.normer;
    if (!normer.IsOpen()) return;
    normer.SetIndex("");
    // The start norm is the row with key 18. When the lookup leaves the cursor past the end, the
    // first row is used.
    if (!normer.FindKey(18LL) && normer.Eof()) normer.First();
    if (normer.Eof()) return;
    state.norm.currentRow = ReadNormRow(normer);
    state.norm.activeNorm = state.norm.currentRow.values;
    state.norm.text = "Norm: " + state.norm.currentRow.name;
    state.mainCaption = state.norm.text;
    state.norm.kind = "standardnorm";
}

void DeriveIdealShares(ProgramState& state)
{
    const NutrientVector& n = state.norm.activeNorm;
    // Protein, fat, carbohydrate and fibre are weighted 17:37:17:8, and the scale cancels in the
    // shares. For example, 80, 70, 250 and 30 give e = 844000, which yields protein 16.1 %, fat
    // 30.7 % and carbohydrate with fibre 53.2 %.
    const float e = 1700.0f * n[I(slot::protein)] + 3700.0f * n[I(slot::fat)] + 1700.0f * n[I(slot::carbohydrate)] +
                    800.0f * n[I(slot::fibre)];
    // A norm with almost no energy would divide by near zero, so the previous shares are kept.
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
    if (!normer.IsOpen() || normer.Eof()) return;
    // The row is whichever one the table cursor stands on, as positioned by the caller.
    state.norm.currentRow = ReadNormRow(normer);
    state.norm.activeNorm = state.norm.currentRow.values;
    CheckNormEnergy(state.norm.activeNorm, state.norm.currentRow.name, prompts);
    state.norm.text = "Norm: " + state.norm.currentRow.name + "   " + Whole(state.norm.activeNorm[I(slot::kcal)]) +
                      " kcal/dag";
    prompts.inform("Vald " + state.norm.text);
    state.mainCaption = state.norm.text;
    // A ketogenic norm had set the meal shares, and switching away does not restore them.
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
    std::optional<int> age = WholeNumberCell(own.cells[1]);
    if (!age) {
        prompts.inform("Skriv ålder som ett heltal.");
        return;
    }
    const float kcal = ParseDecimal(own.cells[0]);
    const float p = ParseDecimal(own.cells[2]), f = ParseDecimal(own.cells[3]), c = ParseDecimal(own.cells[4]);
    // The sum is only shown, so inputs that do not add up to 100 % are not refused.
    own.sumText = Whole(p + f + c) + "%";
    const bool man = own.sex == Sex::Man;
    const int group = NormGroupNumber(man, *age);
    if (*age < 2) prompts.inform("Vitamin och mineralberäkning stämmer endast för åldrar 2 år och uppåt");

    NutrientVector& draft = state.norm.draftNorm;
    if (state.normer.IsOpen()) {
        FindGroupRow(state.normer, group);
        if (!state.normer.Eof()) {
            NormRow row = ReadNormRow(state.normer);
            // Only slots up to selenium come from the age group row. The energy and macronutrient
            // slots are overwritten below.
            for (int slot = kFirstNutrientSlot; slot <= slot::selenium; ++slot) draft[I(slot)] = row.values[I(slot)];
        }
    }
    draft[I(slot::kcal)] = kcal;
    const float kJ = kcal * kKcalToKj;
    draft[I(slot::kJ)] = kJ;
    // The energy shares become grams. For example, with 8400 kJ and 15 % protein, 8400 × 15 / 1700
    // = 74.1.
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
    // The draft texts are parsed, so edits made in the draft grid take effect.
    for (std::size_t i = 0; i < kNutrientCount; ++i) state.norm.activeNorm[i] = ParseDecimal(own.draft[i]);
    // The typed percentages become the ideal shares directly instead of being derived from the
    // norm.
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
    normer.Last();
    // The new row gets the highest key plus one on the default index, or 1 in an empty table.
    const long long last = normer.Eof() ? 0 : normer.FieldInt("Nr");
    normer.Append();
    normer.SetFieldInt(normer.FieldPosition("Nr"), last + 1);
    normer.SetFieldText("Norm", *name);
    for (int slot = kFirstNutrientSlot; slot <= kLastNutrientSlot; ++slot) {
        // The draft texts of own norm inputs are stored, parsed slot by slot.
        normer.SetFieldFloat(SlotFieldPosition(slot), ParseDecimal(state.norm.own.draft[I(slot)]));
    }
    if (Status status = normer.Post(); !status) {
        prompts.inform(status.message);
        return;
    }
    prompts.inform("\"" + *name + "\"  är upplagd. Gå in under Normer/Standardnormer där finns den i slutet.");
    // After a failed Post the cursor is left on the unposted row; after success it returns to the
    // first row.
    normer.First();
}

Status SaveOwnNormFile(const ProgramState& state, const std::filesystem::path& path)
{
    const OwnNormInputs& own = state.norm.own;
    std::vector<std::string> lines{std::string(SexText(own.sex))};
    lines.insert(lines.end(), own.cells.begin(), own.cells.end());
    lines.insert(lines.end(), own.draft.begin(), own.draft.end());
    // The padding lines are not read back by the loader.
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
    // A file shorter than 103 lines fills only the first 66 draft texts. The rest keep their
    // current values.
    const std::size_t values = lines.size() < 103 ? 66 : 87;
    for (std::size_t i = 0; i < values && 6 + i < lines.size(); ++i) own.draft[i] = lines[6 + i];
}

void RecomputePerKgEnergies(ProgramState& state)
{
    Table& perKg = state.normPerKg;
    if (!perKg.IsOpen()) return;
    // The current row's key is remembered, or the stored per-kg row key when the cursor is past
    // the end, so that the loop can move the cursor.
    const long long current = perKg.Eof() ? state.norm.perKg.perKgRowNr : perKg.FieldInt("Nr");
    perKg.SetIndex("");
    for (perKg.First(); !perKg.Eof(); perKg.Next()) {
        const float p = static_cast<float>(perKg.FieldFloat(SlotFieldPosition(slot::protein)));
        const float f = static_cast<float>(perKg.FieldFloat(SlotFieldPosition(slot::fat)));
        const float c = static_cast<float>(perKg.FieldFloat(SlotFieldPosition(slot::carbohydrate)));
        // For example, 1 g protein, 1 g fat and 5 g carbohydrate per kg give 17 + 37 + 85 = 139
        // kJ, stored rounded.
        const float kJ = 17.0f * p + 37.0f * f + 17.0f * c;
        perKg.Edit();
        perKg.SetFieldFloat(SlotFieldPosition(slot::kJ), std::round(kJ));
        perKg.SetFieldFloat(SlotFieldPosition(slot::kcal), std::round(kJ * kKjToKcal));
        perKg.Post();
    }
    if (!perKg.FindKey(current)) perKg.First();
}

void ComputePerKgNorm(ProgramState& state, Prompts& prompts)
{
    PerKgInputs& inputs = state.norm.perKg;
    RecomputePerKgEnergies(state);
    // While age or weight is still empty, only the energies are refreshed.
    if (inputs.age.empty() || inputs.weight.empty()) return;
    std::optional<int> age = WholeNumberCell(inputs.age);
    if (!age) {
        prompts.inform("Skriv ålder som ett heltal.");
        return;
    }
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
    // The cursor is moved only when it is not already on the remembered row.
    if (perKg.Eof() || perKg.FieldInt("Nr") != inputs.perKgRowNr) {
        perKg.SetIndex("");
        if (!perKg.FindKey(inputs.perKgRowNr)) perKg.First();
    }
    if (perKg.Eof()) return;
    inputs.perKgRowNr = perKg.FieldInt("Nr");
    const float weight = ParseDecimal(inputs.weight);
    for (int slot = kFirstNutrientSlot; slot <= kLastNutrientSlot; ++slot) {
        const float perKilogram = static_cast<float>(perKg.FieldFloat(SlotFieldPosition(slot)));
        // Only per-kilogram values above zero replace the age-group values. For example, 1.2 g
        // protein per kg at 70 kg gives 84.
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
        // The values go into both the current row and the active norm, so the two agree.
        state.norm.currentRow.values[i] = v;
        state.norm.activeNorm[i] = v;
    }
    // The norm in force is now the per-kilogram row, not the standard norm chosen before it (whose
    // name and energy would otherwise stand in the caption beside this norm's energy), so the
    // caption names that row, the person it was computed for and this norm's energy only.
    Table& perKg = state.normPerKg;
    // The cursor is put back on the remembered per-kg row so that its name can be read.
    if (perKg.IsOpen() && (perKg.Eof() || perKg.FieldInt("Nr") != inputs.perKgRowNr)) {
        perKg.SetIndex("");
        perKg.FindKey(inputs.perKgRowNr);
    }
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
    if (standard && IsNoLockPassword(state.norm.accessPassword)) return true;
    return AskPassword(prompts, standard ? std::string_view(state.norm.accessPassword) : kDefaultTableEditPassword,
                       "Fel lösenord!");
}

void TakeGroupRowIntoNorm(ProgramState& state, int group)
{
    Table& normer = state.normer;
    if (group <= 0 || !normer.IsOpen()) return;
    normer.SetIndex("");
    // A missing group row leaves the whole norm unchanged.
    if (!normer.FindKey(static_cast<long long>(group))) return;
    const NormRow row = ReadNormRow(normer);
    NormState& norm = state.norm;
    norm.currentRow.nr = row.nr;
    norm.currentRow.name = row.name;
    // The name and number are taken, but only slots up to selenium are copied. The energy slots
    // are left for WriteEnergySlots.
    for (int slot = kFirstNutrientSlot; slot <= slot::selenium; ++slot) {
        norm.currentRow.values[I(slot)] = row.values[I(slot)];
        norm.activeNorm[I(slot)] = row.values[I(slot)];
    }
}

bool ApplyHarrisNorm(ProgramState& state, Prompts& prompts, const HarrisInputs& inputs,
                     const std::string& shownFigure)
{
    const std::optional<int> age = WholeNumberCell(inputs.cells[0]);
    if (!age) {
        prompts.inform("Skriv ålder som ett heltal.");
        return false;
    }
    float figure = 0;
    // Outside 10..110 years there is no norm row for the other nutrients.
    if (!TryParseDecimal(shownFigure, figure) || *age < 10 || *age > 110 || !UsableEnergy(figure)) {
        prompts.inform("Uppgifterna ej korrekt ifyllda.");
        return false;
    }
    // Unit 1 means the figure is in kcal. Otherwise it is in kJ and is converted for the kcal
    // slot.
    const bool kcalUnit = inputs.unit == 1;
    const float kcal = kcalUnit ? figure : figure / kKcalToKj;
    const std::string unitText = kcalUnit ? " kcal per dag" : " kJ per dag";

    NormState& norm = state.norm;
    Table& normer = state.normer;
    if (normer.IsOpen()) {
        normer.SetIndex("");
        // A deleted group row leaves the other nutrients as they are.
        if (normer.FindKey(static_cast<long long>(HarrisNormGroupNumber(inputs.sex == Sex::Man, *age)))) {
            // The whole group row replaces the active norm. WriteEnergySlots then overwrites its
            // energy slots.
            norm.activeNorm = ReadNormRow(normer).values;
        }
    }
    WriteEnergySlots(norm.activeNorm, kcal, kcalUnit ? figure * kKcalToKj : figure, state.idealShares, false);
    norm.text = std::string("Norm: Harris Benedict, ") + std::string(SexText(inputs.sex)) + "  " +
                inputs.cells[0] + " år " + shownFigure + unitText;
    norm.kind = "harrisnorm";
    Recalculate(state);
    // The caption is set after recalculation, so both paths leave it naming this norm.
    state.mainCaption = norm.text;
    return true;
}

Status SaveHarrisFile(const ProgramState& state, const std::filesystem::path& path)
{
    const HarrisInputs& inputs = state.norm.harris;
    std::vector<std::string> lines{std::string(SexText(inputs.sex))};
    lines.insert(lines.end(), inputs.cells.begin(), inputs.cells.end());
    lines.insert(lines.end(), 10, "dummy");
    if (!WriteTextLines(path, lines))
        return Status::Error("Kan ej spara uppgifterna för Harris Benedicts formel");
    return Status::Ok();
}

void LoadHarrisFile(ProgramState& state, const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    ReadTextLines(path, lines);
    if (lines.empty()) return;
    HarrisInputs& inputs = state.norm.harris;
    inputs.sex = SexFromText(lines[0]);
    // Cells without a line are cleared rather than kept.
    for (std::size_t i = 0; i < inputs.cells.size(); ++i)
        inputs.cells[i] = i + 1 < lines.size() ? lines[i + 1] : "";
}

bool ApplyPersonNorm(ProgramState& state, Prompts& prompts, const PersonProfile& profile)
{
    const PersonEnergy need = PersonEnergyNeed(profile);
    const float age = ParseDecimal(profile.age);
    const float weight = ParseDecimal(profile.weight);
    const float height = ParseDecimal(profile.height);
    // Above 110 years there is no norm row to build on, so such an age is refused like the others.
    if (!(age >= 11.0f && age <= 110.0f && weight >= 20.0f && height >= 100.0f)) {
        prompts.inform("Personuppgifter ej godkända.");
        return false;
    }
    NormState& norm = state.norm;
    norm.kind = "personnorm";

    const int group = PersonNormGroupNumber(profile.sex == Sex::Man, WholeNumberPrefix(profile.age));
    TakeGroupRowIntoNorm(state, group);
    // The energy slots are written even when no group row was found, on top of whatever norm was
    // in force.
    WriteEnergySlots(norm.activeNorm, need.kcal, state.idealShares, true);
    norm.text = std::string(SexText(profile.sex)) + " " + profile.age + " år, " + profile.weight +
                " kg.  " + WholeText(need.kcal) + " kcal/dag";
    state.mainCaption = "Norm: " + norm.text;
    // Only marks the calculation dirty; no recalculation is started here.
    state.CalculationDirty = true;
    return true;
}

Status SavePersonFile(const ProgramState& state, const std::filesystem::path& path)
{
    const PersonProfile& p = state.norm.person;
    std::vector<std::string> lines{std::string(SexText(p.sex)),
                                   p.age,
                                   p.weight,
                                   p.height,
                                   std::to_string(p.workLevel),
                                   std::to_string(p.leisureLevel),
                                   p.healthyBasal,
                                   std::to_string(p.healthState),
                                   std::to_string(p.sickCategory),
                                   p.specialSick};
    lines.insert(lines.end(), 10, "dummy");
    if (!WriteTextLines(path, lines)) return Status::Error("Kan ej spara persondata");
    return Status::Ok();
}

void LoadPersonFile(ProgramState& state, const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    ReadTextLines(path, lines);
    if (lines.empty()) return;
    // Padding to 10 lines keeps every index below in range, even for short files.
    lines.resize(std::max<std::size_t>(lines.size(), 10));
    PersonProfile& p = state.norm.person;
    p.sex = SexFromText(lines[0]);
    p.age = lines[1];
    p.weight = lines[2];
    p.height = lines[3];
    // Index lines outside their choices fall back to the first choice.
    p.workLevel = IndexLine(lines[4], 4);
    p.leisureLevel = IndexLine(lines[5], 4);
    p.healthyBasal = lines[6];
    p.specialSick = lines[9];
    p.healthState = IndexLine(lines[7], 2);
    p.sickCategory = IndexLine(lines[8], 4);
}

}  // namespace velmora
