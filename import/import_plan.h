// The description of one airport made from its OurAirports rows, the
// user's grid points and choices, and the magnetic model: every field with
// where it came from, and every runway end left out with the reason. The
// plan holds values only; the summary words them where it prints them.
// It is made in steps, each in a file of its own (plan_place.h,
// runway_ends.h, grid_readings.h, approach_choice.h, frequency_roles.h,
// names_and_altitudes.h, flyable_check.h), in the order plan_import takes
// them.
#ifndef NORVANE_IMPORT_IMPORT_PLAN_H_
#define NORVANE_IMPORT_IMPORT_PLAN_H_

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "description/airport_description.h"
#include "import/airport_names.h"
#include "import/grid_fit.h"
#include "import/ourairports.h"
#include "text/run_end.h"
#include "text/status.h"

namespace norvane {

// A runway end as the user names it: "4R" or "04R" is runway 4, right;
// "17T", an end numbered from its true heading in the far north, is
// runway 17.
struct RunwayName {
  int number = 0;  // 1 to 36
  char side = 0;   // 'L', 'C', 'R' or 0
  bool operator==(const RunwayName&) const = default;
  bool operator<(const RunwayName& other) const {
    return number != other.number ? number < other.number : side < other.side;
  }
};

// "04R", "4R", "9", "17T" and "36" are runway names; "H1", "N", "04W", "37"
// are not.
std::optional<RunwayName> parse_runway_name(const std::string& text);

// A --grid point: a runway end's threshold, the airport's reference point
// or a latitude and longitude, and its reading on the grid.
struct GridReading {
  enum class Place { kRunwayEnd, kAirport, kPosition } place = Place::kAirport;
  RunwayName runway;
  double latitude = 0, longitude = 0;
  double north = 0, east = 0;  // as given, 16-bit readings wrapped into 0 to 65535
  double resolution = 1;       // the step of the reading as written
  std::string text;            // as given, for the summary
};

struct ImportChoices {
  std::vector<GridReading> grid;
  std::optional<double> turn;
  std::optional<int> variation;
  int year = 0;
  unsigned month = 0, day = 0;  // the date for the magnetic model
  std::optional<std::string> approach_frequency, tower_frequency;
  bool unicom = false;  // --tower-frequency is a unicom's
  std::optional<std::string> approach_name, airport_name;
  std::vector<RunwayName> preferred;            // --runways
  std::map<RunwayName, ApproachType> kinds;     // --approach, by end
  std::map<int, ApproachType> kinds_by_number;  // --approach, by number alone
  std::optional<std::array<int16_t, 2>> altitudes;
  bool renumber = false;  // a runway whose number its grid heading belies
                          // takes the number of that heading
};

enum class HeadingSource : uint8_t { kData, kThresholds, kNumber };

struct PlannedApproach {
  std::string ident;  // as the data writes it
  RunwayName runway;
  double true_heading = 0;
  HeadingSource heading_source = HeadingSource::kData;
  double grid_heading = 0;  // the true heading less the grid's turn
  int16_t magnetic = 0;     // 1 to 360, as written
  ApproachType kind = kIls;
  bool kind_given = false;
  double length_ft = 0;
  // The data's heading, where it lay more than kLargestHeadingGap off the
  // thresholds' geodesic, which is taken instead.
  std::optional<double> data_heading_refused;
  // The number the runway has in the data, where --renumber gave it the
  // number of its heading on the grid.
  std::optional<int> number_in_data;
  // The heading on the grid as the description gives it once read: the
  // magnetic heading written plus the variation, 1 to 360.
  int loaded_heading(int variation) const;
};

// Metres in one foot.
constexpr double kFeetToMetres = 0.3048;

// A heading column that lies further than this, in degrees, from the
// thresholds' geodesic yields to it.
constexpr double kLargestHeadingGap = 5;

enum class LeftOutReason : uint8_t {
  kClosed,
  kWater,
  kHelipad,
  kNotRunwayNumbers,
  kShorterParallel,  // `kept` is the parallel end kept
  kSameHeading,      // `kept` is the end kept with the same magnetic heading
  kBeyondThirty,
};

struct LeftOut {
  std::string ident;  // "H1/H1", or one end "09L"
  LeftOutReason reason;
  std::string kept;
  // Why the end kept was kept rather than this one.
  enum class KeptFor : uint8_t { kChosen, kItsNumber, kLonger, kItsHeading, kFirst };
  KeptFor kept_for = KeptFor::kFirst;
  int16_t magnetic = 0;  // for kSameHeading
  // Where it stands in runways.csv: the row, then 0 for the low end and 1
  // for the high end; the plan lists what it left out in that order.
  size_t row = 0;
  int end = 0;
};

// The band a COM radio tunes, in hundredths of a MHz: 118.00 to 136.99.
constexpr long kComLowest = 11800, kComHighest = 13699;

struct FrequencyNote {
  std::string written;   // as the file writes it
  double value = 0;      // with two decimals
  bool changed = false;  // the rounding changed the value
  std::string type;      // the frequency type it came from; empty for an option
  // The rows of its types that came before it and lie outside the band a
  // COM radio tunes, in the order they were passed over.
  std::vector<FrequencyRow> passed_over;
};

struct ImportPlan {
  AirportRow airport;
  double latitude = 0, longitude = 0;  // the reference point, degrees
  double elevation_ft = 0;             // as the data gives it
  AirportDescription description;
  FrequencyNote approach_frequency, tower_frequency;
  MadeName approach_name, airport_name;
  bool approach_name_given = false, airport_name_given = false;
  double variation_exact = 0;  // the model's, unrounded
  bool variation_given = false;
  std::vector<GridReading> grid;
  GridFit fit;
  bool turn_given = false;
  // One point and no --turn: grid north taken as magnetic north.
  bool turn_from_variation() const { return !turn_given && grid.size() == 1; }
  // For each --grid point, its distance from the reference point, metres.
  std::vector<double> reading_distances;
  // The elevation in whole feet, as the description holds it.
  int16_t field_elevation() const { return static_cast<int16_t>(std::lround(elevation_ft)); }
  bool altitudes_given = false;
  std::vector<PlannedApproach> approaches;  // in the file's order
  std::vector<LeftOut> left_out;
  std::vector<std::string> unused_kinds;  // --approach entries that name no approach
};

// Builds the plan, step by step; the run's end at the first step that
// fails, a usage error where the command line's arguments are at fault
// (exit 2), otherwise what the data lacks or what could not fly (exit 1).
// A failure leaves `plan` partly filled.
RunEnd plan_import(const AirportRow& airport, const std::vector<RunwayRow>& runways,
                   const std::vector<FrequencyRow>& frequencies, const ImportChoices& choices,
                   ImportPlan* plan);

// Whether a step's end lets the plan go on.
inline bool went_on(const RunEnd& end) { return end.exit_status == 0 && end.problem.ok(); }

// The end of a step that stops at a problem of the data or of the fit.
RunEnd stopped(std::string reason);

// "4R" or "17": the runway's name as the summary and the messages give it.
std::string runway_text(const RunwayName& name);

// `text` as a decimal number, finite; false for anything else.
bool number_from(const std::string& text, double* value);

// Where a value stands in the data, for a message about it.
struct DataPlace {
  const char* file;
  size_t row;
  const char* column;
};

// The value of a field within `low` to `high`: nothing for an empty field;
// a stop naming the file, the row and the column for anything else that is
// no such number.
RunEnd value_from(const DataPlace& place, const std::string& text, double low, double high,
                  std::optional<double>* value);

}  // namespace norvane

#endif  // NORVANE_IMPORT_IMPORT_PLAN_H_
