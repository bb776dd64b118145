/*
 * Moves one aircraft through time in steps of at most half a second and carries out the orders it
 * has heard as they fall due. hear stamps orders with a due time, fly alternates between running
 * due orders and stepping, and step updates heading, then course and position, then altitude, then
 * the joining test. act and step share the joining state: an expected final, then armed_, then
 * established_.
 */
#include "fly/pilot.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "fly/geometry.h"

namespace norvane {

namespace {

// The longest step the aircraft is moved in one piece, in seconds.
constexpr double kStep = 0.5;

}  // namespace

// Rotates the difference from the final's point into the final's own axes. On course 90, a point
// 20 south and 60 west gives along -60 and across 20.
FinalOffset offset_from(const Final& final, double north, double east) {
  double dn = grid_difference(north, final.north), de = grid_difference(east, final.east);
  double c = std::cos(final.course * kRadians), s = std::sin(final.course * kRadians);
  return {dn * c + de * s, de * c - dn * s};
}

Pilot::Pilot(const PilotOptions& options, std::vector<Final> finals, const Aircraft& start,
             const Wind& wind)
    : options_(options),
      wind_(wind),
      finals_(std::move(finals)),
      aircraft_(start),
      target_heading_(start.heading),
      target_altitude_(start.altitude) {
  find_course();
}

void Pilot::find_course() {
  aircraft_.course = over_ground(aircraft_.heading, options_.speed, wind_).course;
}

void Pilot::hear(const std::vector<Order>& orders) {
  // The reaction delay is the same for all orders, so the queue stays sorted by due time, and
  // act_on_due need look no further than the front.
  for (const Order& order : orders) pending_.push_back({clock_ + options_.reaction, order});
}

void Pilot::act(const Order& order) {
  switch (order.kind) {
    case Order::Kind::kTune:
      if (order.value >= kLowestCom && order.value <= kHighestCom)
        aircraft_.frequency = order.value;
      break;
    case Order::Kind::kTurn: {
      // A new heading takes the aircraft off any final it was joining.
      armed_ = established_ = false;
      target_heading_ = normal360(order.value);
      double shorter = turn_between(aircraft_.heading, target_heading_);
      // A heading the indicator already shows is held, whichever way the
      // turn was to go.
      if (whole_degrees(aircraft_.heading) == whole_degrees(target_heading_)) {
        aircraft_.heading = target_heading_;
        turn_ = 0;
        // The heading changed outside step, so the course has to be worked out again here.
        find_course();
      } else {
        // A direction in the order wins even when it is the long way: from 0 to 90 by the left is
        // 270 degrees, or 90 s at 3 a second.
        turn_ = order.turn != 0 ? order.turn : (shorter >= 0 ? 1 : -1);
      }
      break;
    }
    case Order::Kind::kIntercept:
    case Order::Kind::kApproachClearance:
      if (expected_ != nullptr) {
        armed_ = true;
        // Starts the crossing test from the present side of this final; an old value could fake a
        // crossing on the next step.
        last_across_ = offset_from(*expected_, aircraft_.north, aircraft_.east).across;
      }
      break;
    case Order::Kind::kDescend: target_altitude_ = order.value; break;
    case Order::Kind::kExpectRunway:
      expected_ = nullptr;
      for (const Final& f : finals_)
        if (f.runway == order.value) {
          expected_ = &f;
          break;
        }
      break;
    case Order::Kind::kClearedToLand:
    case Order::Kind::kRadarContact: break;
  }
}

void Pilot::act_on_due() {
  while (!pending_.empty() && pending_.front().due <= clock_) {
    act(pending_.front().order);
    pending_.pop_front();
  }
}

void Pilot::fly(double seconds) {
  double end = clock_ + seconds;
  while (clock_ < end) {
    act_on_due();
    double h = std::min(kStep, end - clock_);
    // Ends the step when the next order falls due, so it is not acted on up to half a second late.
    // The tiny floor keeps the clock moving.
    if (!pending_.empty()) h = std::min(h, std::max(pending_.front().due - clock_, 1e-9));
    step(h);
    clock_ += h;
  }
  act_on_due();
}

const Pilot::Ground& Pilot::ground_for(double heading) {
  // Speed and wind stay fixed after construction, so the heading alone is key enough.
  if (heading == ground_.heading) return ground_;
  ground_.heading = heading;
  ground_.ground = over_ground(heading, options_.speed, wind_);
  // As point_toward goes along a course.
  std::tie(ground_.north, ground_.east) = point_toward(0, 0, ground_.ground.course, 1);
  return ground_;
}

void Pilot::step(double seconds) {
  double most = options_.turn_rate * seconds;
  if (established_) {
    // Follows the centreline: tracks over the ground toward a point one
    // distance unit ahead on it, heading into the wind to make that good.
    FinalOffset o = offset_from(*expected_, aircraft_.north, aircraft_.east);
    // At 6 units right of the centreline and a scale of 6, atan2 gives 45 degrees, so course 90
    // becomes track 45.
    double track = expected_->course - std::atan2(o.across, options_.scale) / kRadians;
    double aim = heading_for_course(track, options_.speed, wind_);
    double turn = std::clamp(turn_between(aircraft_.heading, aim), -most, most);
    aircraft_.heading = normal360(aircraft_.heading + turn);
  } else if (turn_ != 0) {
    double left = turn_ > 0 ? normal360(target_heading_ - aircraft_.heading)
                            : normal360(aircraft_.heading - target_heading_);
    // Landing exactly on the target and clearing turn_ is what tells the joining test that the
    // aircraft has settled.
    if (left <= most) {
      aircraft_.heading = target_heading_;
      turn_ = 0;
    } else {
      aircraft_.heading = normal360(aircraft_.heading + turn_ * most);
    }
  }
  const Ground& ground = ground_for(aircraft_.heading);
  aircraft_.course = ground.ground.course;
  const double distance = ground.ground.speed * options_.scale / 3600.0 * seconds;
  aircraft_.north += distance * ground.north;
  aircraft_.east += distance * ground.east;

  double climb = options_.descent_rate / 60.0 * seconds;
  aircraft_.altitude += std::clamp(target_altitude_ - aircraft_.altitude, -climb, climb);

  if (armed_) {
    FinalOffset o = offset_from(*expected_, aircraft_.north, aircraft_.east);
    bool crossed = (o.across <= 0) != (last_across_ <= 0);
    // Updated during turns too, so a crossing made while turning is used up and cannot cause a
    // join later.
    last_across_ = o.across;
    // Joins only once settled on the heading given, and only in front of
    // the airport.
    if (crossed && turn_ == 0 && o.along < 0) {
      armed_ = false;
      established_ = true;
    }
  }
}

}  // namespace norvane
