#include "generator/approach_section.h"

#include <utility>
#include <vector>

#include "generator/section_labels.h"

namespace norvane {

namespace {

// With two runways both sectors are bounded by the same two bisectors.
// Worked in 16-bit arithmetic, as the headings are held.
std::pair<int16_t, int16_t> two_runway_bisectors(int16_t heading1, int16_t heading2) {
  int16_t h = heading1;
  // Take the bisector across north when the second runway lies in the west
  // and the first in the east.
  if (heading2 > 180 && h < 180) h = wrap16(h + 360);
  int16_t first = wrap16(wrap16(h + heading2) / 2);  // truncates toward zero
  int16_t second = wrap16(first + 180);
  // A bisector of exactly 360 stays here; the per-runway reduction makes it 0.
  if (first > 360) first = wrap16(first - 360);
  if (second > 360) second = wrap16(second - 360);

  // A heading of 360 counts as 0 in the exchange test only.
  int16_t h1 = heading1 >= 360 ? wrap16(heading1 - 360) : heading1;
  int16_t h2 = heading2 >= 360 ? wrap16(heading2 - 360) : heading2;
  bool first_holds_h1 = (first < h1 && h1 < 360) || h1 < second;
  bool second_holds_h2 = (second < h2 && h2 < 360) || h2 < first;
  if (!(first_holds_h1 && second_holds_h2)) std::swap(first, second);
  return {first, second};
}

int16_t heading_of(const AirportDescription& d, int k) { return d.runways[k].true_heading; }

}  // namespace

std::vector<Sector> runway_sectors(const AirportDescription& d) {
  int n = d.runway_count;
  std::vector<Sector> sectors;
  if (n == 1) {
    sectors.push_back({0, 360});
  } else if (n == 2) {
    auto [first, second] = two_runway_bisectors(heading_of(d, 0), heading_of(d, 1));
    sectors = {{first, second}, {second, first}};
  } else {
    // From the bisector with the runway before to the bisector with the
    // runway after, the list taken as a circle. The first runway's own
    // heading and the heading after it gain 360, so that both of its
    // bisectors are taken across north; the last sector ends where the
    // first begins.
    int16_t first_start = 0;
    for (int k = 0; k < n; ++k) {
      int16_t h = heading_of(d, k);
      int32_t start = heading_of(d, k == 0 ? n - 1 : k - 1);
      int32_t end = heading_of(d, k == n - 1 ? 0 : k + 1);
      if (k == 0) {
        h = wrap16(h + 360);  // h is kept in 16 bits
        end += 360;
      }
      start = (h + start) / 2;                  // 32-bit, truncating toward zero
      if (k == 0) first_start = wrap16(start);  // before any reduction
      end = k == n - 1 ? first_start : (h + end) / 2;
      sectors.push_back({start, end});
    }
  }
  // Each bound of 360 or more loses 360, once.
  for (Sector& sector : sectors) {
    if (sector.start >= 360) sector.start -= 360;
    if (sector.end >= 360) sector.end -= 360;
  }
  return sectors;
}

namespace {

// 18204 / 100 direction units to the degree, in 32-bit arithmetic, the
// division truncating toward zero.
constexpr int32_t kDirectionUnitsPer100Degrees = 18204;

int32_t to_direction_units(int32_t degrees) { return degrees * kDirectionUnitsPer100Degrees / 100; }

}  // namespace

// Directions past south are negative.
int32_t start_to_direction_units(int32_t start) {
  return to_direction_units(start >= 180 ? start - 360 : start);
}

int32_t end_to_direction_units(int32_t end) {
  return to_direction_units(end > 180 ? end - 360 : end);
}

std::vector<DirectionRange> sector_tests(const Sector& sector) {
  int32_t start = start_to_direction_units(sector.start);
  int32_t end = end_to_direction_units(sector.end);
  if (end > start) return {{start, end}};
  // The sector passes through south, or is the whole circle: it is split at
  // the wrap of the direction units.
  return {{start, 32767}, {-32767, end}};
}

void write_approach_section(DosText& out, const AirportDescription& d) {
  out.print("\n" NORVANE_APPROACH_LABEL
            ":\n"
            "  if cylinder(%u,%u,0,35)\n",
            d.north, d.east);
  std::vector<Sector> sectors = runway_sectors(d);
  for (int k = 0; k < d.runway_count; ++k) {
    for (const DirectionRange& range : sector_tests(sectors[k]))
      out.print(
          "    if vartest(w0dir,%ld,%ld)\n"
          "      goto " NORVANE_RUNWAY_LABEL
          "\n"
          "    endif\n",
          range.low, range.high, d.runways[k].number);
  }
  out.append(
      "  endif\n"
      "  goto " NORVANE_APPROACH_LABEL "\n");
}

}  // namespace norvane
