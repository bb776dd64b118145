// The airport description: the record that the editor fills, the reader
// loads and the generator reads, and its description file format.
#ifndef NORVANE_DESCRIPTION_AIRPORT_DESCRIPTION_H_
#define NORVANE_DESCRIPTION_AIRPORT_DESCRIPTION_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "text/text_format.h"

namespace norvane {

// Approach kinds by code: 1 ILS, 2 LOC, 3 VOR, 4 NDB. No other code has a
// meaning.
using ApproachType = int16_t;

constexpr ApproachType kIls = 1;
constexpr ApproachType kLoc = 2;
constexpr ApproachType kVor = 3;
constexpr ApproachType kNdb = 4;

// The word of an approach code 1 to 4, as the editor takes and shows it;
// null for any other code.
const char* approach_word(ApproachType type);

// The most, in degrees, that a runway's heading on the grid may lie off
// its number times ten: an adventure's turn onto the final follows the
// number, so a runway farther off it is overshot.
constexpr int kLargestNumberGap = 10;

// How far a heading on the grid lies off the runway number's, in whole
// degrees rounded to the nearest, when that is more than kLargestNumberGap.
std::optional<int> number_gap(int number, double grid_heading);

// The record's whole numbers are 16-bit: a sum formed in them keeps the low
// 16 bits of its value, read as signed.
inline int16_t wrap16(int32_t value) { return static_cast<int16_t>(value); }

constexpr size_t kMaxNameLength = 19;
constexpr int kMaxRunways = 30;
constexpr int kFixCount = 6;

struct RunwayEntry {
  int16_t number = 0;
  // As the file and the editor give it.
  int16_t magnetic_heading = 0;
  // Set once the record is loaded: the magnetic heading plus the variation,
  // not brought back into 0 to 359. What the adventure is written from.
  int16_t true_heading = 0;
  ApproachType type = 0;
};

// Fix m of a runway (m = 1 to 6, stored at m - 1) lies distance[m] grid
// units from the airport, bearing[m] degrees clockwise from the runway's
// reciprocal true heading. A loaded table is mirrored: fixes 6, 5 and 4
// repeat the distances of 1, 2 and 3 with their bearings negated.
struct FixTable {
  std::array<float, kFixCount> distance = {};
  std::array<float, kFixCount> bearing = {};
};

// Fixes 1 to 3 as given, and fixes 6, 5 and 4 mirroring them across the
// final approach course: the same distances, the bearings negated.
FixTable mirrored_fix_table(const std::array<float, 3>& distances,
                            const std::array<float, 3>& bearings);

// Every description file carries the standard fix table and the rings 32
// and 15: the dialogue never asks for them. The table stands here as the
// file holds it, the distances and then the bearings of fixes 1 to 3.
constexpr std::array<const char*, 3> kStandardFixDistances = {"87.5322", "132.4499", "171.4833"};
constexpr std::array<const char*, 3> kStandardFixBearings = {"17.7435", "45.2737", "88.6013"};
constexpr std::array<int16_t, 2> kStandardRings = {32, 15};

// The standard fix table as a loaded record holds it: mirrored, each value
// the single-precision number nearest its text.
FixTable standard_fix_table();

struct AltitudeAssignment {
  int16_t altitude = 0;  // feet MSL
  int16_t ring = 0;      // radius of the ring around the airport
};

struct AirportDescription {
  uint16_t north = 0;
  uint16_t east = 0;
  double approach_frequency = 0;
  std::string approach_name;  // one word, at most 19 characters
  double tower_frequency = 0;
  int16_t has_tower = 0;     // 0: unicom only
  std::string airport_name;  // one word, at most 19 characters
  FixTable fix_table;
  std::array<AltitudeAssignment, 2> altitudes;  // first and second
  int16_t variation = 0;                        // degrees, east positive
  int16_t runway_count = 0;
  std::array<RunwayEntry, kMaxRunways> runways;  // list position k at k - 1
};

// Writes the description file's 13 + runway_count lines. The fix table and
// the rings are never taken from the record: every file carries the
// standard ones.
void write_description(DosText& file, const AirportDescription& description);

}  // namespace norvane

#endif  // NORVANE_DESCRIPTION_AIRPORT_DESCRIPTION_H_
