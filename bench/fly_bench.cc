// norvane-fly's figures: one flight through the example adventure, the
// default check (every runway's sector middle against 36 arrivals, calm and
// in the default wind) of the example and of a 30-runway airport, 30 x 36 x
// 2 flights, on all cores, the peak memory of norvane-fly's check of 2,160
// flights against that of 21,600 (20 wind speeds), and the checks of a whole
// text on texts of up to a million labels.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "description/airport_description.h"
#include "fly/flight.h"
#include "fly/judgement.h"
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
    cleared = judge(program, d, results, {}).passed_count;
    benchmark::DoNotOptimize(cleared);
  }
  state.counters["flights"] = static_cast<double>(setups.size());
  state.counters["cleared"] = static_cast<double>(cleared);
}

void BM_DefaultCheckExample(benchmark::State& state) { check(state, loaded_example_airport()); }
BENCHMARK(BM_DefaultCheckExample)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DefaultCheckThirtyRunways(benchmark::State& state) { check(state, thirty_runways()); }
BENCHMARK(BM_DefaultCheckThirtyRunways)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peak resident memory, in kB, of norvane-fly flying the 30-runway
// airport in `speeds` wind speeds (36 arrivals each) and printing its
// report, as a user runs it, in a directory of its own; 0 when it could not
// be run.
long check_peak_kb(int speeds) {
  char directory[] = "/tmp/norvane-fly-bench-XXXXXX";
  if (::mkdtemp(directory) == nullptr) return 0;
  const std::string base = std::string(directory) + "/thirty";
  const AirportDescription d = thirty_runways();
  DosText description, adventure;
  write_description(description, d);
  write_adventure(adventure, d, false);
  for (const auto& [path, text] :
       {std::pair{base + ".app", &description}, std::pair{base + ".aaf", &adventure}}) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(text->bytes().data(), 1, text->bytes().size(), file);
    std::fclose(file);
  }
  std::string list;
  for (int k = 0; k < speeds; ++k) list += printf_text("%s%d", k == 0 ? "" : ",", k * 5);
  const pid_t child = ::fork();
  if (child == 0) {
    if (std::freopen("/dev/null", "w", stdout) == nullptr) ::_exit(127);
    ::execl(NORVANE_FLY_BINARY, "norvane-fly", base.c_str(), "--wind-speed", list.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  rusage usage = {};
  const bool ran = child > 0 && ::wait4(child, &status, 0, &usage) == child && WIFEXITED(status) &&
                   WEXITSTATUS(status) <= 1;
  for (const char* extension : {".app", ".aaf"}) std::remove((base + extension).c_str());
  ::rmdir(directory);
  return ran ? usage.ru_maxrss : 0;
}

// Memory flat in the number of flights: the check of 21,600 flights within
// twice the peak of the check of 2,160.
void BM_PeakMemoryTenTimesTheFlights(benchmark::State& state) {
  long few = 0, many = 0;
  for (auto _ : state) {
    few = check_peak_kb(2);
    many = check_peak_kb(20);
  }
  state.counters["peak_kB_2160_flights"] = static_cast<double>(few);
  state.counters["peak_kB_21600_flights"] = static_cast<double>(many);
  state.counters["ratio"] = few > 0 ? static_cast<double>(many) / static_cast<double>(few) : 0;
  if (few == 0 || many == 0)
    state.SkipWithError("a check could not be run in a child process");
  else if (many > 2 * few)
    state.SkipWithError(
        printf_text("21,600 flights take %ld kB, more than twice the %ld kB of 2,160", many, few)
            .c_str());
}
BENCHMARK(BM_PeakMemoryTenTimesTheFlights)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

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
