#include "fly/fly_program.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "description/description_parse.h"
#include "fly/anomalies.h"
#include "fly/clips.h"
#include "fly/description_problem.h"
#include "fly/flight.h"
#include "fly/json_report.h"
#include "fly/judgement.h"
#include "fly/picture.h"
#include "fly/report.h"
#include "fly/script.h"
#include "platform/output_place.h"
#include "platform/output_stream.h"
#include "text/command_line_problem.h"
#include "text/run_end.h"
#include "text/text_format.h"

namespace norvane {

namespace {

// The strongest wind a flight is flown in, in distance units an hour: far
// beyond any airspeed, so that every wind an author would try is taken.
constexpr double kMaxWindSpeed = 1000;

struct Settings {
  std::string name;
  std::string svg;
  std::string clips;
  bool strict = false;
  bool flights = false;      // --flights
  bool assumptions = false;  // --assumptions
  std::optional<int> wind;
  std::optional<int> from;
  unsigned threads = 0;
  std::string json;
  bool picture = false;         // --svg was given
  bool write_json = false;      // --json was given
  bool practice_given = false;  // --practice was given
  Practice practice = Practice::kDocument;
  FlightOptions flight;
};

// The most an adventure or a description read here may hold, in all and in
// one line: far beyond anything norvane writes.
constexpr size_t kLongestFile = size_t{64} << 20;
constexpr size_t kLongestLine = size_t{64} << 10;

// At most this many errors, and as many warnings, are listed one by one.
constexpr size_t kListed = 100;

// Text from the adventure as a terminal shows it safely: a control
// character (an escape sequence, say), and a byte that is no part of a
// UTF-8 character, stand as \xHH. Line ends stay where `keep_line_ends`.
std::string shown_safely(std::string_view text, bool keep_line_ends) {
  std::string shown;
  shown.reserve(text.size());
  auto escape = [&shown](unsigned char byte) {
    static const char kDigits[] = "0123456789abcdef";
    shown += "\\x";
    shown += kDigits[byte >> 4];
    shown += kDigits[byte & 15];
  };
  for (size_t at = 0; at < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead >= 0x20 && lead < 0x7f) {
      shown += text[at++];
      continue;
    }
    if (lead == '\n' && keep_line_ends) {
      shown += text[at++];
      continue;
    }
    // The length of the UTF-8 character this byte would begin; 0 for none.
    const size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                          : lead >= 0xe0 && lead <= 0xef ? 3
                          : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                         : 0;
    bool whole = length > 0 && at + length <= text.size();
    for (size_t k = 1; whole && k < length; ++k)
      whole = (static_cast<unsigned char>(text[at + k]) & 0xc0) == 0x80;
    // U+0080 to U+009F are control characters too.
    if (whole && lead == 0xc2 && static_cast<unsigned char>(text[at + 1]) < 0xa0) whole = false;
    if (whole) {
      shown.append(text.substr(at, length));
      at += length;
    } else {
      escape(lead);
      ++at;
    }
  }
  return shown;
}

// Lists the adventure's errors or warnings, at most kListed of them, then
// how many more there are.
void list_diagnostics(std::ostream& err, const std::string& aaf,
                      const std::vector<Diagnostic>& diagnostics, const std::string& kind) {
  for (size_t k = 0; k < diagnostics.size() && k < kListed; ++k) {
    const Diagnostic& d = diagnostics[k];
    err << shown_safely(diagnostic_text(aaf, {d.line, kind + d.what}), false) << "\n";
  }
  if (diagnostics.size() > kListed) err << "and " << diagnostics.size() - kListed << " more\n";
}

// Reads NAME.aaf or NAME.app whole through the disk; a file that is not one
// on a disk (a device, a pipe or a directory), or that is beyond a sane
// size, is refused unread or as soon as it passes that size. The reason is
// said after the file's name: "ord.app: No such file or directory".
Status read_text(DiskInterface& disk, const std::string& path, std::string* text) {
  Status status;
  if (std::unique_ptr<ReadableFile> file = disk.open_file(path, &status); !file)
    return Status::failed(path + ": " + status.reason());
  else if (!file->regular())
    return Status::failed(path +
                          ": not a file on a disk (a device, a pipe or a directory); "
                          "norvane-fly reads only files");
  std::string bytes;
  if (status = disk.read_file(path, kLongestFile, &bytes); !status.ok())
    return Status::failed(path + ": " + status.reason());
  *text = from_dos_text(bytes);
  int line = 1;
  for (size_t start = 0; start <= text->size(); ++line) {
    size_t end = std::min(text->find('\n', start), text->size());
    if (end - start > kLongestLine)
      return Status::failed(
          printf_text("%s:%d: line longer than 65536 characters", path.c_str(), line));
    start = end + 1;
  }
  return {};
}

// An output that replaces only a file of its own kind: the picture or the
// JSON results.
struct Output {
  const char* name;  // "the picture"
  const char* kind;  // what a file it may replace is
  // Whether the open file at `path` is one of its kind.
  bool (*is_own)(DiskInterface& disk, const std::string& path, ReadableFile& file);
};

bool is_own_picture(DiskInterface&, const std::string&, ReadableFile& file) {
  // The mark stands on the second line.
  char head[512];
  size_t got = 0;
  return file.regular() && file.read(head, sizeof head, &got).ok() &&
         drawn_by_norvane_fly(std::string_view(head, got));
}

bool is_own_results(DiskInterface& disk, const std::string& path, ReadableFile&) {
  std::string text;
  return read_text(disk, path, &text).ok() && is_results_json(text);
}

constexpr Output kPicture = {"the picture", "a picture norvane-fly drew", is_own_picture};
constexpr Output kResults = {"the JSON", "results norvane-fly wrote", is_own_results};

// Whether `output` may go to `target`, and why not: a new file, or one of
// its own kind; never an input, under whatever name.
Status replacement_refusal(DiskInterface& disk, const Output& output, const std::string& target,
                           const std::string& aaf, const std::string& app) {
  for (const std::string& input : {aaf, app})
    if (disk.same_file(target, input))
      return Status::failed("that is " + input + ", an input; " + output.name +
                            " needs a file of its own");
  if (Status refused = output_place_refusal(target); !refused.ok()) return refused;
  Status status;
  std::unique_ptr<ReadableFile> file = disk.open_file(target, &status);
  if (status.is_missing()) return {};
  if (file && output.is_own(disk, target, *file)) return {};
  return Status::failed(std::string("the file is there and is not ") + output.kind +
                        "; name another file, or remove this one first");
}

// NAME.aaf and NAME.app, as a shell completes them, stand for NAME.
void strip_extension(std::string* name) {
  for (std::string_view extension : {".aaf", ".app"})
    if (name->size() > extension.size() && name->ends_with(extension))
      name->resize(name->size() - extension.size());
}

// Checks an option's text (one value of a list) before CLI11 converts it:
// a number from `low` to `high`, a whole one where `whole`. A value refused
// leaves the message that `message` makes of it in `refused`, to be shown
// as it stands; `description` goes after the option's type in the help.
CLI::Validator number_check(std::string* refused,
                            std::function<std::string(const std::string&)> message, double low,
                            double high, bool whole, std::string description = "") {
  return CLI::Validator(
      [=](std::string& text) {
        char* end = nullptr;
        double value = std::strtod(text.c_str(), &end);
        bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        bool ok = !text.empty() && *end == '\0' && std::isfinite(value) && low <= value &&
                  value <= high && (!whole || digits);
        if (ok) return std::string();
        *refused = message(text);
        return *refused;
      },
      std::move(description));
}

// The message of a value refused, the same whatever the value.
std::function<std::string(const std::string&)> saying(std::string message) {
  return [message](const std::string&) { return message; };
}

// `text` in lines of at most 80 columns, each indented by `indent`, the
// first too unless `first_indented` is false (it follows what stands before
// it on the line); a word too long for a line stands alone on it.
std::string columns(const std::string& text, size_t indent, bool first_indented) {
  constexpr size_t kColumns = 80;
  std::string out, line(indent, ' ');
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find(' ', at), text.size());
    const std::string word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    if (line.size() > indent && line.size() + 1 + word.size() > kColumns) {
      out += line + "\n";
      line.assign(indent, ' ');
    }
    line += (line.size() > indent ? " " : "") + word;
  }
  out += line + "\n";
  return first_indented ? out : out.substr(indent);
}

