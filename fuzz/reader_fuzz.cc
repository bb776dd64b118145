// The description parse on arbitrary file bytes: it either loads a record
// that keeps its promises or names the rule the text breaks, and the text
// given in two pieces, cut anywhere, gives the same outcome as given whole.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "description/description_parse.h"

using namespace norvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ParsedDescription parsed = parse_description(bytes);
  const AirportDescription& d = parsed.description;
  if (parsed.entries_accepted > (parsed.count_accepted ? d.runway_count : 0)) std::abort();
  for (int k = 1; k < parsed.entries_accepted; ++k)
    if (d.runways[k].true_heading <= d.runways[k - 1].true_heading) std::abort();
  for (int k = 0; k < parsed.entries_accepted; ++k)
    if (approach_word(d.runways[k].type) == nullptr) std::abort();
  if (!parsed.error) {
    if (!parsed.count_accepted || parsed.entries_accepted != d.runway_count) std::abort();
    if (d.runway_count < 1 || d.runway_count > kMaxRunways) std::abort();
  }

  const size_t cut = size == 0 ? 0 : data[0] % (size + 1);
  DescriptionParser pieces;
  pieces.take(bytes.substr(0, cut));
  pieces.take(bytes.substr(cut));
  pieces.end();
  const ParsedDescription& again = pieces.parsed();
  if (again.error != parsed.error || again.count_accepted != parsed.count_accepted ||
      again.entries_accepted != parsed.entries_accepted)
    std::abort();
  return 0;
}
