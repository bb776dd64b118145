// The results of a check as JSON, for scripts: the judgement's flights,
// groups, wind limits, causes, anomalies, observations and verdict, as the
// report renders them, and the text's warnings and errors. The fields are listed in the man
// page; kJsonVersion grows when one changes its meaning or goes.
#ifndef NORVANE_FLY_JSON_REPORT_H_
#define NORVANE_FLY_JSON_REPORT_H_

#include <string>
#include <vector>

#include "description/airport_description.h"
#include "fly/flight.h"
#include "fly/report.h"
#include "fly/script.h"

namespace norvane {

inline constexpr int kJsonVersion = 2;

struct JsonInput {
  std::string adventure_name;                       // NAME.aaf
  std::string description_name;                     // NAME.app
  const AirportDescription* description = nullptr;  // null when it could not be read
  const std::vector<FlightResult>* results = nullptr;
  const Judgement* judgement = nullptr;  // null when the text does not parse
  std::vector<Diagnostic> warnings;
  std::vector<Diagnostic> errors;
};

// The exit status of a run whose text does not parse.
inline constexpr int kUnusableText = 2;

// One JSON document, ending in a line end.
std::string json_report(const JsonInput& input);

// Whether `text` is such a document: an object with a version and flights.
bool is_results_json(const std::string& text);

}  // namespace norvane

#endif  // NORVANE_FLY_JSON_REPORT_H_
