/*
 * Runs lists of runway headings through the approach generator and checks both of its results, the
 * sectors in whole degrees and the w0dir ranges in the written text. The helper reads those ranges
 * back out of the section instead of calling sector_tests, so a range that leads to the wrong
 * runway shows as a mismatch. The other tests pin the degree conversion at its turning points, the
 * exact text of one section, and the limits of the bounds over a sweep of headings.
 */
#include "generator/approach_section.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <vector>

#include "testing/example_airport.h"

namespace norvane {

namespace {

// Each runway as "heading start end: low high, low high" from its sector in
// degrees and the vartest ranges whose goto leads to that runway.
std::vector<std::string> sectors(const std::vector<int>& headings) {
  AirportDescription d = airport_with_headings(headings);
  DosText out;
  write_approach_section(out, d);
  std::vector<std::string> runways;
  std::vector<Sector> degrees = runway_sectors(d);
  for (size_t k = 0; k < degrees.size(); ++k)
    runways.push_back(std::to_string(d.runways[k].true_heading) + " " +
                      std::to_string(degrees[k].start) + " " + std::to_string(degrees[k].end) +
                      ":");
  std::string line;
  std::map<int, std::string> tests;
  std::istringstream text(from_dos_text(out.bytes()));
  long low = 0, high = 0;
  int number = 0;
  while (std::getline(text, line)) {
    // A range is written before the goto it guards, so low and high are held here until the next
    // goto line names their runway.
    if (sscanf(line.c_str(), "    if vartest(w0dir,%ld,%ld)", &low, &high) == 2) continue;
    // The section's last line, goto approach, is passed over because %d finds no digit in it.
    if (sscanf(line.c_str(), "      goto %drunway", &number) == 1) {
      std::string& list = tests[number];
      list += (list.empty() ? " " : ", ") + std::to_string(low) + " " + std::to_string(high);
    }
  }
  // The join is by runway number, so the numbers within a case must differ even for headings as
  // close as 180 and 181. A runway that no goto names gets nothing after its colon.
  for (size_t k = 0; k < headings.size(); ++k) runways[k] += tests[d.runways[k].number];
  return runways;
}

// Between the last runway and the first the bisector goes round through north: for 200, 250 and
// 300 it is (300 + 200 + 360) / 2 = 430, less 360, so 70. Odd sums lose their half, which is why
// 161 in place of 160 leaves the bounds 100 and 220 unchanged.
TEST(ApproachSectionTest, SectorsForEveryRunwayCountRule) {
  struct Case {
    std::vector<int> headings;
    std::vector<std::string> expected;
  } cases[] = {
      {{90}, {"90 0 0: 0 32767, -32767 0"}},
      {{90, 270}, {"90 0 180: 0 32767", "270 180 0: -32767 0"}},
      {{87, 267}, {"87 357 177: -546 32221", "267 177 357: 32221 32767, -32767 -546"}},
      {{40, 160}, {"40 280 100: -14563 18204", "160 100 280: 18204 32767, -32767 -14563"}},
      {{180, 360}, {"180 90 270: 16383 32767, -32767 -16383", "360 270 90: -16383 16383"}},
      {{10, 360}, {"10 5 185: 910 32767, -32767 -31857", "360 185 5: -31857 910"}},
      {{95, 365}, {"95 50 230: 9102 32767, -32767 -23665", "365 230 50: -23665 9102"}},
      // Both bisectors of 0 and 360 lie across north and south; of 180 and
      // 181 the half-degree is truncated and the bisectors exchanged.
      {{0, 360}, {"0 0 180: 0 32767", "360 180 0: -32767 0"}},
      {{180, 181}, {"180 0 180: 0 32767", "181 180 0: -32767 0"}},
      {{40, 160, 280},
       {"40 340 100: -3640 18204", "160 100 220: 18204 32767, -32767 -25485",
        "280 220 340: -25485 -3640"}},
      {{40, 161, 280},
       {"40 340 100: -3640 18204", "161 100 220: 18204 32767, -32767 -25485",
        "280 220 340: -25485 -3640"}},
      {{40, 90, 220, 270},
       {"40 335 65: -4551 11832", "90 65 155: 11832 28216",
        "220 155 245: 28216 32767, -32767 -20934", "270 245 335: -20934 -4551"}},
      {{90, 180, 270},
       {"90 0 135: 0 24575", "180 135 225: 24575 32767, -32767 -24575", "270 225 0: -24575 0"}},
      {{10, 60, 120},
       {"10 245 35: -20934 6371", "60 35 90: 6371 16383",
        "120 90 245: 16383 32767, -32767 -20934"}},
      {{200, 250, 300},
       {"200 70 225: 12742 32767, -32767 -24575", "250 225 275: -24575 -15473",
        "300 275 70: -15473 12742"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sectors(c.headings), c.expected)
        << c.headings.size() << " runways from " << c.headings[0];
}

// Only 180 gives two answers. As an end it must close the positive half at 32767, and as a start
// it must open the negative half at -32767; with a single answer one of the sectors 0 to 180 and
// 180 to 0 would have its bounds reversed.
TEST(ApproachSectionTest, DirectionUnitsHaveTwoThresholds) {
  struct Case {
    int degrees, as_start, as_end;
  } cases[] = {{0, 0, 0},
               {90, 16383, 16383},
               {179, 32585, 32585},
               {180, -32767, 32767},
               {181, -32585, -32585},
               {270, -16383, -16383},
               {359, -182, -182}};
  for (const Case& c : cases) {
    EXPECT_EQ(start_to_direction_units(c.degrees), c.as_start) << c.degrees;
    EXPECT_EQ(end_to_direction_units(c.degrees), c.as_end) << c.degrees;
  }
}

// Neighbouring ranges share their bound, so the order of the tests decides: a direction of exactly
// 32221 meets the first vartest and goes to runway 9.
TEST(ApproachSectionTest, SectionFrame) {
  AirportDescription d = loaded_example_airport();
  DosText out;
  write_approach_section(out, d);
  EXPECT_EQ(from_dos_text(out.bytes()),
            "\napproach:\n"
            "  if cylinder(21000,40000,0,35)\n"
            "    if vartest(w0dir,-546,32221)\n"
            "      goto 9runway\n"
            "    endif\n"
            "    if vartest(w0dir,32221,32767)\n"
            "      goto 27runway\n"
            "    endif\n"
            "    if vartest(w0dir,-32767,-546)\n"
            "      goto 27runway\n"
            "    endif\n"
            "  endif\n"
            "  goto approach\n");
}

// With true headings from 0 to 360 the sectors cover the circle once and
// never write -32768.
TEST(ApproachSectionTest, BoundsStayInsideTheDirectionRange) {
  for (int first = 0; first <= 360; first += 7) {
    for (int second = first + 1; second <= 360; second += 11) {
      // A third heading of 0 is never above second, so that pass keeps two runways; the other adds
      // a runway 13 degrees further on while it stays within 360.
      for (int third : {0, second + 13}) {
        std::vector<int> headings = {first, second};
        if (third > second && third <= 360) headings.push_back(third);
        AirportDescription d = airport_with_headings(headings);
        for (const Sector& s : runway_sectors(d)) {
          int32_t start = start_to_direction_units(s.start);
          int32_t end = end_to_direction_units(s.end);
          EXPECT_GE(start, -32767);
          EXPECT_LE(start, 32767);
          EXPECT_GE(end, -32767);
          EXPECT_LE(end, 32767);
        }
      }
    }
  }
}

}  // namespace

}  // namespace norvane
