/*
 * Flies an adventure script with a simulated pilot and judges whether the aircraft was cleared to
 * land and joined the final it was told to expect. fly places the aircraft and runs the script in
 * a Machine, which works through FlightHost: messages become orders for the Pilot, and passing
 * time moves the aircraft until the flight is decided. The host writes into the FlightResult as it
 * goes, and fly adds the reason for a failure the host did not explain. default_flights derives
 * the setups from the runway sectors, and fly_all shares them out among threads.
 */
#include "fly/flight.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "fly/geometry.h"
#include "fly/interpreter.h"
#include "generator/approach_section.h"
#include "generator/section_labels.h"
#include "text/text_format.h"

namespace {

// Seconds between two looks at the aircraft's position; pass also ends its steps at these times.
constexpr double kTrackSeconds = 5;

// Each final runs through the airport's own coordinates, so finals differ only in number and
// heading. They stand in the order of the runway list.
std::vector<Final> finals_of(const AirportDescription& d) {
  std::vector<Final> finals;
  for (int k = 0; k < d.runway_count; ++k)
    finals.push_back({d.runways[static_cast<size_t>(k)].number, static_cast<double>(d.north),
                      static_cast<double>(d.east),
                      normal360(d.runways[static_cast<size_t>(k)].heading)});
  return finals;
}

// What holds the adventure at a label, in one phrase after "held at
// LABEL until the time limit": the first test after it, said in the words
// of what it waits for.
std::string describe_hold(const Program& program, const AirportDescription& d, int32_t pc) {
  std::string label = section_at(program, pc);
  if (label.empty()) return "still running at the time limit";
  std::string held = printf_text("held at %s until the time limit", label.c_str());
  std::string key = lower_case(label);
  // value() relies on the label being found, which holds as it was taken from this same program.
  size_t start = find_label(program, key).value();
  for (size_t i = start; i < program.code.size(); ++i) {
    const Instruction& in = program.code[i];
    // The search runs on past later labels if need be; the first if decides, and one that tests
    // neither position nor radio leaves the plain phrase.
    if (in.op != Op::kIf) continue;
    if (in.test == Test::kCylinder) {
      bool fix = key.size() > kFixLabelEnd.size() && key.ends_with(kFixLabelEnd);
      return held + printf_text(
                        ", never within %d distance units of %s at grid north %d, "
                        "east %d (line %d)",
                        in.arg[3], fix ? "the fix" : "the point", in.arg[0], in.arg[1], in.line);
    }
    // Frequencies in the script are whole hundredths, so 120.75 is compared as 12075. Rounding
    // matters because the product can fall just short of the whole number. The tower is tried
    // first and wins if both frequencies are the same.
    if (in.test == Test::kCom) {
      const char* whose = "";
      if (in.arg[0] == std::lround(d.tower_frequency * 100))
        whose = d.has_tower != 0 ? ", the tower's frequency" : ", the unicom frequency";
      else if (in.arg[0] == std::lround(d.approach_frequency * 100))
        whose = ", the approach frequency";
      return held + printf_text(", never tuned to %s%s (line %d)",
                                frequency_text(in.arg[0]).c_str(), whose, in.line);
    }
    break;
  }
  return held;
}

// Joins the script to the pilot: the aircraft moves only in pass, while show and play act at the
// current time. Once decided_ is set the flight is over, and timed_out_ tells the time limit from
// a verdict with a reason. The options and the result are held by reference and must outlive the
// host.
class FlightHost : public ScriptHost {
 public:
  FlightHost(const AirportDescription& description, const FlightOptions& options,
             const Aircraft& start, const Wind& wind, FlightResult& result)
      : options_(options),
        finals_(finals_of(description)),
        pilot_(options.pilot, finals_, start, wind),
        result_(result),
        spacing_(kTrackSpacing * options.pilot.scale) {
    // The start is stored at once, so the track is never empty and track.back() can be read
    // without a test.
    result_.track.push_back({start.north, start.east});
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
      // Recorded before the pilot hears the orders, so the heading and course are those flown when
      // the message came.
      result_.transcript.push_back({pilot_.clock(), false, message, line, !orders.empty(),
                                    whole_degrees(a.heading), whole_degrees(a.course)});
    }
    if (orders.empty()) result_.not_understood.insert(line);
    for (const Order& order : orders) {
      std::vector<int32_t>& heard = result_.altitudes;
      // Only a change from the altitude kept last counts: 3000, 3000, 2000 is kept as 3000, 2000.
      if (order.kind == Order::Kind::kDescend && (heard.empty() || heard.back() != order.value)) {
        if (heard.size() < kAltitudesKept)
          heard.push_back(order.value);
        else
          result_.more_altitudes = true;
      }
      // A clearance repeated later changes nothing: the first one counts.
      if (order.kind == Order::Kind::kClearedToLand && !result_.heard_clearance)
        clearance(order.value);
    }
    // The pilot hears the orders last, so a clearance above is judged by the runway expected and
    // the final joined before this message.
    pilot_.hear(orders);
  }

