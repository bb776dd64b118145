// The World Magnetic Model 2025 (NOAA NCEI and the British Geological
// Survey; public domain), from its coefficient file in the model's own
// layout, summed with GeographicLib's spherical harmonics: the main field
// at a place and date, and the magnetic variation there.
#ifndef NORVANE_IMPORT_MAGNETIC_MODEL_H_
#define NORVANE_IMPORT_MAGNETIC_MODEL_H_

#include <optional>

namespace norvane {

// The text of import/WMM2025.COF.
extern const char* const kWmm2025Coefficients;

// The model's span: from its epoch, 2025.0, for five years.
constexpr double kWmmFirstYear = 2025.0;
constexpr double kWmmEndYear = 2030.0;

// The field in nanotesla, in the place's own east, north and up.
struct MagneticField {
  double east = 0, north = 0, up = 0;

  double horizontal() const;
  double total() const;
  // Degrees east of true north that a compass points: the magnetic
  // variation, east positive.
  double declination() const;
};

// A calendar date as a decimal year: the year plus the days before the
// date over the days of its year (2025-07-02 is about 2025.5).
double decimal_year(int year, unsigned month, unsigned day);

// The field at a geodetic latitude and longitude (degrees), a height above
// the WGS84 ellipsoid (metres) and a decimal year; nothing for a year
// outside the model's span.
std::optional<MagneticField> wmm2025_field(double latitude, double longitude, double height,
                                           double year);

}  // namespace norvane

#endif  // NORVANE_IMPORT_MAGNETIC_MODEL_H_
