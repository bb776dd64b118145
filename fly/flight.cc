#include "fly/flight.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <tuple>

#include "fly/geometry.h"
#include "fly/interpreter.h"
#include "generator/approach_section.h"
#include "generator/section_labels.h"
#include "text/text_format.h"

namespace norvane {

namespace {

// Seconds between two looks at the aircraft's position; pass also ends its steps at these times.
constexpr double kTrackSeconds = 5;

std::vector<Final> finals_of(const AirportDescription& d) {
  std::vector<Final> finals;
  for (int k = 0; k < d.runway_count; ++k)
    finals.push_back({d.runways[static_cast<size_t>(k)].number, static_cast<double>(d.north),
                      static_cast<double>(d.east),
                      normal360(d.runways[static_cast<size_t>(k)].true_heading)});
  return finals;
}

// The fix number of a fix section's label ("12fix" is 12), -1 for a
// label of another kind.
int fix_of(const std::string& label) {
  const std::string key = lower_case(label);
  if (key.size() <= kFixLabelEnd.size() || !key.ends_with(kFixLabelEnd)) return -1;
  const std::string digits = key.substr(0, key.size() - kFixLabelEnd.size());
  if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(digits);
}

// What holds the adventure at the section of instruction `pc` until the
// time limit: the first test after its label.
Outcome hold_at(const Program& program, const AirportDescription& d, int32_t pc) {
  Outcome o;
  o.ending = Ending::kHeld;
  o.label = section_at(program, pc);
  if (o.label.empty()) return o;
  o.fix = fix_of(o.label);
  for (size_t i = find_label(program, o.label).value(); i < program.code.size(); ++i) {
    const Instruction& in = program.code[i];
    if (in.op != Op::kIf) continue;
    if (in.test == Test::kCylinder) {
      o.hold = Hold::kCircle;
      o.north = in.arg[0];
      o.east = in.arg[1];
      o.radius = in.arg[3];
      o.line = in.line;
    } else if (in.test == Test::kCom) {
      o.hold = Hold::kFrequency;
      o.frequency = in.arg[0];
      o.line = in.line;
      if (in.arg[0] == std::lround(d.tower_frequency * 100))
        o.owner = d.has_tower != 0 ? FrequencyOwner::kTower : FrequencyOwner::kUnicom;
      else if (in.arg[0] == std::lround(d.approach_frequency * 100))
        o.owner = FrequencyOwner::kApproach;
    }
    break;
  }
  return o;
}

// Keeps the flight's track: the aircraft's position every kTrackSeconds,
// unless it lies within the spacing of the point kept last; at
// kTrackPoints, every other point goes and the spacing doubles, so a track
// of any length stays within the bound.
class TrackRecorder {
 public:
  // Keeps nothing unless `keep`.
  TrackRecorder(double scale, bool keep, KeptList<std::pair<double, double>>& track)
      : spacing_(kTrackSpacing * scale), keep_(keep), track_(track) {}

  void start(const Aircraft& a) {
    if (keep_) track_.push_back({a.north, a.east});
  }

  // The time at which the next point is due; none when nothing is kept.
  double next_due() const { return keep_ ? next_ : kNever; }

  void at(double clock, const Aircraft& a) {
    if (!keep_ || clock < next_) return;
    next_ += kTrackSeconds;
    if (distance_between(track_.back().first, track_.back().second, a.north, a.east) < spacing_)
      return;
    std::vector<std::pair<double, double>>& track = track_.filled();
    track.push_back({a.north, a.east});
    if (track.size() < kTrackPoints) return;
    size_t kept = 0;
    for (size_t k = 0; k < track.size(); k += 2) track[kept++] = track[k];
    track.resize(kept);
    spacing_ *= 2;
  }

  void finish(const Aircraft& a) {
    if (keep_ && track_.back() != std::pair<double, double>{a.north, a.east})
      track_.push_back({a.north, a.east});
  }

