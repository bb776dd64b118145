#include "fly/picture.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "fly/geometry.h"
#include "fly/groups.h"
#include "fly/report.h"
#include "generator/runway_fixes.h"
#include "generator/section_labels.h"
#include "text/text_format.h"

namespace norvane {

namespace {

constexpr double kMargin = 20;
constexpr double kTitleBand = 40;    // above the maps
constexpr double kHeadingBand = 36;  // above each map, for its two heading lines
constexpr double kGap = 16;          // between maps
constexpr double kLineHeight = 17;
constexpr double kFont = 13;
constexpr double kSmallFont = 11;
constexpr const char* kFailed = "#d00000";
constexpr const char* kRings = "#888888";
constexpr const char* kInk = "#222222";

std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

// Runway colours around the hue circle, dark enough to read on white.
std::string colour(int k, int count) {
  double hue = normal360(k * 360.0 / std::max(count, 1) + 210.0) / 60.0;
  double v = 0.75, s = 0.85;
  double c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.0) - 1)), m = v - c;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return printf_text("#%02x%02x%02x", static_cast<int>((r + m) * 255),
                     static_cast<int>((g + m) * 255), static_cast<int>((b + m) * 255));
}

// The first cylinder test in the section of a label: the fix's or ring's
// centre and outer distance as the adventure holds them.
const Instruction* first_cylinder(const Program& program, std::string_view label) {
  for (const Instruction* in : section_code(program, label))
    if (in->op == Op::kIf && in->test == Test::kCylinder) return in;
  return nullptr;
}

