// Writing the adventure of a 30-runway airport with speech, into memory and
// through the real disk, in either practice: the argument is 0 for the
// historic practice, 1 for the standard one, whose text is longer (its
// turns onto the final are told either way round).
#include <benchmark/benchmark.h>

#include <vector>

#include "generator/adventure.h"
#include "platform/disk_posix.h"
#include "testing/example_airport.h"
#include "testing/temp_dir.h"

using namespace norvane;

namespace {

Practice practice_of(const benchmark::State& state) {
  return state.range(0) == 0 ? Practice::kDocument : Practice::kStandard;
}

void BM_WriteAdventureToMemory(benchmark::State& state) {
  AirportDescription d = thirty_runways();
  const Practice practice = practice_of(state);
  size_t bytes = 0;
  for (auto _ : state) {
    DosText out;
    write_adventure(out, d, true, practice);
    bytes = out.bytes().size();
    benchmark::DoNotOptimize(out.bytes().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteAdventureToMemory)->ArgName("standard")->Arg(0)->Arg(1);

void BM_WriteAdventureToFile(benchmark::State& state) {
  AirportDescription d = thirty_runways();
  const Practice practice = practice_of(state);
  TempDir dir;
  PosixDisk disk;
  for (auto _ : state) {
    DosText out;
    write_adventure(out, d, true, practice);
    Status status;
    auto file = disk.create_file(dir.path("big.aaf"), &status);
    if (file) status = file->append(out.bytes());
    if (status.ok()) status = file->close();
    if (!status.ok()) {
      state.SkipWithError("cannot write the adventure file");
      break;
    }
  }
}
BENCHMARK(BM_WriteAdventureToFile)
    ->ArgName("standard")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
