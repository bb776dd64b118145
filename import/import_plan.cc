#include "import/import_plan.h"

#include <GeographicLib/Geodesic.hpp>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>

#include "import/magnetic_model.h"
#include "text/letter_case.h"
#include "text/text_format.h"

namespace norvane {

namespace {

constexpr double kFeetToMetres = 0.3048;

bool number_from(const std::string& text, double* value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, *value);
  return error == std::errc() && at == end && std::isfinite(*value);
}

// The grid wraps at 65536 units, as the description's coordinates do.
double unwrapped_near(double value, double reference) {
  double difference = std::fmod(value - reference, 65536.0);
  if (difference > 32768) difference -= 65536;
  if (difference < -32768) difference += 65536;
  return reference + difference;
}

int16_t magnetic_of(double grid_heading, int variation) {
  long heading = std::lround(grid_heading - variation) % 360;
  if (heading <= 0) heading += 360;
  return static_cast<int16_t>(heading);
}

// The frequency types of an approach facility, and of a field's radio
// without a tower, each list in the order it is looked for.
constexpr std::array<const char*, 6> kApproachTypes = {"APP", "APPR", "A/D", "ARR", "RADAR", "DEP"};
constexpr std::array<const char*, 4> kUnicomTypes = {"UNIC", "CTAF", "A/G", "AFIS"};

// The first row of the types, in their order, whose frequency a COM radio
// tunes once rounded to the description's two decimals; the rows of those
// types outside the band that come before it are added to `passed_over`.
template <size_t N>
const FrequencyRow* first_of(const std::vector<FrequencyRow>& rows,
                             const std::array<const char*, N>& types,
                             std::vector<FrequencyRow>* passed_over) {
  for (const char* type : types)
    for (const FrequencyRow& row : rows) {
      FrequencyNote note;
      if (upper_case(row.type) != type || !frequency_from_text(row.frequency_mhz, &note)) continue;
      const long hundredths = std::lround(note.value * 100);
      if (hundredths >= kComLowest && hundredths <= kComHighest) return &row;
      passed_over->push_back(row);
    }
  return nullptr;
}

// For an error's list of the types looked for: the band and the rows
// passed over, " within 118.00 to 136.99 MHz; passed over: APP 36.07", or
// nothing when none was.
std::string passed_over_text(const std::vector<FrequencyRow>& rows) {
  if (rows.empty()) return "";
  std::string text = printf_text(" within %.2f to %.2f MHz; passed over: ", kComLowest / 100.0,
                                 kComHighest / 100.0);
  for (size_t k = 0; k < rows.size(); ++k)
    text += (k == 0 ? "" : ", ") + rows[k].type + " " + rows[k].frequency_mhz;
  return text;
}

// One end of an open land runway, as a candidate approach.
struct Candidate {
  PlannedApproach approach;
  bool preferred = false;
  size_t row = 0;  // in runways.csv
  int end = 0;     // 0 the low end, 1 the high end
};

PlanFailure failed(std::string reason, bool usage = false) {
  return {Status::failed(std::move(reason)), usage};
}

std::string runway_text(const RunwayName& name) {
  std::string text = std::to_string(name.number);
  if (name.side) text += name.side;
  return text;
}

// The threshold of each runway end by name, where the data places it.
struct Threshold {
  double latitude = 0, longitude = 0;
};

// The runway ends an airport has, for an error: "its runway ends: 03, 21",
// or their number when there are too many to read in one line.
std::string ends_text(const std::vector<std::string>& idents) {
  constexpr size_t kNamedAtMost = 12;
  if (idents.size() > kNamedAtMost)
    return printf_text("%s lists %zu runway ends for it", kRunwaysFile, idents.size());
  std::string text = "its runway ends: ";
  for (size_t k = 0; k < idents.size(); ++k) text += (k == 0 ? "" : ", ") + idents[k];
  return text;
}

}  // namespace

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
  if (rest.size() > 1 || (rest.size() == 1 && rest != "L" && rest != "C" && rest != "R"))
    return std::nullopt;
  if (!rest.empty()) name.side = rest[0];
  return name;
}

