/*
 * Turns a command line into an airport description on disk and a printed account of it. The
 * arguments are parsed as typed, checked for what is absent, then converted into the choices the
 * planner takes; the output name is settled next, and then the airport's rows are read and
 * planned. Each step hands back its end, and the first that does not go on stops the run, so the
 * description is written only from a complete plan. The summary follows the write, so trouble with
 * standard output leaves the file in place.
 */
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
#include "import/import_summary.h"
#include "import/ourairports.h"
#include "platform/output_place.h"
#include "platform/output_stream.h"
#include "platform/temporary_file.h"
#include "text/command_line_problem.h"
#include "text/letter_case.h"
#include "text/run_end.h"
#include "text/text_format.h"

namespace norvane {

namespace {

// The text states limits that the code checks elsewhere, such as the 8 characters of is_base_name
// and the two assignments of lists_from, so a change to one has to be made in both.
const char kUsage[] =
    "Usage: norvane-import ICAO --data DIR --grid POINT=NORTH,EAST [--grid ...]\n"
    "                      [options]\n"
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
    "                            (default: at magnetic north with one point)\n"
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
    "  --renumber                write a runway whose heading on the grid lies\n"
    "                            more than 10 degrees off its number under the\n"
    "                            number of that heading\n"
    "  --name NAME               the base name, 1 to 8 characters (default: the\n"
    "                            ident in lower case)\n"
    "  --force                   replace an existing NAME.app\n"
    "  --help                    show this help and exit\n"
    "  --version                 show the name and version and exit\n"
    "\n"
    "Exit status: 0 when NAME.app was written, 1 when something you must\n"
    "decide is missing, a file could not be read or written or standard\n"
    "output could not take its text, 2 for arguments it cannot use.\n";

// The options as parsed, before their meaning is checked. An empty optional means the option was
// not given, which choices_from passes on so that the plan can tell a default from a choice.
struct Arguments {
  std::string code, data;
  // The last three lists arrive already split at their commas; a grid entry keeps its commas,
  // which parse_grid needs.
  std::vector<std::string> grid, runways, approach, altitudes;
  std::optional<double> turn;
  std::optional<int> variation;
  std::optional<std::string> date, name, approach_frequency, tower_frequency, approach_name,
      airport_name;
  bool unicom = false, renumber = false, force = false, help = false, version = false;
};

// A reading of the grid: a decimal number, its step the last decimal
// written.
bool parse_reading(const std::string& text, double* value, double* step) {
  // Indexing an empty string gives the terminating null, so empty text passes here and is refused
  // below for having no whole part.
  size_t at = text[0] == '-' ? 1 : 0;
  const size_t point = text.find('.');
  const std::string whole =
      text.substr(at, point == std::string::npos ? std::string::npos : point - at);
  const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  // Digits alone are let through to stod, which would otherwise take forms such as 1e5 or 0x10.
  // "40000.5" splits into "40000" and "5" and gets a step of 0.1; "5." and ".5" are refused.
  if (whole.empty() || whole.find_first_not_of("0123456789") != std::string::npos ||
      fraction.find_first_not_of("0123456789") != std::string::npos ||
      (point != std::string::npos && fraction.empty()) || whole.size() > 6)
    return false;
  *value = std::stod(text);
  *step = std::pow(10.0, -static_cast<double>(fraction.size()));
  // The range joins signed and unsigned 16-bit readings, so -25536 and 40000 both pass. The upper
  // bound is open to let a fraction such as 65535.5 through.
  return *value >= -32768 && *value < 65536;
}

// strtod stops at the first character it cannot use, so the whole text was a number only if it
// stopped at the end. Empty text would meet that test too and is refused by itself, and strtod
// also accepts "nan" and "inf", hence the check for a finite value.
bool parse_degrees(const std::string& text, double* value) {
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0' && std::isfinite(*value);
}

// Splits "09C=17000,16000" into the point "09C" and the position "17000,16000", and reads the
// position first. A failure may leave the reading partly filled, so the caller must drop it.
Status parse_grid(const std::string& text, GridReading* reading) {
  const size_t equals = text.rfind('=');
  const std::string bad = "--grid takes POINT=NORTH,EAST, not '" + text + "'";
  if (equals == std::string::npos) return Status::failed(bad);
  const std::string point = text.substr(0, equals), position = text.substr(equals + 1);
  // The first comma divides north from east; a second one would stay in the east part, where
  // parse_reading refuses it as no digit.
  const size_t comma = position.find(',');
  if (comma == std::string::npos ||
      !parse_reading(position.substr(0, comma), &reading->north, &reading->resolution))
    return Status::failed(bad);
  double east_step = 1;
  if (!parse_reading(position.substr(comma + 1), &reading->east, &east_step))
    return Status::failed(bad);
  // One step stands for both coordinates, so the coarser is kept: 30085,29982.5 has steps of 1 and
  // 0.1 and is given 1.
  reading->resolution = std::max(reading->resolution, east_step);
  // A 16-bit reading below 0 is the grid's upper half.
  if (reading->north < 0) reading->north += 65536;
  if (reading->east < 0) reading->east += 65536;
  reading->text = text;
  // A comma marks a latitude and longitude, since neither "airport" nor a runway name has one.
  // With a comma present the text is judged as degrees alone and does not fall back to a runway
  // name.
  const size_t point_comma = point.find(',');
  if (same_ignoring_case(point, "airport")) {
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

// Stepping from kIls to kNdb relies on the kinds standing in one unbroken run; a kind placed
// outside it would not be recognised here.
std::optional<ApproachType> kind_of(const std::string& word) {
  for (ApproachType type = kIls; type <= kNdb; ++type)
    if (same_ignoring_case(word, approach_word(type))) return type;
  return std::nullopt;
}

// The choices of the three list options.
Status lists_from(const Arguments& a, ImportChoices* c) {
  for (const std::string& text : a.runways) {
    std::optional<RunwayName> runway = parse_runway_name(text);
    if (!runway)
      return Status::failed("--runways takes runway ends such as 4R,22L, not '" + text + "'");
    // The ends are kept in the order given, without a check for repeats or for whether the airport
    // has them.
    c->preferred.push_back(*runway);
  }
  for (const std::string& text : a.approach) {
    const size_t equals = text.find('=');
    // Both conversions guard against a missing '=': without the guard, equals + 1 would wrap to 0
    // and the whole entry would be read as a kind.
    std::optional<RunwayName> runway =
        equals == std::string::npos ? std::nullopt : parse_runway_name(text.substr(0, equals));
    std::optional<ApproachType> kind =
        equals == std::string::npos ? std::nullopt : kind_of(text.substr(equals + 1));
    if (!runway || !kind)
      return Status::failed(
          "--approach takes RUNWAY=KIND, KIND one of ILS, LOC, VOR and NDB, not '" + text + "'");
    // The side letter picks the map: 4R=VOR is stored for that end alone, 27=NDB under the bare
    // number 27. A later entry for the same key replaces the earlier one, and "04R" and "4R" are
    // the same key.
    if (runway->side)
      c->kinds[*runway] = *kind;
    else
      c->kinds_by_number[runway->number] = *kind;
  }
  if (!a.altitudes.empty()) {
    // Exactly two entries are needed because each is matched by position with its ring in
    // kStandardRings.
    if (a.altitudes.size() != 2)
      return Status::failed("--altitudes takes two assignments, such as 3000/32,2000/15");
    std::array<int16_t, 2> altitudes = {};
    for (int k = 0; k < 2; ++k) {
      int altitude = 0, ring = 0;
      char rest = 0;
      // The count of fields read tells the forms apart: "3500" gives 1, "3000/32" gives 2, and a
      // character after the ring gives 3, which is refused.
      const int got = std::sscanf(a.altitudes[k].c_str(), "%d/%d%c", &altitude, &ring, &rest);
      if (got != 1 && got != 2)
        return Status::failed("--altitudes takes feet, such as 3000/32,2000/15");
      // The upper limit is the largest int16_t, so the narrowing cast below keeps the value.
      if (altitude < 1 || altitude > 32767)
        return Status::failed("--altitudes takes 1 to 32767 feet");
      if (got == 2 && ring != kStandardRings[k])
        return Status::failed(
            "the description's rings are always 32 and 15, so --altitudes takes 3000/32,2000/15 "
            "or 3000,2000");
      altitudes[k] = static_cast<int16_t>(altitude);
    }
    // Set only once both entries have passed; without the option it stays empty.
    c->altitudes = altitudes;
  }
  return {};
}

// The choices from the arguments; a usage error's problem when one cannot
// be used.
Status choices_from(const Arguments& a, CalendarDate today, ImportChoices* c) {
  for (const std::string& text : a.grid) {
    // A fresh reading for each point keeps the place, runway or position of one from carrying over
    // into the next.
    GridReading reading;
    if (Status read = parse_grid(text, &reading); !read.ok()) return read;
    c->grid.push_back(reading);
  }
  // The finite test has to be spelled out, because a nan compares false with 180 and would pass
  // the range test alone.
  if (a.turn && (!std::isfinite(*a.turn) || std::abs(*a.turn) > 180))
    return Status::failed("--turn takes degrees from -180 to 180");
  c->turn = a.turn;
  if (a.variation && (*a.variation < -180 || *a.variation > 180))
    return Status::failed("--variation takes whole degrees from -180 to 180");
  c->variation = a.variation;
  // Today's date goes in first and --date replaces all three parts together, never one alone.
  c->year = today.year;
  c->month = today.month;
  c->day = today.day;
  if (a.date) {
    int year = 0;
    unsigned month = 0, day = 0;
    char rest = 0;
    // Three fields must be read and no fourth: the trailing %c catches text after the day, so
    // "2026-12-21x" gives 4. The calendar check then refuses days that do not exist, such as
    // 2026-02-30.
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
  // The flag only says whose frequency --tower-frequency is, so by itself it would have nothing to
  // describe.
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
  c->renumber = a.renumber;
  return lists_from(a, c);
}

// A slash would put the file in another directory, and white space would break the one-word rule.
// The cast is needed because isspace is undefined for negative char values.
bool is_base_name(const std::string& name) {
  return !name.empty() && name.size() <= 8 && std::none_of(name.begin(), name.end(), [](char c) {
    return std::isspace(static_cast<unsigned char>(c)) || c == '/';
  });
}

// The options, parsed into `a`; a usage error when they cannot be.
RunEnd parse_arguments(int argc, const char* const* argv, Arguments* a) {
  CLI::App app{"", "norvane-import"};
  // Called without a name, this removes the library's own help flag, so --help can be an ordinary
  // flag that import_run answers with kUsage.
  app.set_help_flag();
  app.add_option("ICAO", a->code);
  app.add_option("--data", a->data);
  // Each list option takes one argument an occurrence, so that the
  // airport's ident may follow it.
  app.add_option("--grid", a->grid)->allow_extra_args(false);
  app.add_option("--turn", a->turn);
  app.add_option("--variation", a->variation);
  app.add_option("--date", a->date);
  app.add_option("--approach-frequency", a->approach_frequency);
  app.add_option("--tower-frequency", a->tower_frequency);
  // With overriding disabled, --unicom=false is a usage error instead of a way to turn the flag
  // off.
  app.add_flag("--unicom", a->unicom)->disable_flag_override();
  app.add_option("--approach-name", a->approach_name);
  app.add_option("--airport-name", a->airport_name);
  // The delimiter splits 4R,22L into two entries, and repeated occurrences add to the same list.
  app.add_option("--runways", a->runways)->delimiter(',')->allow_extra_args(false);
  app.add_option("--approach", a->approach)->delimiter(',')->allow_extra_args(false);
  app.add_option("--altitudes", a->altitudes)->delimiter(',')->allow_extra_args(false);
  app.add_flag("--renumber", a->renumber)->disable_flag_override();
  app.add_option("--name", a->name);
  app.add_flag("--force", a->force)->disable_flag_override();
  app.add_flag("--help", a->help)->disable_flag_override();
  app.add_flag("--version", a->version)->disable_flag_override();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // The problem is worded from the arguments after the program's name; the min keeps the range
    // valid even when argc is 0.
    return usage_end(command_line_problem(
        app, e, std::vector<std::string>(argv + std::min(argc, 1), argv + argc)));
  }
  return {};
}

// What the command line lacks before anything is read.
RunEnd check_arguments(const Arguments& a) {
  if (a.code.empty()) return usage_end("give the airport's ident, such as KORD");
  if (a.data.empty())
    return usage_end("give the directory of the OurAirports files with --data DIR");
  if (a.grid.empty())
    return usage_end(
        "give at least one --grid POINT=NORTH,EAST: where the simulator's grid puts a runway end "
        "or the airport");
  // A bad --name is a usage error, exit 2, whereas an ident that makes no base name stops in
  // output_name with exit 1.
  if (a.name && !is_base_name(*a.name))
    return usage_end("--name takes one word of 1 to 8 characters, not '" + *a.name + "'");
  return {};
}

// NAME.app, unless something stands at that name (a link to nothing
// among them) and --force is not given.
RunEnd output_name(const Arguments& a, DiskInterface& disk, std::string* file_name) {
  // The base comes from the code as typed, not from the ident of the row it finds: "xgps" would
  // give xgps.app even though it leads to airport 00AA.
  const std::string base = a.name ? *a.name : lower_case(a.code);
  if (!is_base_name(base))
    return stopped("the ident " + a.code +
                   " makes no base name of 1 to 8 characters; give one with --name NAME");
  *file_name = base + ".app";
  if (Status refused = output_place_refusal(*file_name); !refused.ok())
    return stopped("cannot write " + *file_name + ": " + refused.reason());
  // --force skips only the look for an existing entry; the refusals above hold with it too.
  if (a.force) return {};
  // An entry that cannot be looked at is there all the same.
  EntryInfo info;
  if (disk.look_at(*file_name, &info).ok() && info.kind == EntryInfo::Kind::kMissing) return {};
  return stopped(*file_name + " exists already; --force replaces it");
}

// The airport's rows of the three files.
RunEnd read_rows(const Arguments& a, DiskInterface& disk, AirportRow* airport,
                 std::vector<RunwayRow>* runways, std::vector<FrequencyRow>* frequencies) {
  Status status;
  std::optional<AirportRow> found = find_airport(disk, a.data, a.code, &status);
  // The status is looked at before the result, so that a file that could not be read is not
  // reported as an airport that does not exist.
  if (!status.ok()) return stopped(status.reason());
  if (!found)
    return stopped("no airport has the ident, ICAO code or GPS code " + a.code + " in " +
                   data_file(a.data, kAirportsFile));
  *airport = *found;
  // Closed airports and heliports stop here, before the runway and frequency files are read.
  if (airport->type == "closed")
    return stopped(airport->ident + " (" + airport->name + ") is closed, " + kAirportsFile +
                   " says");
  if (airport->type == "heliport")
    return stopped(airport->ident + " (" + airport->name +
                   ") is a heliport, with no runway to approach");
  // The rows are looked up with the airport row found, so a code that matched by GPS code still
  // leads to the right runways and frequencies.
  if (Status read = read_runways(disk, a.data, *airport, runways); !read.ok())
    return stopped(read.reason());
  if (Status read = read_frequencies(disk, a.data, *airport, frequencies); !read.ok())
    return stopped(read.reason());
  return {};
}

// The text as norvane's editor writes it, read back as norvane reads it,
// then written.
RunEnd write_plan(const ImportPlan& plan, const std::string& file_name, DiskInterface& disk) {
  DosText text;
  write_description(text, plan.description);
  // The check runs on the very bytes to be written and comes before the disk is touched, so a
  // refused description leaves an existing file as it was, even under --force.
  ParsedDescription parsed = parse_description(from_dos_text(text.bytes()));
  if (parsed.error)
    return stopped("the description made for " + plan.airport.ident +
                   " is one norvane would refuse; nothing is written");
  // What a killed run left beside it is taken away first, and said.
  const std::vector<std::string> notes = take_away_leftovers(disk, file_name);
  const Status written = disk.write_file(file_name, text.bytes());
  RunEnd end =
      written.ok() ? RunEnd() : stopped("cannot write " + file_name + ": " + written.reason());
  // The notes are attached whether or not the write succeeded, since the leftovers were dealt with
  // before it.
  end.notes = notes;
  return end;
}

RunEnd import_run(int argc, const char* const* argv, DiskInterface& disk, std::ostream& out,
                  CalendarDate today) {
  Arguments a;
  if (RunEnd parsed = parse_arguments(argc, argv, &a); !went_on(parsed)) return parsed;
  // Answered before check_arguments, which would refuse a bare --help for want of an ident.
  if (a.help || a.version) {
    out << (a.help ? kUsage : "norvane-import " NORVANE_VERSION "\n");
    return {};
  }
  if (RunEnd checked = check_arguments(a); !went_on(checked)) return checked;
  ImportChoices choices;
  if (Status chosen = choices_from(a, today, &choices); !chosen.ok())
    return usage_end(chosen.reason());
  std::string file_name;
  // Settling the name first means that an existing file stops the run before any of the data is
  // read.
  if (RunEnd named = output_name(a, disk, &file_name); !went_on(named)) return named;
  AirportRow airport;
  std::vector<RunwayRow> runways;
  std::vector<FrequencyRow> frequencies;
  if (RunEnd read = read_rows(a, disk, &airport, &runways, &frequencies); !went_on(read))
    return read;
  ImportPlan plan;
  if (RunEnd planned = plan_import(airport, runways, frequencies, choices, &plan);
      !went_on(planned))
    return planned;
  RunEnd end = write_plan(plan, file_name, disk);
  // A failed write returns here, so the summary is not printed for a file that was not written.
  if (!went_on(end)) return end;
  print_summary(out, plan, file_name, choices);
  // The file stands by now, so this wording goes along with the end, for the case where standard
  // output then fails.
  end.written =
      "; " + file_name + " was written all the same (run again with --force to see its summary)";
  // This is the end write_plan gave, returned so that its notes about leftovers reach the caller.
  return end;
}

}  // namespace

int run_import(int argc, const char* const* argv, DiskInterface& disk, std::ostream& out,
               std::ostream& err, CalendarDate today) {
  // Library calls set errno on failure but do not clear it on success, so the run starts without a
  // value left from earlier.
  errno = 0;
  const RunEnd end = import_run(argc, argv, disk, out, today);
  // Standard output that could not take the summary, help or version
  // fails the run, with the description written all the same, if any.
  const SaidEnd said = said_end("norvane-import", end, flush_output(out));
  if (!said.error.empty()) err << said.error << "\n";
  return said.exit_status;
}

}  // namespace norvane
