#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <limits>
#include <thread>

#include <fmt/ranges.h>

#include "engine/assets/bitmap.h"
#include "engine/assets/picture_cache.h"
#include "engine/device/files.h"
#include "engine/render/capture.h"
#include "engine/render/draw_list.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "screen_test.h"

namespace sixkeys {
namespace {

class Pictures : public ScreenTest {
 protected:
  // With no text shown, the whole budget is the pictures'.
  Pictures() {
    cache_.BeginFrame();
    ReleaseUnusedPictures();
    ForgetGlyphSheets();
  }
  ~Pictures() override {
    cache_.budget = usual_budget_;
    cache_.looks_ahead = false;
    cache_.window_detail = 1;
  }

  std::string Store(const std::string& bytes) {
    const std::string path = fmt::format("{}/{}.png", folder_.path(), ++files_);
    EXPECT_TRUE(WriteFile(path, bytes));
    return path;
  }
  // With its smaller levels, about kBytes.
  Picture Square(Color color = {}) { return Picture::FromFile(Store(EncodePng(Bitmap(64, 64, color)))); }
  static Color Middle() { return CaptureScreen(Rect::Around(Point({}), {2, 2})).At(0, 0); }

  static constexpr size_t kBytes = 22000;
  PictureCache& cache_ = PictureCache::Get();
  const size_t usual_budget_ = cache_.budget;
  TemporaryFolder folder_;
  int files_ = 0;
};

TEST_F(Pictures, PngsComeBackAsWrittenAndDamagedOnesAsNothing) {
  Bitmap bitmap(30, 10, Color::Hex(0x102030));
  bitmap.Set(0, 0, {1, 0, 0, 0.2f});
  const std::string png = EncodePng(bitmap);
  EXPECT_EQ(DecodePng(png)->pixels, bitmap.pixels);
  EXPECT_EQ(Picture::FromFile(Store(png)).Read()->pixels, bitmap.pixels);

  const Picture small = Picture::FromFile(Store(png), 6);
  EXPECT_EQ(small.size(), Vec2(6, 2));
  EXPECT_EQ(small.Read()->At(5, 1), Color::Hex(0x102030));

  for (const std::string& bytes :
       {png.substr(0, png.size() / 2), std::string("not a picture"), std::string()}) {
    EXPECT_FALSE(DecodePng(bytes));
    EXPECT_FALSE(Picture::FromFile(Store(bytes)));
  }
}

// A large photo that is wanted much smaller is halved as it is read; it must come out as if it had been read
// whole.
TEST_F(Pictures, PhotosReadSmallerComeOutAsIfReadWhole) {
  Bitmap photo(1243, 1101);
  for (int y = 0; y < photo.height; ++y)
    for (int x = 0; x < photo.width; ++x)
      photo.Set(x, y, {x % 7 / 6.f, y % 5 / 4.f, (x * y) % 11 / 10.f, (x + y) % 13 / 12.f});
  const std::string png = EncodePng(photo);
  const std::string path = Store(png);
  for (const Vec2 at_most : {Vec2(300, 200), Vec2(500, 540), Vec2(560, 560), Vec2(1000, 1000)}) {
    const int width = std::min<int>(photo.width, at_most.x), height = std::min<int>(photo.height, at_most.y);
    EXPECT_EQ(DecodeFile(path, at_most).pixels, Resized(photo, width, height).pixels)
        << width << "x" << height;
  }
  EXPECT_TRUE(DecodeFile(Store(png.substr(0, png.size() / 2)), Vec2(300, 300)).empty());
}

// A kept photo's small print: each pixel the mean of its square, where clear pixels lend no colour.
TEST(ReducedBitmaps, AreNoLongerThanAskedAndMeanEachSquareByItsAlpha) {
  Bitmap photo(1242, 2335, Color::Hex(0x204060));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      photo.Set(x, photo.height - 1 - y, x < 2 ? Color{1, 0, 0, 0} : Color{1, 1, 0, 1});
  const Bitmap print = Reduced(photo, 480);
  EXPECT_EQ(print.width, 248);
  EXPECT_EQ(print.height, 467);
  // The top left square is 5 by 5: 6 clear pixels, 9 yellow ones and 10 of the rest.
  const Color corner = print.At(0, print.height - 1);
  EXPECT_NEAR(corner.a, 19 / 25.f, 0.01f);
  EXPECT_NEAR(corner.r, (9 + 10 * 0x20 / 255.f) / 19, 0.01f);
  EXPECT_NEAR(corner.b, 10 * 0x60 / 255.f / 19, 0.01f);
  EXPECT_EQ(print.At(100, 100), Color::Hex(0x204060));
  // One that is small enough already stays as it is.
  EXPECT_EQ(Reduced(print, 480).pixels, print.pixels);
}

TEST_F(Pictures, MissingOnesAreReportedOnce) {
  EXPECT_FALSE(Picture::Named("no/such"));
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("no/such")));
  const Picture vanished = Show("{Image: {}}")->Get<Image>()->picture = Square();
  RemoveFile(vanished.path());
  Middle();
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr(vanished.path())));
  Middle();
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(Pictures, TheCacheKeepsToItsBudgetAndWhatItDroppedStillShows) {
  cache_.budget = 2 * kBytes;
  const Ref<Image> image = Show("{size: 64, Image: {}}")->Get<Image>();
  List<std::pair<Color, Picture>> squares;
  for (const unsigned rgb : {0xff0000, 0x00ff00, 0x0000ff, 0xffff00})
    squares.emplace_back(Color::Hex(rgb), Square(Color::Hex(rgb)));
  EXPECT_EQ(PictureCacheBytes(), 0);
  for (const int shown : {0, 1, 2, 3, 0, 2}) {
    image->picture = squares[shown].second;
    EXPECT_EQ(Middle(), squares[shown].first);
    EXPECT_LE(PictureCacheBytes(), cache_.budget);
  }
  EXPECT_TRUE(squares[0].second.source()->uploaded);
  const size_t textures = CurrentRenderStats().texture_bytes;
  ReleaseUnusedPictures();
  cache_.budget = 1;
  EXPECT_EQ(Middle(), squares[2].first);
  EXPECT_NEAR(textures - CurrentRenderStats().texture_bytes, kBytes, 500);
}

