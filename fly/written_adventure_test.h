// The adventure that norvane writes for a description, as norvane-fly
// reads it back: for the tests that fly, draw and report on the real text.
#ifndef NORVANE_FLY_WRITTEN_ADVENTURE_TEST_H_
#define NORVANE_FLY_WRITTEN_ADVENTURE_TEST_H_

#include <gtest/gtest.h>

#include "description/airport_description.h"
#include "fly/script.h"
#include "generator/adventure.h"
#include "text/text_format.h"

namespace norvane {

// The parse of the adventure written for `d`, without speech.
inline ParseResult written_adventure(const AirportDescription& d) {
  DosText out;
  write_adventure(out, d, false);
  return parse_script(from_dos_text(out.bytes()));
}

// Its program, which must parse without an error.
inline Program program_of(const AirportDescription& d) {
  ParseResult parsed = written_adventure(d);
  EXPECT_TRUE(parsed.errors.empty());
  return parsed.program;
}

}  // namespace norvane

#endif  // NORVANE_FLY_WRITTEN_ADVENTURE_TEST_H_
