/*
 * Checks the report's wording against flight results filled in by hand, so that no flight is flown
 * here. The report tests load the example airport, parse a tiny script where the text under test
 * cites one, build results and look for exact phrases, line breaks included. The summary is
 * compared whole through last_line(), and count_of() guards against a phrase that turns up too
 * often. The wind limit and transcript tests call their functions directly, without a script. The
 * tests share the small helpers below but no state, so their order does not matter.
 */
#include "fly/report.h"

#include <gtest/gtest.h>

#include "testing/example_airport.h"

namespace {

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The search moves on by one character after a hit, not by the length of the part, so overlapping
// hits count too: "aa" is found twice in "aaa".
size_t count_of(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Expects a text that ends in a newline. The search starts one character before that newline, so
// "a\nb\n" gives "b\n"; with no earlier newline, npos + 1 wraps to 0 and the whole text comes
// back.
std::string last_line(const std::string& text) {
  return text.substr(text.rfind("\n", text.size() - 2) + 1);
}

// A flight without anomalies, as long as two altitudes are passed; tests then spoil single fields.
// The numbers exercise the rounding: 1507 s is 25 min 7 s, the tie 14.25 is expected as 14.2, and
// 4.04 as 4.0.
FlightResult cleared(FlightSetup setup, std::vector<int32_t> altitudes) {
  FlightResult r;
  r.setup = setup;
  r.cleared = r.heard_clearance = r.on_final_at_clearance = true;
  r.cleared_runway = 9;
  r.clearance_time = 1507;
  r.clearance_distance = 14.25;
  r.clearance_offset = 4.04;
  r.altitudes = std::move(altitudes);
  return r;
}

TEST(ReportTest, PerRunwayPerFlightAndSummaryLast) {
  AirportDescription ord = loaded_example_airport();
  ParseResult parsed = parse_script("x:\n  print \"Good morning\"\n  goto x\nEOF\n");
  FlightOptions options;
  FlightResult good = cleared({0, 87, 0}, {3000, 2000});
  FlightResult bad;
  // The setup holds the runway's index, the wind direction and the direction of arrival, so this
  // flight shares the block of the first one and differs from it by arriving from 10 degrees.
  bad.setup = {0, 87, 10};
  bad.went_round_at = "3fix";
  bad.why =
      "held at 3fix until the time limit, never within 3 distance units of the fix at "
      "grid north 21170, east 39986 (line 120)";
  // This is a line of the script, not an index into a list: the report is expected to fetch the
  // message from the parsed program and cite it as ord.aaf:2.
  bad.not_understood = {2};
  FlightResult other = cleared({1, 267, 0}, {3000, 2000});
  // The helper sets runway 9, while setup index 1 is the airport's runway 27; without this line
  // the flight would land on a runway other than that of its block.
  other.cleared_runway = 27;

  std::string text = report_text("ord.aaf", parsed.program, ord, options, {good, bad, other});
  EXPECT_TRUE(has(text, "scale: 6 grid units per distance unit"));
  EXPECT_TRUE(has(text, "reaction delay: 3 s"));
  EXPECT_TRUE(has(text, "time limit 3 h\n"));
  EXPECT_TRUE(has(text,
                  "Runway 9 (true heading 87), wind direction 87 degrees (w0dir 15837): "
                  "1 of 2 cleared, 1 not\n"));
  EXPECT_TRUE(has(text,
                  "  from   0 degrees: cleared to land runway 9 after 25 min 7 s, 14.2 "
                  "distance units from the airport and 4.0 off the centreline; heard "
                  "descend to 3000 ft, then 2000 ft\n"));
  EXPECT_TRUE(has(text,
                  "  from  10 degrees: NOT cleared: held at 3fix until the time limit, "
                  "never within 3 distance units of the fix at grid north 21170, east "
                  "39986 (line 120); heard no altitude assignment\n"));
  EXPECT_TRUE(has(text,
                  "Runway 27 (true heading 267), wind direction 267 degrees (w0dir "
                  "-16929): 1 of 1 cleared, 0 not\n"));
  EXPECT_TRUE(has(text, "ord.aaf:2: \"Good morning\""));
  // The flight that went round heard no altitudes either, yet gets no note: a missed assignment is
  // counted among cleared flights.
  EXPECT_FALSE(has(text, "note:"));
  EXPECT_FALSE(has(text, "Anomalies"));
  EXPECT_EQ(last_line(text),
            "Summary: 3 flights, 2 cleared to land, 1 not; no anomalies "
            "(scale 6 grid units per distance unit)\n");
}

// Flights of one runway under two wind directions stay two groups; one
// flight is said in the singular.
TEST(ReportTest, GroupsAndCounts) {
  AirportDescription ord = loaded_example_airport();
  ParseResult parsed = parse_script("x:\n  goto x\nEOF\n");
  FlightOptions options;
  std::string two =
      report_text("ord.aaf", parsed.program, ord, options,
                  {cleared({0, 87, 0}, {3000, 2000}), cleared({0, 100, 0}, {3000, 2000})});
  EXPECT_TRUE(has(two,
                  "Runway 9 (true heading 87), wind direction 87 degrees (w0dir 15837): 1 "
                  "of 1 cleared"));
  EXPECT_TRUE(has(two,
                  "Runway 9 (true heading 87), wind direction 100 degrees (w0dir 18204): "
                  "1 of 1 cleared"));
  // The newline and the capital pin the match to block headings, so a runway named inside a
  // flight's line is not counted.
  EXPECT_EQ(count_of(two, "\nRunway "), 2u);

  std::string one =
      report_text("ord.aaf", parsed.program, ord, options, {cleared({0, 87, 0}, {3000, 2000})});
  EXPECT_EQ(last_line(one),
            "Summary: 1 flight, 1 cleared to land, 0 not; no anomalies (scale "
            "6 grid units per distance unit)\n");
}

// A clearance before the final was joined and a missed altitude
// assignment, under the flight and counted at the end; the begin section
// of a text made for another airport, in the same list.
TEST(ReportTest, AnomaliesPerFlightAndAtTheEnd) {
  AirportDescription ord = loaded_example_airport();
  ParseResult parsed = parse_script(
      "begin:\n  if cylinder(21100,40000,0,40)\n"
      "    print \"Flight Simulator contact Chicago approach on 124.30\"\n    goto radio\n"
      "  endif\n  goto begin\n\nradio:\n  if com(124.35)\n    goto begin\n  endif\n"
      "  goto radio\nEOF\n");
  // Stops the test here if the script fails to parse, since the cited lines below would then mean
  // nothing.
  ASSERT_TRUE(parsed.errors.empty());
  FlightOptions options;
  // One flight for each kind of note and one without: the first keeps both altitudes but was not
  // on the final, the second has just the 3000 ft assignment, the third is untouched. Each note
  // must therefore be counted once in three.
  FlightResult early = cleared({0, 87, 0}, {3000, 2000});
  early.on_final_at_clearance = false;
  FlightResult missed = cleared({0, 87, 10}, {3000});
  FlightResult fine = cleared({0, 87, 20}, {3000, 2000});
  std::string text = report_text("ord.aaf", parsed.program, ord, options, {early, missed, fine});
  EXPECT_TRUE(has(text,
                  "then 2000 ft\n      note: cleared to land before it had joined the "
                  "final\n  from  10 degrees"));
  EXPECT_TRUE(has(text,
                  "heard descend to 3000 ft\n      note: never heard the second altitude "
                  "assignment, 2000 ft within 15 distance units\n"));
  EXPECT_EQ(count_of(text, "note:"), 2u);
  EXPECT_TRUE(has(text,
                  "\nAnomalies:\n"
                  "  1 of 3 flights were cleared to land before they had joined the final\n"
                  "  1 of 3 cleared flights never heard the second altitude assignment, "
                  "2000 ft within 15 distance units\n"
                  "  ord.aaf:2: the begin section waits for the aircraft near grid north "
                  "21100, east 40000, but the description puts the airport at north "
                  "21000, east 40000\n"
                  "  ord.aaf:3: the begin section tells the pilot to contact approach on "
                  "124.30, but the description gives the approach frequency 124.35\n"));
  EXPECT_EQ(last_line(text),
            "Summary: 3 flights, 3 cleared to land, 0 not; anomalies in 2 "
            "flights and 2 lines of the text (scale 6 grid units per distance "
            "unit)\n");
}

// Each runway's wind limit: the strongest wind at which every flight was
// cleared, and from which speed which arrivals were not, in runs of
// neighbouring directions, a run through north in one piece.
TEST(ReportTest, WindLimitsPerRunway) {
  AirportDescription ord = loaded_example_airport();
  // A direction of arrival that fails, and the label where it went round; an empty label stands
  // for a flight that was not cleared and names no place.
  struct Miss {
    int16_t from;
    const char* label;
  };
  // One runway's arrivals every 10 degrees in each wind speed; the misses
  // fail from `failing_from` on.
  auto flights = [](int runway, const std::vector<double>& speeds, double failing_from,
                    const std::vector<Miss>& misses) {
    std::vector<FlightResult> results;
    for (double speed : speeds)
      for (int16_t from = 0; from < 360; from = static_cast<int16_t>(from + 10)) {
        // One result per speed and direction, 36 directions a speed. A miss is applied from
        // failing_from upwards, so the slower speeds stay cleared and the limit falls between two
        // of the speeds given.
        FlightResult r;
        r.setup = {runway, runway == 0 ? int16_t{87} : int16_t{267}, from, speed};
        r.cleared = true;
        for (const Miss& m : misses)
          if (m.from == from && speed >= failing_from) {
            r.cleared = false;
            r.went_round_at = m.label;
          }
        results.push_back(r);
      }
    return results;
  };
  struct Case {
    std::vector<double> speeds;
    double failing_from;
    std::vector<Miss> misses;
    const char* line;
  };
  // The first case fails at 25 and 30, so 20 is the limit. In the second, 99 lies above the speeds
  // flown and nothing fails. The third mixes the forms: 340, 350 and 0 join through north although
  // one label is written 7Fix, 220 stands alone under the same fix, 27final is no fix and is named
  // as written, and the empty label gives plain "not cleared".
  const Case cases[] = {
      {{0, 20, 25, 30},
       25,
       {{50, "12fix"},
        {60, "12fix"},
        {70, "12fix"},
        {80, "12fix"},
        {90, "12fix"},
        {100, "12fix"},
        {110, "12fix"},
        {120, "12fix"},
        {130, "12fix"}},
       "runway 27: every flight cleared up to 20; from 25 on, arrivals from 050 to 130 miss "
       "fix 12\n"},
      {{0, 15}, 99, {}, "runway 27: every flight cleared up to 15\n"},
      {{0, 40},
       40,
       {{340, "7fix"}, {350, "7Fix"}, {0, "7fix"}, {200, "27final"}, {220, "7fix"}, {230, ""}},
       "runway 27: every flight cleared in calm; from 40 on, arrivals from 220 and from 340 to "
       "000 miss fix 7; arrivals from 200 go round at 27final; arrivals from 230 are not "
       "cleared\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wind_limits_text(ord, flights(1, c.speeds, c.failing_from, c.misses)), c.line);

  // Failing in calm; every arrival, one line per runway in their order.
  std::vector<Miss> all;
  for (int16_t from = 0; from < 360; from = static_cast<int16_t>(from + 10))
    all.push_back({from, "9final"});
  // Failing from speed 0 leaves no wind at which every flight was cleared, so the line for runway
  // 9 must start with the failing speed instead of a limit.
  std::vector<FlightResult> both = flights(0, {0, 15}, 0, all);
  std::vector<FlightResult> other = flights(1, {0, 15}, 99, {});
  both.insert(both.end(), other.begin(), other.end());
  EXPECT_EQ(wind_limits_text(ord, both),
            "runway 9: from 0 on, arrivals from every direction go round at 9final\n"
            "runway 27: every flight cleared up to 15\n");

  // One arrival flown, as --from gives.
  FlightResult calm;
  // Direction 200 is the whole set flown here and it fails, yet the line must name it: "every
  // direction" is for a full circle of arrivals.
  calm.setup = {0, 87, 200, 0};
  calm.cleared = true;
  FlightResult windy;
  windy.setup = {0, 87, 200, 30};
  windy.went_round_at = "3fix";
  EXPECT_EQ(wind_limits_text(ord, {calm, windy}),
            "runway 9: every flight cleared in calm; from 30 on, arrivals from 200 miss fix 3\n");
}

// Where any flight flew in wind, every block and flight line gives its
// wind, and the wind limits follow the summary.
TEST(ReportTest, WindyReportGivesEachFlightsWind) {
  AirportDescription ord = loaded_example_airport();
  ParseResult parsed = parse_script("x:\n  goto x\nEOF\n");
  FlightOptions options;
  FlightResult calm;
  calm.setup = {0, 87, 10, 0};
  // Runway and time of the clearance are left unset, which is why the flight lines below read
  // "runway 0 after 0 s".
  calm.cleared = true;
  // The copy differs in wind speed alone, so the two blocks expected below can be told apart by
  // nothing else.
  FlightResult windy = calm;
  windy.setup.wind_speed = 15;
  std::string text = report_text("ord.aaf", parsed.program, ord, options, {calm, windy});
  EXPECT_TRUE(has(text,
                  "  speed: 120 distance units an hour\n  wind: calm and 15 distance "
                  "units an hour, every flight flown in each, blowing from the wind "
                  "direction;"));
  EXPECT_TRUE(has(text,
                  "Runway 9 (true heading 87), wind direction 87 degrees (w0dir 15837), "
                  "calm: 1 of 1"));
  EXPECT_TRUE(has(text,
                  "Runway 9 (true heading 87), wind direction 87 degrees (w0dir 15837), "
                  "wind from 087 at 15: 1 of 1"));
  EXPECT_TRUE(has(text, "  from  10 degrees, calm: cleared to land runway 0 after 0 s"));
  EXPECT_TRUE(has(text,
                  "  from  10 degrees, wind from 087 at 15: cleared to land runway 0 after "
                  "0 s"));
  // Matching across the line break proves that the limits come straight after the summary, which
  // is therefore not the last line of a windy report.
  EXPECT_TRUE(has(text,
                  " (scale 6 grid units per distance unit)\n"
                  "runway 9: every flight cleared up to 15\n"));
  // The direction is padded to three digits and half a unit of speed is kept, while the whole
  // speed 15 above is written without decimals.
  EXPECT_EQ(wind_text({1, 7, 0, 22.5}), "wind from 007 at 22.5");
}

TEST(ReportTest, TranscriptShowsTimesLinesAndClips) {
  AirportDescription ord = loaded_example_airport();
  FlightResult r;
  r.setup = {0, 87, 0};
  // An entry gives the seconds, whether it is a clip, its text, the script line and whether the
  // pilot understood it, then heading and course. The pair 359 and 0 lies one degree apart across
  // north, so it must stay hidden; a plain subtraction would make it 359 degrees.
  r.transcript = {{151, false, "Flight Simulator contact Chicago approach on 124.35", 8, true},
                  {157, true, "appvoc\\contact.voc", 17, true},
                  {160, false, "Nice weather", 20, false},
                  // Heading and course shown only where they part by more than a degree.
                  {170, false, "Flight Simulator turn right heading 200", 30, true, 200, 215},
                  {171, false, "Flight Simulator turn right heading 360", 31, true, 359, 0},
                  {172, false, "Flight Simulator turn right heading 10", 32, true, 10, 12}};
  r.went_round_at = "radio";
  r.why = "held at radio until the time limit";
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
  // Rounding comes before the split into minutes, or 59.6 s would read 0:60. Hours are not split
  // off: three hours are 180 minutes.
  EXPECT_EQ(clock_text(59.6), "1:00");
  EXPECT_EQ(clock_text(3 * 3600), "180:00");
}

TEST(ReportTest, DurationsInWords) {
  // Parts that are zero are left out, as in 3605 s = 1 h 5 s, except that nothing at all is still
  // "0 s". Here too 59.6 rounds up before it is split.
  const std::pair<double, const char*> cases[] = {
      {0, "0 s"}, {59.6, "1 min"}, {1369, "22 min 49 s"}, {3 * 3600, "3 h"}, {3605, "1 h 5 s"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(duration_text(seconds), text) << seconds;
}

}  // namespace
