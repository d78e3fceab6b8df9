// The memory that this process has resident.
#pragma once

#include <fstream>
#include <string>

namespace sixkeys {

// The most it has had. The kernel keeps this count loosely: on many cores it can be off by a few MiB.
inline int PeakMebibytes() {
  std::ifstream status("/proc/self/status");
  int kibibytes = 0;
  for (std::string word; status >> word;)
    if (word == "VmHWM:") status >> kibibytes;
  return kibibytes / 1024;
}

// What it has now, counted exactly, page by page. That takes a few milliseconds.
inline double ResidentMebibytes() {
  std::ifstream rollup("/proc/self/smaps_rollup");
  double kibibytes = 0;
  for (std::string word; rollup >> word;)
    if (word == "Rss:") rollup >> kibibytes;
  return kibibytes / 1024;
}

inline void ForgetPeakMemory() { std::ofstream("/proc/self/clear_refs") << 5; }

}  // namespace sixkeys
