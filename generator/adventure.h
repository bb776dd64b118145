// The adventure source text: write_adventure writes it in one pass, from
// the header to the end marker, and the fixed sections that belong to no
// runway are written here.
#ifndef NORVANE_GENERATOR_ADVENTURE_H_
#define NORVANE_GENERATOR_ADVENTURE_H_

#include "description/airport_description.h"
#include "platform/console.h"
#include "platform/text_format.h"

// Writes the whole adventure after any speech prologue already in `out`.
// The approach section's trace lines go to `console`.
void write_adventure(DosText& out, const AirportDescription& description,
                     bool speech_on, Console& console);

// The four setvar lines that stand before the first label.
void write_header(DosText& out);

// The begin section (the contact call within 40) and the radio section
// (radar contact once the approach frequency is tuned).
void write_contact_sections(DosText& out, const AirportDescription& description,
                            bool speech_on);

#endif  // NORVANE_GENERATOR_ADVENTURE_H_
