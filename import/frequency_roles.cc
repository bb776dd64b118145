/*
 * Picks an airport's approach frequency and its tower or unicom frequency, from the user's options
 * or else from rows whose type matches a table of words. plan_radio makes the two choices in turn;
 * each fills a FrequencyNote in the plan, and the values reach the description only when both
 * succeed. Rounding and the band limits are worked in whole hundredths of a MHz, so that binary
 * fractions cannot tip them.
 */
#include "import/frequency_roles.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "text/letter_case.h"
#include "text/text_format.h"

namespace norvane {

namespace {

using R = FrequencyRole;

// An entry of the table below, whose order is also a ranking, as first_of tries the words from the
// top. The words are in capitals because types are put in upper case before they are compared.
struct RoleWord {
  const char* word;
  FrequencyRole role;
};

// The man page's table of roles is this one.
constexpr RoleWord kRoleWords[] = {
    {"APP", R::kApproach}, {"APPR", R::kApproach},     {"APPROACH", R::kApproach},
    {"A/D", R::kApproach}, {"APP/DEP", R::kApproach},  {"ARR", R::kApproach},
    {"DIR", R::kApproach}, {"DIRECTOR", R::kApproach}, {"RADAR", R::kApproach},
    {"RDR", R::kApproach}, {"TCA", R::kApproach},      {"TMA", R::kApproach},
    {"DEP", R::kApproach}, {"TWR", R::kTower},         {"TOWER", R::kTower},
    {"UNIC", R::kUnicom},  {"UNICOM", R::kUnicom},     {"CTAF", R::kUnicom},
    {"A/G", R::kUnicom},   {"AFIS", R::kUnicom},       {"ATF", R::kUnicom},
    {"MF", R::kUnicom},
};

// Whether the type is the word, or the word followed by a blank and more.
bool type_is(const std::string& type, const std::string& word) {
  // So APP matches "APP NORTH" but not "APPR" or "APP/DEP", which have entries of their own.
  return type == word || (type.size() > word.size() && type.starts_with(word) &&
                          std::isspace(static_cast<unsigned char>(type[word.size()])));
}

bool tunes(const FrequencyNote& note) {
  // Rounded, because 136.99 times 100 need not come out as exactly 13699 in a double.
  const long hundredths = std::lround(note.value * 100);
  return hundredths >= kComLowest && hundredths <= kComHighest;
}

// The first row of the role's words, in their order, whose frequency a
// COM radio tunes once rounded to the description's two decimals; the rows
// of those words outside the band that come before it are added to
// `passed_over`.
const FrequencyRow* first_of(const std::vector<FrequencyRow>& rows, FrequencyRole role,
                             std::vector<FrequencyRow>* passed_over) {
  // A word's rank outweighs a row's place: an APP row at the end is taken before a DEP row at the
  // top.
  for (const RoleWord& word : kRoleWords) {
    if (word.role != role) continue;
    for (const FrequencyRow& row : rows) {
      if (!type_is(upper_case(row.type), word.word)) continue;
      FrequencyNote note;
      // A row whose text is no frequency is skipped without being added to passed_over.
      if (!frequency_from_text(row.frequency_mhz, &note)) continue;
      if (tunes(note)) return &row;
      passed_over->push_back(row);
    }
  }
  return nullptr;
}

// "APP, APPR, ..." for an error's list of the words looked for, the band
// and the rows passed over: " within 118.00 to 136.99 MHz; passed over:
// APP 36.07".
std::string looked_for(std::initializer_list<FrequencyRole> roles,
                       const std::vector<FrequencyRow>& passed) {
  std::string text;
  for (const RoleWord& word : kRoleWords)
    if (std::find(roles.begin(), roles.end(), word.role) != roles.end())
      text += (text.empty() ? "" : ", ") + std::string(word.word);
  if (passed.empty()) return text;
  text += printf_text(" within %.2f to %.2f MHz; passed over: ", kComLowest / 100.0,
                      kComHighest / 100.0);
  for (size_t k = 0; k < passed.size(); ++k)
    text += (k == 0 ? "" : ", ") + passed[k].type + " " + passed[k].frequency_mhz;
  return text;
}

RunEnd approach_frequency(const std::vector<FrequencyRow>& rows, const ImportChoices& choices,
                          ImportPlan* plan) {
  FrequencyNote& note = plan->approach_frequency;
  if (choices.approach_frequency) {
    if (!frequency_from_text(*choices.approach_frequency, &note))
      return usage_end("--approach-frequency takes a frequency in MHz, such as 124.35");
    return {};
  }
  const FrequencyRow* row = first_of(rows, R::kApproach, &note.passed_over);
  if (!row)
    return stopped(printf_text(
        "%s has no approach frequency for %s (none of %s); give one with --approach-frequency "
        "MHZ",
        kFrequenciesFile, plan->airport.ident.c_str(),
        looked_for({R::kApproach}, note.passed_over).c_str()));
  // first_of has already read this same text, into a note of its own, so the result needs no test;
  // the call fills the plan's note.
  frequency_from_text(row->frequency_mhz, &note);
  note.type = row->type;
  return {};
}

RunEnd tower_frequency(const std::vector<FrequencyRow>& rows, const ImportChoices& choices,
                       ImportPlan* plan) {
  FrequencyNote& note = plan->tower_frequency;
  AirportDescription& d = plan->description;
  if (choices.tower_frequency) {
    if (!frequency_from_text(*choices.tower_frequency, &note))
      return usage_end("--tower-frequency takes a frequency in MHz, such as 120.75");
    // A frequency given as an option does not tell its role, so it counts as a tower's unless
    // choices.unicom is set.
    d.has_tower = choices.unicom ? 0 : 1;
    return {};
  }
  // The rows passed over are a tower's, then a unicom's.
  const FrequencyRow* row = first_of(rows, R::kTower, &note.passed_over);
  // Set while row can only be a tower's: after the next line it may be a unicom's, which must
  // leave has_tower at 0.
  d.has_tower = row ? 1 : 0;
  if (!row) row = first_of(rows, R::kUnicom, &note.passed_over);
  if (!row)
    return stopped(
        printf_text("%s has no tower or unicom frequency for %s (none of %s); give one with "
                    "--tower-frequency MHZ",
                    kFrequenciesFile, plan->airport.ident.c_str(),
                    looked_for({R::kTower, R::kUnicom}, note.passed_over).c_str()));
  frequency_from_text(row->frequency_mhz, &note);
  note.type = row->type;
  return {};
}

}  // namespace

std::optional<FrequencyRole> role_of(const std::string& type) {
  const std::string written = upper_case(type);
  for (const RoleWord& word : kRoleWords)
    if (type_is(written, word.word)) return word.role;
  return std::nullopt;
}

bool frequency_from_text(const std::string& text, FrequencyNote* note) {
  double value = 0;
  // The upper limit also keeps the whole part small enough for stoll and for the product by 100.
  // On a false return the note is left untouched.
  if (!number_from(text, &value) || value <= 0 || value > 100000) return false;
  const size_t point = text.find('.');
  const std::string whole = text.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  // The steps below take the digits apart, so only digits may stand on either side of the point;
  // ".5" is refused for want of a whole part.
  if (whole.empty() || whole.find_first_not_of("0123456789") != std::string::npos ||
      fraction.find_first_not_of("0123456789") != std::string::npos)
    return false;
  // A single decimal is padded on the right: "118.5" gives 50 hundredths, not 5.
  std::string hundredths = fraction.substr(0, std::min<size_t>(2, fraction.size()));
  hundredths.resize(2, '0');
  // "124.355" gives 12435, and its third decimal, a 5, raises that to 12436, so the value is
  // 124.36.
  long long scaled = std::stoll(whole) * 100 + std::stoll(hundredths);
  // Half a hundredth or more goes up, on the decimal digits as written.
  if (fraction.size() > 2 && fraction[2] >= '5') ++scaled;
  note->written = text;
  note->value = static_cast<double>(scaled) / 100;
  // A digit other than 0 past the second decimal counts as a change even where it rounds down:
  // "118.304" is changed, "118.300" is not.
  note->changed = fraction.size() > 2 && fraction.find_first_not_of('0', 2) != std::string::npos;
  return true;
}

RunEnd plan_radio(const std::vector<FrequencyRow>& frequencies, const ImportChoices& choices,
                  ImportPlan* plan) {
  RunEnd end = approach_frequency(frequencies, choices, plan);
  // A failed approach choice ends the planning here, so its problem is the one reported and the
  // tower is not looked for.
  if (went_on(end)) end = tower_frequency(frequencies, choices, plan);
  if (!went_on(end)) return end;
  plan->description.approach_frequency = plan->approach_frequency.value;
  plan->description.tower_frequency = plan->tower_frequency.value;
  return {};
}

}  // namespace norvane
