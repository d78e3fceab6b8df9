// Reads a file of recipes, with `defaults`, `like` and `each` worked out, so that what is left says plainly
// what one picture holds. docs/pictures.md describes the format.
#pragma once

#include <map>

#include "pictures/support.h"

namespace pictures {

struct Recipe {
  struct Line {
    std::string text;
    std::string origin;
  };

  std::string key;
  std::string origin;
  std::map<std::string, std::vector<Line>> fields;

  // Calls read(text) for each line of the field, blaming that line for any error.
  void Read(const std::string& field, const std::function<void(const std::string&)>& read) const;
};

std::vector<Recipe> ReadRecipes(const fs::path& file);

}  // namespace pictures
