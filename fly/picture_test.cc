#include "fly/picture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <set>

#include "fly/written_adventure_test.h"
#include "testing/example_airport.h"
#include "testing/temp_dir.h"
#include "text/text_format.h"

namespace norvane {

namespace {

// An 8-bit RGB or RGBA PNG as rsvg-convert writes it, decoded.
struct Image {
  uint32_t width = 0, height = 0, channels = 0;
  std::vector<uint8_t> pixels;  // rows of width * channels bytes
};

uint32_t be32(const std::string& b, size_t at) {
  return (uint32_t{static_cast<uint8_t>(b[at])} << 24) |
         (uint32_t{static_cast<uint8_t>(b[at + 1])} << 16) |
         (uint32_t{static_cast<uint8_t>(b[at + 2])} << 8) |
         uint32_t{static_cast<uint8_t>(b[at + 3])};
}

bool decode_png(const std::string& png, Image* image) {
  if (png.size() < 33 || png.compare(1, 3, "PNG") != 0) return false;
  std::string data;
  uint8_t depth = 0, colour = 0;
  for (size_t at = 8; at + 8 <= png.size();) {
    uint32_t length = be32(png, at);
    std::string type = png.substr(at + 4, 4);
    if (type == "IHDR") {
      image->width = be32(png, at + 8);
      image->height = be32(png, at + 12);
      depth = static_cast<uint8_t>(png[at + 16]);
      colour = static_cast<uint8_t>(png[at + 17]);
    } else if (type == "IDAT") {
      data += png.substr(at + 8, length);
    }
    at += 12 + length;
  }
  if (depth != 8 || (colour != 2 && colour != 6)) return false;
  image->channels = colour == 6 ? 4 : 3;
  size_t stride = image->width * image->channels;
  std::vector<uint8_t> raw((stride + 1) * image->height);
  uLongf size = raw.size();
  if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(data.data()), data.size()) !=
          Z_OK ||
      size != raw.size())
    return false;
  image->pixels.assign(stride * image->height, 0);
  const size_t c = image->channels;
  for (size_t y = 0; y < image->height; ++y) {
    uint8_t filter = raw[y * (stride + 1)];
    const uint8_t* in = &raw[y * (stride + 1) + 1];
    uint8_t* out = &image->pixels[y * stride];
    const uint8_t* up = y > 0 ? out - stride : nullptr;
    for (size_t x = 0; x < stride; ++x) {
      int a = x >= c ? out[x - c] : 0, b = up ? up[x] : 0, d = (x >= c && up) ? up[x - c] : 0;
      int p = a + b - d, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - d);
      int predictor = 0;
      switch (filter) {
        case 1: predictor = a; break;
        case 2: predictor = b; break;
        case 3: predictor = (a + b) / 2; break;
        case 4: predictor = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : d); break;
      }
      out[x] = static_cast<uint8_t>(in[x] + predictor);
    }
  }
  return true;
}

// The value of attribute `name` in one element's text, "" when absent.
std::string attribute(const std::string& element, const std::string& name) {
  size_t at = element.find(" " + name + "=\"");
  if (at == std::string::npos) return "";
  at += name.size() + 3;
  return element.substr(at, element.find('"', at) - at);
}

double number(const std::string& element, const std::string& name) {
  return std::atof(attribute(element, name).c_str());
}

// The picture's elements of one kind ("<text", "<polyline"), each up to
// the end of its line, with the map rectangle it stands in (the last one
// before it), -1 for none.
struct Element {
  std::string text;
  int map;
};
std::vector<Element> elements(const std::string& svg, const std::string& kind) {
  std::vector<Element> out;
  int map = -1;
  for (size_t start = 0; start < svg.size();) {
    size_t end = svg.find('\n', start);
    std::string line = svg.substr(start, end - start);
    if (line.rfind("<rect class=\"map\"", 0) == 0) ++map;
    if (line.rfind(kind + " ", 0) == 0) out.push_back({line, map});
    start = end + 1;
  }
  return out;
}

struct Rect {
  double left, top, right, bottom;
};

std::vector<Rect> maps(const std::string& svg) {
  std::vector<Rect> out;
  for (const Element& e : elements(svg, "<rect"))
    if (attribute(e.text, "class") == "map") {
      double x = number(e.text, "x"), y = number(e.text, "y");
      out.push_back({x, y, x + number(e.text, "width"), y + number(e.text, "height")});
    }
  return out;
}

