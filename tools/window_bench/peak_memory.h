// The memory that this process has resident.
#pragma once

#include <fstream>
#include <string>

namespace sixkeys {

// The number that follows `key` in one of the kernel's files about this process.
inline double KibibytesIn(const char* file, const std::string& key) {
  std::ifstream in(file);
  double kibibytes = 0;
  for (std::string word; in >> word;)
    if (word == key) in >> kibibytes;
  return kibibytes;
}

// The most it has had. The kernel keeps this count loosely: on many cores it can be off by a few MiB.
inline int PeakMebibytes() { return static_cast<int>(KibibytesIn("/proc/self/status", "VmHWM:")) / 1024; }

// What it has now, counted exactly, page by page. That takes a few milliseconds.
inline double ResidentMebibytes() { return KibibytesIn("/proc/self/smaps_rollup", "Rss:") / 1024; }

inline void ForgetPeakMemory() { std::ofstream("/proc/self/clear_refs") << 5; }

}  // namespace sixkeys
