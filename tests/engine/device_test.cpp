#include <gmock/gmock.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/assets/bitmap.h"
#include "engine/assets/picture.h"
#include "engine/device/desktop_device.h"
#include "engine/device/scripted_device.h"
#include "engine/device/window.h"
#include "engine/scene/world.h"

namespace sixkeys {
namespace {

TEST(Log, TheWholeLogGoesToItsFileAndTheConsoleHearsOfFaults) {
  const TemporaryFolder folder;
  const std::string file = folder.path() + "/game.log";
  ASSERT_TRUE(WriteFile(file, "the run before\n"));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(KeepLogIn(folder.path() + "/no/such/game.log"));
  Log("nowhere else");
  ASSERT_TRUE(KeepLogIn(file));
  Log("a note");
  LogWarning("a warning");
  ReportError("a fault");
  KeepLogIn("");
  Log("back");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "nowhere else\nwarning: a warning\nscene error: a fault\nback\n");
  EXPECT_EQ(ReadFile(file), "a note\nwarning: a warning\nscene error: a fault\n");
  EXPECT_EQ(ReadFile(file + ".old"), "the run before\n");
  TakeErrors();
}

TEST(Files, AFailedWriteLeavesTheOldContentWhicheverStepFails) {
  const TemporaryFolder folder;
  const std::string file = folder.path() + "/save.json";
  ASSERT_TRUE(WriteFile(file, "old"));
  int step = 0;
  const auto write_failing_at_step = [&] {
    int countdown = step;
    const FileFaults faults([&](FileOperation, const std::string&) { return countdown-- == 0; });
    return WriteFile(file, "new");
  };
  for (; !write_failing_at_step(); ++step) {
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
  }
  EXPECT_GE(step, 4);
  EXPECT_EQ(ReadFile(file), "new");
}

// A save's countdown counts the writer's steps and the main thread's as they come, with no lock of its own.
// The thread sanitizer catches two asking at once.
TEST(Files, FaultsAreAskedOneAtATimeWhateverThreadWrites) {
  const TemporaryFolder folder;
  int asked = 0;
  {
    const FileFaults counting([&](FileOperation, const std::string&) { return ++asked < 0; });
    for (int file = 0; file < 40; ++file) {
      WriteFileLater(fmt::format("{}/later{}.json", folder.path(), file), "later");
      WriteFile(fmt::format("{}/now{}.json", folder.path(), file), "now");
    }
    FinishWrites();
  }
  // Each write makes its folder, creates, writes, syncs and renames.
  EXPECT_EQ(asked, 2 * 40 * 5);
}

TEST(Files, WhatIsWrittenLaterIsWhatEveryCallSeesAtOnce) {
  const TemporaryFolder folder;
  const std::string file = folder.path() + "/save.json", other = folder.path() + "/sub/other.json";
  for (int round = 0; round < 200; ++round) {
    const std::string text(round * 97 % 5000, static_cast<char>('a' + round % 26));
    WriteFileLater(file, "lost");
    WriteFileLater(other, text);
    WriteFileLater(file, text);
    ASSERT_EQ(ReadFile(file), text) << round;
    if (round % 3 == 0) ASSERT_TRUE(RenameFile(other, file));
    if (round % 3 == 1) ASSERT_TRUE(RemoveFile(other));
    if (round % 3 == 2) ASSERT_TRUE(WriteFile(other, "now"));
    ASSERT_EQ(ReadFile(file), text);
    ASSERT_EQ(ReadFile(other), round % 3 == 2 ? std::optional<std::string>("now") : std::nullopt);
  }
  // One that fails leaves the old content, and nothing beside it.
  {
    const FileFaults faults(
        [](FileOperation operation, const std::string&) { return operation == FileOperation::kSync; });
    WriteFileLater(file, "new");
  }
  EXPECT_EQ(ReadFile(file), std::string(199 * 97 % 5000, static_cast<char>('a' + 199 % 26)));
  FinishWrites();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

// Records changed together, as a thing bought and the purse it was paid from, reach the disk in the order
// they were written in, even while the disk is slow and a record is written again before its turn.
TEST(Files, WritesOfTwoFilesReachTheDiskInTheOrderTheyWereAskedFor) {
  const TemporaryFolder folder;
  const std::string slow = folder.path() + "/slow.json", bought = folder.path() + "/bought.json",
                    purse = folder.path() + "/purse.json";
  // Each file as it is renamed into place, with what it then holds, while `writes` are asked for behind a
  // write that the disk takes its time over.
  const auto landed = [&](const std::function<void()>& writes) {
    std::atomic<bool> held = false, let_go = false;
    std::vector<std::string> landed;
    const FileFaults watch([&](FileOperation operation, const std::string& path) {
      if (operation == FileOperation::kCreate && path.starts_with(slow)) {
        held = true;
        while (!let_go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      if (operation == FileOperation::kRename) {
        std::string bytes;
        std::getline(std::ifstream(path + ".unfinished"), bytes);
        landed.push_back(std::filesystem::path(path).filename().string() + " " + bytes);
      }
      return false;
    });
    WriteFileLater(slow, "-");
    while (!held) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    writes();
    let_go = true;
    FinishWrites();
    return landed;
  };
  EXPECT_THAT(landed([&] {
                WriteFileLater(purse, "100");  // Petals earned.
                WriteFileLater(bought, "1");   // Then a purchase: the thing...
                WriteFileLater(purse, "90");   // ...and then its price.
              }),
              testing::ElementsAre("slow.json -", "purse.json 100", "bought.json 1", "purse.json 90"));
  // Written again with only a log's lines between, a file's earlier content still gives way.
  EXPECT_THAT(landed([&] {
                for (int petals = 0; petals < 10; ++petals) {
                  WriteFileLater(purse, std::to_string(petals));
                  AppendToFileLater(folder.path() + "/events.log", "spent\n", 1 << 20);
                }
              }),
              testing::ElementsAre("slow.json -", "purse.json 9"));
}

// A log appended to in the background reads as if each line had been appended at once: in order, and moved
// to its .old at the same lines.
TEST(Files, LinesAppendedLaterKeepTheirOrderAndRotation) {
  const TemporaryFolder folder;
  const std::string log = folder.path() + "/events.log", old = log + ".old",
                    save = folder.path() + "/save.json";
  constexpr uintmax_t kLargest = 4000;
  std::string now, before;  // What the two files should hold.
  for (int line = 0; line < 300; ++line) {
    const std::string text = fmt::format("{:>{}}\n", line, 1 + line * 37 % 400);
    if (now.size() >= kLargest) before = std::exchange(now, "");
    now += text;
    AppendToFileLater(log, text, kLargest);
    if (line % 7 == 0) WriteFileLater(save, std::to_string(line));
    if (line % 50 == 0) ASSERT_EQ(ReadFile(old).value_or(""), before) << line;
    if (line % 10 == 3) ASSERT_EQ(ReadFile(log), now) << line;
  }
  EXPECT_EQ(ReadFile(save), "294");
  FinishWrites();
  EXPECT_EQ(ReadFile(log), now);
  EXPECT_EQ(ReadFile(old), before);
  // A line that cannot be written is dropped, and the next one still goes.
  {
    const FileFaults faults(
        [](FileOperation operation, const std::string&) { return operation == FileOperation::kWrite; });
    AppendToFileLater(log, "lost\n", kLargest);
  }
  AppendToFileLater(log, "kept\n", kLargest);
  EXPECT_EQ(ReadFile(log), now.size() >= kLargest ? "kept\n" : now + "kept\n");
}

// Pictures written in the background may be written by two threads at once, such as two snapshots of a room.
TEST(Files, TwoThreadsWritingOneFileLeaveOneWholeContent) {
  const TemporaryFolder folder;
  const std::string file = folder.path() + "/snapshot.png";
  for (int round = 0; round < 20; ++round) {
    std::array<bool, 2> written{};
    {
      std::array<std::jthread, 2> writers;
      for (int i = 0; i < 2; ++i)
        writers[i] = std::jthread([&, i] { written[i] = WriteFile(file, std::string(1 << 18, 'a' + i)); });
    }
    EXPECT_THAT(written, testing::Each(true)) << round;
    const std::string content = ReadFile(file).value_or("");
    ASSERT_EQ(content.size(), 1 << 18) << round;
    EXPECT_TRUE(content == std::string(1 << 18, 'a') || content == std::string(1 << 18, 'b')) << round;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << round;
  }
}

// Without a window a run must go the same way each time; with one the file is written beside the game.
TEST(Files, APictureWrittenInTheBackgroundIsToldANextFrameOnTheMainLoop) {
  const TemporaryFolder folder;
  World world;
  const auto pixels = std::make_shared<const Bitmap>(3, 2, Color{255, 0, 0, 255});
  for (const bool in_background : {false, true}) {
    SetWritingInBackground(in_background);
    const std::string file = folder.path() + fmt::format("/photo{}.png", in_background);
    std::vector<bool> told;
    WritePngInBackground(file, pixels, Unowned([&](bool written) { told.push_back(written); }));
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(FinishBackgroundWrites());
    world.Step();
    EXPECT_THAT(told, testing::ElementsAre(true));
    EXPECT_FALSE(FinishBackgroundWrites());
    const std::optional<Bitmap> read = DecodePng(ReadFile(file).value_or(""));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pixels, pixels->pixels);

    const FileFaults full(
        [](FileOperation operation, const std::string&) { return operation == FileOperation::kWrite; });
    WritePngInBackground(file + ".2", pixels, Unowned([&](bool written) { told.push_back(written); }));
    WritePngInBackground(file + ".3", nullptr, Unowned([&](bool written) { told.push_back(written); }));
    FinishBackgroundWrites();
    world.Step();
    EXPECT_THAT(told, testing::ElementsAre(true, false, false));
    EXPECT_FALSE(FileExists(file + ".2"));
  }
  SetWritingInBackground(false);
}

// Saving photos from the album to the phone decodes each file; with a window that is done on the writing
// thread, so that saving many at once holds no frame, and without one at once, so that a run goes the same
// way.
TEST(Files, APhotoFromAFileIsDecodedWhereItIsWritten) {
  const TemporaryFolder folder;
  World world;
  const Bitmap photo(5, 3, Color{0, 128, 255, 255});
  const std::string original = folder.path() + "/photo.png";
  ASSERT_TRUE(WriteFile(original, EncodePng(photo)));
  const Picture picture = Picture::FromFile(original);
  std::vector<bool> told;
  for (const bool in_background : {false, true}) {
    SetWritingInBackground(in_background);
    const std::string copy = folder.path() + fmt::format("/copy{}.png", in_background);
    std::thread::id decoded_on;
    WritePngGotInBackground(
        copy,
        [&decoded_on, read = picture.ReadElsewhere()] {
          decoded_on = std::this_thread::get_id();
          return read();
        },
        Unowned([&told](bool written) { told.push_back(written); }));
    FinishBackgroundWrites();
    world.Step();
    EXPECT_EQ(decoded_on != std::this_thread::get_id(), in_background);
    const std::optional<Bitmap> written = DecodePng(ReadFile(copy).value_or(""));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->pixels, photo.pixels);
  }
  // A file gone by then is not written, and is no scene error: the caller says that it could not be saved.
  ASSERT_TRUE(RemoveFile(original));
  WritePngGotInBackground(folder.path() + "/gone.png", picture.ReadElsewhere(),
                          Unowned([&told](bool written) { told.push_back(written); }));
  FinishBackgroundWrites();
  world.Step();
  EXPECT_THAT(told, testing::ElementsAre(true, true, false));
  EXPECT_FALSE(FileExists(folder.path() + "/gone.png"));
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  SetWritingInBackground(false);
}

// A reader that throws is reported, and its callback told what a failed read gives, with a window or without.
TEST(Files, AReaderThatThrowsIsReportedAndItsCallbackToldNothingWasRead) {
  World world;
  for (const bool in_background : {false, true}) {
    SetWritingInBackground(in_background);
    std::vector<std::optional<std::string>> told;
    ReadInBackground([]() -> std::optional<std::string> { throw std::runtime_error("the disk is gone"); },
                     Unowned([&](std::optional<std::string>& read) { told.push_back(read); }));
    FinishBackgroundWrites();
    world.Step();
    EXPECT_THAT(told, testing::ElementsAre(std::nullopt)) << in_background;
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("the disk is gone"))) << in_background;
  }
  SetWritingInBackground(false);
}

