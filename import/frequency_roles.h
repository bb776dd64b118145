// The fifth step of an import: the approach facility's frequency and the
// tower's or, failing one, a unicom's, from the airport's rows of
// airport-frequencies.csv. A row's role is read from the words of its
// type, in one table: a type that is a word of the table, or begins with
// one and goes on after a blank ("TWR North", "TWR 06L/24R"), has that
// word's role. The words of each role are looked for in the table's order,
// and the first row found whose frequency a COM radio tunes is taken.
#ifndef NORVANE_IMPORT_FREQUENCY_ROLES_H_
#define NORVANE_IMPORT_FREQUENCY_ROLES_H_

#include <optional>
#include <string>
#include <vector>

#include "import/import_plan.h"

namespace norvane {

enum class FrequencyRole : uint8_t { kApproach, kTower, kUnicom };

// The role of a row's type, written in any letter case; nothing for a type
// of no role here (ATIS, GND, CLD and the like).
std::optional<FrequencyRole> role_of(const std::string& type);

// "119" and "135.975" as the description's two decimals, rounded half up
// on the decimal text; false for a text that is no positive decimal number.
bool frequency_from_text(const std::string& text, FrequencyNote* note);

// Fills the plan's two frequencies and whether the field has a tower.
RunEnd plan_radio(const std::vector<FrequencyRow>& frequencies, const ImportChoices& choices,
                  ImportPlan* plan);

}  // namespace norvane

#endif  // NORVANE_IMPORT_FREQUENCY_ROLES_H_
