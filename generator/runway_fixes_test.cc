#include "generator/runway_fixes.h"

#include <gtest/gtest.h>

namespace {

TEST(RunwayFixesTest, NumbersRunOnAcrossTheRunways) {
  struct Case {
    int k, m, number;
  } cases[] = {{1, 1, 1}, {1, 6, 6}, {2, 1, 7}, {2, 6, 12}, {3, 4, 16}, {30, 6, 180}};
  for (const Case& c : cases)
    EXPECT_EQ(fix_number(c.k, c.m), c.number) << "runway " << c.k << " fix " << c.m;
}

}  // namespace
