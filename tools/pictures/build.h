// Brings a directory of WebP files and its index.tsv up to date with the library. Whatever was rendered
// before, in any checkout, is taken from the cache; files of pictures that no longer exist are removed.
#pragma once

#include "pictures/library.h"

namespace pictures {

struct BuildReport {
  size_t pictures = 0;
  size_t rendered = 0;
  std::vector<std::string> errors;
};

BuildReport Build(Library& library, const fs::path& out, const fs::path& cache);

}  // namespace pictures
