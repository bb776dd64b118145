#include "import/import_program.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "description/description_parse.h"
#include "import/import_plan.h"
#include "import/ourairports.h"
#include "platform/output_place.h"
#include "platform/output_stream.h"
#include "platform/temporary_file.h"
#include "text/letter_case.h"
#include "text/run_end.h"
#include "text/text_format.h"

namespace norvane {

namespace {

const char kUsage[] =
    "Usage: norvane-import ICAO --data DIR --grid POINT=NORTH,EAST [--grid ...] [options]\n"
    "       norvane-import --help | --version\n"
    "\n"
    "Writes the airport description NAME.app for norvane from the OurAirports\n"
    "files airports.csv, runways.csv and airport-frequencies.csv in DIR, placed\n"
    "on the simulator's grid by points whose grid position you read in the\n"
    "simulator, and prints where every field came from.\n"
    "\n"
    "  ICAO                      the airport's ident (or ICAO or GPS code)\n"
    "  --data DIR                the directory of the OurAirports files\n"
    "  --grid POINT=NORTH,EAST   POINT (a runway end's threshold such as 09C,\n"
    "                            airport, or LAT,LON) lies at NORTH, EAST on the\n"
    "                            grid; once or more\n"
    "  --turn DEG                grid north lies DEG degrees east of true north\n"
    "  --variation N             the magnetic variation, degrees, east positive\n"
    "  --date YYYY-MM-DD         the date for the magnetic model (default today)\n"
    "  --approach-frequency MHZ  the approach facility's frequency\n"
    "  --tower-frequency MHZ     the tower's frequency\n"
    "  --unicom                  --tower-frequency is a unicom's: no tower\n"
    "  --approach-name NAME      the approach facility's name\n"
    "  --airport-name NAME       the airport's name\n"
    "  --runways LIST            the ends kept among parallels or equal\n"
    "                            headings, such as 4R,22L\n"
    "  --approach LIST           approach kinds, such as 4R=VOR,27=NDB (ILS,\n"
    "                            LOC, VOR or NDB; ILS by default)\n"
    "  --altitudes LIST          the altitude assignments, 3000/32,2000/15\n"
    "  --name NAME               the base name, 1 to 8 characters (default: the\n"
    "                            ident in lower case)\n"
    "  --force                   replace an existing NAME.app\n"
    "  --help                    show this help and exit\n"
    "  --version                 show the name and version and exit\n"
    "\n"
    "Exit status: 0 when NAME.app was written, 1 when something you must\n"
    "decide is missing, a file could not be read or written or standard\n"
    "output could not take its text, 2 for arguments it cannot use.\n";

struct Arguments {
  std::string code, data;
  std::vector<std::string> grid, runways, approach, altitudes;
  std::optional<double> turn;
  std::optional<int> variation;
  std::optional<std::string> date, name, approach_frequency, tower_frequency, approach_name,
      airport_name;
  bool unicom = false, force = false, help = false, version = false;
};

// A reading of the grid: a decimal number, its step the last decimal
// written.
bool parse_reading(const std::string& text, double* value, double* step) {
  size_t at = text[0] == '-' ? 1 : 0;
  const size_t point = text.find('.');
  const std::string whole =
      text.substr(at, point == std::string::npos ? std::string::npos : point - at);
  const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  if (whole.empty() || whole.find_first_not_of("0123456789") != std::string::npos ||
      fraction.find_first_not_of("0123456789") != std::string::npos ||
      (point != std::string::npos && fraction.empty()) || whole.size() > 6)
    return false;
  *value = std::stod(text);
  *step = std::pow(10.0, -static_cast<double>(fraction.size()));
  return *value >= -32768 && *value < 65536;
}

bool parse_degrees(const std::string& text, double* value) {
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0' && std::isfinite(*value);
}

Status parse_grid(const std::string& text, GridReading* reading) {
  const size_t equals = text.rfind('=');
  const std::string bad = "--grid takes POINT=NORTH,EAST, not '" + text + "'";
  if (equals == std::string::npos) return Status::failed(bad);
  const std::string point = text.substr(0, equals), position = text.substr(equals + 1);
  const size_t comma = position.find(',');
  if (comma == std::string::npos ||
      !parse_reading(position.substr(0, comma), &reading->north, &reading->resolution))
    return Status::failed(bad);
  double east_step = 1;
  if (!parse_reading(position.substr(comma + 1), &reading->east, &east_step))
    return Status::failed(bad);
  reading->resolution = std::max(reading->resolution, east_step);
  // A 16-bit reading below 0 is the grid's upper half.
  if (reading->north < 0) reading->north += 65536;
  if (reading->east < 0) reading->east += 65536;
  reading->text = text;
  const size_t point_comma = point.find(',');
  if (lower_case(point) == "airport") {
    reading->place = GridReading::Place::kAirport;
  } else if (point_comma != std::string::npos) {
    reading->place = GridReading::Place::kPosition;
    if (!parse_degrees(point.substr(0, point_comma), &reading->latitude) ||
        !parse_degrees(point.substr(point_comma + 1), &reading->longitude) ||
        std::abs(reading->latitude) > 90 || std::abs(reading->longitude) > 180)
      return Status::failed(
          "--grid's LAT,LON must be degrees (latitude -90 to 90, longitude -180 to 180), not '" +
          point + "'");
  } else if (std::optional<RunwayName> runway = parse_runway_name(point)) {
    reading->place = GridReading::Place::kRunwayEnd;
    reading->runway = *runway;
  } else {
    return Status::failed("--grid's POINT is a runway end (09C), airport or LAT,LON, not '" +
                          point + "'");
  }
  return {};
}

std::optional<ApproachType> kind_of(const std::string& word) {
  for (ApproachType type = kIls; type <= kNdb; ++type)
    if (lower_case(word) == lower_case(approach_word(type))) return type;
  return std::nullopt;
}

// The choices from the arguments; a usage error's problem when one cannot
// be used.
Status choices_from(const Arguments& a, CalendarDate today, ImportChoices* c) {
  for (const std::string& text : a.grid) {
    GridReading reading;
    if (Status read = parse_grid(text, &reading); !read.ok()) return read;
    c->grid.push_back(reading);
  }
  if (a.turn && (!std::isfinite(*a.turn) || std::abs(*a.turn) > 180))
    return Status::failed("--turn takes degrees from -180 to 180");
  c->turn = a.turn;
  if (a.variation && (*a.variation < -180 || *a.variation > 180))
    return Status::failed("--variation takes whole degrees from -180 to 180");
  c->variation = a.variation;
  c->year = today.year;
  c->month = today.month;
  c->day = today.day;
  if (a.date) {
    int year = 0;
    unsigned month = 0, day = 0;
    char rest = 0;
    if (std::sscanf(a.date->c_str(), "%4d-%2u-%2u%c", &year, &month, &day, &rest) != 3 ||
        !std::chrono::year_month_day(std::chrono::year(year), std::chrono::month(month),
                                     std::chrono::day(day))
             .ok())
      return Status::failed("--date takes a date as YYYY-MM-DD, not '" + *a.date + "'");
    c->year = year;
    c->month = month;
    c->day = day;
  }
  c->approach_frequency = a.approach_frequency;
  c->tower_frequency = a.tower_frequency;
  if (a.unicom && !a.tower_frequency) return Status::failed("--unicom goes with --tower-frequency");
  c->unicom = a.unicom;
  for (const auto& [option, name] :
       {std::pair{"--approach-name", a.approach_name}, std::pair{"--airport-name", a.airport_name}})
    if (Status checked = name ? check_name(*name) : Status(); !checked.ok())
      return Status::failed(std::string(option) + " '" + *name + "' " + checked.reason() +
                            ": a name is one word of at most 19 characters without a double "
                            "quote");
  c->approach_name = a.approach_name;
  c->airport_name = a.airport_name;
  for (const std::string& text : a.runways) {
    std::optional<RunwayName> runway = parse_runway_name(text);
    if (!runway)
      return Status::failed("--runways takes runway ends such as 4R,22L, not '" + text + "'");
    c->preferred.push_back(*runway);
  }
  for (const std::string& text : a.approach) {
    const size_t equals = text.find('=');
    std::optional<RunwayName> runway =
        equals == std::string::npos ? std::nullopt : parse_runway_name(text.substr(0, equals));
    std::optional<ApproachType> kind =
        equals == std::string::npos ? std::nullopt : kind_of(text.substr(equals + 1));
    if (!runway || !kind)
      return Status::failed(
          "--approach takes RUNWAY=KIND, KIND one of ILS, LOC, VOR and NDB, not '" + text + "'");
    if (runway->side)
      c->kinds[*runway] = *kind;
    else
      c->kinds_by_number[runway->number] = *kind;
  }
  if (!a.altitudes.empty()) {
    if (a.altitudes.size() != 2)
      return Status::failed("--altitudes takes two assignments, such as 3000/32,2000/15");
    std::array<int16_t, 2> altitudes = {};
    for (int k = 0; k < 2; ++k) {
      int altitude = 0, ring = 0;
      char rest = 0;
      const int got = std::sscanf(a.altitudes[k].c_str(), "%d/%d%c", &altitude, &ring, &rest);
      if (got != 1 && got != 2)
        return Status::failed("--altitudes takes feet, such as 3000/32,2000/15");
      if (altitude < 1 || altitude > 32767)
        return Status::failed("--altitudes takes 1 to 32767 feet");
      if (got == 2 && ring != kStandardRings[k])
        return Status::failed(
            "the description's rings are always 32 and 15, so --altitudes takes 3000/32,2000/15 "
            "or 3000,2000");
      altitudes[k] = static_cast<int16_t>(altitude);
    }
    c->altitudes = altitudes;
  }
  return {};
}

// ----- The summary: every field, where it came from, what was left out.

const char* heading_source_text(HeadingSource source) {
  switch (source) {
    case HeadingSource::kData: return "the heading in runways.csv";
    case HeadingSource::kThresholds: return "the geodesic from its threshold to the other end's";
    case HeadingSource::kNumber: return "its number times ten";
  }
  return "";
}

std::string left_out_text(const LeftOut& left) {
  const std::string why = left.kept_chosen ? "chosen with --runways" : "its runway is longer";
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

std::string frequency_source(const FrequencyNote& note, const char* option) {
  if (note.type.empty()) return std::string("from ") + option;
  return "type " + note.type + " in " + kFrequenciesFile;
}

std::string name_source(const MadeName& made, bool given, const char* option, const char* column) {
  if (given) return std::string("from ") + option;
  std::string source = std::string("after ") + column + " in " + kAirportsFile;
  if (made.from_city) source += ", which holds only the city and common words";
  if (made.shortened) source += ", shortened to 19 characters";
  if (made.quotes_left) source += ", double quotes left out";
  return source + "; " + option + " gives another";
}

// Under a frequency's line: its rounding, and the rows passed over for it.
void print_frequency_notes(std::ostream& out, const FrequencyNote& note) {
  if (note.changed)
    out << printf_text("  %s MHz is written %.2f: the description holds two decimals\n",
                       note.written.c_str(), note.value);
  for (const FrequencyRow& row : note.passed_over)
    out << printf_text("  %s %s MHz is passed over: a COM radio tunes %.2f to %.2f MHz\n",
                       row.type.c_str(), row.frequency_mhz.c_str(), kComLowest / 100.0,
                       kComHighest / 100.0);
}

// The turn beyond which a fitted grid is more likely misread than turned.
constexpr double kLargestLikelyTurn = 45;

void print_summary(std::ostream& out, const ImportPlan& p, const std::string& file_name,
                   const ImportChoices& choices) {
  const AirportDescription& d = p.description;
  std::vector<std::string> warnings;
  out << printf_text("%s: %s, %s (%s)\n", p.airport.ident.c_str(), p.airport.name.c_str(),
                     p.airport.municipality.c_str(), kAirportsFile);
  out << printf_text("  reference point %s, %s; field elevation %d ft\n",
                     p.airport.latitude.c_str(), p.airport.longitude.c_str(), p.field_elevation);

  out << "Grid:\n";
  for (size_t k = 0; k < p.grid.size(); ++k) {
    out << printf_text("  --grid %s", p.grid[k].text.c_str());
    if (!p.fit.residuals.empty()) {
      out << printf_text(": %.1f grid units from the fit", p.fit.residuals[k]);
      if (p.fit.residuals[k] > 2)
        warnings.push_back(printf_text(
            "--grid %s lies %.1f grid units from the fit, more than a fix circle's radius (2): "
            "check its reading",
            p.grid[k].text.c_str(), p.fit.residuals[k]));
    }
    out << "\n";
  }
  if (p.grid.size() == 1)
    out << printf_text(
        "  one point: one grid unit is the documented %.0f m, and grid north is %s\n",
        kDocumentedGridUnit, p.turn_given ? "turned as --turn says" : "true north");
  const double turn = std::abs(p.fit.turn) < 0.05 ? 0 : p.fit.turn;
  out << printf_text(
      "  one grid unit is %.0f m here; grid north is %.1f degrees %s of true north%s\n", p.fit.unit,
      std::abs(turn), turn < 0 ? "west" : "east", p.turn_given ? " (--turn)" : "");
  if (p.grid.size() >= 2) {
    if (!p.turn_given)
      out << printf_text(
          "  the readings fix the turn to about %.1f degrees and the scale to about "
          "%.0f percent\n",
          p.fit.turn_uncertainty, p.fit.scale_uncertainty * 100);
    else
      out << printf_text("  the readings fix the scale to about %.0f percent\n",
                         p.fit.scale_uncertainty * 100);
    if (!p.turn_given && p.fit.turn_uncertainty > 1)
      warnings.push_back(printf_text(
          "the grid points fix the turn only to about %.0f degrees: add a --grid point about %.0f "
          "grid units or more from them, or give --turn",
          std::ceil(p.fit.turn_uncertainty), std::ceil(p.fit.point_distance_for_a_degree)));
  } else if (!p.turn_given) {
    warnings.push_back(
        "one grid point fixes neither the scale nor the turn: the scale is taken as 256 m and grid "
        "north as true north; a second --grid point fits both");
  }
  // A fit far from the documented unit, or from true north, comes from
  // readings swapped or misread rather than from the simulator's grid.
  if (p.grid.size() >= 2 &&
      (p.fit.unit < kDocumentedGridUnit / 2 || p.fit.unit > kDocumentedGridUnit * 2))
    warnings.push_back(printf_text(
        "one grid unit comes out as %.0f m, outside half to twice the documented %.0f m: check "
        "each --grid reading (NORTH before EAST) and its POINT",
        p.fit.unit, kDocumentedGridUnit));
  if (p.grid.size() >= 2 && !p.turn_given && std::abs(turn) > kLargestLikelyTurn)
    warnings.push_back(printf_text(
        "grid north comes out %.1f degrees %s of true north, more than %.0f degrees: check each "
        "--grid reading (NORTH before EAST) and its POINT",
        std::abs(turn), turn < 0 ? "west" : "east", kLargestLikelyTurn));
  out << printf_text("  the airport lies at north %u, east %u\n", d.north, d.east);

  if (p.variation_given)
    out << printf_text("Magnetic variation: %d degrees (--variation)\n", d.variation);
  else
    out << printf_text(
        "Magnetic variation: %d degrees (WMM2025 at the airport on %04d-%02u-%02u: "
        "%.2f degrees %s)\n",
        d.variation, choices.year, choices.month, choices.day, std::abs(p.variation_exact),
        p.variation_exact < 0 ? "west" : "east");

  out << printf_text(
      "Approach: %s on %.2f (%s; name %s)\n", d.approach_name.c_str(), d.approach_frequency,
      frequency_source(p.approach_frequency, "--approach-frequency").c_str(),
      name_source(p.approach_name, p.approach_name_given, "--approach-name", "municipality")
          .c_str());
  print_frequency_notes(out, p.approach_frequency);
  out << printf_text(
      "%s: %s on %.2f (%s; name %s)\n", d.has_tower ? "Tower" : "Unicom (no tower)",
      d.airport_name.c_str(), d.tower_frequency,
      frequency_source(p.tower_frequency, "--tower-frequency").c_str(),
      name_source(p.airport_name, p.airport_name_given, "--airport-name", "name").c_str());
  print_frequency_notes(out, p.tower_frequency);

  if (p.altitudes_given)
    out << printf_text("Altitude assignments: %d ft at ring 32, %d ft at ring 15 (--altitudes)\n",
                       d.altitudes[0].altitude, d.altitudes[1].altitude);
  else
    out << printf_text(
        "Altitude assignments: %d ft at ring 32, %d ft at ring 15 (at least 3000 "
        "and 2000 ft, and 2000 and 1000 ft above the field)\n",
        d.altitudes[0].altitude, d.altitudes[1].altitude);
  out << "Fix table: the standard one\n";

  out << printf_text(
      "Approaches: %d, in the order of their headings (%s; the data has no "
      "approach kinds, so each is ILS unless --approach says otherwise)\n",
      d.runway_count, kRunwaysFile);
  for (const PlannedApproach& a : p.approaches) {
    out << printf_text(
        "  runway %d (%s): true heading %.1f from %s, on the grid %.1f, magnetic %d, "
        "%s%s\n",
        a.runway.number, a.ident.c_str(), a.true_heading, heading_source_text(a.heading_source),
        a.grid_heading, a.magnetic, approach_word(a.kind), a.kind_given ? " (--approach)" : "");
    if (a.heading_source == HeadingSource::kNumber)
      warnings.push_back(
          printf_text("runway %s has no heading and no placed thresholds in %s: its "
                      "true heading is taken as its number times ten",
                      a.ident.c_str(), kRunwaysFile));
  }
  for (const std::string& name : p.unused_kinds)
    warnings.push_back("--approach names runway " + name + ", which has no approach here");
  if (!p.left_out.empty()) {
    out << "Left out:\n";
    for (const LeftOut& left : p.left_out) out << "  " << left_out_text(left) << "\n";
  }
  for (const std::string& warning : warnings) out << "Warning: " << warning << "\n";
  const std::string base = file_name.substr(0, file_name.size() - 4);
  out << "Wrote " << file_name << ". Next: norvane --no-speech " << base << "\n";
}

bool is_base_name(const std::string& name) {
  return !name.empty() && name.size() <= 8 && std::none_of(name.begin(), name.end(), [](char c) {
    return std::isspace(static_cast<unsigned char>(c)) || c == '/';
  });
}

RunEnd failed(std::string reason) { return failed_end(1, Status::failed(std::move(reason))); }

RunEnd import_run(int argc, const char* const* argv, DiskInterface& disk, std::ostream& out,
                  CalendarDate today) {
  Arguments a;
  CLI::App app{"", "norvane-import"};
  app.set_help_flag();
  app.add_option("ICAO", a.code);
  app.add_option("--data", a.data);
  // Each list option takes one argument an occurrence, so that the
  // airport's ident may follow it.
  app.add_option("--grid", a.grid)->allow_extra_args(false);
  app.add_option("--turn", a.turn);
  app.add_option("--variation", a.variation);
  app.add_option("--date", a.date);
  app.add_option("--approach-frequency", a.approach_frequency);
  app.add_option("--tower-frequency", a.tower_frequency);
  app.add_flag("--unicom", a.unicom)->disable_flag_override();
  app.add_option("--approach-name", a.approach_name);
  app.add_option("--airport-name", a.airport_name);
  app.add_option("--runways", a.runways)->delimiter(',')->allow_extra_args(false);
  app.add_option("--approach", a.approach)->delimiter(',')->allow_extra_args(false);
  app.add_option("--altitudes", a.altitudes)->delimiter(',')->allow_extra_args(false);
  app.add_option("--name", a.name);
  app.add_flag("--force", a.force)->disable_flag_override();
  app.add_flag("--help", a.help)->disable_flag_override();
  app.add_flag("--version", a.version)->disable_flag_override();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return usage_end(e.what());
  }
  if (a.help || a.version) {
    out << (a.help ? kUsage : "norvane-import " NORVANE_VERSION "\n");
    return {};
  }
  if (a.code.empty()) return usage_end("give the airport's ident, such as KORD");
  if (a.data.empty())
    return usage_end("give the directory of the OurAirports files with --data DIR");
  if (a.grid.empty())
    return usage_end(
        "give at least one --grid POINT=NORTH,EAST: where the simulator's grid puts a runway end "
        "or the airport");
  if (a.name && !is_base_name(*a.name))
    return usage_end("--name takes one word of 1 to 8 characters, not '" + *a.name + "'");
  ImportChoices choices;
  if (Status chosen = choices_from(a, today, &choices); !chosen.ok())
    return usage_end(chosen.reason());

  const std::string base = a.name ? *a.name : lower_case(a.code);
  if (!is_base_name(base))
    return failed("the ident " + a.code +
                  " makes no base name of 1 to 8 characters; give one with --name NAME");
  const std::string file_name = base + ".app";
  if (Status refused = output_place_refusal(file_name); !refused.ok())
    return failed("cannot write " + file_name + ": " + refused.reason());
  // A file that is there but cannot be opened is there all the same.
  if (!a.force) {
    Status exists;
    if (disk.open_file(file_name, &exists) || !exists.is_missing())
      return failed(file_name + " exists already; --force replaces it");
  }

  Status status;
  std::optional<AirportRow> airport = find_airport(disk, a.data, a.code, &status);
  if (!status.ok()) return failed(status.reason());
  if (!airport)
    return failed("no airport has the ident, ICAO code or GPS code " + a.code + " in " +
                  data_file(a.data, kAirportsFile));
  if (airport->type == "closed")
    return failed(airport->ident + " (" + airport->name + ") is closed, " + kAirportsFile +
                  " says");
  if (airport->type == "heliport")
    return failed(airport->ident + " (" + airport->name +
                  ") is a heliport, with no runway to approach");
  std::vector<RunwayRow> runways;
  std::vector<FrequencyRow> frequencies;
  if (Status read = read_runways(disk, a.data, *airport, &runways); !read.ok())
    return failed(read.reason());
  if (Status read = read_frequencies(disk, a.data, *airport, &frequencies); !read.ok())
    return failed(read.reason());

  ImportPlan plan;
  PlanFailure planned = plan_import(*airport, runways, frequencies, choices, &plan);
  if (!planned.status.ok())
    return planned.usage ? usage_end(planned.status.reason()) : failed(planned.status.reason());

  // The text as norvane's editor writes it, read back as norvane reads it.
  DosText text;
  write_description(text, plan.description);
  ParsedDescription parsed = parse_description(from_dos_text(text.bytes()));
  if (parsed.error)
    return failed("the description made for " + airport->ident +
                  " is one norvane would refuse; nothing is written");
  const std::vector<std::string> notes = take_away_leftovers(disk, file_name);
  const Status written = disk.write_file(file_name, text.bytes());
  RunEnd end =
      written.ok() ? RunEnd() : failed("cannot write " + file_name + ": " + written.reason());
  end.notes = notes;
  if (!written.ok()) return end;
  print_summary(out, plan, file_name, choices);
  end.written =
      "; " + file_name + " was written all the same (run again with --force to see its summary)";
  return end;
}

}  // namespace

int run_import(int argc, const char* const* argv, DiskInterface& disk, std::ostream& out,
               std::ostream& err, CalendarDate today) {
  errno = 0;
  const RunEnd end = import_run(argc, argv, disk, out, today);
  // Standard output that could not take the summary, help or version
  // fails the run, with the description written all the same, if any.
  const SaidEnd said = said_end("norvane-import", end, flush_output(out));
  if (!said.error.empty()) err << said.error << "\n";
  return said.exit_status;
}

}  // namespace norvane
