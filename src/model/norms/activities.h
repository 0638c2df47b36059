#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/prompts.h"
#include "base/result.h"
#include "norms/sex.h"

namespace velmora {

inline constexpr int kActivityListRows = 39;
inline constexpr int kActivityTableRows = 799;
inline constexpr const char* kAllActivityGroups = " Alla grupper";

// One line of the activity table "aktiv.txt".
struct ActivityTableEntry {
    std::string name;
    std::string factor; // multiple of the basal metabolic rate, as written
    std::string group;

    bool IsOffered() const; // names of fewer than 3 characters are not offered
};

// One line of the day's activity list; an empty label marks an empty row.
struct ActivityRow {
    std::string label; // name, " (", factor, ")"
    std::string factor;
    std::string minutes;
    std::string energyPerMinute; // kcal, two decimals
    std::string energy;          // kcal, no decimals

    bool IsEmpty() const { return label.empty(); }
};

// What the activity windows hold for the run.
struct ActivityState {
    std::array<ActivityTableEntry, kActivityTableRows> table{};
    bool tableLoaded = false;

    std::array<ActivityRow, kActivityListRows> rows{};
    std::string age = "15";
    std::string weight = "55";
    Sex sex = Sex::Woman;
    int unit = 0; // 0 "kcal", 1 "kJ"
    std::string group = kAllActivityGroups;
    int selectedRow = 0; // 1..39, 0 none; shared by the kcal and kJ lists

    float basalRate = 0; // kept when the age leaves the equations' range
    float activityEnergy = 0;
    float totalNeed = 0;
    float minutesLeft = 1440;
    // False while the activity norm in force came from a calculation's ".norm" without its ".akt":
    // this list did not give that norm, and is not saved as the calculation's.
    bool gaveNorm = true;

    // The texts of the window's boxes; these are their values before the first recompute.
    std::string basalText = "1356";
    std::string activityText = "0";
    std::string minutesLeftText = "1440";
    std::string basalLabel = "Grundförbrukning";
    std::string activityLabel = "Aktivitet.";
};

// The whole years of a rounded age, or -1 when it is no age at all.
int RoundedAge(float age);

// FAO/WHO/UNU (1985) by whole years (the age rounded); none below 0 and above 110 years.
std::optional<float> BasalMetabolicRate(bool man, float age, float weight);


std::string ActivityLabel(const ActivityTableEntry& entry);
// The kJ list's figures of a row: energy per minute and energy, no decimals.
struct ActivityKjTexts {
    std::string energyPerMinute;
    std::string energy;
};
ActivityKjTexts ActivityRowKj(const ActivityRow& row);

// The bar chart in the chosen unit: the current day's intake, the basal rate and the activities.
struct ActivityChart {
    float intake = 0;
    float basal = 0;
    float activity = 0;
};

// The group box: " Alla grupper" and each group once (letter case ignored), sorted.
std::vector<std::string> ActivityGroups(const ActivityState& activities);
// Table indexes of the entries offered for a group, sorted by their labels.
std::vector<int> OfferedActivities(const ActivityState& activities, const std::string& group);

// The password question of the activity table.
bool UnlockActivityTable(Prompts& prompts);


} // namespace velmora
