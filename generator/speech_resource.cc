#include "generator/speech_resource.h"

#include "text/letter_case.h"

namespace norvane {

namespace {

// What turnvoc leaves in n for the number after the phrase: 1 a heading,
// 2 a runway; 0 no phrase at all.
int number_code(SpokenNumber number) { return number == SpokenNumber::kHeading ? 1 : 2; }

// The tests of one place of h (100, 10 or 1), found by range: each plays
// its digit and, above the units, leaves it in g. A hundreds digit of zero
// is said only in a heading.
void write_place_tests(DosText& out, int place) {
  for (int digit = 0; digit <= 9; ++digit) {
    const int low = digit * place;
    out.print("  if vartest(h,%d,%d)\n", low, low + place - 1);
    if (place == 100 && digit == 0) {
      out.print(
          "    if vartest(n,1,1)\n"
          "      play \"appvoc\\%d.voc\"\n"
          "    endif\n",
          digit);
    } else {
      out.print("    play \"appvoc\\%d.voc\"\n", digit);
      if (place != 1 && digit != 0) out.print("    setvar(g,%d)\n", digit);
    }
    out.append("  endif\n");
  }
}

}  // namespace

std::vector<std::string> missing_standard_phrases(std::string_view resource) {
  const std::string text = lower_case(resource);
  std::vector<std::string> missing;
  for (size_t k = kDocumentPhrases; k < kTurnvocPhrases.size(); ++k) {
    const std::string play = std::string("appvoc\\") + kTurnvocPhrases[k].clip + ".voc";
    if (text.find(lower_case(play)) == std::string::npos)
      missing.push_back(kTurnvocPhrases[k].clip);
  }
  return missing;
}

void write_speech_resource(DosText& out) {
  out.append(
      "  goto vocend\n"
      "\n"
      "turnvoc:\n"
      "  setvar(n,0)\n");
  for (const TurnvocPhrase& phrase : kTurnvocPhrases) {
    out.print(
        "  if vartest(t,%d,%d)\n"
        "    play \"appvoc\\%s.voc\"\n"
        "    setvar(n,%d)\n"
        "  endif\n",
        phrase.code, phrase.code, phrase.clip, number_code(phrase.number));
  }
  out.append(
      "  if vartest(n,0,0)\n"
      "    return\n"
      "  endif\n"
      "  h:= a\n"
      "  setvar(g,0)\n");
  write_place_tests(out, 100);
  out.append(
      "  setvar(k,100)\n"
      "  j:= g * k\n"
      "  h:= h - j\n"
      "  setvar(g,0)\n");
  write_place_tests(out, 10);
  out.append(
      "  if vartest(n,2,2)\n"
      "    return\n"
      "  endif\n"
      "  setvar(k,10)\n"
      "  j:= g * k\n"
      "  h:= h - j\n");
  write_place_tests(out, 1);
  out.append(
      "  return\n"
      "\n"
      "vocend:\n");
}

}  // namespace norvane