  void play(const std::string& clip, int32_t line) override {
    if (!options_.transcript) return;
    const Aircraft& a = pilot_.aircraft();
    result_.transcript.push_back({pilot_.clock(), true, clip, line, true, whole_degrees(a.heading),
                                  whole_degrees(a.course)});
  }

  // Flies in steps that stop at the next track time, at the end of the wait at the latest: a wait
  // of 12 seconds from time 0 is flown as 5, 5 and 2. Returns false once the flight is decided,
  // which can be before the wait is over.
  bool pass(double seconds) override {
    double end = pilot_.clock() + seconds;
    while (!decided_ && pilot_.clock() < end) {
      double h = std::min(end - pilot_.clock(), next_track_ - pilot_.clock());
      pilot_.fly(h);
      if (pilot_.clock() >= next_track_) {
        keep_point();
        next_track_ += kTrackSeconds;
      }
      if (result_.heard_clearance) watch_final();
      // Tested after watch_final, so a final joined in the very step that reaches the limit still
      // counts. No reason is set here; fly words it.
      if (!decided_ && pilot_.clock() >= options_.time_limit) {
        decided_ = true;
        timed_out_ = true;
      }
    }
    return !decided_;
  }

  bool decided() const { return decided_; }
  const std::string& clearance_section() const { return clearance_section_; }
  bool timed_out() const { return timed_out_; }

  // Adds the last position whatever its distance from the point before. keep_point leaves at most
  // kTrackPoints - 1 points, so there is room for it within the bound.
  void finish_track() {
    const Aircraft& a = pilot_.aircraft();
    if (result_.track.back() != std::pair<double, double>{a.north, a.east})
      result_.track.push_back({a.north, a.east});
  }

 private:
  // Keeps the aircraft's position unless it lies within the spacing of the
  // point kept last; at kTrackPoints, every other point goes and the
  // spacing doubles, so a track of any length stays within the bound.
  void keep_point() {
    std::vector<std::pair<double, double>>& track = result_.track;
    const Aircraft& a = pilot_.aircraft();
    if (distance_between(track.back().first, track.back().second, a.north, a.east) < spacing_)
      return;
    track.push_back({a.north, a.east});
    if (track.size() < kTrackPoints) return;
    // Even positions move down in place, so the start at 0 stays and 2048 points become 1024. The
    // newest point has an odd position and goes too; the next distance is measured from the one
    // before it.
    size_t kept = 0;
    for (size_t k = 0; k < track.size(); k += 2) track[kept++] = track[k];
    track.resize(kept);
    spacing_ *= 2;
  }

  void clearance(int32_t runway) {
    result_.heard_clearance = true;
    if (machine_ != nullptr) clearance_section_ = section_at(*program_, machine_->pc());
    result_.cleared_runway = static_cast<int16_t>(runway);
    result_.clearance_time = pilot_.clock();
    const Aircraft& a = pilot_.aircraft();
    const Final* flown = pilot_.expected_final();
    double scale = options_.pilot.scale;
    // With no runway expected, the first final stands in. The distance is the same from any final,
    // as they share one point, but the offset is then from the first runway's line. The list must
    // have at least one runway.
    const Final& ref = flown != nullptr ? *flown : finals_.front();
    result_.clearance_distance = distance_between(a.north, a.east, ref.north, ref.east) / scale;
    result_.clearance_offset = std::fabs(offset_from(ref, a.north, a.east).across) / scale;
    result_.on_final_at_clearance = pilot_.established();
    const std::string when = duration_text(pilot_.clock());
    if (flown == nullptr) {
      decide(false, printf_text("cleared to land runway %d after %s, but was never told which "
                                "runway to expect",
                                runway, when.c_str()));
    } else if (flown->runway != runway) {
      decide(false, printf_text("cleared to land runway %d after %s, but was told to expect "
                                "runway %d",
                                runway, when.c_str(), flown->runway));
    } else {
      // Checked at once, so an aircraft already on the final is done without another step.
      watch_final();
    }
  }

