/*
 * Gives the rest of the program its file access, text splitting and number parsing, and a pool of
 * threads that collects errors. Most failures surface as exceptions from Fail, which InParallel
 * turns into a set of messages.
 */
#include "pictures/support.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <fstream>
#include <mutex>
#include <thread>

namespace pictures {

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail("cannot read {}", file.string());
  std::string bytes(fs::file_size(file), '\0');
  in.read(bytes.data(), bytes.size());
  return bytes;
}

void WriteFile(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  // The draft lies beside the target, so the rename stays within one directory and swaps the file
  // in one step. The thread's id keeps two writers of the same file from sharing a draft.
  const std::string draft = fmt::format("{}.{}.draft", file.string(), gettid());
  std::ofstream out(draft, std::ios::binary);
  out.write(bytes.data(), bytes.size());
  // Closing flushes the last bytes, so a full disk shows up in the check below, before the rename.
  out.close();
  if (!out) Fail("cannot write {}", file.string());
  fs::rename(draft, file);
}

std::vector<fs::path> FilesUnder(const fs::path& directory) {
  std::vector<fs::path> files;
  if (!fs::is_directory(directory)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(directory))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::ranges::sort(files, {}, &fs::path::native);
  return files;
}

std::string NameOf(const fs::path& file, const fs::path& directory) {
  return file.lexically_relative(directory).replace_extension().string();
}

std::vector<std::string> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string> words;
  // Each character of `separators` separates, and runs of them count as one, so no empty part is
  // returned: "a||b" split at "|" gives a and b.
  for (size_t at = 0; (at = text.find_first_not_of(separators, at)) != text.npos; at += words.back().size())
    words.emplace_back(text.substr(at, text.find_first_of(separators, at) - at));
  return words;
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  // Continues after the inserted text, so a `to` that contains `from` is not replaced again.
  for (size_t at = 0; (at = text.find(from, at)) != text.npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

double ToNumber(std::string_view text) {
  double number = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
  // The whole text must be used up: an empty text, "1.5x" and a number out of range all fail.
  if (error != std::errc() || end != text.end()) Fail("'{}' is not a number", text);
  return number;
}

Errors InParallel(size_t count, const std::function<void(size_t)>& work) {
  Errors errors;
  std::mutex errors_lock;
  std::atomic<size_t> next = 0;
  const auto drain = [&] {
    // Each thread draws the next free index, so each is handed out once. An error ends only its
    // own call, and the thread goes on drawing.
    for (size_t index; (index = next++) < count;) {
      try {
        work(index);
      } catch (const std::exception& error) {
        const std::lock_guard lock(errors_lock);
        errors.insert(error.what());
      }
    }
  };
  std::vector<std::jthread> workers;
  while (workers.size() < std::max(1u, std::thread::hardware_concurrency())) workers.emplace_back(drain);
  // Destroying the threads joins them, so `errors` is complete and no longer written to when it is
  // returned.
  workers.clear();
  return errors;
}

}  // namespace pictures
