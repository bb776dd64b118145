// Writing the adventure of a 30-runway airport with speech, into memory and
// through the real disk.
#include <benchmark/benchmark.h>

#include <vector>

#include "generator/adventure.h"
#include "platform/disk_posix.h"
#include "testing/example_airport.h"
#include "testing/temp_dir.h"

using namespace norvane;

namespace {

void BM_WriteAdventureToMemory(benchmark::State& state) {
  AirportDescription d = thirty_runways();
  size_t bytes = 0;
  for (auto _ : state) {
    DosText out;
    write_adventure(out, d, true);
    bytes = out.bytes().size();
    benchmark::DoNotOptimize(out.bytes().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteAdventureToMemory);

void BM_WriteAdventureToFile(benchmark::State& state) {
  AirportDescription d = thirty_runways();
  TempDir dir;
  PosixDisk disk;
  for (auto _ : state) {
    DosText out;
    write_adventure(out, d, true);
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
BENCHMARK(BM_WriteAdventureToFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