// The help, laid out as every program's: the usage lines, what it does,
// each option in 80 columns with its default, and the exit statuses.
std::string help_text(const CLI::App& app) {
  constexpr size_t kColumn = 28;
  std::string text =
      "Usage: norvane-fly [options] NAME\n"
      "       norvane-fly --help | --version\n\n" +
      columns(app.get_description(), 0, true) + "\n";
  for (const CLI::Option* option : app.get_options()) {
    std::string form = option->get_positional() ? option->get_name(true) : option->get_name();
    const std::string type = option->get_type_name();
    if (!option->get_positional() && !type.empty()) form += " " + type;
    std::string what = option->get_description();
    if (!option->get_default_str().empty()) what += " (default " + option->get_default_str() + ")";
    std::string head = "  " + form;
    if (head.size() + 2 > kColumn) {
      text += head + "\n";
      head.clear();
    }
    head.resize(kColumn, ' ');
    text += head + columns(what, kColumn, false);
  }
  return text + "\n" +
         columns(
             "Exit status: 0 when every flight was cleared to land (under --practice standard, "
             "and flown to the standard); 1 when one was not, a clip looked for is missing, "
             "--strict meets a warning, a file cannot be read or written, or standard output "
             "cannot take the report; 2 for arguments it cannot use, or an adventure text or "
             "a description that cannot be used.",
             0, true);
}

