/*
 * Pins the wording and the counts of the flight report, and of the transcript, causes,
 * observations and anomalies that go with it. Some tests build flight results by hand, so that a
 * number in an expected sentence can be traced back to a field. Others write an adventure from an
 * airport description, parse it, fly it and judge what came out. Report text is made from results
 * only after they have passed through the judgement, so a change in grouping or counting shows up
 * here as readily as a change of wording.
 */
#include "fly/report.h"

#include <gtest/gtest.h>

#include "fly/anomalies.h"
#include "fly/picture.h"
#include "fly/written_adventure_test.h"
#include "generator/adventure.h"
#include "testing/example_airport.h"
#include "text/text_format.h"

namespace norvane {

namespace {

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The search resumes one character after the start of the last match, so overlapping matches count
// too: "aa" is found twice in "aaa". The strings counted in these tests cannot overlap themselves,
// so there it makes no difference.
size_t count_of(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Starting the backward search at the last character but one steps over the line break that ends
// the text. When there is no earlier break, rfind gives npos, npos + 1 wraps to 0, and the whole
// text is returned.
std::string last_line(const std::string& text) {
  return text.substr(text.rfind("\n", text.size() - 2) + 1);
}

// The report of the flights as the run makes it, from their judgement.
std::string report(const Program& program, const AirportDescription& d,
                   const std::vector<FlightResult>& results, const ReportSettings& settings = {},
                   const FlightOptions& options = {}, const JudgeSettings& judged = {}) {
  // The judge settings reach the judgement only and the report settings the text only, so a test
  // can make the run strict without asking for more sections, or the other way round.
  return report_text("ord.aaf", "ord.app", program, d, options, results,
                     judge(program, d, results, judged), settings);
}

// The runway lines of the report, one for each group.
std::string runway_lines(const AirportDescription& d, const std::vector<FlightResult>& results) {
  // An empty program is enough here, since the lines picked out below are made from the flights
  // and the description.
  const std::string text = report(Program(), d, results);
  std::string lines;
  // Looking for the line break in front of "runway " keeps out the same word inside a sentence.
  // With that break at 10 and the next one at 30, the copy takes 20 characters from 11 on, which
  // includes the closing break. That closing break also opens the next line, so the search may go
  // on from at + 1 without missing a neighbour.
  for (size_t at = text.find("\nrunway "); at != std::string::npos;
       at = text.find("\nrunway ", at + 1))
    lines += text.substr(at + 1, text.find('\n', at + 1) - at);
  return lines;
}

// The outcome stays at its default, which counts as cleared and has no failure sentence. The
// altitudes are added in the order given, and the report repeats that order: {3000, 2000} becomes
// "descend to 3000 ft, then 2000 ft".
FlightResult cleared(FlightSetup setup, std::vector<int32_t> altitudes) {
  FlightResult r;
  r.setup = setup;
  r.heard_clearance = r.on_final_at_clearance = true;
  // Fixed at 9 whatever the setup says; a test that flies another runway has to overwrite it.
  r.cleared_runway = 9;
  r.clearance_time = 1507;
  // 14.25 lies exactly between two tenths and is held exactly in binary, so with one decimal it is
  // printed as the even neighbour, 14.2. The offset 4.04 becomes 4.0.
  r.clearance_distance = 14.25;
  r.clearance_offset = 4.04;
  for (int32_t feet : altitudes) r.altitudes.add(feet);
  return r;
}

// The numbers here reappear in the expected sentences. A fix of -1 stands for a circle that
// belongs to no numbered fix; the sentence then speaks of "the point" instead of "the fix".
Outcome held_at_circle(const char* label, int fix) {
  Outcome o;
  o.ending = Ending::kHeld;
  o.hold = Hold::kCircle;
  o.label = label;
  o.fix = fix;
  o.north = 21170;
  o.east = 39986;
  o.radius = 3;
  o.line = 120;
  return o;
}

// Every way a flight ends, from its value: the flight line's sentence and
// the clause the wind limits and the causes say of such arrivals.
TEST(ReportTest, OutcomesIntoSentences) {
  Outcome tuned;
  tuned.ending = Ending::kHeld;
  tuned.hold = Hold::kFrequency;
  tuned.label = "9final";
  // Held in hundredths, so 12075 is printed as 120.75.
  tuned.frequency = 12075;
  tuned.owner = FrequencyOwner::kTower;
  tuned.line = 71;
  // No kind of hold is set, so there is no condition to name: the sentence ends at the time limit,
  // and the clause can only repeat where the flight was held.
  Outcome timed;
  timed.ending = Ending::kHeld;
  timed.label = "holding";
  // The outcome carries only the runway that was announced. The one the flight was cleared for
  // belongs to the flight result and is filled in by the loop below.
  Outcome wrong;
  wrong.ending = Ending::kWrongRunway;
  wrong.label = "9final";
  wrong.expected_runway = 9;
  Outcome stopped;
  stopped.ending = Ending::kStopped;
  stopped.line = 3;
  stopped.error = "return without gosub";
  // An outcome with nothing but its ending shows what is said when there is no label to name: a
  // held flight is then "still running at the time limit".
  auto ending = [](Ending e) {
    Outcome o;
    o.ending = e;
    return o;
  };
  // The sentence stands alone for one flight. The clause has no subject, since it follows words
  // such as "arrivals from 010", and so its verb is in the plural.
  struct Case {
    Outcome outcome;
    const char* sentence;
    const char* clause;
  };
  // The circles that belong to no fix differ only in their label, and the clause is chosen by it:
  // "approach" gives the approach ring, "Begin" the contact ring, and "ring", a label with no
  // wording of its own, falls back to the coordinates and the script line.
  const Case cases[] = {
      {held_at_circle("3fix", 3),
       "held at 3fix until the time limit, never within 3 distance units of the fix at grid "
       "north 21170, east 39986 (line 120)",
       "never reach fix 3"},
      {held_at_circle("approach", -1),
       "held at approach until the time limit, never within 3 distance units of the point at "
       "grid north 21170, east 39986 (line 120)",
       "never reach the approach ring"},
      {held_at_circle("Begin", -1),
       "held at Begin until the time limit, never within 3 distance units of the point at grid "
       "north 21170, east 39986 (line 120)",
       "never reach the contact ring"},
      {held_at_circle("ring", -1),
       "held at ring until the time limit, never within 3 distance units of the point at grid "
       "north 21170, east 39986 (line 120)",
       "never come within 3 distance units of grid north 21170, east 39986 (line 120)"},
      {tuned,
       "held at 9final until the time limit, never tuned to 120.75, the tower's frequency "
       "(line 71)",
       "never tune 120.75, the tower's frequency (line 71)"},
      {timed, "held at holding until the time limit", "are held at holding until the time limit"},
      {ending(Ending::kHeld), "still running at the time limit",
       "keep the adventure running until the time limit"},
      {ending(Ending::kNeverJoined),
       "cleared to land runway 9 after 25 min 7 s but never joined its final before the time "
       "limit",
       "never join the final"},
      {ending(Ending::kPassedAirport),
       "cleared to land runway 9 after 25 min 7 s but passed the airport without joining its "
       "final",
       "pass the airport without joining the final"},
      {wrong, "cleared to land runway 27 after 25 min 7 s, but was told to expect runway 9",
       "are cleared for another runway than runway 9, which they were told to expect"},
      {ending(Ending::kNoRunway),
       "cleared to land runway 9 after 25 min 7 s, but was never told which runway to expect",
       "are cleared to land before being told which runway to expect"},
      {stopped, "the adventure stopped on line 3: return without gosub",
       "stop the adventure on line 3: return without gosub"},
      {ending(Ending::kReachedEnd),
       "the adventure reached its end marker without a landing clearance",
       "reach the adventure's end marker without a landing clearance"},
  };
  for (const Case& c : cases) {
    FlightResult r;
    r.outcome = c.outcome;
    // Only the wrong-runway case needs a clearance that differs from the expected 9. The time of
    // 1507 s is 25 times 60 plus 7, hence "25 min 7 s".
    r.cleared_runway = c.outcome.ending == Ending::kWrongRunway ? 27 : 9;
    r.clearance_time = 1507;
    EXPECT_EQ(outcome_text(r), c.sentence);
    EXPECT_EQ(failure_clause(c.outcome), c.clause);
  }
  // A cleared flight must give an empty sentence, not some neutral wording.
  FlightResult fine = cleared({0, 87, 0}, {3000});
  EXPECT_EQ(outcome_text(fine), "");
}

// The default report: a header, a line per runway, the verdict last; each
// flight's line only with --flights, the assumptions only with
// --assumptions.
TEST(ReportTest, CompactByDefaultFlightsAndAssumptionsOnRequest) {
  AirportDescription ord = loaded_example_airport();
  ParseResult parsed = parse_script("x:\n  print \"Good morning\"\n  goto x\nEOF\n");
  FlightResult good = cleared({0, 87, 0}, {3000, 2000});
  FlightResult bad;
  bad.setup = {0, 87, 10};
  bad.outcome = held_at_circle("3fix", 3);
  // This is a script line; the report looks up the message there and quotes it as ord.aaf:2.
  bad.not_understood = {2};
  // The first number of a setup is the runway's place in the description, counted from 0, so 1 is
  // runway 27 here. The others are the wind direction and the direction the flight arrives from.
  FlightResult other = cleared({1, 267, 0}, {3000, 2000});
  other.cleared_runway = 27;
  const std::vector<FlightResult> results = {good, bad, other};

  std::string text = report(parsed.program, ord, results);
  EXPECT_EQ(text.substr(0, text.find('\n') + 1),
            "Adventure ord.aaf, airport O'hare (ord.app): 3 flights flown, judged by the document "
            "practice (as the text reads); --flights shows each, --assumptions what they "
            "assume\n");
  // Matching both lines as one string also checks their order and that nothing stands between
  // them. Runway 9 has the good flight from 000 and the failed one from 010, hence 1 of 2.
  EXPECT_TRUE(has(text,
                  "\nrunway 9: 1 of 2 cleared; in calm, arrivals from 010 never reach fix 3\n"
                  "runway 27: 1 of 1 cleared; every flight cleared in calm\n"));
  EXPECT_TRUE(has(text,
                  "\nFailures by cause:\n  never reach the fix they are vectored to: 1 flight, "
                  "runway 9 in calm\n"));
  EXPECT_TRUE(has(text, "ord.aaf:2: \"Good morning\""));
  // Directions in the flight lines are padded to three places, so 10 has two blanks before it.
  // With a single blank this check would pass even if the line were there.
  EXPECT_FALSE(has(text, "from  10 degrees"));
  EXPECT_FALSE(has(text, "Assumptions"));
  EXPECT_TRUE(has(text, "\nWarnings: none\n"));
  EXPECT_EQ(last_line(text), "Verdict: FAIL, 1 of 3 flights not cleared to land\n");

  ReportSettings all;
  all.flights = all.assumptions = true;
  // Two warnings under strict give the verdict a second reason beside the failed flight, as the
  // last check on this text shows.
  std::string full = report(parsed.program, ord, results, all, {}, {.warnings = 2, .strict = true});
  EXPECT_TRUE(has(full, "\nAssumptions:\n  practice: judged by the document practice"));
  EXPECT_TRUE(has(full, "\n  scale: 6 grid units per distance unit\n"));
  // The example's higher assignment is 3000 feet, and 2000 above it makes 5000.
  EXPECT_TRUE(has(full, "at 5000 feet (2000 above the higher altitude assignment"));
  EXPECT_TRUE(has(full, "reaction delay: 3 s"));
  EXPECT_TRUE(has(full,
                  "Runway 9 (true heading 87), wind direction 087 degrees: 1 of 2 cleared, 1 "
                  "not\n"));
  EXPECT_TRUE(has(full,
                  "  from   0 degrees: cleared to land runway 9 after 25 min 7 s, 14.2 "
                  "distance units from the airport and 4.0 off the centreline; heard "
                  "descend to 3000 ft, then 2000 ft\n"));
  EXPECT_TRUE(has(full,
                  "  from  10 degrees: NOT cleared: held at 3fix until the time limit, "
                  "never within 3 distance units of the fix at grid north 21170, east "
                  "39986 (line 120); heard no altitude assignment\n"));
  EXPECT_TRUE(has(full,
                  "Runway 27 (true heading 267), wind direction 267 degrees: 1 of 1 cleared, 0 "
                  "not\n"));
  EXPECT_TRUE(has(full,
                  "\nWarnings: 2, listed on standard error; --strict counts them as a "
                  "failure\n"));
  EXPECT_EQ(last_line(full),
            "Verdict: FAIL, 1 of 3 flights not cleared to land and 2 warnings under --strict\n");

  // With a single flight the verdict speaks of "the flight" and leaves out the counts.
  std::string one = report(parsed.program, ord, {cleared({0, 87, 0}, {3000, 2000})});
  EXPECT_EQ(last_line(one), "Verdict: pass, the flight cleared to land\n");
}

// The example as norvane writes it, every flight of the default check
// cleared, and a 30-runway airport, in the default winds and in a wind that
// carries arrivals off many fixes: each report, wrapped, fits a screen of
// 80 columns, names no anomaly every flight shares, and ends in the verdict.
TEST(ReportTest, ExampleAndThirtyRunwaysFitAScreen) {
  struct Case {
    AirportDescription description;
    std::vector<double> wind_speeds;
    // An upper bound, not the exact length, so small changes of wording do not break the test.
    size_t most_lines;
    const char* verdict;
  };
  // The first two cases are expected to clear every flight. The strong winds of the last one make
  // arrivals fail, and the runway lines and causes that follow need more room, hence 200 lines
  // instead of 40.
  const Case cases[] = {
      {loaded_example_airport(), {0, kDefaultWindSpeed}, 40, "Verdict: pass, all "},
      {thirty_runways(), {0, kDefaultWindSpeed}, 40, "Verdict: pass, all "},
      {thirty_runways(), {0, 60, 120}, 200, "Verdict: FAIL, "}};
  for (const Case& c : cases) {
    Program program = program_of(c.description);
    FlightOptions options;
    options.wind_speeds = c.wind_speeds;
    // The same wind speeds go into the options and into the list of flights, so that what the
    // report says of the run agrees with what was flown.
    std::vector<FlightResult> results =
        fly_all(program, c.description, options,
                default_flights(c.description, std::nullopt, std::nullopt, options.wind_speeds));
    // The report itself comes in unbroken lines; wrapping is a separate last step. The flight
    // count further down works on the unwrapped text, where each flight has one line.
    std::string text = wrapped(report(program, c.description, results, {}, options));
    SCOPED_TRACE(text);
    EXPECT_LE(count_of(text, "\n"), c.most_lines);
    // The walk needs a text that ends in a line break: the last end + 1 is then text.size(), and
    // the loop stops. The limit of 79 leaves the last of the 80 columns free.
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
      end = text.find('\n', at);
      EXPECT_LE(end - at, 79u) << text.substr(at, end - at);
    }
    EXPECT_FALSE(has(text, "note:"));
    EXPECT_FALSE(has(text, "Anomalies"));
    EXPECT_TRUE(last_line(text).starts_with(c.verdict));
    std::string flights = report(program, c.description, results, {.flights = true}, options);
    // The leading break and two blanks match only the start of a flight line, so "from" within a
    // sentence is not counted and the number must equal that of the flights.
    EXPECT_EQ(count_of(flights, "\n  from "), results.size());
  }
}

// Each line broken at blanks within 79 columns, the lines after the first
// indented two more; a word longer than a line stands alone.
TEST(ReportTest, WrapsAt79ColumnsWithAHangingIndent) {
  // The first line would be 2 + 40 + 1 + 40 columns, 83 in all, so it has to break between the
  // long words. The rest is indented by the line's own 2 blanks and 2 more.
  const std::string words = "  " + std::string(40, 'a') + " " + std::string(40, 'b') + " c";
  EXPECT_EQ(wrapped(words + "\nshort\n"),
            "  " + std::string(40, 'a') + "\n    " + std::string(40, 'b') + " c\nshort\n");
  const std::string long_word(100, 'x');
  // The long word is neither cut nor moved. What follows it goes to a new line, indented 2 because
  // the first line had no indent.
  EXPECT_EQ(wrapped(long_word + " y\n"), long_word + "\n  y\n");
  // A line of exactly 79 columns still fits; the limit is inclusive.
  EXPECT_EQ(wrapped(std::string(79, 'z') + "\n"), std::string(79, 'z') + "\n");
}

// A runway whose number says another direction than its heading: the
// adventure turns arrivals onto its final by the number, so some overshoot
// it, and the report names that as the cause.
TEST(ReportTest, RunwayNumberAgainstItsHeadingIsTheCause) {
  AirportDescription d = airport_with_headings({87, 267});
  d.runways[0].number = 7;  // means 070, 17 degrees off
  Program program = program_of(d);
  FlightOptions options;
  // In calm no drift can push an arrival past the final, which leaves the runway number as the
  // reason for the overshoot.
  options.wind_speeds = {0};
  std::vector<FlightResult> results =
      fly_all(program, d, options, default_flights(d, std::nullopt, std::nullopt, {0}));
  const Judgement judged = judge(program, d, results, {});
  // Has to stop the test when it fails, since the first cause is read right after it.
  ASSERT_FALSE(judged.causes.empty());
  const std::string cause = cause_text(d, judged, results, judged.causes[0]);
  EXPECT_TRUE(cause.starts_with(
      "runway 7's number means 070 degrees but its heading is 87; the adventure's intercept "
      "headings follow the number, so arrivals from "))
      << cause;
  EXPECT_TRUE(cause.find(" overshoot its final (") != std::string::npos) << cause;
  EXPECT_GT(judged.causes[0].flights.size(), 0u);
  // A heading below north is said from 1 to 360.
  d.runways[0].true_heading = -3;
  // The judgement is not made again: cause_text takes number and heading from the description as
  // it stands now. Number 2 means 020, and -3 plus 360 is said as 357.
  d.runways[0].number = 2;
  EXPECT_TRUE(cause_text(d, judged, results, judged.causes[0])
                  .starts_with("runway 2's number means 020 degrees but its heading is 357;"));

  auto runway = [](int16_t number, int16_t heading) {
    return RunwayEntry{.number = number, .true_heading = heading, .type = kIls};
  };
  // The number times ten is compared with the heading the short way round: 270 against 270, 260
  // and 259 is 0, 10 and 11 degrees apart, 360 against 5 is 5, and 0 against 355 is 5 as well.
  const RunwayEntry agreeing = runway(27, 270), off_by_ten = runway(27, 260),
                    off_by_eleven = runway(27, 259), through_north = runway(36, 5),
                    zero = runway(0, 355);
  EXPECT_FALSE(number_disagreement(agreeing));
  EXPECT_FALSE(number_disagreement(off_by_ten));
  // Ten degrees is still agreement; from 11 on, the difference itself is returned. Without the
  // turn through north, 36 against 5 would wrongly come out as 355 degrees.
  EXPECT_EQ(number_disagreement(off_by_eleven), 11);
  EXPECT_FALSE(number_disagreement(through_north));
  EXPECT_FALSE(number_disagreement(zero));
}

// The observations of the example, each once for the runways it holds
// for; a text that turns onto the final at 30 degrees, clears the approach
// and gives no landing clearance early has none of the first, second and
// fourth.
TEST(ReportTest, ObservationsOncePerRunway) {
  AirportDescription ord = loaded_example_airport();
  Program program = program_of(ord);
  FlightOptions options;
  options.wind_speeds = {0};
  std::vector<FlightResult> results =
      fly_all(program, ord, options, default_flights(ord, std::nullopt, std::nullopt, {0}));
  const Judgement judged = judge(program, ord, results, {});
  const std::vector<std::string> seen = observations(ord, judged);
  // The entries are read by their place below, so a wrong count has to end the test here.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0],
            "every runway: the turn onto the final meets it at 43 to 47 degrees; FAA JO 7110.65 "
            "and ICAO Doc 8168 allow at most 30");
  // The distances come out of the simulated flights, so only the fixed opening and the unit are
  // compared, not the numbers.
  EXPECT_TRUE(seen[1].starts_with("every runway: the final is joined ")) << seen[1];
  EXPECT_TRUE(seen[1].find(" NM at 256 m a grid unit)") != std::string::npos) << seen[1];
  // An observation that does not hold everywhere names its runway where the others say "every
  // runway".
  EXPECT_EQ(seen[2],
            "runway 9: no approach clearance is ever given for the ILS approach; the pilot is "
            "only told to turn until intercepting the localizer");
  // What every adventure of the document practice does, said once.
  const std::vector<std::string> design = design_observations(ord, judged);
  // These come from a function of their own, so that what belongs to the design of the adventure
  // is not mixed with what is particular to this airport.
  ASSERT_EQ(design.size(), 2u);
  EXPECT_EQ(design[0],
            "the landing clearance is given before the final is joined (72 of 72 clearances); a "
            "controller clears a landing once the aircraft is established on the final");
  EXPECT_TRUE(design[1].starts_with(
      "arrivals that turn inside the second assignment's ring never hear it: "))
      << design[1];
  EXPECT_TRUE(judged.flight_anomalies.empty());

