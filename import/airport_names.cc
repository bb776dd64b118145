#include "import/airport_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <vector>

#include "description/airport_description.h"
#include "text/letter_case.h"

namespace norvane {

namespace {

// Words in airports' names that tell one airport from no other.
constexpr std::array<std::string_view, 16> kCommonWords = {
    "international", "intl",   "airport",  "airfield", "aerodrome", "airpark", "regional", "field",
    "municipal",     "county", "national", "air",      "base",      "the",     "of",       "and"};

bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The words of a text, split at blanks and at the separators given.
std::vector<std::string> words_of(std::string_view text, std::string_view separators) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (is_blank(c) || separators.find(c) != std::string_view::npos) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else if (c != '(' && c != ')' && c != ',') {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

bool is_common(std::string_view word) {
  const std::string low = lower_case(word);
  return std::find(kCommonWords.begin(), kCommonWords.end(), low) != kCommonWords.end();
}

// The words joined into one, quotes left out and cut to the length a name
// may have: whole words are left off from the end first.
MadeName joined(const std::vector<std::string>& words) {
  MadeName made;
  std::vector<std::string> kept;
  for (const std::string& word : words) {
    std::string clean;
    for (char c : word)
      if (c == '"')
        made.quotes_left = true;
      else
        clean += c;
    if (!clean.empty()) kept.push_back(clean);
  }
  for (const std::string& word : kept) {
    if (made.name.size() + word.size() > kMaxNameLength) {
      made.shortened = true;
      break;
    }
    made.name += word;
  }
  if (made.name.empty() && !kept.empty()) {
    // A first word too long alone is cut, not inside a UTF-8 character.
    size_t length = kMaxNameLength;
    while (length > 0 && (static_cast<unsigned char>(kept[0][length]) & 0xc0) == 0x80) --length;
    made.name = kept[0].substr(0, length);
  }
  made.empty = made.name.empty();
  return made;
}

}  // namespace

MadeName approach_name_from(const std::string& municipality) {
  // The first of several places, "Chicago/West Chicago", is the city.
  const std::string city = municipality.substr(0, municipality.find('/'));
  return joined(words_of(city, ""));
}

MadeName airport_name_from(const std::string& name, const std::string& municipality) {
  std::vector<std::string> city_words;
  for (const std::string& word : words_of(municipality, "/-"))
    city_words.push_back(lower_case(word));
  std::vector<std::string> kept, without_city;
  for (const std::string& token : words_of(name, "/")) {
    // "Airport-Boeing" loses its common part; "Seattle-Tacoma" stays whole.
    std::vector<std::string> parts = words_of(token, "-");
    std::string rest;
    for (const std::string& part : parts) {
      if (is_common(part)) continue;
      if (!rest.empty()) rest += '-';
      rest += part;
    }
    if (rest.empty()) continue;
    without_city.push_back(rest);
    if (std::find(city_words.begin(), city_words.end(), lower_case(rest)) == city_words.end())
      kept.push_back(rest);
  }
  if (!kept.empty()) return joined(kept);
  MadeName made = joined(without_city);
  made.from_city = !made.empty;
  return made;
}

Status check_name(const std::string& name) {
  if (name.empty()) return Status::failed("is empty");
  if (std::any_of(name.begin(), name.end(), is_blank)) return Status::failed("is not one word");
  if (name.size() > kMaxNameLength) return Status::failed("is longer than 19 characters");
  if (name.find('"') != std::string::npos) return Status::failed("holds a double quote");
  return {};
}

}  // namespace norvane
