// The most memory that this process has had resident.
#pragma once

#include <fstream>
#include <string>

namespace sixkeys {

inline int PeakMebibytes() {
  std::ifstream status("/proc/self/status");
  int kibibytes = 0;
  for (std::string word; status >> word;)
    if (word == "VmHWM:") status >> kibibytes;
  return kibibytes / 1024;
}

inline void ForgetPeakMemory() { std::ofstream("/proc/self/clear_refs") << 5; }

}  // namespace sixkeys
