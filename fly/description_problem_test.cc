/*
 * Feeds faulty descriptions through the real parser and compares the resulting sentence word for
 * word, so it pins down both which error the parser finds and how it is worded. The cases follow
 * the order of the fields in a description, from an empty text to the last field of a runway
 * entry.
 */
#include "fly/description_problem.h"

#include <gtest/gtest.h>

#include <string>

namespace norvane {

namespace {

// A valid description up to the second altitude's ring. It ends in a newline, so the text a case
// appends starts with the magnetic variation and then the runway count.
const char kHead[] =
    "21000 -25536\n124.35 Chicago\n120.75 1 O'hare\n"
    "87.5322\n132.4499\n171.4833\n17.7435\n45.2737\n88.6013\n3000 32\n2000 15\n";

TEST(DescriptionProblemTest, NamesTheFieldAndTheRunwayEntry) {
  const std::string head = kHead;
  // The text is a std::string because many cases are built by appending to the head. In "-3 3"
  // followed by headings 90, 180 and 170, the true headings become 87, 177 and 167, so entry 3
  // falls below entry 2.
  struct Case {
    std::string text;
    const char* sentence;
  } cases[] = {
      {"", "the file ends before the north coordinate"},
      {"1 x", "the east coordinate is not a whole number"},
      {"1 2 nan", "the approach frequency is not a decimal number"},
      {"1 2 124.35 ABCDEFGHIJKLMNOPQRST", "the approach name is longer than 19 characters"},
      {"1 2 124.35 A 120.75 y", "the tower flag is not a whole number"},
      {"1 2 124.35 A 12O.75", "the tower frequency is not a decimal number"},
      {"1 2 124.35 A 120 1 O\"hare",
       "the airport name holds a double quote, which no name may hold"},
      {"1 2 124.35 A 120 1 B 1 2 x", "fix 3's distance is not a decimal number"},
      {"1 2 124.35 A 120 1 B 1 2 3 x", "fix 1's bearing is not a decimal number"},
      {"1 2 124.35 A 120 1 B 1 2 3 4 5 6 1 2 x",
       "the second altitude assignment is not a whole number"},
      {"1 2 124.35 A 120 1 B 1 2 3 4 5 6 1 2 3",
       "the file ends before the ring of the second altitude assignment"},
      {head + std::string(400, '1'),
       "the magnetic variation is longer than 320 characters, more than any field holds"},
      {head + "0", "the file ends before the runway count"},
      {head + "0 31", "the runway count is 31; a description has at most 30 runways"},
      {head + "0 -2", "the runway count is -2; a description has at least 1 runway"},
      {head + "0 2\n9 90 1\nx", "runway entry 2's runway number is not a whole number"},
      {head + "0 2\n9 90 1\n27 2.5 1", "runway entry 2's heading is not a whole number"},
      {head + "0 2\n9 90", "the file ends before runway entry 1's approach type"},
      {head + "-3 3\n9 90 1\n18 180 1\n27 170 1\n",
       "runway entry 3's true heading (167) is below runway entry 2's (177); the entries go "
       "in ascending order of heading"},
      {head + "5 2\n9 90 1\n27 90 1\n",
       "runway entries 1 and 2 have the same true heading (95); each entry needs a heading "
       "of its own"},
      {head + "0 3\n9 90 1\n18 180 1\n9 200 4\n",
       "runway entries 1 and 3 are both approaches to runway 9; a runway takes one approach"},
      {head + "0 2\n9 90 1\n27 270 5\n",
       "runway entry 2's approach type is 5; the types are 1 (ILS), 2 (LOC), 3 (VOR) and "
       "4 (NDB)"},
  };
  for (const Case& c : cases) {
    ParsedDescription parsed = parse_description(c.text);
    // Must be an ASSERT: the next call dereferences the error, so the test has to end here if the
    // parser accepted the text. The streamed text shows which case failed.
    ASSERT_TRUE(parsed.error) << c.text;
    EXPECT_EQ(description_problem(parsed), c.sentence) << c.text;
  }
}

}  // namespace

}  // namespace norvane
