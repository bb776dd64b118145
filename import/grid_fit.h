// The simulator's north/east grid near an airport, fitted to points whose
// grid position the user has read: a similarity (a scale, a turn and an
// offset) from a conformal projection centred on the airport, in which
// small shapes keep their angles, so that one turn serves every direction
// around the airport.
#ifndef NORVANE_IMPORT_GRID_FIT_H_
#define NORVANE_IMPORT_GRID_FIT_H_

#include <GeographicLib/TransverseMercator.hpp>
#include <optional>
#include <vector>

#include "text/status.h"

namespace norvane {

// The grid unit the simulator documents, in metres: the scale with a
// single point.
constexpr double kDocumentedGridUnit = 256;

// A transverse Mercator projection on the WGS84 ellipsoid, its central
// meridian through the airport and its scale 1 there; positions are metres
// east and north of the airport.
class AirportProjection {
 public:
  AirportProjection(double latitude, double longitude);

  void forward(double latitude, double longitude, double* east, double* north) const;

 private:
  GeographicLib::TransverseMercator projection_;
  double longitude_ = 0;
  double northing_ = 0;  // the airport's, from the equator
};

struct GridPoint {
  double east = 0, north = 0;            // metres from the airport
  double grid_north = 0, grid_east = 0;  // as read, in grid units
  // The step of the reading: 1 for whole units, 0.1 for one decimal.
  double resolution = 1;
};

struct GridFit {
  double unit = kDocumentedGridUnit;  // metres in one grid unit
  // Degrees by which grid north lies east of true north: a true heading
  // less the turn is the heading on the grid.
  double turn = 0;
  // The airport's grid position.
  double north = 0, east = 0;
  // With three points or more, how far each point's reading lies from the
  // fit, in grid units; empty otherwise.
  std::vector<double> residuals;
  // How well the readings fix the turn (degrees) and the scale (a
  // fraction of it): twice the spread their rounding leaves, or with three
  // points or more the spread their residuals show, whichever is larger.
  // Zero for what is not fitted.
  double turn_uncertainty = 0;
  double scale_uncertainty = 0;
  // The distance from the others, in grid units, at which one more point
  // would fix the turn to a degree.
  double point_distance_for_a_degree = 0;

  // The grid position of a place `east` and `north` metres from the
  // airport.
  void place(double east, double north, double* grid_north, double* grid_east) const;
};

// Fits the grid to one point or more; `turn`, when given, is held and the
// rest fitted. One point gives the documented unit (and grid north on true
// north unless `turn` says otherwise). Fails when two points or more lie
// at one place or one grid position.
Status fit_grid(const std::vector<GridPoint>& points, std::optional<double> turn, GridFit* fit);

}  // namespace norvane

#endif  // NORVANE_IMPORT_GRID_FIT_H_