// What the command line asks for: a run with the settings read, or an end
// here, once the help or the version is shown, or at a usage error.
struct Request {
  bool run = false;
  RunEnd end;  // when there is no run
};

Request usage_error(std::string problem) { return {false, usage_end(std::move(problem))}; }

// The wind speeds of --wind-speed's list, each checked; the calmest first,
// each once.
Status read_wind_speeds(const std::string& list, std::vector<double>* speeds) {
  speeds->clear();
  size_t start = 0;
  while (true) {
    const size_t end = std::min(list.find(',', start), list.size());
    const std::string text = list.substr(start, end - start);
    char* stop = nullptr;
    const double value = std::strtod(text.c_str(), &stop);
    if (text.empty() || *stop != '\0' || !std::isfinite(value) || value < 0 ||
        value > kMaxWindSpeed)
      return Status::failed(
          printf_text("--wind-speed: %s is not a wind speed: give distance units an hour, from 0 "
                      "(calm) to %g, separated by commas",
                      text.c_str(), kMaxWindSpeed));
    speeds->push_back(value);
    if (end == list.size()) break;
    start = end + 1;
  }
  std::sort(speeds->begin(), speeds->end());
  speeds->erase(std::unique(speeds->begin(), speeds->end()), speeds->end());
  return {};
}

