#include <gmock/gmock.h>

#include <filesystem>

#include "engine/device/desktop_device.h"
#include "engine/device/scripted_device.h"

namespace sixkeys {
namespace {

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

}  // namespace
}  // namespace sixkeys
