#include "app/phone/analytics_log.h"

#include <filesystem>
#include <fstream>

#include "engine/device/device.h"
#include "engine/device/files.h"
#include "engine/time/clock.h"

namespace sixkeys {

void AppendToAnalyticsLog(std::string_view line) {
  const std::string path = TheDevice().DataFolder() + "/analytics.log";
  std::error_code missing;
  const uintmax_t size = std::filesystem::file_size(path, missing);
  if (!missing && size >= kLargestAnalyticsLog && !RenameFile(path, path + ".old")) return;
  std::ofstream(path, std::ios::app) << Now().Format("yyyy-MM-dd HH:mm:ss ") << line << '\n';
}

}  // namespace sixkeys
