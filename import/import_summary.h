// What norvane-import prints once the description is written: every
// field and where it came from, the grid and how well the readings fix
// it, what was left out and why, the warnings, and how to go on.
#ifndef NORVANE_IMPORT_IMPORT_SUMMARY_H_
#define NORVANE_IMPORT_IMPORT_SUMMARY_H_

#include <ostream>
#include <string>

#include "import/import_plan.h"

namespace norvane {

// A number with its unit, singular for exactly one: "1 degree",
// "4.3 degrees", "2 grid units".
std::string amount_text(double value, int decimals, const char* unit);

void print_summary(std::ostream& out, const ImportPlan& plan, const std::string& file_name,
                   const ImportChoices& choices);

}  // namespace norvane

#endif  // NORVANE_IMPORT_IMPORT_SUMMARY_H_
