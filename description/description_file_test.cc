/*
 * Checks the description file format in both directions: records are written to DOS text and
 * compared with the expected bytes, and text is parsed and compared field by field. Several tests
 * join the two, writing a record and loading it back, or loading two texts and comparing what is
 * written from each. The example airport's record, its file text and its loaded form serve as the
 * common reference.
 */
#include <gtest/gtest.h>

#include "description/airport_description.h"
#include "description/description_parse.h"
#include "testing/example_airport.h"

namespace norvane {

namespace {

// The expectation is not fatal: after a parse error the test is marked as failed but goes on with
// the fields read up to that point.
AirportDescription load(const std::string& text) {
  ParsedDescription parsed = parse_description(text);
  EXPECT_FALSE(parsed.error) << text;
  return parsed.description;
}

// Thirteen fixed lines and one for each of the two runways; the comparison is exact, line endings
// included.
TEST(DescriptionFileTest, ExampleIsWrittenAsItsFifteenLines) {
  DosText text;
  write_description(text, example_airport());
  EXPECT_EQ(text.bytes(), kExampleFile);
}

// Both altitudes stay as they were, so the output must not change although the rings beside them
// do.
TEST(DescriptionFileTest, FixTableAndRingsNeverComeFromTheRecord) {
  AirportDescription d = example_airport();
  d.fix_table.distance[0] = 1;
  d.fix_table.bearing[2] = 2;
  d.altitudes[0].ring = 7;
  d.altitudes[1].ring = 8;
  DosText text;
  write_description(text, d);
  EXPECT_EQ(text.bytes(), kExampleFile);
}

TEST(DescriptionFileTest, CoordinatesRoundTripThroughTheirSignedReading) {
  struct Case {
    uint16_t value;
    // The cases sit on both sides of the sign change: 32767 still fits a signed 16-bit number,
    // while 32768 is written as 32768 - 65536 = -32768.
    const char* written;
  } cases[] = {{0, "0"}, {32767, "32767"}, {32768, "-32768"}, {65535, "-1"}, {40000, "-25536"}};
  for (const Case& c : cases) {
    AirportDescription d = example_airport();
    d.north = c.value;
    d.east = c.value;
    DosText text;
    write_description(text, d);
    // Lines end in a carriage return and a line feed, so cutting at the first carriage return
    // leaves the coordinates alone.
    std::string first_line = text.bytes().substr(0, text.bytes().find('\r'));
    EXPECT_EQ(first_line, std::string(c.written) + " " + c.written);
    AirportDescription back = load(text.bytes());
    EXPECT_EQ(back.north, c.value);
    EXPECT_EQ(back.east, c.value);
  }
}

TEST(DescriptionFileTest, LoadedExampleHasEveryValueBack) {
  AirportDescription d = load(kExampleFile);
  AirportDescription expected = loaded_example_airport();
  EXPECT_EQ(d.north, expected.north);
  EXPECT_EQ(d.east, expected.east);
  EXPECT_EQ(d.approach_frequency, 124.35);
  EXPECT_EQ(d.approach_name, "Chicago");
  EXPECT_EQ(d.tower_frequency, 120.75);
  EXPECT_EQ(d.has_tower, 1);
  EXPECT_EQ(d.airport_name, "O'hare");
  EXPECT_EQ(d.fix_table.distance, expected.fix_table.distance);
  EXPECT_EQ(d.fix_table.bearing, expected.fix_table.bearing);
  EXPECT_EQ(d.altitudes[0].altitude, 3000);
  EXPECT_EQ(d.altitudes[0].ring, 32);
  EXPECT_EQ(d.altitudes[1].altitude, 2000);
  EXPECT_EQ(d.altitudes[1].ring, 15);
  EXPECT_EQ(d.variation, -3);
  EXPECT_EQ(d.runway_count, 2);
  EXPECT_EQ(d.runways[0].number, 9);
  EXPECT_EQ(d.runways[0].magnetic_heading, 90);
  // The file holds only the magnetic heading; loading adds the variation: 90 + (-3) = 87, and 267
  // for the second runway.
  EXPECT_EQ(d.runways[0].true_heading, 87);
  EXPECT_EQ(d.runways[0].type, kIls);
  EXPECT_EQ(d.runways[1].number, 27);
  EXPECT_EQ(d.runways[1].magnetic_heading, 270);
  EXPECT_EQ(d.runways[1].true_heading, 267);
  EXPECT_EQ(d.runways[1].type, kVor);
}

TEST(DescriptionFileTest, OtherFixValuesAreMirrored) {
  // The values are exactly representable in single precision, so the arrays can be compared for
  // equality. One runway entry follows, since a count below 1 is refused.
  AirportDescription d = load("1 2\n3 A\n4 1 B\n1.5 2.5 3.5 10 20 30\n0 32 0 15\n0 1\n1 90 1\n");
  EXPECT_EQ(d.fix_table.distance, (std::array<float, 6>{1.5f, 2.5f, 3.5f, 3.5f, 2.5f, 1.5f}));
  EXPECT_EQ(d.fix_table.bearing, (std::array<float, 6>{10, 20, 30, -30, -20, -10}));
}

TEST(DescriptionFileTest, LineLayoutDoesNotMatter) {
  // The parser splits on blanks and goes by position alone. It stops once the second runway entry
  // is accepted, as the count is 2, so the words after it are never read.
  std::string spread =
      "21000\n\n  -25536 124.35\tChicago 120.75\n1\nO'hare 87.5322 132.4499 "
      "171.4833 17.7435 45.2737 88.6013 3000 32 2000 15 -3 2 9 90 1 27 270 3 "
      "and whatever follows";
  DosText a, b;
  write_description(a, load(spread));
  write_description(b, load(kExampleFile));
  EXPECT_EQ(a.bytes(), b.bytes());
}

TEST(DescriptionFileTest, RunwayLinesFollowTheCount) {
  AirportDescription d = thirty_runways();
  // The longest name the parser accepts; one more character would be refused.
  d.airport_name = "ABCDEFGHIJKLMNOPQRS";  // 19 characters
  DosText text;
  write_description(text, d);
  size_t lines = 0;
  for (char c : text.bytes()) lines += c == '\n';
  // 13 + 30 lines.
  EXPECT_EQ(lines, 43u);
  AirportDescription back = load(text.bytes());
  EXPECT_EQ(back.airport_name, "ABCDEFGHIJKLMNOPQRS");
  EXPECT_EQ(back.runway_count, 30);
  EXPECT_EQ(back.runways[29].true_heading, 29 * 12);
  // Only the count is lowered. The array still holds all thirty entries, so the 13 + 1 lines below
  // show that the count, not the array, decides what is written.
  d.runway_count = 1;
  DosText one;
  write_description(one, d);
  lines = 0;
  for (char c : one.bytes()) lines += c == '\n';
  EXPECT_EQ(lines, 14u);
}

}  // namespace

}  // namespace norvane
