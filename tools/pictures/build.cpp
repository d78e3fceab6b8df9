#include "pictures/build.h"

#include <atomic>
#include <set>

#include "pictures/render.h"

namespace pictures {
namespace {

// Raise this when the same drawing would come out as other pixels.
constexpr int kRendererVersion = 1;

// Texture memory counts for more than sharpness in large pictures.
double PixelsPerUnit(Point size) {
  constexpr double kLongestSide = 4096;
  const double area = size.x * size.y;
  return std::min(area > 1'200'000 ? 2. / 3
                  : area > 350'000 ? 0.8
                                   : 1,
                  kLongestSide / std::max(size.x, size.y));
}

std::string CacheName(const Picture& picture) {
  return fmt::format("{:016x}-{}.webp", picture.drawing->key, kRendererVersion);
}

// A line of keys.tsv, which says what each file was last made from.
std::string Receipt(const Picture& picture) { return picture.name + "\t" + CacheName(picture); }

std::string IndexLine(const Picture& picture) {
  const Drawing& drawing = *picture.drawing;
  return fmt::format("{}\t{}\t{}\t{}\n", picture.name, std::lround(drawing.size.x),
                     std::lround(drawing.size.y), fmt::join(drawing.slice, "\t"));
}

std::string ContentsOf(const fs::path& file) { return fs::exists(file) ? ReadFile(file) : ""; }

void RemoveStale(const fs::path& out, const std::set<std::string>& names) {
  for (const fs::path& file : FilesUnder(out))
    if (file.extension() == ".webp" && !names.contains(NameOf(file, out))) fs::remove(file);
}

// Returns whether it had to be rendered.
bool Produce(const Picture& picture, const fs::path& file, const fs::path& cache) {
  const fs::path cached = cache / CacheName(picture);
  std::string webp = ContentsOf(cached);
  const bool missing = webp.empty();
  if (missing)
    WriteFile(cached, webp = EncodeWebp(Render(*picture.drawing, PixelsPerUnit(picture.drawing->size))));
  WriteFile(file, webp);
  return missing;
}

}  // namespace

BuildReport Build(Library& library, const fs::path& out, const fs::path& cache) {
  const std::vector<Picture> pictures = library.Pictures([](const std::string&) { return true; });
  const auto old_lines = Split(ContentsOf(out / "keys.tsv"), "\n");
  const std::set<std::string> old_receipts(old_lines.begin(), old_lines.end());

  // A build that is interrupted must not leave receipts for files that it has since replaced.
  std::string kept;
  for (const Picture& picture : pictures)
    if (old_receipts.contains(Receipt(picture))) kept += Receipt(picture) + "\n";
  WriteFile(out / "keys.tsv", kept);

  std::atomic<size_t> rendered = 0;
  std::vector<char> done(pictures.size());
  BuildReport report{.errors = InParallel(pictures.size(), [&](size_t index) {
                       const Picture& picture = pictures[index];
                       const fs::path file = out / (picture.name + ".webp");
                       if (!old_receipts.contains(Receipt(picture)) || !fs::exists(file))
                         rendered += Blaming(picture.origin, [&] { return Produce(picture, file, cache); });
                       done[index] = true;
                     })};

  std::string index, receipts;
  std::set<std::string> names;
  for (size_t i = 0; i < pictures.size(); ++i) {
    if (!done[i]) continue;
    index += IndexLine(pictures[i]);
    receipts += Receipt(pictures[i]) + "\n";
    names.insert(pictures[i].name);
  }
  RemoveStale(out, names);
  WriteFile(out / "keys.tsv", receipts);
  WriteFile(out / "index.tsv", index);
  report.pictures = names.size();
  report.rendered = rendered;
  report.errors.insert(report.errors.begin(), library.errors.begin(), library.errors.end());
  return report;
}

}  // namespace pictures
