#include "pictures/build.h"

#include <webp/decode.h>

#include <atomic>
#include <fstream>
#include <set>
#include <utility>

#include "pictures/library.h"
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

// Whether a file has no transparent pixels, which the game would otherwise read it to find out.
bool Opaque(const fs::path& file) {
  std::string start(64, 0);
  std::ifstream(file, std::ios::binary).read(start.data(), std::ssize(start));
  WebPBitstreamFeatures features;
  return WebPGetFeatures(reinterpret_cast<const uint8_t*>(start.data()), start.size(), &features) ==
             VP8_STATUS_OK &&
         !features.has_alpha;
}

std::string IndexLine(const Picture& picture, const fs::path& out) {
  const Drawing& drawing = *picture.drawing;
  return fmt::format("{}\t{}\t{}\t{}\t{:d}\n", picture.name, std::lround(drawing.size.x),
                     std::lround(drawing.size.y), fmt::join(drawing.slice, "\t"),
                     Opaque(out / (picture.name + ".webp")));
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

// Changes whenever a source or this program does. Comparing it spares composing every picture.
std::string SourceStamp(const fs::path& project) {
  std::string state;
  const auto note = [&](const fs::path& file) {
    state += fmt::format("{} {} {}\n", file.string(), fs::last_write_time(file).time_since_epoch().count(),
                         fs::file_size(file));
  };
  note("/proc/self/exe");
  for (const char* directory : {"content/parts", "content/pictures", "tests/content/pictures"})
    for (const fs::path& file : FilesUnder(project / directory)) note(file);
  return std::to_string(std::hash<std::string>()(state));
}

void WriteIndex(const std::vector<Picture>& pictures, const fs::path& out) {
  std::string index, receipts;
  std::set<std::string> names;
  for (const Picture& picture : pictures) {
    index += IndexLine(picture, out);
    receipts += Receipt(picture) + "\n";
    names.insert(picture.name);
  }
  RemoveStale(out, names);
  WriteFile(out / "keys.tsv", receipts);
  WriteFile(out / "index.tsv", index);
}

BuildReport Update(std::vector<Picture> pictures, const fs::path& out, const fs::path& cache) {
  const auto old_lines = Split(ContentsOf(out / "keys.tsv"), "\n");
  const std::set<std::string> old_receipts(old_lines.begin(), old_lines.end());
  // A build that is interrupted must not leave receipts for files that it has since replaced.
  fs::remove(out / "keys.tsv");

  std::atomic<size_t> rendered = 0;
  const Errors errors = InParallel(pictures.size(), [&](size_t index) {
    // Its slot stays empty if it fails.
    const Picture picture = std::exchange(pictures[index], {});
    const fs::path file = out / (picture.name + ".webp");
    if (!old_receipts.contains(Receipt(picture)) || !fs::exists(file))
      rendered += Blaming(picture.origin, [&] { return Produce(picture, file, cache); });
    pictures[index] = picture;
  });
  std::erase_if(pictures, [](const Picture& picture) { return !picture.drawing; });
  WriteIndex(pictures, out);
  return {rendered, errors};
}

}  // namespace

BuildReport Build(const fs::path& project, const fs::path& out, const fs::path& cache) {
  const std::string sources = SourceStamp(project);
  const auto stamp = [&] { return fmt::format("{} {}\n", sources, FilesUnder(out).size()); };
  if (ContentsOf(out / "stamp") == stamp()) return {};
  WriteFile(out / "stamp", "");

  Library library(project);
  BuildReport report = Update(library.Pictures([](const std::string&) { return true; }), out, cache);
  report.errors.merge(library.errors);
  if (report.errors.empty()) WriteFile(out / "stamp", stamp());
  return report;
}

}  // namespace pictures
