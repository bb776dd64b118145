#include "fly/flight.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fly/anomalies.h"
#include "fly/geometry.h"
#include "fly/messages.h"
#include "fly/report.h"
#include "fly/script.h"
#include "fly/written_adventure_test.h"
#include "testing/example_airport.h"
#include "testing/temp_dir.h"
#include "text/text_format.h"

namespace norvane {

namespace {

Program example_program() {
  ParseResult parsed = parse_script(from_dos_text(example_adventure("ord.aaf")));
  EXPECT_TRUE(parsed.errors.empty());
  return parsed.program;
}

TEST(FlightTest, DirectionUnitsAndSectors) {
  const std::pair<int16_t, int16_t> units[] = {
      {0, 0}, {90, 16383}, {179, 32585}, {180, -32767}, {181, -32585}, {270, -16383}, {359, -182}};
  for (const auto& [degrees, expected] : units) EXPECT_EQ(direction_units(degrees), expected);

  AirportDescription ord = loaded_example_airport();  // 87 and 267
  EXPECT_EQ(sector_middle(ord, 0), 87);
  EXPECT_EQ(sector_middle(ord, 1), 267);
  // Sectors 335-65, 65-155, 155-245, 245-335.
  AirportDescription four = airport_with_headings({40, 90, 220, 270});
  const int16_t middles[] = {20, 110, 200, 290};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(sector_middle(four, k), middles[k]);
    EXPECT_EQ(runway_for_wind(four, middles[k]), k);
  }
  EXPECT_EQ(runway_for_wind(four, 336), 0);
  EXPECT_EQ(runway_for_wind(four, 334), 3);
  EXPECT_EQ(sector_middle(airport_with_headings({123}), 0), 123);
}

TEST(FlightTest, DefaultFlightsAndSingleOnes) {
  AirportDescription ord = loaded_example_airport();
  // Each runway's 36 arrivals calm, then in the wind.
  std::vector<FlightSetup> all =
      default_flights(ord, std::nullopt, std::nullopt, FlightOptions().wind_speeds);
  ASSERT_EQ(all.size(), 144u);
  EXPECT_EQ(all[0].runway, 0);
  EXPECT_EQ(all[0].wind_speed, 0);
  EXPECT_EQ(all[35].from, 350);
  EXPECT_EQ(all[36].runway, 0);
  EXPECT_EQ(all[36].from, 0);
  EXPECT_EQ(all[36].wind_speed, kDefaultWindSpeed);
  EXPECT_EQ(all[72].runway, 1);
  EXPECT_EQ(all[72].wind, 267);
  EXPECT_EQ(all[72].wind_speed, 0);
  std::vector<FlightSetup> one = default_flights(ord, int16_t{200}, int16_t{360}, {25});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].runway, 1);
  EXPECT_EQ(one[0].from, 0);
  EXPECT_EQ(one[0].wind_speed, 25);
}

// The example airport as norvane writes it: every flight of the default
// check, calm and in the default wind, is cleared to land the runway that
// w0dir picked, on its final. The
// first altitude assignment is heard on every flight; the second only by
// those that reach the ring of 15 while steering for a fix: one sent
// straight to fix 1 or 6, whose circles reach out past that ring, is
// cleared without it.
TEST(FlightTest, ExampleAirportDefaultFlights) {
  Program program = example_program();
  AirportDescription ord = loaded_example_airport();
  FlightOptions options;
  options.tracks = true;
  std::vector<FlightResult> results = fly_all(
      program, ord, options, default_flights(ord, std::nullopt, std::nullopt, options.wind_speeds));
  ASSERT_EQ(results.size(), 144u);
  int first_only = 0;
  for (const FlightResult& r : results) {
    SCOPED_TRACE(printf_text("runway %d from %d in %g: %s %s", ord.runways[r.setup.runway].number,
                             r.setup.from, r.setup.wind_speed, r.outcome.label.c_str(),
                             outcome_text(r).c_str()));
    EXPECT_TRUE(r.cleared());
    EXPECT_EQ(r.cleared_runway, ord.runways[static_cast<size_t>(r.setup.runway)].number);
    if (r.altitudes.size() == 1) {
      ++first_only;
      EXPECT_EQ(r.altitudes[0], 3000);
    } else {
      EXPECT_EQ(r.altitudes.list(), (std::vector<int32_t>{3000, 2000}));
    }
    EXPECT_GT(r.clearance_time, 600);  // at least the 45-unit run in
    EXPECT_LT(r.clearance_distance, 20);
    EXPECT_TRUE(r.not_understood.empty());
    EXPECT_GT(r.track.size(), 10u);
  }
  // No track is kept unless it is to be drawn.
  options.tracks = false;
  EXPECT_TRUE(fly(program, ord, options, results.front().setup).track.empty());
  EXPECT_GT(first_only, 0);
  EXPECT_LT(first_only, 72);
}

