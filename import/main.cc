// The norvane-import program on the real disk and standard streams.
#include <chrono>
#include <iostream>

#include "import/import_program.h"
#include "platform/env.h"

using namespace norvane;

// Runs the import with the real disk, streams and date. The date comes from system_clock in whole
// days of UTC, so around midnight it can differ from the local one.
int main(int argc, char** argv) {
  prepare_process();
  std::unique_ptr<DiskInterface> disk = make_disk();
  const std::chrono::year_month_day date(
      std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
  const CalendarDate today = {static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                              static_cast<unsigned>(date.day())};
  return run_import(argc, argv, *disk, std::cout, std::cerr, today);
}