// The lines of a text, each broken at blanks to at most `width` characters;
// a continued line is indented.
std::vector<std::string> wrapped(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string line = text.substr(start, end - start);
    while (line.size() > width) {
      size_t cut = line.rfind(' ', width);
      if (cut == std::string::npos || cut < 8) cut = width;
      lines.push_back(line.substr(0, cut));
      size_t rest = line.find_first_not_of(' ', cut);
      line = rest == std::string::npos ? "" : "      " + line.substr(rest);
    }
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The width of a text in pixels, as its labels are placed: a generous
// estimate for a sans-serif font of `font_size` pixels.
double text_width(const std::string& text, double font_size) {
  return static_cast<double>(text.size()) * font_size * 0.7;
}

struct Box {
  double left, top, right, bottom;
  bool meets(const Box& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

// A circle drawn on a map, which no label may cover.
struct Circle {
  double x, y, r;
  bool meets(const Box& b) const {
    const double dx = std::max({b.left - x, 0.0, x - b.right});
    const double dy = std::max({b.top - y, 0.0, y - b.bottom});
    return dx * dx + dy * dy < r * r;
  }
};

// The box of a text whose baseline starts (anchor "start") or is centred
// ("middle") at x, y.
Box text_box(const std::string& text, double x, double y, double size, bool middle) {
  double w = text_width(text, size);
  double left = middle ? x - w / 2 : x;
  return {left, y - size * 0.8, left + w, y + size * 0.25};
}

// The texts of the picture, each put where it meets no other, nor a fix.
class Labels {
 public:
  // A circle that the texts placed after it keep clear of.
  void keep_clear(const Circle& circle) { circles_.push_back(circle); }

  // A text at a fixed place (title, legend, headings): kept clear of by the
  // texts placed after it.
  std::string fixed(const std::string& text, double x, double y, double size, bool middle,
                    const std::string& style) {
    boxes_.push_back(text_box(text, x, y, size, middle));
    return element(text, x, y, size, middle, style);
  }

  // A text beside a point: tried at each candidate place, in order, then
  // moved up and down by ever more, inside `within`; drawn with a white
  // halo over the tracks. Nothing is drawn when no place is free.
  std::string beside(const std::string& text, const std::vector<std::pair<double, double>>& at,
                     double size, const Box& within, const std::string& style) {
    for (double push = 0; push <= 60; push += 4) {
      for (const auto& [x, y0] : at) {
        for (int sign : {-1, 1}) {
          if (push == 0 && sign > 0) continue;
          const double y = y0 + sign * push;
          const Box b = text_box(text, x, y, size, true);
          if (b.left < within.left || b.right > within.right || b.top < within.top ||
              b.bottom > within.bottom)
            continue;
          if (std::any_of(boxes_.begin(), boxes_.end(), [&](const Box& o) { return o.meets(b); }) ||
              std::any_of(circles_.begin(), circles_.end(),
                          [&](const Circle& o) { return o.meets(b); }))
            continue;
          boxes_.push_back(b);
          return element(text, x, y, size, true,
                         style + " stroke=\"#ffffff\" stroke-width=\"3\" paint-order=\"stroke\"");
        }
      }
    }
    return "";
  }

 private:
  static std::string element(const std::string& text, double x, double y, double size, bool middle,
                             const std::string& style) {
    return printf_text("<text x=\"%.1f\" y=\"%.1f\" font-size=\"%g\"%s%s%s>%s</text>\n", x, y, size,
                       middle ? " text-anchor=\"middle\"" : "", style.empty() ? "" : " ",
                       style.c_str(), escaped(text).c_str());
  }

  std::vector<Box> boxes_;
  std::vector<Circle> circles_;
};

// Candidate places for `text` around a circle of radius r at (x, y):
// above, below, right, left and the four diagonals, just outside it.
std::vector<std::pair<double, double>> around(double x, double y, double r, const std::string& text,
                                              double size) {
  std::vector<std::pair<double, double>> at;
  const double out = r + 3;
  const double angles[] = {0, 180, 90, 270, 45, 315, 135, 225};
  for (double a : angles) {
    double dx = std::sin(a * kPi / 180) * (out + text_width(text, size) / 2);
    double dy = -std::cos(a * kPi / 180) * (out + size * 0.5);
    at.push_back({x + dx, y + dy + size * 0.35});
  }
  return at;
}

// The parts of a track that lie inside a rectangle, each a run of points:
// every segment clipped to it (Liang and Barsky).
std::vector<std::vector<std::pair<double, double>>> clipped(
    const std::vector<std::pair<double, double>>& points, const Box& box) {
  std::vector<std::vector<std::pair<double, double>>> runs;
  bool open = false;
  for (size_t k = 1; k < points.size(); ++k) {
    auto [x0, y0] = points[k - 1];
    auto [x1, y1] = points[k];
    double dx = x1 - x0, dy = y1 - y0, t0 = 0, t1 = 1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {x0 - box.left, box.right - x0, y0 - box.top, box.bottom - y0};
    bool inside = true;
    for (int i = 0; i < 4 && inside; ++i) {
      if (p[i] == 0) {
        inside = q[i] >= 0;
      } else {
        double t = q[i] / p[i];
        if (p[i] < 0)
          t0 = std::max(t0, t);
        else
          t1 = std::min(t1, t);
        inside = t0 <= t1;
      }
    }
    if (!inside) {
      open = false;
      continue;
    }
    std::pair<double, double> a{x0 + t0 * dx, y0 + t0 * dy}, b{x0 + t1 * dx, y0 + t1 * dy};
    if (!open || t0 > 0) runs.push_back({a});
    runs.back().push_back(b);
    open = t1 == 1;
  }
  return runs;
}

// The groups of flights, one map each; with no flights, one map for each
// runway at its sector's middle.
std::vector<FlightGroup> groups_of(const AirportDescription& d, const Judgement& j) {
  std::vector<FlightGroup> groups = j.groups;
  if (groups.empty())
    for (int k = 0; k < d.runway_count; ++k) groups.push_back({k, sector_middle(d, k), {}, 0, {}});
  return groups;
}

// Draws one map of `side` pixels with its top left corner at (left, top).
class Map {
 public:
  Map(const Program& program, const AirportDescription& d, const FlightOptions& options,
      const Judgement& judgement, double left, double top, double side)
      : program_(program),
        d_(d),
        options_(options),
        judgement_(judgement),
        box_{left, top, left + side, top + side} {
    const double reach = std::max(options.start_distance, 40.0) * options.pilot.scale * 1.04;
    k_ = (side / 2 - 8) / reach;
  }

  // The map's frame and headings, its fixed marks, the rings, the runway
  // and its fixes, the tracks and the wind, and over them all the labels,
  // none of them over a fix.
  std::string draw(const FlightGroup& group, const std::vector<FlightResult>& results,
                   Labels& labels) const {
    const std::string c = colour(group.runway, d_.runway_count);
    const double font = side() < 500 ? kSmallFont : kFont;
    for (const Fix& fix : fixes(group)) labels.keep_clear(fix.circle);
    std::string texts;  // drawn last, over the tracks
    std::string svg = frame(group, font, labels);
    svg += north_scale_and_name(font, labels, texts);
    svg += rings(font, labels, texts);
    svg += runway_and_fixes(group, c, font, labels, texts);
    svg += tracks(group, results, c);
    svg += wind_arrow(group, results, c, font, labels, texts);
    svg += printf_text("<circle class=\"airport\" cx=\"%.1f\" cy=\"%.1f\" r=\"4\" fill=\"%s\"/>\n",
                       x(0), y(0), kInk);
    return svg + texts;
  }

 private:
  double x(double east_off) const { return (box_.left + box_.right) / 2 + east_off * k_; }
  double y(double north_off) const { return (box_.top + box_.bottom) / 2 - north_off * k_; }
  double px(double grid) const { return grid * k_; }
  double side() const { return box_.right - box_.left; }

  // The map's border and its two heading lines: the runway and wind
  // direction, and how many of its flights were cleared.
  std::string frame(const FlightGroup& group, double font, Labels& labels) const {
    const RunwayEntry& runway = d_.runways[static_cast<size_t>(group.runway)];
    std::string svg = printf_text(
        "<rect class=\"map\" x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" "
        "fill=\"none\" stroke=\"#cccccc\"/>\n",
        box_.left, box_.top, side(), side());
    const size_t cleared = group.cleared;
    svg +=
        labels.fixed(printf_text("Runway %d, wind direction %d degrees", runway.number, group.wind),
                     box_.left, box_.top - 21, font + 1, false, "font-weight=\"bold\"");
    svg += labels.fixed(printf_text("%zu of %zu cleared", cleared, group.flights.size()), box_.left,
                        box_.top - 6, font, false, "");
    return svg;
  }

  // North arrow, scale bar and the airport's name, first: the other labels
  // keep clear of them.
  std::string north_scale_and_name(double font, Labels& labels, std::string& texts) const {
    const double scale = options_.pilot.scale;
    const double nx = box_.right - 18, ny = box_.top + 10;
    std::string svg = printf_text("<path d=\"M%.1f %.1fl-6 18h12z\" fill=\"%s\"/>\n", nx, ny, kInk);
    svg += labels.fixed("N", nx, ny + 32, font, true, "font-weight=\"bold\"");
    const double bx = box_.left + 8, by = box_.bottom - 8, bar = 10 * scale;
    svg += printf_text(
        "<path d=\"M%.1f %.1fv-5M%.1f %.1fh%.1fv-5\" stroke=\"%s\" "
        "stroke-width=\"2\" fill=\"none\"/>\n",
        bx, by, bx, by, px(bar), kInk);
    svg += labels.fixed("10 distance units", bx, by - 8, font, false, "");
    texts += labels.beside(d_.airport_name, around(x(0), y(0), 4, d_.airport_name, font), font,
                           box_, "font-weight=\"bold\"");
    return svg;
  }

  // The runway along its true heading, its final's extended centreline and
  // its fixes.
  std::string runway_and_fixes(const FlightGroup& group, const std::string& c, double font,
                               Labels& labels, std::string& texts) const {
    const double scale = options_.pilot.scale;
    const RunwayEntry& runway = d_.runways[static_cast<size_t>(group.runway)];
    auto point = [&](double along) {
      auto [north, east] = point_toward(0, 0, runway.true_heading, along);
      return std::pair<double, double>{x(east), y(north)};
    };
    const double half = 1.5 * scale;
    auto [x0, y0] = point(-18 * scale);
    auto [x1, y1] = point(-half);
    auto [x2, y2] = point(half);
    std::string svg = printf_text(
        "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
        "stroke-width=\"1\" stroke-dasharray=\"2 3\"/>\n",
        x0, y0, x1, y1, c.c_str());
    svg += printf_text(
        "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
        "stroke-width=\"5\"/>\n",
        x1, y1, x2, y2, kInk);
    auto [lx, ly] = point(-half - 1.2 * scale);
    const std::string number = printf_text("%d", runway.number);
    texts += labels.beside(number, around(lx, ly, 2, number, font), font, box_,
                           printf_text("font-weight=\"bold\" fill=\"%s\"", c.c_str()));
    for (const Fix& fix : fixes(group)) {
      const Circle& f = fix.circle;
      svg += printf_text(
          "<circle class=\"fix\" cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"%s\" "
          "fill-opacity=\"0.15\" stroke=\"%s\" stroke-width=\"1.5\"/>\n",
          f.x, f.y, f.r, c.c_str(), c.c_str());
      // Named as the adventure's labels and the report name it, so that
      // fix 9 is never taken for runway 9.
      const std::string name = printf_text("fix %d", fix.number);
      texts += labels.beside(name, around(f.x, f.y, f.r, name, font), font, box_,
                             printf_text("font-weight=\"bold\" fill=\"%s\"", c.c_str()));
    }
    return svg;
  }

  // The runway's fixes that the adventure places, each with its number and
  // its circle on the map: the radius of its cylinder test.
  struct Fix {
    int number;
    Circle circle;
  };
  std::vector<Fix> fixes(const FlightGroup& group) const {
    std::vector<Fix> found;
    for (int m = 1; m <= kFixCount; ++m) {
      const int number = fix_number(group.runway, m);
      const Instruction* fix = first_cylinder(program_, fix_label(number));
      if (fix == nullptr) continue;
      found.push_back({number,
                       {x(grid_offset(fix->arg[1], d_.east)), y(grid_offset(fix->arg[0], d_.north)),
                        px(fix->arg[3] * options_.pilot.scale)}});
    }
    return found;
  }

  // The rings around the airport, as the adventure's tests place them.
  std::string rings(double font, Labels& labels, std::string& texts) const {
    struct Ring {
      double radius;
      std::string name;
    };
    std::vector<Ring> all;
    const Instruction* contact = first_cylinder(program_, kBeginLabel);
    const Instruction* approach = first_cylinder(program_, kApproachLabel);
    if (contact) all.push_back({static_cast<double>(contact->arg[3]), "contact"});
    if (approach) all.push_back({static_cast<double>(approach->arg[3]), "approach"});
    for (const AltitudeAssignment& a : d_.altitudes)
      all.push_back({static_cast<double>(a.ring), printf_text("%d ft", a.altitude)});
    std::string svg;
    for (const Ring& r : all) {
      const double radius = px(r.radius * options_.pilot.scale);
      svg += printf_text(
          "<circle class=\"ring\" cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" "
          "fill=\"none\" stroke=\"%s\" stroke-width=\"1\" "
          "stroke-dasharray=\"6 4\"/>\n",
          x(0), y(0), radius, kRings);
      // Along the ring from its top, either way in turn, to its bottom.
      std::vector<std::pair<double, double>> at;
      for (int step = 0; step <= 15; ++step)
        for (int sign : {1, -1}) {
          if ((step == 0 || step == 15) && sign < 0) continue;
          double t = sign * step * 12 * kPi / 180;
          double lift = std::cos(t) >= 0 ? -3 : font;
          at.push_back({x(0) + std::sin(t) * radius, y(0) - std::cos(t) * radius + lift});
        }
      texts += labels.beside(printf_text("%s %g", r.name.c_str(), r.radius), at, font, box_,
                             printf_text("fill=\"#555555\""));
    }
    return svg;
  }

  // The tracks, clipped to the map; a failed flight's is red and dashed,
  // crossed where it stopped, or where it left the map.
  std::string tracks(const FlightGroup& group, const std::vector<FlightResult>& results,
                     const std::string& c) const {
    std::string svg, crosses;
    const RunwayEntry& runway = d_.runways[static_cast<size_t>(group.runway)];
    for (size_t k : group.flights) {
      const FlightResult& f = results[k];
      const bool passed = judgement_.passed[k];
      std::vector<std::pair<double, double>> points;
      for (const auto& [n, e] : f.track) points.push_back({x(e - d_.east), y(n - d_.north)});
      std::vector<std::vector<std::pair<double, double>>> runs = clipped(points, box_);
      for (const auto& run : runs) {
        std::string list;
        for (const auto& [px, py] : run) list += printf_text("%.1f,%.1f ", px, py);
        list.pop_back();
        svg += printf_text(
            "<polyline class=\"track\" data-from=\"%d\" points=\"%s\" "
            "fill=\"none\" stroke=\"%s\" stroke-width=\"1.2\" "
            "stroke-opacity=\"0.7\"%s/>\n",
            f.setup.from, list.c_str(), passed ? c.c_str() : kFailed,
            passed ? "" : " stroke-dasharray=\"5 3\"");
      }
      if (passed || runs.empty()) continue;
      const auto [ex, ey] = runs.back().back();
      crosses += printf_text(
          "<path class=\"failed\" data-runway=\"%d\" data-from=\"%d\" "
          "d=\"M%.1f %.1fl10 10m0 -10l-10 10\" stroke=\"%s\" "
          "stroke-width=\"3\"/>\n",
          runway.number, f.setup.from, ex - 5, ey - 5, kFailed);
    }
    return svg + crosses;
  }

  // An arrow at the map's edge on the side the wind blows from, pointing
  // the way it blows, in the runway's colour and labelled with the speeds
  // flown in distance units an hour; nothing where every flight was calm.
  std::string wind_arrow(const FlightGroup& group, const std::vector<FlightResult>& results,
                         const std::string& c, double font, Labels& labels,
                         std::string& texts) const {
    std::set<double> speeds;
    for (size_t k : group.flights)
      if (results[k].setup.wind_speed != 0) speeds.insert(results[k].setup.wind_speed);
    if (speeds.empty()) return "";
    const double a = group.wind * kPi / 180.0, s = std::sin(a), k = std::cos(a);
    const double cx = x(0), cy = y(0);
    const double tail = side() / 2 - 12, head = tail - std::min(48.0, side() / 8);
    const double hx = cx + head * s, hy = cy - head * k;
    std::string label;
    for (double speed : speeds) label += printf_text("%s%g", label.empty() ? "" : ", ", speed);
    texts += labels.beside(label, around(hx, hy, 10, label, font), font, box_,
                           printf_text("font-weight=\"bold\" fill=\"%s\"", c.c_str()));
    return printf_text(
        "<line class=\"wind\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" "
        "y2=\"%.1f\" stroke=\"%s\" stroke-width=\"3\"/>\n"
        "<path d=\"M%.1f %.1fL%.1f %.1fL%.1f %.1fz\" fill=\"%s\"/>\n",
        cx + tail * s, cy - tail * k, hx + 8 * s, hy - 8 * k, c.c_str(), hx, hy,
        hx + 12 * s + 6 * k, hy - 12 * k + 6 * s, hx + 12 * s - 6 * k, hy - 12 * k - 6 * s,
        c.c_str());
  }

  const Program& program_;
  const AirportDescription& d_;
  const FlightOptions& options_;
  const Judgement& judgement_;
  Box box_;
  double k_;  // pixels per grid unit
};

// Where the maps stand: in up to six columns, as near square a grid as
// holds them, with the title above and the legend below.
struct Layout {
  size_t columns = 1;
  double side = 0;         // of one map
  double width = 0;        // of the picture
  double maps_bottom = 0;  // where the legend begins

  double left(size_t g) const { return kMargin + static_cast<double>(g % columns) * (side + kGap); }
  double top(size_t g) const {
    return kMargin + kTitleBand + kHeadingBand +
           static_cast<double>(g / columns) * (kHeadingBand + side + kGap);
  }
};

Layout layout_of(size_t n) {
  Layout l;
  l.columns = n <= 1 ? 1 : n <= 4 ? 2 : n <= 9 ? 3 : n <= 16 ? 4 : n <= 25 ? 5 : 6;
  const size_t rows = (n + l.columns - 1) / l.columns;
  l.side = std::clamp(1800.0 / static_cast<double>(l.columns), 300.0, 860.0);
  l.width = 2 * kMargin + static_cast<double>(l.columns) * l.side +
            static_cast<double>(l.columns - 1) * kGap;
  l.maps_bottom = kMargin + kTitleBand + static_cast<double>(rows) * (kHeadingBand + l.side + kGap);
  return l;
}

// What the legend below the maps holds, its lines broken to the picture's
// width.
struct Legend {
  std::vector<int> runways;  // each runway drawn, once, in the order of the list
  std::vector<std::string> marks;
  std::vector<std::string> assumptions;

  // The lines it takes: a gap, the flights' count, the runways, the marks,
  // the assumptions' heading and the assumptions.
  size_t line_count() const { return 3 + runways.size() + marks.size() + assumptions.size(); }
};

Legend legend_of(const AirportDescription& d, const std::vector<FlightGroup>& groups,
                 const std::vector<FlightResult>& results, const FlightOptions& options,
                 const Judgement& judgement, double width) {
  Legend legend;
  std::vector<int>& drawn = legend.runways;
  for (const FlightGroup& g : groups)
    if (std::find(drawn.begin(), drawn.end(), g.runway) == drawn.end()) drawn.push_back(g.runway);
  std::sort(drawn.begin(), drawn.end());
  const size_t chars = static_cast<size_t>((width - 2 * kMargin) / text_width("x", kFont));
  legend.assumptions = wrapped(assumptions_text(d, options, judgement), chars);
  std::vector<std::string> marks = {
      "grey dashed circles: the contact and approach rings and the two altitude assignments' "
      "rings, labelled with their distance in distance units",
      "black bar: the runway along its true heading; black dot: the airport's grid point",
      "filled circle in a runway's colour: a fix, drawn with the radius of its cylinder test "
      "(the distance within which the aircraft counts as at the fix), named beside it as the "
      "adventure numbers it: fix 7 is the section 7fix",
      "dotted line in a runway's colour: the extended centreline of its final",
      "line in a runway's colour: the track of a flight cleared to land, up to where the "
      "landing clearance was given, or where the aircraft then joined the final; the landing "
      "itself is not flown",
      "red dashed line: the track of a flight not cleared, crossed where it stopped or where "
      "it left the map"};
  if (any_wind(results))
    marks.push_back(
        "arrow in a runway's colour at a map's edge: the wind, on the side it blows from, "
        "labelled with its speeds in distance units an hour; the tracks drift with it");
  for (const std::string& m : marks)
    for (const std::string& line : wrapped(m, chars - 4)) legend.marks.push_back(line);
  return legend;
}

// The picture's opening: the mark of a picture norvane-fly drew, its size
// and its white ground.
std::string header(double width, double height) {
  return printf_text(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n%s\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
      "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\" font-size=\"%g\">\n"
      "<rect width=\"100%%\" height=\"100%%\" fill=\"#ffffff\"/>\n",
      kPictureMark, width, height, width, height, kFont);
}

// The legend and the assumptions, from `top` down.
std::string legend_svg(const Legend& legend, const AirportDescription& d,
                       const std::vector<FlightResult>& results, const Judgement& judgement,
                       double top, Labels& labels) {
  std::string svg;
  double ly = top + kLineHeight;
  const size_t cleared = judgement.passed_count;
  svg += labels.fixed(
      printf_text("%zu %s, %zu cleared to land, %zu not", results.size(),
                  results.size() == 1 ? "flight" : "flights", cleared, results.size() - cleared),
      kMargin, ly, kFont, false, "font-weight=\"bold\"");
  ly += kLineHeight;
  for (int k : legend.runways) {
    const RunwayEntry& r = d.runways[static_cast<size_t>(k)];
    svg += printf_text(
        "<rect class=\"swatch\" x=\"%.0f\" y=\"%.1f\" width=\"22\" "
        "height=\"4\" fill=\"%s\"/>\n",
        kMargin, ly - 6, colour(k, d.runway_count).c_str());
    svg += labels.fixed(
        printf_text("runway %d, %s, true heading %d: fixes %d to %d", r.number,
                    approach_word(r.type) ? approach_word(r.type) : "?",
                    shown_heading(r.true_heading), fix_number(k, 1), fix_number(k, kFixCount)),
        kMargin + 30, ly, kFont, false, "");
    ly += kLineHeight;
  }
  for (const std::string& line : legend.marks) {
    svg += labels.fixed(line, kMargin, ly, kFont, false, "xml:space=\"preserve\"");
    ly += kLineHeight;
  }
  svg += labels.fixed("Assumptions", kMargin, ly, kFont, false, "font-weight=\"bold\"");
  ly += kLineHeight;
  for (const std::string& line : legend.assumptions) {
    svg += labels.fixed(line, kMargin, ly, kFont, false, "xml:space=\"preserve\"");
    ly += kLineHeight;
  }
  return svg;
}

}  // namespace

bool drawn_by_norvane_fly(std::string_view start) {
  const size_t first_end = start.find('\n');
  if (first_end == std::string_view::npos) return false;
  std::string_view second = start.substr(first_end + 1);
  const size_t second_end = second.find('\n');
  if (second_end == std::string_view::npos) return false;
  second = second.substr(0, second_end);
  if (second.ends_with('\r')) second.remove_suffix(1);
  return second == kPictureMark;
}

std::string picture_svg(const std::string& title, const Program& program,
                        const AirportDescription& d, const FlightOptions& options,
                        const std::vector<FlightResult>& results, const Judgement& judgement) {
  const std::vector<FlightGroup> groups = groups_of(d, judgement);
  const Layout layout = layout_of(groups.size());
  const Legend legend = legend_of(d, groups, results, options, judgement, layout.width);
  const double height =
      layout.maps_bottom + kLineHeight * static_cast<double>(legend.line_count()) + kMargin;

  Labels labels;
  std::string svg = header(layout.width, height);
  svg += labels.fixed(title, kMargin, kMargin + 16, 17, false, "font-weight=\"bold\"");
  for (size_t g = 0; g < groups.size(); ++g)
    svg += Map(program, d, options, judgement, layout.left(g), layout.top(g), layout.side)
               .draw(groups[g], results, labels);
  svg += legend_svg(legend, d, results, judgement, layout.maps_bottom, labels);
  svg += "</svg>\n";
  return svg;
}

}  // namespace norvane
