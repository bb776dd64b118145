#include "fly/fly_program.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "fly/picture.h"
#include "fly/script.h"
#include "testing/child_process.h"
#include "testing/example_airport.h"
#include "testing/memory_disk.h"
#include "testing/temp_dir.h"
#include "text/text_format.h"

namespace norvane {

namespace {

struct Outcome {
  int status;
  std::string out, err;
  std::string screen;  // standard output as printed; `out` has its wrapped lines joined
};

// The report in standard output as it reads with every line wrapped at 79
// columns joined again: a line indented two more than the line its
// sentence began on continues it, where its first word would not have
// fitted there, unless it starts a flight's line. What stands before the
// report stays as it is.
std::string unwrapped(const std::string& out) {
  const size_t report = out.starts_with("Adventure ") ? 0 : out.find("\nAdventure ");
  if (report == std::string::npos) return out;
  const size_t start = report == 0 ? 0 : report + 1;
  const std::string text = out.substr(start);
  std::string joined = out.substr(0, start);
  const size_t before = joined.size();
  size_t item_indent = 0;
  std::string last;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    const size_t indent = std::min(line.find_first_not_of(' '), line.size());
    // The wrapping is greedy: a line continues the one before only where
    // its first word would not have fitted there.
    const size_t word = std::min(line.find(' ', indent), line.size()) - indent;
    const bool continues = joined.size() > before && indent == item_indent + 2 &&
                           last.size() + 1 + word > 79 && line.compare(indent, 5, "from ") != 0 &&
                           indent < line.size();
    if (continues) {
      joined.back() = ' ';
      joined += line.substr(indent) + "\n";
    } else {
      item_indent = indent;
      joined += line + (end < text.size() ? "\n" : "");
    }
    last = line;
  }
  return joined;
}

class FlyProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    disk_.files["ord.app"] = kExampleFile;
    disk_.files["ord.aaf"] = example_adventure("ord.aaf");
  }

  Outcome run(std::vector<const char*> args) {
    args.insert(args.begin(), "norvane-fly");
    std::ostringstream out, err;
    int status = run_fly(static_cast<int>(args.size()), args.data(), disk_, out, err);
    return {status, unwrapped(out.str()), err.str(), out.str()};
  }

  // The line (from 1) of the first occurrence of `part` in the adventure.
  int line_of(const std::string& part) {
    std::string text = from_dos_text(disk_.files["ord.aaf"]);
    size_t at = text.find(part);
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
  }

  MemoryDisk disk_;
};

