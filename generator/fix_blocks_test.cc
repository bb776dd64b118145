/*
 * Checks the fix and final sections from the arithmetic up to the written text. The first tests
 * take fix_position, fix_reciprocal and the intercept headings alone, with values chosen where
 * truncation, wrapping or the loss of 360 changes the answer. The later ones generate whole
 * sections and compare the clearance and hand-off wording, the chain of jumps from fix to fix, and
 * the landing clearance with and without speech.
 */
#include "generator/fix_blocks.h"

#include <gtest/gtest.h>

#include "testing/example_airport.h"

namespace norvane {

namespace {

// Heading 90 places the fixes from 270, so fix 1 lies west of the airport. Fixes 1 and 6 are about
// equally far north and south, yet give 17026 and 16973: the whole sum is truncated, so an offset
// of 26 and a fraction ends 26 above 17000 but 27 below it.
TEST(FixBlocksTest, WorkedFixPositions) {
  AirportDescription d = loaded_example_airport();
  d.north = 17000;
  d.east = 21000;
  const GridPoint expected[] = {{17026, 20916}, {17094, 20906}, {17171, 20995},
                                {16828, 20995}, {16905, 20906}, {16973, 20916}};
  for (int m = 1; m <= 6; ++m) {
    GridPoint p = fix_position(d, d.fix_table, 90, m);
    EXPECT_EQ(p.north, expected[m - 1].north) << "fix " << m;
    EXPECT_EQ(p.east, expected[m - 1].east) << "fix " << m;
  }
}

// The angle is formed with 3.1416 for pi: at true heading 12, fix 1's north
// component is -75.99991 with it and -76.00028 with pi itself, which would
// put the fix at north 20923 instead.
TEST(FixBlocksTest, PiIsTakenAs3Point1416) {
  AirportDescription d = loaded_example_airport();
  // The airport's north is 21000, and 21000 - 75.99991 = 20924.00009 stays just above the whole
  // number.
  EXPECT_EQ(fix_position(d, d.fix_table, 12, 1).north, 20924);
  EXPECT_EQ(fix_position(d, d.fix_table, 12, 1).east, 39956);
}

// The first sum truncates to -33 and wraps to 65536 - 33 = 65503; rounding it down instead would
// give 65502. The second truncates to 65671 and wraps to 65671 - 65536 = 135.
TEST(FixBlocksTest, CoordinatesTruncateTowardZeroAndWrap) {
  AirportDescription d = loaded_example_airport();
  d.north = 50;  // fix 1's north sum is -33.3681
  EXPECT_EQ(fix_position(d, d.fix_table, 0, 1).north, 65503);
  d.east = 65500;  // fix 4's east sum is 65671.4322
  EXPECT_EQ(fix_position(d, d.fix_table, 0, 4).east, 135);
}

// 360 and 0 are not interchangeable here, because with 3.1416 for pi an angle of 360 degrees
// becomes 6.2832, slightly more than a full circle, and can move a fix.
TEST(FixBlocksTest, ReciprocalLosesThreeSixtyOnlyAboveThreeSixty) {
  EXPECT_EQ(fix_reciprocal(90), 270);
  EXPECT_EQ(fix_reciprocal(180), 360);
  EXPECT_EQ(fix_reciprocal(181), 1);
  EXPECT_EQ(fix_reciprocal(363), 183);
  EXPECT_EQ(fix_reciprocal(-180), 0);
}

// For runway 27, 270 + 45 = 315 gives 310 and 270 - 45 = 225 gives 220. Tens are cut toward zero
// before the range is corrected, so runways 4 and 5, with -5 and 5, both reach 0 and become 360,
// while runway 3 goes from -15 to -10 and then 350.
TEST(FixBlocksTest, InterceptHeadingsFromTheRunwayNumber) {
  struct Case {
    int16_t number, fix1, fix6;
  } cases[] = {{1, 50, 330},  {4, 80, 360},   {5, 90, 360},   {6, 100, 10},
               {9, 130, 40},  {27, 310, 220}, {32, 360, 270}, {33, 10, 280},
               {36, 40, 310}, {3, 70, 350},   {2, 60, 340}};
  for (const Case& c : cases) {
    EXPECT_EQ(fix1_intercept_heading(c.number), c.fix1) << c.number;
    EXPECT_EQ(fix6_intercept_heading(c.number), c.fix6) << c.number;
  }
}

// Fix 1 of runway 9 at 17000/21000 in its variants.
std::string fix1(ApproachType type, bool tower, bool speech) {
  AirportDescription d = loaded_example_airport();
  d.north = 17000;
  d.east = 21000;
  d.has_tower = tower ? 1 : 0;
  d.runways[0] = {.number = 9, .true_heading = 90, .type = type};
  DosText out;
  write_fix_blocks(out, d, 0, speech);
  std::string text = from_dos_text(out.bytes());
  // The cut falls on the line break that opens the next section, so the text keeps the end of its
  // own last line.
  return text.substr(0, text.find("\n2fix:"));
}

// Only the lines between the cylinder test and the jump to the final vary. The rest is the
// steering loop, which goes back to its own label without a new heading while e is within -10 to
// 10.
std::string fix1_text(const std::string& inside) {
  return "\n1fix:\n"
         "  if cylinder(17026,20916,0,2)\n" +
         inside +
         "    goto 9final\n"
         "  endif\n"
         "  gosub error\n"
         "  if radial(17026,20916,0,0)\n"
         "  endif\n"
         "  d:= result\n"
         "  e:= d - r\n"
         "  if vartest(e,-10,10)\n"
         "    goto 1fix\n"
         "  endif\n"
         "  a:= d / b * b\n"
         "  gosub heading\n"
         "  goto 1fix\n";
}

TEST(FixBlocksTest, ClearanceAndHandOffVariants) {
  const std::string ils =
      "    print \"Flight Simulator turn to heading 130 until intercepting localizer.\"\n"
      "    wait(5)\n";
  const std::string vor =
      "    print \"Flight Simulator turn to heading 130.  Cleared for VOR approach.\"\n"
      "    wait(5)\n";
  const std::string tower = "    print \"Contact O'hare tower on 120.75\"\n";
  const std::string unicom = "    print \"Contact O'hare unicom on 120.75\"\n";
  EXPECT_EQ(fix1(kIls, true, false), fix1_text(ils + tower));
  EXPECT_EQ(fix1(kLoc, true, false), fix1_text(ils + tower));
  EXPECT_EQ(fix1(kIls, true, true), fix1_text(ils + "    play \"appvoc\\ils.voc\"\n" +
                                              "    play \"appvoc\\tower.voc\"\n" + tower));
  // Without a tower the same frequency is announced as unicom, and tower.voc is not played even
  // with speech on.
  EXPECT_EQ(fix1(kVor, false, false), fix1_text(vor + unicom));
  EXPECT_EQ(fix1(kVor, false, true), fix1_text(vor + "    play \"appvoc\\VOR.voc\"\n" + unicom));
  EXPECT_EQ(fix1(kNdb, true, true),
            fix1_text("    print \"Flight Simulator turn to heading 130.  Cleared for NDB "
                      "approach.\"\n"
                      "    wait(5)\n"
                      "    play \"appvoc\\NDB.voc\"\n"
                      "    play \"appvoc\\tower.voc\"\n" +
                      tower));
}

// Runway 1 owns fixes 7 to 12. Each search starts where the last one matched, so the pieces must
// appear in this order, and once one is missing the later ones fail too.
TEST(FixBlocksTest, InnerFixesHandOnTowardsFixOneOrSix) {
  AirportDescription d = loaded_example_airport();
  DosText out;
  write_fix_blocks(out, d, 1, true);
  std::string text = from_dos_text(out.bytes());
  const char* expected[] = {"\n8fix:",  "    goto 7fix\n",   "\n9fix:",  "    goto 8fix\n",
                            "\n10fix:", "    goto 11fix\n",  "\n11fix:", "    goto 12fix\n",
                            "\n12fix:", "    goto 27final\n"};
  size_t at = text.find("\n7fix:");
  ASSERT_NE(at, std::string::npos);
  for (const char* piece : expected) {
    size_t found = text.find(piece, at);
    EXPECT_NE(found, std::string::npos) << piece;
    at = found;
  }
  // Fixes 3 and 4 of a runway have the radius 3, the others 2.
  size_t radius3 = 0;
  for (size_t p = text.find(",0,3)\n"); p != std::string::npos; p = text.find(",0,3)\n", p + 1))
    ++radius3;
  EXPECT_EQ(radius3, 2u);
}

// The spoken call passes the runway as 9 * 10 = 90, multiplied at run time by b, which the
// adventure's header sets to 10.
TEST(FixBlocksTest, FinalSection) {
  AirportDescription d = loaded_example_airport();
  DosText quiet, spoken;
  write_final_block(quiet, d, 0, false);
  write_final_block(spoken, d, 0, true);
  EXPECT_EQ(from_dos_text(quiet.bytes()),
            "\n9final:\n"
            "  if com(120.75)\n"
            "    wait(5)\n"
            "    print \"Flight Simulator cleared to land runway 9\"\n"
            "    goto stop\n"
            "  endif\n"
            "  goto 9final\n");
  EXPECT_EQ(from_dos_text(spoken.bytes()),
            "\n9final:\n"
            "  if com(120.75)\n"
            "    wait(5)\n"
            "    print \"Flight Simulator cleared to land runway 9\"\n"
            "    setvar(a,9)\n"
            "    a:= a * b\n"
            "    setvar(t,7)\n"
            "    gosub turnvoc\n"
            "    goto stop\n"
            "  endif\n"
            "  goto 9final\n");
}

}  // namespace

}  // namespace norvane