// Text that has been shown holds its glyphs' sheets, and the pictures keep to what is left.
TEST_F(Pictures, GlyphSheetsComeOutOfTheBudget) {
  Show("{size: 400, Text: 字}");
  const Ref<Image> image = Show("{size: 64, Image: {}}")->Get<Image>();
  Middle();
  ASSERT_GT(GlyphSheetBytes(), 0);
  cache_.budget = GlyphSheetBytes() + 2 * kBytes;
  List<Picture> squares;
  for (const unsigned rgb : {0xff0000, 0x00ff00, 0x0000ff, 0xffff00}) {
    image->picture = squares.emplace_back(Square(Color::Hex(rgb)));
    EXPECT_EQ(Middle(), Color::Hex(rgb));
  }
  EXPECT_LE(PictureCacheBytes(), 2 * kBytes + 500);
}

// A capture's list of pictures is let go of on the drawing thread, which may hold the last handle on a photo.
TEST_F(Pictures, TrimmingSurvivesPicturesLetGoOfOnAnotherThread) {
  std::vector<Picture> pictures;
  for (int i = 0; i < 3000; ++i) {
    PictureSource& source = *pictures.emplace_back(Picture::FromBitmap(Bitmap(1, 1))).source();
    cache_.Take(source);
    source.last_wanted = std::numeric_limits<long>::max();
  }
  std::atomic<bool> done = false;
  std::jthread letting_go([&pictures, &done] {
    while (!pictures.empty()) pictures.pop_back();
    done = true;
  });
  while (!done) cache_.Trim(0);
  cache_.Trim(0);
  EXPECT_EQ(PictureCacheBytes(), 0);
}