// A run that ends before the answer is told leaves nothing waiting for it in the next.
TEST(Files, APictureAnswerDroppedWithItsWorldIsNotAwaitedLater) {
  const TemporaryFolder folder;
  const auto pixels = std::make_shared<const Bitmap>(1, 1, Color{0, 0, 255, 255});
  for (const bool in_background : {false, true}) {
    SetWritingInBackground(in_background);
    {
      const World ending;
      WritePngInBackground(folder.path() + "/last.png", pixels, Unowned([](bool) { ADD_FAILURE(); }));
      EXPECT_TRUE(WritingInBackground());
    }
    const World next;
    EXPECT_FALSE(WritingInBackground()) << in_background;
  }
  SetWritingInBackground(false);
}

TEST(Device, PreferencesOutliveTheRunAndSurviveADamagedFile) {
  const TemporaryFolder folder;
  for (const char* damaged : {"{\"cut", "[1]"}) {
    WriteFile(folder.path() + "/preferences.json", damaged);
    ScriptedDevice first(folder.path());
    first.SetPreference("kept", 3);
    first.SetPreference("dropped", "x");
    first.RemovePreference("dropped");
    const ScriptedDevice second(folder.path());
    EXPECT_EQ(second.Preference("kept"), Value(3));
    EXPECT_TRUE(second.Preference("dropped").is_null());
  }
}

