// Comma-separated files read row by row from the disk, as RFC 4180 writes
// them: fields in double quotes may hold commas, line ends and doubled
// quotes, and a line ends in CR LF or in LF alone; a UTF-8 byte-order
// mark before the header line is no part of it. The columns a reader wants
// are found by their names in the header line, wherever they stand.
#ifndef NORVANE_IMPORT_CSV_READER_H_
#define NORVANE_IMPORT_CSV_READER_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk.h"
#include "text/status.h"

namespace norvane {

struct CsvColumn {
  const char* name;
  // A file without a required column is refused; a column that is not
  // required reads as empty in every row when the file lacks it.
  bool required = true;
};

// One row's values, in the order of the columns asked for. A row shorter
// than the header reads as empty in the columns it lacks.
using CsvRow = std::vector<std::string_view>;

// Takes a row and its number in the file, the header line being row 1,
// and says whether to read on.
using CsvRowTaker = std::function<bool(const CsvRow& row, size_t number)>;

// What no OurAirports file comes near (the largest, airports.csv, is
// 12 MB of 80,000 rows of 18 fields, none longer than a few hundred
// bytes), so that a file of another kind, or a device that never ends,
// stops the read at once with little memory taken.
constexpr size_t kCsvFieldBound = 16 * 1024;
constexpr size_t kCsvFieldsPerRowBound = 256;
constexpr size_t kCsvRowBound = 256 * 1024;
constexpr size_t kCsvFileBound = 64 * 1024 * 1024;

// Reads `path` a piece at a time and gives `take` each row after the
// header, until `take` says stop or the file ends. Fails, naming the
// file, when it cannot be opened or read, when its header lacks a required
// column, when its quoting is broken, or at a field, a row or a file
// beyond its bound.
Status read_csv(DiskInterface& disk, const std::string& path, const std::vector<CsvColumn>& columns,
                const CsvRowTaker& take);

}  // namespace norvane

#endif  // NORVANE_IMPORT_CSV_READER_H_
