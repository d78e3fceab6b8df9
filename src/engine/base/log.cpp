#include "engine/base/log.h"

#include <atomic>
#include <cstdio>
#include <memory>

#include "engine/base/list.h"

namespace sixkeys {
namespace {

// Nothing takes the errors of a game in a window, so only the first few are kept.
constexpr size_t kMostErrorsKept = 200;

// A game left running for days stops writing its log file here.
constexpr long kLargestLogFile = 8 << 20;

// Files are written on a thread of their own, which logs its failures. Each line is one call, so lines
// from two threads do not mix.
std::atomic<bool> log_enabled = true;
std::vector<std::string> errors;
std::unique_ptr<std::FILE, decltype(&std::fclose)> log_file{nullptr, &std::fclose};

void Print(std::string_view prefix, std::string_view text, bool for_the_console) {
  const std::string line = fmt::format("{}{}\n", prefix, text);
  if (log_file && std::ftell(log_file.get()) < kLargestLogFile) {
    std::fputs(line.c_str(), log_file.get());
    std::fflush(log_file.get());
  }
  if (for_the_console || !log_file) std::fputs(line.c_str(), stderr);
}

}  // namespace

void WriteLog(LogLevel level, std::string_view text) {
  if (!log_enabled) return;
  if (level == LogLevel::kInfo) return Print("", text, false);
  Print(level == LogLevel::kError ? "error: " : "warning: ", text, true);
}

void SetLogEnabled(bool enabled) { log_enabled = enabled; }

bool KeepLogIn(const std::string& path) {
  log_file.reset();
  if (path.empty()) return false;
  std::rename(path.c_str(), (path + ".old").c_str());
  log_file.reset(std::fopen(path.c_str(), "w"));
  return log_file != nullptr;
}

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
  Print("scene error: ", what, true);
  if (errors.size() < kMostErrorsKept) errors.push_back(std::move(what));
}

std::vector<std::string> TakeErrors() { return std::exchange(errors, {}); }

}  // namespace sixkeys
