#include "engine/device/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "engine/assets/picture.h"
#include "engine/base/wakeup.h"
#include "engine/scene/world.h"

namespace sixkeys {
namespace {

namespace fs = std::filesystem;
using enum FileOperation;

constexpr std::string_view kUnfinished = ".unfinished", kOld = ".old";

// The writer's thread, a background write and the main thread may each ask at once: they take turns, so that
// a test's countdown counts every operation once.
std::mutex faults_mutex;
std::function<bool(FileOperation, const std::string&)> faults;

bool Allowed(FileOperation operation, const std::string& path) {
  const std::lock_guard lock(faults_mutex);
  if (!faults || !faults(operation, path)) return true;
  errno = EIO;
  return false;
}

void SetFaults(std::function<bool(FileOperation, const std::string&)> fails) {
  const std::lock_guard lock(faults_mutex);
  faults = std::move(fails);
}

// The paths of the background writes under way.
struct Writing {
  std::mutex mutex;
  std::multiset<std::string> paths;
  int untold = 0;  // Only on the main loop.
  bool in_background = false;

  // Counts among the untold until its answer is told, or dropped with the world that was to tell it.
  class Untold {
   public:
    Untold() { ++Get().untold; }
    Untold(const Untold&) = delete;
    ~Untold() { Tell(); }
    void Tell() {
      if (!std::exchange(told_, true)) --Get().untold;
    }

   private:
    bool told_ = false;
  };

  static Writing& Get() {
    static Writing writing;
    return writing;
  }
  bool Has(const std::string& path) {
    const std::lock_guard lock(mutex);
    return paths.contains(path);
  }
};

bool Failed(std::string_view what, const std::string& path, int error = errno) {
  LogWarning("Cannot {} {}: {}", what, path, std::strerror(error));
  return false;
}

struct OpenFile {
  OpenFile(const std::string& path, int flags) : descriptor(open(path.c_str(), flags | O_CLOEXEC, 0666)) {}
  OpenFile(const OpenFile&) = delete;
  ~OpenFile() {
    if (descriptor >= 0) close(descriptor);
  }
  const int descriptor;
};

bool ReadAll(int descriptor, std::string& bytes) {
  char block[1 << 16];
  while (const ssize_t count = read(descriptor, block, sizeof block)) {
    if (count > 0) bytes.append(block, count);
    if (count < 0 && errno != EINTR) return false;
  }
  return true;
}

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(descriptor, bytes.data(), bytes.size());
    if (count > 0) bytes.remove_prefix(count);
    if (count < 0 && errno != EINTR) return false;
  }
  return true;
}

bool WriteAndSync(const std::string& path, std::string_view bytes) {
  if (!Allowed(kCreate, path)) return Failed("create", path);
  const OpenFile file(path, O_WRONLY | O_CREAT | O_TRUNC);
  if (file.descriptor < 0) return Failed("create", path);
  if (!Allowed(kWrite, path) || !WriteAll(file.descriptor, bytes)) return Failed("write", path);
  return (Allowed(kSync, path) && fsync(file.descriptor) == 0) || Failed("sync", path);
}

bool RenameNow(const std::string& from, const std::string& to) {
  return (Allowed(kRename, to) && rename(from.c_str(), to.c_str()) == 0) || Failed("rename", from);
}

// Two threads that wrote one file at once, as two pictures written in the background may, would share its
// temporary file: each waits here for the other.
class OneWriterAFile {
 public:
  explicit OneWriterAFile(const std::string& path) : path_(path) {
    std::unique_lock lock(Get().mutex);
    Get().freed.wait(lock, [&] { return !Get().paths.contains(path_); });
    Get().paths.insert(path_);
  }
  OneWriterAFile(const OneWriterAFile&) = delete;
  ~OneWriterAFile() {
    {
      const std::lock_guard lock(Get().mutex);
      Get().paths.erase(path_);
    }
    Get().freed.notify_all();
  }

 private:
  struct Paths {
    std::mutex mutex;
    std::condition_variable freed;
    std::set<std::string> paths;
  };
  // Never destroyed, since what is waiting at the exit is still written.
  static Paths& Get() {
    static Paths* const paths = new Paths;
    return *paths;
  }