  // Fix 1 of runway 9 as a controller would say it, the landing cleared
  // on the final; runway 9 alone flown.
  Program better = parse_script(
                       "1fix:\n"
                       "  if cylinder(21022,39915,0,2)\n"
                       "    print \"Flight Simulator turn to heading 117.  Cleared for ILS "
                       "approach.\"\n"
                       "    goto 9final\n"
                       "  endif\n"
                       "  goto 1fix\n"
                       "9final:\n  goto 9final\nEOF\n")
                       .program;
  // The script turns the flight to 117, which is 30 degrees from the runway's heading of 87 and
  // just within the allowed angle. Its message also clears the approach, so only the joining
  // distance is left to observe.
  FlightResult on_final = cleared({0, 87, 0}, {3000});
  // In grid units: 90 times 256 m is 23040 m, and divided by 1852 m that is 12.4 NM. With a single
  // flight the nearest and the farthest distance are the same.
  on_final.joined_at = 90;
  const std::vector<std::string> none = observations(ord, judge(better, ord, {on_final}, {}));
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0],
            "runway 9: the final is joined 90 to 90 grid units from the airport (12.4 to 12.4 NM "
            "at 256 m a grid unit)");
  // 30 times 256 m is 7680 m, or 4.1 NM. That is under 5 NM, so the sentence gains its second
  // half.
  on_final.joined_at = 30;
  EXPECT_EQ(observations(ord, judge(better, ord, {on_final}, {}))[0],
            "runway 9: the final is joined 30 to 30 grid units from the airport (4.1 to 4.1 NM "
            "at 256 m a grid unit); runway 9 within 5 NM, inside the approach gate, which lies "
            "at least 5 NM out");
}