bool frequency_from_text(const std::string& text, FrequencyNote* note) {
  double value = 0;
  if (!number_from(text, &value) || value <= 0 || value > 100000) return false;
  const size_t point = text.find('.');
  const std::string whole = text.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  if (whole.empty() || whole.find_first_not_of("0123456789") != std::string::npos ||
      fraction.find_first_not_of("0123456789") != std::string::npos)
    return false;
  std::string hundredths = fraction.substr(0, std::min<size_t>(2, fraction.size()));
  hundredths.resize(2, '0');
  long long scaled = std::stoll(whole) * 100 + std::stoll(hundredths);
  // Half a hundredth or more goes up, on the decimal digits as written.
  if (fraction.size() > 2 && fraction[2] >= '5') ++scaled;
  note->written = text;
  note->value = static_cast<double>(scaled) / 100;
  note->changed = fraction.size() > 2 && fraction.find_first_not_of('0', 2) != std::string::npos;
  return true;
}

PlanFailure plan_import(const AirportRow& airport, const std::vector<RunwayRow>& runways,
                        const std::vector<FrequencyRow>& frequencies, const ImportChoices& choices,
                        ImportPlan* plan) {
  plan->airport = airport;
  AirportDescription& d = plan->description;
  double latitude = 0, longitude = 0;
  if (!number_from(airport.latitude, &latitude) || !number_from(airport.longitude, &longitude) ||
      std::abs(latitude) > 90 || std::abs(longitude) > 180)
    return failed(printf_text(
        "%s has no usable position for %s (latitude_deg \"%s\", "
        "longitude_deg \"%s\")",
        kAirportsFile, airport.ident.c_str(), airport.latitude.c_str(), airport.longitude.c_str()));
  double elevation = 0;
  if (!number_from(airport.elevation_ft, &elevation)) elevation = 0;
  plan->field_elevation = static_cast<int16_t>(std::clamp(std::lround(elevation), -2000L, 30000L));

  // The magnetic variation.
  if (choices.variation) {
    d.variation = static_cast<int16_t>(*choices.variation);
    plan->variation_given = true;
  } else {
    const double year = decimal_year(choices.year, choices.month, choices.day);
    std::optional<MagneticField> field =
        wmm2025_field(latitude, longitude, elevation * kFeetToMetres, year);
    if (!field)
      return failed(
          printf_text("the magnetic model WMM2025 covers 2025 to 2029, not %04d-%02u-%02u; "
                      "give the magnetic variation with --variation N (degrees, east "
                      "positive)",
                      choices.year, choices.month, choices.day));
    plan->variation_exact = field->declination();
    d.variation = static_cast<int16_t>(std::lround(plan->variation_exact));
  }

  // The runway ends: those of open land runways whose ends carry runway
  // numbers are approaches. Every end of a land runway, open or closed, is
  // a point on the ground that the user can read on the grid: its
  // threshold, where the data places it; its idents in the file's order
  // name them.
  std::map<RunwayName, std::optional<Threshold>> thresholds;
  std::vector<std::string> end_idents;
  const GeographicLib::Geodesic& earth = GeographicLib::Geodesic::WGS84();
  std::vector<Candidate> candidates;
  for (size_t row_index = 0; row_index < runways.size(); ++row_index) {
    const RunwayRow& row = runways[row_index];
    const std::string both = row.le.ident + "/" + row.he.ident;
    std::optional<RunwayName> le = parse_runway_name(row.le.ident);
    std::optional<RunwayName> he = parse_runway_name(row.he.ident);
    std::array<Threshold, 2> ends;
    std::array<bool, 2> placed = {number_from(row.le.latitude, &ends[0].latitude) &&
                                      number_from(row.le.longitude, &ends[0].longitude),
                                  number_from(row.he.latitude, &ends[1].latitude) &&
                                      number_from(row.he.longitude, &ends[1].longitude)};
    const bool water = upper_case(row.surface).find("WATER") != std::string::npos ||
                       (!row.le.ident.empty() && std::toupper(row.le.ident.back()) == 'W');
    if (water) {
      plan->left_out.push_back({both, LeftOutReason::kWater, "", false, 0, row_index, 0});
      continue;
    }
    const std::array<const RunwayRow::End*, 2> data_ends = {&row.le, &row.he};
    const std::array<std::optional<RunwayName>, 2> named = {le, he};
    for (int k = 0; k < 2; ++k) {
      if (!named[k]) continue;
      end_idents.push_back(data_ends[k]->ident);
      std::optional<Threshold>& threshold = thresholds[*named[k]];
      if (placed[k]) threshold = ends[k];
    }
    if (!le || !he) {
      const bool helipad = !row.le.ident.empty() && std::toupper(row.le.ident[0]) == 'H';
      plan->left_out.push_back(
          {both, helipad ? LeftOutReason::kHelipad : LeftOutReason::kNotRunwayNumbers, "", false, 0,
           row_index, 0});
      continue;
    }
    if (row.closed == "1") {
      plan->left_out.push_back({both, LeftOutReason::kClosed, "", false, 0, row_index, 0});
      continue;
    }
    double length = 0;
    if (!number_from(row.length_ft, &length) && placed[0] && placed[1]) {
      double metres = 0;
      earth.Inverse(ends[0].latitude, ends[0].longitude, ends[1].latitude, ends[1].longitude,
                    metres);
      length = metres / kFeetToMetres;
    }
    const std::array<RunwayName, 2> names = {*le, *he};
    for (int k = 0; k < 2; ++k) {
      PlannedApproach approach;
      approach.ident = data_ends[k]->ident;
      approach.runway = names[k];
      approach.length_ft = length;
      if (number_from(data_ends[k]->heading_degt, &approach.true_heading)) {
        approach.heading_source = HeadingSource::kData;
      } else if (placed[0] && placed[1]) {
        double azimuth = 0, back = 0;
        earth.Inverse(ends[k].latitude, ends[k].longitude, ends[1 - k].latitude,
                      ends[1 - k].longitude, azimuth, back);
        approach.true_heading = azimuth < 0 ? azimuth + 360 : azimuth;
        approach.heading_source = HeadingSource::kThresholds;
      } else {
        approach.true_heading = names[k].number * 10;
        approach.heading_source = HeadingSource::kNumber;
      }
      Candidate candidate{approach, false, row_index, k};
      candidate.preferred = std::find(choices.preferred.begin(), choices.preferred.end(),
                                      names[k]) != choices.preferred.end();
      candidates.push_back(candidate);
    }
  }
  for (const RunwayName& name : choices.preferred)
    if (std::none_of(candidates.begin(), candidates.end(),
                     [&](const Candidate& c) { return c.approach.runway == name; }))
      return failed(printf_text("--runways names %s, which is no open runway end of %s",
                                runway_text(name).c_str(), airport.ident.c_str()),
                    true);
  if (candidates.empty())
    return failed(
        printf_text("%s lists no open land runway numbered 1 to 36 for %s, so there is "
                    "no approach to describe",
                    kRunwaysFile, airport.ident.c_str()));

  // The grid, from the points given.
  AirportProjection projection(latitude, longitude);
  std::vector<GridPoint> points;
  const double first_north = choices.grid.empty() ? 0 : choices.grid[0].north;
  const double first_east = choices.grid.empty() ? 0 : choices.grid[0].east;
  for (const GridReading& reading : choices.grid) {
    double point_latitude = latitude, point_longitude = longitude;
    if (reading.place == GridReading::Place::kPosition) {
      point_latitude = reading.latitude;
      point_longitude = reading.longitude;
    } else if (reading.place == GridReading::Place::kRunwayEnd) {
      auto threshold = thresholds.find(reading.runway);
      if (threshold == thresholds.end())
        return failed(printf_text("--grid names runway %s, which %s does not have (%s); give one "
                                  "of its runway ends, airport or LAT,LON",
                                  runway_text(reading.runway).c_str(), airport.ident.c_str(),
                                  ends_text(end_idents).c_str()),
                      true);
      if (!threshold->second)
        return failed(
            printf_text("--grid names runway %s, whose threshold %s does not place for "
                        "%s; give the point as LAT,LON instead",
                        runway_text(reading.runway).c_str(), kRunwaysFile, airport.ident.c_str()),
            true);
      point_latitude = threshold->second->latitude;
      point_longitude = threshold->second->longitude;
    }
    GridPoint point;
    projection.forward(point_latitude, point_longitude, &point.east, &point.north);
    point.grid_north = unwrapped_near(reading.north, first_north);
    point.grid_east = unwrapped_near(reading.east, first_east);
    point.resolution = reading.resolution;
    points.push_back(point);
  }
  plan->grid = choices.grid;
  plan->turn_given = choices.turn.has_value();
  Status fitted = fit_grid(points, choices.turn, &plan->fit);
  if (!fitted.ok()) return {fitted, true};

  // Headings on the grid, and one approach to a runway number and to a
  // magnetic heading: of two, the preferred end, then the longer runway.
  for (Candidate& candidate : candidates) {
    PlannedApproach& a = candidate.approach;
    a.grid_heading = a.true_heading - plan->fit.turn;
    a.magnetic = magnetic_of(a.grid_heading, d.variation);
    auto kind = choices.kinds.find(a.runway);
    auto by_number = choices.kinds_by_number.find(a.runway.number);
    if (kind != choices.kinds.end()) {
      a.kind = kind->second;
      a.kind_given = true;
    } else if (by_number != choices.kinds_by_number.end()) {
      a.kind = by_number->second;
      a.kind_given = true;
    }
  }
  // The ends are taken in order of preference, each unless an end taken
  // before it has its number or its magnetic heading.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) {
                     if (a.preferred != b.preferred) return a.preferred;
                     return a.approach.length_ft > b.approach.length_ft;
                   });
  std::vector<Candidate> kept;
  for (const Candidate& candidate : candidates) {
    const PlannedApproach& a = candidate.approach;
    auto rival = std::find_if(kept.begin(), kept.end(), [&](const Candidate& k) {
      return k.approach.runway.number == a.runway.number || k.approach.magnetic == a.magnetic;
    });
    if (rival != kept.end()) {
      const bool same_number = rival->approach.runway.number == a.runway.number;
      plan->left_out.push_back(
          {a.ident, same_number ? LeftOutReason::kShorterParallel : LeftOutReason::kSameHeading,
           rival->approach.ident, rival->preferred, a.magnetic, candidate.row, candidate.end});
    } else if (kept.size() == static_cast<size_t>(kMaxRunways)) {
      plan->left_out.push_back(
          {a.ident, LeftOutReason::kBeyondThirty, "", false, 0, candidate.row, candidate.end});
    } else {
      kept.push_back(candidate);
    }
  }
  std::stable_sort(plan->left_out.begin(), plan->left_out.end(),
                   [](const LeftOut& a, const LeftOut& b) {
                     return a.row != b.row ? a.row < b.row : a.end < b.end;
                   });
  std::stable_sort(kept.begin(), kept.end(), [](const Candidate& a, const Candidate& b) {
    return a.approach.magnetic < b.approach.magnetic;
  });
  for (const auto& [name, type] : choices.kinds)
    if (std::none_of(kept.begin(), kept.end(),
                     [&](const Candidate& c) { return c.approach.runway == name; }))
      plan->unused_kinds.push_back(runway_text(name));
  for (const auto& [number, type] : choices.kinds_by_number)
    if (std::none_of(kept.begin(), kept.end(),
                     [&](const Candidate& c) { return c.approach.runway.number == number; }))
      plan->unused_kinds.push_back(std::to_string(number));
  d.runway_count = static_cast<int16_t>(kept.size());
  for (size_t k = 0; k < kept.size(); ++k) {
    plan->approaches.push_back(kept[k].approach);
    d.runways[k] = {.number = static_cast<int16_t>(kept[k].approach.runway.number),
                    .magnetic_heading = kept[k].approach.magnetic,
                    .type = kept[k].approach.kind};
  }

  // The radio.
  if (choices.approach_frequency) {
    if (!frequency_from_text(*choices.approach_frequency, &plan->approach_frequency))
      return failed("--approach-frequency takes a frequency in MHz, such as 124.35", true);
  } else if (const FrequencyRow* row =
                 first_of(frequencies, kApproachTypes, &plan->approach_frequency.passed_over)) {
    frequency_from_text(row->frequency_mhz, &plan->approach_frequency);
    plan->approach_frequency.type = upper_case(row->type);
  } else {
    const std::vector<FrequencyRow>& passed = plan->approach_frequency.passed_over;
    return failed(
        printf_text("%s has no approach frequency for %s (none of APP, APPR, A/D, ARR, "
                    "RADAR, DEP%s); give one with --approach-frequency MHZ",
                    kFrequenciesFile, airport.ident.c_str(), passed_over_text(passed).c_str()));
  }
  std::vector<FrequencyRow>& passed = plan->tower_frequency.passed_over;  // TWR's, then a unicom's
  if (choices.tower_frequency) {
    if (!frequency_from_text(*choices.tower_frequency, &plan->tower_frequency))
      return failed("--tower-frequency takes a frequency in MHz, such as 120.75", true);
    d.has_tower = choices.unicom ? 0 : 1;
  } else if (const FrequencyRow* tower =
                 first_of(frequencies, std::array<const char*, 1>{"TWR"}, &passed)) {
    frequency_from_text(tower->frequency_mhz, &plan->tower_frequency);
    plan->tower_frequency.type = "TWR";
    d.has_tower = 1;
  } else if (const FrequencyRow* unicom = first_of(frequencies, kUnicomTypes, &passed)) {
    frequency_from_text(unicom->frequency_mhz, &plan->tower_frequency);
    plan->tower_frequency.type = upper_case(unicom->type);
    d.has_tower = 0;
  } else {
    return failed(
        printf_text("%s has no tower or unicom frequency for %s (none of TWR, UNIC, "
                    "CTAF, A/G, AFIS%s); give one with --tower-frequency MHZ",
                    kFrequenciesFile, airport.ident.c_str(), passed_over_text(passed).c_str()));
  }
  d.approach_frequency = plan->approach_frequency.value;
  d.tower_frequency = plan->tower_frequency.value;

  // The names.
  if (choices.approach_name) {
    plan->approach_name.name = *choices.approach_name;
    plan->approach_name_given = true;
  } else {
    plan->approach_name = approach_name_from(airport.municipality);
    if (plan->approach_name.empty)
      return failed(
          printf_text("%s gives no municipality for %s to name its approach after; give "
                      "a name with --approach-name NAME",
                      kAirportsFile, airport.ident.c_str()));
  }
  if (choices.airport_name) {
    plan->airport_name.name = *choices.airport_name;
    plan->airport_name_given = true;
  } else {
    plan->airport_name = airport_name_from(airport.name, airport.municipality);
    if (plan->airport_name.empty)
      return failed(printf_text("%s gives no name for %s; give one with --airport-name NAME",
                                kAirportsFile, airport.ident.c_str()));
  }
  d.approach_name = plan->approach_name.name;
  d.airport_name = plan->airport_name.name;

  // The altitude assignments: at least 3000 and 2000 feet, and at least
  // 2000 and 1000 feet above the field, rounded up to a hundred feet.
  if (choices.altitudes) {
    plan->altitudes_given = true;
    for (int k = 0; k < 2; ++k) d.altitudes[k].altitude = (*choices.altitudes)[k];
  } else {
    const std::array<int, 2> floor = {3000, 2000}, above = {2000, 1000};
    for (int k = 0; k < 2; ++k) {
      int altitude = std::max(floor[k], plan->field_elevation + above[k]);
      altitude = (altitude + 99) / 100 * 100;
      d.altitudes[k].altitude = static_cast<int16_t>(altitude);
    }
  }
  for (int k = 0; k < 2; ++k) d.altitudes[k].ring = kStandardRings[k];
  d.fix_table = standard_fix_table();

  // The position, and every fix around it, on the grid.
  const double north = std::round(plan->fit.north), east = std::round(plan->fit.east);
  if (north < 0 || north > 65535 || east < 0 || east > 65535)
    return failed(printf_text("the grid points place %s at north %.0f, east %.0f, off the grid's "
                              "0 to 65535; check the --grid readings",
                              airport.ident.c_str(), north, east),
                  true);
  d.north = static_cast<uint16_t>(north);
  d.east = static_cast<uint16_t>(east);
  for (const PlannedApproach& approach : plan->approaches) {
    const double heading = approach.magnetic + d.variation;
    for (int k = 0; k < kFixCount; ++k) {
      const double bearing = (heading + 180 + d.fix_table.bearing[k]) * std::numbers::pi / 180;
      const double fix_north = north + d.fix_table.distance[k] * std::cos(bearing);
      const double fix_east = east + d.fix_table.distance[k] * std::sin(bearing);
      if (fix_north < 0 || fix_north > 65535 || fix_east < 0 || fix_east > 65535)
        return failed(
            printf_text("fix %d of runway %s lies at north %.0f, east %.0f, off the "
                        "grid's 0 to 65535; the airport is too near the grid's edge for "
                        "its fixes",
                        k + 1, approach.ident.c_str(), fix_north, fix_east));
    }
  }
  return {};
}

}  // namespace norvane