  const std::string& path_;
};

bool WriteNow(const std::string& path, std::string_view bytes) {
  const OneWriterAFile alone(path);
  const std::string folder = fs::absolute(path).parent_path(), unfinished = path + std::string(kUnfinished);
  if (!MakeFolder(folder) || !WriteAndSync(unfinished, bytes) || !RenameNow(unfinished, path)) {
    unlink(unfinished.c_str());
    return false;
  }
  // The new name survives a power cut only once its folder is synced too.
  fsync(OpenFile(folder, O_RDONLY).descriptor);
  return true;
}

// The thread of WriteFileLater. It starts with the first such write, so that a process that writes only at
// once may still fork. It is never destroyed, so that a write may come at any time; what is waiting at the
// exit is written first.
class Writer {
 public:
  // A whole content gives way to a later one only where no other whole content came between them: in its
  // place the later one would reach the disk before those, as a purse's before the thing bought with it.
  // Lines appended to other files, a log's, may be passed; one appended to this file may not.
  void Add(const std::string& path, std::string bytes) {
    {
      const std::scoped_lock lock(mutex_);
      const auto last = std::ranges::find(queue_.rbegin(), queue_.rend(), path, &Write::path);
      if (last != queue_.rend() && !last->append &&
          std::ranges::all_of(queue_.rbegin(), last, std::identity(), &Write::append)) {
        last->bytes = std::move(bytes);
      } else {
        Queue({path, std::move(bytes)});
      }
    }
    changed_.WakeAll();
  }

  void Append(const std::string& path, std::string bytes, uintmax_t largest) {
    {
      const std::scoped_lock lock(mutex_);
      Queue({path, std::move(bytes), true, largest});
    }
    changed_.WakeAll();
  }

  void WaitFor(const std::string& path) {
    std::unique_lock lock(mutex_);
    changed_.Wait(lock, {}, [&] {
      return !(writing_ && writing_->Touches(path)) &&
             std::ranges::none_of(queue_, [&](const Write& write) { return write.Touches(path); });
    });
  }

  void Finish() {
    std::unique_lock lock(mutex_);
    changed_.Wait(lock, {}, [&] { return !writing_ && queue_.empty(); });
  }

 private:
  struct Write {
    std::string path, bytes;
    bool append = false;
    uintmax_t largest = 0;  // For an append: the size at which the file becomes its .old.

    bool Touches(const std::string& other) const {
      return other == path || (append && other.size() == path.size() + kOld.size() &&
                               other.starts_with(path) && other.ends_with(kOld));
    }
    void Do() const {
      if (!append) {
        WriteNow(path, bytes);
        return;
      }
      std::error_code missing;
      if (const uintmax_t size = fs::file_size(path, missing);
          !missing && size >= largest && !RenameNow(path, path + std::string(kOld)))
        return;
      const OpenFile file(path, O_WRONLY | O_CREAT | O_APPEND);
      if (file.descriptor < 0 || !Allowed(kWrite, path) || !WriteAll(file.descriptor, bytes))
        Failed("append to", path);
    }
  };

  // With the mutex held.
  void Queue(Write write) {
    queue_.push_back(std::move(write));
    if (!thread_.joinable()) thread_ = std::jthread([this](const std::stop_token& stop) { Work(stop); });
  }

  void Work(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (changed_.Wait(lock, stop, [&] { return !queue_.empty(); })) {
      writing_ = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      writing_->Do();
      lock.lock();
      writing_.reset();
      changed_.WakeAll();
    }
  }

  std::mutex mutex_;
  Wakeup changed_;  // The main thread wakes the writer while others may wait for it.
  std::deque<Write> queue_;
  std::optional<Write> writing_;
  std::jthread thread_;
};

Writer& TheWriter() {
  static Writer* const writer = [] {
    std::atexit([] { TheWriter().Finish(); });
    return new Writer;
  }();
  return *writer;
}

}  // namespace

bool FileExists(const std::string& path) {
  TheWriter().WaitFor(path);
  std::error_code error;
  return fs::exists(path, error) || Writing::Get().Has(path);
}