// What the description asks that no flight can do, and a message naming a
// frequency the description does not give, among the anomalies.
TEST(ReportTest, DescriptionAndFrequencyAnomalies) {
  struct Case {
    void (*edit)(AirportDescription&);
    const char* what;
  };
  // Each edit spoils one value only, so exactly one anomaly may come back. 117.99 lies one
  // hundredth below the lowest frequency, and the negative one checks that the sign survives the
  // printing.
  const Case cases[] = {
      {[](AirportDescription& d) { d.altitudes[1].altitude = 4000; },
       "the second altitude assignment, 4000 ft within 15 distance units, is above the first, "
       "3000 ft within 32: arrivals are told to climb on their way in; give the second a lower "
       "altitude"},
      {[](AirportDescription& d) { d.tower_frequency = 999.99; },
       "the tower frequency 999.99 is outside 118.00 to 136.99, the frequencies a COM radio "
       "tunes; no aircraft can be tuned to it"},
      {[](AirportDescription& d) { d.approach_frequency = -5; },
       "the approach frequency -5.00 is outside 118.00 to 136.99, the frequencies a COM radio "
       "tunes; no aircraft can be tuned to it"},
      {[](AirportDescription& d) { d.approach_frequency = 117.99; },
       "the approach frequency 117.99 is outside 118.00 to 136.99, the frequencies a COM radio "
       "tunes; no aircraft can be tuned to it"},
  };
  for (const Case& c : cases) {
    // A fresh description for each case keeps one edit from adding to the next.
    AirportDescription d = loaded_example_airport();
    c.edit(d);
    std::vector<std::string> found = description_anomalies(d);
    ASSERT_EQ(found.size(), 1u) << c.what;
    EXPECT_EQ(found[0], c.what);
    // The adventure norvane writes from it still parses, so that the
    // anomaly is told rather than a line refused.
    const ParseResult written = written_adventure(d);
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(written.errors.empty()) << c.what << ": " << written.errors.front().what;
  }
  // A tower the radio cannot tune: the flights are not cleared, for want
  // of that frequency.
  AirportDescription far = loaded_example_airport();
  far.tower_frequency = 999.99;
  FlightOptions options;
  // Without a frequency it can tune, this flight can end only at the time limit, so the limit also
  // decides how long the test flies.
  options.time_limit = 3600;
  FlightResult r = fly(program_of(far), far, options, {0, 87, 300});
  EXPECT_FALSE(r.cleared());
  EXPECT_EQ(r.outcome.ending, Ending::kHeld);
  EXPECT_EQ(r.outcome.hold, Hold::kFrequency);
  const std::string clause = failure_clause(r.outcome);
  // The line number depends on how the adventure is written, so the text on either side of it is
  // checked instead.
  EXPECT_TRUE(clause.starts_with("never tune 999.99, the tower's frequency (line ")) << clause;
  EXPECT_TRUE(clause.ends_with("), a frequency no COM radio tunes")) << clause;

  AirportDescription edge = loaded_example_airport();
  // Both bounds belong to the band: an airport that uses exactly 118.00 and 136.99 has no anomaly.
  edge.approach_frequency = 118.00;
  edge.tower_frequency = 136.99;
  EXPECT_TRUE(description_anomalies(edge).empty());

  // The tower's hand-off names 118.03 where the description gives 118.30.
  AirportDescription kestrel = loaded_example_airport();
  kestrel.airport_name = "Kestrel";
  kestrel.tower_frequency = 118.30;
  DosText out;
  write_adventure(out, kestrel, false);
  // The adventure is written as DOS text and has to be turned back before it can be searched and
  // parsed.
  std::string text = from_dos_text(out.bytes());
  // Old and new text are both 15 characters long, and the new one does not contain the old, so
  // searching again from the same place moves on and the loop ends.
  for (size_t at = text.find("tower on 118.30"); at != std::string::npos;
       at = text.find("tower on 118.30", at))
    text.replace(at, 15, "tower on 118.03");
  ParseResult parsed = parse_script(text);
  ASSERT_TRUE(parsed.errors.empty());
  // No flight is given: this anomaly comes from comparing the messages of the script with the
  // description alone.
  std::vector<std::string> anomalies =
      anomalies_text("k.aaf", "k.app", kestrel, {}, judge(parsed.program, kestrel, {}, {}));
  // Several messages name the wrong frequency, yet they make one anomaly that lists their lines.
  ASSERT_EQ(anomalies.size(), 1u);
  EXPECT_TRUE(anomalies[0].starts_with("k.aaf:")) << anomalies[0];
  EXPECT_TRUE(anomalies[0].find(": the messages at lines ") != std::string::npos) << anomalies[0];
  EXPECT_TRUE(anomalies[0].ends_with(
      " tell the pilot to contact the tower on 118.03, but the description gives the tower "
      "frequency 118.30"))
      << anomalies[0];
}

