#include "fly/picture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "fly/printf_text.h"
#include "fly/report.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMap = 860;      // the map's side in pixels
constexpr double kMargin = 20;
constexpr double kLineHeight = 17;

std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

// Runway colours around the hue circle, dark enough to read on white.
std::string colour(int k, int count) {
  double hue = std::fmod(k * 360.0 / std::max(count, 1) + 210.0, 360.0) / 60.0;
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
  return printf_text("#%02x%02x%02x", static_cast<int>((r + m) * 255), static_cast<int>((g + m) * 255),
                static_cast<int>((b + m) * 255));
}

// The first cylinder test in the section of a label: the fix's or ring's
// centre and outer distance as the adventure holds them.
const Instruction* first_cylinder(const Program& program, const std::string& label) {
  auto found = program.labels.find(label);
  if (found == program.labels.end()) return nullptr;
  for (size_t i = static_cast<size_t>(found->second); i < program.code.size(); ++i) {
    const Instruction& in = program.code[i];
    if (in.op == Op::kIf && in.test == Test::kCylinder) return &in;
    if (in.op == Op::kGoto) break;
  }
  return nullptr;
}

// The lines of a text, each broken at blanks to at most `width` characters;
// a continued line is indented.
std::vector<std::string> wrapped(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    while (line.size() > width) {
      size_t cut = line.rfind(' ', width);
      if (cut == std::string::npos || cut < 8) cut = width;
      lines.push_back(line.substr(0, cut));
      line = "      " + line.substr(line.find_first_not_of(' ', cut));
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

class Canvas {
 public:
  Canvas(const AirportDescription& d, double reach) : d_(d), k_((kMap / 2 - 30) / reach) {}

  double x(double east) const { return kMargin + kMap / 2 + (east - d_.east) * k_; }
  double y(double north) const { return kMargin + kMap / 2 - (north - d_.north) * k_; }
  double px(double grid) const { return grid * k_; }

 private:
  const AirportDescription& d_;
  double k_;  // pixels per grid unit
};

// For each wind flown, an arrow at the map's edge on the side the wind
// blows from, pointing the way it blows, in its runway's colour and
// labelled with its speeds in distance units an hour.
std::string wind_arrows(const Canvas& at, const AirportDescription& d,
                        const std::vector<FlightResult>& results) {
  std::map<std::pair<int, int16_t>, std::set<double>> winds;
  for (const FlightResult& f : results)
    if (f.setup.wind_speed != 0) winds[{f.setup.runway, f.setup.wind}].insert(f.setup.wind_speed);
  std::string svg;
  const double cx = at.x(d.east), cy = at.y(d.north);
  const double tail = kMap / 2 - 14, head = tail - 48;
  for (const auto& [key, speeds] : winds) {
    std::string c = colour(key.first, d.runway_count);
    double a = key.second * kPi / 180.0, s = std::sin(a), k = std::cos(a);
    double hx = cx + head * s, hy = cy - head * k;
    std::string label;
    for (double speed : speeds) label += printf_text("%s%g", label.empty() ? "" : ", ", speed);
    svg += printf_text("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
                  "stroke-width=\"3\"/>\n"
                  "<path d=\"M%.1f %.1fL%.1f %.1fL%.1f %.1fz\" fill=\"%s\"/>\n"
                  "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" font-weight=\"bold\" "
                  "fill=\"%s\">%s</text>\n",
                  cx + tail * s, cy - tail * k, hx + 8 * s, hy - 8 * k, c.c_str(), hx, hy,
                  hx + 12 * s + 6 * k, hy - 12 * k + 6 * s, hx + 12 * s - 6 * k,
                  hy - 12 * k - 6 * s, c.c_str(), hx + 24 * s + 14 * k, hy - 24 * k + 14 * s + 4,
                  c.c_str(),
                  label.c_str());
  }
  return svg;
}

}  // namespace

std::string picture_svg(const std::string& title, const Program& program,
                        const AirportDescription& d, const FlightOptions& options,
                        const std::vector<FlightResult>& results) {
  const double scale = options.pilot.scale;
  const double reach = std::max(options.start_distance, 40.0) * scale * 1.02;
  Canvas at(d, reach);
  std::vector<std::string> assumptions = wrapped(assumptions_text(options), 115);
  std::string arrows = wind_arrows(at, d, results);
  int legend_lines = 5 + d.runway_count + static_cast<int>(assumptions.size()) +
                     (arrows.empty() ? 0 : 1);
  double height = kMap + 2 * kMargin + legend_lines * kLineHeight;
  double width = kMap + 2 * kMargin;

  std::string svg = printf_text(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n%s\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
      "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\" font-size=\"13\">\n"
      "<rect width=\"100%%\" height=\"100%%\" fill=\"#ffffff\"/>\n",
      kPictureMark, width, height, width, height);
  svg += printf_text("<text x=\"%.0f\" y=\"%.0f\" font-size=\"17\" font-weight=\"bold\">%s</text>\n",
                kMargin, kMargin + 14, escaped(title).c_str());

  // The rings around the airport, as the adventure's tests place them.
  struct Ring {
    double radius;
    std::string name;
  };
  std::vector<Ring> rings;
  const Instruction* contact = first_cylinder(program, "begin");
  const Instruction* approach = first_cylinder(program, "approach");
  if (contact) rings.push_back({static_cast<double>(contact->arg[3]), "contact"});
  if (approach) rings.push_back({static_cast<double>(approach->arg[3]), "approach"});
  for (int j = 0; j < 2; ++j)
    rings.push_back({static_cast<double>(d.altitudes[static_cast<size_t>(j)].ring),
                     printf_text("%d ft", d.altitudes[static_cast<size_t>(j)].altitude)});
  for (const Ring& r : rings) {
    svg += printf_text("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"none\" stroke=\"#888888\" "
                  "stroke-width=\"1\" stroke-dasharray=\"6 4\"/>\n",
                  at.x(d.east), at.y(d.north), at.px(r.radius * scale));
    svg += printf_text("<text x=\"%.1f\" y=\"%.1f\" fill=\"#555555\" text-anchor=\"middle\">%s "
                  "%g</text>\n",
                  at.x(d.east), at.y(d.north) - at.px(r.radius * scale) - 3, r.name.c_str(),
                  r.radius);
  }

  // Runways, their extended centrelines and their fixes.
  for (int k = 0; k < d.runway_count; ++k) {
    const RunwayEntry& r = d.runways[static_cast<size_t>(k)];
    std::string c = colour(k, d.runway_count);
    double a = r.heading * kPi / 180.0;
    double half = 1.5 * scale, out = 18 * scale;
    auto point = [&](double along) {
      return std::pair<double, double>{at.x(d.east + along * std::sin(a)),
                                       at.y(d.north + along * std::cos(a))};
    };
    auto [x0, y0] = point(-out);
    auto [x1, y1] = point(-half);
    auto [x2, y2] = point(half);
    svg += printf_text("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
                  "stroke-width=\"1\" stroke-dasharray=\"2 3\"/>\n",
                  x0, y0, x1, y1, c.c_str());
    svg += printf_text("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#222222\" "
                  "stroke-width=\"5\"/>\n",
                  x1, y1, x2, y2);
    auto [lx, ly] = point(-half - 0.9 * scale);
    svg += printf_text("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" font-weight=\"bold\" "
                  "fill=\"%s\">%d</text>\n",
                  lx, ly + 4, c.c_str(), r.number);
    for (int m = 1; m <= kFixCount; ++m) {
      int number = 6 * k + m;
      const Instruction* fix = first_cylinder(program, printf_text("%dfix", number));
      if (fix == nullptr) continue;
      double fx = at.x(fix->arg[1]), fy = at.y(fix->arg[0]);
      svg += printf_text("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"%s\" fill-opacity=\"0.15\" "
                    "stroke=\"%s\" stroke-width=\"1.5\"/>\n",
                    fx, fy, at.px(fix->arg[3] * scale), c.c_str(), c.c_str());
      svg += printf_text("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" font-size=\"12\" "
                    "font-weight=\"bold\" fill=\"%s\">%d</text>\n",
                    fx, fy - at.px(fix->arg[3] * scale) - 4, c.c_str(), number);
    }
  }

  // The tracks; a failed flight's track is dashed and its end crossed.
  for (const FlightResult& f : results) {
    std::string c = colour(f.setup.runway, d.runway_count);
    std::string points;
    for (const auto& [n, e] : f.track) points += printf_text("%.1f,%.1f ", at.x(e), at.y(n));
    svg += printf_text("<polyline points=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"1.2\" "
                  "stroke-opacity=\"0.7\"%s/>\n",
                  points.c_str(), f.cleared ? c.c_str() : "#d00000",
                  f.cleared ? "" : " stroke-dasharray=\"5 3\"");
  }
  for (const FlightResult& f : results) {
    if (f.cleared || f.track.empty()) continue;
    double ex = at.x(f.track.back().second), ey = at.y(f.track.back().first);
    svg += printf_text("<path d=\"M%.1f %.1fl12 12m0 -12l-12 12\" stroke=\"#d00000\" "
                  "stroke-width=\"3\"/>\n",
                  ex - 6, ey - 6);
  }
  svg += printf_text("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"4\" fill=\"#000000\"/>\n", at.x(d.east),
                at.y(d.north));
  svg += printf_text("<text x=\"%.1f\" y=\"%.1f\" font-weight=\"bold\">%s</text>\n", at.x(d.east) + 8,
                at.y(d.north) + 16, escaped(d.airport_name).c_str());

  svg += arrows;

  // North arrow and scale bar.
  double nx = kMargin + kMap - 30, ny = kMargin + 20;
  svg += printf_text("<path d=\"M%.1f %.1fl-8 24h16z\" fill=\"#222222\"/>\n"
                "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" "
                "font-weight=\"bold\">N</text>\n",
                nx, ny, nx, ny + 40);
  double bar = 10 * scale;
  double bx = kMargin + 10, by = kMargin + kMap - 20;
  svg += printf_text("<path d=\"M%.1f %.1fv-6M%.1f %.1fh%.1fv-6\" stroke=\"#222222\" "
                "stroke-width=\"2\" fill=\"none\"/>\n"
                "<text x=\"%.1f\" y=\"%.1f\">%g grid units (10 distance units)</text>\n",
                bx, by, bx, by, at.px(bar), bx, by - 10, bar);

  // Legend.
  double ly = kMargin + kMap + kLineHeight;
  size_t cleared = 0;
  for (const FlightResult& f : results) cleared += f.cleared ? 1 : 0;
  svg += printf_text("<text x=\"%.0f\" y=\"%.1f\" font-weight=\"bold\">%zu flights, %zu cleared to "
                "land, %zu not (red, dashed, crossed where they stopped)</text>\n",
                kMargin, ly, results.size(), cleared, results.size() - cleared);
  ly += kLineHeight;
  for (int k = 0; k < d.runway_count; ++k) {
    const RunwayEntry& r = d.runways[static_cast<size_t>(k)];
    svg += printf_text("<rect x=\"%.0f\" y=\"%.1f\" width=\"22\" height=\"4\" fill=\"%s\"/>"
                  "<text x=\"%.0f\" y=\"%.1f\">runway %d, %s, true heading %d: fixes %d to %d"
                  "</text>\n",
                  kMargin, ly - 6, colour(k, d.runway_count).c_str(), kMargin + 30, ly, r.number,
                  approach_word(r.type) ? approach_word(r.type) : "?", r.heading, 6 * k + 1,
                  6 * k + 6);
    ly += kLineHeight;
  }
  svg += printf_text("<text x=\"%.0f\" y=\"%.1f\">Rings (dashed grey): contact, approach and the two "
                "altitude assignments, in distance units</text>\n",
                kMargin, ly);
  ly += kLineHeight;
  if (!arrows.empty()) {
    svg += printf_text("<text x=\"%.0f\" y=\"%.1f\">Arrows at the edge: the wind, from the side it "
                  "blows from, with its speeds in distance units an hour; the tracks drift with "
                  "it</text>\n",
                  kMargin, ly);
    ly += kLineHeight;
  }
  svg += printf_text("<text x=\"%.0f\" y=\"%.1f\" font-weight=\"bold\">Assumptions</text>\n", kMargin,
                ly);
  ly += kLineHeight;
  for (const std::string& line : assumptions) {
    svg += printf_text("<text x=\"%.0f\" y=\"%.1f\" xml:space=\"preserve\">%s</text>\n", kMargin, ly,
                  escaped(line).c_str());
    ly += kLineHeight;
  }
  svg += "</svg>\n";
  return svg;
}
