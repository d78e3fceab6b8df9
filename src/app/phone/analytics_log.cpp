#include "app/phone/analytics_log.h"

#include "engine/device/device.h"
#include "engine/device/files.h"
#include "engine/time/clock.h"

namespace sixkeys {

// Events fire as pages open, so the line is written on the thread of the background writes.
void AppendToAnalyticsLog(std::string_view line) {
  AppendToFileLater(TheDevice().DataFolder() + "/analytics.log",
                    fmt::format("{}{}\n", Now().Format("yyyy-MM-dd HH:mm:ss "), line), kLargestAnalyticsLog);
}

}  // namespace sixkeys
