#include "import/import_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "description/description_parse.h"
#include "flow/program.h"
#include "fly/fly_program.h"
#include "generator/adventure.h"
#include "import/import_summary.h"
#include "testing/memory_console.h"
#include "testing/memory_disk.h"
#include "testing/temp_dir.h"
#include "text/text_format.h"

namespace norvane {

namespace {

constexpr CalendarDate kToday = {2026, 12, 21};

bool has(const std::string& text, const std::string& part);

struct ImportRun {
  int status = -1;
  std::string out, err;
};

class ImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"airports.csv", "runways.csv", "airport-frequencies.csv"})
      disk.files[std::string("data/") + name] =
          file_bytes(std::string(NORVANE_IMPORT_TESTDATA) + "/" + name);
  }

  ImportRun import(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"norvane-import"});
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    std::ostringstream out, err;
    ImportRun run;
    run.status = run_import(static_cast<int>(argv.size()), argv.data(), disk, out, err, kToday);
    run.out = out.str();
    run.err = err.str();
    return run;
  }

  // The description written, as norvane's own parse reads it.
  AirportDescription written(const std::string& name) {
    ParsedDescription parsed = parse_description(from_dos_text(disk.files.at(name + ".app")));
    EXPECT_FALSE(parsed.error);
    return parsed.description;
  }

  // norvane turns the description into an adventure, and norvane-fly
  // flies it: every flight is cleared to land, but for the arrivals that
  // overshoot the final of a runway whose number lies off its heading (the
  // adventure's intercept headings follow the number), the one cause then.
  void fly(const std::string& name) {
    MemoryConsole console("");
    GivenAnswers given;
    given.base_name = name;
    given.speech = false;
    ASSERT_EQ(run_program(console, disk, given), 0) << console.output();
    ASSERT_TRUE(disk.files.count(name + ".aaf"));
    const char* argv[] = {"norvane-fly", name.c_str()};
    std::ostringstream out, err;
    const int status = run_fly(2, argv, disk, out, err);
    const std::string report = out.str();
    EXPECT_EQ(err.str(), "");
    if (status == 0) return;
    EXPECT_EQ(status, 1) << report;
    const size_t causes = report.find("\nFailures by cause:\n");
    ASSERT_NE(causes, std::string::npos) << report;
    const std::string section = report.substr(causes, report.find("\n\n", causes + 1) - causes);
    size_t items = 0;
    for (size_t at = section.find("\n  "); at != std::string::npos;
         at = section.find("\n  ", at + 1))
      items += section[at + 3] != ' ' ? 1 : 0;
    EXPECT_EQ(items, 1u) << report;
    EXPECT_TRUE(has(section, "'s number means")) << report;
  }

  MemoryDisk disk;
};

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::vector<int> numbers_of(const AirportDescription& d) {
  std::vector<int> numbers;
  for (int k = 0; k < d.runway_count; ++k) numbers.push_back(d.runways[k].number);
  return numbers;
}

