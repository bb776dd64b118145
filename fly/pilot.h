// The simulated pilot and the aircraft in its hands: it acts on the orders
// it has read after its reaction delay, turns at its turn rate, descends at
// its descent rate, and once cleared to join a final and settled on the
// heading it was given, turns onto the final course where its track over
// the ground crosses the extended centreline and follows it. In a wind the
// headings given are flown as they are and the aircraft drifts; on a final
// the pilot tracks the centreline, correcting for the wind.
#ifndef NORVANE_FLY_PILOT_H_
#define NORVANE_FLY_PILOT_H_

#include <cstdint>
#include <deque>
#include <vector>

#include "fly/interpreter.h"
#include "fly/messages.h"
#include "fly/wind.h"

namespace norvane {

struct PilotOptions {
  double scale = 6;           // grid units per distance unit
  double speed = 120;         // distance units an hour
  double turn_rate = 3;       // degrees a second
  double descent_rate = 500;  // feet a minute
  double reaction = 3;        // seconds from hearing an order to acting on it
};

// The lowest and highest frequencies a COM radio tunes, in hundredths; the
// pilot leaves the radio as it is when told to contact another.
inline constexpr int32_t kLowestCom = 11800;
inline constexpr int32_t kHighestCom = 13699;

// A runway's final: the extended centreline through the airport's grid
// point along the runway's true heading, flown toward the airport.
struct Final {
  int16_t runway = 0;
  double north = 0;
  double east = 0;
  double course = 0;  // the runway's true heading
};

// Where an aircraft stands against a final, in grid units: along the course
// (negative before the airport) and across it (positive right of it).
struct FinalOffset {
  double along = 0;
  double across = 0;
};
FinalOffset offset_from(const Final& final, double north, double east);

class Pilot {
 public:
  // The aircraft's course is worked out from its heading in the wind.
  Pilot(const PilotOptions& options, std::vector<Final> finals, const Aircraft& start,
        const Wind& wind = {});
  // Holds pointers into its own list of finals.
  Pilot(const Pilot&) = delete;
  Pilot& operator=(const Pilot&) = delete;

  // Hears a message's orders now; acts on each after the reaction delay.
  void hear(const std::vector<Order>& orders);
  // Flies on for the seconds given.
  void fly(double seconds);

  const Aircraft& aircraft() const { return aircraft_; }
  double clock() const { return clock_; }
  // The final of the runway the pilot was told to expect, null before.
  const Final* expected_final() const { return expected_; }
  bool established() const { return established_; }

 private:
  struct Pending {
    double due;
    Order order;
  };
  void act(const Order& order);
  // Acts on every order heard whose reaction delay is over.
  void act_on_due();
  void step(double seconds);
  void find_course();

  // The ground speed and course of a heading in the wind, and the grid
  // units north and east that one grid unit along the course makes: worked
  // out once for each heading, since most steps hold the heading.
  struct Ground {
    double heading = -1;
    OverGround ground;
    double north = 0, east = 0;
  };
  const Ground& ground_for(double heading);

  PilotOptions options_;
  Wind wind_;
  std::vector<Final> finals_;
  Aircraft aircraft_;
  double clock_ = 0;
  std::deque<Pending> pending_;

  double target_heading_ = 0;
  int turn_ = 0;  // +1 right, -1 left, 0 holding the heading
  double target_altitude_;
  const Final* expected_ = nullptr;
  bool armed_ = false;  // cleared to join the expected final
  bool established_ = false;
  double last_across_ = 0;
  Ground ground_;
};

}  // namespace norvane

#endif  // NORVANE_FLY_PILOT_H_