// Every figure of a flight that the report and the transcript show, and
// the end of its track (the points between are thinned), one line.
std::string figures_line(const FlightResult& r) {
  std::string line = printf_text("%d %d %3d %s %.6f %.6f %.6f %d [", r.setup.runway, r.setup.wind,
                                 r.setup.from, r.cleared() ? "cleared" : "NOT", r.clearance_time,
                                 r.clearance_distance, r.clearance_offset, r.cleared_runway);
  for (int32_t a : r.altitudes) line += printf_text(" %d", a);
  line +=
      printf_text(" ] %s|%s| track ends %.6f,%.6f |", r.cleared() ? "" : r.outcome.label.c_str(),
                  outcome_text(r).c_str(), r.track.back().first, r.track.back().second);
  for (const TranscriptLine& t : r.transcript) line += printf_text(" %.1f:%d", t.time, t.line);
  return line + "\n";
}

// In still air the example's default flights give, figure for figure, what
// they gave before the aircraft could drift (fly/testdata/ord_calm.txt).
TEST(FlightTest, CalmFlightsAreFlownAsBefore) {
  Program program = example_program();
  AirportDescription ord = loaded_example_airport();
  FlightOptions options;
  options.transcript = options.tracks = true;
  std::string figures;
  for (const FlightResult& r :
       fly_all(program, ord, options, default_flights(ord, std::nullopt, std::nullopt, {0})))
    figures += figures_line(r);
  EXPECT_EQ(figures, file_bytes(NORVANE_SOURCE_DIR "/fly/testdata/ord_calm.txt"));
}

// Runway 9 with the wind from the north at 110, nearly the airspeed: the
// arrival from 130 is carried past fix 5 however often it is turned back
// toward it, where in calm it is cleared. Along the way heading and course
// part, and the transcript holds both.
TEST(FlightTest, StrongCrosswindMissesAFixCircle) {
  Program program = example_program();
  AirportDescription ord = loaded_example_airport();
  FlightOptions options;
  options.transcript = true;
  FlightResult calm = fly(program, ord, options, {0, 0, 130, 0});
  EXPECT_TRUE(calm.cleared()) << outcome_text(calm);
  FlightResult windy = fly(program, ord, options, {0, 0, 130, 110});
  EXPECT_FALSE(windy.cleared());
  EXPECT_EQ(windy.outcome.label, "5fix");
  EXPECT_NE(outcome_text(windy).find(
                "never within 2 distance units of the fix at grid north 20901, east 39911"),
            std::string::npos)
      << outcome_text(windy);
  bool parted = false;
  for (const TranscriptLine& t : windy.transcript)
    parted = parted || std::abs(turn_between(t.heading, t.course)) > 10;
  EXPECT_TRUE(parted);
  for (const TranscriptLine& t : calm.transcript) EXPECT_EQ(t.heading, t.course) << t.text;
}

// A text that talks in a loop for a whole day keeps no transcript unless
// asked, one line per message it cannot understand, its altitude orders
// as they change, and a track within its bound from start to end.
TEST(FlightTest, WhatAFlightKeepsIsBounded) {
  AirportDescription ord = loaded_example_airport();
  ParseResult parsed = parse_script(
      "talk:\n  print \"Flight Simulator descend and maintain 3000\"\n"
      "  print \"Flight Simulator descend and maintain 3000\"\n"
      "  print \"Flight Simulator descend and maintain 2000\"\n"
      "  print \"Nice weather today\"\n  goto talk\nEOF\n");
  ASSERT_TRUE(parsed.errors.empty());
  FlightOptions options;
  options.tracks = true;
  options.time_limit = 24 * 3600;
  FlightResult r = fly(parsed.program, ord, options, {0, 87, 0});
  EXPECT_FALSE(r.cleared());
  EXPECT_TRUE(r.transcript.empty());
  EXPECT_EQ(r.not_understood, (std::vector<int32_t>{5}));
  EXPECT_EQ(r.altitudes.size(), kAltitudesKept);
  EXPECT_EQ(r.altitudes[0], 3000);
  EXPECT_EQ(r.altitudes[1], 2000);
  EXPECT_TRUE(r.more_altitudes);
  EXPECT_GT(r.track.size(), kTrackPoints / 4);
  EXPECT_LE(r.track.size(), kTrackPoints);
  // North of the airport, flying south all day: 2880 distance units.
  EXPECT_NEAR(r.track.front().first, ord.north + 45 * 6, 1e-6);
  EXPECT_NEAR(r.track.back().first, ord.north + 45 * 6 - 2880 * 6, 1);

  options.time_limit = 60;
  options.transcript = true;
  FlightResult shown = fly(parsed.program, ord, options, {0, 87, 0});
  EXPECT_EQ(shown.transcript.size(), 4u * 60);
}

