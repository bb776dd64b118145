// norvane-fly's figures: one flight through the example adventure, and the
// default check (every runway's sector middle against 36 arrivals, calm and
// in the default wind) of the example and of a 30-runway airport, 30 x 36 x
// 2 flights, on all cores.
#include <benchmark/benchmark.h>

#include <vector>

#include "fly/flight.h"
#include "fly/script.h"
#include "generator/adventure.h"
#include "platform/text_format.h"
#include "testing/example_airport.h"

namespace {

Program program_of(const AirportDescription& d) {
  DosText out;
  write_adventure(out, d, false);
  return parse_script(from_dos_text(out.bytes())).program;
}

void BM_OneFlight(benchmark::State& state) {
  AirportDescription d = loaded_example_airport();
  Program program = program_of(d);
  FlightOptions options;
  for (auto _ : state) {
    FlightResult r = fly(program, d, options, {0, 87, 200});
    benchmark::DoNotOptimize(r.clearance_time);
  }
}
BENCHMARK(BM_OneFlight)->Unit(benchmark::kMicrosecond);

void check(benchmark::State& state, const AirportDescription& d) {
  Program program = program_of(d);
  FlightOptions options;
  std::vector<FlightSetup> setups =
      default_flights(d, std::nullopt, std::nullopt, options.wind_speeds);
  size_t cleared = 0;
  for (auto _ : state) {
    std::vector<FlightResult> results = fly_all(program, d, options, setups);
    cleared = 0;
    for (const FlightResult& r : results) cleared += r.cleared ? 1 : 0;
    benchmark::DoNotOptimize(cleared);
  }
  state.counters["flights"] = static_cast<double>(setups.size());
  state.counters["cleared"] = static_cast<double>(cleared);
}

void BM_DefaultCheckExample(benchmark::State& state) { check(state, loaded_example_airport()); }
BENCHMARK(BM_DefaultCheckExample)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DefaultCheckThirtyRunways(benchmark::State& state) { check(state, thirty_runways()); }
BENCHMARK(BM_DefaultCheckThirtyRunways)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
