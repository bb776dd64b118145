#include "fly/fly_program.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "description/description_reader.h"
#include "fly/clips.h"
#include "fly/flight.h"
#include "fly/picture.h"
#include "fly/printf_text.h"
#include "fly/report.h"
#include "fly/script.h"
#include "platform/console.h"
#include "platform/stop.h"
#include "platform/text_format.h"

namespace {

// The reader's console: its echo lines are not wanted here, and it asks
// nothing.
class QuietConsole : public Console {
 public:
  void write(std::string_view) override {}
  void flush() override {}
  bool read_word(std::string*) override { return false; }
  bool read_key(char*) override { return false; }
};

// A stop text as one line: its line ends and the closing "Stop." dropped.
std::string one_line(std::string text) {
  size_t stop = text.rfind("Stop.");
  if (stop != std::string::npos) text.erase(stop);
  for (char& c : text)
    if (c == '\n') c = ' ';
  size_t first = text.find_first_not_of(' ');
  size_t last = text.find_last_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// The strongest wind a flight is flown in, in distance units an hour: far
// beyond any airspeed, so that every wind an author would try is taken.
constexpr double kMaxWindSpeed = 1000;

struct Settings {
  std::string name;
  std::string svg;
  std::string clips;
  bool transcript = false;
  bool strict = false;
  std::optional<int> wind;
  std::optional<int> from;
  unsigned threads = 0;
  FlightOptions flight;
};

bool read_text(DiskInterface& disk, const std::string& path, std::string* text,
               std::ostream& err) {
  std::string bytes;
  ReadStatus status = disk.read_file(path, &bytes);
  if (status != ReadStatus::kOk) {
    err << path << ": " << (status == ReadStatus::kMissing ? "no such file" : "cannot be read")
        << "\n";
    return false;
  }
  *text = from_dos_text(bytes);
  return true;
}

// NAME.aaf and NAME.app, as a shell completes them, stand for NAME.
void strip_extension(std::string* name) {
  for (std::string_view extension : {".aaf", ".app"})
    if (name->size() > extension.size() && name->ends_with(extension))
      name->resize(name->size() - extension.size());
}

// Checks an option's text before CLI11 converts it; a value refused leaves
// its message in `refused`, to be shown as it stands.
CLI::Validator number_check(std::string* refused, std::string message, double low, double high,
                            bool whole) {
  return CLI::Validator(
      [=](std::string& text) {
        char* end = nullptr;
        double value = std::strtod(text.c_str(), &end);
        bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        bool ok = !text.empty() && *end == '\0' && std::isfinite(value) && low <= value &&
                  value <= high && (!whole || digits);
        if (ok) return std::string();
        *refused = message;
        return message;
      },
      "");
}

}  // namespace

int run_fly(int argc, const char* const* argv, DiskInterface& disk, std::ostream& out,
            std::ostream& err) {
  Settings s;
  CLI::App app{
      "Test-flies the adventure NAME.aaf that norvane wrote from NAME.app: checks the text, "
      "flies simulated aircraft through it from every direction for each runway's wind "
      "direction, and reports which were cleared to land, in still air and in a wind blowing "
      "from the wind direction. The wind direction is what picks the runway: the simulator's "
      "variable w0dir, which the adventure's approach section reads.",
      "norvane-fly"};
  app.set_version_flag("--version", std::string("norvane-fly " NORVANE_VERSION));
  app.add_option("NAME", s.name,
                 "base name of NAME.aaf and NAME.app; NAME.aaf or NAME.app names the same")
      ->required();
  app.add_option("--svg", s.svg, "write a picture of the flights to FILE")->type_name("FILE");
  app.add_flag("--transcript", s.transcript,
               "print one flight's messages and clips with their times (the flight that "
               "--wind and --from pick, once in each wind speed; by default the first "
               "runway's, from north)");
  app.add_option("--clips", s.clips,
                 "look for every clip the play lines name, as they name it, below DIR; "
                 "exit 1 when one is missing")
      ->type_name("DIR");
  app.add_flag("--strict", s.strict, "count warnings as a failure: exit 1 when there is one");
  std::string refused;
  app.add_option("--wind", s.wind,
                 "fly only this wind direction (w0dir), in whole degrees: the direction the "
                 "wind blows from")
      ->type_name("DEG")
      ->check(number_check(&refused, "--wind must be a whole number of degrees from 0 to 360", 0,
                           360, true));
  app.add_option("--from", s.from, "fly only arrivals from this direction, in whole degrees")
      ->type_name("DEG")
      ->check(number_check(&refused, "--from must be a whole number of degrees from 0 to 360", 0,
                           360, true));
  // The assumptions the flights are flown with, each shown with its default
  // and held to a range that a flight can live with.
  FlightOptions& f = s.flight;
  auto assumption = [&](const char* name, double& value, const char* what, const char* unit,
                        double low, double high) {
    std::string message = printf_text("%s must be a number%s from %g to %g", name, unit, low, high);
    app.add_option(name, value, printf_text("%s, %g to %g", what, low, high))
        ->capture_default_str()
        ->check(number_check(&refused, message, low, high, false));
  };
  assumption("--scale", f.pilot.scale, "grid units per distance unit", "", 0.1, 500);
  assumption("--frame", f.frame, "seconds one goto takes", " of seconds", 0.001, 86400);
  assumption("--time-limit", f.time_limit, "seconds after which a flight stops",
             " of seconds", 1, 86400);
  assumption("--speed", f.pilot.speed, "distance units an hour", "", 1, 3600);
  assumption("--turn-rate", f.pilot.turn_rate, "degrees a second", "", 0.1, 180);
  assumption("--descent-rate", f.pilot.descent_rate, "feet a minute", "", 1, 60000);
  assumption("--reaction", f.pilot.reaction, "seconds from hearing an order to acting on it",
             " of seconds", 0, 3600);
  app.add_option("--wind-speed", f.wind_speeds,
                 "fly every flight in each of these wind speeds, in distance units an hour, "
                 "the wind blowing from the wind direction (0: calm)")
      ->type_name("SPEED,...")
      ->delimiter(',')
      ->capture_default_str()
      ->check(CLI::Validator(
          [&refused](const std::string& text) {
            char* end = nullptr;
            double speed = std::strtod(text.c_str(), &end);
            if (!text.empty() && *end == '\0' && std::isfinite(speed) && speed >= 0 &&
                speed <= kMaxWindSpeed)
              return std::string();
            refused = printf_text(
                "--wind-speed: %s is not a wind speed: give distance units an hour, from 0 "
                "(calm) to %g, separated by commas",
                text.c_str(), kMaxWindSpeed);
            return refused;
          },
          "NONNEGATIVE"));
  app.add_option("--threads", s.threads, "threads to fly on (0: one for each core)")
      ->capture_default_str();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (!refused.empty()) {
      err << refused << "\n";
      return 2;
    }
    int code = app.exit(e, out, err);
    return code == 0 ? 0 : 2;
  }
  // Each speed once, the calmest first.
  std::sort(f.wind_speeds.begin(), f.wind_speeds.end());
  f.wind_speeds.erase(std::unique(f.wind_speeds.begin(), f.wind_speeds.end()),
                      f.wind_speeds.end());