// Once there are too many sheets, the one least recently drawn from goes with its glyphs. The first, drawn
// from in every frame, stays, and so do all that the last frame drew from.
TEST_F(Pictures, GlyphSheetsLetGoOfTheLeastRecentlyUsed) {
  char32_t next = U'\u4e00';
  const auto render = [&] {
    while (!FontHas(next)) ++next;
    return RenderGlyph(next++, false, 300, 0).sheet->weak_from_this();
  };
  const char32_t kept = next;
  const std::shared_ptr<PictureSource> kept_sheet = render().lock();
  // A text's kept glyph, found again without a search, counts as drawn from its sheet.
  KeptGlyphs text;
  const auto sheet_of_kept = [&] {
    text.DrawnAs(1, 1, 0);
    return text.Render(0, kept, false, 300, 0).sheet->weak_from_this().lock();
  };
  std::weak_ptr<PictureSource> unused;
  while (GlyphSheetBytes() < size_t{2} << 20) unused = render();
  ASSERT_NE(unused.lock(), kept_sheet);
  const char32_t gone = next - 1;
  KeptGlyphs other_text;
  other_text.DrawnAs(2, 1, 0);
  ASSERT_EQ(other_text.Render(0, gone, false, 300, 0).sheet, unused.lock().get());
  for (int frame = 0; frame < 100 && !unused.expired(); ++frame) {
    TrimGlyphSheets();
    EXPECT_EQ(sheet_of_kept(), kept_sheet);
    for (int i = 0; i < 4; ++i) render();
  }
  EXPECT_TRUE(unused.expired());
  TrimGlyphSheets();
  EXPECT_EQ(sheet_of_kept(), kept_sheet);
  // A text whose glyph went with its sheet renders it again.
  other_text.DrawnAs(2, 1, 0);
  const GlyphImage& again = other_text.Render(0, gone, false, 300, 0);
  ASSERT_NE(again.sheet, nullptr);
  EXPECT_FALSE(again.sheet->weak_from_this().expired());
  EXPECT_EQ(again.sheet, RenderGlyph(gone, false, 300, 0).sheet);
  const size_t most = GlyphSheetBytes();

  // One frame draws from more sheets than are kept.
  while (GlyphSheetBytes() <= most + (size_t{2} << 20)) render();
  TrimGlyphSheets();
  EXPECT_GT(GlyphSheetBytes(), most);
  TrimGlyphSheets();
  EXPECT_EQ(GlyphSheetBytes(), most);
}

// A window's frame renders new glyphs for a few milliseconds, and leaves the rest to the frames after: it is
// held back meanwhile, so no text shows with a glyph missing.
TEST_F(Pictures, AFrameRendersNewGlyphsForAFewMillisecondsAtMost) {
  std::vector<char32_t> wanted;
  for (char32_t character = U'\u4e00'; wanted.size() < 1000; ++character)
    if (FontHas(character)) wanted.push_back(character);
  const auto frame = [&] {
    WaitForGlyphs(false);
    size_t rendered = 0;
    for (const char32_t character : wanted)
      rendered += RenderGlyph(character, false, 120, 0).sheet != nullptr;
    const bool left_out = GlyphsLeftOut();
    WaitForGlyphs(true);
    EXPECT_EQ(left_out, rendered < wanted.size());
    return rendered;
  };
  const size_t first = frame();
  EXPECT_GT(first, 0U);
  EXPECT_LT(first, wanted.size());
  size_t frames = 1;
  for (size_t rendered = first; rendered < wanted.size() && frames < 2000; ++frames) {
    const size_t before = rendered;
    rendered = frame();
    EXPECT_GE(rendered, before);
    if (rendered == before) std::this_thread::sleep_for(std::chrono::milliseconds(2));  // Read from the disk.
  }
  EXPECT_EQ(frame(), wanted.size());
  EXPECT_GT(frames, 2U);
}

