/*
 * Arranges pictures in rows on pages, then renders and labels them. LayOut settles each cell's
 * scale and place and each page's height before anything is drawn. WritePage then renders the
 * cells in parallel and paints them onto one surface in turn.
 */
#include "pictures/contact_sheet.h"

#include <algorithm>

#include "pictures/render.h"

namespace pictures {
namespace {

constexpr int kPageWidth = 2000, kPageHeight = 1500, kGap = 10, kLabelHeight = 22, kLetterWidth = 8;

// Points into the caller's list, which must outlive the page. The pixels stay empty until
// WritePage renders them.
struct Cell {
  const Picture* picture;
  std::string label;
  double scale;
  int x, y;
  Surface pixels{nullptr, cairo_surface_destroy};
};

struct Page {
  std::vector<Cell> cells;
  int height = 0;
};

// How much of the directory is the same in all names, and so is left out of the labels.
size_t SharedLength(const std::vector<Picture>& pictures) {
  // Needs at least one picture. "comic/rain" and "comic/rose" share "comic/r", which is cut back
  // to "comic/"; with no slash in common, rfind gives npos and adding 1 makes 0.
  std::string shared = pictures.front().name;
  for (const Picture& picture : pictures)
    shared.erase(std::ranges::mismatch(shared, picture.name).in1, shared.end());
  return shared.rfind('/') + 1;
}

std::vector<Page> LayOut(const std::vector<Picture>& pictures, int row_height) {
  const size_t shared = SharedLength(pictures);
  std::vector<Page> pages(1);
  int x = kGap, y = kGap;
  for (const Picture& picture : pictures) {
    const Point size = picture.drawing->size;
    // Never enlarges. At a row height of 200, a 1120x700 picture is held by its height and becomes
    // 320x200, while 1120x460 is held by the width limit of 330.
    const double scale =
        std::min({1., row_height / size.y, std::min(1.65 * row_height, kPageWidth - 2. * kGap) / size.x});
    const std::string label = picture.name.substr(shared);
    const int width = std::max<int>(size.x * scale, label.size() * kLetterWidth);
    if (x + width > kPageWidth) x = kGap, y = pages.back().height;
    // Tested only at the start of a row, so a row is never split between pages. The check on y
    // keeps a row too tall for any page from leaving an empty one before it.
    if (x == kGap && y > kGap && y + row_height > kPageHeight) pages.emplace_back(), y = kGap;
    pages.back().cells.push_back({&picture, label, scale, x, y});
    // Follows the tallest cell so far, and the next row starts at this height.
    pages.back().height = std::max<int>(pages.back().height, y + kLabelHeight + size.y * scale + kGap);
    x += width + kGap;
  }
  return pages;
}

void WritePage(Page& page, const fs::path& file) {
  // Each task writes only its own cell, and the shared surface is touched after all have finished.
  const auto errors = InParallel(page.cells.size(), [&](size_t index) {
    Cell& cell = page.cells[index];
    cell.pixels = Blaming(cell.picture->origin, [&] { return Render(*cell.picture->drawing, cell.scale); });
  });
  if (!errors.empty()) Fail("{}", fmt::join(errors, "\n"));
  const Surface surface = NewSurface(kPageWidth, page.height);
  const Context context = NewContext(surface);
  cairo_t* const cr = context.get();
  cairo_set_source_rgb(cr, 0.91, 0.89, 0.89);
  cairo_paint(cr);
  cairo_set_font_size(cr, 15);
  for (const Cell& cell : page.cells) {
    cairo_set_source_surface(cr, cell.pixels.get(), cell.x, cell.y + kLabelHeight);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.2, 0.14, 0.16);
    cairo_move_to(cr, cell.x, cell.y + kLabelHeight - 6);
    cairo_show_text(cr, cell.label.c_str());
  }
  if (cairo_surface_write_to_png(surface.get(), file.c_str())) Fail("cannot write {}", file.string());
}

}  // namespace

std::vector<fs::path> WriteContactSheets(const std::vector<Picture>& pictures, const fs::path& stem,
                                         int row_height) {
  fs::create_directories(stem.parent_path());
  std::vector<fs::path> files;
  for (Page& page : LayOut(pictures, row_height)) {
    // The count is taken before the new path is added, so the second page gets "-2".
    files.push_back(stem.string() + (files.empty() ? "" : fmt::format("-{}", files.size() + 1)) + ".png");
    WritePage(page, files.back());
  }
  return files;
}

}  // namespace pictures
