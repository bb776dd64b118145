/*
 * Runs a table of controller messages through read_message and compares the whole list of orders
 * each one yields, so a missing, extra or misplaced order fails as surely as a wrong number. The
 * messages go in as plain text and pass through word splitting and phrase matching together. The
 * cases share no state, since each call builds its own reader.
 */
#include "fly/messages.h"

#include <gtest/gtest.h>

namespace norvane {

namespace {

using K = Order::Kind;

struct Case {
  const char* message;
  // In the order they stand in the message. A value or turn left out is 0 and is still compared,
  // so {K::kIntercept} also demands value 0 and turn 0; an empty list means not understood.
  std::vector<Order> orders;
};

TEST(MessagesTest, ReadsEachMessageByItsWords) {
  // In "heading 60, maintain 3000 until established on the localizer" the comma is dropped before
  // 60 is read, while "maintain" and "3000" start no phrase and are skipped one by one, so 3000
  // yields no order. Frequencies are in hundredths: 120.75 becomes 12075.
  const Case cases[] = {
      {"Flight Simulator contact Chicago approach on 124.35", {{K::kTune, 12435}}},
      {"Flight Simulator contact New York approach on 127.40", {{K::kTune, 12740}}},
      {"Flight Simulator radar contact", {{K::kRadarContact}}},
      {"Flight Simulator expect vectors for runway 27", {{K::kExpectRunway, 27}}},
      {"Flight Simulator turn right heading 130", {{K::kTurn, 130, 1}}},
      {"Flight Simulator turn left heading 360", {{K::kTurn, 360, -1}}},
      {"Flight Simulator descend and maintain 3000", {{K::kDescend, 3000}}},
      {"Flight Simulator turn to heading 130 until intercepting localizer.",
       {{K::kTurn, 130, 0}, {K::kIntercept}}},
      {"Flight Simulator turn to heading 310.  Cleared for VOR approach.",
       {{K::kTurn, 310, 0}, {K::kApproachClearance}}},
      {"Flight Simulator turn to heading 220.  Cleared for NDB approach.",
       {{K::kTurn, 220, 0}, {K::kApproachClearance}}},
      // The standard words of an approach clearance, the landing clearance
      // and the hand-off.
      {"Flight Simulator turn left heading 60, maintain 3000 until established on the "
       "localizer, cleared ILS runway 9 approach",
       {{K::kTurn, 60, -1}, {K::kIntercept}, {K::kApproachClearance, 9}}},
      {"Flight Simulator turn right heading 300, maintain 2000 until established on the "
       "localizer, cleared localizer runway 27 approach",
       {{K::kTurn, 300, 1}, {K::kIntercept}, {K::kApproachClearance, 27}}},
      {"Flight Simulator turn left heading 250, cleared VOR runway 27 approach",
       {{K::kTurn, 250, -1}, {K::kApproachClearance, 27}}},
      {"Flight Simulator turn right heading 120, cleared NDB runway 9 approach",
       {{K::kTurn, 120, 1}, {K::kApproachClearance, 9}}},
      {"Flight Simulator contact O'hare tower 120.75", {{K::kTune, 12075}}},
      {"Flight Simulator change to advisory frequency approved, 122.80", {{K::kTune, 12280}}},
      {"Flight Simulator runway 27, cleared to land", {{K::kClearedToLand, 27}}},
      {"Contact O'hare tower on 120.75", {{K::kTune, 12075}}},
      {"Contact Meigs unicom on 122.80", {{K::kTune, 12280}}},
      {"Flight Simulator cleared to land runway 9", {{K::kClearedToLand, 9}}},
      // Wording a pilot reads the same way.
      {"FLIGHT SIMULATOR, TURN LEFT HEADING 90.", {{K::kTurn, 90, -1}}},
      // Nothing a pilot can act on.
      {"Flight Simulator turn right", {}},
      {"Flight Simulator contact Chicago approach", {}},
      {"Flight Simulator cleared to land runway nine", {}},
      {"Flight Simulator runway nine, cleared to land", {}},
      {"Flight Simulator change to advisory frequency approved", {}},
      {"Hello there", {}},
      {"", {}},
  };
  // A mismatch doesn't stop the loop, so the message is printed to tell which case failed.
  for (const Case& c : cases) EXPECT_EQ(read_message(c.message), c.orders) << c.message;
}

}  // namespace

}  // namespace norvane
