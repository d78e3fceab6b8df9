/*
 * Reads, builds, bends and prints outlines. Line, Smooth and the two-point Curve all end in the
 * three-point Curve, so a run holds its start and then three points for each cubic. Warped can
 * therefore map points one by one, and Data can print them without knowing how they were drawn.
 * Move has to come first, since the other drawing steps extend the last run.
 */
#include "pictures/figure/path.h"

#include <algorithm>
#include <charconv>

#include "pictures/support.h"

namespace pictures {
namespace {

// A whole build prints millions of these, so the general formatter is avoided.
void AppendTenths(std::string& text, double number) {
  // Adding 0.5 before the cut to int rounds halves away from zero: -1.26 gives 13 tenths and
  // prints as "-1.3". The sign or blank in front also separates this number from the one before.
  const int tenths = std::abs(number) * 10 + 0.5;
  char digits[16] = {number < 0 ? '-' : ' '};
  char* end = std::to_chars(digits + 1, digits + 13, tenths / 10).ptr;
  *end++ = '.';
  *end++ = '0' + tenths % 10;
  text.append(digits, end);
}

std::vector<Point> ConvexHull(std::vector<Point> points) {
  std::ranges::sort(points, {}, [](Point p) { return std::pair(p.x, p.y); });
  std::vector<Point> hull;
  for (int half = 0; half < 2; ++half) {
    // The first point of a half may not be popped, nor, in the second half, anything the first has
    // finished.
    const size_t fixed = hull.size() + 1;
    for (const Point p : points) {
      while (hull.size() > fixed && (hull.back() - hull.end()[-2]).Cross(p - hull.back()) <= 0)
        hull.pop_back();
      hull.push_back(p);
    }
    // The last point of this half is the first of the next. A single point thus leaves the hull
    // empty.
    hull.pop_back();
    std::ranges::reverse(points);
  }
  return hull;
}

}  // namespace

Path Path::Parse(const std::string& data) {
  Path path;
  for (size_t at = data.find_first_not_of(" \n"); at != data.npos;) {
    const size_t next = data.find_first_not_of("0123456789.,- \n", at + 1);
    const auto numbers = Split(std::string_view(data).substr(at + 1, next - at - 1), ", \n");
    const auto p = [&](size_t i) { return Point{ToNumber(numbers[2 * i]), ToNumber(numbers[2 * i + 1])}; };
    // The count must match exactly: "L1,2 3,4" has four numbers for one L and fails rather than
    // drawing two lines.
    const auto is = [&](char command, size_t points) {
      return data[at] == command && numbers.size() == 2 * points;
    };
    if (is('M', 1))
      path.Move(p(0));
    else if (is('L', 1))
      path.Line(p(0));
    else if (is('Q', 2))
      path.Curve(p(0), p(1));
    else if (is('C', 3))
      path.Curve(p(0), p(1), p(2));
    else if (is('Z', 0))
      path.Close();
    else
      Fail("cannot read '{}': use M, L, Q, C and Z, with a letter for each step", data.substr(at, next - at));
    at = next;
  }
  return path;
}

Path Path::Ellipse(Point centre, Point radii) {
  static const Path kCircle = Parse("M0,-1 C.552,-1 1,-.552 1,0 C1,.552 .552,1 0,1").Symmetrical();
  return kCircle.Warped(Transform::Move(centre) * Transform::Scale(radii.x, radii.y));
}

Path Path::Around(std::vector<Point> points) {
  const std::vector<Point> hull = ConvexHull(std::move(points));
  Path path;
  for (size_t i = 0; i < hull.size(); ++i) {
    const Point corner = hull[i];
    const Point back = hull[(i + hull.size() - 1) % hull.size()] - corner,
                on = hull[(i + 1) % hull.size()] - corner;
    // The cross product of unit edges is the sine of the corner's angle. Between about 53 and 127
    // degrees the cut is 8; flatter or more pointed corners get up to 120, but never more than
    // half an edge, so that neighbouring cuts cannot overlap.
    const double rounding = std::abs(back.Unit().Cross(on.Unit())) > 0.8 ? 8 : 120;
    const auto along = [&](Point edge) {
      return corner + edge.Unit() * std::min(rounding, edge.Length() / 2);
    };
    (i == 0 ? path.Move(along(back)) : path.Line(along(back))).Curve(corner, along(on));
  }
  return path.Close();
}

Point Path::Current() const {
  if (runs_.empty()) Fail("a path starts with M");
  return runs_.back().points.back();
}

Path& Path::Move(Point to) {
  runs_.push_back({{to}});
  return *this;
}

Path& Path::Line(Point to) { return Curve(Current().Towards(to, 0.5), to); }

// The same curve as a cubic. For a line from 0 to 9 the control is 4.5, which gives inner points
// at 3 and 6.
Path& Path::Curve(Point control, Point to) {
  const Point first = Current().Towards(control, 2. / 3);
  return Curve(first, to.Towards(control, 2. / 3), to);
}

Path& Path::Curve(Point first, Point second, Point to) {
  // Called only for its check, as back() needs a run to exist.
  Current();
  runs_.back().points.insert(runs_.back().points.end(), {first, second, to});
  return *this;
}

Path& Path::Smooth(const std::vector<Point>& points) {
  for (size_t i = 0; i + 1 < points.size(); ++i)
    Curve(points[i], points[i].Towards(points[i + 1], i + 2 == points.size() ? 1 : 0.5));
  return *this;
}

Path& Path::Close() {
  Current();
  runs_.back().closed = true;
  return *this;
}

Path& Path::Add(const Path& other) {
  runs_.insert(runs_.end(), other.runs_.begin(), other.runs_.end());
  return *this;
}

Path Path::Warped(const Warp& warp) const {
  Path path = *this;
  for (Run& run : path.runs_)
    for (Point& point : run.points) point = warp(point);
  return path;
}

Path Path::Mirrored() const { return Warped(Transform::Scale(-1, 1)); }

Path Path::Symmetrical() const {
  Path path = *this;
  for (Run& run : path.runs_) {
    // Starts at the last point but one, because the last lies on the axis and serves both halves:
    // 7 points become 13.
    for (size_t i = run.points.size() - 1; i-- > 0;)
      run.points.push_back({-run.points[i].x, run.points[i].y});
    run.closed = true;
  }
  return path;
}

std::string Path::Data() const {
  std::string data;
  for (const Run& run : runs_) {
    for (size_t i = 0; i < run.points.size(); ++i) {
      // One C carries the rest of the run, since SVG lets a command's coordinates repeat.
      if (i < 2) data += "MC"[i];
      AppendTenths(data, run.points[i].x);
      AppendTenths(data, run.points[i].y);
    }
    if (run.closed) data += 'Z';
  }
  return data;
}

}  // namespace pictures
