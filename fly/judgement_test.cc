#include "fly/judgement.h"

#include <gtest/gtest.h>

#include "fly/report.h"
#include "fly/written_adventure_test.h"
#include "testing/example_airport.h"
#include "text/text_format.h"

namespace norvane {

namespace {

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::vector<FlightResult> calm_flights(const Program& program, const AirportDescription& d) {
  FlightOptions options;
  options.wind_speeds = {0};
  return fly_all(program, d, options, default_flights(d, std::nullopt, std::nullopt, {0}));
}

// The example with its first runway's approach of each kind: an ILS or LOC
// approach that is never cleared is observed, with its kind; a VOR or NDB
// approach, cleared in its turn onto the final, is not.
TEST(JudgementTest, ApproachNeverClearedIsObservedForEveryLocalizerKind) {
  const struct {
    ApproachType type;
    const char* observed;  // empty for none
  } cases[] = {
      {kIls, "runway 9: no approach clearance is ever given for the ILS approach"},
      {kLoc, "runway 9: no approach clearance is ever given for the LOC approach"},
      {kVor, ""},
      {kNdb, ""},
  };
  for (const auto& c : cases) {
    AirportDescription d = loaded_example_airport();
    d.runways[0].type = c.type;
    const Program program = program_of(d);
    const std::vector<FlightResult> results = calm_flights(program, d);
    const Judgement judged = judge(program, d, results, {});
    bool seen = false;
    for (const std::string& o : observations(d, judged))
      seen = seen || o.find("no approach clearance") != std::string::npos;
    SCOPED_TRACE(approach_word(c.type));
    EXPECT_EQ(seen, *c.observed != '\0');
    if (*c.observed != '\0') {
      bool exact = false;
      for (const std::string& o : observations(d, judged))
        exact = exact || o.starts_with(c.observed);
      EXPECT_TRUE(exact);
    }
  }
}

// A cleared flight on runway 9 (true heading 87) of the example that joined
// 60 grid units out (8.3 NM) on heading 117, cleared for the approach and
// established before the landing clearance, both assignments heard.
FlightResult to_the_standard() {
  FlightResult r;
  r.setup = {0, 87, 200, 0};
  r.heard_clearance = r.on_final_at_clearance = r.heard_approach_clearance = true;
  r.cleared_runway = 9;
  r.joined_at = 60;
  r.intercept_heading = 117;
  r.altitudes = {3000, 2000};
  return r;
}

// Each rule of the standard by a flight that breaks it alone, in the order
// a flight is judged by them; the 20 degrees within 2 NM of the gate.
TEST(JudgementTest, TheStandardsRulesOneByOne) {
  const AirportDescription d = loaded_example_airport();
  using Edit = void (*)(FlightResult&);
  const struct {
    const char* what;
    Edit edit;
    std::optional<StandardRule> broken;
  } cases[] = {
      {"to the standard", [](FlightResult&) {}, std::nullopt},
      {"31 degrees", [](FlightResult& r) { r.intercept_heading = 118; },
       StandardRule::kSteepIntercept},
      {"31 degrees the other side", [](FlightResult& r) { r.intercept_heading = 56; },
       StandardRule::kSteepIntercept},
      {"25 degrees within 2 NM of the gate",
       [](FlightResult& r) {
         r.intercept_heading = 112;
         r.joined_at = 45;
       },
       StandardRule::kSteepIntercept},
      {"18 degrees, 6.2 NM out",
       [](FlightResult& r) {
         r.intercept_heading = 105;
         r.joined_at = 45;
       },
       StandardRule::kJoinedInsideGate},
      {"just 7 NM out", [](FlightResult& r) { r.joined_at = 7 * kGridUnitsPerMile + 0.01; },
       std::nullopt},
      {"no approach clearance", [](FlightResult& r) { r.heard_approach_clearance = false; },
       StandardRule::kNoApproachClearance},
      {"cleared before established", [](FlightResult& r) { r.on_final_at_clearance = false; },
       StandardRule::kClearedBeforeEstablished},
      {"second assignment missed", [](FlightResult& r) { r.altitudes = {3000}; },
       StandardRule::kMissedAltitude},
      {"not cleared at all",
       [](FlightResult& r) {
         r.outcome.ending = Ending::kPassedAirport;
         r.intercept_heading = 150;
       },
       std::nullopt},
  };
  for (const auto& c : cases) {
    FlightResult r = to_the_standard();
    c.edit(r);
    EXPECT_EQ(broken_rule(d, r), c.broken) << c.what;
  }
  // Judged by the standard, each breaking flight fails under its rule's one
  // cause; judged by the document practice, every cleared one passes.
  std::vector<FlightResult> results;
  for (const auto& c : cases) {
    results.push_back(to_the_standard());
    c.edit(results.back());
  }
  JudgeSettings standard;
  standard.practice = Practice::kStandard;
  standard.practice_given = true;
  const Judgement judged = judge(Program(), d, results, standard);
  EXPECT_EQ(judged.verdict.failed, 8u);
  EXPECT_EQ(judged.verdict.exit_status, 1);
  size_t caused = 0;
  for (const FailureCause& cause : judged.causes) caused += cause.flights.size();
  EXPECT_EQ(caused, 8u);
  EXPECT_EQ(judged.causes.size(), 6u);  // five rules and the flight that passed the airport
  const Judgement lenient = judge(Program(), d, results, {.practice_given = true});
  EXPECT_EQ(lenient.verdict.failed, 1u);
}

// The example's adventure with the standard's words in its turns onto the
// final, its hand-off and its landing clearance: the pilot flies it as
// before, the practice is taken from the text, and the turns of 43 to 47
// degrees fail every flight by the standard, one cause; the document
// practice, asked for, passes them all.
TEST(JudgementTest, AStandardTextIsJudgedByTheStandard) {
  const AirportDescription ord = loaded_example_airport();
  DosText written;
  write_adventure(written, ord, false);
  std::string text = from_dos_text(written.bytes());
  const std::pair<std::string, std::string> words[] = {
      {"turn to heading 130 until intercepting localizer.",
       "turn right heading 130, maintain 2000 until established on the localizer, cleared ILS "
       "runway 9 approach"},
      {"turn to heading 40 until intercepting localizer.",
       "turn left heading 40, maintain 2000 until established on the localizer, cleared ILS "
       "runway 9 approach"},
      {"Contact O'hare tower on 120.75", "Flight Simulator contact O'hare tower 120.75"},
      {"cleared to land runway 9", "runway 9, cleared to land"},
  };
  for (const auto& [from, to] : words)
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  ParseResult parsed = parse_script(text);
  ASSERT_TRUE(parsed.errors.empty());
  EXPECT_EQ(practice_of(parsed.program), Practice::kStandard);
  EXPECT_EQ(practice_of(program_of(ord)), Practice::kDocument);

  FlightOptions options;
  const std::vector<FlightResult> results =
      fly_all(parsed.program, ord, options, default_flights(ord, int16_t{87}, std::nullopt, {0}));
  for (const FlightResult& r : results) {
    EXPECT_TRUE(r.cleared()) << r.setup.from << ": " << outcome_text(r);
    EXPECT_TRUE(r.heard_approach_clearance);
  }
  const Judgement judged = judge(parsed.program, ord, results, {});
  EXPECT_EQ(judged.practice, Practice::kStandard);
  EXPECT_EQ(judged.verdict.failed, results.size());
  ASSERT_EQ(judged.causes.size(), 1u);
  EXPECT_EQ(judged.causes[0].rule, StandardRule::kSteepIntercept);
  const std::string report =
      report_text("ord.aaf", "ord.app", parsed.program, ord, options, results, judged, {});
  EXPECT_TRUE(has(report, "judged by the standard practice (as the text reads)")) << report;
  EXPECT_TRUE(
      has(report,
          "\nFailures by cause:\n  turn onto the final at more than 30 degrees (20 within 2 "
          "NM of the approach gate): 36 flights, runway 9 in calm\n"))
      << report;
  EXPECT_FALSE(has(report, "Observations against standard practice")) << report;
  EXPECT_FALSE(has(report, "By design")) << report;
  EXPECT_TRUE(
      has(report, "\nVerdict: FAIL, 36 of 36 flights not cleared to land by the standard\n"))
      << report;

  const Judgement document = judge(parsed.program, ord, results, {.practice_given = true});
  EXPECT_EQ(document.verdict.exit_status, 0);
  EXPECT_TRUE(
      has(report_text("ord.aaf", "ord.app", parsed.program, ord, options, results, document, {}),
          "judged by the document practice (--practice)"));
}

// Arrivals start above the higher assignment, so that an airport high
// above the sea (assignments of 9000 and 7500 ft) hears both as descents.
TEST(JudgementTest, ArrivalsStartAboveBothAssignments) {
  AirportDescription high = loaded_example_airport();
  high.altitudes[0].altitude = 9000;
  high.altitudes[1].altitude = 7500;
  FlightOptions options;
  EXPECT_EQ(start_altitude(high, options), 11000);
  const Program program = program_of(high);
  const Judgement judged = judge(program, high, calm_flights(program, high), {});
  EXPECT_EQ(judged.verdict.exit_status, 0);
  EXPECT_TRUE(judged.flight_anomalies.empty());
}

// The adventure norvane writes by the standard, at the example, at a
// unicom and where a runway's true heading lies 20 degrees off its number,
// in calm and in the default wind: every flight passes the standard, the
// practice read from the text, with no observation; at the unicom each
// lands on the advisory frequency, without a clearance.
TEST(JudgementTest, TheStandardAdventurePassesTheStandard) {
  AirportDescription unicom = loaded_example_airport();
  unicom.has_tower = 0;
  AirportDescription off = loaded_example_airport();
  off.runways[0].true_heading = 70;
  const struct {
    const char* name;
    AirportDescription airport;
  } cases[] = {{"the example", loaded_example_airport()}, {"a unicom", unicom}, {"20 off", off}};
  for (const auto& [name, d] : cases) {
    SCOPED_TRACE(name);
    DosText out;
    write_adventure(out, d, false, Practice::kStandard);
    const ParseResult parsed = parse_script(from_dos_text(out.bytes()));
    ASSERT_TRUE(parsed.errors.empty());
    FlightOptions options;
    options.advisory_landing = true;
    const std::vector<FlightResult> results =
        fly_all(parsed.program, d, options,
                default_flights(d, std::nullopt, std::nullopt, options.wind_speeds));
    const Judgement judged = judge(parsed.program, d, results, {});
    EXPECT_EQ(judged.practice, Practice::kStandard);
    EXPECT_EQ(judged.verdict.exit_status, 0) << cause_text(d, judged, results, judged.causes[0]);
    EXPECT_TRUE(observations(d, judged).empty());
    for (const FlightResult& r : results) EXPECT_EQ(r.heard_clearance, d.has_tower != 0);
  }
  // Without the advisory landing a unicom's flights end held, uncleared.
  DosText out;
  write_adventure(out, unicom, false, Practice::kStandard);
  const ParseResult parsed = parse_script(from_dos_text(out.bytes()));
  const FlightResult held = fly(parsed.program, unicom, FlightOptions(), {0, 87, 0, 0});
  EXPECT_EQ(held.outcome.ending, Ending::kHeld);
}

}  // namespace

}  // namespace norvane
