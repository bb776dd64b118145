/*
 * Turns candidate runway ends into the description's runways. Each end first gets its grid
 * heading, magnetic heading, kind and, if asked, a new number; the ends are then sorted by
 * preference and taken one by one unless they clash with an end already kept. The ends left out
 * are recorded with their reason. The plan's fit and variation must be set beforehand, as the
 * headings and the choice depend on them.
 */
#include "import/approach_choice.h"

#include <algorithm>
#include <cmath>

#include "import/flyable_check.h"

namespace norvane {

namespace {

// Adding 360 before fmod keeps a small negative difference in range: a true heading of 10 with a
// turn of 20 gives 350.
void place_on_grid(const ImportChoices& choices, ImportPlan* plan, Candidate* candidate) {
  PlannedApproach& a = candidate->approach;
  const int variation = plan->description.variation;
  // 0 to 360, as a heading is given.
  a.grid_heading = std::fmod(a.true_heading - plan->fit.turn + 360, 360.0);
  a.magnetic = magnetic_of(a.grid_heading, variation);
  // Both lookups come before renumbering, which changes the key they use. A kind given for the
  // exact runway, side included, wins over one given for its number alone.
  auto kind = choices.kinds.find(a.runway);
  auto by_number = choices.kinds_by_number.find(a.runway.number);
  if (kind != choices.kinds.end()) {
    a.kind = kind->second;
    a.kind_given = true;
  } else if (by_number != choices.kinds_by_number.end()) {
    a.kind = by_number->second;
    a.kind_given = true;
  }
  // --approach names the runway as the data does.
  if (choices.renumber && number_gap(a.runway.number, a.loaded_heading(variation))) {
    // The old number is saved before it is overwritten, because data_name needs it later to match
    // the kinds.
    a.number_in_data = a.runway.number;
    a.runway.number = number_of_heading(a.loaded_heading(variation));
  }
}

// Whether the end's heading on the grid agrees with its number.
bool flies(const PlannedApproach& a, int variation) {
  return !number_gap(a.runway.number, a.loaded_heading(variation));
}

// Takes the ends in order of preference, each unless an end taken before
// it has its number or its magnetic heading: the ends named with
// --runways, then those whose heading on the grid agrees with their
// number, then the longer runway's, then the one whose heading is known.
std::vector<Candidate> kept_of(std::vector<Candidate> candidates, ImportPlan* plan) {
  const int variation = plan->description.variation;
  // The sort is stable, so ends equal in every test keep the order they came in and the first of
  // them is taken.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [variation](const Candidate& a, const Candidate& b) {
                     if (a.preferred != b.preferred) return a.preferred;
                     const bool a_flies = flies(a.approach, variation);
                     if (a_flies != flies(b.approach, variation)) return a_flies;
                     if (a.approach.length_ft != b.approach.length_ft)
                       return a.approach.length_ft > b.approach.length_ft;
                     return a.approach.heading_source != HeadingSource::kNumber &&
                            b.approach.heading_source == HeadingSource::kNumber;
                   });
  // These tests follow the order of the sort above, and the first that tells the two ends apart is
  // the reason reported. A change to one must be made in the other too.
  auto kept_for = [variation](const Candidate& kept, const Candidate& other) {
    using K = LeftOut::KeptFor;
    if (kept.preferred != other.preferred) return K::kChosen;
    if (flies(kept.approach, variation) != flies(other.approach, variation)) return K::kItsNumber;
    if (kept.approach.length_ft != other.approach.length_ft) return K::kLonger;
    if (kept.approach.heading_source != other.approach.heading_source &&
        other.approach.heading_source == HeadingSource::kNumber)
      return K::kItsHeading;
    return K::kFirst;
  };
  std::vector<Candidate> kept;
  for (const Candidate& candidate : candidates) {
    const PlannedApproach& a = candidate.approach;
    // An end is compared with kept ends alone, so one that was itself left out blocks nothing. The
    // rival is looked for before the limit is tested, so a clash is still reported as such when
    // the list is full.
    auto rival = std::find_if(kept.begin(), kept.end(), [&](const Candidate& k) {
      return k.approach.runway.number == a.runway.number || k.approach.magnetic == a.magnetic;
    });
    if (rival != kept.end()) {
      // When number and magnetic heading both match, the number is the reason given.
      const bool same_number = rival->approach.runway.number == a.runway.number;
      plan->left_out.push_back(
          {a.ident, same_number ? LeftOutReason::kShorterParallel : LeftOutReason::kSameHeading,
           rival->approach.ident, kept_for(*rival, candidate), a.magnetic, candidate.row,
           candidate.end});
    } else if (kept.size() == static_cast<size_t>(kMaxRunways)) {
      plan->left_out.push_back({a.ident, LeftOutReason::kBeyondThirty, "", LeftOut::KeptFor::kFirst,
                                0, candidate.row, candidate.end});
    } else {
      kept.push_back(candidate);
    }
  }
  std::stable_sort(kept.begin(), kept.end(), [](const Candidate& a, const Candidate& b) {
    return a.approach.magnetic < b.approach.magnetic;
  });
  return kept;
}

