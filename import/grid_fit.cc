#include "import/grid_fit.h"

#include <GeographicLib/Constants.hpp>
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace norvane {

namespace {

using Complex = std::complex<double>;

constexpr double kDegree = std::numbers::pi / 180;

// Places and grid positions as complex numbers, east the real part and
// north the imaginary: a turn and a scale are then one product.
Complex place_of(const GridPoint& point) { return {point.east, point.north}; }
Complex reading_of(const GridPoint& point) { return {point.grid_east, point.grid_north}; }

}  // namespace

AirportProjection::AirportProjection(double latitude, double longitude)
    : projection_(GeographicLib::Constants::WGS84_a(), GeographicLib::Constants::WGS84_f(), 1),
      longitude_(longitude) {
  double easting = 0;
  projection_.Forward(longitude_, latitude, longitude, easting, northing_);
}

void AirportProjection::forward(double latitude, double longitude, double* east,
                                double* north) const {
  projection_.Forward(longitude_, latitude, longitude, *east, *north);
  *north -= northing_;
}

void GridFit::place(double place_east, double place_north, double* grid_north,
                    double* grid_east) const {
  const Complex product = std::polar(1 / unit, turn * kDegree) * Complex(place_east, place_north);
  *grid_east = east + product.real();
  *grid_north = north + product.imag();
}

Status fit_grid(const std::vector<GridPoint>& points, std::optional<double> turn, GridFit* fit) {
  const size_t count = points.size();
  Complex mean_place, mean_reading;
  for (const GridPoint& point : points) {
    mean_place += place_of(point) / static_cast<double>(count);
    mean_reading += reading_of(point) / static_cast<double>(count);
  }
  // The sums of the least-squares similarity about the means.
  double place_spread = 0, reading_spread = 0;
  Complex cross;
  double resolution = 0;
  for (const GridPoint& point : points) {
    const Complex place = place_of(point) - mean_place;
    const Complex reading = reading_of(point) - mean_reading;
    place_spread += std::norm(place);
    reading_spread += std::norm(reading);
    cross += reading * std::conj(place);
    resolution = std::max(resolution, point.resolution);
  }
  Complex product;  // grid units a metre, turned
  if (count == 1) {
    product = std::polar(1 / kDocumentedGridUnit, turn.value_or(0) * kDegree);
  } else {
    if (place_spread < 1e-6) return Status::failed("the points given with --grid lie at one place");
    if (reading_spread < 1e-12)
      return Status::failed("the points given with --grid have one grid position");
    if (turn) {
      const Complex held = std::polar(1.0, *turn * kDegree);
      const double scale = (cross * std::conj(held)).real() / place_spread;
      if (scale <= 0)
        return Status::failed(
            "the points given with --grid lie the other way round on the grid with that --turn");
      product = scale * held;
    } else {
      product = cross / place_spread;
    }
  }
  GridFit result;
  result.unit = 1 / std::abs(product);
  result.turn = std::arg(product) / kDegree;
  const Complex offset = mean_reading - product * mean_place;
  result.east = offset.real();
  result.north = offset.imag();
  if (count >= 3)
    for (const GridPoint& point : points)
      result.residuals.push_back(std::abs(product * place_of(point) + offset - reading_of(point)));
  if (count >= 2) {
    // A reading rounded to its step is off by as much as half the step,
    // evenly spread: a standard deviation of step over the root of 12.
    double deviation = resolution / std::sqrt(12.0);
    // With three points or more the residuals show how far the readings
    // are off in fact: their spread over each of the 2n coordinates read,
    // less the ones the fit takes up (four, or three with the turn held).
    if (count >= 3) {
      double squares = 0;
      for (double residual : result.residuals) squares += residual * residual;
      const double free = 2 * static_cast<double>(count) - (turn ? 3 : 4);
      deviation = std::max(deviation, std::sqrt(squares / free));
    }
    const double spread = std::sqrt(reading_spread);
    if (!turn) {
      result.turn_uncertainty = 2 * deviation / spread / kDegree;
      // With one more point at distance d from the others' middle, the
      // spread grows by about d squared times n / (n + 1).
      const double wanted = 2 * deviation / kDegree;
      const double n = static_cast<double>(count);
      const double needed = wanted * wanted - reading_spread;
      result.point_distance_for_a_degree = needed > 0 ? std::sqrt(needed * (n + 1) / n) : 0;
    }
    result.scale_uncertainty = 2 * deviation / spread;
  }
  *fit = result;
  return Status();
}

}  // namespace norvane
