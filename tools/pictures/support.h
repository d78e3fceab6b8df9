// What every part of the picture builder needs: errors that name their source, files, text and worker
// threads.
#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pictures {

namespace fs = std::filesystem;

// Many pictures may suffer from one fault, which is then told once.
using Errors = std::set<std::string>;

// An error whose message already starts with a file and a line.
struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
  throw std::runtime_error(fmt::format(format, std::forward<Args>(args)...));
}

// Runs `work`, and blames `origin` ("file:line") for any error that has no source yet.
template <class Work>
auto Blaming(const std::string& origin, Work work) {
  try {
    return work();
  } catch (const SourceError&) {
    throw;
  } catch (const std::exception& error) {
    throw SourceError(origin + ": " + error.what());
  }
}

std::string ReadFile(const fs::path& file);
// Other processes see the old file or the new one, never a part of it.
void WriteFile(const fs::path& file, std::string_view bytes);
// Sorted; empty if there is no such directory.
std::vector<fs::path> FilesUnder(const fs::path& directory);
// "ui/button" for DIRECTORY/ui/button.svg.
std::string NameOf(const fs::path& file, const fs::path& directory);

std::vector<std::string> Split(std::string_view text, std::string_view separators = " \n\t");
std::string Replaced(std::string text, std::string_view from, std::string_view to);
double ToNumber(std::string_view text);

// Calls work(0) to work(count - 1) on all cores, and returns the messages of the calls that threw.
Errors InParallel(size_t count, const std::function<void(size_t)>& work);

}  // namespace pictures
