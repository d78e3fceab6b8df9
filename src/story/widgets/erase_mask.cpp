/*
 * Copies the part of a picture that shows into a writable bitmap, then clears the alpha of the
 * pixels round each touch and counts them. Presses and drags go through CheckPoint, which maps a
 * screen point into the image, rubs there and, on the first hit, starts a repeating check of the
 * share erased. That check ends the rubbing once the share reaches `rate`. Initial has to run
 * first, as touches are ignored until there is a copy.
 */
#include "story/widgets/erase_mask.h"

namespace sixkeys {
namespace {

constexpr float kPointSpacing = 12, kSmallestMove = 1, kCheckSeconds = 0.2f;
constexpr int kMostSegments = 10;

Bitmap Middle(const Bitmap& whole, Vec2 size) {
  Bitmap part(std::clamp<int>(size.x, 1, whole.width), std::clamp<int>(size.y, 1, whole.height));
  const int left = (whole.width - part.width) / 2, top = (whole.height - part.height) / 2;
  for (int row = 0; row < part.height; ++row)
    std::copy_n(&whole.pixels[((top + row) * whole.width + left) * 4], part.width * 4,
                &part.pixels[row * part.width * 4]);
  return part;
}

// Only what can be seen, since what is cropped off could never be rubbed.
Bitmap VisiblePixels(const Image& image) {
  const Vec2 box = image.node()->size();
  if (box.x < 1 || box.y < 1) Fail("the picture to rub away has no size");
  const auto pixels = image.picture ? image.picture.Read() : nullptr;
  if (!pixels || pixels->empty()) return Bitmap(std::ceil(box.x / 2), std::ceil(box.y / 2), Color{});
  if (image.fit != ImageFit::Cover) return *pixels;
  // The smaller ratio is the number of picture pixels to a unit of the box. A 400 by 200 picture
  // in a 100 by 100 box gives min(4, 2) = 2, so the middle 200 by 200 is kept.
  return Middle(*pixels, box * std::min(pixels->width / box.x, pixels->height / box.y));
}

// From `mid` to `end`, bent by `start`.
List<Vec2> Beizier(Vec2 start, Vec2 mid, Vec2 end, int segments) {
  List<Vec2> points;
  for (int k = 0; k <= segments; ++k) {
    const float t = static_cast<float>(k) / segments, u = 1 - t;
    // Half way, the weights are a quarter `mid`, half `start` and a quarter `end`, so the curve
    // leans towards `start` without passing through it.
    points.push_back(mid * (u * u) + start * (2 * t * u) + end * (t * t));
  }
  return points;
}

}  // namespace

COMPONENT(EraseMask, Component);

void EraseMask::Initial() {
  if (!uiTex) uiTex = Find<Image>("");
  Bitmap copy = VisiblePixels(*uiTex);
  maxColorA = copy.width * copy.height;
  colorA = 0;
  uiTex->picture = MyTex = Picture::FromBitmap(std::move(copy));
  isStartEraser = isEndEraser = false;
  timer_.Stop();
}

void EraseMask::RegisterNotify(Action eraseComplete, Action eraseStart) {
  eraserEndEvent = eraseComplete;
  eraserStartEvent = eraseStart;
}

void EraseMask::OnPointerDown(const PointerEvent& event) {
  lastPos.reset();
  penultPos = event.position;
  CheckPoint(event.position);
}

void EraseMask::OnDrag(const PointerEvent& event) {
  // The first drag after a press has nothing to measure from, so it only records its position.
  const std::optional<Vec2> from = std::exchange(lastPos, event.position);
  const float distance = from ? Distance(*from, event.position) : 0;
  if (distance <= kSmallestMove) return;
  // A move of 50 makes 4 pieces, so 5 points; one of 200 would make 16 and is held to 10.
  const int segments = std::clamp(static_cast<int>(distance / kPointSpacing), 1, kMostSegments);
  const List<Vec2> points = Beizier(penultPos, *from, event.position, segments);
  for (const Vec2 point : points) CheckPoint(point);
  // The last point but one bends the next curve. A single piece has just two points, and the old
  // bend stays.
  if (points.count() >= 3) penultPos = points[points.count() - 2];
}

void EraseMask::CheckPoint(Vec2 screen) {
  if (!MyTex || isEndEraser) return;
  const Vec2 local = ScreenToLocal(uiTex->node(), screen);
  if (!uiTex->node()->rect().Contains(local)) return;
  EraseAround(local);
  if (std::exchange(isStartEraser, true)) return;
  timer_ = Repeat(0, kCheckSeconds, &EraseMask::getTransparentPercent);
  eraserStartEvent();
}

void EraseMask::EraseAround(Vec2 local) {
  Bitmap& bitmap = MyTex.Edit();
  const Rect box = uiTex->node()->rect();
  const Vec2 density{bitmap.width / box.size().x, bitmap.height / box.size().y};
  // Rows count downwards while local y goes up, hence the flip. The radius has its own density on
  // each axis, so the brush stays round on a stretched picture.
  const Vec2 centre = Vec2{local.x - box.min.x, box.max.y - local.y} * density, radius = density * brushSize;
  const Rect reach = Rect::Around(centre, radius * 2).Clipped({{}, {bitmap.width, bitmap.height}});
  for (int row = reach.min.y; row < reach.max.y; ++row) {
    for (int column = reach.min.x; column < reach.max.x; ++column) {
      const Vec2 off{(column + 0.5f - centre.x) / radius.x, (row + 0.5f - centre.y) / radius.y};
      if (off.x * off.x + off.y * off.y > 1) continue;
      // The old alpha decides, so a pixel that is rubbed twice counts once.
      colorA += std::exchange(bitmap.pixels[(row * bitmap.width + column) * 4 + 3], 0) != 0;
    }
  }
}

void EraseMask::getTransparentPercent() {
  // Compared in hundredths of a percent: `rate` 90 needs 9000, which 89.995 percent just reaches
  // by rounding.
  if (isEndEraser || std::round(10000. * colorA / maxColorA) < rate * 100) return;
  // Set before the event, so that a handler that calls Initial does not have its fresh start
  // undone.
  isEndEraser = true;
  timer_.Stop();
  eraserEndEvent();
}

}  // namespace sixkeys
