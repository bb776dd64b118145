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

// Takes a row, and says whether to read on.
using CsvRowTaker = std::function<bool(const CsvRow& row)>;

// Reads `path` a piece at a time and gives `take` each row after the
// header, until `take` says stop or the file ends. Fails, naming the
// file, when it cannot be opened or read, when its header lacks a required
// column, or when its quoting is broken.
Status read_csv(DiskInterface& disk, const std::string& path, const std::vector<CsvColumn>& columns,
                const CsvRowTaker& take);

}  // namespace norvane

#endif  // NORVANE_IMPORT_CSV_READER_H_
