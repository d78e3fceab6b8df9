// Brings a directory of WebP files and its index.tsv up to date with the library. Whatever was rendered
// before, in any checkout, is taken from the cache; files of pictures that no longer exist are removed.
#pragma once

#include "pictures/support.h"

namespace pictures {

struct BuildReport {
  size_t rendered = 0;
  Errors errors;
};

BuildReport Build(const fs::path& project, const fs::path& out, const fs::path& cache);

}  // namespace pictures
