#include "fly/anomalies.h"

#include <gtest/gtest.h>

#include "fly/written_adventure_test.h"
#include "testing/example_airport.h"
#include "text/text_format.h"

namespace norvane {

namespace {

// The example's text agrees with its description; each edit below makes
// one contact section disagree, and only that one is named, or leaves it
// agreeing.
TEST(AnomaliesTest, ContactSectionsAgainstTheDescription) {
  AirportDescription ord = loaded_example_airport();
  const std::string text = from_dos_text(example_adventure("ord.aaf"));
  ParseResult as_written = parse_script(text);
  ASSERT_TRUE(as_written.errors.empty());
  EXPECT_TRUE(text_anomalies(as_written.program, ord).empty());

  struct Case {
    const char* from;
    const char* to;
    const char* what;  // "" for none
  };
  const Case cases[] = {
      {"if cylinder(21000,40000,0,40)", "if cylinder(21000,65535,0,40)",
       "the begin section waits for the aircraft near grid north 21000, east 65535, but the "
       "description puts the airport at north 21000, east 40000"},
      {"approach on 124.35\"", "approach on 124.53\"",
       "the begin section tells the pilot to contact approach on 124.53, but the description "
       "gives the approach frequency 124.35"},
      {"radio:\n  if com(124.35)", "radio:\n  if com(120.75)",
       "the radio section waits for the radio on 120.75, but the description gives the "
       "approach frequency 124.35"},
      // Frequencies with a naught among their decimals.
      {"approach on 124.35\"", "approach on 124.05\"",
       "the begin section tells the pilot to contact approach on 124.05, but the description "
       "gives the approach frequency 124.35"},
      {"radio:\n  if com(124.35)", "radio:\n  if com(124.00)",
       "the radio section waits for the radio on 124.00, but the description gives the "
       "approach frequency 124.35"},
      // Only the first test of the begin section places the airport.
      {"  if cylinder(21000,40000,0,40)\n",
       "  if cylinder(21000,40000,0,40)\n    if cylinder(100,100,0,5)\n    endif\n", ""},
  };
  for (const Case& c : cases) {
    std::string edited = text;
    size_t at = edited.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    edited.replace(at, std::string(c.from).size(), c.to);
    ParseResult parsed = parse_script(edited);
    ASSERT_TRUE(parsed.errors.empty());
    std::vector<Diagnostic> found = text_anomalies(parsed.program, ord);
    if (!*c.what) {
      EXPECT_TRUE(found.empty()) << c.to << ": " << found.front().what;
      continue;
    }
    ASSERT_EQ(found.size(), 1u) << c.what;
    EXPECT_EQ(found[0].what, c.what);
  }
}

// A frequency that a double holds just below its hundredths (128.20 is
// 128.19999...) is the description's frequency all the same.
TEST(AnomaliesTest, FrequencyHeldJustBelowItsHundredthsAgrees) {
  AirportDescription d = loaded_example_airport();
  for (double frequency : {128.20, 118.30, 124.35}) {
    d.approach_frequency = frequency;
    ParseResult parsed = written_adventure(d);
    ASSERT_TRUE(parsed.errors.empty());
    std::vector<Diagnostic> found = text_anomalies(parsed.program, d);
    EXPECT_TRUE(found.empty()) << frequency << ": " << found.front().what;
  }
}

TEST(AnomaliesTest, WarnsOfFixesAcrossTheGridsEdge) {
  Program program = parse_script(
                        "1fix:\n"
                        "  if cylinder(65503,21000,0,2)\n"  // across
                        "  endif\n"
                        "  if cylinder(65493,21000,0,2)\n"  // the same fix again
                        "  endif\n"
                        "  goto 1fix\n"
                        "2Fix:\n"
                        "  if cylinder(120,21000,0,2)\n"  // on the grid's side
                        "  endif\n"
                        "  goto 2fix\n"
                        "ring:\n"
                        "  if cylinder(65503,21000,0,2)\n"  // no fix
                        "  endif\n"
                        "  goto ring\n"
                        "EOF\n")
                        .program;
  std::vector<Diagnostic> w = grid_edge_warnings(program, 50, 21000);
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].line, 2);
  EXPECT_EQ(w[0].what,
            "fix 1 at 65503,21000 lies across the grid's edge from the airport at 50,21000; its "
            "distance is taken the short way round, over the edge");
  // East across the edge the other way, from an airport at 65535.
  Program east =
      parse_script("2fix:\n  if cylinder(50,3,0,2)\n  endif\n  goto 2fix\nEOF\n").program;
  ASSERT_EQ(grid_edge_warnings(east, 50, 65535).size(), 1u);
  EXPECT_TRUE(grid_edge_warnings(east, 50, 100).empty());
}

}  // namespace

}  // namespace norvane
