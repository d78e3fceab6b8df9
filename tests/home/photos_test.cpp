// Capturing, keeping and downloading where the screen's edge, a shutter or the disk gets in the way;
// and the wardrobe that later chapters host.
#include <gmock/gmock.h>

#include <array>
#include <thread>

#include "core/game_manage.h"
#include "engine/device/files.h"
#include "engine/device/scripted_device.h"
#include "engine/input/pointer.h"
#include "engine/time_passes.h"
#include "home/album/album_ui.h"
#include "home/game_scene_test.h"
#include "home/photo_pages/photo_page.h"
#include "home/wardrobe/dress_up_controller.h"
#include "services/save_image_to_album.h"

namespace sixkeys {
namespace {

// A blue page. Its red frame hangs 100 over the right edge, with a green button on it.
constexpr char kPage[] = R"(
fill: true
Image: {color: "#00f"}
script: TakeAPhoto_BaseNew
fields: {_captureScreenPosObj: Frame, _takeAPhotoAnimParent: Flash, _takeAPhotoAnimName: Shutter}
PhotoTaker: {hide: [Frame/Button], saved_tip: Saved}
/Frame: {anchor: right, at: [100, 0], size: [300, 400], Image: {color: "#f00"}}
/Frame/Button: {fill: true, Image: {color: "#0f0"}}
/Flash: {use: kit/Flash}
/Saved: {use: kit/Toast}
)";

class Photos : public GameSceneTest {
 protected:
  static Ref<Node> Open(std::string_view yaml) { return InstantiateYaml(yaml, Game().MainCanvas()); }
  static Bitmap Kept(int key) {
    const std::string path = TheDevice().DataFolder() + "/" + Game().ArchiveData.Album.At(key);
    return DecodePng(ReadFile(path).value()).value();
  }
  static auto FullDisk() {
    return FileFaults([](FileOperation operation, const std::string& path) {
      return operation == FileOperation::kWrite && path.find(".png") != path.npos;
    });
  }
};

TEST_F(Photos, SavingWaitsForTheShutterAndKeepsWhatIsOnScreenOfTheFrame) {
  const Ref<Node> page = Open(kPage);
  page->Send("Screenshot");
  Pass(0.1f);
  page->Find<Image>("Frame")->color = Color::Hex(0xffff00);
  page->Send("TakeAPhoto");
  page->Send("Save_Photo");
  Pass(0.2f);
  EXPECT_TRUE(Game().ArchiveData.Album.empty());
  Pass(0.4f);
  const Bitmap photo = Kept(0);
  EXPECT_EQ(Vec2(photo.width, photo.height), Vec2(200, 400));
  EXPECT_EQ(photo.At(100, 200), Color::Hex(0xffff00));
  EXPECT_TRUE(page->Find("Frame/Button")->active());
  EXPECT_TRUE(page->Find("Saved")->active());
}

TEST_F(Photos, NothingIsEnteredOrAnnouncedWithoutAFile) {
  const Ref<Node> page = Open(kPage);
  const Ref<PhotoTaker> taker = page->Get<PhotoTaker>();
  List<bool> answers;
  const auto save = [&] {
    taker->Save(Unowned([&](bool saved) { answers.push_back(saved); }));
    Pass(0.1f);
  };
  save();  // Before any capture.
  {
    const FileFaults faults = FullDisk();
    taker->Take();
    save();
  }
  taker->Take(Rect{{-300, 0}, {-100, 100}});  // Off the screen: the last photo must not stand in.
  save();
  EXPECT_THAT(answers, testing::ElementsAre(false, false, false));
  EXPECT_TRUE(Game().ArchiveData.Album.empty());
  EXPECT_FALSE(page->Find("Saved")->active());
}

// In a window the files are written beside the game, and each photo is named by the album's count.
TEST_F(Photos, PhotosSavedInQuickSuccessionInTheBackgroundAreAllKept) {
  const Ref<PhotoTaker> taker = Open(kPage)->Get<PhotoTaker>();
  SetWritingInBackground(true);
  List<bool> answers;
  for (int photo = 0; photo < 3; ++photo) {
    taker->Take();
    taker->Save(Unowned([&](bool saved) { answers.push_back(saved); }));
  }
  for (int frame = 0; frame < 100 && answers.size() < 3; ++frame) {
    FinishBackgroundWrites();
    world_.Step();
  }
  SetWritingInBackground(false);
  EXPECT_THAT(answers, testing::ElementsAre(true, true, true));
  for (int key = 0; key < 3; ++key)
    EXPECT_EQ(Game().ArchiveData.Album.At(key), fmt::format("Screenshot{}.png", key));
  for (int key = 0; key < 3; ++key) EXPECT_FALSE(Kept(key).empty());
}

// One that has no photo, waiting behind one being written, lets those behind it through.
TEST_F(Photos, AnEmptyPhotoInTheQueueHoldsUpNoneBehindIt) {
  SetWritingInBackground(true);
  const Picture photo = Picture::FromBitmap(Bitmap(4, 4, {1, 0, 0, 1}));
  List<bool> answers;
  for (const Picture& each : {photo, Picture(), photo})
    AddToAlbum(each, Unowned([&](bool saved) { answers.push_back(saved); }));
  for (int frame = 0; frame < 100 && answers.size() < 3; ++frame) {
    FinishBackgroundWrites();
    world_.Step();
  }
  SetWritingInBackground(false);
  EXPECT_THAT(answers, testing::ElementsAre(true, false, true));
  EXPECT_THAT(Game().ArchiveData.Album, testing::SizeIs(2));
}

// The page hides behind the share card while the card is captured. The last share comes back from the sheet
// just as the next one's card is on its way, and the page must still come back with that card.
TEST_F(Photos, AShareThatComesBackDuringTheNextOneLeavesThePageToReturn) {
  const Ref<Node> page = Open(kPage);
  const Ref<PhotoTaker> taker = page->Get<PhotoTaker>();
  ScriptedDevice& device = ScriptedDevice::Current();
  device.focused = false;  // The first sheet is still up.
  taker->TakeAndShare();
  Pass(2);
  ASSERT_TRUE(page->active());
  ASSERT_THAT(device.shared_files, testing::SizeIs(1));
  taker->TakeAndShare();
  world_.Step();
  device.focused = true;
  Pass(2);
  EXPECT_TRUE(page->active());
  EXPECT_FALSE(page->parked());
  EXPECT_THAT(device.shared_files, testing::SizeIs(2));
}

TEST_F(Photos, TheOlderPageTrimsItsBoxAtBothEdges) {
  const Ref<Node> page = Open(
      "{script: TakeAPhoto_Base, fields: {PhotoWifth: 1000, PhotoHeight: 2000, CenterPointOffsetX: 221, "
      "CenterPointOffsetY: -444}}");
  page->Send("TakeAPhoto");
  page->Send("Save_Photo");
  page->Send("Save_Photo");
  Pass(0.1f);
  EXPECT_EQ(Vec2(Kept(0).width, Kept(1).height), Vec2(900, 1900));
}

TEST_F(Photos, TheGalleryKeepsEveryPictureAndAnnouncesOnlyThose) {
  SetNow({2030, 3, 5, 9, 7, 3});
  int announced = 0;
  const Action count = Unowned([&] { ++announced; });
  SaveImageToAlbum::DownloadCompleted.Add(count);
  const Picture picture = Picture::FromBitmap(Bitmap(4, 4, {}));
  for (const Picture& each : {picture, picture, Picture()})
    SaveImageToAlbum::Instance()->SaveIconToPlayAibum(each);
  Pass(0.1f);
  const FileFaults faults = FullDisk();
  SaveImageToAlbum::Instance()->SaveIconToPlayAibum(picture);
  Pass(0.1f);
  SaveImageToAlbum::DownloadCompleted.Remove(count);
  EXPECT_THAT(ListFiles(TheDevice().GalleryFolder()),
              testing::ElementsAre("image5973.png", "image5973_1.png"));
  EXPECT_EQ(announced, 2);
}

TEST_F(Photos, APhotoWhoseFileIsGoneCanBeOpenedAndDeleted) {
  Game().JoinAlbum(0, "Screenshot0.png");
  const Ref<Node> album = Instantiate(Template("Homepage/AlbumUI"), Game().MainCanvas());
  Pass(0.1f);
  album->Find("PhotoList/Viewport/Content")->Child(0)->Send("ClickPhoto");
  album->Send("VLI_Download");
  Pass(0.1f);
  EXPECT_TRUE(album->Find("FailedTips")->active());
  album->Send("VLI_Delete");
  EXPECT_TRUE(Game().ArchiveData.Album.empty());
  EXPECT_FALSE(album->Find<Toggle>("Toggle_Choose")->interactable);
}

// In a window each photo is written on a thread of its own, and a small one is done before a large one.
TEST_F(Photos, DownloadingSeveralTellsOfAFailureThatComesLast) {
  SetNow({2030, 3, 5, 9, 7, 3});
  Bitmap large(1600, 1600);
  for (int y = 0; y < large.height; ++y)
    for (int x = 0; x < large.width; ++x) large.Set(x, y, Color{x % 7 / 7.f, y % 5 / 5.f, 0.5f, 1});
  ASSERT_TRUE(WriteFile(TheDevice().DataFolder() + "/Screenshot0.png", EncodePng(large)));
  ASSERT_TRUE(
      WriteFile(TheDevice().DataFolder() + "/Screenshot1.png", EncodePng(Bitmap(4, 4, {1, 0, 0, 1}))));
  Game().JoinAlbum(0, "Screenshot0.png");
  Game().JoinAlbum(1, "Screenshot1.png");
  const Ref<Node> album = Instantiate(Template("Homepage/AlbumUI"), Game().MainCanvas());
  Pass(0.1f);
  album->Find<Toggle>("Toggle_Choose")->SetOn(true);
  for (const int key : {0, 1}) album->Get<AlbumUI>()->TogglePhoto(key, true);
  // The large one, first in the list, cannot be written.
  const FileFaults faults([](FileOperation operation, const std::string& path) {
    return operation == FileOperation::kWrite && path.ends_with("image5973.png.unfinished");
  });
  SetWritingInBackground(true);
  album->Send("MS_Download");
  const auto told = [&] {
    return album->Find("FailedTips")->active() || album->Find("MS_DownloadCompletedTips")->active();
  };
  for (int frame = 0; frame < 150 && !told(); ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    world_.Step();
  }
  FinishBackgroundWrites();
  world_.Step();
  SetWritingInBackground(false);
  EXPECT_THAT(ListFiles(TheDevice().GalleryFolder()), testing::ElementsAre("image5973_1.png"));
  EXPECT_TRUE(album->Find("FailedTips")->active());
  EXPECT_FALSE(album->Find("MS_DownloadCompletedTips")->active());
}

// A sticker dragged into a corner of the screen stays whole on the photo, where the next drag can find it,
// instead of slipping behind the frame's border and the bar below.
TEST_F(Photos, ABoothStickerDraggedIntoACornerStaysWholeOnThePhoto) {
  const Ref<Node> booth = TakeAtTheBooth(0);
  ASSERT_TRUE(booth->Find("PhotoAdjustmentUI")->active());
  const Ref<Node> sticker = booth->Find("useTogetherUI/Place0/Sticker");
  const Rect photo = Game().GetCaptureScreenData().rect();
  for (const Vec2 corner : {Vec2{0, 0}, photo.max, Vec2{0, photo.max.y}, Vec2{photo.max.x, 0}}) {
    const Vec2 from = ScreenPositionOf(sticker);
    FeedPress(0, from);
    for (int step = 1; step <= 10; ++step) {
      world_.Step();
      FeedMove(0, from + (corner - from) * (step / 10.f));
    }
    FeedRelease(0, corner);
    world_.Step();
    // It went all the way, and lies in that corner of the photo.
    const Rect lies = ScreenRectOf(sticker);
    const Vec2 nook{std::clamp(corner.x, photo.min.x, photo.max.x),
                    std::clamp(corner.y, photo.min.y, photo.max.y)};
    const Vec2 nearest{std::clamp(nook.x, lies.min.x, lies.max.x),
                       std::clamp(nook.y, lies.min.y, lies.max.y)};
    EXPECT_TRUE(photo.Contains(lies)) << "dragged to " << corner.x << ", " << corner.y;
    EXPECT_LT(Distance(nearest, nook), 2) << "dragged to " << corner.x << ", " << corner.y;
  }
}

// The first three stickers picked stand in front, the next three behind and higher, their shoes over the
// front row's hair: the back row is drawn first, whichever of them comes first among the toggles.
TEST_F(Photos, TheBoothsBackRowOfStickersIsDrawnBehindTheFrontRow) {
  for (const std::array<int, 6> picked : {std::array{0, 1, 2, 12, 13, 14}, std::array{12, 13, 14, 0, 1, 2}}) {
    const Ref<Node> booth = Instantiate(Template("Homepage/TakeAPhoto"), Game().MainCanvas());
    Pass(0.1f);
    for (const int sticker : picked) booth->Send("ChooseAVillain", sticker);
    Pass(0.1f);
    const auto place = [&](int number) {
      return booth->Find("useTogetherUI/Place" + std::to_string(picked[number]));
    };
    for (int front = 0; front < 3; ++front) {
      const Ref<Node> behind = place(front + 3);
      // Each stands over the one in front of it, where the order shows.
      EXPECT_TRUE(
          ScreenRectOf(behind->Find("Sticker")).Overlaps(ScreenRectOf(place(front)->Find("Sticker"))));
      for (int other = 0; other < 3; ++other)
        EXPECT_LT(place(other + 3)->sibling_index(), place(front)->sibling_index())
            << "picked first " << picked[0] << ": " << picked[other + 3] << " over " << picked[front];
    }
    DestroyNow(booth);
  }
}

// On a screen wider than the layout, the wardrobe's photo is the page's whole width above its rail, where its
// rail of dresses stands at the edge, and the booth's is still its framed picture.
TEST_F(Photos, OnATabletTheWardrobesPhotoKeepsTheRailAndTheBoothsItsFrame) {
  const Vec2 phone = ScreenSize();
  SetScreenSize({1536, 2048});
  Pass(0.1f);
  const float bar = 353 * Game().Cur_scaleFactor;
  const Ref<Node> wardrobe = Instantiate(Template("Homepage/DressUp"), Game().MainCanvas());
  Pass(0.5f);
  wardrobe->Send("EnterSave");
  Pass(0.5f);
  const Bitmap photo = Kept(0);
  EXPECT_EQ(photo.width, 1536);
  EXPECT_NEAR(photo.height, 2048 - bar, 1);
  Destroy(wardrobe);
  const Ref<Node> booth = TakeAtTheBooth(0);
  const Rect framed = ScreenRectOf(booth->Find("Picture"));
  EXPECT_NEAR(booth->Get<PhotoTaker>()->photo().size().x, framed.size().x, 1);
  EXPECT_LT(framed.size().x, 1536 - 300);
  SetScreenSize(phone);
}

TEST_F(Photos, AChaptersWardrobeListsItsStyleOnceAndHandsOnTheOutfitUnsaved) {
  const auto wardrobe =
      Instantiate<DressUpController>(Template("Homepage/DressUp_XiNing"), Game().MainCanvas());
  std::optional<DressUpInfo> outfit;
  wardrobe->DressedCallback = Unowned([&](DressUpInfo worn) { outfit = worn; });
  for (int opening = 0; opening < 2; ++opening) wardrobe->Notify_InitUI(StyleTyoe::Type_XiNing);
  const Ref<Node> dresses = wardrobe->Find("Rail/ScrollView_dress/Viewport/Content");
  EXPECT_EQ(dresses->child_count(), 2);
  dresses->Find<Toggle>("Toggle_ (302)")->SetOn(true);
  wardrobe->node()->Send("EnterNext");
  EXPECT_EQ(outfit.value().ItemNum_dress, 302);
  EXPECT_EQ(Game().ArchiveData.DressUpData.ItemNum_dress, 0);
}

}  // namespace
}  // namespace sixkeys
