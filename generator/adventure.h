// The adventure source text: write_adventure writes it in one pass, from
// the header to the end marker.
#ifndef NORVANE_GENERATOR_ADVENTURE_H_
#define NORVANE_GENERATOR_ADVENTURE_H_

#include "description/airport_description.h"
#include "generator/practice.h"
#include "text/text_format.h"

namespace norvane {

// Writes the whole adventure after any speech prologue already in `out`.
void write_adventure(DosText& out, const AirportDescription& description, bool speech_on,
                     Practice practice = Practice::kDocument);

}  // namespace norvane

#endif  // NORVANE_GENERATOR_ADVENTURE_H_
