#include "fly/report.h"

#include <gtest/gtest.h>

#include "testing/example_airport.h"

namespace {

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(ReportTest, PerRunwayPerFlightAndSummaryLast) {
  AirportDescription ord = loaded_example_airport();
  ParseResult parsed = parse_script("x:\n  print \"Good morning\"\n  goto x\nEOF\n");
  FlightOptions options;
  FlightResult good;
  good.setup = {0, 87, 0};
  good.cleared = true;
  good.clearance_time = 1507;
  good.clearance_distance = 14.25;
  good.clearance_offset = 4.04;
  good.altitudes = {3000, 2000};
  FlightResult bad;
  bad.setup = {0, 87, 10};
  bad.went_round_at = "3fix";
  bad.why = "time limit: never within 3 of 21170,39986 (line 120)";
  bad.not_understood = {2};
  FlightResult other;
  other.setup = {1, 267, 0};
  other.cleared = true;

  std::string text = report_text("ord.aaf", parsed.program, ord, options, {good, bad, other});
  EXPECT_TRUE(has(text, "scale: 6 grid units per distance unit"));
  EXPECT_TRUE(has(text, "reaction delay: 3 s"));
  EXPECT_TRUE(has(text, "Runway 9 (true heading 87), w0dir 15837 (87 degrees): 1 of 2 "
                        "cleared, 1 not"));
  EXPECT_TRUE(has(text, "from   0: cleared at 25:07, 14.2 from the airport, 4.0 off the "
                        "centreline; altitudes 3000, 2000"));
  EXPECT_TRUE(has(text, "from  10: NOT cleared, went round at 3fix: time limit: never within 3"));
  EXPECT_TRUE(has(text, "Runway 27 (true heading 267), w0dir -16929 (267 degrees): 1 of 1"));
  EXPECT_TRUE(has(text, "ord.aaf:2: \"Good morning\""));
  std::string last = text.substr(text.rfind("\n", text.size() - 2) + 1);
  EXPECT_EQ(last, "Summary: 3 flights, 2 cleared to land, 1 not (scale 6 grid units per "
                  "distance unit)\n");
}

TEST(ReportTest, TranscriptShowsTimesLinesAndClips) {
  AirportDescription ord = loaded_example_airport();
  FlightResult r;
  r.setup = {0, 87, 0};
  r.transcript = {{151, false, "Flight Simulator contact Chicago approach on 124.35", 8, true},
                  {157, true, "appvoc\\contact.voc", 17, true},
                  {160, false, "Nice weather", 20, false}};
  r.went_round_at = "radio";
  r.why = "time limit";
  std::string text = transcript_text(ord, r);
  EXPECT_TRUE(has(text, "2:31  line    8  Flight Simulator contact Chicago approach on 124.35\n"));
  EXPECT_TRUE(has(text, "2:37  line   17  plays appvoc\\contact.voc\n"));
  EXPECT_TRUE(has(text, "Nice weather   (not understood)"));
  EXPECT_TRUE(has(text, "NOT cleared: radio: time limit"));
  EXPECT_EQ(clock_text(59.6), "1:00");
  EXPECT_EQ(clock_text(3 * 3600), "180:00");
}

}  // namespace