// Reads the options into `s`.
Request read_options(int argc, const char* const* argv, Settings& s, std::ostream& out) {
  CLI::App app{
      "Test-flies the adventure NAME.aaf that norvane wrote from NAME.app: checks the text, "
      "flies simulated aircraft through it from every direction for each runway's wind "
      "direction, and reports which were cleared to land, in still air and in a wind blowing "
      "from the wind direction. The wind direction is what picks the runway: the simulator's "
      "variable w0dir, which the adventure's approach section reads.",
      "norvane-fly"};
  app.set_help_flag();
  bool help = false, version = false;
  app.add_option("NAME", s.name,
                 "base name of NAME.aaf and NAME.app; NAME.aaf or NAME.app names the same");
  CLI::Option* svg = app.add_option("--svg", s.svg,
                                    "write a picture of the flights to FILE (a new file, or "
                                    "one that norvane-fly drew before)")
                         ->type_name("FILE");
  CLI::Option* json = app.add_option("--json", s.json,
                                     "write the results as JSON to FILE, or to standard "
                                     "output for -, in place of the report")
                          ->type_name("FILE");
  app.add_flag("--flights", s.flights,
               "list every flight: its clearance or why it was not cleared, and the altitude "
               "assignments heard, by runway, wind direction and wind speed");
  app.add_flag("--assumptions", s.assumptions, "list the assumptions the flights are flown with");
  app.add_flag("--transcript", s.flight.transcript,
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
      ->check(number_check(&refused,
                           saying("--wind must be a whole number of degrees from 0 to 360"), 0, 360,
                           true));
  app.add_option("--from", s.from, "fly only arrivals from this direction, in whole degrees")
      ->type_name("DEG")
      ->check(number_check(&refused,
                           saying("--from must be a whole number of degrees from 0 to 360"), 0, 360,
                           true));
  // The assumptions the flights are flown with, each shown with its default
  // and held to a range that a flight can live with.
  FlightOptions& f = s.flight;
  auto assumption = [&](const char* name, double& value, const char* what, const char* unit,
                        double low, double high) {
    std::string message = printf_text("%s must be a number%s from %g to %g", name, unit, low, high);
    app.add_option(name, value, printf_text("%s, %g to %g", what, low, high))
        ->capture_default_str()
        ->check(number_check(&refused, saying(message), low, high, false));
  };
  assumption("--scale", f.pilot.scale, "grid units per distance unit", "", 0.1, 500);
  assumption("--frame", f.frame, "seconds one goto takes", " of seconds", 0.001, 86400);
  assumption("--time-limit", f.time_limit, "seconds after which a flight stops", " of seconds", 1,
             86400);
  assumption("--speed", f.pilot.speed, "distance units an hour", "", 1, 3600);
  assumption("--turn-rate", f.pilot.turn_rate, "degrees a second", "", 0.1, 180);
  assumption("--descent-rate", f.pilot.descent_rate, "feet a minute", "", 1, 60000);
  assumption("--reaction", f.pilot.reaction, "seconds from hearing an order to acting on it",
             " of seconds", 0, 3600);
  std::vector<std::string> wind_speeds;
  app.add_option("--wind-speed", wind_speeds,
                 "fly every flight in each of these wind speeds, in distance units an hour, "
                 "the wind blowing from the wind direction, 0 for calm (default 0,15)")
      ->type_name("SPEED[,SPEED...]");
  app.add_option("--threads", s.threads, "threads to fly on, 0 for one for each core")
      ->capture_default_str();
  std::string practice;
  app.add_option("--practice", practice,
                 "standard or document: judge the approach by today's standard practice (FAA JO "
                 "7110.65, AIM, ICAO) or by the document practice; by default as the adventure's "
                 "text reads")
      ->type_name("PRACTICE");
  app.add_flag("--help", help, "show this help and exit")->disable_flag_override();
  app.add_flag("--version", version, "show the name and version and exit")->disable_flag_override();
  errno = 0;
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (!refused.empty()) return usage_error(refused);
    return usage_error(command_line_problem(
        app, e, std::vector<std::string>(argv + std::min(argc, 1), argv + argc)));
  }
  if (help || version) {
    out << (help ? help_text(app) : "norvane-fly " NORVANE_VERSION "\n");
    return {false, {}};
  }
  if (s.name.empty())
    return usage_error("no NAME given: name the adventure to fly, as in norvane-fly ord");
  if (!practice.empty()) {
    const std::optional<Practice> practiced = practice_named(practice);
    if (!practiced) return usage_error("--practice takes standard or document, not " + practice);
    s.practice_given = true;
    s.practice = *practiced;
  }
  // Each --wind-speed adds its list to those before.
  std::string lists;
  for (const std::string& list : wind_speeds) lists += (lists.empty() ? "" : ",") + list;
  if (!wind_speeds.empty())
    if (Status speeds = read_wind_speeds(lists, &f.wind_speeds); !speeds.ok())
      return usage_error(speeds.reason());
  s.picture = svg->count() > 0;
  s.write_json = json->count() > 0;
  s.flight.tracks = s.picture;
  if (s.picture && s.svg.empty())
    return usage_error("--svg: the file name is empty; give the picture's file name");
  if (s.write_json && s.json.empty())
    return usage_error(
        "--json: the file name is empty; give a file name, or - for standard output");
  strip_extension(&s.name);
  return {true, {}};
}

// Reads the airport description from its text.
Status load_description(const std::string& description_text, const std::string& app_file,
                        AirportDescription& description) {
  const ParsedDescription parsed = parse_description(description_text);
  if (parsed.error) return Status::failed(app_file + ": " + description_problem(parsed));
  description = parsed.description;
  return {};
}

