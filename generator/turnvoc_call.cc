/*
 * Writes the script lines that load a and t before the gosub to turnvoc, indented to the caller's
 * depth.
 */
#include "generator/turnvoc_call.h"

#include <string>

#include "generator/run_constants.h"

namespace norvane {

// Runway 9 leaves 90 in a. indent must not be negative, since it becomes a size_t.
void write_turnvoc_call(DosText& out, int16_t runway_number, int phrase, int indent) {
  const std::string in(static_cast<size_t>(indent), ' ');
  out.print(
      "%ssetvar(a,%d)\n"
      "%sa:= a * " NORVANE_TEN "\n",
      in.c_str(), runway_number, in.c_str());
  write_turnvoc_phrase(out, phrase, indent);
}

void write_turnvoc_phrase(DosText& out, int phrase, int indent) {
  const std::string in(static_cast<size_t>(indent), ' ');
  out.print(
      "%ssetvar(t,%d)\n"
      "%sgosub turnvoc\n",
      in.c_str(), phrase, in.c_str());
}

}  // namespace norvane