 private:
  static constexpr double kNever = 1e300;
  double spacing_;  // grid units
  bool keep_;
  double next_ = kTrackSeconds;
  KeptList<std::pair<double, double>>& track_;
};

// Referees the landing: the first clearance heard, the runway it names
// against the one the pilot expects, and whether the aircraft then joins
// that final before it reaches the airport.
class LandingReferee {
 public:
  // `advisory`: the unicom's frequency, in hundredths, where a flight
  // established on its final with it tuned lands without a clearance; 0
  // where every landing needs one.
  LandingReferee(const Pilot& pilot, const std::vector<Final>& finals, double scale,
                 int32_t advisory, FlightResult& result)
      : pilot_(pilot), finals_(finals), scale_(scale), advisory_(advisory), result_(result) {}

  // A clearance repeated later changes nothing: the first one counts.
  void clearance(int32_t runway, const std::string& section) {
    if (result_.heard_clearance) return;
    result_.heard_clearance = true;
    result_.outcome.label = section;
    result_.outcome.fix = fix_of(section);
    const Final* flown = pilot_.expected_final();
    note_landing(runway, flown != nullptr ? *flown : finals_.front());
    if (flown == nullptr) {
      decide(Ending::kNoRunway);
    } else if (flown->runway != runway) {
      result_.outcome.expected_runway = flown->runway;
      decide(Ending::kWrongRunway);
    } else {
      watch();
    }
  }

  // Once a step of flight is flown: where the final is joined, and after
  // the clearance whether the flight is done, on the final joined at least
  // kLeastJoinMiles before the airport, or past the airport without it.
  void watch() {
    const Aircraft& a = pilot_.aircraft();
    if (pilot_.established() && result_.joined_at < 0) {
      const Final& f = *pilot_.expected_final();
      result_.joined_at = distance_between(a.north, a.east, f.north, f.east);
    }
    const bool joined =
        pilot_.established() && result_.joined_at >= kLeastJoinMiles * kGridUnitsPerMile;
    if (!decided_ && !result_.heard_clearance && advisory_ > 0 && joined &&
        a.frequency == advisory_) {
      note_landing(pilot_.expected_final()->runway, *pilot_.expected_final());
      decide(Ending::kCleared);
    }
    if (decided_ || !result_.heard_clearance) return;
    if (joined)
      decide(Ending::kCleared);
    else if (offset_from(*pilot_.expected_final(), a.north, a.east).along > 0)
      decide(Ending::kPassedAirport);
  }

  void time_out() {
    decided_ = true;
    timed_out_ = true;
  }
  bool decided() const { return decided_; }
  bool timed_out() const { return timed_out_; }

 private:
  void decide(Ending ending) {
    decided_ = true;
    result_.outcome.ending = ending;
  }

  // Where and when the landing was cleared, or on the advisory frequency
  // begun, measured against the final `ref`.
  void note_landing(int32_t runway, const Final& ref) {
    result_.cleared_runway = static_cast<int16_t>(runway);
    result_.clearance_time = pilot_.clock();
    const Aircraft& a = pilot_.aircraft();
    result_.clearance_distance = distance_between(a.north, a.east, ref.north, ref.east) / scale_;
    result_.clearance_offset = std::fabs(offset_from(ref, a.north, a.east).across) / scale_;
    result_.on_final_at_clearance = pilot_.established();
  }

  const Pilot& pilot_;
  const std::vector<Final>& finals_;
  double scale_;
  int32_t advisory_;
  FlightResult& result_;
  bool decided_ = false;
  bool timed_out_ = false;
};

// The world the adventure runs in: the pilot hears its messages and flies
// while time passes, the referee judges the landing, the recorder keeps the
// track, the altitudes heard and the transcript.
class FlightHost : public ScriptHost {
 public:
  FlightHost(const AirportDescription& description, const FlightOptions& options,
             const Aircraft& start, const Wind& wind, FlightResult& result)
      : options_(options),
        finals_(finals_of(description)),
        pilot_(options.pilot, finals_, start, wind),
        result_(result),
        referee_(pilot_, finals_, options.pilot.scale,
                 options.advisory_landing && description.has_tower == 0
                     ? static_cast<int32_t>(std::lround(description.tower_frequency * 100))
                     : 0,
                 result),
        track_(options.pilot.scale, options.tracks, result.track) {
    track_.start(start);
  }

  const Aircraft& aircraft() const override { return pilot_.aircraft(); }

  // The machine running the adventure, whose section names where a
  // landing clearance was given.
  void watch(const Program& program, const Machine& machine) {
    // Set after construction, since the Machine is itself built from this host.
    program_ = &program;
    machine_ = &machine;
  }