// Each picture's texts drawn alone by a real renderer, on white, without
// their halos, each at half opacity in the colour `colour` gives it: a
// colour that takes away green from every text, so that where two labels
// meet the green is darker than any one label alone leaves it. The
// pictures are rendered at once, side by side.
std::vector<Image> texts_alone(const std::vector<std::string>& svgs,
                               const std::function<const char*(const Element&)>& colour) {
  TempDir dir;
  std::string command;
  for (size_t k = 0; k < svgs.size(); ++k) {
    const std::string& svg = svgs[k];
    // The opening: the XML line, the mark, the svg element and its ground.
    size_t body = 0;
    for (int line = 0; line < 4; ++line) body = svg.find('\n', body) + 1;
    std::string only = svg.substr(0, body);
    for (const Element& t : elements(svg, "<text")) {
      std::string line = t.text;
      for (const std::string name : {"fill", "stroke", "stroke-width", "paint-order"}) {
        const size_t at = line.find(" " + name + "=\"");
        if (at != std::string::npos) line.erase(at, line.find('"', at + name.size() + 3) + 1 - at);
      }
      line.insert(5, printf_text(" fill=\"%s\" fill-opacity=\"0.5\"", colour(t)));
      only += line + "\n";
    }
    only += "</svg>\n";
    const std::string path = dir.path(printf_text("texts%zu", k));
    std::FILE* f = std::fopen((path + ".svg").c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (f == nullptr) return {};
    std::fwrite(only.data(), 1, only.size(), f);
    std::fclose(f);
    command += printf_text("%s -o %s.png %s.svg & ", RSVG_CONVERT, path.c_str(), path.c_str());
  }
  command += "wait";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<Image> images(svgs.size());
  for (size_t k = 0; k < svgs.size(); ++k)
    EXPECT_TRUE(decode_png(file_bytes(dir.path(printf_text("texts%zu.png", k))), &images[k])) << k;
  return images;
}

// The pixels of an image, as x, y, whose colour `chosen` picks.
std::vector<std::pair<uint32_t, uint32_t>> pixels(const Image& image,
                                                  bool (*chosen)(const uint8_t* rgb)) {
  std::vector<std::pair<uint32_t, uint32_t>> found;
  for (uint32_t y = 0; y < image.height; ++y)
    for (uint32_t x = 0; x < image.width; ++x)
      if (chosen(&image.pixels[(size_t{y} * image.width + x) * image.channels]))
        found.push_back({x, y});
  return found;
}

bool inside(const Rect& r, double x, double y) {
  return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

struct Drawn {
  AirportDescription airport;
  Program program;
  std::vector<FlightResult> results;
  std::string svg;
};

FlightOptions drawn_options() {
  FlightOptions options;
  options.tracks = true;
  return options;
}

// The picture of the flights as the run draws it, from their judgement.
std::string picture_of(const std::string& title, const Program& program,
                       const AirportDescription& d, const std::vector<FlightResult>& results) {
  return picture_svg(title, program, d, drawn_options(), results, judge(program, d, results, {}));
}

// A flight that ended as one can end uncleared: past the airport.
void passed_airport(FlightResult& r) {
  r.outcome = {};
  r.outcome.ending = Ending::kPassedAirport;
}

Drawn drawn(AirportDescription d, std::optional<int16_t> wind = std::nullopt) {
  Drawn out{d, program_of(d), {}, ""};
  const FlightOptions options = drawn_options();
  out.results =
      fly_all(out.program, d, options, default_flights(d, wind, std::nullopt, options.wind_speeds));
  out.svg = picture_of("check", out.program, d, out.results);
  return out;
}

AirportDescription named(AirportDescription d, const std::string& name) {
  d.airport_name = name;
  return d;
}

TEST(PictureTest, NoTwoLabelsMeetAndTracksStayInTheirMaps) {
  const struct {
    const char* name;
    AirportDescription airport;
    int16_t contact_ring = 40;  // of the begin section's test, as drawn
    bool renamed = false;       // the airport before, under another name
  } airports[] = {
      {"example", loaded_example_airport()},
      {"three runways", airport_with_headings({20, 140, 260})},
      {"thirty runways", thirty_runways()},
      {"a name wider than a map", named(thirty_runways(), std::string(60, 'W')), 40, true},
      // A ring wholly beyond the map, past its corners, whose label has no
      // place inside.
      {"a contact ring beyond the map", loaded_example_airport(), 90},
  };
  std::vector<Drawn> pictures;
  std::vector<std::string> svgs;
  for (const auto& [name, airport, contact_ring, renamed] : airports) {
    // The same airport under another name is flown once.
    Drawn p = renamed ? pictures.back() : drawn(airport);
    p.airport = airport;
    p.program.code[find_label(p.program, "begin").value()].arg[3] = contact_ring;
    // A flight not cleared that flew on far north, out of its map.
    passed_airport(p.results[0]);
    p.results[0].track.push_back({airport.north + 100.0 * 6, airport.east + 30.0});
    p.svg = picture_of("check", p.program, airport, p.results);
    svgs.push_back(p.svg);
    pictures.push_back(std::move(p));
  }
  // The texts as the renderer draws them: a map's own labels blue, the
  // north arrow's N and the scale bar's words black, the title, headings,
  // legend and assumptions red.
  const auto own = [](const Element& t) { return attribute(t.text, "stroke") == "#ffffff"; };
  const auto mark = [](const Element& t) {
    return t.text.find(">N</text>") != std::string::npos ||
           t.text.find(">10 distance units</text>") != std::string::npos;
  };
  const std::vector<Image> images = texts_alone(svgs, [&](const Element& t) {
    return own(t) ? "#0000ff" : mark(t) ? "#000000" : "#ff0000";
  });
  ASSERT_EQ(images.size(), pictures.size());
  for (size_t k = 0; k < pictures.size(); ++k) {
    const auto& [name, airport, contact_ring, renamed] = airports[k];
    SCOPED_TRACE(name);
    const Drawn& p = pictures[k];
    const Image& drawn_texts = images[k];
    std::vector<Element> texts = elements(p.svg, "<text");
    ASSERT_GT(texts.size(), 20u);
    // No two labels put ink on one pixel: one label alone leaves half the
    // green.
    const auto met = pixels(drawn_texts, [](const uint8_t* c) { return c[1] < 110; });
    EXPECT_TRUE(met.empty()) << met.size() << " pixels, the first at " << met.front().first << ","
                             << met.front().second;
    // Every fix is named among them, as the adventure numbers it.
    for (int fix = 1; fix <= 6 * airport.runway_count; ++fix)
      EXPECT_NE(p.svg.find(printf_text(">fix %d</text>", fix)), std::string::npos) << fix;

    std::vector<Rect> rects = maps(p.svg);
    EXPECT_EQ(rects.size(), static_cast<size_t>(airport.runway_count));
    for (const Element& track : elements(p.svg, "<polyline")) {
      ASSERT_GE(track.map, 0);
      const Rect& r = rects[static_cast<size_t>(track.map)];
      std::string points = attribute(track.text, "points");
      for (size_t at = 0; at < points.size();) {
        double x = std::atof(points.c_str() + at);
        size_t comma = points.find(',', at);
        double y = std::atof(points.c_str() + comma + 1);
        EXPECT_TRUE(x >= r.left - 0.1 && x <= r.right + 0.1 && y >= r.top - 0.1 &&
                    y <= r.bottom + 0.1)
            << x << "," << y;
        at = std::min(points.find(' ', comma), points.size()) + 1;
      }
    }
    // A map's own labels, drawn, lie inside the maps and cover none of the
    // fixes; a label that fits only outside is left out.
    struct Circle {
      double x, y, r;
    };
    std::vector<Circle> fixes;
    for (const Element& c : elements(p.svg, "<circle"))
      if (attribute(c.text, "class") == "fix")
        fixes.push_back({number(c.text, "cx"), number(c.text, "cy"), number(c.text, "r")});
    size_t outside = 0, on_fix = 0;
    for (const auto& [x, y] :
         pixels(drawn_texts, [](const uint8_t* c) { return c[0] < 250 && c[2] >= 250; })) {
      const double px = x + 0.5, py = y + 0.5;
      outside += std::none_of(rects.begin(), rects.end(),
                              [&](const Rect& r) { return inside(r, px, py); });
      on_fix += std::any_of(fixes.begin(), fixes.end(), [&](const Circle& c) {
        return (px - c.x) * (px - c.x) + (py - c.y) * (py - c.y) < c.r * c.r;
      });
    }
    EXPECT_EQ(outside, 0u);
    EXPECT_EQ(on_fix, 0u);
    EXPECT_EQ(p.svg.find(">" + airport.airport_name + "</text>") == std::string::npos,
              airport.airport_name.size() > 40)
        << airport.airport_name;
    EXPECT_EQ(p.svg.find(printf_text(">contact %d</text>", contact_ring)) == std::string::npos,
              contact_ring > 66);
    // The title, headings, legend and assumptions, drawn, stand outside
    // the maps; the north arrow's N and the scale bar's words inside each.
    size_t in_maps = 0;
    for (const auto& [x, y] :
         pixels(drawn_texts, [](const uint8_t* c) { return c[2] < 250 && c[0] >= 250; }))
      in_maps += std::any_of(rects.begin(), rects.end(),
                             [&](const Rect& r) { return inside(r, x + 0.5, y + 0.5); });
    EXPECT_EQ(in_maps, 0u);
    size_t marks = 0;
    for (const Element& t : texts)
      marks += mark(t) && t.map >= 0 &&
               inside(rects[static_cast<size_t>(t.map)], number(t.text, "x"), number(t.text, "y"));
    EXPECT_EQ(marks, 2 * rects.size());
  }
}

// North up: in each map the arrival from north starts above the airport
// and the one from east to its right. A cross for each flight not cleared,
// and for no other.
TEST(PictureTest, NorthUpAndCrossesMarkTheFlightsNotCleared) {
  Drawn p = drawn(loaded_example_airport());
  std::vector<Element> circles = elements(p.svg, "<circle");
  for (const Element& track : elements(p.svg, "<polyline")) {
    const std::string from = attribute(track.text, "data-from");
    if (from != "0" && from != "90") continue;
    const Element* airport = nullptr;
    for (const Element& c : circles)
      if (c.map == track.map && attribute(c.text, "class") == "airport") airport = &c;
    ASSERT_NE(airport, nullptr);
    std::string points = attribute(track.text, "points");
    double x = std::atof(points.c_str()), y = std::atof(points.c_str() + points.find(',') + 1);
    if (from == "0") {
      EXPECT_LT(y, number(airport->text, "cy") - 200);
      EXPECT_NEAR(x, number(airport->text, "cx"), 1);
    } else {
      EXPECT_GT(x, number(airport->text, "cx") + 200);
      EXPECT_NEAR(y, number(airport->text, "cy"), 1);
    }
  }

  // Runway 9's calm flights stand first, then its windy ones, then runway
  // 27's.
  passed_airport(p.results[3]);
  passed_airport(p.results[76]);
  std::string svg = picture_of("check", p.program, p.airport, p.results);
  std::set<std::pair<std::string, std::string>> crosses;
  for (const Element& e : elements(svg, "<path"))
    if (attribute(e.text, "class") == "failed")
      crosses.insert({attribute(e.text, "data-runway"), attribute(e.text, "data-from")});
  EXPECT_EQ(crosses, (std::set<std::pair<std::string, std::string>>{{"9", "30"}, {"27", "40"}}));
}

// One wind direction: one map of the runway it picks; the legend's
// swatches are exactly the colours of the runways drawn, and it says what
// every other mark is.
TEST(PictureTest, OneWindDrawsOneRunwayAndTheLegendCoversEveryMark) {
  Drawn p = drawn(loaded_example_airport(), int16_t{267});
  EXPECT_EQ(maps(p.svg).size(), 1u);
  size_t fixes = 0;
  for (const Element& c : elements(p.svg, "<circle")) fixes += attribute(c.text, "class") == "fix";
  EXPECT_EQ(fixes, 6u);
  EXPECT_EQ(p.svg.find(">fix 1</text>"), std::string::npos);
  EXPECT_NE(p.svg.find(">fix 7</text>"), std::string::npos);
  EXPECT_NE(p.svg.find("runway 27, VOR, true heading 267: fixes 7 to 12"), std::string::npos);
  EXPECT_EQ(p.svg.find("runway 9, ILS"), std::string::npos);

  std::set<std::string> swatches, runway_colours;
  for (const Element& r : elements(p.svg, "<rect"))
    if (attribute(r.text, "class") == "swatch") swatches.insert(attribute(r.text, "fill"));
  for (const Element& c : elements(p.svg, "<circle"))
    if (attribute(c.text, "class") == "fix") runway_colours.insert(attribute(c.text, "stroke"));
  EXPECT_EQ(swatches, runway_colours);
  for (const char* mark :
       {"grey dashed circles", "black bar", "black dot", "filled circle",
        "radius of its cylinder test", "dotted line", "red dashed line", "crossed where it stopped",
        "fix 7 is the section 7fix", "cleared to land, up to where"})
    EXPECT_NE(p.svg.find(mark), std::string::npos) << mark;
}

// A picture norvane-fly drew is known by its second line alone.
TEST(PictureTest, KnowsItsOwnPictureByItsSecondLine) {
  const std::pair<const char*, bool> cases[] = {
      {"<?xml version=\"1.0\"?>\n<!-- drawn by norvane-fly -->\n<svg", true},
      {"<?xml version=\"1.0\"?>\r\n<!-- drawn by norvane-fly -->\r\n<svg", true},
      {"\n<!-- drawn by norvane-fly -->\n", true},
      {"<?xml version=\"1.0\"?>\n<!-- drawn by norvane-fly -->", false},  // no line end
      {"<!-- drawn by norvane-fly -->\n<svg>\n", false},
      {"<!DOCTYPE html>\n<html>\n<!-- drawn by norvane-fly -->\n", false},
      {"<!DOCTYPE html>\n<p><!-- drawn by norvane-fly --></p>\n", false},
      {"<?xml?>\n <!-- drawn by norvane-fly -->\n", false},
      {"<?xml?>\n<!-- drawn by norvane-fly --> \n", false},
      {"<?xml?>\n<!-- drawn by norvane-fly -->\r\r\n", false},
      {"", false},
  };
  for (const auto& [start, own] : cases) EXPECT_EQ(drawn_by_norvane_fly(start), own) << start;
  Drawn p = drawn(loaded_example_airport(), int16_t{267});
  EXPECT_TRUE(drawn_by_norvane_fly(p.svg.substr(0, 512)));
}

TEST(PictureTest, RendersWithARealRenderer) {
  AirportDescription ord = loaded_example_airport();
  // Names holding & and < still give well-formed XML.
  ord.airport_name = "O'hare & <Midway>";
  ParseResult parsed = parse_script(from_dos_text(example_adventure("ord.aaf")));
  ASSERT_TRUE(parsed.errors.empty());
  const FlightOptions options = drawn_options();
  std::vector<FlightSetup> setups =
      default_flights(ord, std::nullopt, std::nullopt, options.wind_speeds);
  std::vector<FlightResult> results = fly_all(parsed.program, ord, options, setups);
  // One failure, so that the failure marks are drawn.
  passed_airport(results[0]);
  std::string svg = picture_of("R&D <ord>.aaf", parsed.program, ord, results);
  EXPECT_NE(svg.find(">10 distance units</text>"), std::string::npos);
  EXPECT_NE(svg.find("scale: 6 grid units per distance unit"), std::string::npos);
  EXPECT_NE(svg.find(">fix 12</text>"), std::string::npos);  // the last fix
  EXPECT_NE(svg.find(">R&amp;D &lt;ord&gt;.aaf</text>"), std::string::npos);
  EXPECT_NE(svg.find(">O'hare &amp; &lt;Midway&gt;</text>"), std::string::npos);
  EXPECT_NE(svg.find("arrow in a runway's colour at a map's edge: the wind"), std::string::npos);
  EXPECT_NE(svg.find("class=\"wind\""), std::string::npos);
  // Without wind, no arrows.
  std::vector<FlightResult> calm;
  for (const FlightResult& r : results)
    if (r.setup.wind_speed == 0) calm.push_back(r);
  std::string still = picture_of("ord.aaf", parsed.program, ord, calm);
  EXPECT_EQ(still.find("arrow in a runway"), std::string::npos);
  EXPECT_EQ(still.find("class=\"wind\""), std::string::npos);

  TempDir dir;
  {
    std::FILE* f = std::fopen(dir.path("ord.svg").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(svg.data(), 1, svg.size(), f);
    std::fclose(f);
  }
  std::string command = printf_text("%s -o %s %s", RSVG_CONVERT, dir.path("ord.png").c_str(),
                                    dir.path("ord.svg").c_str());
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  Image image;
  ASSERT_TRUE(decode_png(file_bytes(dir.path("ord.png")), &image));
  EXPECT_GT(image.width, 1700u);
  EXPECT_GT(image.height, 900u);

  size_t ink = 0, red = 0, blue = 0;
  for (size_t k = 0; k < image.pixels.size(); k += image.channels) {
    int r = image.pixels[k], g = image.pixels[k + 1], b = image.pixels[k + 2];
    if (r < 200 || g < 200 || b < 200) ++ink;
    if (r > 150 && g < 90 && b < 90) ++red;    // the failure's track and cross
    if (b > 120 && r < 80 && g < 160) ++blue;  // the first runway's colour
  }
  size_t all = image.pixels.size() / image.channels;
  EXPECT_GT(ink, all / 50);  // more than a blank page with a title
  EXPECT_LT(ink, all / 2);   // and not a page in one colour
  EXPECT_GT(red, 40u);
  EXPECT_GT(blue, 500u);
  // Runway 9's wind, from 087, is an arrow in its colour at its map's east
  // edge, 395 pixels out from the airport at (450, 526).
  size_t arrow = 0;
  for (size_t y = 502; y <= 508; ++y)
    for (size_t x = 838; x <= 845; ++x) {
      const uint8_t* p = &image.pixels[(y * image.width + x) * image.channels];
      if (p[2] > 120 && p[0] < 80 && p[1] < 160) ++arrow;
    }
  EXPECT_GT(arrow, 5u);
}

}  // namespace

}  // namespace norvane