  strip_extension(&s.name);
  const std::string aaf = s.name + ".aaf", app_file = s.name + ".app";
  std::string description_text, adventure_text;
  if (!read_text(disk, app_file, &description_text, err) ||
      !read_text(disk, aaf, &adventure_text, err))
    return 2;
  AirportDescription description;
  try {
    QuietConsole quiet;
    description = read_description(description_text, app_file, quiet);
  } catch (const Stop& stop) {
    err << app_file << ": " << one_line(stop.text) << "\n";
    return 2;
  }

  ParseResult parsed = parse_script(adventure_text);
  for (const Diagnostic& d : parsed.errors) err << diagnostic_text(aaf, d) << "\n";
  if (!parsed.errors.empty()) return 2;
  std::vector<Diagnostic> warnings = parsed.warnings;
  for (Diagnostic& d : grid_edge_warnings(parsed.program, description.north, description.east))
    warnings.push_back(std::move(d));
  std::stable_sort(warnings.begin(), warnings.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
  for (const Diagnostic& d : warnings)
    err << diagnostic_text(aaf, {d.line, "warning: " + d.what}) << "\n";
  bool clips_found = true;
  if (!s.clips.empty()) {
    ClipCheck clips = check_clips(parsed.program, aaf, disk, s.clips);
    out << clips.text;
    clips_found = clips.all_found;
  }

  std::optional<int16_t> wind, from;
  if (s.wind) wind = static_cast<int16_t>(*s.wind);
  if (s.from) from = static_cast<int16_t>(*s.from);
  s.flight.transcript = s.transcript;
  if (s.transcript) {
    if (!wind) wind = sector_middle(description, 0);
    if (!from) from = 0;
  }
  std::vector<FlightSetup> setups =
      default_flights(description, wind, from, s.flight.wind_speeds);
  std::vector<FlightResult> results =
      fly_all(parsed.program, description, s.flight, setups, s.threads);

  if (s.transcript)
    for (const FlightResult& r : results) out << transcript_text(description, r) << "\n";
  out << report_text(aaf, parsed.program, description, s.flight, results);
  if (warnings.empty())
    out << "Warnings: none\n";
  else
    out << printf_text("Warnings: %zu, listed on standard error%s\n", warnings.size(),
                       s.strict ? "; --strict counts them as a failure" : "");

  if (!s.svg.empty()) {
    std::string svg = picture_svg(printf_text("norvane-fly %s: %s", aaf.c_str(),
                                         description.airport_name.c_str()),
                                  parsed.program, description, s.flight, results);
    std::unique_ptr<WritableFile> file = disk.create_file(s.svg);
    if (!file || !file->append(svg) || !file->close()) {
      err << s.svg << ": cannot be written\n";
      return 2;
    }
  }
  if (!clips_found || (s.strict && !warnings.empty())) return 1;
  for (const FlightResult& r : results)
    if (!r.cleared) return 1;
  return 0;
}