  void show(const std::string& message, int32_t line) override {
    std::vector<Order> orders = read_message(message);
    if (options_.transcript) {
      const Aircraft& a = pilot_.aircraft();
      result_.transcript.push_back({pilot_.clock(), false, message, line, !orders.empty(),
                                    whole_degrees(a.heading), whole_degrees(a.course)});
    }
    if (orders.empty()) {
      std::vector<int32_t>& lost = result_.not_understood.filled();
      auto at = std::lower_bound(lost.begin(), lost.end(), line);
      if (at == lost.end() || *at != line) lost.insert(at, line);
    }
    note_intercept(orders);
    for (const Order& order : orders) {
      if (order.kind == Order::Kind::kDescend && !result_.altitudes.add(order.value))
        result_.more_altitudes = true;
      if (order.kind == Order::Kind::kClearedToLand)
        referee_.clearance(order.value,
                           machine_ != nullptr ? section_at(*program_, machine_->pc()) : "");
    }
    pilot_.hear(orders);
  }

  // The turn that comes with the order to join the final, and whether the
  // approach was cleared.
  void note_intercept(const std::vector<Order>& orders) {
    using K = Order::Kind;
    const auto joins = [](const Order& o) {
      return o.kind == K::kIntercept || o.kind == K::kApproachClearance;
    };
    if (std::none_of(orders.begin(), orders.end(), joins)) return;
    for (const Order& order : orders) {
      if (order.kind == K::kTurn) result_.intercept_heading = whole_degrees(order.value);
      if (order.kind == K::kApproachClearance) result_.heard_approach_clearance = true;
    }
  }

  void play(const std::string& clip, int32_t line) override {
    if (!options_.transcript) return;
    const Aircraft& a = pilot_.aircraft();
    result_.transcript.push_back({pilot_.clock(), true, clip, line, true, whole_degrees(a.heading),
                                  whole_degrees(a.course)});
  }

  bool pass(double seconds) override {
    double end = pilot_.clock() + seconds;
    while (!referee_.decided() && pilot_.clock() < end) {
      pilot_.fly(std::min(end - pilot_.clock(), track_.next_due() - pilot_.clock()));
      track_.at(pilot_.clock(), pilot_.aircraft());
      referee_.watch();
      if (!referee_.decided() && pilot_.clock() >= options_.time_limit) referee_.time_out();
    }
    return !referee_.decided();
  }

  const LandingReferee& referee() const { return referee_; }
  void finish_track() { track_.finish(pilot_.aircraft()); }

