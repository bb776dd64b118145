// The OurAirports data files of one directory, as far as a description of
// one airport needs them: the airport's row of airports.csv, and its rows
// of runways.csv and airport-frequencies.csv. Values stay the text the
// files hold; what they mean is decided by their users.
#ifndef NORVANE_IMPORT_OURAIRPORTS_H_
#define NORVANE_IMPORT_OURAIRPORTS_H_

#include <optional>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "text/status.h"

namespace norvane {

// Each row with its number in its file, the header line being row 1.
struct AirportRow {
  std::string id, ident, type, name, latitude, longitude, elevation_ft, municipality, icao_code,
      gps_code;
  size_t row = 0;
};

struct RunwayRow {
  size_t row = 0;
  std::string length_ft, surface, closed;
  struct End {
    std::string ident, latitude, longitude, heading_degt;
  } le, he;
};

struct FrequencyRow {
  std::string type, description, frequency_mhz;
};

// The file of that name in `directory`.
std::string data_file(const std::string& directory, const char* name);

constexpr const char* kAirportsFile = "airports.csv";
constexpr const char* kRunwaysFile = "runways.csv";
constexpr const char* kFrequenciesFile = "airport-frequencies.csv";

// The airport whose ident is `code`, ignoring letter case; failing that,
// the first whose icao_code or gps_code is. Reading stops at the first
// ident that matches. Null, and `status` unchanged, when none matches.
std::optional<AirportRow> find_airport(DiskInterface& disk, const std::string& directory,
                                       const std::string& code, Status* status);

// The rows of the airport, by its ident or its id, in the files' order.
Status read_runways(DiskInterface& disk, const std::string& directory, const AirportRow& airport,
                    std::vector<RunwayRow>* runways);
Status read_frequencies(DiskInterface& disk, const std::string& directory,
                        const AirportRow& airport, std::vector<FrequencyRow>* frequencies);

}  // namespace norvane

#endif  // NORVANE_IMPORT_OURAIRPORTS_H_
