/*
 * Gives the magnetic field of a place and date from the coefficient text. The first call of
 * wmm2025_field whose year is within the span parses that text and builds the harmonic sum, and
 * both stay for later calls. A call turns the place into geocentric coordinates, takes the sum's
 * gradient there and rotates it back to the place's own axes. decimal_year makes the year such a
 * call needs.
 */
#include "import/magnetic_model.h"

#include <GeographicLib/Constants.hpp>
#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/SphericalHarmonic1.hpp>
#include <chrono>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace norvane {

namespace {

using GeographicLib::SphericalHarmonic1;

constexpr int kDegree = 12;
// The model's reference radius, in metres.
constexpr double kReferenceRadius = 6371200;

// The coefficients in GeographicLib's order: by order m, then degree n,
// S without its m = 0 terms.
class Coefficients {
 public:
  Coefficients() {
    // For degree 12 this is 13 * 14 / 2 = 91 terms; h has 13 fewer, 78, because its m = 0 terms
    // are not stored.
    const size_t size = (kDegree + 1) * (kDegree + 2) / 2;
    g_.assign(size, 0);
    h_.assign(size - (kDegree + 1), 0);
    g_rate_.assign(size, 0);
    h_rate_.assign(size - (kDegree + 1), 0);
    std::istringstream text(kWmm2025Coefficients);
    std::string header;
    std::getline(text, header);
    int n = 0, m = 0;
    double g = 0, h = 0, g_rate = 0, h_rate = 0;
    // Reading ends at the first row that does not parse or whose n or m is out of range, so k
    // stays inside the arrays.
    while (text >> n >> m >> g >> h >> g_rate >> h_rate && n >= 1 && n <= kDegree && m >= 0 &&
           m <= n) {
      // Counts the terms of the lower orders first: n = 12, m = 0 gives 12, and n = 1, m = 1 gives
      // 13, which is index 0 in h.
      const int k = m * kDegree - m * (m - 1) / 2 + n;
      g_[k] = g;
      g_rate_[k] = g_rate;
      if (m > 0) {
        h_[k - (kDegree + 1)] = h;
        h_rate_[k - (kDegree + 1)] = h_rate;
      }
    }
  }

  // The sum refers to these vectors and does not copy them, so this object must outlive it,
  // unchanged.
  SphericalHarmonic1 sum() const {
    return SphericalHarmonic1(g_, h_, kDegree, g_rate_, h_rate_, kDegree, kReferenceRadius,
                              SphericalHarmonic1::SCHMIDT);
  }

 private:
  std::vector<double> g_, h_, g_rate_, h_rate_;
};

}  // namespace

double MagneticField::horizontal() const { return std::hypot(east, north); }

double MagneticField::total() const { return std::hypot(east, north, up); }

double MagneticField::declination() const {
  return std::atan2(east, north) * 180 / GeographicLib::Math::pi();
}

double decimal_year(int year, unsigned month, unsigned day) {
  using namespace std::chrono;
  const sys_days date =
      year_month_day(std::chrono::year(year), std::chrono::month(month), std::chrono::day(day));
  const sys_days first = year_month_day(std::chrono::year(year), January, std::chrono::day(1));
  const sys_days next = year_month_day(std::chrono::year(year + 1), January, std::chrono::day(1));
  // Dividing by the year's own length allows for leap years: 2028-12-31 is 365 / 366 of the way
  // through 2028.
  return year + static_cast<double>((date - first).count()) / (next - first).count();
}

std::optional<MagneticField> wmm2025_field(double latitude, double longitude, double height,
                                           double year) {
  // Written as a negated range so that a NaN year is refused too.
  if (!(year >= kWmmFirstYear && year < kWmmEndYear)) return std::nullopt;
  static const Coefficients coefficients;
  static const SphericalHarmonic1 sum = coefficients.sum();
  const GeographicLib::Geocentric& earth = GeographicLib::Geocentric::WGS84();
  double x = 0, y = 0, z = 0;
  std::vector<double> rotation(9);
  earth.Forward(latitude, longitude, height, x, y, z, rotation);
  // The potential is the reference radius times the sum; the field is
  // minus its gradient.
  double gx = 0, gy = 0, gz = 0;
  // The first argument scales the yearly rates: 2026.5 adds 1.5 years of change to the epoch's
  // coefficients.
  sum(year - kWmmFirstYear, x, y, z, gx, gy, gz);
  gx *= -kReferenceRadius;
  gy *= -kReferenceRadius;
  gz *= -kReferenceRadius;
  // The rotation takes east, north, up to the geocentric axes; its
  // transpose takes them back.
  MagneticField field;
  field.east = rotation[0] * gx + rotation[3] * gy + rotation[6] * gz;
  field.north = rotation[1] * gx + rotation[4] * gy + rotation[7] * gz;
  field.up = rotation[2] * gx + rotation[5] * gy + rotation[8] * gz;
  return field;
}

}  // namespace norvane