TEST(Device, OpensOnlyWebAddresses) {
  EXPECT_TRUE(IsWebAddress("https://example.org/a?b=c"));
  for (const char* url : {"file:///etc/passwd", "--help", "", "http://a b", "httpx://a"})
    EXPECT_FALSE(IsWebAddress(url)) << url;
}

TEST(DesktopDevice, RefusesAFolderThatIsInUseOrCannotBeWritten) {
  const TemporaryFolder folder;
  {
    const DesktopDevice first(folder.path(), false);
    EXPECT_THROW(DesktopDevice(folder.path(), false), std::runtime_error);
  }
  EXPECT_NO_THROW(DesktopDevice(folder.path(), false));
  WriteFile(folder.path() + "/file", "");
  EXPECT_THROW(DesktopDevice(folder.path() + "/file/data", false), std::runtime_error);
}

TEST(DesktopDevice, SharingKeepsEarlierPicturesOfTheSameName) {
  const TemporaryFolder folder;
  DesktopDevice device(folder.path(), false);
  for (const char* content : {"one", "two", "two"}) {
    WriteFile(folder.path() + "/card.png", content);
    EXPECT_TRUE(device.Share(folder.path() + "/card.png"));
  }
  EXPECT_THAT(ListFiles(device.GalleryFolder()), testing::UnorderedElementsAre("card.png", "card-2.png"));
}