// Whether two paths name one file, whether or not it is there yet: one
// file already, or one name in one directory (pdir/../pic.svg and
// ./pic.svg).
bool one_file(DiskInterface& disk, const std::string& first, const std::string& second) {
  if (first == second || disk.same_file(first, second)) return true;
  const auto parts = [&disk](const std::string& path) {
    const size_t cut = path.find_last_of(std::string("/") + disk.separator());
    if (cut == std::string::npos) return std::pair<std::string, std::string>{".", path};
    return std::pair<std::string, std::string>{cut == 0 ? path.substr(0, 1) : path.substr(0, cut),
                                               path.substr(cut + 1)};
  };
  const auto [first_directory, first_name] = parts(first);
  const auto [second_directory, second_name] = parts(second);
  return first_name == second_name && !first_name.empty() &&
         (first_directory == second_directory || disk.same_file(first_directory, second_directory));
}

// Whether the picture and the JSON asked for may be written where they were
// asked for: never over an input.
Status targets_allowed(DiskInterface& disk, const Settings& s, const std::string& aaf,
                       const std::string& app_file) {
  if (s.picture) {
    Status refusal = replacement_refusal(disk, kPicture, s.svg, aaf, app_file);
    if (!refusal.ok())
      return Status::failed(shown_safely("--svg " + s.svg + ": " + refusal.reason(), false));
  }
  if (s.picture && s.write_json && one_file(disk, s.svg, s.json))
    return Status::failed(shown_safely(
        "--svg and --json both name " + s.svg + "; give each a file of its own", false));
  if (s.write_json && s.json != "-") {
    Status refusal = replacement_refusal(disk, kResults, s.json, aaf, app_file);
    if (!refusal.ok())
      return Status::failed(shown_safely("--json " + s.json + ": " + refusal.reason(), false));
  }
  return {};
}

// The adventure as the checks of its whole text leave it.
struct Checked {
  Program program;
  std::vector<Diagnostic> errors;    // any makes the text unusable
  std::vector<Diagnostic> warnings;  // in the order of their lines
  bool clips_found = true;
};

// Parses and checks the adventure, listing its errors and warnings on
// `err` and the clips looked for on `clips_out`.
Checked check(const std::string& adventure_text, const AirportDescription& description,
              const Settings& s, const std::string& aaf, DiskInterface& disk,
              std::ostream& clips_out, std::ostream& err) {
  ParseResult parsed = parse_script(adventure_text);
  Checked checked;
  checked.errors = std::move(parsed.errors);
  list_diagnostics(err, aaf, checked.errors, "");
  if (!checked.errors.empty()) return checked;
  checked.program = std::move(parsed.program);
  std::vector<Diagnostic>& warnings = checked.warnings;
  warnings = std::move(parsed.warnings);
  for (Diagnostic& d : grid_edge_warnings(checked.program, description.north, description.east))
    warnings.push_back(std::move(d));
  sort_by_line(warnings);
  list_diagnostics(err, aaf, warnings, "warning: ");
  if (!s.clips.empty()) {
    ClipCheck clips = check_clips(checked.program, aaf, disk, s.clips);
    clips_out << shown_safely(clips.text, true);
    checked.clips_found = clips.all_found;
  }
  return checked;
}

// Flies the flights the options ask for: by default every runway's wind
// direction against arrivals from all round; for a transcript one flight,
// the first runway's from north unless --wind and --from say otherwise.
// Under the standard practice a flight lands without a clearance where
// there is no tower.
std::vector<FlightResult> fly_flights(const Program& program, const AirportDescription& description,
                                      const Settings& s, Practice practice) {
  std::optional<int16_t> wind, from;
  if (s.wind) wind = static_cast<int16_t>(*s.wind);
  if (s.from) from = static_cast<int16_t>(*s.from);
  if (s.flight.transcript) {
    if (!wind) wind = sector_middle(description, 0);
    if (!from) from = 0;
  }
  std::vector<FlightSetup> setups = default_flights(description, wind, from, s.flight.wind_speeds);
  FlightOptions options = s.flight;
  options.advisory_landing = practice == Practice::kStandard;
  return fly_all(program, description, options, setups, s.threads);
}

JudgeSettings judge_settings(const Checked& checked, const Settings& s) {
  JudgeSettings settings;
  settings.practice = s.practice;
  settings.practice_given = s.practice_given;
  settings.warnings = checked.warnings.size();
  settings.strict = s.strict;
  settings.clips_missing = !checked.clips_found;
  return settings;
}

