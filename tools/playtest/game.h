// All that playtest knows of this particular game beyond the names of its main scene and archive: its start,
// its archive, and how its controls are named.
#pragma once

#include "core/sys_define.h"
#include "playtest/screen.h"

namespace sixkeys::playtest {

inline constexpr char kStartButton[] = "@LoginGame";
inline constexpr char kContinueEntry[] = "@Click_But_ClickRoom";

// A first-run archive in which that many chapters are completed.
std::string ArchiveAfter(int chapters);

enum class Role {
  kOnward,  // A next button.
  kPlain,
  kDetour,  // Shares, spends, skips or starts again: tried only when nothing else helps.
  kAside,   // Tagged Aside, or inside a node that is.
  kHome,
};
Role RoleOf(const Node& control);

}  // namespace sixkeys::playtest
