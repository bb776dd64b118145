/*
 * Checks how names are made from an airport's data and which given names are refused, with inputs
 * that sit on the edges of the rules: the 19-character limit, names made up of the city's words,
 * and quotes.
 */
#include "import/airport_names.h"

#include <gtest/gtest.h>

namespace norvane {

namespace {

TEST(AirportNames, TheAirportAfterItsNameWithoutTheCityAndCommonWords) {
  struct Case {
    const char* name;
    const char* municipality;
    const char* made;
    bool shortened, from_city;
  };
  // "Airport-Boeing" is split at its hyphen and loses "Airport", while "Seattle-Tacoma" differs as
  // a whole from the city's word and stays. Cincinnati and Northern make 18 characters, so
  // Kentucky would pass 19 and is left off whole. A single word of 28 letters has to be cut
  // instead.
  const Case cases[] = {
      {"Chicago O'Hare International Airport", "Chicago", "O'Hare", false, false},
      {"King County International Airport-Boeing Field", "Seattle", "KingBoeing", false, false},
      {"Seattle-Tacoma International Airport", "Seattle", "Seattle-Tacoma", false, false},
      {"Snohomish County (Paine Field) Airport", "Everett", "SnohomishPaine", false, false},
      {"Los Angeles International Airport", "Los Angeles", "LosAngeles", false, true},
      {"Lake In The Hills Airport", "Chicago/Lake in the Hills", "LakeInHills", false, true},
      {"Cincinnati Northern Kentucky International Airport", "Hebron", "CincinnatiNorthern", true,
       false},
      {"Aaaaaaaaaaaaaaaaaaaaaaaaaaaa Airport", "X", "Aaaaaaaaaaaaaaaaaaa", true, false},
  };
  for (const Case& c : cases) {
    MadeName made = airport_name_from(c.name, c.municipality);
    EXPECT_EQ(made.name, c.made) << c.name;
    EXPECT_LE(made.name.size(), 19u);
    EXPECT_EQ(made.shortened, c.shortened) << c.name;
    EXPECT_EQ(made.from_city, c.from_city) << c.name;
  }
}

TEST(AirportNames, TheApproachAfterTheFirstCity) {
  EXPECT_EQ(approach_name_from("Chicago/Prospect Heights/Wheeling").name, "Chicago");
  EXPECT_EQ(approach_name_from("Los Angeles").name, "LosAngeles");
  // The approach's name is split at blanks alone, so its hyphens stay.
  EXPECT_EQ(approach_name_from("Shoreham-by-Sea").name, "Shoreham-by-Sea");
  EXPECT_TRUE(approach_name_from("").empty);
  MadeName quoted = approach_name_from("\"Big\" City");
  EXPECT_EQ(quoted.name, "BigCity");
  EXPECT_TRUE(quoted.quotes_left);
}

TEST(AirportNames, NameProblems) {
  EXPECT_TRUE(check_name("O'hare").ok());
  // Exactly 19 characters pass; the next name has 20.
  EXPECT_TRUE(check_name("Nineteen_characters").ok());
  EXPECT_EQ(check_name("Twenty__characters__").reason(), "is longer than 19 characters");
  EXPECT_EQ(check_name("two words").reason(), "is not one word");
  EXPECT_EQ(check_name("a\"b").reason(), "holds a double quote");
  EXPECT_EQ(check_name("").reason(), "is empty");
}

}  // namespace

}  // namespace norvane