 private:
  const FlightOptions& options_;
  std::vector<Final> finals_;
  Pilot pilot_;
  FlightResult& result_;
  const Program* program_ = nullptr;
  const Machine* machine_ = nullptr;
  LandingReferee referee_;
  TrackRecorder track_;
};

}  // namespace

double start_altitude(const AirportDescription& description, const FlightOptions& options) {
  return std::max(description.altitudes[0].altitude, description.altitudes[1].altitude) +
         options.start_margin;
}

int16_t direction_units(int16_t degrees) {
  return static_cast<int16_t>(start_to_direction_units(whole_degrees(degrees)));
}

int runway_for_wind(const AirportDescription& description, int16_t degrees) {
  // The approach section's tests, in the order it makes them.
  const int16_t units = direction_units(degrees);
  const std::vector<Sector> sectors = runway_sectors(description);
  for (int k = 0; k < description.runway_count; ++k)
    for (const DirectionRange& range : sector_tests(sectors[static_cast<size_t>(k)]))
      if (range.low <= units && units <= range.high) return k;
  // A direction between two sectors, which true headings outside 0 to 360
  // can leave: the runway whose heading lies nearest.
  int best = 0;
  double nearest = 1000;
  for (int k = 0; k < description.runway_count; ++k) {
    double gap =
        std::fabs(turn_between(description.runways[static_cast<size_t>(k)].true_heading, degrees));
    if (gap < nearest) {
      nearest = gap;
      best = k;
    }
  }
  return best;
}

int16_t sector_middle(const AirportDescription& description, int k) {
  const RunwayEntry& runway = description.runways[static_cast<size_t>(k)];
  // One runway owns the whole circle; its own heading is the natural wind.
  if (description.runway_count == 1) return whole_degrees(runway.true_heading);
  const Sector sector = runway_sectors(description)[static_cast<size_t>(k)];
  int32_t width = ((sector.end - sector.start) % 360 + 360) % 360;
  return whole_degrees(sector.start + width / 2);
}

std::vector<FlightSetup> default_flights(const AirportDescription& description,
                                         std::optional<int16_t> wind, std::optional<int16_t> from,
                                         const std::vector<double>& wind_speeds) {
  std::vector<int16_t> winds;
  if (wind) {
    winds.push_back(whole_degrees(*wind));
  } else {
    for (int k = 0; k < description.runway_count; ++k)
      winds.push_back(sector_middle(description, k));
  }
  std::vector<FlightSetup> setups;
  for (int16_t w : winds) {
    // The runway is looked up from the wind even when the wind came from a sector, so a wind given
    // by the caller is treated the same way. Three runways, two speeds and no fixed direction make
    // 3 * 2 * 36 = 216 flights.
    int runway = runway_for_wind(description, w);
    for (double speed : wind_speeds) {
      if (from) {
        setups.push_back({runway, w, whole_degrees(*from), speed});
      } else {
        for (int16_t d = 0; d < 360; d = static_cast<int16_t>(d + 10))
          setups.push_back({runway, w, d, speed});
      }
    }
  }
  return setups;
}

FlightResult fly(const Program& program, const AirportDescription& description,
                 const FlightOptions& options, const FlightSetup& setup) {
  FlightResult result;
  result.setup = setup;
  Aircraft start;
  std::tie(start.north, start.east) = point_toward(description.north, description.east, setup.from,
                                                   options.start_distance * options.pilot.scale);
  start.altitude = start_altitude(description, options);
  // The wind blows from where w0dir points. The arrival sets out on the
  // heading that makes good its course to the airport.
  const Wind wind{normal360(setup.wind), setup.wind_speed};
  start.heading = heading_for_course(normal360(setup.from + 180.0), options.pilot.speed, wind);
  start.frequency = 0;

  FlightHost host(description, options, start, wind, result);
  Machine machine(program, host, options.pilot.scale, options.frame);
  machine.variable(kW0dir) = direction_units(setup.wind);
  host.watch(program, machine);
  Halt halt = machine.run();
  host.finish_track();
  if (host.referee().decided() && !host.referee().timed_out()) return result;

  Outcome& o = result.outcome;
  switch (halt) {
    case Halt::kError:
      o = {};
      o.ending = Ending::kStopped;
      o.line = machine.error_line();
      o.error = machine.error();
      o.label = section_at(program, machine.pc());
      break;
    case Halt::kEnd:
      o = {};
      o.ending = Ending::kReachedEnd;
      break;
    default:
      // After a landing clearance the adventure only goes round its stop
      // section; the section that gave the clearance (kept) says more.
      if (result.heard_clearance)
        o.ending = Ending::kNeverJoined;
      else
        o = hold_at(program, description,
                    machine.last_goto() >= 0 ? machine.last_goto() : machine.pc());
      break;
  }
  return result;
}

std::vector<FlightResult> fly_all(const Program& program, const AirportDescription& description,
                                  const FlightOptions& options,
                                  const std::vector<FlightSetup>& setups, unsigned threads) {
  std::vector<FlightResult> results(setups.size());
  // hardware_concurrency may return 0 when the number is unknown, hence the floor of 1. The next
  // line allows no more threads than setups: 4 setups on 16 cores use 4.
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = std::min<unsigned>(threads, static_cast<unsigned>(std::max<size_t>(setups.size(), 1)));
  // Each index is handed out once, so no two threads write the same result and no lock is needed,
  // and the results keep the order of the setups whichever flight ends first.
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < setups.size(); i = next++)
      results[i] = fly(program, description, options, setups[i]);
  };
  std::vector<std::thread> pool;
  // Counts from 1 because the calling thread does a share of the work itself.
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  // The threads use this function's locals by reference, so they must all end before it returns.
  for (std::thread& t : pool) t.join();
  return results;
}

bool any_wind(const std::vector<FlightResult>& results) {
  return std::any_of(results.begin(), results.end(),
                     [](const FlightResult& r) { return r.setup.wind_speed != 0; });
}

}  // namespace norvane
