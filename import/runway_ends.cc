/*
 * Turns the runway rows into candidate approaches, one for each end of a usable row. take_row
 * reads both ends, marks thresholds that coincide, and either records why the row is left out or
 * works out length and headings. Names and thresholds are collected even from some rows that are
 * left out. Once all rows are taken, runway_ends checks the preferred runways against the
 * candidates and stops if there are none.
 */
#include "import/runway_ends.h"

#include <GeographicLib/Geodesic.hpp>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "text/letter_case.h"
#include "text/text_format.h"

namespace norvane {

namespace {

// One end of a row as the data gives it, its values checked.
struct DataEnd {
  // Points into the RunwayRow, which must outlive this.
  const RunwayRow::End* data = nullptr;
  std::optional<RunwayName> name;
  std::optional<Threshold> threshold;
  std::optional<double> heading;  // true, from the data
};

// Reads end k of the row, 0 for le and 1 for he. An ident that is no runway name is not an error
// here; left_out_reason deals with it later.
RunEnd data_end(const RunwayRow& row, int k, DataEnd* end) {
  static const std::array<std::array<const char*, 3>, 2> kColumns = {
      {{"le_latitude_deg", "le_longitude_deg", "le_heading_degT"},
       {"he_latitude_deg", "he_longitude_deg", "he_heading_degT"}}};
  const std::array<const char*, 3>& columns = kColumns[static_cast<size_t>(k)];
  end->data = k == 0 ? &row.le : &row.he;
  end->name = parse_runway_name(end->data->ident);
  std::optional<double> latitude, longitude;
  RunEnd read =
      value_from({kRunwaysFile, row.row, columns[0]}, end->data->latitude, -90, 90, &latitude);
  if (went_on(read))
    read = value_from({kRunwaysFile, row.row, columns[1]}, end->data->longitude, -180, 180,
                      &longitude);
  if (went_on(read))
    read = value_from({kRunwaysFile, row.row, columns[2]}, end->data->heading_degt, 0, 360,
                      &end->heading);
  // A threshold needs both coordinates; with one of them empty the end counts as not placed.
  if (latitude && longitude) end->threshold = Threshold{*latitude, *longitude, row.row, false};
  return read;
}

bool is_water(const RunwayRow& row) {
  // Either the surface mentions water, in any letter case, or the le ident ends in W, as in "18W".
  return upper_case(row.surface).find("WATER") != std::string::npos ||
         (!row.le.ident.empty() &&
          std::toupper(static_cast<unsigned char>(row.le.ident.back())) == 'W');
}

// The true heading of end k: the data's, unless the thresholds' geodesic
// lies more than kLargestHeadingGap off it; the geodesic where the data
// has none; the number's where neither is known.
void heading_of(const std::array<DataEnd, 2>& ends, int k, PlannedApproach* approach) {
  const DataEnd& end = ends[static_cast<size_t>(k)];
  const DataEnd& other = ends[static_cast<size_t>(1 - k)];
  std::optional<double> geodesic;
  // Between two nearly equal points the azimuth says nothing about the runway, so coinciding
  // thresholds give no geodesic. Testing one end is enough, as mark_coinciding sets both alike.
  if (end.threshold && other.threshold && !end.threshold->coincides) {
    double azimuth = 0, back = 0;
    GeographicLib::Geodesic::WGS84().Inverse(end.threshold->latitude, end.threshold->longitude,
                                             other.threshold->latitude, other.threshold->longitude,
                                             azimuth, back);
    // Inverse gives azimuths from -180 to 180; -90 becomes 270.
    geodesic = azimuth < 0 ? azimuth + 360 : azimuth;
  }
  if (end.heading && geodesic) {
    // The remainder takes the short way round the circle: 359 against 2 is a gap of 3, not 357.
    const double gap = std::abs(std::remainder(*end.heading - *geodesic, 360.0));
    if (gap > kLargestHeadingGap) approach->data_heading_refused = *end.heading;
  }
  if (end.heading && !approach->data_heading_refused) {
    approach->true_heading = *end.heading;
    approach->heading_source = HeadingSource::kData;
  } else if (geodesic) {
    approach->true_heading = *geodesic;
    approach->heading_source = HeadingSource::kThresholds;
  } else {
    // Runway 27 gives 270. The name is present here, because take_row leaves out a row with an
    // unnamed end before it asks for headings.
    approach->true_heading = end.name->number * 10;
    approach->heading_source = HeadingSource::kNumber;
  }
}

// How far apart the two thresholds lie, in metres, where both are placed.
std::optional<double> thresholds_apart(const std::array<DataEnd, 2>& ends) {
  if (!ends[0].threshold || !ends[1].threshold) return std::nullopt;
  double metres = 0;
  GeographicLib::Geodesic::WGS84().Inverse(
      ends[0].threshold->latitude, ends[0].threshold->longitude, ends[1].threshold->latitude,
      ends[1].threshold->longitude, metres);
  return metres;
}

// The runway's length in feet: the data's, or the thresholds' distance.
double length_of(const RunwayRow& row, const std::array<DataEnd, 2>& ends) {
  double length = 0;
  if (number_from(row.length_ft, &length)) return length;
  // Without a length in the data and without both thresholds the length is 0.
  return thresholds_apart(ends).value_or(0) / kFeetToMetres;
}

// Must run before the thresholds are copied into the result and before heading_of, both of which
// rely on the mark. With one end unplaced there is nothing to compare, and the mark stays false.
void mark_coinciding(std::array<DataEnd, 2>* ends) {
  const std::optional<double> metres = thresholds_apart(*ends);
  if (!metres) return;
  const bool coincide = *metres < kCoincidingMetres;
  (*ends)[0].threshold->coincides = coincide;
  (*ends)[1].threshold->coincides = coincide;
}

// Why the row is no approach, if it is none.
std::optional<LeftOutReason> left_out_reason(const RunwayRow& row,
                                             const std::array<DataEnd, 2>& ends) {
  // The order decides which reason is reported: a closed water runway counts as water, and a
  // closed helipad as a helipad.
  if (is_water(row)) return LeftOutReason::kWater;
  if (!ends[0].name || !ends[1].name) {
    // An le ident such as "H1" marks a helipad; other idents that do not parse are reported as not
    // being runway numbers.
    const bool helipad =
        !row.le.ident.empty() && std::toupper(static_cast<unsigned char>(row.le.ident[0])) == 'H';
    return helipad ? LeftOutReason::kHelipad : LeftOutReason::kNotRunwayNumbers;
  }
  if (row.closed == "1") return LeftOutReason::kClosed;
  return std::nullopt;
}

RunEnd take_row(const RunwayRow& row, size_t index, const ImportChoices& choices, ImportPlan* plan,
                RunwayEnds* found) {
  std::array<DataEnd, 2> ends;
  // Both ends are read before the row is judged, so a value out of range stops the import even in
  // a row that would be left out.
  for (int k = 0; k < 2; ++k)
    if (RunEnd end = data_end(row, k, &ends[static_cast<size_t>(k)]); !went_on(end)) return end;
  mark_coinciding(&ends);
  const std::optional<LeftOutReason> left = left_out_reason(row, ends);
  // Closed runways, and the one readable end of a half-named row, still add their idents and
  // thresholds; water rows add nothing.
  if (left != LeftOutReason::kWater)
    for (const DataEnd& end : ends) {
      if (!end.name) continue;
      found->idents.push_back(end.data->ident);
      // The entry is made even when the end has no threshold. A later row of the same name
      // replaces a threshold only if it has one itself.
      std::optional<Threshold>& threshold = found->thresholds[*end.name];
      if (end.threshold) threshold = end.threshold;
    }
  if (left) {
    plan->left_out.push_back(
        {row.le.ident + "/" + row.he.ident, *left, "", LeftOut::KeptFor::kFirst, 0, index, 0});
    return {};
  }
  const double length = length_of(row, ends);
  for (int k = 0; k < 2; ++k) {
    Candidate candidate;
    candidate.approach.ident = ends[static_cast<size_t>(k)].data->ident;
    candidate.approach.runway = *ends[static_cast<size_t>(k)].name;
    candidate.approach.length_ft = length;
    heading_of(ends, k, &candidate.approach);
    candidate.preferred = std::find(choices.preferred.begin(), choices.preferred.end(),
                                    candidate.approach.runway) != choices.preferred.end();
    // This is the position in the runways vector, not the row number in the file.
    candidate.row = index;
    candidate.end = k;
    found->candidates.push_back(candidate);
  }
  return {};
}

}  // namespace

RunEnd runway_ends(const std::vector<RunwayRow>& runways, const ImportChoices& choices,
                   ImportPlan* plan, RunwayEnds* ends) {
  for (size_t k = 0; k < runways.size(); ++k)
    if (RunEnd end = take_row(runways[k], k, choices, plan, ends); !went_on(end)) return end;
  // Has to wait until all rows are taken, since a preferred runway may be in the last one. It
  // comes before the test for no candidates, so a preferred name is reported first if both apply.
  for (const RunwayName& name : choices.preferred)
    if (std::none_of(ends->candidates.begin(), ends->candidates.end(),
                     [&](const Candidate& c) { return c.approach.runway == name; }))
      return usage_end(printf_text("--runways names %s, which is no open runway end of %s",
                                   runway_text(name).c_str(), plan->airport.ident.c_str()));
  if (ends->candidates.empty())
    return stopped(printf_text(
        "%s lists no open land runway numbered 1 to 36 for %s, so there is no approach to "
        "describe",
        kRunwaysFile, plan->airport.ident.c_str()));
  return {};
}

}  // namespace norvane
