/*
 * Holds the import's text parsers and plan_import, which runs the steps in order on one shared
 * plan. Each step reads what earlier ones stored, and the first failure is returned with the plan
 * left partly filled.
 */
#include "import/import_plan.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "import/approach_choice.h"
#include "import/flyable_check.h"
#include "import/frequency_roles.h"
#include "import/grid_readings.h"
#include "import/names_and_altitudes.h"
#include "import/plan_place.h"
#include "import/runway_ends.h"
#include "text/letter_case.h"
#include "text/text_format.h"

namespace norvane {

// Reads one or two digits and an optional side, so "09l" gives 9 and L, while "037" fails on the 7
// left over. A T suffix is accepted but dropped, leaving no side.
std::optional<RunwayName> parse_runway_name(const std::string& text) {
  size_t digits = 0;
  while (digits < text.size() && digits < 2 &&
         std::isdigit(static_cast<unsigned char>(text[digits])))
    ++digits;
  if (digits == 0) return std::nullopt;
  RunwayName name;
  name.number = std::stoi(text.substr(0, digits));
  if (name.number < 1 || name.number > 36) return std::nullopt;
  const std::string rest = upper_case(text.substr(digits));
  if (rest == "T") return name;
  if (rest.size() > 1 || (rest.size() == 1 && rest != "L" && rest != "C" && rest != "R"))
    return std::nullopt;
  if (!rest.empty()) name.side = rest[0];
  return name;
}

std::string runway_text(const RunwayName& name) {
  std::string text = std::to_string(name.number);
  if (name.side) text += name.side;
  return text;
}

// The whole text must be used up: "12x" fails, though 12 has by then been written to value.
bool number_from(const std::string& text, double* value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, *value);
  return error == std::errc() && at == end && std::isfinite(*value);
}

// An empty field is no error and leaves value empty. Both limits are allowed values.
RunEnd value_from(const DataPlace& place, const std::string& text, double low, double high,
                  std::optional<double>* value) {
  value->reset();
  if (text.empty()) return {};
  double number = 0;
  if (!number_from(text, &number) || number < low || number > high)
    return stopped(
        printf_text("%s row %zu: %s \"%s\" is no number from %g to %g; mend the row, "
                    "or leave the field empty where the data does not know it",
                    place.file, place.row, place.column, text.c_str(), low, high));
  *value = number;
  return {};
}

RunEnd stopped(std::string reason) { return failed_end(1, Status::failed(std::move(reason))); }

int PlannedApproach::loaded_heading(int variation) const {
  // The remainder keeps the sign of the sum: 5 with -10 gives -5, then 355. A sum of 360 gives 0,
  // then 360, so the result runs from 1 to 360.
  int heading = (magnetic + variation) % 360;
  if (heading <= 0) heading += 360;
  return heading;
}

RunEnd plan_import(const AirportRow& airport, const std::vector<RunwayRow>& runways,
                   const std::vector<FrequencyRow>& frequencies, const ImportChoices& choices,
                   ImportPlan* plan) {
  plan->airport = airport;
  // Filled by runway_ends, then read by the grid fit and the choice of approaches.
  RunwayEnds ends;
  RunEnd end = plan_place(airport, choices, plan);
  if (went_on(end)) end = runway_ends(runways, choices, plan, &ends);
  if (went_on(end)) end = plan_grid(ends, choices, plan);
  if (went_on(end)) end = check_fit(*plan);
  // This step reports no failure, so end keeps the result of check_fit.
  if (went_on(end)) choose_approaches(ends.candidates, choices, plan);
  if (went_on(end)) end = plan_radio(frequencies, choices, plan);
  if (went_on(end)) end = plan_names(choices, plan);
  if (went_on(end)) plan_altitudes(choices, plan);
  if (went_on(end)) end = check_flyable(*plan);
  return end;
}

}  // namespace norvane
