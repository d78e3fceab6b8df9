// Whole files on disk. Whichever step of a write fails, the file keeps its old content or has the new.
// Failures are logged with their reason.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/list.h"
#include "engine/scene/callback.h"

namespace sixkeys {

struct Bitmap;

// Also one that is being written in the background.
bool FileExists(const std::string& path);
// Nothing when the file is missing or cannot be read; FileExists tells which.
std::optional<std::string> ReadFile(const std::string& path);
// Makes the folder, writes a temporary file beside `path`, syncs it and renames it into place. Two threads
// that write one file take turns.
bool WriteFile(const std::string& path, std::string_view bytes);
// The same on a thread of its own, so that a slow disk holds no frame; a failure is logged. Writes keep their
// order, and one not begun yet gives way to a later one of the same file where no other file's whole content
// came between them. Each call here that touches a file first waits for its writes, and ListFiles for all of
// them.
void WriteFileLater(const std::string& path, std::string bytes);
// Adds `bytes` to the end of the file on that thread, in turn with the writes above, and without a sync. A
// file of `largest` bytes or more first becomes `path`.old, in place of the one before. A failure is logged,
// and the bytes dropped.
void AppendToFileLater(const std::string& path, std::string bytes, uintmax_t largest);
void FinishWrites();
// Encodes the pixels as PNG and writes them on another thread, and then tells `done` on the main loop whether
// that worked. Where no window runs the game the file is written at once, and `done` told at the start of the
// next frame, so that such a run goes the same way every time.
// The pixels must not change meanwhile.
void WritePngInBackground(std::string path, std::shared_ptr<const Bitmap> pixels, Callback<bool> done);
// The same with pixels that are got on that thread too, such as those of a picture decoded from its file.
void WritePngGotInBackground(std::string path, std::function<std::shared_ptr<const Bitmap>()> pixels,
                             Callback<bool> done);
// Runs `read` on another thread, and then `done` on the main loop. Where no window runs the game both run at
// once. A `read` that throws is reported as a scene error, and `done` still runs.
void ReadInBackground(std::function<void()> read, Action done);
// The same, handing what `read` gave to `done`: after a throw, an empty result, as a read that fails gives
// (nothing, false, no items).
template <class Read, class Result = std::invoke_result_t<Read>>
  requires(!std::is_void_v<Result> && std::is_default_constructible_v<Result>)
void ReadInBackground(Read read, std::type_identity_t<Callback<Result&>> done) {
  const auto result = std::make_shared<Result>();
  ReadInBackground([read = std::move(read), result] { *result = read(); },
                   Unowned([done, result] { done(*result); }));
}
// The window's: whether background reads and writes go to another thread.
void SetWritingInBackground(bool on);
// Waits for the background writes under way. True if some `done` is still to be told, in the next frame.
bool FinishBackgroundWrites();
// Whether some background write has yet to tell its `done`.
bool WritingInBackground();
// A file that is not there counts as removed.
bool RemoveFile(const std::string& path);
// Replaces `to`.
bool RenameFile(const std::string& from, const std::string& to);
// With its parents.
bool MakeFolder(const std::string& path);
// The names of the files in the folder, sorted, without the leftovers of interrupted writes.
List<std::string> ListFiles(const std::string& folder);

enum class FileOperation { kRead, kMakeFolder, kCreate, kWrite, kSync, kRename, kRemove, kList };

// For tests: while it lives, each operation first asks `fails`, and fails if told to. It covers the later
// writes asked for while it lives, and no others. Operations on several threads ask it one at a time.
//
//   int countdown = step;
//   FileFaults faults([&](FileOperation, const std::string&) { return countdown-- == 0; });
class FileFaults {
 public:
  explicit FileFaults(std::function<bool(FileOperation, const std::string& path)> fails);
  FileFaults(const FileFaults&) = delete;
  ~FileFaults();
};

// A fresh folder that is removed, with all in it, when this object goes, once the writes have finished.
class TemporaryFolder {
 public:
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  ~TemporaryFolder();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace sixkeys
