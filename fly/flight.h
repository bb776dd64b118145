// One simulated flight through an adventure, and the default check: for
// each runway the wind direction (w0dir) at the middle of its sector,
// arrivals from 36 directions, each in still air and in a wind blowing from
// that direction, flown in parallel on the machine's cores.
#ifndef NORVANE_FLY_FLIGHT_H_
#define NORVANE_FLY_FLIGHT_H_

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "description/airport_description.h"
#include "fly/kept_list.h"
#include "fly/pilot.h"
#include "fly/script.h"
#include "fly/wind.h"
#include "generator/standard_practice.h"

namespace norvane {

struct FlightOptions {
  PilotOptions pilot;
  double frame = 1;              // seconds one goto takes
  double time_limit = 3 * 3600;  // seconds
  double start_distance = 45;    // distance units from the airport
  // Feet above the higher altitude assignment at which an arrival starts,
  // so that every assignment is a descent.
  double start_margin = 2000;
  bool transcript = false;  // keep every message and clip (FlightResult::transcript)
  bool tracks = false;      // keep every flight's track (FlightResult::track), to be drawn
  // At an airport without a tower, a flight established on its final with
  // the unicom tuned lands without a clearance, as the standard practice
  // has it (FlightResult::heard_clearance stays false).
  bool advisory_landing = false;
  // The wind speeds the check flies every flight in, distance units an
  // hour, ascending; 0 is calm.
  std::vector<double> wind_speeds = {0, kDefaultWindSpeed};
};

struct FlightSetup {
  int runway = 0;         // list position (from 0) of the runway w0dir picks
  int16_t wind = 0;       // w0dir in whole degrees, 0 to 359
  int16_t from = 0;       // the arrival's direction from the airport, degrees
  double wind_speed = 0;  // distance units an hour, blowing from `wind`; 0 calm
};

// A whole-degree direction in direction units, as w0dir holds it: 65536 to
// the circle, -32767 to 32767 with north 0, the degrees times 18204 / 100.
int16_t direction_units(int16_t degrees);

// The list position of the runway the approach section picks for w0dir at
// `degrees`: the first whose tests hold, as the adventure makes them.
int runway_for_wind(const AirportDescription& description, int16_t degrees);

// The middle of runway k's sector, as the approach section draws it, in
// whole degrees.
int16_t sector_middle(const AirportDescription& description, int k);

// The flights to fly: each runway's sector middle (or the one wind given)
// against arrivals every 10 degrees (or the one direction given), in each
// of the wind speeds in turn.
std::vector<FlightSetup> default_flights(const AirportDescription& description,
                                         std::optional<int16_t> wind, std::optional<int16_t> from,
                                         const std::vector<double>& wind_speeds);

struct TranscriptLine {
  double time;
  bool clip;  // a played clip, not a message
  std::string text;
  int32_t line;
  bool understood;      // messages only
  int16_t heading = 0;  // the aircraft's, in whole degrees, at that time
  int16_t course = 0;   // over the ground, the same way
};

// The most points a track keeps, and the least spacing between two of
// them, in distance units: finer than the picture draws.
constexpr size_t kTrackPoints = 2048;
constexpr double kTrackSpacing = 0.25;
// The most altitude assignments a flight keeps.
constexpr size_t kAltitudesKept = 6;

// The altitude assignments a flight heard, feet, each one that differs from
// the one before: the first kAltitudesKept of them, held in the flight's
// own record, for a check keeps one record for every flight.
class AltitudesHeard {
 public:
  AltitudesHeard() = default;
  AltitudesHeard(std::initializer_list<int32_t> feet) {
    for (int32_t f : feet) add(f);
  }
  // Keeps `feet` unless it repeats the last one kept; false when it is new
  // and there is no room left for it.
  bool add(int32_t feet) {
    if (count_ > 0 && feet_[count_ - 1] == feet) return true;
    if (count_ == kAltitudesKept) return false;
    feet_[count_++] = feet;
    return true;
  }
  const int32_t* begin() const { return feet_.data(); }
  const int32_t* end() const { return feet_.data() + count_; }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  int32_t operator[](size_t k) const { return feet_[k]; }
  std::vector<int32_t> list() const { return {begin(), end()}; }
  bool operator==(const std::vector<int32_t>& other) const { return list() == other; }

