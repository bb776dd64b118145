// Real airports imported, written and flown by the built programs, as a
// user runs them: each with one reading at the airport, and each with two
// on the ends of its longest runway, read on a grid that lies at magnetic
// north, as the simulator's does. The project's own rows in
// example/ourairports, and the larger sample a checkout keeps beside the
// project in ../shared/ourairports-sample.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <GeographicLib/Geodesic.hpp>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <map>
#include <numbers>

#include "import/magnetic_model.h"
#include "import/ourairports.h"
#include "import/runway_ends.h"
#include "platform/env.h"
#include "testing/child_process.h"
#include "testing/temp_dir.h"
#include "text/letter_case.h"
#include "text/text_format.h"

namespace norvane {

namespace {

constexpr const char* kDate = "2026-06-01";

// The airports of the data that cannot be imported as they stand, and why.
const std::map<std::string, std::string> kRefused = {
    {"KPAE", "has no approach frequency for KPAE"},
    {"CYRB", "has no approach frequency for CYRB"},
};

bool is_directory(const std::string& path) {
  struct stat info = {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::vector<std::string> idents_in(DiskInterface& disk, const std::string& data) {
  std::vector<std::string> idents;
  std::string text;
  EXPECT_TRUE(disk.read_file(data_file(data, kAirportsFile), 1 << 20, &text).ok());
  size_t at = text.find('\n');
  while (at != std::string::npos && at + 1 < text.size()) {
    const size_t ident = text.find(",\"", at) + 2;
    idents.push_back(text.substr(ident, text.find('"', ident) - ident));
    at = text.find('\n', at + 1);
  }
  return idents;
}

// Two readings on the ends of the airport's longest open runway with both
// thresholds placed, 256 m a grid unit, grid north at magnetic north.
std::vector<std::string> readings_on_runway(DiskInterface& disk, const std::string& data,
                                            const std::string& ident) {
  Status status;
  std::optional<AirportRow> airport = find_airport(disk, data, ident, &status);
  std::vector<RunwayRow> runways;
  if (!airport || !read_runways(disk, data, *airport, &runways).ok()) return {};
  const RunwayRow* longest = nullptr;
  double latitude = 0, longitude = 0, length = 0;
  for (const RunwayRow& row : runways) {
    double a = 0, b = 0, c = 0, d = 0, metres = 0;
    if (row.closed == "1" || !number_from(row.le.latitude, &a) ||
        !number_from(row.le.longitude, &b) || !number_from(row.he.latitude, &c) ||
        !number_from(row.he.longitude, &d) || !parse_runway_name(row.le.ident) ||
        !parse_runway_name(row.he.ident))
      continue;
    GeographicLib::Geodesic::WGS84().Inverse(a, b, c, d, metres);
    if (metres > length) {
      longest = &row;
      length = metres;
      latitude = a;
      longitude = b;
    }
  }
  if (!longest) return {};
  double azimuth = 0, back = 0, metres = 0;
  double he_latitude = 0, he_longitude = 0;
  number_from(longest->he.latitude, &he_latitude);
  number_from(longest->he.longitude, &he_longitude);
  GeographicLib::Geodesic::WGS84().Inverse(latitude, longitude, he_latitude, he_longitude, metres,
                                           azimuth, back);
  const std::optional<MagneticField> field =
      wmm2025_field(latitude, longitude, 0, decimal_year(2026, 6, 1));
  const double bearing = (azimuth - field->declination()) * std::numbers::pi / 180;
  const double units = metres / 256;
  return {"--grid", longest->le.ident + "=30000,30000", "--grid",
          printf_text("%s=%.1f,%.1f", longest->he.ident.c_str(), 30000 + units * std::cos(bearing),
                      30000 + units * std::sin(bearing))};
}

// What went wrong with one airport and one way of reading it; empty when
// it imported and every flight of its adventure was cleared to land, or
// it was refused as kRefused says.
std::string imported_and_flown(const std::string& data, const std::string& ident,
                               const std::vector<std::string>& readings) {
  TempDir dir;
  ChildSetup setup;
  setup.directory = dir.path();
  setup.with_errors = true;
  std::vector<std::string> argv = {NORVANE_IMPORT_BINARY, ident, "--data", data, "--date", kDate};
  argv.insert(argv.end(), readings.begin(), readings.end());
  const std::string how =
      ident + " " + readings[1] + (readings.size() > 2 ? " " + readings[3] : "");
  ChildRun imported = run_child(argv, setup);
  auto refused = kRefused.find(ident);
  if (refused != kRefused.end())
    return imported.status == 1 && imported.output.find(refused->second) != std::string::npos
               ? ""
               : how + ": not refused as expected:\n" + imported.output;
  if (imported.status != 0) return how + ": norvane-import:\n" + imported.output;
  const std::string name = lower_case(ident);
  // Both practices, flown strictly, so that a line norvane never writes
  // fails: the historic adventure, and the standard one, which norvane-fly
  // judges by the standard, so that a steep intercept, a join inside the
  // gate or an early landing clearance fails it.
  for (const char* practice : {"document", "standard"}) {
    ChildRun written =
        run_child({NORVANE_BINARY, "--practice", practice, "--no-speech", name}, setup);
    if (written.status != 0)
      return how + ": norvane --practice " + practice + ":\n" + written.output;
    ChildRun flown = run_child({NORVANE_FLY_BINARY, "--strict", name}, setup);
    const bool standard = std::string(practice) == "standard";
    if (flown.status != 0 || flown.output.find("Verdict: pass") == std::string::npos ||
        (standard && (flown.output.find("cleared to land by the standard") == std::string::npos ||
                      flown.output.find("Observations") != std::string::npos)))
      return how + ": norvane-fly on the " + practice + " practice's adventure:\n" + flown.output;
  }
  return "";
}

const std::string kExample = std::string(NORVANE_SOURCE_DIR) + "/example/ourairports";

// Every airport of the directory but those of `flown`, both ways, a few at
// a time.
void every_airport_flies(const std::string& data, const std::vector<std::string>& flown = {}) {
  std::unique_ptr<DiskInterface> disk = make_disk();
  std::vector<std::pair<std::string, std::vector<std::string>>> runs;
  for (const std::string& ident : idents_in(*disk, data)) {
    if (std::find(flown.begin(), flown.end(), ident) != flown.end()) continue;
    runs.push_back({ident, {"--grid", "airport=30000,30000"}});
    std::vector<std::string> on_runway = readings_on_runway(*disk, data, ident);
    EXPECT_TRUE(kRefused.count(ident) || !on_runway.empty()) << ident;
    if (!on_runway.empty()) runs.push_back({ident, on_runway});
  }
  ASSERT_FALSE(runs.empty());
  // A few runs at a time, each taking the next run left as it ends.
  constexpr size_t kAtOnce = 6;
  std::atomic<size_t> next = 0;
  std::vector<std::string> problems(runs.size());
  std::vector<std::future<void>> workers;
  for (size_t k = 0; k < kAtOnce; ++k)
    workers.push_back(std::async(std::launch::async, [&] {
      for (size_t run = next++; run < runs.size(); run = next++)
        problems[run] = imported_and_flown(data, runs[run].first, runs[run].second);
    }));
  for (std::future<void>& worker : workers) worker.get();
  for (const std::string& problem : problems) EXPECT_EQ(problem, "");
}

TEST(ImportSample, TheExampleAirportsFly) { every_airport_flies(kExample); }

TEST(ImportSample, EverySampleAirportWithItsFrequenciesFlies) {
  const std::string sample = std::string(NORVANE_SOURCE_DIR) + "/../shared/ourairports-sample";
  if (!is_directory(sample))
    GTEST_SKIP() << sample
                 << " is not there: the sample of OurAirports rows is kept beside the "
                    "project, in shared/ourairports-sample";
  // The example's airports are the sample's own rows, flown above.
  every_airport_flies(sample, idents_in(*make_disk(), kExample));
}

}  // namespace

}  // namespace norvane
