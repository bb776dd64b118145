/*
 * Writes the report of a finished import to a stream: airport, grid, radio, approaches, runways
 * left out, warnings and the commands to run next. print_summary calls the section printers in
 * that order. They write their own lines at once, but put doubtful findings in one shared Warnings
 * list, which is printed after the last section. The figures come ready from the ImportPlan;
 * ImportChoices supplies only the date of the magnetic model. The small text helpers return
 * phrases that the printers set into their sentences.
 */
#include "import/import_summary.h"

#include <cmath>
#include <vector>

#include "import/flyable_check.h"
#include "import/grid_readings.h"
#include "text/text_format.h"

namespace norvane {

namespace {

using Warnings = std::vector<std::string>;

// Each phrase must read well after "from" in print_approach's line. The switch has no default, so
// a compiler that checks enums can point out a new source without a phrase.
const char* heading_source_text(HeadingSource source) {
  switch (source) {
    case HeadingSource::kData: return "the heading in runways.csv";
    case HeadingSource::kThresholds: return "the geodesic from its threshold to the other end's";
    case HeadingSource::kNumber: return "its number times ten";
  }
  return "";
}

const char* kept_for_text(LeftOut::KeptFor kept_for) {
  switch (kept_for) {
    case LeftOut::KeptFor::kChosen: return "chosen with --runways";
    case LeftOut::KeptFor::kItsNumber: return "its number agrees with its heading on the grid";
    case LeftOut::KeptFor::kLonger: return "its runway is longer";
    case LeftOut::KeptFor::kItsHeading: return "its heading is known";
    case LeftOut::KeptFor::kFirst: return "it comes first in runways.csv";
  }
  return "";
}

// The kept runway and the reason for keeping it appear only for kShorterParallel and kSameHeading,
// where one runway gives way to another. For the other reasons the text of kept_for is worked out
// but not shown.
std::string left_out_text(const LeftOut& left) {
  const std::string why = kept_for_text(left.kept_for);
  switch (left.reason) {
    case LeftOutReason::kClosed: return left.ident + ": closed";
    case LeftOutReason::kWater: return left.ident + ": a water runway";
    case LeftOutReason::kHelipad: return left.ident + ": a helipad";
    case LeftOutReason::kNotRunwayNumbers:
      return left.ident + ": its ends are not runway numbers 1 to 36";
    case LeftOutReason::kShorterParallel:
      return left.ident + ": runway " + left.kept + " has its number and is kept (" + why + ")";
    case LeftOutReason::kSameHeading:
      return printf_text("%s: its magnetic heading %d is runway %s's, which is kept (%s)",
                         left.ident.c_str(), left.magnetic, left.kept.c_str(), why.c_str());
    case LeftOutReason::kBeyondThirty:
      return left.ident + ": a description holds at most 30 approaches";
  }
  return "";
}

// An empty type marks a frequency that came from the option and not from a row of the data, so the
// option is named as its source.
std::string frequency_source(const FrequencyNote& note, const char* option) {
  if (note.type.empty()) return std::string("from ") + option;
  return "type " + note.type + " in " + kFrequenciesFile;
}

// A given name returns at once, since the notes on how a name was made apply only to one derived
// from the data. Otherwise the clauses add up, as a name can be both shortened and stripped of
// quotes.
std::string name_source(const MadeName& made, bool given, const char* option, const char* column) {
  if (given) return std::string("from ") + option;
  std::string source = std::string("after ") + column + " in " + kAirportsFile;
  if (made.from_city) source += ", which holds only the city and common words";
  if (made.shortened) source += ", shortened to 19 characters";
  if (made.quotes_left) source += ", double quotes left out";
  return source + "; " + option + " gives another";
}

// The sign becomes a word: -12.5 gives "12.5 degrees west". Zero counts as east.
std::string side_of_north(double turn) {
  return amount_text(std::abs(turn), 1, "degree") + (turn < 0 ? " west" : " east");
}

// Under a frequency's line: its rounding, and the rows passed over for it.
void print_frequency_notes(std::ostream& out, const FrequencyNote& note) {
  if (note.changed)
    out << printf_text("  %s MHz is written %.2f: the description holds two decimals\n",
                       note.written.c_str(), note.value);
  // The COM limits are held in hundredths of a MHz. Dividing by 100.0 and not 100 keeps the
  // decimals: 11800 prints as 118.00.
  for (const FrequencyRow& row : note.passed_over)
    out << printf_text("  %s %s MHz is passed over: a COM radio tunes %.2f to %.2f MHz\n",
                       row.type.c_str(), row.frequency_mhz.c_str(), kComLowest / 100.0,
                       kComHighest / 100.0);
}

// residuals and reading_distances run parallel to grid, so index k means the same reading in all
// three. residuals may be empty, and then no distance from the fit is shown; reading_distances
// needs an entry for each reading.
void print_readings(std::ostream& out, const ImportPlan& p, Warnings* warnings) {
  for (size_t k = 0; k < p.grid.size(); ++k) {
    const std::string& text = p.grid[k].text;
    out << "  --grid " << text;
    if (!p.fit.residuals.empty()) {
      out << printf_text(": %s from the fit",
                         amount_text(p.fit.residuals[k], 1, "grid unit").c_str());
      // The unrounded residual is compared, so 2.04 warns although it prints as 2.0, while exactly
      // 2 does not.
      if (p.fit.residuals[k] > 2)
        warnings->push_back(printf_text(
            "--grid %s lies %s from the fit, more than a fix circle's radius (2): check its "
            "reading",
            text.c_str(), amount_text(p.fit.residuals[k], 1, "grid unit").c_str()));
    }
    out << "\n";
    if (p.reading_distances[k] > kFarReadingMetres)
      warnings->push_back(printf_text(
          "--grid %s lies %.0f km from %s's reference point in %s: check that the data places "
          "that point at this airport",
          text.c_str(), p.reading_distances[k] / 1000, p.airport.ident.c_str(), kAirportsFile));
  }
}

// One point fixes neither the scale nor the turn: said once, in one line.
void print_one_point(std::ostream& out, const ImportPlan& p) {
  // Both branches print kDocumentedGridUnit and not a fitted unit, because a single point leaves
  // the scale an assumption. They differ in where the turn came from: the magnetic variation or
  // --turn.
  if (p.turn_from_variation())
    out << printf_text(
        "  one point: grid north taken as magnetic north, %s of true north (the simulator's "
        "grid has no variation), and one grid unit as %.0f m; a second --grid point fits both, "
        "--turn DEG sets the turn\n",
        side_of_north(p.fit.turn).c_str(), kDocumentedGridUnit);
  else
    out << printf_text(
        "  one point: grid north %s of true north (--turn), and one grid unit taken as %.0f m; "
        "a second --grid point fits the unit\n",
        side_of_north(p.fit.turn).c_str(), kDocumentedGridUnit);
}

void print_fit(std::ostream& out, const ImportPlan& p, Warnings* warnings) {
  // A turn that would print as 0.0 is set to zero first, so that -0.03 does not read "0.0 degrees
  // west".
  const double turn = std::abs(p.fit.turn) < 0.05 ? 0 : p.fit.turn;
  out << printf_text(
      "  one grid unit is %.0f m here; grid north is %s of true north%s, %s of "
      "magnetic north\n",
      p.fit.unit, side_of_north(turn).c_str(), p.turn_given ? " (--turn)" : "",
      side_of_north(turn_from_magnetic(p)).c_str());
  const std::string precision = amount_text(p.fit.turn_uncertainty, 1, "degree");
  // With --turn the readings did not settle the turn, so only the scale's uncertainty is told.
  // That is a fraction: 0.03 prints as 3 percent.
  if (!p.turn_given)
    out << printf_text(
        "  the readings fix the turn to about %s and the scale to about %.0f percent\n",
        precision.c_str(), p.fit.scale_uncertainty * 100);
  else
    out << printf_text("  the readings fix the scale to about %.0f percent\n",
                       p.fit.scale_uncertainty * 100);
  // The advised distance is rounded up, since plain rounding could name one too short: 41.2
  // becomes 42 grid units, not 41.
  if (!p.turn_given && p.fit.turn_uncertainty > 1)
    warnings->push_back(printf_text(
        "the grid points fix the turn only to about %s: add a --grid point about %s or more "
        "from them, or give --turn",
        precision.c_str(),
        amount_text(std::ceil(p.fit.point_distance_for_a_degree), 0, "grid unit").c_str()));
}

void print_grid(std::ostream& out, const ImportPlan& p, Warnings* warnings) {
  out << "Grid:\n";
  print_readings(out, p, warnings);
  if (p.grid.size() == 1)
    print_one_point(out, p);
  else
    print_fit(out, p, warnings);
  out << printf_text("  the airport lies at north %u, east %u\n", p.description.north,
                     p.description.east);
}

void print_radio(std::ostream& out, const ImportPlan& p, const ImportChoices& choices) {
  const AirportDescription& d = p.description;
  // The date matters only when the variation was computed, so choices is read only in the second
  // branch. There the description's variation keeps its sign, while the exact one is shown without
  // it and with a word: -3.27 reads "3.27 degrees west".
  if (p.variation_given)
    out << printf_text("Magnetic variation: %s (--variation)\n",
                       amount_text(d.variation, 0, "degree").c_str());
  else
    out << printf_text(
        "Magnetic variation: %s (WMM2025 at the airport on %04d-%02u-%02u: %.2f degrees %s)\n",
        amount_text(d.variation, 0, "degree").c_str(), choices.year, choices.month, choices.day,
        std::abs(p.variation_exact), p.variation_exact < 0 ? "west" : "east");
  out << printf_text(
      "Approach: %s on %.2f (%s; name %s)\n", d.approach_name.c_str(), d.approach_frequency,
      frequency_source(p.approach_frequency, "--approach-frequency").c_str(),
      name_source(p.approach_name, p.approach_name_given, "--approach-name", "municipality")
          .c_str());
  print_frequency_notes(out, p.approach_frequency);
  // A field without a tower uses the same name, frequency and options; only the label changes to
  // Unicom.
  out << printf_text(
      "%s: %s on %.2f (%s; name %s)\n", d.has_tower ? "Tower" : "Unicom (no tower)",
      d.airport_name.c_str(), d.tower_frequency,
      frequency_source(p.tower_frequency, "--tower-frequency").c_str(),
      name_source(p.airport_name, p.airport_name_given, "--airport-name", "name").c_str());
  print_frequency_notes(out, p.tower_frequency);
  // altitudes[0] belongs to ring 32 and altitudes[1] to ring 15. By the rule printed below, a
  // field at 1500 ft needs at least 3500 and 2500 ft, and one at 400 ft stays at 3000 and 2000.
  if (p.altitudes_given)
    out << printf_text("Altitude assignments: %d ft at ring 32, %d ft at ring 15 (--altitudes)\n",
                       d.altitudes[0].altitude, d.altitudes[1].altitude);
  else
    out << printf_text(
        "Altitude assignments: %d ft at ring 32, %d ft at ring 15 (at least 3000 "
        "and 2000 ft, and 2000 and 1000 ft above the field)\n",
        d.altitudes[0].altitude, d.altitudes[1].altitude);
  out << "Fix table: the standard one\n";
}

void print_approach(std::ostream& out, const ImportPlan& p, const PlannedApproach& a,
                    Warnings* warnings) {
  out << printf_text(
      "  runway %d (%s): true heading %.1f from %s, on the grid %.1f, in the description %d, "
      "%s%s\n",
      a.runway.number, a.ident.c_str(), a.true_heading, heading_source_text(a.heading_source),
      a.grid_heading, a.magnetic, approach_word(a.kind), a.kind_given ? " (--approach)" : "");
  // The test asks whether a refused heading exists, not whether it is nonzero, so a refused 0.0 is
  // still reported. std::remainder measures the gap the short way round the circle: 359 against 2
  // gives 3 degrees, not 357.
  if (a.data_heading_refused)
    out << printf_text(
        "    %s gives it %.1f, %s off its thresholds' geodesic, which is taken instead\n",
        kRunwaysFile, *a.data_heading_refused,
        amount_text(std::abs(std::remainder(*a.data_heading_refused - a.true_heading, 360.0)), 1,
                    "degree")
            .c_str());
  // The heading shown here is worked out with the description's own variation, not with
  // variation_exact.
  if (a.number_in_data)
    out << printf_text(
        "    runway %s written as runway %d: its heading on the grid is %s "
        "(--renumber)\n",
        a.ident.c_str(), a.runway.number,
        amount_text(a.loaded_heading(p.description.variation), 0, "degree").c_str());
  // A runway number is a heading rounded to tens, so this source earns a warning besides its line:
  // runway 27 is taken as 270.
  if (a.heading_source == HeadingSource::kNumber)
    warnings->push_back(
        printf_text("runway %s has no heading and no placed thresholds in %s: its "
                    "true heading is taken as its number times ten",
                    a.ident.c_str(), kRunwaysFile));
}

// The count comes from the description but the lines come from p.approaches, so the two must have
// the same length for the header to be right.
void print_approaches(std::ostream& out, const ImportPlan& p, Warnings* warnings) {
  out << printf_text(
      "Approaches: %d, in the order of their headings (%s; the data has no "
      "approach kinds, so each is ILS unless --approach says otherwise)\n",
      p.description.runway_count, kRunwaysFile);
  for (const PlannedApproach& a : p.approaches) print_approach(out, p, a, warnings);
  // An --approach for a runway without an approach had no effect, so it is told as a warning and
  // does not stop the report.
  for (const std::string& name : p.unused_kinds)
    warnings->push_back("--approach names runway " + name + ", which has no approach here");
  if (!p.left_out.empty()) {
    out << "Left out:\n";
    for (const LeftOut& left : p.left_out) out << "  " << left_out_text(left) << "\n";
  }
}

}  // namespace

// The plural is chosen from the printed number, not the value: 0.96 with no decimals prints as "1
// degree", while 1 with one decimal prints as "1.0 degrees". The unit must be one that takes a
// plain "s".
std::string amount_text(double value, int decimals, const char* unit) {
  const std::string number = printf_text("%.*f", decimals, value);
  return number + " " + unit + (number == "1" || number == "-1" ? "" : "s");
}

void print_summary(std::ostream& out, const ImportPlan& p, const std::string& file_name,
                   const ImportChoices& choices) {
  // Warnings keep the order in which the sections found them: readings, then the fit, then the
  // approaches. print_radio gets no list because it has nothing to add.
  Warnings warnings;
  out << printf_text("%s: %s, %s (%s)\n", p.airport.ident.c_str(), p.airport.name.c_str(),
                     p.airport.municipality.c_str(), kAirportsFile);
  out << printf_text("  reference point %s, %s; field elevation %d ft\n",
                     p.airport.latitude.c_str(), p.airport.longitude.c_str(), p.field_elevation());
  print_grid(out, p, &warnings);
  print_radio(out, p, choices);
  print_approaches(out, p, &warnings);
  for (const std::string& warning : warnings) out << "Warning: " << warning << "\n";
  // Drops the last four characters, whatever they are, so the name must end in a dot and a
  // three-letter extension: "abcd.txt" becomes "abcd". Both commands below take the name in this
  // short form.
  const std::string base = file_name.substr(0, file_name.size() - 4);
  out << "Wrote " << file_name << ". Next: norvane --no-speech " << base
      << " for the document practice's adventure, or norvane --practice standard --no-speech "
      << base << " for one that follows today's ATC practice\n";
}

}  // namespace norvane
