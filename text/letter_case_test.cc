#include "text/letter_case.h"

#include <gtest/gtest.h>

namespace norvane {
namespace {

// The bytes on either side of each run of letters, and a byte of a
// multi-byte character, keep their case.
TEST(LetterCaseTest, OnlyTheLettersAToZChange) {
  const std::string mixed = "@AZ[`az{09 \xC3\x89";
  EXPECT_EQ(lower_case(mixed), "@az[`az{09 \xC3\x89");
  EXPECT_EQ(upper_case(mixed), "@AZ[`AZ{09 \xC3\x89");
}

TEST(LetterCaseTest, SameIgnoringCase) {
  struct Case {
    std::string_view a, b;
    bool same;
  };
  const Case cases[] = {
      {"KORD.app", "kord.APP", true},  {"ord", "ord", true},  {"", "", true},
      {"ord", "ord ", false},          {"@", "`", false},     {"[", "{", false},
      {"\xC3\x89", "\xC3\xA9", false}, {"ord", "orf", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(same_ignoring_case(c.a, c.b), c.same) << c.a << " / " << c.b;
}

}  // namespace
}  // namespace norvane
