/*
 * Registers under a name a function that makes each picture, and runs it only when the picture is
 * wanted. The constructor fills the registry from places, single SVGs, sheets, recipes and PNGs,
 * and puts the faults it meets into `errors` so that one bad file does not hide the rest. Find()
 * then makes a drawing through Make() and keeps it, and Pictures() does so for many names in
 * parallel. Makers may come back to the library for other drawings, so no lock is held while one
 * runs.
 */
#include "pictures/library.h"

#include "pictures/compose.h"
#include "pictures/place.h"
#include "pictures/recipe.h"

namespace pictures {
namespace {

// The looks that a place's root names. A file that cannot be read has its own look alone, whose drawing
// then names the file's fault, in the place's own pictures and in each that uses it.
std::vector<std::string> LooksOf(const fs::path& file) {
  try {
    return Variants(ParseXmlRoot(ReadFile(file)));
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

// The order matters: AddSheet() copies the scenery as it stands, so that must be read before any
// sheet. Makers of places and recipes keep `this`, so they must not outlive the library.
Library::Library(const fs::path& project) : parts_directory_(project / "content/parts") {
  Attempt([&] { cast_.emplace(parts_directory_ / "cast"); });
  // A missing scenery file is no error by itself. The scenery is then empty, and a place fails
  // only if it refers to something that it does not define.
  if (const fs::path file = parts_directory_ / "scenery.svg"; fs::exists(file))
    Attempt([&] { scenery_ = Blaming(file.string(), [&] { return ParseXml(ReadFile(file)); }); });
  AddPlaces();
  AddPictures(project / "content/pictures", "");
  AddPictures(project / "tests/content/pictures", "test/");
}

DrawingPtr Library::Find(const std::string& name) {
  {
    const std::lock_guard lock(made_lock_);
    if (const auto found = made_.find(name); found != made_.end()) return found->second;
  }
  // Each thread has its own set, so two threads making the same picture are not taken for a
  // picture that contains itself.
  thread_local std::set<std::string> being_made;
  if (!being_made.insert(name).second) Fail("the picture '{}' contains itself", name);
  // A shared_ptr runs its deleter even for a null pointer, so the name is taken out again on
  // return and on an exception alike. Otherwise a second try at a faulty picture would be reported
  // as a cycle.
  const std::shared_ptr<void> done(nullptr, [&](void*) { being_made.erase(name); });
  const DrawingPtr drawing = Make(name);
  const std::lock_guard lock(made_lock_);
  // Another thread may have made the same picture meanwhile. The first one stored wins and both
  // callers get it.
  return made_.try_emplace(name, drawing).first->second;
}

// A registered picture hides a part of the same name.
DrawingPtr Library::Make(const std::string& name) const {
  if (const auto found = pictures_.find(name); found != pictures_.end())
    return Blaming(found->second.origin, found->second.make);
  const fs::path file = parts_directory_ / (name + ".svg");
  if (!fs::exists(file)) Fail("there is no picture or part '{}'", name);
  return Blaming(file.string(), [&] { return FromSvg(ReadFile(file)); });
}

std::vector<Picture> Library::Pictures(const std::function<bool(const std::string&)>& wanted) {
  std::vector<Picture> pictures;
  for (const auto& [name, entry] : pictures_)
    if (wanted(name)) pictures.push_back({name, entry.origin});
  // Each job writes only to its own slot, and the vector keeps its size until all are done. A
  // picture that failed is left without a drawing, and is dropped next.
  errors.merge(InParallel(pictures.size(), [&](size_t i) { pictures[i].drawing = Find(pictures[i].name); }));
  std::erase_if(pictures, [](const Picture& picture) { return !picture.drawing; });
  return pictures;
}

const Cast& Library::GetCast() const {
  if (!cast_) throw SourceError((parts_directory_ / "cast").string() + ": the cast could not be read");
  return *cast_;
}

void Library::AddPictures(const fs::path& directory, const std::string& prefix) {
  const std::vector<fs::path> files = FilesUnder(directory);
  for (const fs::path& file : files) {
    const std::string name = prefix + NameOf(file, directory);
    if (name.ends_with(".sheet")) {
      Attempt([&] { AddSheet(file, fs::path(name).replace_extension().string()); });
      continue;
    }
    if (file.extension() == ".svg") Add(name, {file.string(), [file] { return FromSvg(ReadFile(file)); }});
    if (file.extension() == ".yaml") Attempt([&] { AddRecipes(file, name); });
  }
  // PNGs wait until all else in the directory is registered. If one came first, the SVG or recipe
  // of the same name would be reported as a duplicate instead of being replaced.
  for (const fs::path& file : files)
    if (file.extension() == ".png") ReplaceByPng(prefix + NameOf(file, directory), file);
}

void Library::AddPlaces() {
  for (const fs::path& file : FilesUnder(parts_directory_ / "places")) {
    if (file.extension() != ".svg") continue;
    std::vector<std::string> variants = LooksOf(file);
    // The first look is the place's own, and its pictures are named as those of a place of one look.
    if (variants.empty()) variants.emplace_back();
    // An empty name stands for the place's own look, which PlaceAt() turns back into the first
    // one. With the looks "leaves blossom", names end in _day and _blossom_day, but never in
    // _leaves_day.
    variants[0].clear();
    for (const std::string& variant : variants)
      for (const std::string time : kTimes)
        Add(NameOf(file, parts_directory_) + (variant.empty() ? "" : "_" + variant) + "_" + time,
            {file.string(), [this, file, time, variant] {
               return FromSvg(PlaceAt(ReadFile(file), scenery_, time, variant));
             }});
  }
}

// Each <svg data-name> in it is a picture, which inherits the root's attributes and may use any id of the
// sheet or of the scenery.
void Library::AddSheet(const fs::path& file, const std::string& name) {
  const Element sheet = Blaming(file.string(), [&] { return ParseXml(ReadFile(file)); });
  // One parent over both trees lets PlaceAt() search them together; where both define an id, the
  // scenery's is found. The pictures of the sheet share this copy.
  const auto offered = std::make_shared<Element>(Element{.children = {sheet, scenery_}});
  for (Element picture : sheet.children) {
    if (picture.tag != "svg") continue;
    // Inserting does not overwrite, so an attribute of the picture's own beats the root's.
    picture.attributes.insert(sheet.attributes.begin(), sheet.attributes.end());
    Add(name + "/" + picture.Get("data-name"),
        {file.string(), [picture, offered] { return FromSvg(PlaceAt(ToXml(picture), *offered, "day")); }});
  }
}

void Library::AddRecipes(const fs::path& file, const std::string& name) {
  for (const Recipe& recipe : ReadRecipes(file))
    Add(name + "/" + recipe.key, {recipe.origin, [this, recipe] { return Compose(recipe, *this); }});
}

// The first definition stays in force, and a later one is only reported.
void Library::Add(const std::string& name, Entry entry) {
  const auto [existing, added] = pictures_.try_emplace(name, entry);
  if (!added)
    errors.insert(
        fmt::format("{}: '{}' is already defined by {}", entry.origin, name, existing->second.origin));
}

// The PNG may have any number of pixels: it takes the size and slices of the picture it replaces.
void Library::ReplaceByPng(const std::string& name, const fs::path& file) {
  Entry& entry = pictures_[name];
  // The old maker is copied into the new one before the assignment overwrites it. It is empty if
  // the PNG replaces nothing, which then keeps its own size.
  entry = {file.string(), [file, make_replaced = entry.make] {
             const DrawingPtr png = FromPng(ReadFile(file));
             if (!make_replaced) return png;
             const DrawingPtr old = make_replaced();
             // The axes are fitted separately: an 800 by 400 PNG for a 200 by 100 picture is
             // scaled by 0.25 both ways, and one of other proportions is stretched.
             const Transform fit = Transform::Scale(old->size.x / png->size.x, old->size.y / png->size.y);
             return Finish({.size = old->size, .layers = {{png, fit}}, .slice = old->slice});
           }};
}

// Only a SourceError is collected; any other exception goes on to the caller.
void Library::Attempt(const std::function<void()>& work) {
  try {
    work();
  } catch (const SourceError& error) {
    errors.insert(error.what());
  }
}

}  // namespace pictures
