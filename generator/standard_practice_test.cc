#include "generator/standard_practice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fly/anomalies.h"
#include "fly/flight.h"
#include "fly/geometry.h"
#include "fly/messages.h"
#include "fly/script.h"
#include "generator/adventure.h"
#include "testing/example_airport.h"

namespace norvane {

namespace {

struct Runway {
  int16_t number;
  int16_t true_heading;
  ApproachType type;
};

// A loaded record of the example's airport with these runways, in the
// ascending order of their true headings.
AirportDescription airport(const std::vector<Runway>& runways, bool tower = true) {
  AirportDescription d = airport_with_headings({});
  d.has_tower = tower ? 1 : 0;
  d.runway_count = static_cast<int16_t>(runways.size());
  for (size_t k = 0; k < runways.size(); ++k)
    d.runways[k] = {.number = runways[k].number,
                    .true_heading = runways[k].true_heading,
                    .type = runways[k].type};
  return d;
}

Program standard_program(const AirportDescription& d, bool speech = false) {
  DosText out;
  write_adventure(out, d, speech, Practice::kStandard);
  ParseResult parsed = parse_script(from_dos_text(out.bytes()));
  for (const Diagnostic& e : parsed.errors) ADD_FAILURE() << e.line << ": " << e.what;
  return parsed.program;
}

double miles(double grid) { return grid / kGridUnitsPerMile; }

struct Airport {
  const char* name;
  AirportDescription description;
};

// The example, runways whose true heading lies 15 to 25 degrees off their
// number (by the heading or by the variation), finals across north, every
// approach kind, three runways, and a unicom.
std::vector<Airport> airports() {
  return {
      {"the example", loaded_example_airport()},
      {"20 off their numbers", airport({{9, 70, kIls}, {27, 250, kLoc}})},
      {"15 and 22 off across north", airport({{36, 15, kNdb}, {18, 202, kVor}})},
      {"25 off, three runways", airport({{4, 65, kIls}, {13, 150, kLoc}, {22, 245, kNdb}})},
      {"a unicom", airport({{18, 160, kIls}, {36, 355, kVor}}, false)},
  };
}

// Every arrival, in calm and in the default wind, flown by norvane-fly's
// pilot: cleared (none at a unicom, where the flight ends on the final),
// established before any clearance, the final joined more than 2 NM
// outside the gate at no more than 30 degrees, both assignments heard in
// order, and every message understood.
TEST(StandardPracticeTest, EveryArrivalFollowsTheStandard) {
  for (const Airport& a : airports()) {
    SCOPED_TRACE(a.name);
    const AirportDescription& d = a.description;
    const Program program = standard_program(d);
    const FlightOptions options;
    const std::vector<FlightResult> results = fly_all(
        program, d, options, default_flights(d, std::nullopt, std::nullopt, options.wind_speeds));
    ASSERT_EQ(results.size(), 72u * static_cast<size_t>(d.runway_count));
    for (const FlightResult& r : results) {
      SCOPED_TRACE(testing::Message() << "runway " << d.runways[r.setup.runway].number << " from "
                                      << r.setup.from << " wind " << r.setup.wind_speed);
      if (d.has_tower != 0) {
        EXPECT_TRUE(r.cleared());
        EXPECT_TRUE(r.on_final_at_clearance);
      } else {
        EXPECT_FALSE(r.heard_clearance);
        EXPECT_EQ(r.outcome.ending, Ending::kHeld);
        EXPECT_EQ(r.outcome.label, "stop");
      }
      EXPECT_GE(miles(r.joined_at), kStandardGateMiles + 2);
      EXPECT_EQ(r.altitudes,
                (std::vector<int32_t>{d.altitudes[0].altitude, d.altitudes[1].altitude}));
      EXPECT_TRUE(r.not_understood.empty());
    }
    for (const RunwayPractice& p : runway_practice(program, d, results)) {
      EXPECT_EQ(p.intercept_angles, (std::vector<int>{30, 30}));
      EXPECT_EQ(p.cleared_before_final, 0u);
    }
  }
}

// The turns onto the final are from the true heading, either way round, in
// 1 to 360.
TEST(StandardPracticeTest, InterceptHeadingsFromTheTrueHeading) {
  struct Case {
    int16_t true_heading;
    int16_t fix1, fix6;
  } cases[] = {{70, 100, 40},   {345, 15, 315}, {15, 45, 345},
               {330, 360, 300}, {-3, 27, 327},  {365, 35, 335}};
  for (const Case& c : cases) {
    EXPECT_EQ(standard_intercept_heading(c.true_heading, 1), c.fix1) << c.true_heading;
    EXPECT_EQ(standard_intercept_heading(c.true_heading, 6), c.fix6) << c.true_heading;
  }
  EXPECT_EQ(intercept_angle(kJoinMiles), 30);
  EXPECT_EQ(intercept_angle(kStandardGateMiles + 1.9), 20);
}

// Fixes 1 and 6 lie on the intercept courses to the join, mirrored; the
// other fixes stay where the table puts them.
TEST(StandardPracticeTest, InterceptFixesLeadToTheJoin) {
  const FixTable given = standard_fix_table();
  const FixTable table = standard_fix_table(given);
  for (int m = 2; m <= 5; ++m) {
    EXPECT_EQ(table.distance[m - 1], given.distance[m - 1]) << m;
    EXPECT_EQ(table.bearing[m - 1], given.bearing[m - 1]) << m;
  }
  EXPECT_EQ(table.distance[0], table.distance[5]);
  EXPECT_EQ(table.bearing[0], -table.bearing[5]);
  // Along the final and to its side, in nautical miles.
  const double bearing = table.bearing[0] * 3.14159265358979323846 / 180;
  const double along = miles(table.distance[0] * std::cos(bearing));
  const double side = miles(table.distance[0] * std::sin(bearing));
  EXPECT_NEAR(side, kInterceptFixOffsetMiles, 1e-4);
  EXPECT_NEAR(along - side * std::sqrt(3.0), kJoinMiles, 1e-4);
}

// The standard words, as the pilot reads them: the turn, the clearance
// that joins the final, the hand-off and the landing clearance.
TEST(StandardPracticeTest, MessagesInTheStandardWords) {
  const AirportDescription d = airport({{9, 70, kIls}, {27, 250, kLoc}});
  DosText out;
  write_adventure(out, d, false, Practice::kStandard);
  const std::string text = from_dos_text(out.bytes());
  for (const char* message :
       {"print \"Flight Simulator turn left heading 100, maintain 2000 until established on the "
        "localizer, cleared ILS runway 9 approach\"",
        "print \"Flight Simulator turn right heading 220, maintain 2000 until established on the "
        "localizer, cleared localizer runway 27 approach\"",
        "print \"Flight Simulator contact O'hare tower 120.75\"",
        "print \"Flight Simulator runway 27, cleared to land\"",
        "print \"Flight Simulator descend and maintain 3000\""})
    EXPECT_NE(text.find(message), std::string::npos) << message;
  EXPECT_EQ(text.find("until intercepting"), std::string::npos);
  EXPECT_EQ(text.find("cleared to land runway"), std::string::npos);

  AirportDescription unicom = airport({{18, 160, kVor}, {36, 355, kNdb}}, false);
  DosText quiet;
  write_adventure(quiet, unicom, false, Practice::kStandard);
  const std::string at_unicom = from_dos_text(quiet.bytes());
  for (const char* message :
       {"print \"Flight Simulator change to advisory frequency approved, 120.75\"",
        "maintain 2000 until established on the final approach course, cleared VOR runway 18 "
        "approach\"",
        "cleared NDB runway 36 approach\""})
    EXPECT_NE(at_unicom.find(message), std::string::npos) << message;
  EXPECT_EQ(at_unicom.find("cleared to land"), std::string::npos);
}

// The standard practice's speech: every clip beside its message, the
// phrase codes of the standard phrases, and without speech the same text
// less those lines.
TEST(StandardPracticeTest, SpeechLinesOnlyAdd) {
  const AirportDescription d = airport({{9, 70, kIls}, {27, 250, kNdb}});
  DosText quiet, spoken;
  write_adventure(quiet, d, false, Practice::kStandard);
  write_adventure(spoken, d, true, Practice::kStandard);
  const std::string with_speech = from_dos_text(spoken.bytes());
  std::vector<std::string> lines;
  for (size_t at = 0; at < with_speech.size();) {
    const size_t end = with_speech.find('\n', at) + 1;
    lines.push_back(with_speech.substr(at, end - at));
    at = end;
  }
  std::string kept;
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    // A runway number set for turnvoc is followed by its times ten; the
    // intercept heading's setvar(a, ...) stands with and without speech.
    const bool runway_for_turnvoc = line.find("setvar(a,") != std::string::npos &&
                                    k + 1 < lines.size() &&
                                    lines[k + 1].find("a:= a * b") != std::string::npos;
    const bool speech = line.find("play ") != std::string::npos ||
                        line.find("turnvoc") != std::string::npos ||
                        line.find("setvar(t,") != std::string::npos ||
                        line.find("a:= a * b") != std::string::npos || runway_for_turnvoc;
    if (!speech) kept += line;
  }
  EXPECT_EQ(kept, from_dos_text(quiet.bytes()));
  for (const char* line :
       {"      setvar(t,8)\n", "      setvar(t,11)\n", "        setvar(t,12)\n",
        "      play \"appvoc\\estloc.voc\"\n", "      play \"appvoc\\estfac.voc\"\n",
        "      play \"appvoc\\approach.voc\"\n", "        play \"appvoc\\cleared.voc\"\n",
        "    play \"appvoc\\tower.voc\"\n"})
    EXPECT_NE(with_speech.find(line), std::string::npos) << line;
}

}  // namespace

}  // namespace norvane