// The final section of runway 9 edited: the clearance given again later
// keeps the first one's time; a clearance given once the aircraft flies the
// final is no early one.
TEST(FlightTest, TheFirstLandingClearanceCounts) {
  const std::string text = from_dos_text(example_adventure("ord.aaf"));
  const std::string clearance = "    print \"Flight Simulator cleared to land runway 9\"\n";
  AirportDescription ord = loaded_example_airport();
  FlightOptions options;
  auto flown = [&](const std::string& before, const std::string& after) {
    std::string edited = text;
    size_t at = edited.find(clearance);
    EXPECT_NE(at, std::string::npos);
    edited.insert(at + clearance.size(), after);
    edited.insert(at, before);
    ParseResult parsed = parse_script(edited);
    EXPECT_TRUE(parsed.errors.empty());
    return fly(parsed.program, ord, options, {0, 87, 300});
  };
  FlightResult once = flown("", "");
  ASSERT_TRUE(once.cleared());
  EXPECT_FALSE(once.on_final_at_clearance);
  FlightResult twice = flown("", "    wait(20)\n" + clearance);
  EXPECT_TRUE(twice.cleared());
  EXPECT_EQ(twice.clearance_time, once.clearance_time);

  FlightResult late = flown("    wait(360)\n", "");
  EXPECT_TRUE(late.cleared());
  EXPECT_TRUE(late.on_final_at_clearance);
  EXPECT_LT(late.clearance_offset, 0.5);
}

TEST(FlightTest, ParallelFlightsMatchOneByOne) {
  Program program = example_program();
  AirportDescription ord = loaded_example_airport();
  FlightOptions options;
  std::vector<FlightSetup> setups =
      default_flights(ord, std::nullopt, std::nullopt, options.wind_speeds);
  std::vector<FlightResult> parallel = fly_all(program, ord, options, setups, 8);
  for (size_t k = 0; k < setups.size(); k += 7) {
    FlightResult alone = fly(program, ord, options, setups[k]);
    EXPECT_EQ(alone.clearance_time, parallel[k].clearance_time) << k;
    EXPECT_EQ(alone.track.list(), parallel[k].track.list()) << k;
  }
}

