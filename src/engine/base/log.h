// The log, on standard error or in a file, and scene errors: faults that end one handler or routine, never
// the game.
#pragma once

#include <fmt/core.h>

#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sixkeys {

enum class LogLevel { kInfo, kWarning, kError };

void WriteLog(LogLevel level, std::string_view text);
// Silences Log, LogWarning and LogError. Scene errors are still reported.
void SetLogEnabled(bool enabled);
// From now on the whole log goes to this file, begun afresh (the one before becomes FILE.old), and standard
// error keeps only warnings, errors and scene errors. False, and all stays on standard error, when the file
// cannot be opened; an empty path closes the file.
bool KeepLogIn(const std::string& path);

template <class... Args>
void Log(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::kInfo, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::kWarning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::kError, fmt::format(format, std::forward<Args>(args)...));
}

using SourceLine = std::source_location;
std::string Describe(SourceLine line);

class SceneError : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

[[noreturn]] void Fail(std::string_view what, SourceLine line = SourceLine::current());

// Logs a scene error or a missing asset, and keeps it for playtest, lint and tests.
void ReportError(std::string what);
std::vector<std::string> TakeErrors();

}  // namespace sixkeys