// Calm and in the default wind, which blows along each runway.
TEST_F(FlyProgramTest, ExampleIsClearedEverywhere) {
  Outcome r = run({"ord"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.substr(0, r.out.find("\n\n")),
            "Adventure ord.aaf, airport O'hare (ord.app): 144 flights flown, judged by the "
            "document practice (as the text reads); --flights shows each, --assumptions what "
            "they assume\n"
            "every runway: 72 of 72 cleared; every flight cleared in winds up to 15");
  // What every adventure of its practice does is its design, no anomaly.
  EXPECT_EQ(r.out.substr(r.out.rfind("\nWarnings")),
            "\nWarnings: none\nVerdict: pass, all 144 flights cleared to land\n");
  EXPECT_LE(std::count(r.screen.begin(), r.screen.end(), '\n'), 40);

  // Every flight's line with --flights, by runway, wind direction and speed.
  Outcome flights = run({"ord", "--flights"});
  EXPECT_EQ(flights.status, 0);
  EXPECT_NE(flights.out.find("wind direction 087 degrees, calm: 36 of 36 cleared"),
            std::string::npos);
  EXPECT_NE(flights.out.find("wind direction 087 degrees, wind from 087 at 15: 36 of 36 cleared"),
            std::string::npos);
  EXPECT_NE(
      flights.out.find("  from 200 degrees, wind from 267 at 15: cleared to land runway 27 after "),
      std::string::npos);
}

// The README shows the example's report as the program prints it.
TEST_F(FlyProgramTest, ReadmeShowsTheExamplesRealReport) {
  const std::string readme = file_bytes(std::string(NORVANE_SOURCE_DIR) + "/README.md");
  const std::string first = "\n    Adventure ord.aaf, ";
  size_t at = readme.find(first);
  ASSERT_NE(at, std::string::npos);
  const size_t end = readme.find("\n    Verdict: ", at);
  ASSERT_NE(end, std::string::npos);
  std::string shown;
  for (size_t line = at + 1; line <= end + 1;) {
    const size_t next = readme.find('\n', line);
    const std::string text = readme.substr(line, next - line);
    shown += (text.rfind("    ", 0) == 0 ? text.substr(4) : text) + "\n";
    line = next + 1;
  }
  EXPECT_EQ(run({"ord"}).screen, shown);
}

// In still air alone the report is the report of a check without wind: no
// wind figures and no wind limits.
TEST_F(FlyProgramTest, CalmAloneReportsWithoutWind) {
  Outcome r = run({"ord", "--wind-speed", "0", "--flights", "--assumptions"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("speed: 120 distance units an hour; no wind, the course is the heading\n"),
            std::string::npos);
  EXPECT_EQ(r.out.find("wind from"), std::string::npos);
  EXPECT_NE(r.out.find("\nevery runway: 36 of 36 cleared; every flight cleared in calm\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("  from   0 degrees: cleared to land runway 9 after "), std::string::npos);
}

// A crosswind of 110 on runway 9, nearly the airspeed: arrivals from the
// east and south are carried off the fix circles, and the summary says so.
TEST_F(FlyProgramTest, StrongCrosswindSaysWhichArrivalsMiss) {
  Outcome r = run({"ord", "--wind", "0", "--wind-speed", "110,0"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.find("  from 130 degrees"), std::string::npos);
  r = run({"ord", "--wind", "0", "--wind-speed", "110,0", "--flights", "--assumptions"});
  EXPECT_NE(r.out.find("wind: calm and 110 distance units an hour"), std::string::npos);
  EXPECT_NE(r.out.find("  from 130 degrees, wind from 000 at 110: NOT cleared: held at 5fix until "
                       "the time limit, never within 2 distance units of the fix at grid north "
                       "20901, east 39911 (line 130)"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\nrunway 9: 53 of 72 cleared; every flight cleared in calm; at 110, "
                       "arrivals from 080 never reach fix 3; arrivals from 090 to 110 and from 180 "
                       "to 210 never reach fix 6; arrivals from 120 to 170 never reach fix 5; "
                       "arrivals from 220 to 260 pass the airport without joining the final\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(
      r.out.find("\nFailures by cause:\n"
                 "  never reach the fix they are vectored to: 14 flights, runway 9 at 110\n"
                 "  pass the airport without joining the final: 5 flights, runway 9 at 110\n"),
      std::string::npos)
      << r.out;
}

TEST_F(FlyProgramTest, FixLabelRemovedStopsNamingTheLines) {
  int first_goto = line_of("goto 1fix");
  std::string& text = disk_.files["ord.aaf"];
  text.erase(text.find("1fix:\r\n"), 7);
  Outcome r = run({"ord"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            printf_text("ord.aaf:%d: goto to 1fix, a label defined nowhere", first_goto));
}

TEST_F(FlyProgramTest, SomeFlightsNotClearedExitOne) {
  std::string& text = disk_.files["ord.aaf"];
  size_t at = text.find("  if com(120.75)\r\n    wait(5)");
  text.replace(at, 16, "  if com(120.70)");
  Outcome r = run({"ord", "--wind", "87", "--time-limit", "3600", "--flights"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("0 of 36 cleared, 36 not"), std::string::npos);
  EXPECT_NE(r.out.find("NOT cleared: held at 9final until the time limit, never tuned to "
                       "120.70"),
            std::string::npos);
  const int line = line_of("if com(120.70)");
  EXPECT_NE(r.out.find(printf_text("\nrunway 9: 0 of 72 cleared; in calm, arrivals from every "
                                   "direction never tune 120.70 (line %d)\n",
                                   line)),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1),
            "Verdict: FAIL, 72 of 72 flights not cleared to land\n");
}

TEST_F(FlyProgramTest, TranscriptSvgAndClips) {
  disk_.files["ord.aaf"] = file_bytes(std::string(NORVANE_SOURCE_DIR) + "/example/VOC.RSC") +
                           example_adventure("ord_speech.aaf");
  // Every clip the text plays is there but ils.voc, in upper case.
  std::set<std::string> clips;
  std::vector<int32_t> ils_lines;
  for (const auto& [line, clip] :
       played_clips(parse_script(from_dos_text(disk_.files["ord.aaf"])).program)) {
    std::string file = clip.substr(clip.find('\\') + 1);
    for (char& c : file) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (file != "ILS.VOC") disk_.files["voice/APPVOC/" + file] = "clip";
    if (file == "ILS.VOC") ils_lines.push_back(line);
    clips.insert(file);
  }
  Outcome r = run({"ord", "--transcript", "--from", "200", "--svg", "ord.svg", "--clips", "voice"});
  // Every flight is cleared, but a clip is missing.
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("Transcript: runway 9"), std::string::npos);
  EXPECT_NE(r.out.find("plays appvoc\\contact.voc"), std::string::npos);
  EXPECT_NE(r.out.find("\nrunway 9: 2 of 2 cleared; "), std::string::npos);
  EXPECT_NE(r.out.find("\nVerdict: FAIL, clips missing"), std::string::npos) << r.out;
  // Once calm, once in the wind, where heading and course part.
  EXPECT_NE(r.out.find("arriving from 200 degrees\n"), std::string::npos);
  EXPECT_NE(r.out.find("arriving from 200 degrees, wind from 087 at 15\n"), std::string::npos);
  EXPECT_NE(r.out.find(", course "), std::string::npos);
  EXPECT_EQ(disk_.files["ord.svg"].rfind("<?xml", 0), 0u);
  // ils.voc is played but not in the clip directory; contact.voc is.
  ASSERT_EQ(ils_lines.size(), 2u);
  EXPECT_EQ(
      r.out.rfind(printf_text("Clip missing: voice/appvoc/ils.voc, played at ord.aaf lines %d "
                              "and %d\nClips: 1 of %zu missing from voice\n",
                              ils_lines[0], ils_lines[1], clips.size()),
                  0),
      0u)
      << r.out;
  disk_.files["voice/APPVOC/ILS.VOC"] = "clip";
  Outcome all = run({"ord", "--from", "200", "--clips", "voice"});
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out.rfind(printf_text("Clips: all %zu found in voice\n", clips.size()), 0), 0u)
      << all.out;
}

// A merged north-crossing sector flies as well as the split one, but is
// not what the text says; --strict makes the warning a failure.
TEST_F(FlyProgramTest, StrictFailsOnAWarning) {
  std::string& text = disk_.files["ord.aaf"];
  const std::string split =
      "  if radial(21000,40000,357,360)\r\n    goto 3fix\r\n  endif\r\n"
      "  if radial(21000,40000,0,87)\r\n";
  size_t at = text.find(split);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, split.size(), "  if radial(21000,40000,357,87)\r\n");
  int line = line_of("radial(21000,40000,357,87)");
  const std::string warning = printf_text(
      "ord.aaf:%d: warning: radial range 357 to 87 passes through north; the written text "
      "splits such a range in two at north\n",
      line);
  Outcome lenient = run({"ord", "--wind", "87"});
  EXPECT_EQ(lenient.status, 0);
  EXPECT_EQ(lenient.err, warning);
  EXPECT_NE(lenient.out.find("\nVerdict: pass, all 72 flights cleared to land\n"),
            std::string::npos);
  EXPECT_NE(lenient.out.find("\nrunway 9: 72 of 72 cleared"), std::string::npos);
  EXPECT_NE(lenient.out.find("\nWarnings: 1, listed on standard error\n"), std::string::npos);
  Outcome strict = run({"ord", "--wind", "87", "--strict"});
  EXPECT_EQ(strict.status, 1);
  EXPECT_EQ(strict.err, warning);
  EXPECT_NE(strict.out.find("\nVerdict: FAIL, 1 warning under --strict\n"), std::string::npos);
  EXPECT_NE(strict.out.find("Warnings: 1, listed on standard error; --strict counts them as a "
                            "failure\n"),
            std::string::npos);
}

// One check shown three ways. Over the example with runway 9's tower on a
// frequency the radio is never told, a warning, and three winds, one strong
// enough to miss finals: the runway lines, --flights and --json count the
// same for every runway and wind, each flight not cleared has one cause,
// and the verdict says what the exit status does.
TEST_F(FlyProgramTest, ReportFlightsAndJsonCountAlike) {
  std::string& text = disk_.files["ord.aaf"];
  text.replace(text.find("  if com(120.75)\r\n    wait(5)"), 16, "  if com(120.70)");
  const std::string split =
      "  if radial(21000,40000,357,360)\r\n    goto 3fix\r\n  endif\r\n"
      "  if radial(21000,40000,0,87)\r\n";
  text.replace(text.find(split), split.size(), "  if radial(21000,40000,357,87)\r\n");
  Outcome r = run({"ord", "--wind-speed", "0,60,110", "--time-limit", "3600", "--flights", "--json",
                   "out.json"});
  EXPECT_EQ(r.status, 1);
  const nlohmann::json j = nlohmann::json::parse(disk_.files["out.json"]);
  ASSERT_EQ(j["groups"].size(), 2u);
  ASSERT_EQ(j["flights"].size(), 216u);
  size_t failed = 0;
  for (const nlohmann::json& g : j["groups"]) {
    const int runway = g["runway"];
    SCOPED_TRACE(runway);
    const size_t flights = g["flights"], cleared = g["cleared"];
    // The runway line.
    EXPECT_NE(
        r.out.find(printf_text("\nrunway %d: %zu of %zu cleared; ", runway, cleared, flights)),
        std::string::npos)
        << r.out;
    size_t speeds_cleared = 0;
    for (const nlohmann::json& speed : g["speeds"]) {
      const double wind = speed["wind_speed"];
      const size_t in_wind = speed["flights"], cleared_in_wind = speed["cleared"];
      speeds_cleared += cleared_in_wind;
      // The flights of that runway and wind in the JSON, and their lines
      // under their --flights heading.
      size_t listed = 0, listed_cleared = 0;
      for (const nlohmann::json& f : j["flights"])
        if (f["runway"] == runway && f["wind_speed"] == wind) {
          ++listed;
          listed_cleared += f["cleared"].get<bool>() ? 1 : 0;
          EXPECT_EQ(f["cause"].is_null(), f["cleared"].get<bool>());
        }
      EXPECT_EQ(listed, in_wind);
      EXPECT_EQ(listed_cleared, cleared_in_wind);
      const std::string wind_words =
          wind == 0 ? std::string("calm")
                    : printf_text("wind from %03d at %g", g["wind_direction"].get<int>(), wind);
      const std::string heading =
          printf_text(", %s: %zu of %zu cleared, %zu not\n", wind_words.c_str(), cleared_in_wind,
                      in_wind, in_wind - cleared_in_wind);
      size_t at = r.out.find(printf_text("\nRunway %d (", runway));
      while (at != std::string::npos && r.out.compare(r.out.find('\n', at + 1) - heading.size() + 1,
                                                      heading.size(), heading) != 0)
        at = r.out.find(printf_text("\nRunway %d (", runway), at + 1);
      ASSERT_NE(at, std::string::npos) << heading << r.out;
      const std::string block = r.out.substr(at, r.out.find("\n\n", at) - at);
      size_t lines = 0, cleared_lines = 0;
      for (size_t line = block.find("\n  from "); line != std::string::npos;
           line = block.find("\n  from ", line + 1)) {
        ++lines;
        const size_t words = block.find(": ", line) + 2;
        cleared_lines += block.compare(words, 16, "cleared to land ") == 0 ? 1 : 0;
      }
      EXPECT_EQ(lines, in_wind) << block;
      EXPECT_EQ(cleared_lines, cleared_in_wind) << block;
    }
    EXPECT_EQ(speeds_cleared, cleared);
    failed += flights - cleared;
  }
  ASSERT_GT(failed, 0u);
  // Each failure under one cause.
  size_t caused = 0;
  for (const nlohmann::json& c : j["causes"]) caused += c["flights"].get<size_t>();
  EXPECT_EQ(caused, failed);
  EXPECT_GE(j["causes"].size(), 2u);
  const std::string verdict =
      printf_text("Verdict: FAIL, %zu of 216 flights not cleared to land", failed);
  EXPECT_EQ(j["verdict"]["text"], verdict);
  EXPECT_EQ(j["verdict"]["exit_status"], 1);
  EXPECT_NE(r.out.find("\n" + verdict + "\n"), std::string::npos);
}

struct RefusedCase {
  std::vector<const char*> args;
  const char* message;
};

TEST_F(FlyProgramTest, RefusesOptionsItCannotLiveWith) {
  const RefusedCase cases[] = {
      {{"--scale", "0"}, "--scale must be a number from 0.1 to 500"},
      {{"--scale", "1e308"}, "--scale must be a number from 0.1 to 500"},
      {{"--scale", "nan"}, "--scale must be a number from 0.1 to 500"},
      {{"--speed", "inf"}, "--speed must be a number from 1 to 3600"},
      {{"--reaction", "-nan"}, "--reaction must be a number of seconds from 0 to 3600"},
      {{"--turn-rate", "fast"}, "--turn-rate must be a number from 0.1 to 180"},
      {{"--descent-rate", "0"}, "--descent-rate must be a number from 1 to 60000"},
      {{"--frame", "0.0009"}, "--frame must be a number of seconds from 0.001 to 86400"},
      {{"--time-limit", "86401"}, "--time-limit must be a number of seconds from 1 to 86400"},
      {{"--time-limit", "infinity"}, "--time-limit must be a number of seconds from 1 to 86400"},
      {{"--wind", "1.5"}, "--wind must be a whole number of degrees from 0 to 360"},
      {{"--wind", "400"}, "--wind must be a whole number of degrees from 0 to 360"},
      {{"--from", "-10"}, "--from must be a whole number of degrees from 0 to 360"},
      {{"--wind-speed", "15,-5"},
       "--wind-speed: -5 is not a wind speed: give distance units an hour, from 0 (calm) to "
       "1000, separated by commas"},
      {{"--wind-speed", "nan"},
       "--wind-speed: nan is not a wind speed: give distance units an hour, from 0 (calm) to "
       "1000, separated by commas"},
  };
  for (const RefusedCase& c : cases) {
    std::vector<const char*> args = {"ord"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Outcome r = run(args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.err, "norvane-fly: " + std::string(c.message) + "\nTry 'norvane-fly --help'.\n");
    EXPECT_EQ(r.out, "");
  }
  // The bounds themselves are accepted.
  EXPECT_EQ(run({"ord", "--wind", "360", "--from", "0", "--frame", "0.001", "--time-limit", "86400",
                 "--scale", "6"})
                .status,
            0);
}

// A transcript is kept only when one is asked for.
TEST_F(FlyProgramTest, TranscriptOnlyOnRequest) {
  Outcome r = run({"ord", "--wind", "87", "--from", "200"});
  EXPECT_EQ(r.out.find("min:s"), std::string::npos);
  EXPECT_EQ(r.out.find("Transcript"), std::string::npos);
  // With the JSON on standard output the transcript goes to standard error.
  Outcome json = run({"ord", "--wind", "87", "--from", "200", "--transcript", "--json", "-"});
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(nlohmann::json::parse(json.out)["flights"].size(), 2u);  // calm and wind
  EXPECT_TRUE(json.err.starts_with("Transcript: runway 9")) << json.err;
}

// Two approaches to runway 9: the label defined twice is put down to them.
TEST_F(FlyProgramTest, TwoApproachesToOneRunwayNamedAsTheCause) {
  // The adventure written from such a description defines 9runway and
  // 9final twice; the description is refused first, naming the runway.
  std::string& app = disk_.files["ord.app"];
  size_t at = app.find("27 270 3");
  ASSERT_NE(at, std::string::npos) << app;
  app.replace(at, 2, "9 ");
  std::string& text = disk_.files["ord.aaf"];
  text.replace(text.find("27runway:"), 9, "9runway:");
  Outcome r = run({"ord"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "norvane-fly: ord.app: runway entries 1 and 2 are both approaches to runway 9; a "
            "runway takes "
            "one approach\n");
}

// What picks the runway has one name, said with what it is, wherever the
// program or its documents speak of it.
TEST_F(FlyProgramTest, OneNameForWhatPicksTheRunway) {
  const std::string source = NORVANE_SOURCE_DIR;
  const std::pair<std::string, std::string> texts[] = {
      {"--help", run({"--help"}).out},
      {"report", run({"ord", "--wind", "87", "--from", "0", "--assumptions"}).out},
      {"README", file_bytes(source + "/README.md")},
      {"man page", file_bytes(source + "/fly/norvane-fly.1")}};
  for (const auto& [where, text] : texts) {
    std::string flat = text;
    for (char& c : flat)
      if (c == '\n') c = ' ';
    for (const char* drop : {".BR ", ".I ", "**", "`"})
      for (size_t at = flat.find(drop); at != std::string::npos; at = flat.find(drop))
        flat.erase(at, std::string(drop).size());
    EXPECT_NE(flat.find("wind direction"), std::string::npos) << where;
    EXPECT_NE(flat.find("the simulator's variable w0dir"), std::string::npos) << where;
    EXPECT_EQ(flat.find("runway choice"), std::string::npos) << where;
  }
}

// A usage error takes one form: the program's name and the problem, then
// where the help is; exit 2.
TEST_F(FlyProgramTest, UnusableArguments) {
  const std::pair<std::vector<const char*>, const char*> usage[] = {
      {{}, "no NAME given: name the adventure to fly, as in norvane-fly ord"},
      {{"ord", "--bogus"}, "unknown option --bogus"},
      {{"--bogus"}, "unknown option --bogus"},
      {{"ord", "lax"}, "unexpected argument lax"},
      {{"ord", "--svg"}, "option --svg needs a value"},
      {{"ord", "--json", ""},
       "--json: the file name is empty; give a file name, or - for standard output"},
  };
  for (const auto& [args, problem] : usage) {
    Outcome r = run(args);
    EXPECT_EQ(r.status, 2) << problem;
    EXPECT_EQ(r.err, std::string("norvane-fly: ") + problem + "\nTry 'norvane-fly --help'.\n");
    EXPECT_EQ(r.out, "");
  }
  // A file that cannot be read ends the run as every program's does.
  Outcome missing = run({"lax"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "norvane-fly: lax.app: No such file or directory\n");
  disk_.files["ord.app"] = "21000 -25536\r\n";
  Outcome broken = run({"ord"});
  EXPECT_EQ(broken.status, 2);
  EXPECT_EQ(broken.err.rfind("norvane-fly: ord.app: ", 0), 0u) << broken.err;

  // The help as every program lays it out: the usage lines, the options in
  // 80 columns, the exit statuses.
  Outcome help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: norvane-fly [options] NAME\n       norvane-fly --help | "
                           "--version\n\n",
                           0),
            0u)
      << help.out;
  EXPECT_NE(help.out.find("\n  --wind-speed SPEED[,SPEED...]\n"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("\n  --scale FLOAT             grid units per distance unit, 0.1 to 500 "
                          "(default 6)\n"),
            std::string::npos)
      << help.out;
  EXPECT_NE(help.out.find("\n\nExit status: 0 when every flight"), std::string::npos);
  for (size_t at = 0, end; at < help.out.size(); at = end + 1) {
    end = help.out.find('\n', at);
    EXPECT_LE(end - at, 80u) << help.out.substr(at, end - at);
  }
  EXPECT_EQ(help.out.find("NONNEGATIVE"), std::string::npos);
  EXPECT_NE(help.out.find("--turn-rate"), std::string::npos);
  EXPECT_NE(help.out.find("--reaction"), std::string::npos);
  EXPECT_NE(help.out.find("--wind-speed"), std::string::npos);
  Outcome version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "norvane-fly " NORVANE_VERSION "\n");
}

// The adventure or the description named with its extension stands for
// the base name; other dots belong to the name.
TEST_F(FlyProgramTest, NameWithItsExtension) {
  for (const char* name : {"ord.aaf", "ord.app"}) {
    Outcome r = run({name});
    EXPECT_EQ(r.status, 0) << name << r.err;
    EXPECT_NE(r.out.find("\nVerdict: pass, all 144 flights cleared to land"), std::string::npos);
  }
  struct Case {
    const char* name;
    const char* missing;
  } cases[] = {{"ord.aaf.aaf", "ord.aaf.app"},
               {"ord.txt", "ord.txt.app"},
               {".aaf", ".aaf.app"},
               {"ord.AAF", "ord.AAF.app"}};
  for (const Case& c : cases) {
    Outcome r = run({c.name});
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.err, "norvane-fly: " + std::string(c.missing) + ": No such file or directory\n");
  }
}

// The picture goes only to a file of its own: never over an input, nor over
// a file that is not a picture norvane-fly drew; then nothing is written.
TEST_F(FlyProgramTest, PictureNeverReplacesTheUsersFiles) {
  disk_.files["notes.txt"] = "my notes";
  // A page of the user's that holds the mark, but not as the second line.
  disk_.files["page.html"] =
      "<!DOCTYPE html>\n<html><head><title>My pictures</title></head><body>\n"
      "<!-- drawn by norvane-fly -->\n<p>The first picture.</p></body></html>\n";
  struct Case {
    const char* target;
    const char* error;  // "" when the picture is written
  } cases[] = {
      {"ord.app",
       "norvane-fly: --svg ord.app: that is ord.app, an input; the picture needs a file of its "
       "own\n"},
      {"ord.aaf",
       "norvane-fly: --svg ord.aaf: that is ord.aaf, an input; the picture needs a file of its "
       "own\n"},
      {"notes.txt",
       "norvane-fly: --svg notes.txt: the file is there and is not a picture norvane-fly drew; "
       "name another "
       "file, or remove this one first\n"},
      {"page.html",
       "norvane-fly: --svg page.html: the file is there and is not a picture norvane-fly drew; "
       "name another "
       "file, or remove this one first\n"},
      {"",
       "norvane-fly: --svg: the file name is empty; give the picture's file name\nTry "
       "'norvane-fly --help'.\n"},
      {"new.svg", ""},
      {"new.svg", ""},  // the picture of the run before
  };
  for (const Case& c : cases) {
    const std::map<std::string, std::string> before = disk_.files;
    Outcome r = run({"ord", "--wind", "87", "--from", "0", "--svg", c.target});
    if (*c.error) {
      EXPECT_EQ(r.status, 2) << c.target;
      EXPECT_EQ(r.err, c.error);
      EXPECT_EQ(r.out, "") << c.target;
      EXPECT_EQ(disk_.files, before) << c.target;
    } else {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_NE(disk_.files[c.target].find(kPictureMark), std::string::npos);
    }
  }
}

// Text from the adventure reaches the terminal with its control characters
// escaped; past 100 errors the rest are counted.
TEST_F(FlyProgramTest, DiagnosticsAreShownSafelyAndBounded) {
  std::string& text = disk_.files["ord.aaf"];
  std::string bogus;
  for (int k = 0; k < 150; ++k) bogus += printf_text("  bogus\x1b[31m\xc2\x9b\xc3\xa9%d\r\n", k);
  text.insert(text.find("3fix:\r\n") + 7, bogus);
  const int first = line_of("bogus");
  Outcome r = run({"ord"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            printf_text("ord.aaf:%d: \"bogus\\x1b[31m\\xc2\\x9b\xc3\xa9"
                        "0\" is no statement: a "
                        "character that no statement holds",
                        first));
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 101);
  EXPECT_TRUE(
      r.err.ends_with(printf_text("ord.aaf:%d: \"bogus\\x1b[31m\\xc2\\x9b\xc3\xa9"
                                  "99\" is no "
                                  "statement: a character that no statement holds\n"
                                  "and 50 more\n",
                                  first + 99)))
      << r.err;
}

// Inputs of a size no adventure or description has are refused, naming the
// file and the line.
TEST_F(FlyProgramTest, OversizedInputsAreRefused) {
  std::string& text = disk_.files["ord.aaf"];
  text.insert(text.find("3fix:\r\n"), "  " + std::string(70000, 'x') + "\r\n");
  Outcome long_line = run({"ord"});
  EXPECT_EQ(long_line.status, 1);
  EXPECT_EQ(long_line.err,
            printf_text("norvane-fly: ord.aaf:%d: line longer than 65536 characters\n",
                        line_of(std::string(100, 'x'))));
  // A line of exactly 65536 characters is taken; one more is not.
  for (size_t length : {65536u, 65537u}) {
    text = example_adventure("ord.aaf");
    text.insert(text.find("3fix:\r\n"), std::string(length, ' ') + "\r\n");
    Outcome r = run({"ord", "--wind", "87", "--from", "0"});
    EXPECT_EQ(r.status, length == 65536 ? 0 : 1) << length << ": " << r.err;
    EXPECT_EQ(r.err.find("line longer than 65536 characters") == std::string::npos, length == 65536)
        << length << ": " << r.err;
  }
  disk_.files["ord.app"] +=
      std::string((size_t{64} << 20) + 1 - disk_.files["ord.app"].size(), ' ');
  Outcome large = run({"ord"});
  EXPECT_EQ(large.status, 1);
  EXPECT_EQ(large.err,
            "norvane-fly: ord.app: longer than the 67108864 bytes such a file may have\n");
}

// The built program beside the example's files, as a user runs it.
TEST(FlyBinaryTest, RunsBesideTheExample) {
  TempDir dir;
  for (const char* name : {"ord.app", "ord.aaf"}) {
    std::string bytes =
        std::string(name) == "ord.app" ? std::string(kExampleFile) : example_adventure("ord.aaf");
    std::FILE* f = std::fopen(dir.path(name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  std::string command = printf_text("cd %s && %s ord --svg ord.svg > report.txt",
                                    dir.path().c_str(), NORVANE_FLY_BINARY);
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_NE(file_bytes(dir.path("report.txt")).find("\nVerdict: pass, all 144 flights cleared"),
            std::string::npos);
  EXPECT_NE(file_bytes(dir.path("ord.svg")).find("</svg>"), std::string::npos);

  // The same results as JSON on standard output, standing there alone.
  command = printf_text("cd %s && %s ord --json - > results.json", dir.path().c_str(),
                        NORVANE_FLY_BINARY);
  EXPECT_EQ(std::system(command.c_str()), 0);
  const nlohmann::json j = nlohmann::json::parse(file_bytes(dir.path("results.json")));
  EXPECT_EQ(j["version"], 2);
  EXPECT_EQ(j["adventure"], "ord.aaf");
  EXPECT_EQ(j["airport"], "O'hare");
  ASSERT_EQ(j["flights"].size(), 144u);
  EXPECT_EQ(j["verdict"]["exit_status"], 0);
}

// The JSON read back: every flight with its outcome, the groups with their
// wind limits, the anomalies, the observations, the warnings and the
// verdict, as the report has them.
TEST_F(FlyProgramTest, JsonHoldsTheResults) {
  std::string& text = disk_.files["ord.aaf"];
  size_t at = text.find("  if com(120.75)\r\n    wait(5)");
  text.replace(at, 16, "  if com(120.70)");
  Outcome r = run({"ord", "--wind", "87", "--time-limit", "3600", "--json", "out.json"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.out.find("\nVerdict: FAIL, 72 of 72 flights not cleared to land"), std::string::npos);
  const nlohmann::json j = nlohmann::json::parse(disk_.files["out.json"]);
  EXPECT_EQ(j["version"], 2);
  EXPECT_EQ(j["description"], "ord.app");
  ASSERT_EQ(j["flights"].size(), 72u);
  const nlohmann::json& first = j["flights"][0];
  EXPECT_EQ(first["runway"], 9);
  EXPECT_EQ(first["wind_direction"], 87);
  EXPECT_EQ(first["wind_speed"], 0);
  EXPECT_EQ(first["from"], 0);
  EXPECT_EQ(first["cleared"], false);
  EXPECT_EQ(first["outcome"]["ending"], "held");
  EXPECT_EQ(first["outcome"]["hold"], "frequency");
  EXPECT_EQ(first["outcome"]["label"], "9final");
  EXPECT_EQ(first["outcome"]["frequency"], "120.70");
  EXPECT_EQ(first["outcome"]["line"], line_of("if com(120.70)"));
  EXPECT_EQ(first["clearance"], nullptr);
  ASSERT_EQ(j["groups"].size(), 1u);
  const nlohmann::json& group = j["groups"][0];
  EXPECT_EQ(group["flights"], 72);
  EXPECT_EQ(group["cleared"], 0);
  ASSERT_EQ(group["speeds"].size(), 2u);
  EXPECT_EQ(group["speeds"][1]["wind_speed"], 15);
  EXPECT_EQ(group["wind_limit"]["holds"], nullptr);
  EXPECT_EQ(group["wind_limit"]["first_failed"], 0);
  EXPECT_EQ(group["wind_limit"]["text"].get<std::string>().rfind("in calm, arrivals from every "
                                                                 "direction never tune",
                                                                 0),
            0u);
  ASSERT_EQ(j["causes"].size(), 1u);
  EXPECT_EQ(j["causes"][0]["flights"], 72);
  EXPECT_TRUE(j["anomalies"].empty());
  EXPECT_EQ(j["observations"].size(), 3u);
  EXPECT_TRUE(j["warnings"].empty());
  EXPECT_TRUE(j["errors"].empty());
  EXPECT_EQ(j["verdict"]["exit_status"], 1);
  EXPECT_EQ(j["verdict"]["text"], "Verdict: FAIL, 72 of 72 flights not cleared to land");

  // A cleared flight's clearance and where it joined the final; a text
  // that does not parse gives its errors and no flights.
  Outcome one = run({"ord", "--wind", "87", "--from", "0", "--wind-speed", "0", "--json", "-"});
  EXPECT_EQ(one.status, 1);
  const nlohmann::json k = nlohmann::json::parse(one.out);
  ASSERT_EQ(k["flights"].size(), 1u);
  text = example_adventure("ord.aaf");
  Outcome fine = run({"ord", "--wind", "87", "--from", "0", "--wind-speed", "0", "--json", "-"});
  EXPECT_EQ(fine.status, 0);
  const nlohmann::json c = nlohmann::json::parse(fine.out)["flights"][0];
  EXPECT_EQ(c["outcome"]["ending"], "cleared");
  EXPECT_EQ(c["clearance"]["runway"], 9);
  EXPECT_EQ(c["clearance"]["on_final"], false);
  EXPECT_GT(c["joined_at"].get<double>(), 0);
  EXPECT_EQ(c["altitudes"], nlohmann::json::array({3000, 2000}));
  text.erase(text.find("1fix:\r\n"), 7);
  Outcome broken = run({"ord", "--json", "-"});
  EXPECT_EQ(broken.status, 2);
  const nlohmann::json e = nlohmann::json::parse(broken.out);
  EXPECT_TRUE(e["flights"].empty());
  ASSERT_FALSE(e["errors"].empty());
  EXPECT_EQ(e["errors"][0]["text"], "goto to 1fix, a label defined nowhere");
  EXPECT_EQ(e["verdict"]["exit_status"], 2);
  // Never over an input, nor over a file that is not results it wrote.
  Outcome input = run({"ord", "--json", "ord.aaf"});
  EXPECT_EQ(input.status, 2);
  EXPECT_EQ(
      input.err,
      "norvane-fly: --json ord.aaf: that is ord.aaf, an input; the JSON needs a file of its own\n");
  // Nor in the picture's place: one of the two would be lost.
  Outcome both = run({"ord", "--svg", "both.out", "--json", "both.out"});
  EXPECT_EQ(both.status, 2);
  EXPECT_EQ(both.err,
            "norvane-fly: --svg and --json both name both.out; give each a file of its own\n");
  EXPECT_EQ(disk_.files.count("both.out"), 0u);
  // One file under two spellings, not there yet.
  Outcome spelt = run({"ord", "--json", "./pic.svg", "--svg", "pic.svg"});
  EXPECT_EQ(spelt.status, 2);
  EXPECT_EQ(spelt.err,
            "norvane-fly: --svg and --json both name pic.svg; give each a file of its own\n");
  EXPECT_EQ(disk_.files.count("pic.svg"), 0u);
  for (const char* other : {"{\"name\": \"mine\"}", "my notes"}) {
    disk_.files["mine.json"] = other;
    Outcome mine = run({"ord", "--json", "mine.json"});
    EXPECT_EQ(mine.status, 2);
    EXPECT_EQ(mine.err,
              "norvane-fly: --json mine.json: the file is there and is not results norvane-fly "
              "wrote; name "
              "another file, or remove this one first\n");
    EXPECT_EQ(disk_.files["mine.json"], other);
  }
  // The results of the run before are replaced.
  EXPECT_EQ(run({"ord", "--wind", "87", "--from", "0", "--json", "out.json"}).status, 2);
  text = example_adventure("ord.aaf");
  EXPECT_EQ(run({"ord", "--wind", "87", "--from", "0", "--json", "out.json"}).status, 0);
  EXPECT_EQ(nlohmann::json::parse(disk_.files["out.json"])["flights"].size(), 2u);
}

// The example's files in a directory of their own.
void write_example(const TempDir& dir) {
  std::ofstream(dir.path("ord.app"), std::ios::binary) << kExampleFile;
  std::ofstream(dir.path("ord.aaf"), std::ios::binary) << example_adventure("ord.aaf");
}

struct Ran {
  int status = -1;  // as ChildRun has it
  std::string out, err;
};

// The built program in `directory`; standard output caught, or into
// `output_to`; through `through` (strace and its options) when given. A
// run that takes more than 20 s is ended by SIGALRM.
Ran run_built(const std::string& directory, const std::vector<std::string>& arguments,
              const std::string& output_to = "", std::vector<std::string> through = {}) {
  TempDir outputs;
  const std::string error_path = outputs.path("errors");
  ChildSetup setup;
  setup.directory = directory;
  setup.in_child = [&] {
    ::alarm(20);
    rlimit no_core = {0, 0};  // SIGQUIT would leave a core file
    return ::setrlimit(RLIMIT_CORE, &no_core) == 0 &&
           std::freopen(error_path.c_str(), "w", stderr) != nullptr &&
           (output_to.empty() || std::freopen(output_to.c_str(), "w", stdout) != nullptr);
  };
  through.push_back(NORVANE_FLY_BINARY);
  through.insert(through.end(), arguments.begin(), arguments.end());
  ChildRun run = run_child(through, setup);
  return {run.status, run.output, file_bytes(error_path)};
}

// A report, a help or a version text that cannot reach standard output
// fails the run.
TEST(FlyBinaryTest, StandardOutputThatTakesNothingFails) {
  TempDir dir;
  write_example(dir);
  for (std::vector<std::string> arguments :
       {std::vector<std::string>{"ord"}, {"--version"}, {"--help"}}) {
    Ran r = run_built(dir.path(), arguments, "/dev/full");
    EXPECT_EQ(r.status, 1) << arguments[0];
    EXPECT_EQ(r.err, "norvane-fly: standard output: No space left on device\n") << arguments[0];
  }
}

// An adventure that never ends, a pipe, or a file beyond any adventure's
// size is refused at once, naming it.
TEST(FlyBinaryTest, InputsOfAnyKindEndAtOnce) {
  struct Case {
    const char* name;
    std::function<bool(const std::string&)> make;  // makes the adventure at the path
    const char* error;
  } cases[] = {
      {"device", [](const std::string& path) { return ::symlink("/dev/zero", path.c_str()) == 0; },
       "norvane-fly: ord.aaf: not a file on a disk (a device, a pipe or a directory); norvane-fly "
       "reads only "
       "files\n"},
      {"pipe", [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; },
       "norvane-fly: ord.aaf: not a file on a disk (a device, a pipe or a directory); norvane-fly "
       "reads only "
       "files\n"},
      {"65 MB",
       [](const std::string& path) {
         std::ofstream(path, std::ios::binary) << "";
         return ::truncate(path.c_str(), off_t{65} << 20) == 0;
       },
       "norvane-fly: ord.aaf: longer than the 67108864 bytes such a file may have\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::ofstream(dir.path("ord.app"), std::ios::binary) << kExampleFile;
    ASSERT_TRUE(c.make(dir.path("ord.aaf"))) << c.name;
    Ran r = run_built(dir.path(), {"ord"});
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.err, c.error) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
  }
}

// The picture is never an input under another name; a picture replaced
// keeps its permissions; a name as long as the directory takes is taken.
TEST(FlyBinaryTest, PictureFilesOnTheRealDisk) {
  TempDir dir;
  write_example(dir);
  ASSERT_EQ(::link(dir.path("ord.app").c_str(), dir.path("linked.svg").c_str()), 0);
  Ran linked = run_built(dir.path(), {"ord", "--wind", "87", "--svg", "linked.svg"});
  EXPECT_EQ(linked.status, 2);
  EXPECT_EQ(linked.err,
            "norvane-fly: --svg linked.svg: that is ord.app, an input; the picture needs a file of "
            "its own\n");
  EXPECT_EQ(file_bytes(dir.path("ord.app")), kExampleFile);

  for (mode_t mode : {0600, 0640}) {
    Ran first = run_built(dir.path(), {"ord", "--wind", "87", "--svg", "ord.svg"});
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(::chmod(dir.path("ord.svg").c_str(), mode), 0);
    Ran again = run_built(dir.path(), {"ord", "--wind", "87", "--svg", "ord.svg"});
    EXPECT_EQ(again.status, 0) << again.err;
    struct stat info = {};
    ASSERT_EQ(::stat(dir.path("ord.svg").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode);
  }

  // One file through a directory and back, not there yet, for both.
  ASSERT_EQ(::mkdir(dir.path("pdir").c_str(), 0700), 0);
  Ran twice = run_built(dir.path(),
                        {"ord", "--wind", "87", "--json", "pdir/../pic.svg", "--svg", "pic.svg"});
  EXPECT_EQ(twice.status, 2);
  EXPECT_EQ(twice.err,
            "norvane-fly: --svg and --json both name pic.svg; give each a file of its own\n");
  EXPECT_EQ(::access(dir.path("pic.svg").c_str(), F_OK), -1);
  // Each file written is said.
  Ran written = run_built(dir.path(), {"ord", "--wind", "87", "--from", "0", "--svg", "pic.svg"});
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.out.rfind("Wrote the picture to pic.svg\n", 0), 0u) << written.out;

  Ran nowhere = run_built(dir.path(), {"ord", "--wind", "87", "--svg", "no/ord.svg"});
  EXPECT_EQ(nowhere.status, 1);
  EXPECT_EQ(nowhere.err, "norvane-fly: no/ord.svg: No such file or directory\n");

  const std::string longest = std::string(250, 'p') + ".svg";
  Ran long_name = run_built(dir.path(), {"ord", "--wind", "87", "--svg", longest});
  EXPECT_EQ(long_name.status, 0) << long_name.err;
  EXPECT_NE(file_bytes(dir.path(longest)).find("</svg>"), std::string::npos);
}

// A named pipe at the picture's or the JSON's name is refused, named with
// what it is, and left as it was.
TEST(FlyBinaryTest, APipeAtAnOutputsNameIsRefused) {
  TempDir dir;
  write_example(dir);
  ASSERT_EQ(::mkfifo(dir.path("pipe").c_str(), 0644), 0);
  for (const char* option : {"--svg", "--json"}) {
    Ran run = run_built(dir.path(), {"ord", "--wind", "87", option, "pipe"});
    EXPECT_EQ(run.status, 2) << option;
    EXPECT_EQ(run.err, "norvane-fly: " + std::string(option) +
                           " pipe: it is a named pipe (FIFO), not a regular file; move it away or "
                           "give another name\n")
        << option;
    struct stat info = {};
    ASSERT_EQ(::lstat(dir.path("pipe").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << option;
  }
}

// A signal that ends the program while the picture is written leaves no
// temporary file, and the program ends by that signal; the earlier picture
// stays.
TEST(FlyBinaryTest, EndingSignalWhileWritingThePictureLeavesNoTemporary) {
  std::string strace;
  for (const char* path : {"/usr/bin/strace", "/bin/strace", "/usr/local/bin/strace"})
    if (::access(path, X_OK) == 0) strace = path;
  if (strace.empty()) GTEST_SKIP() << "strace is not installed";
  const std::pair<const char*, int> signals[] = {{"SIGINT", SIGINT},
                                                 {"SIGTERM", SIGTERM},
                                                 {"SIGHUP", SIGHUP},
                                                 {"SIGQUIT", SIGQUIT},
                                                 {"SIGPIPE", SIGPIPE}};
  for (const auto& [name, number] : signals) {
    TempDir dir;
    write_example(dir);
    ASSERT_EQ(run_built(dir.path(), {"ord", "--wind", "87", "--svg", "pic.svg"}).status, 0);
    const std::string earlier = file_bytes(dir.path("pic.svg"));
    Ran r = run_built(dir.path(), {"ord", "--wind", "87", "--svg", "pic.svg"}, "",
                      {strace, "-f", "-o", "/dev/null", "-e", "trace=fsync", "-e",
                       std::string("inject=fsync:signal=") + name});
    EXPECT_EQ(r.status, 128 + number) << name;
    EXPECT_EQ(file_bytes(dir.path("pic.svg")), earlier) << name;
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"ord.aaf", "ord.app", "pic.svg"})) << name;
  }
}

}  // namespace

}  // namespace norvane
