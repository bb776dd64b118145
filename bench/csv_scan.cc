// The floor a whole import is held to (bench/import_run.py): the three
// OurAirports files of a directory read through the CSV reader, every row
// taken and dropped, as one program run.
#include <cstdio>
#include <string>

#include "import/csv_reader.h"
#include "import/ourairports.h"
#include "platform/env.h"

using namespace norvane;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: csv_scan DIR\n", stderr);
    return 2;
  }
  std::unique_ptr<DiskInterface> disk = make_disk();
  size_t rows = 0;
  for (const char* name : {kAirportsFile, kRunwaysFile, kFrequenciesFile}) {
    const Status read = read_csv(*disk, data_file(argv[1], name), {{"id"}},
                                 [&](const CsvRow&, size_t) { return ++rows != 0; });
    if (!read.ok()) {
      std::fprintf(stderr, "csv_scan: %s\n", read.reason().c_str());
      return 1;
    }
  }
  std::printf("%zu rows\n", rows);
  return 0;
}