  // After the clearance: the flight is done once the aircraft flies the
  // final, or has passed the airport without joining it.
  void watch_final() {
    if (decided_) return;
    // clearance decides the flight on the spot when no runway was expected, so a flight still
    // undecided had a final to watch when it was cleared.
    const Final& f = *pilot_.expected_final();
    if (pilot_.established()) {
      decide(true, "");
    } else if (offset_from(f, pilot_.aircraft().north, pilot_.aircraft().east).along > 0) {
      decide(false, printf_text("cleared to land runway %d after %s but passed the airport "
                                "without joining its final",
                                f.runway, duration_text(result_.clearance_time).c_str()));
    }
  }

  void decide(bool cleared, std::string why) {
    decided_ = true;
    result_.cleared = cleared;
    result_.why = std::move(why);
  }

  const FlightOptions& options_;
  // Must stay declared before pilot_, which is built from it, because members are initialised in
  // the order of declaration.
  std::vector<Final> finals_;
  Pilot pilot_;
  FlightResult& result_;
  const Program* program_ = nullptr;
  const Machine* machine_ = nullptr;
  std::string clearance_section_;
  double spacing_;  // grid units
  double next_track_ = kTrackSeconds;
  bool decided_ = false;
  bool timed_out_ = false;
};

}  // namespace

std::string duration_text(double seconds) {
  // Rounding comes before the split, so 59.6 gives "1 min" and not "60 s". Parts that are zero are
  // left out, as in 3605, "1 h 5 s", but 0 alone gives "0 s".
  const long whole = std::lround(seconds);
  const long h = whole / 3600, min = whole / 60 % 60, s = whole % 60;
  std::string text;
  if (h > 0) text += printf_text("%ld h", h);
  if (min > 0) text += printf_text("%s%ld min", text.empty() ? "" : " ", min);
  if (s > 0 || text.empty()) text += printf_text("%s%ld s", text.empty() ? "" : " ", s);
  return text;
}

int16_t direction_units(int16_t degrees) {
  return static_cast<int16_t>(start_to_direction_units(whole_degrees(degrees)));
}

int runway_for_wind(const AirportDescription& description, int16_t degrees) {
  // The approach section's tests, in the order it makes them.
  const int16_t units = direction_units(degrees);
  // Both ends of a range belong to it, so a direction on a shared border goes to the runway listed
  // first.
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
        std::fabs(turn_between(description.runways[static_cast<size_t>(k)].heading, degrees));
    // The strict comparison leaves a tie with the runway listed first.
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
  if (description.runway_count == 1) return whole_degrees(runway.heading);
  const Sector sector = runway_sectors(description)[static_cast<size_t>(k)];
  // The remainder of a negative number is negative in C++, hence the added 360. A sector from 310
  // to 50 gives -260, then a width of 100, and its middle is 310 + 50 = 360, which is north.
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
  double out = options.start_distance * options.pilot.scale;
  // Directions run clockwise from north, so the cosine gives north and the sine east: an arrival
  // from 90 starts due east of the airport and makes good a course of 270.
  double a = setup.from * kPi / 180.0;
  Aircraft start;
  start.north = description.north + out * std::cos(a);
  start.east = description.east + out * std::sin(a);
  start.altitude = options.start_altitude;
  // The wind blows from where w0dir points. The arrival sets out on the
  // heading that makes good its course to the airport.
  const Wind wind{normal360(setup.wind), setup.wind_speed};
  start.heading = heading_for_course(normal360(setup.from + 180.0), options.pilot.speed, wind);
  start.frequency = 0;

  FlightHost host(description, options, start, wind, result);
  Machine machine(program, host, options.pilot.scale, options.frame);
  // Has to be set before the run, as the script picks its runway by this variable.
  machine.variable(kW0dir) = direction_units(setup.wind);
  host.watch(program, machine);
  Halt halt = machine.run();
  host.finish_track();
  // The last goto shows where the script was going round; a negative value means none was made,
  // and the current position is used.
  int32_t round = machine.last_goto() >= 0 ? machine.last_goto() : machine.pc();
  // After a landing clearance the adventure only goes round its stop
  // section; the section that gave the clearance says more.
  if (!result.cleared)
    result.went_round_at =
        result.heard_clearance ? host.clearance_section() : section_at(program, round);
  // A verdict from the host already has its reason, which the switch below would overwrite. A
  // time-out goes on, since it has none yet.
  if (host.decided() && !host.timed_out()) return result;

  switch (halt) {
    case Halt::kError:
      result.why = printf_text("the adventure stopped on line %d: %s", machine.error_line(),
                               machine.error().c_str());
      break;
    case Halt::kEnd:
      result.why = "the adventure reached its end marker without a landing clearance";
      break;
    default:
      if (result.heard_clearance)
        result.why = printf_text(
            "cleared to land runway %d after %s but never joined its final "
            "before the time limit",
            result.cleared_runway, duration_text(result.clearance_time).c_str());
      else
        result.why = describe_hold(program, description, round);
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
