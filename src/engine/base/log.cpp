#include "engine/base/log.h"

#include <atomic>
#include <cstdio>

#include "engine/base/list.h"

namespace sixkeys {
namespace {

// Nothing takes the errors of a game in a window, so only the first few are kept.
constexpr size_t kMostErrorsKept = 200;

// Files are written on a thread of their own, which logs its failures.
std::atomic<bool> log_enabled = true;
std::vector<std::string> errors;

void Print(std::string_view prefix, std::string_view text) {
  std::fputs(fmt::format("{}{}\n", prefix, text).c_str(), stderr);
}

}  // namespace

void WriteLog(LogLevel level, std::string_view text) {
  if (log_enabled)
    Print(level == LogLevel::kError ? "error: " : level == LogLevel::kWarning ? "warning: " : "", text);
}

void SetLogEnabled(bool enabled) { log_enabled = enabled; }

std::string Describe(SourceLine line) {
  std::string_view file = line.file_name();
  if (const size_t source = file.rfind("src/"); source != file.npos) file.remove_prefix(source);
  return fmt::format("{}:{}", file, line.line());
}

void Fail(std::string_view what, SourceLine line) {
  throw SceneError(fmt::format("{}: {}", Describe(line), what));
}

void FailIndex(ListIndex index, size_t size) {
  Fail(fmt::format("index {} is outside a list of {}", index.value, size), index.line);
}

void ReportError(std::string what) {
  Print("scene error: ", what);
  if (errors.size() < kMostErrorsKept) errors.push_back(std::move(what));
}

std::vector<std::string> TakeErrors() { return std::exchange(errors, {}); }

}  // namespace sixkeys
