// Every picture and part of the project by name. Drawings are made when first asked for, and then kept.
#pragma once

#include <map>
#include <mutex>

#include "pictures/drawing.h"
#include "pictures/figure/cast.h"
#include "pictures/support.h"
#include "pictures/xml.h"

namespace pictures {

struct Picture {
  std::string name;
  std::string origin;  // The file, and line if any, that defines it.
  DrawingPtr drawing;
};

class Library {
 public:
  explicit Library(const fs::path& project);

  // A picture, or else a part (content/parts/NAME.svg).
  DrawingPtr Find(const std::string& name);
  // The pictures that `wanted` accepts, in the order of their names. Faulty ones go to `errors` instead.
  std::vector<Picture> Pictures(const std::function<bool(const std::string&)>& wanted);

  const Cast& GetCast() const;

  Errors errors;

 private:
  struct Entry {
    std::string origin;
    std::function<DrawingPtr()> make;
  };

  DrawingPtr Make(const std::string& name) const;
  void AddPictures(const fs::path& directory, const std::string& prefix);
  void AddPlaces();
  void AddSheet(const fs::path& file, const std::string& name);
  void AddRecipes(const fs::path& file, const std::string& name);
  void Add(const std::string& name, Entry entry);
  void ReplaceByPng(const std::string& name, const fs::path& file);
  void Attempt(const std::function<void()>& work);

  fs::path parts_directory_;
  Element scenery_;
  std::map<std::string, Entry> pictures_;
  std::map<std::string, DrawingPtr> made_;
  std::mutex made_lock_;
  std::optional<Cast> cast_;
};

}  // namespace pictures
