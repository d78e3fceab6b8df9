#include "engine/device/desktop_device.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "engine/base/strings.h"
#include "engine/device/files.h"

namespace sixkeys {
namespace {

namespace fs = std::filesystem;

std::string Home() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) throw std::runtime_error("HOME is not set. Name a data folder with --data.");
  return home;
}

std::string UserFolder(const char* variable, std::string_view below_home) {
  const char* folder = std::getenv(variable);
  return folder && *folder == '/' ? folder : fmt::format("{}/{}", Home(), below_home);
}

// The desktop names it, in the user's language, in a line such as XDG_PICTURES_DIR="$HOME/图片". As the
// desktop's own tools do, a value that is neither below $HOME nor a whole path counts as none: pictures would
// go wherever the game was started from, or to the root for an empty one.
std::string PicturesFolder() {
  const std::string settings = UserFolder("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs";
  for (const std::string& line : Split(ReadFile(settings).value_or(""), "\n")) {
    const List<std::string> parts = Split(line, "\"");
    if (parts.count() != 3 || parts[0] != "XDG_PICTURES_DIR=") continue;
    const std::string_view folder = parts[1];
    if (folder == "$HOME" || folder.starts_with("$HOME/")) return Home() + std::string(folder.substr(5));
    if (folder.starts_with('/')) return std::string(folder);
  }
  return Home() + "/Pictures";
}

int LockFolder(const std::string& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  const bool writable = !error && access(folder.c_str(), W_OK) == 0;
  const int lock = writable ? open((folder + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666) : -1;
  if (lock < 0)
    throw std::runtime_error(
        fmt::format("The data folder {} cannot be written ({}). Name another with --data.", folder,
                    error ? error.message() : std::strerror(errno)));
  if (flock(lock, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return lock;
  close(lock);
  throw std::runtime_error(fmt::format("The game is already running with the data folder {}.", folder));
}

}  // namespace

DesktopDevice::DesktopDevice(const std::string& data_folder, bool offline) : offline_(offline) {
  const bool usual = data_folder.empty();
  data_folder_ =
      usual ? UserFolder("XDG_DATA_HOME", ".local/share") + "/sixkeys" : fs::absolute(data_folder).string();
  gallery_folder_ = fs::path(usual ? PicturesFolder() : data_folder_) / kGalleryName;
  lock_ = LockFolder(data_folder_);
}

// Another run may take the folder only once the saves are on disk.
DesktopDevice::~DesktopDevice() {
  FinishWrites();
  close(lock_);
}

bool DesktopDevice::Share(const std::string& file) {
  const std::optional<std::string> bytes = ReadFile(file);
  if (!bytes) return false;
  // The game shares every picture under the same name; an earlier one must not be lost. Only one of the same
  // size is read, so that many earlier shares hold no frame.
  const fs::path name = fs::path(file).filename();
  fs::path copy = gallery_folder_ / name;
  const auto same = [&bytes](const fs::path& other) {
    std::error_code error;
    return fs::file_size(other, error) == bytes->size() && !error && ReadFile(other) == bytes;
  };
  for (int number = 2; FileExists(copy) && !same(copy); ++number)
    copy.replace_filename(fmt::format("{}-{}{}", name.stem().string(), number, name.extension().string()));
  return WriteFile(copy, *bytes);
}

bool DesktopDevice::ShowWebPage(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

std::string DesktopDevice::Clipboard() const {
  const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
  return text ? text.get() : "";
}

void DesktopDevice::SetClipboard(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

}  // namespace sixkeys
