/*
 * Turns the wording of clips into text: one function spells out capitals for the speaker, the
 * other lists the table with its words as written.
 */
#include "voice/clip_list.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace norvane {

std::string spoken_words(const std::string& words) {
  std::istringstream in(words);
  std::string spoken, word;
  while (in >> word) {
    // A single character outside A to Z keeps the word whole: "ILS" becomes "I L S", "Ils" stays.
    const bool spelt =
        std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    if (!spoken.empty()) spoken += ' ';
    if (!spelt) {
      spoken += word;
      continue;
    }
    for (size_t k = 0; k < word.size(); ++k) {
      if (k > 0) spoken += ' ';
      spoken += word[k];
    }
  }
  return spoken;
}

std::string clip_listing() {
  std::string text;
  for (const ClipWords& clip : kClips) {
    text += std::string(clip.name) + ".voc: " + clip.words + "\n";
    text += std::string("    with \"") + clip.message + "\"\n";
  }
  return text;
}

}  // namespace norvane
