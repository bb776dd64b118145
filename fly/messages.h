// How the pilot reads a controller's message: by its words, as a pilot
// would, into the orders it holds. A message with no order in it is one the
// pilot does not understand.
#ifndef NORVANE_FLY_MESSAGES_H_
#define NORVANE_FLY_MESSAGES_H_

#include <cstdint>
#include <string>
#include <vector>

namespace norvane {

struct Order {
  enum class Kind {
    kTune,               // value: frequency in hundredths ("contact ... on F",
                         // "change to advisory frequency approved, F")
    kTurn,               // value: heading; turn: +1 right, -1 left, 0 the shorter way
    kIntercept,          // join the final ("until intercepting localizer",
                         // "until established on the localizer")
    kApproachClearance,  // join the final, cleared for its approach ("cleared
                         // for VOR approach"; value: the runway where named,
                         // "cleared ILS runway 9 approach", else 0)
    kDescend,            // value: feet ("descend and maintain A")
    kExpectRunway,       // value: runway number ("expect vectors for runway N")
    kClearedToLand,      // value: runway number ("cleared to land runway N",
                         // "runway N, cleared to land")
    kRadarContact,       // nothing to do
  };
  Kind kind;
  int32_t value = 0;
  int turn = 0;

  bool operator==(const Order&) const = default;
};

// The orders of one message, in the order they stand in it; empty when the
// pilot cannot understand the message.
std::vector<Order> read_message(const std::string& message);

}  // namespace norvane

#endif  // NORVANE_FLY_MESSAGES_H_