// The airports of the fixture rows, each written, read back and flown.
TEST_F(ImportTest, WritesADescriptionNorvaneReadsAndFlies) {
  struct Case {
    std::vector<std::string> arguments;
    std::string name;
    double approach_frequency, tower_frequency;
    int has_tower;
    const char* approach_name;
    const char* airport_name;
    std::vector<int> numbers;       // in heading order
    std::vector<const char*> said;  // in the summary
  };
  const Case cases[] = {
      // Parallels: one approach per number, and 9 and 10 share a heading.
      {{"KORD", "--data", "data", "--grid", "09C=17000,16000", "--grid", "27C=16999,16012"},
       "kord",
       119.00,
       126.90,
       1,
       "Chicago",
       "O'Hare",
       {4, 10, 22, 28},
       {"10C: runway 10L has its number and is kept (its runway is longer)",
        "09R: its magnetic heading 99 is runway 10L's, which is kept (its runway is longer)",
        "14L/32R: closed", "Next: norvane --no-speech kord", "the data has no approach kinds"}},
      // A unicom only, the approach from A/D.
      {{"k3ck", "--data", "data", "--grid", "airport=30000,30000"},
       "k3ck",
       120.55,
       123.05,
       0,
       "Chicago",
       "LakeInHills",
       {8, 26},
       {"Unicom (no tower)", "type UNIC", "type A/D"}},
      // Water runways and an APPR frequency.
      {{"PHNL", "--data", "data", "--grid", "08L=30000,30000", "--grid", "26R=30002,30013"},
       "phnl",
       118.30,
       118.10,
       1,
       "Honolulu",
       "DanielKInouye",
       {4, 8, 22, 26},
       {"04W/22W: a water runway", "08W/26W: a water runway", "type APPR"}},
      // A helipad.
      {{"KLGA", "--data", "data", "--grid", "airport=30000,30000", "--turn", "0"},
       "klga",
       118.00,
       118.70,
       1,
       "NewYork",
       "LaGuardia",
       {4, 13, 22, 31},
       {"H1/H1: a helipad"}},
      // Frequencies written 119 and 135.975.
      // Found by its ident alone, in lower case.
      {{"xfrq", "--data", "data", "--grid", "03=30000,30000"},
       "xfrq",
       119.00,
       135.98,
       1,
       "SantaMonica",
       "TestFrequency",
       {3, 21},
       {"135.975 MHz is written 135.98: the description holds two decimals"}},
      // A name too long for the description.
      {{"XLNG", "--data", "data", "--grid", "18C=30000,30000"},
       "xlng",
       119.70,
       118.30,
       1,
       "Hebron",
       "CincinnatiNorthern",
       {36, 18},
       {"shortened to 19 characters"}},
      // Frequencies no COM radio tunes, passed over: KLAX's first APP row,
      // CYVR's first TWR row. CYVR's true headings lie 20 degrees off its
      // numbers, more than its adventure's turns onto the finals allow; a
      // grid turned 15 degrees brings them near.
      {{"KLAX", "--data", "data", "--grid", "airport=30000,30000"},
       "klax",
       124.30,
       119.80,
       1,
       "LosAngeles",
       "LosAngeles",
       {7, 25},
       {"APP 36.07 MHz is passed over: a COM radio tunes 118.00 to 136.99 MHz"}},
      {{"CYVR", "--data", "data", "--grid", "airport=30000,30000", "--turn", "15"},
       "cyvr",
       128.60,
       118.70,
       1,
       "Vancouver",
       "Vancouver",
       {8, 13, 26, 31},
       {"TWR 23.66 MHz is passed over: a COM radio tunes 118.00 to 136.99 MHz"}},
      // Found by its GPS code.
      {{"xgps", "--data", "data", "--grid", "airport=30000,30000", "--name", "gps"},
       "gps",
       124.30,
       120.10,
       1,
       "SantaMonica",
       "TestCode",
       {3, 21},
       {"00AA: Test Code Airport"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImportRun run = import(c.arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    AirportDescription d = written(c.name);
    EXPECT_EQ(d.approach_frequency, c.approach_frequency);
    EXPECT_EQ(d.tower_frequency, c.tower_frequency);
    EXPECT_EQ(d.has_tower, c.has_tower);
    EXPECT_EQ(d.approach_name, c.approach_name);
    EXPECT_EQ(d.airport_name, c.airport_name);
    EXPECT_EQ(numbers_of(d), c.numbers);
    for (const char* said : c.said) EXPECT_TRUE(has(run.out, said)) << said << "\n" << run.out;
    EXPECT_TRUE(
        has(run.out, "Wrote " + c.name + ".app. Next: norvane --no-speech " + c.name +
                         " for the document practice's adventure, or norvane --practice standard "
                         "--no-speech " +
                         c.name + " for one that follows today's ATC practice\n"));
    fly(c.name);
  }
}

TEST_F(ImportTest, KordsVariationHeadingsAndGrid) {
  ImportRun run = import({"KORD", "--data", "data", "--grid", "09C=17000,16000", "--grid",
                          "27C=16999,16012", "--altitudes", "3500,2500"});
  ASSERT_EQ(run.status, 0) << run.err;
  AirportDescription d = written("kord");
  // WMM2025 at O'Hare on the day: 4.00 degrees west.
  EXPECT_EQ(d.variation, -4);
  EXPECT_TRUE(has(run.out, "WMM2025 at the airport on 2026-12-21: 4.00 degrees west"));
  // The 11245 ft runway 09C/27C, due true east, spans about 12 units with
  // 1 unit south: grid north is atan(1/12) = 4.8 degrees west of true north,
  // near the magnetic north, as the simulator's grid lies.
  EXPECT_TRUE(has(run.out,
                  "grid north is 4.8 degrees west of true north, 0.8 degrees west of magnetic "
                  "north\n"))
      << run.out;
  EXPECT_TRUE(has(run.out, "one grid unit is 28")) << run.out;
  // The turn's precision, one number in its line and in its warning.
  EXPECT_TRUE(has(run.out, "the readings fix the turn to about 3.9 degrees and")) << run.out;
  EXPECT_TRUE(has(run.out, "Warning: the grid points fix the turn only to about 3.9 degrees: "))
      << run.out;
  // True 90 is 94.8 on the grid; the file holds it as magnetic 99, which
  // norvane reads back as 95.
  EXPECT_EQ(d.runways[1].number, 10);
  EXPECT_EQ(d.runways[1].true_heading, 95);
  EXPECT_TRUE(has(from_dos_text(disk.files.at("kord.app")), "\n10 99 1\n"));
  // The airport's reference point lies between the two thresholds' east
  // and west, 920 m south of them.
  EXPECT_NEAR(d.north, 16997, 2);
  EXPECT_NEAR(d.east, 16006, 4);
  EXPECT_EQ(d.altitudes[0].altitude, 3500);
  EXPECT_EQ(d.altitudes[1].altitude, 2500);
  for (int k = 1; k < d.runway_count; ++k)
    EXPECT_LT(d.runways[k - 1].true_heading, d.runways[k].true_heading);
}

TEST_F(ImportTest, TheTurnIsAppliedToEveryHeading) {
  for (double turn : {10.0, 12.0, 20.0}) {
    ImportRun run = import({"KSMO", "--data", "data", "--grid", "airport=30000,30000", "--turn",
                            printf_text("%g", turn), "--variation", "12", "--force"});
    ASSERT_EQ(run.status, 0) << run.err;
    AirportDescription d = written("ksmo");
    // The data's true headings 45 and 225 on the grid, written less the
    // variation and read back with it.
    EXPECT_EQ(d.runways[0].true_heading, std::lround(45 - turn - 12) + 12);
    EXPECT_EQ(d.runways[1].true_heading, std::lround(225 - turn - 12) + 12);
  }
}

TEST_F(ImportTest, HeadingsMissingComeFromTheThresholds) {
  ImportRun run =
      import({"XHDG", "--data", "data", "--grid", "03=30000,30000", "--variation", "12"});
  ASSERT_EQ(run.status, 0) << run.err;
  AirportDescription d = written("xhdg");
  EXPECT_TRUE(has(run.out, "the geodesic from its threshold to the other end's")) << run.out;
  // KSMO's runway, written 45 and 225 in the data, lies on 44.6 and 224.6.
  EXPECT_TRUE(has(run.out, "true heading 44.6 from the geodesic")) << run.out;
  EXPECT_TRUE(has(run.out, "true heading 224.6 from the geodesic")) << run.out;
  // One point: the grid at magnetic north, 12 degrees west of true north.
  EXPECT_EQ(d.runways[0].true_heading, 33);
  EXPECT_EQ(d.runways[1].true_heading, 213);
  fly("xhdg");
}

TEST_F(ImportTest, TheRunwaysAndApproachOptionsChoose) {
  ImportRun run = import({"KORD", "--data", "data", "--grid", "09C=17000,16000", "--grid",
                          "27C=16999,16012", "--runways", "9C,27R", "--approach", "9C=VOR,28=NDB"});
  ASSERT_EQ(run.status, 0) << run.err;
  AirportDescription d = written("kord");
  EXPECT_EQ(numbers_of(d), (std::vector<int>{4, 9, 22, 27}));
  EXPECT_EQ(d.runways[1].type, kVor);
  EXPECT_EQ(d.runways[3].type, kIls);
  EXPECT_TRUE(has(run.out, "--approach names runway 28, which has no approach here")) << run.out;
  EXPECT_TRUE(has(run.out,
                  "10L: its magnetic heading 99 is runway 09C's, which is kept "
                  "(chosen with --runways)"))
      << run.out;
}

TEST_F(ImportTest, WhatTheUserMustDecide) {
  struct Case {
    std::vector<std::string> arguments;
    const char* error;
  };
  const Case cases[] = {
      {{"KPAE", "--data", "data", "--grid", "airport=30000,30000"},
       "norvane-import: airport-frequencies.csv has no approach frequency for KPAE (none of APP, "
       "APPR, APPROACH, A/D, APP/DEP, ARR, DIR, DIRECTOR, RADAR, RDR, TCA, TMA, DEP); give one "
       "with --approach-frequency MHZ\n"},
      {{"XOFF", "--data", "data", "--grid", "airport=30000,30000"},
       "norvane-import: airport-frequencies.csv has no approach frequency for XOFF (none of APP, "
       "APPR, APPROACH, A/D, APP/DEP, ARR, DIR, DIRECTOR, RADAR, RDR, TCA, TMA, DEP within 118.00 "
       "to 136.99 MHz; passed over: APP 36.07, DEP "
       "136.995); give one with --approach-frequency MHZ\n"},
      {{"XOFF", "--data", "data", "--grid", "airport=30000,30000", "--approach-frequency", "124.3"},
       "norvane-import: airport-frequencies.csv has no tower or unicom frequency for XOFF (none "
       "of TWR, TOWER, UNIC, UNICOM, CTAF, A/G, AFIS, ATF, MF within 118.00 to 136.99 MHz; passed "
       "over: TWR 23.66, UNIC "
       "117.994); give one with --tower-frequency MHZ\n"},
      {{"KXXX", "--data", "data", "--grid", "airport=30000,30000"},
       "norvane-import: no airport has the ident, ICAO code or GPS code KXXX in "
       "data/airports.csv\n"},
      {{"KORD", "--data", "nowhere", "--grid", "airport=30000,30000"},
       "norvane-import: nowhere/airports.csv: No such file or directory\n"},
      {{"XCLS", "--data", "data", "--grid", "airport=30000,30000"},
       "norvane-import: XCLS (Old Closed Airfield) is closed, airports.csv says\n"},
      {{"XHEL", "--data", "data", "--grid", "airport=30000,30000"},
       "norvane-import: XHEL (Downtown Heliport) is a heliport, with no runway to approach\n"},
      {{"KORD", "--data", "data", "--grid", "airport=30000,30000", "--date", "2031-01-01"},
       "norvane-import: the magnetic model WMM2025 covers 2025 to 2029, not 2031-01-01; give the "
       "magnetic variation with --variation N (degrees, east positive)\n"},
      {{"KORD", "--data", "data", "--grid", "airport=65535,100"},
       "norvane-import: fix 2 of runway 04R lies at north 65538, east -32, off the grid's 0 to "
       "65535; the airport is too near the grid's edge for its fixes\n"},
  };
  for (const Case& c : cases) {
    ImportRun run = import(c.arguments);
    EXPECT_EQ(run.status, 1) << c.arguments[0];
    EXPECT_EQ(run.err, c.error);
    EXPECT_EQ(run.out, "");
  }
  EXPECT_FALSE(disk.files.count("kord.app"));
  ImportRun given =
      import({"KPAE", "--data", "data", "--grid", "airport=30000,30000", "--approach-frequency",
              "128.5", "--date", "2031-01-01", "--variation", "16"});
  ASSERT_EQ(given.status, 0) << given.err;
  EXPECT_EQ(written("kpae").approach_frequency, 128.5);
  EXPECT_EQ(written("kpae").variation, 16);
}

TEST_F(ImportTest, ReplacesADescriptionOnlyWithForce) {
  disk.files["kord.app"] = "mine";
  const std::vector<std::string> arguments = {"KORD", "--data", "data", "--grid",
                                              "airport=30000,30000"};
  ImportRun refused = import(arguments);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "norvane-import: kord.app exists already; --force replaces it\n");
  EXPECT_EQ(disk.files["kord.app"], "mine");
  std::vector<std::string> forced = arguments;
  forced.push_back("--force");
  EXPECT_EQ(import(forced).status, 0);
  EXPECT_NE(disk.files["kord.app"], "mine");

  disk.unreadable.insert("kord.app");
  EXPECT_EQ(import(arguments).status, 1);
  EXPECT_NE(disk.files["kord.app"], "mine");

  // A link to nothing is an entry all the same: written through, it would
  // make a file elsewhere.
  disk.files.erase("kord.app");
  disk.unreadable.erase("kord.app");
  disk.links["kord.app"] = "gone.app";
  ImportRun dangling = import(arguments);
  EXPECT_EQ(dangling.status, 1);
  EXPECT_EQ(dangling.err, "norvane-import: kord.app exists already; --force replaces it\n");
  EXPECT_FALSE(disk.files.count("kord.app"));
  disk.links.erase("kord.app");

  disk.uncreatable.insert("kord.app");
  ImportRun unwritable = import(arguments);
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(unwritable.err, "norvane-import: cannot write kord.app: Permission denied\n");
}

TEST_F(ImportTest, UsageErrors) {
  const std::vector<std::vector<std::string>> cases = {
      {"KORD", "--data", "data"},
      {"--data", "data", "--grid", "airport=1,1"},
      {"KORD", "--grid", "airport=1,1"},
      {"KORD", "--data", "data", "--grid", "airport"},
      {"KORD", "--data", "data", "--grid", "H1=1,1"},
      {"KORD", "--data", "data", "--grid", "airport=1,1", "--approach", "9=GPS"},
      {"KORD", "--data", "data", "--grid", "airport=1,1", "--runways", "4X"},
      {"KORD", "--data", "data", "--grid", "airport=1,1", "--runways", "18"},
      {"KORD", "--data", "data", "--grid", "airport=1,1", "--altitudes", "3000/30,2000/15"},
      {"KORD", "--data", "data", "--grid", "airport=1,1", "--name", "toolongname"},
      {"KORD", "--data", "data", "--grid", "airport=1,1", "--airport-name", "a\"b"},
      {"KORD", "--data", "data", "--grid", "airport=1,1", "--date", "2026-02-30"},
      {"KORD", "--data", "data", "--grid", "airport=1,1", "--bogus"},
      {"KORD", "--data", "data", "--grid", "airport=1,1", "--turn", "nan"},
      {"KORD", "--data", "data", "--grid", "airport=1,1", "--turn", "-inf"},
      {"KORD", "--data", "data", "--grid", "airport=1,1", "--turn", "180.5"},
      {"KORD", "--data", "data", "--grid", "09L=1,1", "--grid", "27R=1,1"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    ImportRun run = import(arguments);
    EXPECT_EQ(run.status, 2) << arguments.back() << run.err;
    EXPECT_EQ(run.err.rfind("norvane-import: ", 0), 0u) << run.err;
    EXPECT_TRUE(run.err.ends_with("\nTry 'norvane-import --help'.\n")) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
  }
  EXPECT_TRUE(disk.files.count("kord.app") == 0);
  EXPECT_EQ(import({"--help"}).status, 0);
  EXPECT_EQ(import({"--version"}).out, "norvane-import " NORVANE_VERSION "\n");
}

TEST_F(ImportTest, GridReadingsAreSixteenBitReadings) {
  // -25536 is the signed reading of 40000, as the description writes it.
  ImportRun run = import({"KSMO", "--data", "data", "--grid", "airport=-25536,40000.5"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(written("ksmo").north, 40000);
  EXPECT_EQ(written("ksmo").east, 40001);
  EXPECT_EQ(from_dos_text(disk.files.at("ksmo.app")).rfind("-25536 -25535\n", 0), 0u);
  // Two readings across the grid's edge are taken the short way round,
  // which puts the airport off the grid.
  ImportRun across = import(
      {"KSMO", "--data", "data", "--grid", "03=65535,30000", "--grid", "21=2,30004", "--force"});
  EXPECT_EQ(across.status, 2);
  EXPECT_TRUE(has(across.err, "the grid points place KSMO at north 6553")) << across.err;
}

// A --grid runway end is an end of one of the airport's land runways,
// closed ones too, whose threshold the data places.
TEST_F(ImportTest, GridPointsAreTheAirportsRunwayEnds) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* said;  // on standard output or error
  };
  const Case cases[] = {
      {{"KSMO", "--data", "data", "--grid", "35=1,1"},
       2,
       "norvane-import: --grid names runway 35, which KSMO does not have (its runway ends: 03, "
       "21); give one of its runway ends, airport or LAT,LON\nTry 'norvane-import --help'.\n"},
      {{"KORD", "--data", "data", "--grid", "35=1,1"},
       2,
       "norvane-import: --grid names runway 35, which KORD does not have (runways.csv lists 22 "
       "runway ends for it); give one of its runway ends, airport or LAT,LON\nTry "
       "'norvane-import --help'.\n"},
      // The closed runway 18/36 still places its thresholds.
      {{"KORD", "--data", "data", "--grid", "18=17003,16009", "--grid", "27C=16999,16012"},
       0,
       "  --grid 18=17003,16009\n"},
  };
  for (const Case& c : cases) {
    ImportRun run = import(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.said << run.err;
    EXPECT_TRUE(has(run.out + run.err, c.said)) << c.said << "\n" << run.out << run.err;
  }
  // It is still no approach.
  const std::vector<int> numbers = numbers_of(written("kord"));
  EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 18), 0);
  EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 36), 0);
}

