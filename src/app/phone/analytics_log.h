// Where analytics events go on the desktop: analytics.log in the data folder, one line each, and nowhere
// else.
#pragma once

#include <cstdint>
#include <string_view>

namespace sixkeys {

// A full log becomes analytics.log.old, in place of the one before.
inline constexpr uintmax_t kLargestAnalyticsLog = 128 << 10;

// Written in the background; a line that cannot be written is dropped.
void AppendToAnalyticsLog(std::string_view line);

}  // namespace sixkeys