// Asks the system to drop a face of the font from its cache, and says whether it did. Other programs reading
// the font meanwhile may bring some of it back.
bool FontOffTheCache(std::string_view face = "Regular") {
  const std::string path = fmt::format("/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-{}.ttf", face);
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  const auto size = static_cast<size_t>(lseek(file, 0, SEEK_END));
  posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED);
  void* mapped = mmap(nullptr, size, PROT_READ, MAP_SHARED, file, 0);
  close(file);
  if (mapped == MAP_FAILED) return false;
  std::vector<unsigned char> resident((size + 4095) / 4096);
  const bool dropped = mincore(mapped, size, resident.data()) == 0 &&
                       std::ranges::count_if(resident, [](unsigned char page) { return page & 1; }) * 10 <
                           std::ssize(resident);
  munmap(mapped, size);
  return dropped;
}

TEST_F(Pictures, AFrameThatCanWaitLeavesOutGlyphsStillOnTheDisk) {
  // Read while the font is in the cache.
  const GlyphImage& first = RenderGlyph(U'鬯', false, 90, 0);
  ASSERT_NE(first.sheet, nullptr);
  if (!FontOffTheCache()) GTEST_SKIP() << "the system keeps the font in its cache";
  WaitForGlyphs(false);
  EXPECT_EQ(RenderGlyph(U'鬯', false, 90, 0).sheet, first.sheet) << "one it has is drawn";
  EXPECT_FALSE(GlyphsLeftOut());

  // Another program may read the same piece of the font in the meantime.
  bool left_out = false;
  for (int tries = 0; tries < 20 && !left_out; ++tries) {
    ForgetGlyphSheets();
    FontOffTheCache();
    WaitForGlyphs(false);
    left_out = RenderGlyph(U'龘', false, 90, 0).sheet == nullptr;
  }
  ASSERT_TRUE(left_out);
  EXPECT_TRUE(GlyphsLeftOut());
  // Each a frame's try, which may render for a few milliseconds.
  const auto drawn_in_a_frame = [] {
    WaitForGlyphs(false);
    return RenderGlyph(U'龘', false, 90, 0).sheet != nullptr;
  };
  const auto start = std::chrono::steady_clock::now();
  while (!drawn_in_a_frame() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_NE(RenderGlyph(U'龘', false, 90, 0).sheet, nullptr) << "it has been read in the meantime";
  WaitForGlyphs(false);
  EXPECT_FALSE(GlyphsLeftOut()) << "from the next frame on";

  // Even if the system drops the glyph again before a frame finds it.
  bool drawn = false;
  for (int frames = 0; frames < 500 && !drawn; ++frames) {
    FontOffTheCache("Bold");
    WaitForGlyphs(false);
    drawn = RenderGlyph(U'麤', true, 90, 0).sheet != nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(drawn);

  FontOffTheCache();
  WaitForGlyphs(false);
  WaitForGlyphs(true);
  EXPECT_NE(RenderGlyph(U'齉', false, 90, 0).sheet, nullptr) << "a frame that cannot wait reads it at once";
  EXPECT_FALSE(GlyphsLeftOut());

  // Ahead of the frame that shows it, one still on the disk is read meanwhile, and nothing is left out.
  ForgetGlyphSheets();
  FontOffTheCache();
  KeptGlyphs text;
  for (int frames = 0; frames < 500 && GlyphSheetBytes() == 0; ++frames) {
    WaitForGlyphs(false);
    text.DrawnAs(1, 1, 0);
    text.RenderAhead(0, U'爩', false, 90, 0);
    EXPECT_FALSE(GlyphsLeftOut());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  WaitForGlyphs(true);
  EXPECT_GT(GlyphSheetBytes(), 0);
}

// So that the main thread need not read the file when one is first drawn.
TEST_F(Pictures, ShippedOnesAreKnownToBeOpaqueOrNot) {
  for (const char* name : {"ChapterTransitionPage/chapters/1", "ui/affection"}) {
    PictureSource& source = *Picture::Named(name).source();
    ASSERT_TRUE(source.opaque.has_value()) << name;
    EXPECT_EQ(*source.opaque, ReadHeader(source.file).value().opaque) << name;
  }
}

// A photo's file is looked at once: drawing it must not read it again on the main thread, and one looked at
// in the background comes the same, on the main loop, and at once where no window runs the game.
TEST_F(Pictures, PhotosFromFilesAreKnownToBeOpaqueOrNotWithoutAnotherRead) {
  for (const bool in_background : {false, true}) {
    SetWritingInBackground(in_background);
    // One of each, as a photo on disk would be.
    for (const char* name : {"ChapterTransitionPage/chapters/1", "ui/affection"}) {
      const PictureSource& shipped = *Picture::Named(name).source();
      const std::string file = Store(ReadFile(shipped.file).value());
      std::optional<Picture> later;
      Picture::FromFileLater(file, 10, Unowned([&](const Picture& picture) { later = picture; }));
      EXPECT_EQ(later.has_value(), !in_background);
      FinishBackgroundWork();
      Step();
      const Picture now = Picture::FromFile(file, 10);
      ASSERT_TRUE(later && *later && now);
      ASSERT_TRUE(RemoveFile(file));
      for (const Picture& picture : {now, *later}) {
        EXPECT_EQ(picture.size(), later->size());
        EXPECT_EQ(picture.source()->IsOpaque(), *shipped.opaque) << name;
      }
    }
    std::optional<Picture> missing;
    Picture::FromFileLater(folder_.path() + "/none.png", 0,
                           Unowned([&](const Picture& picture) { missing = picture; }));
    FinishBackgroundWork();
    Step();
    EXPECT_TRUE(missing && !*missing);
  }
  SetWritingInBackground(false);
}

TEST_F(Pictures, LargeOnesAreKeptAsCoarseAsTheWindowUntilTheyAreDrawnFiner) {
  Bitmap stripes(600, 600, Color::Hex(0));
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 600; x += 2) stripes.Set(x, y, Color::Hex(0xffffff));
  cache_.window_detail = 0.5f;
  // A capture has the window's pixels.
  const Bitmap screen = CaptureScreen({{}, ScreenSize()});
  EXPECT_EQ(Vec2(screen.width, screen.height), Rounded(ScreenSize() / 2));
  for (const Picture& picture :
       {Picture::FromFile(Store(EncodePng(stripes))), Picture::FromBitmap(stripes)}) {
    const Ref<Node> node = Show("{size: 300, Image: {}}");
    node->Get<Image>()->picture = picture;
    EXPECT_NEAR(Middle().r, 0.5f, 0.02f);
    EXPECT_NEAR(picture.source()->cached_bytes, 300 * 300 * 4 * 4 / 3, 2000);
    // Twice as large, and on whole pixels of the half-size window, each stripe is a pixel of the capture.
    node->SetSizeDelta({1200, 1200});
    node->SetAnchoredPosition({1, 1});
    EXPECT_NEAR(std::abs(Middle().r - 0.5f), 0.5f, 0.02f);
  }
}

// What a frame drew it with while something opaque covered it is not what a later frame shows: as a chapter's
// landscape page, drawn over the paper, gave way to the reward screen, the paper was decoded at its file's
// size.
TEST_F(Pictures, LargeOnesDrawnFinerOnlyWhileCoveredAreKeptAsCoarseAsTheWindow) {
  cache_.window_detail = 0.5f;
  const Picture picture = Picture::FromFile(Store(EncodePng(Bitmap(600, 600, Color::Hex(0x336699)))));
  const Ref<Node> node = Show("{size: 1200, Image: {}}");
  node->Get<Image>()->picture = picture;
  const Ref<Node> cover = Show("{fill: true, Image: {color: '#000'}}");
  EXPECT_EQ(Middle(), Color::Hex(0x000000));
  EXPECT_EQ(picture.source()->cached_bytes, 0u);
  cover->SetActive(false);
  node->SetSizeDelta({300, 300});
  Step();
  EXPECT_EQ(Middle(), Color::Hex(0x336699));
  EXPECT_NEAR(picture.source()->cached_bytes, 300 * 300 * 4 * 4 / 3, 2000);
}

// Their decoder's working memory is counted nowhere, and they go a few at a time; the smaller ones pass them
// by.
TEST_F(Pictures, LargeOnesWithClearPartsAreDecodedAheadInTurnAndAllGetDone) {
  cache_.looks_ahead = true;
  std::vector<Picture> pictures;
  for (int i = 0; i < 4; ++i) {
    pictures.push_back(Picture::FromFile(Store(EncodePng(Bitmap(600, 600)))));
    pictures.push_back(Square());
  }
  const auto all_done = [&] {
    return std::ranges::all_of(pictures,
                               [&](const Picture& picture) { return cache_.Prepare(*picture.source()); });
  };
  const auto start = std::chrono::steady_clock::now();
  while (!all_done() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(all_done());
}

// Their decoder's working memory at once stays within what a backdrop's alone takes.
TEST(PictureDecoders, LargeOnesWithClearPartsGoTogetherWhileTheyComeToNoMoreThanABackdrop) {
  constexpr long kBackdrop = 2016 * 2688, kRow = 1400 * 1560, kSticker = 420 * 584;
  struct Case {
    std::vector<long> queue;
    long under_way;
    size_t next;
  } cases[] = {
      {{}, 0, 0},
      {{kBackdrop}, 0, 0},
      {{kBackdrop * 2}, 0, 0},  // Larger still, it goes alone.
      {{kBackdrop}, kSticker, 1},
      {{kRow}, kRow, 0},
      {{kRow}, 2 * kRow, 1},
      {{kSticker}, 2 * kRow, 0},
      {{0}, kBackdrop, 0},
      // Light ones pass a heavy one that waits, but heavy ones go in their turn.
      {{kRow, 0}, 2 * kRow, 1},
      {{kRow, kSticker, 0}, 2 * kRow, 2},
      {{kBackdrop, kSticker}, kSticker, 2},
  };
  for (const Case& test : cases)
    EXPECT_EQ(NextDecoding(test.queue, test.under_way), test.next)
        << fmt::format("{} under way, queue {}", test.under_way, fmt::join(test.queue, " "));
}

TEST_F(Pictures, AWritableTextureHasItsLevelsMadeOffTheMainThreadAndStillTakesEdits) {
  cache_.looks_ahead = true;
  const Color red = Color::Hex(0xff0000), blue = Color::Hex(0x0000ff);
  const Ref<Image> image = Show("{size: 300, Image: {}}")->Get<Image>();
  image->picture = Picture::FromBitmap(Bitmap(600, 600, red));
  EXPECT_EQ(Middle(), red);
  // Edited while its levels are being made: they are dropped, and the edit shows.
  const Picture edited = Picture::FromBitmap(Bitmap(600, 600, red));
  cache_.Need(*edited.source());
  EXPECT_TRUE(edited.source()->decoding);
  edited.Edit() = Bitmap(600, 600, blue);
  EXPECT_FALSE(edited.source()->decoding);
  image->picture = edited;
  EXPECT_EQ(Middle(), blue);
}

// A trim that comes while a decoder makes the levels of one not shown this frame leaves them, so that an edit
// still waits for them: they are made from its pixels, which the edit changes.
TEST_F(Pictures, AWritableTextureTrimmedWhileItsLevelsAreMadeStillHasAnEditWaitForThem) {
  cache_.looks_ahead = true;
  cache_.window_detail = 0.5f;  // So that the decoder reads the pixels for all of its work.
  const Picture picture = Picture::FromBitmap(Bitmap(2000, 2000, Color::Hex(0xff0000)));
  PictureSource& source = *picture.source();
  cache_.Need(source);
  ASSERT_TRUE(source.decoding);
  const std::weak_ptr<Decoding> levels = source.decoding;
  // Until a decoder has it, and holds it.
  const auto start = std::chrono::steady_clock::now();
  while (levels.use_count() < 2 && !DecodingDone(*source.decoding) &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
    std::this_thread::yield();
  cache_.BeginFrame();
  cache_.Trim(0);
  picture.Edit() = Bitmap(10, 10, Color::Hex(0x0000ff));
  const std::shared_ptr<Decoding> still = levels.lock();
  EXPECT_TRUE(!still || DecodingDone(*still));
}

// Handed over at once, its smaller levels following, so that the main thread does not wait for them; an edit
// still does, since they are made from its pixels.
TEST_F(Pictures, AWritableTextureGoesOverBeforeItsLevelsAreMadeAndAnEditWaitsForThem) {
  cache_.looks_ahead = true;
  const Color red = Color::Hex(0xff0000), blue = Color::Hex(0x0000ff);
  const Picture picture = Picture::FromBitmap(Bitmap(1200, 1200, red));
  PictureSource& source = *picture.source();
  cache_.Need(source);
  ASSERT_TRUE(source.decoding);
  const bool under_way = !DecodingDone(*source.decoding);
  HandedPixels handed = cache_.Hand(source);
  EXPECT_EQ(handed.levels.empty(), under_way);
  EXPECT_EQ(handed.decoding != nullptr, under_way);
  EXPECT_FALSE(source.decoding);
  picture.Edit() = Bitmap(1200, 1200, blue);
  const Mipmaps levels = handed.decoding ? FinishDecoding(*handed.decoding) : std::move(handed.levels);
  ASSERT_EQ(levels.size(), 11);
  EXPECT_EQ(levels.front().width, 1200);
  EXPECT_EQ(levels.front().At(600, 600), red);
  EXPECT_EQ(levels.back().At(0, 0), red);
  // The edit goes over whole, at once.
  const HandedPixels edited = cache_.Hand(source);
  EXPECT_FALSE(edited.decoding);
  ASSERT_FALSE(edited.levels.empty());
  EXPECT_EQ(edited.levels.front().At(600, 600), blue);
}

// A capture of the screen is opaque, and is drawn as cheaply as a shipped opaque picture.
TEST_F(Pictures, AWritableTextureIsOpaqueIfEveryPixelIsUntilItIsEdited) {
  Bitmap holed(4, 4, Color::Hex(0xff0000));
  const Picture full = Picture::FromBitmap(holed);
  holed.Set(1, 2, Color::Hex(0xff0000, 0.5f));
  for (const auto& [picture, opaque] :
       {std::pair(full, true), {Picture::FromBitmap(holed), false}, {Picture::FromBitmap({}), false}})
    EXPECT_EQ(picture.source()->IsOpaque(), opaque);
  full.Edit();
  EXPECT_FALSE(full.source()->IsOpaque());
}

TEST_F(Pictures, HiddenNodesOfANewPageDecodeAheadWhileThereIsRoom) {
  const Ref<Node> page = Show("{active: false}");
  for (int i = 0; i < 6; ++i) Node::Create("Later", page)->Add<Image>()->picture = Square();
  cache_.budget = 4 * kBytes;
  cache_.looks_ahead = true;
  Instantiate(page, canvas_);
  EXPECT_NEAR(PictureCacheBytes(), 3 * kBytes, 1500);
}

}  // namespace
}  // namespace sixkeys
