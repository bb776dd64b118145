/*
 * Checks that fix numbers continue from runway to runway, so that fix 4 of runway 2 is 6 * 2 + 4 =
 * 16.
 */
#include "generator/runway_fixes.h"

#include <gtest/gtest.h>

namespace norvane {

namespace {

TEST(RunwayFixesTest, NumbersRunOnAcrossTheRunways) {
  struct Case {
    int k, m, number;
  } cases[] = {{0, 1, 1}, {0, 6, 6}, {1, 1, 7}, {1, 6, 12}, {2, 4, 16}, {29, 6, 180}};
  for (const Case& c : cases)
    EXPECT_EQ(fix_number(c.k, c.m), c.number) << "runway " << c.k << " fix " << c.m;
}

}  // namespace

}  // namespace norvane
