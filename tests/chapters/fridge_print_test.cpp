// Chapter 2's comic presses on the fridge door the print that was just kept at the booth.
#include <gmock/gmock.h>

#include "core/game_manage.h"
#include "engine/assets/bitmap.h"
#include "engine/device/device.h"
#include "engine/device/files.h"
#include "engine/time_passes.h"
#include "home/album/album_ui.h"
#include "home/game_scene_test.h"

namespace sixkeys {
namespace {

class FridgePrint : public GameSceneTest {
 protected:
  static Ref<Image> Print(const Ref<Node>& comic) {
    for (const Ref<Image>& image : comic->GetAllInChildren<Image>())
      if (image->node()->name == "Photo" && image->node()->parent()->name == "Print") return image;
    return {};
  }
  static Picture OnTheFridge(const Ref<Node>& comic) { return Print(comic)->picture; }
};

TEST_F(FridgePrint, TheComicShowsThePrintThatWasKeptSmall) {
  const Ref<Node> comic = Instantiate(Template("Prefabs/Chapter2/Comic"), Game().MainCanvas());
  Pass(0.1f);
  // Before any photo was kept, the door shows the print with all six.
  EXPECT_EQ(OnTheFridge(comic), Picture::Named("chapter02/comic/print"));
  comic->SetActive(false);

  const Ref<Node> booth = TakeAtTheBooth(4);
  booth->Send("PAUINext");
  Pass(1);
  const List<Ref<AlbumUI>> albums = Game().MainCanvas()->GetAllInChildren<AlbumUI>();
  ASSERT_EQ(albums.count(), 1);
  albums[0]->node()->Send("JoinAlbum");
  Pass(1);
  const std::string kept = TheDevice().DataFolder() + "/" + Game().ArchiveData.Album.At(0);
  const Bitmap photo = DecodePng(ReadFile(kept).value()).value();

  comic->SetActive(true);
  Pass(0.1f);
  const Picture print = OnTheFridge(comic);
  ASSERT_TRUE(print);
  EXPECT_LE(std::max(print.size().x, print.size().y), 480);
  EXPECT_EQ(print.Read()->pixels, Reduced(photo, 480).pixels);
  // Shown in the photo's own proportions.
  const Vec2 shown = Print(comic)->node()->size();
  EXPECT_NEAR(shown.x / shown.y, float(photo.width) / photo.height, 0.02f);
}

}  // namespace
}  // namespace sixkeys
