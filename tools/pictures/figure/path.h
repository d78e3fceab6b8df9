// Outlines made of cubic curves. The rig bends artwork by moving these points, so that lines keep their
// width.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pictures/geometry.h"

namespace pictures {

using Warp = std::function<Point(Point)>;

class Path {
 public:
  // SVG path data with the absolute commands M, L, Q, C and Z.
  static Path Parse(const std::string& data);
  static Path Ellipse(Point centre, Point radii);
  // The shortest outline around the points, with its blunt corners rounded.
  static Path Around(std::vector<Point> points);

  Path& Move(Point to);
  Path& Line(Point to);
  Path& Curve(Point control, Point to);
  Path& Curve(Point first, Point second, Point to);
  // A smooth line from the current point to the last of `points`, drawn towards the others.
  Path& Smooth(const std::vector<Point>& points);
  Path& Close();
  Path& Add(const Path& other);

  Path Warped(const Warp& warp) const;
  Path Mirrored() const;
  // A half outline from one point on x = 0 to another, completed by its mirror image.
  Path Symmetrical() const;
  std::string Data() const;

 private:
  struct Run {
    std::vector<Point> points;  // The start, then three for each curve.
    bool closed = false;
  };

  Point Current() const;

  std::vector<Run> runs_;
};

}  // namespace pictures