 private:
  std::array<int32_t, kAltitudesKept> feet_{};
  uint8_t count_ = 0;
};
// The least distance before the airport at which a final joined counts,
// in nautical miles.
constexpr double kLeastJoinMiles = 1;
// Metres to the grid unit; a nautical mile is kGridUnitsPerMile, 7.23 of
// them (generator/standard_practice.h).
inline constexpr double kMetresPerGridUnit = 256;

// The altitude an arrival starts at, in feet: the margin above the higher
// of the description's two assignments.
double start_altitude(const AirportDescription& description, const FlightOptions& options);

// The ways a flight ends.
enum class Ending : uint8_t {
  kCleared,        // cleared to land the runway whose final it joined
  kHeld,           // held at a section until the time limit (see Hold)
  kNeverJoined,    // cleared, but had not joined the final by the time limit
  kPassedAirport,  // cleared, but passed the airport without joining the final
  kWrongRunway,    // cleared for a runway other than the one it was told to expect
  kNoRunway,       // cleared before it was told which runway to expect
  kStopped,        // the adventure stopped on an error
  kReachedEnd,     // the adventure reached its end marker without a clearance
};

// What held a flight at its section: the first test after the label.
enum class Hold : uint8_t {
  kCircle,     // a cylinder test whose circle the aircraft never entered
  kFrequency,  // a com test whose frequency it was never told to tune
  kTimeOut,    // anything else: the section went round until the time limit
};

// Whose frequency a com test waits for, as the description gives them.
enum class FrequencyOwner : uint8_t { kNone, kTower, kUnicom, kApproach };

// How a flight ended, with the figures that say it: the words are made by
// the report.
struct Outcome {
  Ending ending = Ending::kCleared;
  Hold hold = Hold::kTimeOut;                    // kHeld only
  FrequencyOwner owner = FrequencyOwner::kNone;  // kFrequency
  int16_t expected_runway = 0;                   // kWrongRunway: the runway it was told to expect
  int32_t line = 0;             // of the test that held it, or of the adventure's error
  int fix = -1;                 // the fix number when the section is a fix's
  int32_t north = 0, east = 0;  // kCircle: the circle's centre, grid units
  int32_t radius = 0;           // kCircle: distance units
  int32_t frequency = 0;        // kFrequency: hundredths
  std::string label;            // the section held at, or that gave the clearance
  std::string error;            // kStopped: the adventure's error
};

// The fields stand in the order that packs them: a check keeps one for
// every flight.
struct FlightResult {
  FlightSetup setup;
  Outcome outcome;
  // Cleared to land on the final it flies: the outcome says it.
  bool cleared() const { return outcome.ending == Ending::kCleared; }
  bool heard_clearance = false;           // the first landing clearance, of those below
  bool on_final_at_clearance = false;     // had joined the final when cleared
  bool heard_approach_clearance = false;  // "cleared ... approach"
  bool more_altitudes = false;            // more assignments were heard than kept
  int16_t cleared_runway = 0;
  // The heading of the turn that came with the order to join the final,
  // whole degrees; below 0 when no such turn was heard.
  int16_t intercept_heading = -1;
  double clearance_time = 0;      // seconds from the start
  double clearance_distance = 0;  // distance units from the airport
  double clearance_offset = 0;    // distance units off the centreline
  // Where the aircraft joined a final, grid units from the airport; below
  // 0 when it never joined one.
  double joined_at = -1;
  AltitudesHeard altitudes;
  // North, east: from the start to the end, a point every 5 s at least
  // kTrackSpacing from the one before, thinned to every other point
  // whenever kTrackPoints are reached; only with FlightOptions::tracks.
  KeptList<std::pair<double, double>> track;
  KeptList<TranscriptLine> transcript;  // only with FlightOptions::transcript
  KeptList<int32_t> not_understood;     // lines of such messages, ascending, each once
};

FlightResult fly(const Program& program, const AirportDescription& description,
                 const FlightOptions& options, const FlightSetup& setup);

// Flies every setup, on up to `threads` threads (0: the machine's cores);
// the results stand in the order of the setups.
std::vector<FlightResult> fly_all(const Program& program, const AirportDescription& description,
                                  const FlightOptions& options,
                                  const std::vector<FlightSetup>& setups, unsigned threads = 0);

// Whether any of the flights was flown in a wind, not in calm.
bool any_wind(const std::vector<FlightResult>& results);

}  // namespace norvane

#endif  // NORVANE_FLY_FLIGHT_H_
