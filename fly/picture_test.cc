#include "fly/picture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>

#include "fly/printf_text.h"
#include "platform/text_format.h"
#include "testing/example_airport.h"
#include "testing/temp_dir.h"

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

TEST(PictureTest, RendersWithARealRenderer) {
  AirportDescription ord = loaded_example_airport();
  ParseResult parsed = parse_script(from_dos_text(example_adventure("ord.aaf")));
  ASSERT_TRUE(parsed.errors.empty());
  FlightOptions options;
  std::vector<FlightSetup> setups =
      default_flights(ord, std::nullopt, std::nullopt, options.wind_speeds);
  std::vector<FlightResult> results = fly_all(parsed.program, ord, options, setups);
  // One failure, so that the failure marks are drawn.
  results[0].cleared = false;
  std::string svg = picture_svg("ord.aaf", parsed.program, ord, options, results);
  EXPECT_NE(svg.find("60 grid units (10 distance units)"), std::string::npos);
  EXPECT_NE(svg.find("scale: 6 grid units per distance unit"), std::string::npos);
  EXPECT_NE(svg.find(">12</text>"), std::string::npos);  // the last fix's number
  EXPECT_NE(svg.find("Arrows at the edge: the wind"), std::string::npos);
  // Without wind, no arrows.
  std::vector<FlightResult> calm(results.begin(), results.begin() + 36);
  EXPECT_EQ(picture_svg("ord.aaf", parsed.program, ord, options, calm).find("Arrows"),
            std::string::npos);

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
  EXPECT_EQ(image.width, 900u);
  EXPECT_GT(image.height, 900u);

  size_t ink = 0, red = 0, blue = 0;
  for (size_t k = 0; k < image.pixels.size(); k += image.channels) {
    int r = image.pixels[k], g = image.pixels[k + 1], b = image.pixels[k + 2];
    if (r < 200 || g < 200 || b < 200) ++ink;
    if (r > 150 && g < 90 && b < 90) ++red;      // the failure's track and cross
    if (b > 120 && r < 80 && g < 160) ++blue;    // the first runway's colour
  }
  size_t all = image.pixels.size() / image.channels;
  EXPECT_GT(ink, all / 50);   // more than a blank page with a title
  EXPECT_LT(ink, all / 2);    // and not a page in one colour
  EXPECT_GT(red, 40u);
  EXPECT_GT(blue, 500u);
  // Runway 9's wind, from 087, is an arrow in its colour at the map's east
  // edge, 392 pixels out from the airport at (450, 450).
  size_t arrow = 0;
  for (size_t y = 427; y <= 433; ++y)
    for (size_t x = 838; x <= 845; ++x) {
      const uint8_t* p = &image.pixels[(y * image.width + x) * image.channels];
      if (p[2] > 120 && p[0] < 80 && p[1] < 160) ++arrow;
    }
  EXPECT_GT(arrow, 5u);
}

}  // namespace