std::optional<std::string> ReadFile(const std::string& path) {
  TheWriter().WaitFor(path);
  const OpenFile file(path, O_RDONLY);
  std::string bytes;
  if (file.descriptor >= 0 && Allowed(kRead, path) && ReadAll(file.descriptor, bytes)) return bytes;
  if (errno != ENOENT) Failed("read", path);
  return {};
}

bool WriteFile(const std::string& path, std::string_view bytes) {
  TheWriter().WaitFor(path);
  return WriteNow(path, bytes);
}

void WriteFileLater(const std::string& path, std::string bytes) { TheWriter().Add(path, std::move(bytes)); }

void AppendToFileLater(const std::string& path, std::string bytes, uintmax_t largest) {
  TheWriter().Append(path, std::move(bytes), largest);
}

void FinishWrites() { TheWriter().Finish(); }

void WritePngInBackground(std::string path, std::shared_ptr<const Bitmap> pixels, Callback<bool> done) {
  WritePngGotInBackground(std::move(path), [pixels] { return pixels; }, std::move(done));
}

void WritePngGotInBackground(std::string path, std::function<std::shared_ptr<const Bitmap>()> pixels,
                             Callback<bool> done) {
  const auto written = std::make_shared<bool>(false);
  const auto write = [path, pixels = std::move(pixels), written] {
    const std::shared_ptr<const Bitmap> got = pixels();
    *written = got && !got->empty() && WriteFile(path, EncodePng(*got));
  };
  Writing& writing = Writing::Get();
  const Action report = Unowned([done, written, untold = std::make_shared<Writing::Untold>()] {
    untold->Tell();
    done(*written);
  });
  if (!writing.in_background) {
    write();
    return Post(report);
  }
  {
    const std::lock_guard lock(writing.mutex);
    writing.paths.insert(path);
  }
  RunInBackground(
      [&writing, path, write] {
        write();
        const std::lock_guard lock(writing.mutex);
        writing.paths.erase(writing.paths.find(path));
      },
      report);
}

void ReadInBackground(std::function<void()> read, Action done) {
  if (Writing::Get().in_background) return RunInBackground(std::move(read), std::move(done));
  Guarded(nullptr, read);
  done();
}

void SetWritingInBackground(bool on) { Writing::Get().in_background = on; }

bool FinishBackgroundWrites() {
  FinishBackgroundWork();
  return Writing::Get().untold > 0;
}

bool WritingInBackground() { return Writing::Get().untold > 0; }

bool RemoveFile(const std::string& path) {
  TheWriter().WaitFor(path);
  return (Allowed(kRemove, path) && unlink(path.c_str()) == 0) || errno == ENOENT || Failed("remove", path);
}

bool RenameFile(const std::string& from, const std::string& to) {
  TheWriter().WaitFor(from);
  TheWriter().WaitFor(to);
  return RenameNow(from, to);
}

bool MakeFolder(const std::string& path) {
  if (!Allowed(kMakeFolder, path)) return Failed("make the folder", path);
  std::error_code error;
  fs::create_directories(path, error);
  return !error || Failed("make the folder", path, error.value());
}

List<std::string> ListFiles(const std::string& folder) {
  FinishWrites();
  List<std::string> names;
  if (!Allowed(kList, folder)) return names;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error))
    if (entry->is_regular_file(error) && entry->path().extension() != kUnfinished)
      names.push_back(entry->path().filename());
  std::ranges::sort(names);
  return names;
}

FileFaults::FileFaults(std::function<bool(FileOperation, const std::string&)> fails) {
  FinishWrites();
  SetFaults(std::move(fails));
}

FileFaults::~FileFaults() {
  FinishWrites();
  SetFaults(nullptr);
}

TemporaryFolder::TemporaryFolder() : path_(fs::temp_directory_path() / "sixkeys-XXXXXX") {
  if (!mkdtemp(path_.data())) Fail(fmt::format("cannot make {}: {}", path_, std::strerror(errno)));
}

TemporaryFolder::~TemporaryFolder() {
  FinishWrites();
  std::error_code error;
  fs::remove_all(path_, error);
}

}  // namespace sixkeys
