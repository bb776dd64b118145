// The description reader on arbitrary file bytes: it either loads a record
// that keeps its promises or stops with a message.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "description/description_reader.h"
#include "testing/memory_console.h"
#include "text/stop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  MemoryConsole console("");
  try {
    AirportDescription d = read_description(from_dos_text(bytes), "f.app", console);
    if (d.runway_count < 1 || d.runway_count > kMaxRunways) std::abort();
    for (int k = 1; k < d.runway_count; ++k)
      if (d.runways[k].heading <= d.runways[k - 1].heading) std::abort();
    for (int k = 0; k < d.runway_count; ++k)
      if (approach_word(d.runways[k].type) == nullptr) std::abort();
  } catch (const Stop& stop) {
    if (stop.text.empty()) std::abort();
  }
  return 0;
}