// Writes the transcripts that --transcript asks for to `out`.
void write_transcripts(const AirportDescription& description, const Settings& s,
                       const std::vector<FlightResult>& results, std::ostream& out) {
  if (s.flight.transcript)
    for (const FlightResult& r : results)
      out << shown_safely(transcript_text(description, r), true) << "\n";
}

// Writes `text` to the file `path` through the disk, whole or not at all.
Status write_whole_file(DiskInterface& disk, const std::string& path, const std::string& text) {
  if (Status status = disk.write_file(path, text); !status.ok())
    return Status::failed(shown_safely(path + ": " + status.reason(), false));
  return {};
}

RunEnd fly_program(int argc, const char* const* argv, DiskInterface& disk, std::ostream& out,
                   std::ostream& err) {
  Settings s;
  const Request request = read_options(argc, argv, s, out);
  if (!request.run) return request.end;

  const std::string aaf = s.name + ".aaf", app_file = s.name + ".app";
  std::string description_text, adventure_text;
  if (Status read = read_text(disk, app_file, &description_text); !read.ok())
    return failed_end(1, read);
  if (Status read = read_text(disk, aaf, &adventure_text); !read.ok()) return failed_end(1, read);
  AirportDescription description;
  if (Status loaded = load_description(description_text, app_file, description); !loaded.ok())
    return failed_end(kUnusableText, loaded);
  if (Status allowed = targets_allowed(disk, s, aaf, app_file); !allowed.ok())
    return failed_end(2, allowed);

  // JSON on standard output stands there alone: the clips' list, the
  // transcripts and the files written go to standard error, and the report
  // is left out.
  const bool json_out = s.write_json && s.json == "-";
  std::ostream& notes = json_out ? err : out;
  const Checked checked = check(adventure_text, description, s, aaf, disk, notes, err);
  JsonInput json;
  json.adventure_name = aaf;
  json.description_name = app_file;
  json.description = &description;
  json.warnings = checked.warnings;
  json.errors = checked.errors;
  if (!checked.errors.empty()) {
    if (s.write_json && !json_out)
      if (Status written = write_whole_file(disk, s.json, json_report(json)); !written.ok())
        return failed_end(1, written);
    if (json_out) out << json_report(json);
    return failed_end(kUnusableText, {});
  }

  const JudgeSettings judging = judge_settings(checked, s);
  const std::vector<FlightResult> results =
      fly_flights(checked.program, description, s, practice_judged(checked.program, judging));
  const Judgement judgement = judge(checked.program, description, results, judging);
  json.results = &results;
  json.judgement = &judgement;

  errno = 0;
  write_transcripts(description, s, results, notes);
  if (s.picture) {
    const std::string title =
        printf_text("norvane-fly %s: %s", aaf.c_str(), description.airport_name.c_str());
    if (Status written = write_whole_file(
            disk, s.svg,
            picture_svg(title, checked.program, description, s.flight, results, judgement));
        !written.ok())
      return failed_end(1, written);
    notes << shown_safely("Wrote the picture to " + s.svg, false) << "\n";
  }
  if (s.write_json && !json_out) {
    if (Status written = write_whole_file(disk, s.json, json_report(json)); !written.ok())
      return failed_end(1, written);
    notes << shown_safely("Wrote the JSON results to " + s.json, false) << "\n";
  }
  if (json_out)
    out << json_report(json);
  else
    out << shown_safely(
        wrapped(report_text(aaf, app_file, checked.program, description, s.flight, results,
                            judgement, {.flights = s.flights, .assumptions = s.assumptions})),
        true);
  return failed_end(judgement.verdict.exit_status, {});
}

}  // namespace

int run_fly(int argc, const char* const* argv, DiskInterface& disk, std::ostream& out,
            std::ostream& err) {
  errno = 0;
  const RunEnd end = fly_program(argc, argv, disk, out, err);
  // Standard output that could not take the report, the JSON, the help or
  // the version fails the run.
  const SaidEnd said = said_end("norvane-fly", end, flush_output(out));
  if (!said.error.empty()) err << said.error << "\n";
  return said.exit_status;
}

}  // namespace norvane
