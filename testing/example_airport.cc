/*
 * Builds airport records for tests from one base record. The loaded forms start from that record
 * and add the standard fixes and true headings, and the many-runway form makes its runways from a
 * list of headings. Each call returns a fresh record, so a test may change its own.
 */
#include "testing/example_airport.h"

#include "testing/temp_dir.h"

namespace norvane {

AirportDescription example_airport() {
  AirportDescription d;
  d.north = 21000;
  d.east = 40000;
  d.approach_frequency = 124.35;
  d.approach_name = "Chicago";
  d.tower_frequency = 120.75;
  d.has_tower = 1;
  d.airport_name = "O'hare";
  d.altitudes[0].altitude = 3000;
  d.altitudes[1].altitude = 2000;
  d.variation = -3;
  d.runway_count = 2;
  d.runways[0] = {.number = 9, .magnetic_heading = 90, .type = kIls};
  d.runways[1] = {.number = 27, .magnetic_heading = 270, .type = kVor};
  return d;
}

namespace {

void set_standard_fixes(AirportDescription& d) {
  d.fix_table = standard_fix_table();
  d.altitudes[0].ring = kStandardRings[0];
  d.altitudes[1].ring = kStandardRings[1];
}

}  // namespace

AirportDescription loaded_example_airport() {
  AirportDescription d = example_airport();
  set_standard_fixes(d);
  // True is magnetic plus variation: 90 - 3 = 87 here, 270 - 3 = 267 below.
  d.runways[0].true_heading = 87;
  d.runways[1].true_heading = 267;
  return d;
}

AirportDescription airport_with_headings(const std::vector<int>& headings) {
  AirportDescription d = example_airport();
  set_standard_fixes(d);
  // With no variation, one heading serves as both magnetic and true.
  d.variation = 0;
  d.runway_count = static_cast<int16_t>(headings.size());
  for (size_t i = 0; i < headings.size(); ++i) {
    int16_t heading = static_cast<int16_t>(headings[i]);
    // Rounds to the nearest ten degrees: 87 gives 92 / 10 = 9, 84 gives 89 / 10 = 8.
    int16_t number = static_cast<int16_t>((heading + 5) / 10);
    // Headings a degree apart would share a number, and so their labels.
    if (i > 0 && number == d.runways[i - 1].number) ++number;
    d.runways[i] = {
        .number = number, .magnetic_heading = heading, .true_heading = heading, .type = kIls};
  }
  return d;
}

AirportDescription thirty_runways() {
  std::vector<int> headings;
  for (int k = 0; k < 30; ++k) headings.push_back(k * 12);
  return airport_with_headings(headings);
}

std::string example_adventure(const std::string& fixture_name) {
  return file_bytes(std::string(NORVANE_SOURCE_DIR) + "/generator/testdata/" + fixture_name);
}

}  // namespace norvane
