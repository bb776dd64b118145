// The CSV reader on arbitrary file bytes: it ends, in bounded memory,
// either reading every row or naming the file in what it says; each row
// holds one value per column asked for, none longer than a field's bound;
// and a reader that stops at the first row sees that row.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "import/csv_reader.h"
#include "testing/memory_disk.h"

using namespace norvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryDisk disk;
  disk.files["f.csv"] = std::string(reinterpret_cast<const char*>(data), size);
  const std::vector<CsvColumn> columns = {{"ident"}, {"name", false}};
  size_t rows = 0, last = 1;
  std::string first;
  const Status whole = read_csv(disk, "f.csv", columns, [&](const CsvRow& row, size_t number) {
    if (row.size() != columns.size() || number <= last) std::abort();
    for (std::string_view value : row)
      if (value.size() > kCsvFieldBound) std::abort();
    if (rows++ == 0) first = std::string(row[0]);
    last = number;
    return true;
  });
  if (!whole.ok() && whole.reason().rfind("f.csv", 0) != 0) std::abort();
  size_t seen = 0;
  const Status stopped = read_csv(disk, "f.csv", columns, [&](const CsvRow& row, size_t) {
    if (++seen != 1 || row[0] != first) std::abort();
    return false;
  });
  if (rows > 0 && (seen != 1 || !stopped.ok())) std::abort();
  if (whole.ok() && rows == 0 && seen != 0) std::abort();
  return 0;
}
