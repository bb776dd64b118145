/*
 * Picks one airport's data out of the three CSV files. find_airport comes first, because the ident
 * and id in its row decide which runway and frequency rows belong to the airport. Each reader
 * names its columns and hands read_csv a callback that copies the wanted rows into strings. The
 * callback's result says whether to read on.
 */
#include "import/ourairports.h"

#include "import/csv_reader.h"
#include "text/letter_case.h"

namespace norvane {

namespace {

// A row belongs to the airport by its airport_ident, or by its airport_ref
// where the file gives no ident.
bool belongs(std::string_view ident, std::string_view ref, const AirportRow& airport) {
  // A row with an ident is judged by that alone, even if its ref would match. The test for an
  // empty ref keeps a row with neither value from matching an airport without an id.
  return ident.empty() ? !ref.empty() && ref == airport.id : ident == airport.ident;
}

}  // namespace

std::string data_file(const std::string& directory, const char* name) {
  if (directory.empty()) return name;
  // Both "data" and "data/" give "data/runways.csv"; an empty directory gives the bare name,
  // relative to the working directory.
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

std::optional<AirportRow> find_airport(DiskInterface& disk, const std::string& directory,
                                       const std::string& code, Status* status) {
  // The indexes used on a row below follow this order, so a column added or moved here must be
  // changed there too.
  static const std::vector<CsvColumn> kColumns = {{"id"},
                                                  {"ident"},
                                                  {"type"},
                                                  {"name"},
                                                  {"latitude_deg"},
                                                  {"longitude_deg"},
                                                  {"elevation_ft", false},
                                                  {"municipality", false},
                                                  {"icao_code", false},
                                                  {"gps_code", false}};
  std::optional<AirportRow> by_ident, by_other_code;
  // Fills AirportRow by position. Its text members are all strings, so two swapped lines would
  // still compile and mix up the values.
  auto row_of = [](const CsvRow& row, size_t number) {
    return AirportRow{std::string(row[0]),
                      std::string(row[1]),
                      std::string(row[2]),
                      std::string(row[3]),
                      std::string(row[4]),
                      std::string(row[5]),
                      std::string(row[6]),
                      std::string(row[7]),
                      std::string(row[8]),
                      std::string(row[9]),
                      number};
  };
  Status read = read_csv(
      disk, data_file(directory, kAirportsFile), kColumns, [&](const CsvRow& row, size_t number) {
        if (same_ignoring_case(row[1], code)) {
          // An ident match wins over an earlier row that matched by another code, which is why
          // that row is merely remembered until the reading ends.
          by_ident = row_of(row, number);
          return false;
        }
        // The first match by another code is kept; later ones do not replace it.
        if (!by_other_code &&
            (same_ignoring_case(row[8], code) || same_ignoring_case(row[9], code)))
          by_other_code = row_of(row, number);
        return true;
      });
  // A failed read gives no airport even if a row had matched by then, and the caller finds the
  // reason in status.
  if (!read.ok()) {
    *status = read;
    return std::nullopt;
  }
  // Empty when neither was found; with status unchanged, the caller can tell this from a failed
  // read.
  return by_ident ? by_ident : by_other_code;
}

Status read_runways(DiskInterface& disk, const std::string& directory, const AirportRow& airport,
                    std::vector<RunwayRow>* runways) {
  // Columns 5 to 8 are the le end and 9 to 12 the he end, each in the order of the members of
  // RunwayRow::End.
  static const std::vector<CsvColumn> kColumns = {
      {"airport_ident"},          {"airport_ref", false},
      {"length_ft", false},       {"surface", false},
      {"closed", false},          {"le_ident"},
      {"le_latitude_deg"},        {"le_longitude_deg"},
      {"le_heading_degT", false}, {"he_ident"},
      {"he_latitude_deg"},        {"he_longitude_deg"},
      {"he_heading_degT", false}};
  // Rows are appended to what the vector already holds, and those added before a failure stay in
  // it, so the status must be checked before they are used.
  return read_csv(disk, data_file(directory, kRunwaysFile), kColumns,
                  [&](const CsvRow& row, size_t number) {
                    if (belongs(row[0], row[1], airport)) {
                      RunwayRow runway;
                      runway.row = number;
                      runway.length_ft = row[2];
                      runway.surface = row[3];
                      runway.closed = row[4];
                      runway.le = {std::string(row[5]), std::string(row[6]), std::string(row[7]),
                                   std::string(row[8])};
                      runway.he = {std::string(row[9]), std::string(row[10]), std::string(row[11]),
                                   std::string(row[12])};
                      runways->push_back(std::move(runway));
                    }
                    // Reading goes on after a match, as the airport has several rows and nothing
                    // here relies on their standing together.
                    return true;
                  });
}

Status read_frequencies(DiskInterface& disk, const std::string& directory,
                        const AirportRow& airport, std::vector<FrequencyRow>* frequencies) {
  static const std::vector<CsvColumn> kColumns = {{"airport_ident"},
                                                  {"airport_ref", false},
                                                  {"type"},
                                                  {"description", false},
                                                  {"frequency_mhz"}};
  return read_csv(
      disk, data_file(directory, kFrequenciesFile), kColumns, [&](const CsvRow& row, size_t) {
        // Frequency rows keep no row number, unlike airports and runways.
        if (belongs(row[0], row[1], airport))
          frequencies->push_back({std::string(row[2]), std::string(row[3]), std::string(row[4])});
        return true;
      });
}

}  // namespace norvane
