// The speech resource, VOC.RSC: the text that a norvane adventure with
// speech carries at its head, holding the turnvoc subroutine that its
// turnvoc calls run (generator/turnvoc_call.h). turnvoc plays the clip of
// the phrase whose code is in t, then the digits of the number in a: the
// hundreds, tens and units of a heading; the hundreds and tens of a runway
// (a is ten times its number there), the hundreds only when not zero.
#ifndef NORVANE_GENERATOR_SPEECH_RESOURCE_H_
#define NORVANE_GENERATOR_SPEECH_RESOURCE_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "generator/turnvoc_call.h"
#include "text/text_format.h"

namespace norvane {

// What turnvoc says after a phrase: a heading, or a runway number.
enum class SpokenNumber { kHeading, kRunway };

struct TurnvocPhrase {
  int code;          // in t
  const char* clip;  // played from appvoc, ".voc" after it
  SpokenNumber number;
};

// The first four serve both practices, the rest only the standard one.
constexpr std::array<TurnvocPhrase, 9> kTurnvocPhrases = {{
    {kTurnRightPhrase, "right", SpokenNumber::kHeading},
    {kTurnLeftPhrase, "left", SpokenNumber::kHeading},
    {kExpectVectorsPhrase, "vectors", SpokenNumber::kRunway},
    {kClearedToLandPhrase, "land", SpokenNumber::kRunway},
    {kClearedIlsPhrase, "clrils", SpokenNumber::kRunway},
    {kClearedLocalizerPhrase, "clrloc", SpokenNumber::kRunway},
    {kClearedVorPhrase, "clrvor", SpokenNumber::kRunway},
    {kClearedNdbPhrase, "clrndb", SpokenNumber::kRunway},
    {kRunwayPhrase, "runway", SpokenNumber::kRunway},
}};
constexpr size_t kDocumentPhrases = 4;

// The clips of the standard practice's phrases that a speech resource
// does not play, in the order of the table: a resource made before them
// serves only the historic practice. Looked for as the resource names
// them, "appvoc\\NAME.voc" in any letter case.
std::vector<std::string> missing_standard_phrases(std::string_view resource);

// The name of the clip of a digit, 0 to 9, is the digit.

// Writes the whole resource. Its first line jumps past turnvoc to the label
// on its last line, where the adventure begins. turnvoc sets only g, h, j,
// k and n, none of which the adventure uses, and runs straight through:
// no division, which would change remainder, and no loop, whose gotos
// would each take a frame.
void write_speech_resource(DosText& out);

}  // namespace norvane

#endif  // NORVANE_GENERATOR_SPEECH_RESOURCE_H_