// The grid wraps: an airport at its edge has fixes written across it, and
// its arrivals fly across it; every flight is cleared all the same.
TEST(FlightTest, AirportsAtTheGridsEdge) {
  struct Case {
    uint16_t north, east;
    bool fixes_across;
  };
  const Case cases[] = {
      {65535, 65535, true}, {50, 21000, true}, {0, 40000, true}, {32768, 32768, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(printf_text("airport at %u,%u", unsigned{c.north}, unsigned{c.east}));
    AirportDescription d = loaded_example_airport();
    d.north = c.north;
    d.east = c.east;
    ParseResult parsed = written_adventure(d);
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front().what;
    EXPECT_EQ(grid_edge_warnings(parsed.program, d.north, d.east).empty(), !c.fixes_across);
    std::vector<FlightResult> results =
        fly_all(parsed.program, d, FlightOptions{},
                default_flights(d, std::nullopt, std::nullopt, FlightOptions().wind_speeds));
    for (const FlightResult& r : results)
      EXPECT_TRUE(r.cleared()) << "from " << r.setup.from << ": " << outcome_text(r);
  }
}

// For every hundredth of the air band, the com test of a frequency as the
// text writes it holds for the radio the pilot tunes on hearing "contact
// ... on" that frequency.
TEST(FlightTest, EveryHundredthOfTheBandIsTunedAsComReadsIt) {
  for (int hundredths = 11800; hundredths <= 13699; ++hundredths) {
    std::string f = printf_text("%.2lf", hundredths / 100.0);
    ParseResult parsed = parse_script("  if com(" + f + ")\n  endif\nEOF\n");
    ASSERT_TRUE(parsed.errors.empty()) << f;
    std::vector<Order> orders = read_message("Flight Simulator contact Chicago approach on " + f);
    ASSERT_EQ(orders.size(), 1u) << f;
    EXPECT_EQ(orders[0].kind, Order::Kind::kTune) << f;
    EXPECT_EQ(orders[0].value, parsed.program.code[0].arg[0]) << f;
    EXPECT_EQ(orders[0].value, hundredths) << f;
  }
}

// A section whose label has capitals times out under its own name; a main
// flow that reaches a return fails at that line.
TEST(FlightTest, HeldAtALabelWithCapitalsOrStoppedByAReturn) {
  AirportDescription ord = loaded_example_airport();
  FlightOptions options;
  options.time_limit = 60;
  ParseResult held =
      parse_script("Begin:\n  if cylinder(100,100,0,1)\n  endif\n  goto BEGIN\nEOF\n");
  ASSERT_TRUE(held.errors.empty());
  FlightResult r = fly(held.program, ord, options, {0, 87, 0});
  EXPECT_FALSE(r.cleared());
  EXPECT_EQ(r.outcome.label, "Begin");
  EXPECT_EQ(outcome_text(r),
            "held at Begin until the time limit, never within 1 distance units of the point at "
            "grid north 100, east 100 (line 2)");

  ParseResult returns = parse_script("begin:\n  wait(3)\n  return\nEOF\n");
  ASSERT_TRUE(returns.errors.empty());
  FlightResult stopped = fly(returns.program, ord, options, {0, 87, 0});
  EXPECT_FALSE(stopped.cleared());
  EXPECT_EQ(outcome_text(stopped), "the adventure stopped on line 3: return without gosub");
}

// Hand-edited texts that fail, each for its own reason.
TEST(FlightTest, FailuresSayWhereAndWhy) {
  std::string text = from_dos_text(example_adventure("ord.aaf"));
  AirportDescription ord = loaded_example_airport();
  FlightOptions options;
  options.time_limit = 3600;
  struct Case {
    std::string from, to;
    const char* label;
    Ending ending;
    Hold hold;
    const char* why;
    bool not_understood = false;
  };
  const Case cases[] = {
      // The final waits for a frequency the tower was never named on.
      {"  if com(120.75)\n    wait(5)\n    print \"Flight Simulator cleared to land runway 9\"",
       "  if com(120.70)\n    wait(5)\n    print \"Flight Simulator cleared to land runway 9\"",
       "9final", Ending::kHeld, Hold::kFrequency, "never tuned to 120.70"},
      // Runway 9's final clears runway 27.
      {"print \"Flight Simulator cleared to land runway 9\"",
       "print \"Flight Simulator cleared to land runway 27\"", "9final", Ending::kWrongRunway,
       Hold::kTimeOut,
       "cleared to land runway 27 after 14 min 52 s, but was told to expect runway 9"},
      // Fix 1 placed where no heading leads.
      {"1fix:\n  if cylinder(21022,39915,0,2)", "1fix:\n  if cylinder(21022,39915,0,0)", "1fix",
       Ending::kHeld, Hold::kCircle,
       "held at 1fix until the time limit, never within 0 distance units of the fix at grid "
       "north 21022, east 39915"},
      // The same, its label in capitals: still a fix.
      {"1fix:\n  if cylinder(21022,39915,0,2)", "1FIX:\n  if cylinder(21022,39915,0,0)", "1FIX",
       Ending::kHeld, Hold::kCircle,
       "held at 1FIX until the time limit, never within 0 distance units of the fix at grid "
       "north 21022, east 39915"},
      // A hand-off the pilot cannot read: the tower is never tuned.
      {"    print \"Contact O'hare tower on 120.75\"", "    print \"Call the tower, please\"",
       "9final", Ending::kHeld, Hold::kFrequency, "never tuned to 120.75, the tower", true},
  };
  for (const Case& c : cases) {
    std::string edited = text;
    size_t at = edited.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    edited.replace(at, c.from.size(), c.to);
    ParseResult parsed = parse_script(edited);
    ASSERT_TRUE(parsed.errors.empty());
    // From the west: runway 9 comes in over fix 1 (fixes 1, 2, 3 lie north).
    FlightResult r = fly(parsed.program, ord, options, {0, 87, 300});
    EXPECT_FALSE(r.cleared()) << c.why;
    EXPECT_EQ(r.outcome.label, c.label) << c.why;
    EXPECT_EQ(r.outcome.ending, c.ending) << c.why;
    if (c.ending == Ending::kHeld) {
      EXPECT_EQ(r.outcome.hold, c.hold) << c.why;
    }
    EXPECT_NE(outcome_text(r).find(c.why), std::string::npos) << outcome_text(r);
    EXPECT_EQ(r.not_understood.size(), c.not_understood ? 1u : 0u) << c.why;
  }
}

}  // namespace

}  // namespace norvane