// Each runway's wind limit: the strongest wind at which every flight was
// cleared, and at the first speed that failed, which arrivals did what, in
// runs of neighbouring directions, a run through north in one piece.
TEST(ReportTest, WindLimitsPerRunway) {
  AirportDescription ord = loaded_example_airport();
  // One arrival direction and the way its flight ends.
  struct Miss {
    int16_t from;
    Outcome outcome;
  };
  auto fix = [](int n) { return held_at_circle("fix", n); };
  Outcome joined;
  joined.ending = Ending::kNeverJoined;
  Outcome ended;
  ended.ending = Ending::kReachedEnd;
  // One runway's arrivals every 10 degrees in each wind speed; the misses
  // fail from `failing_from` on.
  auto flights = [](int runway, const std::vector<double>& speeds, double failing_from,
                    const std::vector<Miss>& misses) {
    std::vector<FlightResult> results;
    for (double speed : speeds)
      for (int16_t from = 0; from < 360; from = static_cast<int16_t>(from + 10)) {
        // Only the setup is filled in. A default outcome counts as cleared, so whatever is not
        // listed as a miss adds to the cleared flights.
        FlightResult r;
        // Both choices are spelled as int16_t so that the one picked keeps that type; plain
        // numbers would make it an int, which braces refuse to narrow.
        r.setup = {runway, runway == 0 ? int16_t{87} : int16_t{267}, from, speed};
        for (const Miss& m : misses)
          if (m.from == from && speed >= failing_from) r.outcome = m.outcome;
        results.push_back(r);
      }
    return results;
  };
  // A failing_from of 99 lies above all the speeds used here, so nothing fails.
  struct Case {
    std::vector<double> speeds;
    double failing_from;
    std::vector<Miss> misses;
    const char* line;
  };
  std::vector<Miss> twelve;
  // Nine arrivals, from 050 to 130, that miss fix 12. In the first case they fail at 25 and at 30,
  // which is 18 of the 144 flights and leaves 126 cleared.
  for (int16_t from = 50; from <= 130; from = static_cast<int16_t>(from + 10))
    twelve.push_back({from, fix(12)});
  // In the last case 340, 350 and 000 form one run through north, while 220 stands apart because
  // 210 is cleared and 230 ends in another way. Its six misses leave 66 of 72. The line describes
  // only the first speed that failed, so the first case says nothing of 30.
  const Case cases[] = {
      {{0, 20, 25, 30},
       25,
       twelve,
       "runway 27: 126 of 144 cleared; every flight cleared in winds up to 20; at 25, arrivals "
       "from 050 to 130 never reach fix 12\n"},
      {{0, 15}, 99, {}, "runway 27: 72 of 72 cleared; every flight cleared in winds up to 15\n"},
      {{0}, 99, {}, "runway 27: 36 of 36 cleared; every flight cleared in calm\n"},
      {{0, 40},
       40,
       {{340, fix(7)}, {350, fix(7)}, {0, fix(7)}, {200, joined}, {220, fix(7)}, {230, ended}},
       "runway 27: 66 of 72 cleared; every flight cleared in calm; at 40, arrivals from 220 and "
       "from 340 to 000 never reach fix 7; arrivals from 200 never join the final; arrivals from "
       "230 reach the "
       "adventure's end marker without a landing clearance\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(runway_lines(ord, flights(1, c.speeds, c.failing_from, c.misses)), c.line);

  // Failing in calm; every arrival, one line per runway in their order.
  std::vector<Miss> all;
  for (int16_t from = 0; from < 360; from = static_cast<int16_t>(from + 10))
    all.push_back({from, joined});
  // Failing from 0 on, this runway has no speed at which all were cleared, so its line opens with
  // what happened in calm.
  std::vector<FlightResult> both = flights(0, {0, 15}, 0, all);
  std::vector<FlightResult> other = flights(1, {0, 15}, 99, {});
  both.insert(both.end(), other.begin(), other.end());
  EXPECT_EQ(runway_lines(ord, both),
            "runway 9: 0 of 72 cleared; in calm, arrivals from every direction never join the "
            "final\n"
            "runway 27: 72 of 72 cleared; every flight cleared in winds up to 15\n");

  // One arrival flown, as --from gives.
  FlightResult calm;
  calm.setup = {0, 87, 200, 0};
  FlightResult windy;
  windy.setup = {0, 87, 200, 30};
  windy.outcome = fix(3);
  // With one direction flown, "every flight" covers just that one, and the miss is given as a
  // single direction, not as "every direction".
  EXPECT_EQ(runway_lines(ord, {calm, windy}),
            "runway 9: 1 of 2 cleared; every flight cleared in calm; at 30, arrivals from 200 "
            "never reach fix 3\n");
}

// One grouping for the report's runway lines, the wind limits and the
// picture's maps: flights of one runway under two wind directions are two
// groups, the speeds within each apart, each flight counted once.
TEST(ReportTest, OneGroupingForReportLimitsAndPicture) {
  AirportDescription ord = loaded_example_airport();
  ParseResult parsed = parse_script("x:\n  goto x\nEOF\n");
  FlightOptions options;
  FlightResult missed;
  missed.setup = {0, 100, 10, 15};
  missed.outcome = held_at_circle("3fix", 3);
  // The two wind directions are mixed on purpose: places 0, 2 and 5 have 087, places 1, 3 and 4
  // have 100. Grouping has to sort them apart and still keep the order of the list within each
  // group.
  const std::vector<FlightResult> results = {cleared({0, 87, 0, 0}, {}),
                                             cleared({0, 100, 0, 0}, {}),
                                             cleared({0, 87, 10, 0}, {}),
                                             cleared({0, 100, 0, 15}, {}),
                                             missed,
                                             cleared({0, 87, 0, 15}, {})};
  const Judgement judged = judge(parsed.program, ord, results, {});
  const std::vector<FlightGroup>& groups = judged.groups;
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].wind, 87);
  EXPECT_EQ(groups[0].flights, (std::vector<size_t>{0, 2, 5}));
  ASSERT_EQ(groups[1].speeds.size(), 2u);
  // The second speed of this group is 15, flown by places 3 and 4. Place 4 is the miss, so the
  // group has 2 cleared of 3 and the whole list 5 of 6.
  EXPECT_EQ(groups[1].speeds[1].flights, (std::vector<size_t>{3, 4}));
  EXPECT_EQ(groups[1].cleared, 2u);
  EXPECT_EQ(judged.passed_count, 5u);
  // The first speed that failed is a speed, not its place in the list.
  EXPECT_EQ(judged.limits[1].first_failed, 15);

  std::string text = report(parsed.program, ord, results);
  // The wind direction is added in parentheses because runway 9 has two groups here; otherwise the
  // two lines could not be told apart.
  EXPECT_TRUE(has(text,
                  "runway 9 (wind direction 087): 3 of 3 cleared; every flight cleared in winds "
                  "up to 15\n"
                  "runway 9 (wind direction 100): 2 of 3 cleared; every flight cleared in calm; "
                  "at 15, arrivals from 010 never reach fix 3\n"));
  std::string svg = picture_svg("t", parsed.program, ord, options, results, judged);
  // The angle brackets tie the match to the whole text of an element, so 13 of 3 would not pass
  // for 3 of 3.
  EXPECT_TRUE(has(svg, ">3 of 3 cleared<"));
  EXPECT_TRUE(has(svg, ">2 of 3 cleared<"));
  EXPECT_TRUE(has(svg, "6 flights, 5 cleared to land, 1 not"));
}