TEST_F(ImportTest, ResidualsOfThreePointsAndTheirWarning) {
  // The thresholds of 09C and 27C, and the airport read 5 units off.
  ImportRun run = import({"KORD", "--data", "data", "--grid", "09C=17000,16000", "--grid",
                          "27C=17000,16012", "--grid", "airport=16990,16007", "--turn", "0"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(has(run.out, "--grid airport=16990,16007: ")) << run.out;
  EXPECT_TRUE(has(run.out, "Warning: --grid airport=16990,16007 lies ")) << run.out;
}

// One point lays the grid at magnetic north, said in one line and with
// no warning; a point far from the airport is warned of.
TEST_F(ImportTest, OnePointAndAFarPoint) {
  ImportRun one = import({"KSMO", "--data", "data", "--grid", "airport=30000,30000"});
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_TRUE(has(one.out,
                  "Grid:\n  --grid airport=30000,30000\n  one point: grid north taken as magnetic "
                  "north, 11.4 degrees east of true north (the simulator's grid has no "
                  "variation), and one grid unit as 256 m; a second --grid point fits both, "
                  "--turn DEG sets the turn\n  the airport lies at north 30000, east 30000\n"))
      << one.out;
  EXPECT_FALSE(has(one.out, "Warning")) << one.out;
  EXPECT_FALSE(has(one.out, "one grid unit is")) << one.out;
  // 22 km true north of the reference point, on a grid at magnetic north.
  ImportRun far = import({"KSMO", "--data", "data", "--grid", "airport=30000,30000", "--grid",
                          "34.215811,-118.451341=30085,29982.5", "--force"});
  ASSERT_EQ(far.status, 0) << far.err;
  EXPECT_TRUE(has(far.out,
                  "Warning: --grid 34.215811,-118.451341=30085,29982.5 lies 22 km from KSMO's "
                  "reference point in airports.csv: check that the data places that point at "
                  "this airport\n"))
      << far.out;
}

// A runway its heading on the grid belies stops, unless --renumber writes
// it under the number of that heading.
TEST_F(ImportTest, RenumberWritesARunwayUnderItsGridHeading) {
  const std::vector<std::string> arguments = {
      "KSMO", "--data", "data", "--grid", "airport=30000,30000", "--turn", "0", "--variation", "0"};
  ImportRun refused = import(arguments);
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(has(refused.err,
                  "norvane-import:   runway 03 lies at 45 degrees on the grid, 15 off its "
                  "number's 30: check --turn: it puts grid north 0.0 degrees east of magnetic "
                  "north, where the simulator's grid lies\n"))
      << refused.err;
  EXPECT_FALSE(disk.files.count("ksmo.app"));
  std::vector<std::string> renumbered = arguments;
  renumbered.push_back("--renumber");
  ImportRun run = import(renumbered);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(has(run.out,
                  "    runway 03 written as runway 5: its heading on the grid is 45 degrees "
                  "(--renumber)\n"))
      << run.out;
  EXPECT_EQ(numbers_of(written("ksmo")), (std::vector<int>{5, 23}));
  fly("ksmo");
}

TEST(AmountText, OneIsSingular) {
  EXPECT_EQ(amount_text(1, 0, "degree"), "1 degree");
  EXPECT_EQ(amount_text(-1, 0, "degree"), "-1 degree");
  EXPECT_EQ(amount_text(0.96, 0, "degree"), "1 degree");
  EXPECT_EQ(amount_text(1, 1, "degree"), "1.0 degrees");
  EXPECT_EQ(amount_text(2, 0, "grid unit"), "2 grid units");
  EXPECT_EQ(amount_text(0, 0, "degree"), "0 degrees");
}

// A fit no reading of the simulator's grid gives stops, naming the
// readings, and nothing is written.
TEST_F(ImportTest, ImplausibleFitsStop) {
  const std::string check = ": check each reading, NORTH before EAST, and its POINT (";
  struct Case {
    std::vector<std::string> arguments;
    std::string error;  // "" for none
  };
  const Case cases[] = {
      // 09C/27C lies due true east; its readings swapped put its ends 1406
      // units apart.
      {{"--grid", "09C=17000,16000", "--grid", "27C=16012,17001"},
       "norvane-import: the --grid readings give one grid unit of 2 m, outside 128 to 512 m (the "
       "simulator's is 256 m)" +
           check + "--grid 09C=17000,16000, --grid 27C=16012,17001); nothing is written\n"},
      // Swapped within each: 12 units north and 1 east, a turn of 85 degrees.
      {{"--grid", "09C=16000,17000", "--grid", "27C=16012,16999"},
       "norvane-import: the --grid readings put grid north 98.7 degrees east of magnetic north, "
       "more than 45 (the simulator's grid lies at magnetic north)" +
           check + "--grid 09C=16000,17000, --grid 27C=16012,16999); nothing is written\n"},
      // The same held on true north: the runway's length for one unit east.
      {{"--grid", "09C=16000,17000", "--grid", "27C=16012,17001", "--turn", "0"},
       "norvane-import: the --grid readings give one grid unit of 3409 m"},
      // A LAT,LON on the equator, one unit from the threshold.
      {{"--grid", "09C=17000,16000", "--grid", "0,0=17001,16012"},
       "norvane-import: the --grid readings give one grid unit of 3293139410 m"},
      {{"--grid", "09C=17000,16000", "--grid", "27C=16999,16012"}, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"KORD", "--data", "data", "--force"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    ImportRun run = import(arguments);
    EXPECT_EQ(run.status, c.error.empty() ? 0 : 1) << run.err;
    EXPECT_TRUE(run.err.starts_with(c.error)) << c.error << "\n" << run.err;
    EXPECT_EQ(disk.files.count("kord.app"), c.error.empty() ? 1u : 0u);
  }
}

// The adventure written by the generator from the imported description,
// flown by norvane-fly's library.
TEST_F(ImportTest, TheGeneratorsAdventureFlies) {
  ASSERT_EQ(
      import({"KORD", "--data", "data", "--grid", "09C=17000,16000", "--grid", "27C=16999,16012"})
          .status,
      0);
  ParsedDescription parsed = parse_description(from_dos_text(disk.files.at("kord.app")));
  ASSERT_FALSE(parsed.error);
  DosText adventure;
  write_adventure(adventure, parsed.description, false);
  disk.files["kord.aaf"] = adventure.bytes();
  const char* argv[] = {"norvane-fly", "kord"};
  std::ostringstream out, err;
  EXPECT_EQ(run_fly(2, argv, disk, out, err), 0) << out.str() << err.str();
}

}  // namespace

}  // namespace norvane