// The runway's name as the data has it, before any --renumber.
RunwayName data_name(const PlannedApproach& a) {
  return {a.number_in_data.value_or(a.runway.number), a.runway.side};
}

// Kinds are matched against the kept ends by their names in the data, so 28L still matches after
// becoming 30L. A kind given for an end that was left out counts as unused.
void note_unused_kinds(const ImportChoices& choices, const std::vector<Candidate>& kept,
                       ImportPlan* plan) {
  for (const auto& kind : choices.kinds) {
    const RunwayName& name = kind.first;
    if (std::none_of(kept.begin(), kept.end(),
                     [&](const Candidate& c) { return data_name(c.approach) == name; }))
      plan->unused_kinds.push_back(runway_text(name));
  }
  for (const auto& kind : choices.kinds_by_number) {
    const int number = kind.first;
    if (std::none_of(kept.begin(), kept.end(),
                     [&](const Candidate& c) { return data_name(c.approach).number == number; }))
      plan->unused_kinds.push_back(std::to_string(number));
  }
}

}  // namespace

int16_t magnetic_of(double grid_heading, int variation) {
  // The remainder keeps its sign, so zero and negative values both need 360 added: 10 - 15 = -5
  // becomes 355, and 359.6 rounds to 360, becomes 0 and ends as 360.
  long heading = std::lround(grid_heading - variation) % 360;
  if (heading <= 0) heading += 360;
  return static_cast<int16_t>(heading);
}

// Halves round up, so 5 gives 1 and 355 gives 36. The heading must not be negative, or the result
// could be too.
int number_of_heading(int heading) {
  // A heading that rounds to 0 or 360 is runway 36's.
  const int number = static_cast<int>(std::lround(heading / 10.0)) % 36;
  return number == 0 ? 36 : number;
}

void choose_approaches(std::vector<Candidate> candidates, const ImportChoices& choices,
                       ImportPlan* plan) {
  // Every end is placed before any is compared, since the preferences and clashes use the new
  // numbers and headings.
  for (Candidate& candidate : candidates) place_on_grid(choices, plan, &candidate);
  const std::vector<Candidate> kept = kept_of(std::move(candidates), plan);
  // Ends were left out in order of preference; this puts them back in the order of the data's
  // rows.
  std::stable_sort(plan->left_out.begin(), plan->left_out.end(),
                   [](const LeftOut& a, const LeftOut& b) {
                     return a.row != b.row ? a.row < b.row : a.end < b.end;
                   });
  note_unused_kinds(choices, kept, plan);
  AirportDescription& d = plan->description;
  d.runway_count = static_cast<int16_t>(kept.size());
  // approaches is appended to while runways is filled by index, so the plan must come with no
  // approaches for the two to line up.
  for (size_t k = 0; k < kept.size(); ++k) {
    const PlannedApproach& a = kept[k].approach;
    plan->approaches.push_back(a);
    d.runways[k] = {.number = static_cast<int16_t>(a.runway.number),
                    .magnetic_heading = a.magnetic,
                    .type = a.kind};
  }
}

}  // namespace norvane
