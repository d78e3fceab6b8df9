// Lays pictures out in labelled rows on PNG pages, for looking at many at once.
#pragma once

#include "pictures/library.h"

namespace pictures {

// Writes STEM.png, STEM-2.png and so on, and returns their paths. No picture is taller than `row_height`.
std::vector<fs::path> WriteContactSheets(const std::vector<Picture>& pictures, const fs::path& stem,
                                         int row_height);

}  // namespace pictures
