/*
 * Finds new gram amounts for a meal's free rows so that nutrient totals come close to given
 * targets, using GLPK linear programming. CheckRequest validates rows, bounds and targets first.
 * BalanceMeal then builds one problem: its first objective is the weighted sum of relative
 * deviations from the targets. Its second, with that sum capped near its optimum, is the total
 * change from today's grams. Locked rows enter only as fixed amounts and text rows are skipped.
 * Results are rounded to a tenth of a gram, clamped to the bounds, and achieved totals and percent
 * deviations are computed from the rounded grams.
 */
#include "analyses/balancemeal.h"

#include <glpk.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "base/numbers.h"

namespace velmora {
namespace {

// A nutrient value as the totals count it: missing (or any negative value) adds nothing.
double Value(const MealRow& row, int slot)
{
    // NaN and infinity add nothing as well, so a damaged value cannot spread through the sums.
    const float v = row.nutrients[static_cast<std::size_t>(SlotIndex(slot))];
    return v >= 0 && std::isfinite(v) ? static_cast<double>(v) : 0.0;
}

bool HasValue(const MealRow& row, int slot)
{
    // Zero counts as present here; only a negative (or NaN) stored value makes a row useless for a
    // target.
    return row.nutrients[static_cast<std::size_t>(SlotIndex(slot))] >= 0;
}

// What 1 g of the row adds to the target.
double PerGram(const MealRow& row, const BalanceTarget& target)
{
    double v = Value(row, target.slot);
    // A target with an added slot counts both nutrients: 10 and 60 per 100 g give 0.7 per gram.
    if (target.addedSlot != 0) v += Value(row, target.addedSlot);
    return v / 100.0;
}

std::string SlotName(int slot, const NutrientText& texts)
{
    std::string label = texts[slot].label;
    while (!label.empty() && label.back() == ' ')
        label.pop_back();
    while (!label.empty() && label.front() == ' ')
        label.erase(label.begin());
    // A blank label falls back to the slot number.
    if (!label.empty()) return label;
    return "näringsämne " + std::to_string(slot);
}

std::string RowText(int row)
{
    return "Rad " + std::to_string(row);
}

struct ProblemDeleter {
    void operator()(glp_prob* problem) const { glp_delete_prob(problem); }
};
using Problem = std::unique_ptr<glp_prob, ProblemDeleter>;

// Solves with the simplex method, quietly; false when no optimum was found.
bool Solve(glp_prob* problem)
{
    glp_smcp parameters;
    glp_init_smcp(&parameters);
    parameters.msg_lev = GLP_MSG_OFF;
    // Without presolve, the simplex uses the problem's current basis, so the second pass starts
    // warm from the first pass's solution.
    parameters.presolve = GLP_OFF;
    if (glp_simplex(problem, &parameters) != 0) {
        // A warm start that went wrong numerically gets one more try from a fresh basis.
        glp_adv_basis(problem, 0);
        if (glp_simplex(problem, &parameters) != 0) return false;
    }
    // A zero return can still end infeasible or unbounded; only an optimum counts as solved.
    return glp_get_status(problem) == GLP_OPT;
}

Status CheckRequest(const Meal& meal, const BalanceRequest& request, const NutrientText& texts)
{
    auto outside = [&](int row) {
        // Rows are 1-based up to kLastRow; a row outside that range or empty in the meal is
        // refused.
        return row < 1 || row > kLastRow || meal[static_cast<std::size_t>(row)].IsEmpty();
    };
    for (int row : request.lockedRows) {
        if (outside(row)) return Status::Error(RowText(row) + " finns inte i måltiden.");
    }
    for (const auto& [row, bounds] : request.bounds) {
        if (outside(row)) return Status::Error(RowText(row) + " finns inte i måltiden.");
        if (!std::isfinite(bounds.minimum) || !std::isfinite(bounds.maximum) || bounds.minimum < 0) {
            return Status::Error(RowText(row) + ": minsta och största mängd ska vara 0 gram eller mer.");
        }
        if (bounds.minimum > bounds.maximum) {
            return Status::Error(RowText(row) + ": minsta mängden " + FormatFixed(bounds.minimum, 0, 1) +
                                 " g är större än den största " + FormatFixed(bounds.maximum, 0, 1) + " g.");
        }
    }
    if (request.targets.empty()) return Status::Error("Ange minst ett mål för måltiden.");
    for (const BalanceTarget& target : request.targets) {
        if (!IsNutrientSlot(target.slot) || (target.addedSlot != 0 && !IsNutrientSlot(target.addedSlot))) {
            return Status::Error("Näringsämnet " + std::to_string(target.slot) + " finns inte (15..86).");
        }
        const std::string name = BalanceTargetName(target, texts);
        if (!std::isfinite(target.value) || target.value <= 0) {
            return Status::Error("Målet för " + name + " ska vara större än 0.");
        }
        if (!std::isfinite(target.weight) || target.weight < 0) {
            return Status::Error("Vikten för " + name + " ska vara 0 eller mer.");
        }
    }
    return Status::Ok();
}

} // namespace

std::vector<BalanceTarget> KetogenicBalanceTargets(float ratio, float kcal)
{
    // Fat grams are ratio times protein-plus-carbohydrate grams, at 9 kcal per gram of fat and 4
    // for the others, so kcal = share * (9 * ratio + 4). With ratio 4 and 1800 kcal, share = 1800
    // / 40 = 45 g and fat = 180 g.
    const float share = kcal / (9 * ratio + 4); // grams of protein plus carbohydrate
    return {
        {slot::kcal, kcal, 1, 0},
        {slot::fat, share * ratio, 1, 0},
        {slot::protein, share, 1, slot::carbohydrate},
    };
}

std::string BalanceTargetName(const BalanceTarget& target, const NutrientText& texts)
{
    if (!IsNutrientSlot(target.slot)) return "näringsämne " + std::to_string(target.slot);
    std::string name = SlotName(target.slot, texts);
    if (IsNutrientSlot(target.addedSlot)) name += " + " + SlotName(target.addedSlot, texts);
    return name;
}

Status BalanceMeal(const Meal& meal, const BalanceRequest& request, const NutrientText& texts,
                   BalanceResult& result)
{
    if (Status status = CheckRequest(meal, request, texts); !status) return status;
    const std::set<int> locked(request.lockedRows.begin(), request.lockedRows.end());

    BalanceResult answer;
    std::vector<std::size_t> freeRows; // indexes into answer.rows
    for (int r = 1; r <= kLastRow; ++r) {
        const MealRow& row = meal[static_cast<std::size_t>(r)];
        // Unused rows are left out of the result; text rows are kept but never moved.
        if (!row.IsUsed()) continue;
        BalanceRowResult line{
            r, row.code, row.name, row.grams, row.grams, locked.count(r) > 0, row.IsTextRow()};
        if (!line.locked && !line.text) freeRows.push_back(answer.rows.size());
        answer.rows.push_back(std::move(line));
    }
    if (freeRows.empty()) return Status::Error("Måltiden har inga livsmedel vars mängd får ändras.");
    for (const BalanceTarget& target : request.targets) {
        // Each target needs a value in at least one free row, or no change of grams could move its
        // total.
        const bool anyValue = std::any_of(freeRows.begin(), freeRows.end(), [&](std::size_t i) {
            const MealRow& row = meal[static_cast<std::size_t>(answer.rows[i].row)];
            return HasValue(row, target.slot) || (target.addedSlot != 0 && HasValue(row, target.addedSlot));
        });
        if (!anyValue) {
            return Status::Error("Inget av livsmedlen som får ändras har något värde för " +
                                 BalanceTargetName(target, texts) + ".");
        }
    }

    // Columns: the grams x of each free row, then the deviations below (u) and above (v) each
    // target as a share of it, then the distances below (p) and above (q) today's grams.
    const int rowCount = static_cast<int>(freeRows.size());
    const int targetCount = static_cast<int>(request.targets.size());
    const int xColumn = 1;
    const int uColumn = xColumn + rowCount;
    const int vColumn = uColumn + targetCount;
    const int pColumn = vColumn + targetCount;
    const int qColumn = pColumn + rowCount;
    // GLPK columns are 1-based. With 3 free rows and 2 targets, x is 1..3, u 4..5, v 6..7, p 8..10
    // and q 11..13, for 13 columns.
    const int columnCount = qColumn + rowCount - 1;

    // Silences GLPK's terminal output for the whole process, not just this problem.
    glp_term_out(GLP_OFF);
    Problem problem(glp_create_prob());
    glp_prob* lp = problem.get();
    glp_set_obj_dir(lp, GLP_MIN);
    glp_add_cols(lp, columnCount);
    for (int i = 0; i < rowCount; ++i) {
        const BalanceRowResult& line = answer.rows[freeRows[static_cast<std::size_t>(i)]];
        BalanceBounds bounds;
        if (auto it = request.bounds.find(line.row); it != request.bounds.end()) bounds = it->second;
        // Equal minimum and maximum pin the grams as a fixed column.
        if (bounds.minimum == bounds.maximum) {
            glp_set_col_bnds(lp, xColumn + i, GLP_FX, bounds.minimum, bounds.maximum);
        } else {
            glp_set_col_bnds(lp, xColumn + i, GLP_DB, bounds.minimum, bounds.maximum);
        }
        glp_set_col_bnds(lp, pColumn + i, GLP_LO, 0, 0);
        glp_set_col_bnds(lp, qColumn + i, GLP_LO, 0, 0);
    }
    for (int t = 0; t < targetCount; ++t) {
        const double weight = request.targets[static_cast<std::size_t>(t)].weight;
        glp_set_col_bnds(lp, uColumn + t, GLP_LO, 0, 0);
        glp_set_col_bnds(lp, vColumn + t, GLP_LO, 0, 0);
        // Over and under cost the same target weight, so a deviation counts alike in either
        // direction.
        glp_set_obj_coef(lp, uColumn + t, weight);
        glp_set_obj_coef(lp, vColumn + t, weight);
    }

    // One constraint per target, divided by the target so that every deviation is relative:
    //   sum(perGram * x) / T + u - v = 1 - lockedPart / T
    std::vector<int> index(static_cast<std::size_t>(rowCount) + 3);
    std::vector<double> value(static_cast<std::size_t>(rowCount) + 3);
    glp_add_rows(lp, targetCount + rowCount);
    for (int t = 0; t < targetCount; ++t) {
        const BalanceTarget& target = request.targets[static_cast<std::size_t>(t)];
        double fixedPart = 0;
        for (const BalanceRowResult& line : answer.rows) {
            // Locked rows add their fixed contribution, which moves to the right-hand side below;
            // non-finite grams add nothing.
            if (line.locked && !line.text && std::isfinite(line.grams))
                fixedPart += PerGram(meal[static_cast<std::size_t>(line.row)], target) * line.grams;
        }
        int n = 0;
        for (int i = 0; i < rowCount; ++i) {
            const MealRow& row =
                meal[static_cast<std::size_t>(answer.rows[freeRows[static_cast<std::size_t>(i)]].row)];
            const double perGram = PerGram(row, target);
            // Zero coefficients are left out of the sparse row.
            if (perGram == 0) continue;
            ++n;
            index[static_cast<std::size_t>(n)] = xColumn + i;
            value[static_cast<std::size_t>(n)] = perGram / target.value;
        }
        index[static_cast<std::size_t>(n + 1)] = uColumn + t;
        value[static_cast<std::size_t>(n + 1)] = 1;
        index[static_cast<std::size_t>(n + 2)] = vColumn + t;
        value[static_cast<std::size_t>(n + 2)] = -1;
        glp_set_mat_row(lp, 1 + t, n + 2, index.data(), value.data());
        // With a 2000 kcal target and locked rows giving 500, rhs is 0.75, so free rows reaching
        // 1500 kcal leave u and v at 0.
        const double rhs = 1 - fixedPart / target.value;
        glp_set_row_bnds(lp, 1 + t, GLP_FX, rhs, rhs);
    }
    // x - p + q = today's grams: p and q measure the distance the second pass makes small.
    for (int i = 0; i < rowCount; ++i) {
        const int ind[] = {0, xColumn + i, pColumn + i, qColumn + i};
        const double val[] = {0, 1, -1, 1};
        glp_set_mat_row(lp, 1 + targetCount + i, 3, ind, val);
        // A damaged file's grams must not reach the solver, which aborts on anything not finite.
        double grams = answer.rows[freeRows[static_cast<std::size_t>(i)]].grams;
        if (!std::isfinite(grams)) grams = 0;
        glp_set_row_bnds(lp, 1 + targetCount + i, GLP_FX, grams, grams);
    }
    // Automatic scaling evens out coefficients of very different size (per-gram values divided by
    // targets) before solving.
    glp_scale_prob(lp, GLP_SF_AUTO);
    if (!Solve(lp)) return Status::Error("Måltiden kunde inte balanseras.");

    // Second pass: keep the deviation found and move the grams as little as possible from today's.
    const double best = glp_get_obj_val(lp);
    // glp_add_rows returns the number of the first new row, so the cap row follows the existing
    // rows.
    const int limitRow = glp_add_rows(lp, 1);
    std::vector<int> limitIndex{0};
    std::vector<double> limitValue{0};
    for (int t = 0; t < targetCount; ++t) {
        const double weight = request.targets[static_cast<std::size_t>(t)].weight;
        // Weight-0 targets add nothing to the first objective, so the cap leaves them out too.
        if (weight == 0) continue;
        limitIndex.push_back(uColumn + t);
        limitValue.push_back(weight);
        limitIndex.push_back(vColumn + t);
        limitValue.push_back(weight);
    }
    // Saved before the second solve overwrites the solution, so a failed second pass falls back on
    // them.
    std::vector<double> firstPass(static_cast<std::size_t>(rowCount));
    for (int i = 0; i < rowCount; ++i)
        firstPass[static_cast<std::size_t>(i)] = glp_get_col_prim(lp, xColumn + i);
    if (limitIndex.size() > 1) {
        glp_set_mat_row(lp, limitRow, static_cast<int>(limitIndex.size()) - 1, limitIndex.data(),
                        limitValue.data());
        // Caps the weighted deviation at the first optimum plus a small absolute and relative
        // margin, so solver rounding cannot make the second pass infeasible.
        glp_set_row_bnds(lp, limitRow, GLP_UP, 0, best + 1e-7 + 1e-6 * best);
    } else {
        // With every weight 0, the row is left free and limits nothing.
        glp_set_row_bnds(lp, limitRow, GLP_FR, 0, 0);
    }
    for (int t = 0; t < targetCount; ++t) {
        glp_set_obj_coef(lp, uColumn + t, 0);
        glp_set_obj_coef(lp, vColumn + t, 0);
    }
    for (int i = 0; i < rowCount; ++i) {
        glp_set_obj_coef(lp, pColumn + i, 1);
        glp_set_obj_coef(lp, qColumn + i, 1);
    }
    const bool secondPass = Solve(lp);

    for (int i = 0; i < rowCount; ++i) {
        const double grams =
            secondPass ? glp_get_col_prim(lp, xColumn + i) : firstPass[static_cast<std::size_t>(i)];
        // Kitchen scales weigh to a tenth of a gram; the achieved values below are those of the
        // rounded grams.
        BalanceRowResult& line = answer.rows[freeRows[static_cast<std::size_t>(i)]];
        BalanceBounds bounds;
        if (auto it = request.bounds.find(line.row); it != request.bounds.end()) bounds = it->second;
        // Rounds to a tenth of a gram (37.46 g becomes 37.5), then clamps so rounding never leaves
        // the bounds.
        const double rounded = std::round(grams * 10) / 10;
        line.newGrams =
            static_cast<float>(std::clamp(rounded, double{bounds.minimum}, double{bounds.maximum}));
    }

    answer.exact = true;
    for (const BalanceTarget& target : request.targets) {
        double achieved = 0;
        for (const BalanceRowResult& line : answer.rows) {
            // Locked rows count at their newGrams, which still equal today's grams.
            if (!line.text)
                achieved += PerGram(meal[static_cast<std::size_t>(line.row)], target) * line.newGrams;
        }
        // A thousandth of a per cent is more than anyone reads; less would only show the solver's noise.
        const double deviation = std::round(100000 * (achieved - target.value) / target.value) / 1000;
        BalanceTargetResult reached{target, static_cast<float>(achieved), static_cast<float>(deviation)};
        // The result is exact only when every target lies within kBalanceExactPercent.
        if (std::fabs(reached.deviation) > kBalanceExactPercent) answer.exact = false;
        answer.targets.push_back(reached);
    }
    // The caller's result is written only on success; every error return leaves it as it was.
    result = std::move(answer);
    return Status::Ok();
}

} // namespace velmora
