/*
 * Checks the vectoring section by reading its radial tests back as ranges with the fix each one
 * leads to, then by comparing its opening lines with and without speech. The headings are chosen
 * so that sectors meet or cross north in different places, where one sector has to be written as
 * two tests.
 */
#include "generator/runway_vectoring.h"

#include <gtest/gtest.h>

#include <sstream>

#include "testing/example_airport.h"

namespace norvane {

namespace {

// The radial ranges in order as "from-to>fix".
std::string ranges(const std::string& text, const std::string& grid) {
  std::istringstream lines(text);
  std::string line, result;
  long from = 0, to = 0;
  int fix = 0;
  unsigned north = 0, east = 0;
  while (std::getline(lines, line)) {
    // A radial line sets the range that the following goto reports; the grid position is checked
    // on each one, so a split sector must repeat it correctly in both halves.
    if (sscanf(line.c_str(), "  if radial(%u,%u,%ld,%ld)", &north, &east, &from, &to) == 4) {
      EXPECT_EQ(std::to_string(north) + "," + std::to_string(east), grid) << line;
    } else if (sscanf(line.c_str(), "    goto %dfix", &fix) == 1) {
      if (!result.empty()) result += ' ';
      result += std::to_string(from) + "-" + std::to_string(to) + ">" + std::to_string(fix);
    }
  }
  return result;
}

// Heading 90 starts at 270, and its third sector starts at exactly 360 and ends at 450 - 360 = 90.
// As 90 is not above 360 the sector is split into 360-360 and 0-90. Heading 180 needs no split,
// since its reciprocal of 360 becomes 0 at once and its last sector ends at 360.
TEST(RunwayVectoringTest, SectorsFromTheReciprocal) {
  struct Case {
    int heading;
    int k;  // the runway, counted from 0
    const char* expected;
  } cases[] = {
      {90, 0, "270-315>1 315-360>2 360-360>3 0-90>3 90-180>4 180-225>5 225-270>6"},
      {90, 1, "270-315>7 315-360>8 360-360>9 0-90>9 90-180>10 180-225>11 225-270>12"},
      {90, 29, "270-315>175 315-360>176 360-360>177 0-90>177 90-180>178 180-225>179 225-270>180"},
      {87, 0, "267-312>1 312-357>2 357-360>3 0-87>3 87-177>4 177-222>5 222-267>6"},
      {180, 0, "0-45>1 45-90>2 90-180>3 180-270>4 270-315>5 315-360>6"},
      {135, 0, "315-360>1 360-360>2 0-45>2 45-135>3 135-225>4 225-270>5 270-315>6"},
      {363, 0, "183-228>1 228-273>2 273-360>3 0-3>3 3-93>4 93-138>5 138-183>6"},
      {-3, 0, "177-222>1 222-267>2 267-357>3 357-360>4 0-87>4 87-132>5 132-177>6"},
  };
  for (const Case& c : cases) {
    // The runways before runway k share its heading, which plays no part
    // in its fix numbers.
    AirportDescription d = airport_with_headings(std::vector<int>(c.k + 1, c.heading));
    d.north = 17000;
    d.east = 21000;
    DosText out;
    write_runway_vectoring(out, d, c.k, false);
    EXPECT_EQ(ranges(from_dos_text(out.bytes()), "17000,21000"), c.expected) << c.heading;
  }
}

TEST(RunwayVectoringTest, HeadWithAndWithoutSpeech) {
  AirportDescription d = loaded_example_airport();
  const std::string quiet =
      "\n9runway:\n"
      "  if com(124.35)\n"
      "    print \"Flight Simulator expect vectors for runway 9\"\n"
      "    wait(15)\n"
      "  endif\n";
  const std::string spoken =
      "\n9runway:\n"
      "  if com(124.35)\n"
      "    print \"Flight Simulator expect vectors for runway 9\"\n"
      "    setvar(a,9)\n"
      "    a:= a * b\n"
      "    setvar(t,5)\n"
      "    gosub turnvoc\n"
      "    wait(15)\n"
      "  endif\n";
  for (bool speech : {false, true}) {
    DosText out;
    write_runway_vectoring(out, d, 0, speech);
    std::string text = from_dos_text(out.bytes());
    const std::string& head = speech ? spoken : quiet;
    EXPECT_EQ(text.substr(0, head.size()), head);
    // One split sector: 5 x 3 + 6 sector lines, the same with speech.
    size_t lines = 0;
    // An unsplit sector takes three lines, its if, goto and endif, and a split one takes six. Here
    // the split sector is the one from 357 to 87.
    for (char c : text.substr(head.size())) lines += c == '\n';
    EXPECT_EQ(lines, 21u);
  }
}

}  // namespace

}  // namespace norvane
