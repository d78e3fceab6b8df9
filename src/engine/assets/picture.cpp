/*
 * Makes Picture handles for shipped pictures, files on disk and bitmaps in memory, and gives out
 * their pixels. Copies of a handle share one PictureSource, which holds the size and the state
 * that the PictureCache works with. Making a handle needs only the index or the file's header;
 * files are decoded later, by the cache for drawing or by Read for the caller. Edit works on
 * bitmaps only and tells the cache first.
 */
#include "engine/assets/picture.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/assets/bitmap.h"
#include "engine/assets/content.h"
#include "engine/assets/picture_cache.h"
#include "engine/device/files.h"

namespace sixkeys {
namespace {

using Index = std::map<std::string, std::shared_ptr<PictureSource>, std::less<>>;

// The folder must end in a slash. A row is the path, a tab, then width, height and the two border
// pairs, and perhaps 0 or 1 for opaque: "64 32 4 4 4 4 1" is an opaque picture of 64 by 32.
// Without the file the index is empty.
Index ReadIndex(const std::string& folder) {
  Index index;
  std::ifstream file(folder + "index.tsv");
  for (std::string line; std::getline(file, line);) {
    auto source = std::make_shared<PictureSource>();
    std::istringstream row(line);
    std::getline(row, source->path, '\t');
    for (Vec2* pair : {&source->size, &source->border_min, &source->border_max}) row >> pair->x >> pair->y;
    // Known when the pictures are built, it spares a read of the file on the main thread when first drawn.
    if (int opaque = 0; row >> opaque) source->opaque = opaque != 0;
    source->file = folder + source->path + ".webp";
    index[source->path] = source;
  }
  return index;
}

// Read once, at the first use, so the assets folder must be set before. Handles of one name share
// the source kept here and so compare equal.
const Index& Shipped() {
  static const Index index = ReadIndex(Content().assets + "/pictures/");
  return index;
}

// Such as a capture of the screen, which is then drawn more cheaply. An edit may clear any pixel.
bool Opaque(const Bitmap& bitmap) {
  if (bitmap.empty()) return false;
  // Alpha is the fourth byte of each pixel.
  for (size_t alpha = 3; alpha < bitmap.pixels.size(); alpha += 4)
    if (bitmap.pixels[alpha] != 255) return false;
  return true;
}

std::string NoSuchPicture(std::string_view name) { return fmt::format("no picture '{}'", name); }

}  // namespace

Picture Picture::Named(std::string_view name) {
  Picture picture;
  if (const auto found = Shipped().find(name); found != Shipped().end()) {
    picture.source_ = found->second;
  } else {
    ReportError(NoSuchPicture(name));
  }
  return picture;
}

bool Picture::Exists(std::string_view name) { return Shipped().contains(name); }

Picture Picture::FromFile(const std::string& path, int longest_side) {
  return FromHeader(path, ReadHeader(path), longest_side);
}

// Only the header is read in the background; the picture is made in the callback, as that touches
// the cache.
void Picture::FromFileLater(const std::string& path, int longest_side, Callback<Picture> done) {
  ReadInBackground([path] { return ReadHeader(path); },
                   Unowned([path, longest_side, done](const std::optional<PictureHeader>& header) {
                     done(FromHeader(path, header, longest_side));
                   }));
}

Picture Picture::FromHeader(const std::string& path, const std::optional<PictureHeader>& header,
                            int longest_side) {
  if (!header) return {};
  Picture picture;
  PictureSource& source = *(picture.source_ = std::make_shared<PictureSource>());
  source.path = source.file = path;
  source.size = header->size;
  source.opaque = header->opaque;  // Drawing it so reads the file no more.
  // Only shrinks: 4000 by 3000 with a longest side of 1000 gives 0.25 and so 1000 by 750. A
  // longest side of 0 gives 0 and leaves the size alone.
  if (const float scale = longest_side / std::max(source.size.x, source.size.y); scale > 0 && scale < 1) {
    source.scale_to_size = true;
    // A very thin picture keeps at least one pixel: 4000 by 1 would otherwise round to a height of
    // 0.
    for (const int axis : {0, 1}) source.size[axis] = std::max(1.f, std::round(source.size[axis] * scale));
  }
  PictureCache::Get().Expect(source);
  return picture;
}

Picture Picture::FromBitmap(Bitmap bitmap) {
  Picture picture;
  picture.source_ = std::make_shared<PictureSource>();
  picture.source_->size = Vec2(bitmap.width, bitmap.height);
  // Must come before the bitmap is moved away in the next statement.
  picture.source_->opaque = Opaque(bitmap);
  picture.source_->writable = std::make_shared<Bitmap>(std::move(bitmap));
  return picture;
}

std::string Picture::path() const { return source_ ? source_->path : ""; }
// Without a slash rfind gives npos, and adding 1 makes that 0, so the whole path is the name.
std::string Picture::name() const { return path().substr(path().rfind('/') + 1); }

Vec2 Picture::size() const {
  if (!source_) return {};
  // Asks the bitmap itself, since whoever edits it may change its size.
  return source_->writable ? Vec2(source_->writable->width, source_->writable->height) : source_->size;
}

// Goes past the cache: each call for a file decodes it again. The result is not null, even for an
// empty picture.
std::shared_ptr<const Bitmap> Picture::Read() const {
  std::shared_ptr<const Bitmap> pixels = ReadElsewhere()();
  if (source_ && !source_->writable && pixels->empty())
    ReportError(fmt::format("cannot read the picture {}", source_->file));
  return pixels;
}

std::function<std::shared_ptr<const Bitmap>()> Picture::ReadElsewhere() const {
  if (!source_) return [] { return std::make_shared<const Bitmap>(); };
  if (source_->writable)
    return [pixels = std::shared_ptr<const Bitmap>(source_->writable)] { return pixels; };
  // Copies the file name and size now, so the function needs neither the handle nor its source
  // when it runs.
  return [file = source_->file, width = static_cast<int>(size().x), height = static_cast<int>(size().y)] {
    return std::make_shared<const Bitmap>(Resized(DecodeFile(file), width, height));
  };
}

Bitmap& Picture::Edit() const {
  if (!source_ || !source_->writable) Fail(fmt::format("the picture '{}' is not writable", path()));
  // Waits for any decoder still making levels from these pixels, before the caller can change
  // them.
  PictureCache::Get().BeforeEditing(*source_);
  source_->opaque = false;
  // Marks the pixels as changed; from then on the cache makes no smaller levels for the picture.
  ++source_->revision;
  return *source_->writable;
}

// An empty name means no picture. A missing one is rejected with its place if reading is strict,
// else reported by Named and left empty.
void Codec<Picture>::Read(const Value& value, Picture& out, const Reading& reading) {
  const std::string& name = value.AsText();
  if (reading.strict && !name.empty() && !Picture::Exists(name)) value.Reject(NoSuchPicture(name));
  out = name.empty() ? Picture() : Picture::Named(name);
}

Value Codec<Picture>::Write(const Picture& in) { return in.path(); }

void Codec<Picture>::Relink(Picture& picture, const CloneMap&) {
  // An empty handle has no source to pass on.
  if (picture) PictureCache::Get().Expect(*picture.source());
}

}  // namespace sixkeys