TEST(ReportTest, TranscriptShowsTimesLinesAndClips) {
  AirportDescription ord = loaded_example_airport();
  FlightResult r;
  r.setup = {0, 87, 0};
  // Each entry holds the time in seconds, whether it is a clip, the text, the script line and
  // whether it was understood, then heading and course where they are given. 200 against 215 and
  // 10 against 12 are shown; 359 against 0 is one degree apart through north and is not.
  r.transcript = {{151, false, "Flight Simulator contact Chicago approach on 124.35", 8, true},
                  {157, true, "appvoc\\contact.voc", 17, true},
                  {160, false, "Nice weather", 20, false},
                  // Heading and course shown only where they part by more than a degree.
                  {170, false, "Flight Simulator turn right heading 200", 30, true, 200, 215},
                  {171, false, "Flight Simulator turn right heading 360", 31, true, 359, 0},
                  {172, false, "Flight Simulator turn right heading 10", 32, true, 10, 12}};
  r.outcome.ending = Ending::kHeld;
  r.outcome.label = "radio";
  std::string text = transcript_text(ord, r);
  EXPECT_TRUE(has(text,
                  "    min:s  line       message or clip\n"
                  "     2:31  line    8  Flight Simulator contact Chicago approach on "
                  "124.35\n"));
  EXPECT_TRUE(has(text, "2:37  line   17  plays appvoc\\contact.voc\n"));
  EXPECT_TRUE(has(text, "Nice weather   (not understood)\n"));
  EXPECT_TRUE(has(text, "heading 200   (heading 200, course 215)\n"));
  EXPECT_TRUE(has(text, "heading 360\n"));
  EXPECT_TRUE(has(text, "heading 10   (heading 10, course 12)\n"));
  EXPECT_TRUE(has(text, "  NOT cleared: held at radio until the time limit\n"));
  // The time is rounded before it is split, which gives 1:00 and not 0:60. Minutes do not roll
  // over into hours, so three hours read 180:00.
  EXPECT_EQ(clock_text(59.6), "1:00");
  EXPECT_EQ(clock_text(3 * 3600), "180:00");
}

TEST(ReportTest, DurationsInWords) {
  // Rounding again comes first, so 59.6 is a full minute. Parts that are zero are left out, as the
  // minutes are in 3605 s, but a duration of nothing still says "0 s".
  const std::pair<double, const char*> cases[] = {
      {0, "0 s"}, {59.6, "1 min"}, {1369, "22 min 49 s"}, {3 * 3600, "3 h"}, {3605, "1 h 5 s"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(duration_text(seconds), text) << seconds;
}

}  // namespace

}  // namespace norvane
