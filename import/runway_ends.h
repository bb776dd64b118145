// The second step of an import: the airport's runway ends from its rows of
// runways.csv. Each end of a land runway, open or closed, is a point the
// user can read on the grid, at its threshold where the data places it;
// the ends of open land runways numbered 1 to 36 are the candidate
// approaches, each with its true heading from the data, from the
// thresholds' geodesic, or failing both from its number.
#ifndef NORVANE_IMPORT_RUNWAY_ENDS_H_
#define NORVANE_IMPORT_RUNWAY_ENDS_H_

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "import/import_plan.h"

namespace norvane {

// Thresholds nearer each other than this, in metres, are one point in
// the data: they give no direction.
constexpr double kCoincidingMetres = 1;

struct Threshold {
  double latitude = 0, longitude = 0;
  size_t row = 0;          // in runways.csv
  bool coincides = false;  // with the other end's of its row
};

// One end of an open land runway, as a candidate approach.
struct Candidate {
  PlannedApproach approach;
  bool preferred = false;  // named with --runways
  size_t row = 0;          // in runways.csv
  int end = 0;             // 0 the low end, 1 the high end
};

struct RunwayEnds {
  // By name, each end of a land runway, and its threshold where placed.
  std::map<RunwayName, std::optional<Threshold>> thresholds;
  std::vector<std::string> idents;  // of those ends, in the file's order
  std::vector<Candidate> candidates;
};

// Fills `ends`, and the plan's list of what is left out; stops at a value
// outside its range, a --runways end that is no candidate, or an airport
// with no candidate at all.
RunEnd runway_ends(const std::vector<RunwayRow>& runways, const ImportChoices& choices,
                   ImportPlan* plan, RunwayEnds* ends);

}  // namespace norvane

#endif  // NORVANE_IMPORT_RUNWAY_ENDS_H_
