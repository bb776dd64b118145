/*
 * Checks which error a description text gives, what is kept from before that error, and that
 * neither cuts in the text nor carriage returns change the outcome. Cases about later fields add
 * their text to a shared valid beginning. A parser fed in pieces takes them all, is told of the
 * end and is then read; the wants_more() test reads outcomes without that call, once the parser
 * has finished by itself.
 */
#include "description/description_parse.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/example_airport.h"

namespace norvane {

namespace {

using F = DescriptionField;
using P = DescriptionProblem;

// Stops after the second ring, so added text begins at the magnetic variation: "0 2\n9 90 1" gives
// variation 0, a count of 2, and runway 9 with heading 90 and type 1.
const char kHead[] =
    "21000 -25536\n124.35 Chicago\n120.75 1 O'hare\n"
    "87.5322\n132.4499\n171.4833\n17.7435\n45.2737\n88.6013\n3000 32\n2000 15\n";

// Whether two outcomes agree in everything the parse gives.
void expect_same(const ParsedDescription& got, const ParsedDescription& want,
                 const std::string& what) {
  EXPECT_EQ(got.error, want.error) << what;
  EXPECT_EQ(got.count_accepted, want.count_accepted) << what;
  EXPECT_EQ(got.entries_accepted, want.entries_accepted) << what;
  DosText a, b;
  write_description(a, got.description);
  write_description(b, want.description);
  EXPECT_EQ(a.bytes(), b.bytes()) << what;
  EXPECT_EQ(got.description.fix_table.distance, want.description.fix_table.distance) << what;
  EXPECT_EQ(got.description.fix_table.bearing, want.description.fix_table.bearing) << what;
}

TEST(DescriptionParseTest, ErrorNamesTheFieldTheProblemAndTheEntry) {
  struct Case {
    std::string text;
    // After the problem come the number of the fix, altitude or ring, the runway entry counted
    // from 1, and the earlier entry it clashes with. Headings 90, 180, 170 give entry 3 against
    // entry 2.
    DescriptionError error;
    // True once the runway count is within 1 to 30, so counts of 0 and 31 leave it false.
    bool count_accepted;
    int entries_accepted;
  } cases[] = {
      {"", {F::kNorth, P::kEndsBefore}, false, 0},
      {"1.5 2", {F::kNorth, P::kNotWholeNumber}, false, 0},
      {"1 2 inf", {F::kApproachFrequency, P::kNotNumber}, false, 0},
      {"1 2 124.35 ABCDEFGHIJKLMNOPQRST", {F::kApproachName, P::kNameTooLong}, false, 0},
      {"1 2 124.35 Chicago 120.75 1 O\"hare", {F::kAirportName, P::kNameWithQuote}, false, 0},
      {"1 2 124.35 A 120 1 B 1 2 x", {F::kFixDistance, P::kNotNumber, 3}, false, 0},
      {"1 2 124.35 A 120 1 B 1 2 3 4 x", {F::kFixBearing, P::kNotNumber, 2}, false, 0},
      {"1 2 124.35 A 120 1 B 1 2 3 4 5 6 1 2 3", {F::kRing, P::kEndsBefore, 2}, false, 0},
      {"1 2 124.35 A 120 1 B 1 2 3 4 5 6 1e3", {F::kAltitude, P::kNotWholeNumber, 1}, false, 0},
      {std::string(kHead) + "0x1", {F::kVariation, P::kNotWholeNumber}, false, 0},
      {std::string(kHead) + std::string(321, '7'), {F::kVariation, P::kTooLong}, false, 0},
      {std::string(kHead) + "0 31\n", {F::kRunwayCount, P::kTooManyRunways}, false, 0},
      {std::string(kHead) + "0 0\n", {F::kRunwayCount, P::kTooFewRunways}, false, 0},
      {std::string(kHead) + "0 2\n9 90", {F::kApproachType, P::kEndsBefore, 0, 1}, true, 0},
      {std::string(kHead) + "0 2\n9 90 1\n27 x",
       {F::kRunwayHeading, P::kNotWholeNumber, 0, 2},
       true,
       1},
      {std::string(kHead) + "0 3\n9 90 1\n18 180 1\n27 170 1\n",
       {F::kRunwayHeading, P::kHeadingBelow, 0, 3, 2},
       true,
       2},
      {std::string(kHead) + "0 2\n9 90 1\n27 90 1\n",
       {F::kRunwayHeading, P::kHeadingRepeated, 0, 2, 1},
       true,
       1},
      {std::string(kHead) + "0 3\n9 90 1\n18 180 1\n9 200 4\n",
       {F::kRunwayNumber, P::kRunwayRepeated, 0, 3, 1},
       true,
       2},
      {std::string(kHead) + "0 2\n9 90 1\n27 270 5\n",
       {F::kApproachType, P::kUnknownApproachType, 0, 2},
       true,
       1},
  };
  for (const Case& c : cases) {
    ParsedDescription parsed = parse_description(c.text);
    ASSERT_TRUE(parsed.error) << c.text;
    EXPECT_EQ(*parsed.error, c.error) << c.text;
    EXPECT_EQ(parsed.count_accepted, c.count_accepted) << c.text;
    EXPECT_EQ(parsed.entries_accepted, c.entries_accepted) << c.text;
  }
}

// The fields read before an error are kept, the offending entry's values
// as read, its heading made true once the rules on it were checked.
TEST(DescriptionParseTest, FieldsBeforeTheErrorAreKept) {
  ParsedDescription parsed =
      parse_description(std::string(kHead) + "-3 3\n9 90 1\n27 270 3\n9 300 5\n");
  ASSERT_TRUE(parsed.error);
  const AirportDescription& d = parsed.description;
  EXPECT_EQ(d.airport_name, "O'hare");
  EXPECT_EQ(d.north, 21000);
  // The text has -25536, held as its low 16 bits: 65536 - 25536 = 40000.
  EXPECT_EQ(d.east, 40000);
  EXPECT_EQ(d.variation, -3);
  EXPECT_EQ(d.runway_count, 3);
  EXPECT_EQ(d.runways[1].true_heading, 267);
  EXPECT_EQ(d.runways[2].number, 9);
  EXPECT_EQ(d.runways[2].true_heading, 297);
  EXPECT_EQ(d.runways[2].type, 5);
  // Entry 3 repeats the runway of entry 1 and also has the unknown type 5. Its true heading, 300 -
  // 3 = 297, is above 267 and passes, so the repeated runway is reported ahead of the type.
  EXPECT_EQ(parsed.error->earlier_entry, 1);
}

// However the text is cut into pieces, the outcome is the one of the whole
// text.
TEST(DescriptionParseTest, PiecesGiveWhatTheWholeTextGives) {
  // Besides the full example: an error in a complete entry, an end inside an entry with no blank
  // after the last token, and a Ctrl-Z directly after a name.
  const std::string texts[] = {
      kExampleFile,
      std::string(kHead) + "0 3\n9 90 1\n18 180 1\n9 200 4\n",
      std::string(kHead) + "0 2\n9 90 1\n27 2",
      "21000 -25536\r\n124.35 Chi\rcago\r\n120.75 1 O'hare\x1a 87.5",
  };
  for (const std::string& text : texts) {
    const ParsedDescription whole = parse_description(text);
    for (size_t cut = 0; cut <= text.size(); ++cut) {
      DescriptionParser parser;
      parser.take(std::string_view(text).substr(0, cut));
      parser.take(std::string_view(text).substr(cut));
      parser.end();
      expect_same(parser.parsed(), whole, text + " cut at " + std::to_string(cut));
    }
    DescriptionParser bytewise;
    // Bytes behind the Ctrl-Z are handed over too, and must change nothing.
    for (char c : text) bytewise.take(std::string_view(&c, 1));
    bytewise.end();
    expect_same(bytewise.parsed(), whole, text + " a byte at a time");
  }
}

// The parse wants nothing past the blank after the last field, and nothing
// past the first token too long for any field, so an endless file is read
// no further.
TEST(DescriptionParseTest, WantsNoMoreThanTheFieldsNeed) {
  DescriptionParser parser;
  const std::string example = kExampleFile;
  parser.take(example.substr(0, example.size() - 1));
  EXPECT_TRUE(parser.wants_more());  // the last token may go on
  // The line end closes the last token; the x lies beyond the last field and must cause no error.
  parser.take("\nx");
  EXPECT_FALSE(parser.wants_more());
  ASSERT_FALSE(parser.parsed().error);
  EXPECT_EQ(parser.parsed().entries_accepted, 2);

  DescriptionParser endless;
  // A zero byte is not a blank, so these 320 form one token of the greatest length allowed. Byte
  // 321 makes it too long at once, with no blank or end() needed.
  std::string zeros(320, '\0');
  endless.take(zeros);
  EXPECT_TRUE(endless.wants_more());
  endless.take(std::string_view("\0", 1));
  EXPECT_FALSE(endless.wants_more());
  ASSERT_TRUE(endless.parsed().error);
  EXPECT_EQ(*endless.parsed().error, (DescriptionError{F::kNorth, P::kTooLong}));
}

// Carriage returns are dropped wherever they stand, and a Ctrl-Z ends the
// text.
TEST(DescriptionParseTest, DosText) {
  std::string with_returns;
  for (char c : std::string(kExampleFile)) {
    with_returns.push_back(c);
    // Returns land between the digits of numbers too, not just at line ends.
    if (c != '\r') with_returns.push_back('\r');
  }
  expect_same(parse_description(with_returns), parse_description(kExampleFile), "returns");
  // The first 20 bytes reach past the approach frequency, so the name is due next, and the 1
  // behind the Ctrl-Z must not be taken for it. The 1 is a separate literal because "\x1a1" would
  // be a single hex escape.
  ParsedDescription ended = parse_description(std::string(kExampleFile, 20) + "\x1a" + "1");
  ASSERT_TRUE(ended.error);
  EXPECT_EQ(*ended.error, (DescriptionError{F::kApproachName, P::kEndsBefore}));
}

}  // namespace

}  // namespace norvane