// Each earlier share of another size is only counted, never read, so that the hundredth holds no frame.
TEST(DesktopDevice, SharingReadsNoEarlierPictureOfAnotherSize) {
  const TemporaryFolder folder;
  DesktopDevice device(folder.path(), false);
  for (int size = 1; size <= 30; ++size) {
    WriteFile(folder.path() + "/card.png", std::string(size, 'x'));
    device.Share(folder.path() + "/card.png");
  }
  int reads = 0;
  {
    const FileFaults counting([&](FileOperation operation, const std::string&) {
      reads += operation == FileOperation::kRead;
      return false;
    });
    WriteFile(folder.path() + "/card.png", "the last");
    EXPECT_TRUE(device.Share(folder.path() + "/card.png"));
  }
  EXPECT_EQ(reads, 2);  // The picture, and the earlier one of its size.
  EXPECT_EQ(ListFiles(device.GalleryFolder()).count(), 31);
}

// The desktop's list of folders may be hand-edited. Its value must lead below the home folder or be a whole
// path; any other goes to the pictures folder under home, as the desktop's own tools take it.
// An environment variable set while this lives, and as it was afterwards.
class Setting {
 public:
  Setting(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  Setting(const Setting&) = delete;
  ~Setting() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DesktopDevice, PicturesGoWhereTheDesktopSaysOrBelowHome) {
  const TemporaryFolder home;
  const Setting homes[] = {{"HOME", home.path()},
                           {"XDG_CONFIG_HOME", home.path() + "/config"},
                           {"XDG_DATA_HOME", home.path() + "/data"}};
  const std::string pictures = home.path() + "/Pictures/Six Keys";
  const std::pair<std::string, std::string> cases[] = {
      {R"(XDG_PICTURES_DIR="$HOME/图片 集")", home.path() + "/图片 集/Six Keys"},
      {R"(XDG_PICTURES_DIR="$HOME/图片/")", home.path() + "/图片/Six Keys"},
      {R"(XDG_PICTURES_DIR="$HOME")", home.path() + "/Six Keys"},
      {R"(XDG_PICTURES_DIR="/srv/photos")", "/srv/photos/Six Keys"},
      {R"(XDG_PICTURES_DIR="photos")", pictures},
      {R"(XDG_PICTURES_DIR="")", pictures},
      {R"(# XDG_PICTURES_DIR="/srv/photos")", pictures},
  };
  for (const auto& [line, gallery] : cases) {
    WriteFile(home.path() + "/config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n" + line + "\n");
    EXPECT_EQ(DesktopDevice("", false).GalleryFolder(), gallery) << line;
  }
}

// Turned while it filled the display, the window takes the new shape when it is given back its own.
TEST(DesktopWindow, TurnsWithTheScreenOnceItIsAPlainWindowAgain) {
  const Vec2 upright{1242, 2688}, sideways{2688, 1242}, desktop{1280, 1000};
  ScreenTurns turns(upright);
  EXPECT_FALSE(turns.Due(upright, true));
  EXPECT_FALSE(turns.Due(sideways, false));
  EXPECT_TRUE(turns.Due(sideways, true));
  turns.Turn(sideways, {416, 900}, desktop, {});
  EXPECT_FALSE(turns.Due(sideways, true));
  EXPECT_TRUE(turns.Due(upright, true));
}

// The size the window takes at each turn, upright, sideways and upright again, from the size it had before
// each: a fitted window is fitted again, one the player sized keeps its scale as far as the desktop has room
// and comes back to its own size, unless it was sized again meanwhile.
TEST(DesktopWindow, TurnedKeepsTheScaleThePlayerChose) {
  const Vec2 upright{1242, 2688}, sideways{2688, 1242}, wide{1280, 1000}, tall{1080, 1920}, frame{2, 30};
  struct Case {
    const char* what;
    Vec2 desktop, before, turned, sized, back;
  };
  const Case cases[] = {
      {"fitted", wide, {416, 900}, {1152, 532}, {1152, 532}, {416, 900}},
      {"fitted on a tall desktop", tall, {798, 1728}, {972, 449}, {972, 449}, {798, 1728}},
      {"made smaller", wide, {300, 650}, {649, 300}, {649, 300}, {300, 650}},
      {"of its own shape", wide, {800, 650}, {650, 300}, {650, 300}, {800, 650}},
      {"too large to turn whole", tall, {800, 1732}, {1078, 498}, {1078, 498}, {800, 1732}},
      {"sized again turned", wide, {300, 650}, {649, 300}, {1000, 300}, {300, 649}},
      {"fitted, then sized turned", wide, {416, 900}, {1152, 532}, {864, 399}, {399, 864}},
  };
  for (const Case& each : cases) {
    ScreenTurns turns(upright);
    EXPECT_EQ(turns.Turn(sideways, each.before, each.desktop, frame), each.turned) << each.what;
    EXPECT_EQ(turns.Turn(upright, each.sized, each.desktop, frame), each.back) << each.what;
  }
}
}  // namespace
}  // namespace sixkeys
