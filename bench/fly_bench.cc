// norvane-fly's figures: one flight through the example adventure, the
// default check (every runway's sector middle against 36 arrivals, calm and
// in the default wind) of the example and of a 30-runway airport, 30 x 36 x
// 2 flights, on all cores, and the checks of a whole text on texts of up to
// a million labels.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "fly/flight.h"
#include "fly/script.h"
#include "generator/adventure.h"
#include "testing/example_airport.h"
#include "text/text_format.h"

using namespace norvane;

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
    for (const FlightResult& r : results) cleared += r.cleared() ? 1 : 0;
    benchmark::DoNotOptimize(cleared);
  }
  state.counters["flights"] = static_cast<double>(setups.size());
  state.counters["cleared"] = static_cast<double>(cleared);
}

void BM_DefaultCheckExample(benchmark::State& state) { check(state, loaded_example_airport()); }
BENCHMARK(BM_DefaultCheckExample)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DefaultCheckThirtyRunways(benchmark::State& state) { check(state, thirty_runways()); }
BENCHMARK(BM_DefaultCheckThirtyRunways)->Unit(benchmark::kMillisecond)->UseRealTime();

// A text of N labels that nothing reaches, each a section of its own.
std::string unreached_labels(int64_t n) {
  std::string text = "start:\n  goto start\n";
  for (int64_t k = 0; k < n; ++k) text += "\nl" + std::to_string(k) + ":\n  goto start\n";
  return text + "\nEOF\n";
}

// A text of N subroutines, all called, each returning: the subroutine
// check walks each of them.
std::string called_subroutines(int64_t n) {
  std::string text = "start:\n";
  for (int64_t k = 0; k < n; ++k) text += "  gosub s" + std::to_string(k) + "\n";
  text += "  goto start\n";
  for (int64_t k = 0; k < n; ++k) text += "\ns" + std::to_string(k) + ":\n  wait(1)\n  return\n";
  return text + "\nEOF\n";
}

void parse(benchmark::State& state, const std::string& text, size_t expected_warnings) {
  size_t warnings = 0;
  for (auto _ : state) {
    ParseResult parsed = parse_script(text);
    warnings = parsed.warnings.size();
    benchmark::DoNotOptimize(warnings);
  }
  if (warnings != expected_warnings) state.SkipWithError("unexpected count of warnings");
  state.counters["labels"] = static_cast<double>(state.range(0));
  state.SetComplexityN(state.range(0));
}

void BM_ParseUnreachedLabels(benchmark::State& state) {
  parse(state, unreached_labels(state.range(0)), static_cast<size_t>(state.range(0)));
}
BENCHMARK(BM_ParseUnreachedLabels)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_ParseCalledSubroutines(benchmark::State& state) {
  parse(state, called_subroutines(state.range(0)), 0);
}
BENCHMARK(BM_ParseCalledSubroutines)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
