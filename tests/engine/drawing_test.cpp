/*
 * Draws small scenes through the engine's renderer and checks the pixels, the draw lists or the
 * counts that come out. Most tests build nodes from YAML, capture the middle of the screen and
 * read single pixels, while others compare whole draw lists to see whether a page counts as still.
 * The captured pixels stay in the fixture until the next capture, so a scene must be captured
 * again after a change before its pixels are read. The tests of the window renderer give it a
 * context without a window and wait for its thread before counting the frames shown. EGL_NO_X11
 * has to be defined ahead of the EGL headers to keep the X11 ones out.
 */
#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/assets/picture_cache.h"
#include "engine/render/capture.h"
#include "engine/render/draw_list.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/ui/particles.h"
#include "screen_test.h"

namespace sixkeys {
namespace {

// kWhite takes the default value of Color, so the tests count on that being opaque white. kClear
// is black with no alpha, which matters where a picture's edge is filtered.
constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kBlack{0, 0, 0}, kWhite, kClear{0, 0, 0, 0};

// Each channel may be off by just under 0.03, some seven steps of 255, which absorbs rounding: an
// alpha of 88 in hexadecimal is 136/255, or 0.533, and is written as .53 in the cases.
MATCHER_P(Looks, color, "") {
  *result_listener << fmt::format("which is {:.2f} {:.2f} {:.2f} {:.2f}", arg.r, arg.g, arg.b, arg.a);
  const Color off = arg - color;
  return std::max({std::abs(off.r), std::abs(off.g), std::abs(off.b), std::abs(off.a)}) < 0.03f;
}

// 40 by 40.
Picture Painted(Color (*color_at)(int x, int y)) {
  // Row 0 is the bottom row: a colour given for y >= 32 turns up in the top fifth of an upright
  // picture.
  Bitmap bitmap(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) bitmap.Set(x, y, color_at(x, y));
  return Picture::FromBitmap(bitmap);
}

class Drawing : public ScreenTest {
 protected:
  // The 400 by 400 pixels in the middle of the screen.
  void Capture() { shot_ = CaptureScreen(Rect::Around(Point({}), {400, 400})); }
  // Takes coordinates from the middle of the screen with y upwards, from -200 to 199. Pixel 0 lies
  // just right of the middle or above it, so a node 100 wide covers -50 to 49, and 50 is the first
  // pixel outside.
  Color At(int x, int y) const { return shot_.At(200 + x, 200 + y); }
  // Captures afresh, replacing what At reads, and adds up the red channel alone, one byte in four.
  // A wholly white capture gives 400 * 400 = 160000, so dividing by that gives the white share.
  float Brightness() {
    Capture();
    float sum = 0;
    for (size_t at = 0; at < shot_.pixels.size(); at += 4) sum += shot_.pixels[at] / 255.f;
    return sum;
  }
  // Builds the list for the screen's size without drawing it, so that two frames can be compared
  // without a capture.
  static DrawList Frame() {
    DrawList list;
    BuildDrawList(ScreenSize(), list);
    return list;
  }

  Bitmap shot_;
};

// Pixels are picked on both sides of an edge, so that a shape a few pixels too large or too small
// fails as surely as a missing one.
TEST_F(Drawing, ShapesMasksAndGroupsGiveTheRightPixels) {
  struct Case {
    const char* yaml;
    std::vector<std::tuple<int, int, Color>> pixels;
  };
  // Some of the sums: nested groups of 0.5 give 0.5 * 0.5 = 0.25. A corner radius of 500 is held
  // to 50, a circle, so the middle of pixel (33, 33) is 47.4 out and inside, that of (37, 37) 53
  // out and outside. A clockwise fill of 0.125 is 45 degrees from the top: (10, 30) lies at about
  // 18 degrees, (30, 10) at about 72. A canvas with its own order escapes the mask above it but
  // keeps the group's alpha. Half saturation takes red halfway to its grey of 0.3: (1 + 0.3) / 2 =
  // 0.65.
  const Case cases[] = {
      {"{size: 100, Image: {color: '#f00'}, /Later: {size: 20, at: [0, 30], Image: {color: '#00f'}}}",
       {{49, -50, kRed}, {50, 0, kBlack}, {0, 30, kBlue}, {0, -30, kRed}}},
      {"{size: 100, Image: {enabled: false}, /Hidden: {active: false, Image: {}}}", {{0, 0, kBlack}}},
      {"{size: 100, Image: {color: [3, -1, 0, 2]}}", {{0, 0, kRed}}},
      {"{size: 100, AlphaGroup: {alpha: 0.5}, /In: {AlphaGroup: {alpha: 0.5}, Image: {}}}",
       {{0, 0, {.25, .25, .25}}}},
      {"{size: 100, Image: {corner_radius: 500}}", {{33, 33, kWhite}, {37, 37, kBlack}}},
      {"{size: 100, Image: {fill_from: Top, fill: 0.25}}", {{0, 26, kWhite}, {0, 24, kBlack}}},
      {"{size: 100, Image: {fill_from: Clockwise, fill: 0.125}}",
       {{10, 30, kWhite}, {30, 10, kBlack}, {-10, 30, kBlack}}},
      {"{size: 100, Image: {fill_from: Anticlockwise, fill: 0.75}}",
       {{-9, 9, kWhite}, {9, -9, kWhite}, {9, 9, kBlack}}},
      {"{size: 100, rotation: [0, 180, 0], /Side: {size: 20, at: [40, 0], Image: {}}}",
       {{-40, 0, kWhite}, {40, 0, kBlack}}},
      {"{size: 100, scale: [0, 1], Image: {corner_radius: 9}, Text: 字, RectMask: {}}", {{0, 0, kBlack}}},
      {"{size: 100, RectMask: {}, /Big: {size: 300, Image: {}}}", {{49, 49, kWhite}, {50, 0, kBlack}}},
      {"{size: [-100, -100], RectMask: {}, /Big: {size: 300, Image: {}}}", {{0, 0, kBlack}}},
      {"{size: 100, rotation: 45, RectMask: {}, /Big: {size: 300, Image: {}}}",
       {{65, 0, kWhite}, {45, 45, kBlack}}},
      {R"({size: 100, Image: {corner_radius: 50, color: '#f00'}, PictureMask: {show_picture: false},
          /Slant: {size: [300, 20], rotation: 45, RectMask: {}, /Big: {size: 300, Image: {}}}})",
       {{30, 30, kWhite}, {42, 42, kBlack}, {-20, 20, kBlack}}},
      {R"({/Mask: {size: 20, rotation: 45, RectMask: {}, /In: {Image: {}}}, /After: {size: 20, at: [90, 0], Image: {}}})",
       {{90, 0, kWhite}}},
      {R"({size: 20, RectMask: {}, AlphaGroup: {alpha: 0.5},
          /Free: {size: 100, Canvas: {own_order: true, sort_order: 1}, Image: {}}})",
       {{40, 0, {.5, .5, .5}}, {0, 0, {.5, .5, .5}}}},
      {"{size: 100, Image: {color: '#fff8'}, Outline: {color: '#0f0', width: 8}}",
       {{54, 0, {0, .53, 0}}, {60, 0, kBlack}, {45, 0, {.53, .53, .53}}}},
      {"{size: 100, Line: {points: [[0, 0], [60, 60], [60, 0]], width: 10}}",
       {{30, 30, kWhite}, {60, 20, kWhite}, {40, 20, kBlack}}},
      // Greyed, without darkening; what follows is drawn in its own colours again.
      {R"({/Grey: {size: 100, Image: {color: '#f00', material: {floats: {_Saturation: 0}}}},
          /Half: {size: 20, at: [-80, 0], Image: {color: '#f00', material: {floats: {_Saturation: 0.5}}}},
          /After: {size: 20, at: [80, 0], Image: {color: '#f00'}}})",
       {{0, 0, {.3f, .3f, .3f}}, {-80, 0, {.65f, .15f, .15f}}, {80, 0, kRed}}},
  };
  for (const Case& each : cases) {
    const Ref<Node> node = Show(each.yaml);
    Capture();
    for (const auto& [x, y, color] : each.pixels)
      EXPECT_THAT(At(x, y), Looks(color)) << x << "," << y << " of " << each.yaml;
    // The node must be gone before the next case is drawn, or it would show where that case
    // expects black.
    DestroyNow(node);
  }
}

TEST_F(Drawing, PicturesStandUprightAndFitTheirNodes) {
  // The node is twice as wide as the square picture, so each fit gives another result. Stretched,
  // a picture pixel is 4 by 2, and red ends at -80 + 8 * 4 = -48. Contained, the picture is 80
  // wide. Covering, it is 160 high and a centred one shows rows 10 to 29, which leaves out the
  // green from row 32.
  const Ref<Image> image = Show("{size: [160, 80], Image: {}}")->Get<Image>();
  const Picture painted = Painted([](int x, int y) { return y >= 32 ? kGreen : x < 8 ? kRed : kBlue; });
  // The same with its green part clear, which hides nothing.
  const Picture holed = Painted([](int x, int y) { return y >= 32 ? kClear : x < 8 ? kRed : kBlue; });
  // A contained picture keeps to the side it is aligned to; a covering one shows that side of itself. What it
  // hides is where it is drawn: a picture that covers a hint's words or a figure that stands before a rail.
  const std::tuple<ImageFit, Align, int, int, Color> cases[] = {
      {ImageFit::Stretch, Align::Centre, -60, 0, kRed},   {ImageFit::Stretch, Align::Centre, 0, 30, kGreen},
      {ImageFit::Contain, Align::Centre, -60, 0, kBlack}, {ImageFit::Contain, Align::Centre, -30, 0, kRed},
      {ImageFit::Contain, Align::Left, -70, 0, kRed},     {ImageFit::Contain, Align::Left, 50, 0, kBlack},
      {ImageFit::Contain, Align::Right, -30, 0, kBlack},  {ImageFit::Contain, Align::Right, 10, 0, kRed},
      {ImageFit::Cover, Align::Centre, 0, 38, kBlue},     {ImageFit::Cover, Align::Centre, -60, 0, kRed},
      {ImageFit::Cover, Align::Centre, 0, 30, kBlue},     {ImageFit::Cover, Align::Top, 0, 30, kGreen},
      {ImageFit::Tile, Align::Centre, 4, -20, kRed},      {ImageFit::Tile, Align::Centre, 20, -4, kGreen}};
  // Tiles keep the picture's 40 by 40 size: the point (20, -4) is 100 across and 36 up from the
  // node's corner, so 20 across and 36 up in its tile, which is green.
  for (const auto& [fit, align, x, y, color] : cases) {
    image->fit = fit;
    image->align = align;
    image->picture = painted;
    Capture();
    EXPECT_THAT(At(x, y), Looks(color)) << NameOf(fit) << " " << NameOf(align) << " " << x << "," << y;
    image->picture = holed;
    // Asks about the very pixel that was captured, as a square of one unit around its middle.
    const float hidden =
        image->Hides(Rect::Around(Vec2(x + 0.5f, y + 0.5f), {1, 1}), image->node()->world_transform());
    // Black marks a place the picture does not reach, and green the part that is clear in the
    // second picture, so nothing is hidden at either. Red and blue are opaque in both pictures and
    // hide all of the square.
    EXPECT_EQ(hidden, color == kBlack || color == kGreen ? 0 : 1)
        << NameOf(fit) << " " << NameOf(align) << " " << x << "," << y;
  }
}

TEST_F(Drawing, NineSliceBordersKeepTheirSizeAndShrinkTogether) {
  const Ref<Image> image = Show("{size: [300, 200], Image: {}}")->Get<Image>();
  image->picture = Painted([](int x, int y) { return x < 10 ? kRed : y >= 30 ? kGreen : kBlue; });
  // The borders belong to the picture's source, not to the Image, and are counted in the picture's
  // own pixels.
  image->picture.source()->border_min = image->picture.source()->border_max = {16, 16};
  Capture();
  // The left border is drawn at its own size, so the 10 red columns end at -150 + 10 = -140,
  // between the two points. The green rows begin at 100 - 10 = 90 in the same way.
  EXPECT_THAT((std::array{At(-142, 0), At(-138, 0), At(0, 92), At(0, 88)}),
              testing::ElementsAre(Looks(kRed), Looks(kBlue), Looks(kGreen), Looks(kBlue)));
  // Two borders of 16 need 32 but the height is 16, so both are halved. The side borders shrink by
  // the same factor though the width has room: red now ends at -150 + 5 = -145.
  image->node()->SetSize({300, 16});
  Capture();
  EXPECT_THAT(At(-148, -4), Looks(kRed));
  EXPECT_THAT(At(-143, -4), Looks(kBlue));
}

TEST_F(Drawing, APicturesAlphaMasksOutlinesAndNeverDarkensItsEdge) {
  const Ref<Node> node =
      Show("{size: 200, Image: {}, PictureMask: {show_picture: false}, /In: {Image: {color: '#f00'}}}");
  // Only the upper left quarter is white, so the mask should let the red child through there and
  // nowhere else.
  node->Get<Image>()->picture = Painted([](int x, int y) { return x < 20 && y >= 20 ? kWhite : kClear; });
  Capture();
  EXPECT_THAT((std::array{At(-50, 50), At(50, 50), At(-50, -50)}),
              testing::ElementsAre(Looks(kRed), Looks(kBlack), Looks(kBlack)));

  node->DestroyChildren();
  node->Get<PictureMask>()->show_picture = true;
  node->Get<Image>()->material = {.shader = Shader::Outline, .colors{{"_OutlineColor", kGreen}}};
  Step();
  Capture();
  // The rim lies outside the opaque part, both at its inner edge, x = 4, and beyond the node's own
  // edge at -100, so the outline must be drawn on an area larger than the node.
  EXPECT_THAT((std::array{At(-50, 50), At(4, 50), At(-104, 50), At(50, 50)}),
              testing::ElementsAre(Looks(kWhite), Looks(kGreen), Looks(kGreen), Looks(kBlack)));

  node->Get<Image>()->material = {};
  // White goes behind the picture, so its edge is blended over white. The clear pixels are black
  // under their zero alpha, and mixing their colour in at (0, 50) would leave a dark seam.
  Show("{Image: {}}")->SendToBack();
  Capture();
  EXPECT_THAT(At(0, 50), Looks(kWhite));
}

TEST_F(Drawing, MaterialsRunFromWholeToGone) {
  // The reference leads into the Image itself, so the node has to stay alive for the whole test.
  Material& material = Show("{size: 400, Image: {}}")->Get<Image>()->material;
  const std::tuple<Shader, Map<std::string, float>, float, float> cases[] = {
      {Shader::Dissolve, {{"_Float0", 0}}, 1, 1},
      {Shader::Dissolve, {{"_Float0", 0.4f}}, 0.2f, 0.8f},
      {Shader::Dissolve, {{"_Float0", 0.8f}}, 0, 0},
      {Shader::Reveal, {{"_AlphaTY", 0}, {"_AlphaPower", -55}}, 0, 0},
      {Shader::Reveal, {{"_AlphaTY", 0.5f}, {"_AlphaPower", -55}}, 0.45f, 0.55f},
      {Shader::Reveal, {{"_AlphaTY", 1}, {"_AlphaPower", -55}}, 1, 1},
      {Shader::Reveal, {{"_AlphaTY", 1}, {"_AlphaRT", 1}, {"_AlphaPower", -8.5f}}, 0, 0},
      {Shader::Reveal, {{"_AlphaTY", 1}, {"_AlphaRT", 1}, {"_AlphaPower", 1}}, 1, 1}};
  // The bounds are shares of the full brightness. Where both are 1 or both are 0 the pixels must
  // be wholly white or wholly black, while the cases partway allow for the pattern's unevenness.
  for (const auto& [shader, floats, least, most] : cases) {
    material = {shader, floats};
    EXPECT_THAT(Brightness() / (400 * 400), testing::AllOf(testing::Ge(least), testing::Le(most)))
        << NameOf(shader) << ToJson(floats);
  }
  material = {.shader = Shader::Wave, .colors{{"_Color", kWhite.WithAlpha(0.5f)}}};
  EXPECT_NEAR(Brightness() / (400 * 400), 0.5, 0.01);
}

TEST_F(Drawing, AScratchMaskRubsAwayWhereItIsEdited) {
  const Picture mask = Picture::FromBitmap(Bitmap(4, 4));
  // The mask has 4 by 4 pixels on a node of 400, so each covers 100 by 100. Pixel (0, 3) is the
  // upper left one and takes in (-180, 180), while (-180, -180) lies in pixel (0, 0).
  Show("{size: 400, Image: {}}")->Get<Image>()->material = {
      .shader = Shader::Scratch,
      .pictures{{"_Mask", mask}, {"_MaskTex", Picture::FromBitmap(Bitmap(2, 2, kRed))}}};
  Capture();
  EXPECT_THAT(At(-180, 180), Looks(kRed));
  const DrawList before = Frame();
  mask.Edit().Set(0, 3, kWhite);
  // An edit in place keeps the same picture, so the list has to differ by more than which picture
  // it names, or the page would pass for still and the rubbing would not show.
  EXPECT_FALSE(Frame() == before);
  Capture();
  EXPECT_THAT(At(-180, 180), Looks(kBlack));
  EXPECT_THAT(At(-180, -180), Looks(kRed));
}

TEST_F(Drawing, OnlyCameraCanvasesRipple) {
  const Ref<Camera> camera = InstantiateYaml("{Camera: {}}")->Get<Camera>();
  Show("{size: [120, 400], at: [60, 0], Image: {color: '#f00'}}");
  Capture();
  // A copy, since each capture overwrites shot_.
  const Bitmap calm = shot_;
  camera->effect = {.shader = Shader::Ripple, .floats{{"_curWaveDis", 0.05f}}};
  // Naming a camera is not enough: the effect must stay off until the canvas's mode is Camera as
  // well.
  canvas_->Get<Canvas>()->camera = camera;
  Capture();
  EXPECT_TRUE(shot_.pixels == calm.pixels);
  canvas_->Get<Canvas>()->mode = RenderMode::Camera;
  Capture();
  EXPECT_FALSE(shot_.pixels == calm.pixels);
  EXPECT_GT(At(60, 0).r, 0.9);
  // At this distance the wave has left the screen, so the picture must match the calm one to the
  // byte although the effect is still set.
  camera->effect.floats["_curWaveDis"] = 3;
  Capture();
  EXPECT_TRUE(shot_.pixels == calm.pixels);
}

TEST_F(Drawing, TextTakesItsTagsColoursAndItsRim) {
  Show(
      "{size: 400, Text: {text: '■<color=#0000ff>■</color>', size: 100, color: '#f00'}, Outline: {color: "
      "'#0f0', width: 30}}");
  Capture();
  // The tag overrides the text's colour for the second block only. The rim keeps its own colour
  // above that block at 58 and has ended by 100.
  EXPECT_THAT((std::array{At(-50, 0), At(50, 0), At(50, 58), At(50, 100)}),
              testing::ElementsAre(Looks(kRed), Looks(kBlue), Looks(kGreen), Looks(kBlack)));
}

// The sheet's texture takes in a glyph that comes after it was made, and keeps those before.
TEST_F(Drawing, GlyphsAddedToADrawnSheetShowBesideTheOldOnes) {
  Show("{size: 400, Text: {text: '■', size: 100, color: '#f00'}}");
  // This capture puts the first block's sheet into use before the second block's glyph is asked
  // for. Without it both could go into the texture at once.
  Capture();
  Show("{at: [0, 130], size: 400, Text: {text: '■', size: 60, color: '#00f'}}");
  Capture();
  EXPECT_THAT((std::array{At(0, 0), At(0, 130), At(0, 85)}),
              testing::ElementsAre(Looks(kRed), Looks(kBlue), Looks(kBlack)));
}

// A context without a window, for the renderer's thread to make current, and a count of the frames it shows.
class ThreadContext {
 public:
  // The display is ready here because members are initialised before the constructor's body runs.
  // The context is made but not made current, which is left to the renderer's thread.
  ThreadContext() {
    constexpr EGLint kVersion[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    eglInitialize(display_, nullptr, nullptr);
    eglBindAPI(EGL_OPENGL_ES_API);
    context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kVersion);
  }
  ~ThreadContext() { eglDestroyContext(display_, context_); }

  // Both functions hold a pointer to this object, so it must outlive any renderer given them. The
  // tests declare it before the renderer for that reason.
  RenderSurface Surface() {
    return {[this](bool current) {
              // The bound API is kept for each thread, so the constructor's call does not reach
              // the thread that runs this.
              eglBindAPI(EGL_OPENGL_ES_API);
              eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, current ? context_ : EGL_NO_CONTEXT);
              if (current) thread_ = std::this_thread::get_id();
            },
            [this] { ++shown; }};
  }
  // Also false while no thread has made the context current yet, which the empty id stands for.
  bool OnAnotherThread() const {
    return thread_ != std::thread::id() && thread_ != std::this_thread::get_id();
  }

  // Atomic because the renderer adds to it through the surface while the test's thread reads it.
  std::atomic<int> shown = 0;

 private:
  EGLDisplay display_ = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLContext context_ = EGL_NO_CONTEXT;
  std::atomic<std::thread::id> thread_;
};

// Gives up after 5000 sleeps of at least a millisecond each, without reporting it, so that a stuck
// renderer fails the checks that follow instead of hanging the run.
void WaitUntilShown(const Renderer& renderer) {
  for (int tries = 0; renderer.waiting() && tries < 5000; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The game goes on while its frames are drawn; a capture meanwhile is drawn there too, with the textures
// that the frames were given, and with a picture's latest edit.
TEST_F(Drawing, AWindowsFramesAreDrawnOnAThreadOfTheirOwn) {
  Bitmap white(40, 40, kWhite);
  const Picture paper = Picture::FromBitmap(white);
  const Ref<Image> image = Show("{size: 400, Image: {}}")->Get<Image>();
  image->picture = paper;
  Step();
  ThreadContext context;
  {
    Renderer renderer(ScreenSize(), context.Surface());
    // Checked with no wait, so the constructor may return only once its thread has made the
    // context current.
    EXPECT_TRUE(context.OnAnotherThread());
    EXPECT_TRUE(renderer.DrawFrame(ScreenSize()));
    WaitUntilShown(renderer);
    EXPECT_EQ(context.shown, 1);
    // Nothing has changed since the last frame, so none is drawn and the count of frames shown
    // stays at 1.
    EXPECT_FALSE(renderer.DrawFrame(ScreenSize()));
    EXPECT_TRUE(paper.source()->uploaded);
    Bitmap& pixels = paper.Edit();
    for (int y = 10; y < 30; ++y)
      for (int x = 10; x < 30; ++x) pixels.Set(x, y, kBlue);
    Step();
    EXPECT_TRUE(renderer.DrawFrame(ScreenSize()));
    // Taken without waiting for the frame just handed over. It must show the edit all the same,
    // and must not count as a frame shown: the count below is 2, one for each DrawFrame that
    // returned true.
    Capture();
    EXPECT_THAT((std::array{At(-160, -160), At(0, 0)}), testing::ElementsAre(Looks(kWhite), Looks(kBlue)));
    WaitUntilShown(renderer);
    EXPECT_EQ(context.shown, 2);
  }
  // The textures go with the renderer, so the mark has to be cleared, or a later renderer would
  // take the picture for already uploaded.
  EXPECT_FALSE(paper.source()->uploaded);
  // Without a context that offers OpenGL ES 3 there is no renderer.
  EXPECT_THROW(Renderer(ScreenSize(), {[](bool) {}, [] {}}), std::runtime_error);
}

// The pictures' cache holds twelve windowfuls of them, as fine as the window shows them: the bars beside the
// picture hold none, and a window finer than the pictures' files no more than one as fine as they are.
TEST_F(Drawing, ThePicturesCacheGrowsWithTheWindowOnlyAsFarAsThePicturesGetFiner) {
  PictureCache& cache = PictureCache::Get();
  // The cache is shared by the whole process, so its budget is put back at the end for the tests
  // that follow.
  const size_t usual = cache.budget;
  ThreadContext context;
  // Making a renderer is what sets the budget, which is read before the renderer goes at the end
  // of the call.
  const auto budget_for = [&](Vec2 drawable) {
    const Renderer renderer(drawable, context.Surface());
    return static_cast<double>(cache.budget);
  };
  const double screen = budget_for(ScreenSize());
  // Twelve screens at four bytes a pixel.
  EXPECT_NEAR(screen, 12.0 * ScreenSize().x * ScreenSize().y * 4, screen * 1e-6);
  EXPECT_NEAR(budget_for(ScreenSize() / 2), screen / 4, screen * 1e-6);
  // This window is half the screen's height and wider than needed, so the picture in it is half
  // size each way and takes a quarter of the bytes. Counting the bars would give more.
  EXPECT_NEAR(budget_for(Vec2(ScreenSize().y, ScreenSize().y / 2)), screen / 4, screen * 1e-6);
  EXPECT_NEAR(budget_for(ScreenSize() * 1.5f), screen, screen * 1e-6);
  EXPECT_NEAR(budget_for(Vec2(ScreenSize().y * 3, ScreenSize().y * 2)), screen, screen * 1e-6);
  cache.budget = usual;
}

// As one scene's pages go and the next one's come, a frame can have nothing on it: the last frame stays up
// rather than flash black, but a screen left empty is drawn empty in the end.
// What the picture leaves of the window is filled, once: in a wide and a tall window, one of the screen's
// shape, one that a shake has moved the picture in, and one that it has moved the picture off.
TEST_F(Drawing, MarginsWithThePictureCoverTheWindowOnceOver) {
  const Vec2 wide{1000, 600}, tall{300, 900};
  // The picture moved by (-8, 5) leaves a strip 8 wide on the right and one 5 high at the bottom,
  // so 2 margins. The last picture starts at 1200, past the window's 1000, so a single margin is
  // the whole window.
  const struct {
    Vec2 drawable;
    Rect picture;
    size_t count;
  } cases[] = {{wide, Letterbox(wide), 2},
               {tall, Letterbox(tall), 2},
               {ScreenSize(), {{}, ScreenSize()}, 0},
               {ScreenSize(), {{-8, 5}, ScreenSize() + Vec2(-8, 5)}, 2},
               {wide, {{1200, 0}, {1500, 600}}, 1}};
  for (const auto& [drawable, picture, count] : cases) {
    SCOPED_TRACE(testing::Message() << drawable.x << "x" << drawable.y << " at " << picture.min.x);
    const std::vector<Rect> margins = Margins(drawable, picture);
    EXPECT_EQ(margins.size(), count);
    // Every pixel's middle, sampled, lies in exactly one of them or the picture.
    for (float x = 0.5f; x < drawable.x; x += 7)
      for (float y = 0.5f; y < drawable.y; y += 7) {
        // Samples are 7 apart, so the strip 8 wide cannot fall between them, and the one 5 high is
        // met by the first row at 0.5.
        const Vec2 at{x, y};
        const long covering = std::ranges::count_if(margins, [&](const Rect& r) { return r.Contains(at); });
        ASSERT_EQ(covering + (picture.Contains(at) ? 1 : 0), 1) << x << "," << y;
      }
  }
}

TEST_F(Drawing, AFrameWithNothingOnItKeepsTheLastUpAWhile) {
  Ref<Node> page = Show("{size: 400, Image: {color: '#f00'}}");
  Step();
  ThreadContext context;
  Renderer renderer(ScreenSize(), context.Surface());
  EXPECT_TRUE(renderer.DrawFrame(ScreenSize()));
  for (const bool comes_back : {true, false}) {
    DestroyNow(page);
    Step();
    int held = 0;
    // Counts the frames that DrawFrame declines. The limit of 20 only keeps a renderer that never
    // draws from looping for ever.
    for (; held < 20 && !renderer.DrawFrame(ScreenSize()); ++held) {
      // The new page is shown in the turn where held is 2, so the next DrawFrame has something to
      // draw and the loop ends at 3. With no new page, six empty frames are held back and the
      // seventh is drawn.
      if (comes_back && held == 2) page = Show("{size: 400, Image: {color: '#00f'}}");
      Step();
    }
    EXPECT_EQ(held, comes_back ? 3 : 6);
  }
  // Once drawn, an empty screen is as still as any other.
  EXPECT_FALSE(renderer.DrawFrame(ScreenSize()));
  WaitUntilShown(renderer);
  EXPECT_FALSE(renderer.waiting());
}

TEST_F(Drawing, CapturesAreClippedToTheScreen) {
  const Bitmap corner = CaptureScreen({{-10, -10}, {30, 20}});
  // The part from -10 to 0 is cut off on both axes, which leaves 30 by 20. The second rectangle
  // ends where the screen begins, and so gives an empty bitmap.
  EXPECT_EQ(Vec2(corner.width, corner.height), Vec2(30, 20));
  EXPECT_TRUE(CaptureScreen({{-10, -10}, {0, 20}}).empty());
}

TEST_F(Drawing, AStillPageGivesAnEqualListAndAnyChangeAnother) {
  const Ref<Node> node = Show(
      "{size: 200, Image: {corner_radius: 20}, /Label: {Text: 一}, /Far: {at: [0, 9000], size: 9, Image: "
      "{}}, /Below: {at: [0, 1500], size: [400, 100], Text: 三}}");
  DrawList last = Frame();
  // Compares with the frame of the call before, not with the first one, and keeps the new list.
  // One change is therefore reported once, and the next call returns false if nothing else
  // happened.
  const auto changed = [&] {
    Step();
    return !(std::exchange(last, Frame()) == last);
  };
  EXPECT_FALSE(changed());
  // The node is far off the screen, so turning it must leave the list as it was.
  node->Find("Far")->SetAngle(30);
  EXPECT_FALSE(changed());
  // A window's frame renders ahead the glyphs of words just off the screen, on the sheet that the label is
  // drawn from: at once if the disk gives them so, or else in a later frame, once they have been read off the
  // main thread. The list stays equal meanwhile.
  const auto found = std::ranges::find_if(last.pictures, &PictureSource::glyph_sheet);
  ASSERT_NE(found, last.pictures.end());
  // Held by a pointer of its own, because changed() replaces the list that the iterator points
  // into.
  const std::shared_ptr<PictureSource> sheet = *found;
  const long revision = sheet->revision;
  node->Find<Text>("Below")->SetText("四五");
  const auto start = std::chrono::steady_clock::now();
  // The glyphs may take several frames to arrive, so it tries for up to ten seconds and checks in
  // each that the list stays equal. Waiting for glyphs is off for the checked frame alone.
  while (sheet->revision == revision && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    WaitForGlyphs(false);
    EXPECT_FALSE(changed());
    WaitForGlyphs(true);
    if (sheet->revision == revision) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GT(sheet->revision, revision);
  node->Find<Text>("Label")->SetText("二");
  EXPECT_TRUE(changed());
  node->Get<Image>()->corner_radius = 21;
  EXPECT_TRUE(changed());
  node->Get<Image>()->color.a = 0.5f;
  EXPECT_TRUE(changed());
  EXPECT_FALSE(changed());
}

TEST_F(Drawing, LikeQuadsShareABatchAndCoveredOnesAreLeftOut) {
  for (int i = 0; i < 5; ++i) Show("{size: 50, Image: {}}");
  const Ref<Image> cover = Show("{Image: {color: '#0008'}}")->Get<Image>();
  // The cover is translucent, so the five squares under it still count: six quads of four
  // vertices, all in one batch.
  EXPECT_EQ(Frame().batches.size(), 1);
  EXPECT_EQ(Frame().vertices.size(), 6 * 4);
  cover->color.a = 1;
  // Opaque, the cover hides the five squares, and only its own four vertices are left.
  EXPECT_EQ(Frame().vertices.size(), 4);
  cover->picture = Picture::FromBitmap(Bitmap(2, 2));
  // A picture that is not opaque hides nothing even when the Image's colour is, so all six quads
  // are back.
  EXPECT_EQ(Frame().vertices.size(), 6 * 4);
}

TEST_F(Drawing, APressedButtonSinksWithoutMovingItsNode) {
  const Ref<Node> button = Show("{size: 300, Image: {}, Button: {}}");
  const float resting = Brightness();
  Press({});
  Step(10);
  // The edge pixel at 149 turns black because the button is drawn smaller, while its bounds,
  // checked below, stay at 300 by 300.
  EXPECT_LT(Brightness(), resting * 0.95f);
  EXPECT_THAT(At(149, 0), Looks(kBlack));
  EXPECT_EQ(button->WorldBounds().size(), Vec2(300, 300));
}

TEST_F(Drawing, ParticlesComeAndGoWithoutUsingTheGamesLuck) {
  // A copy of the game's random source as it stands before any particle exists. If the particles
  // drew from that source, the two numbers compared at the end would come from different places in
  // the sequence.
  RandomSource untouched = Random();
  const Ref<Particles> snow =
      Show("{size: 200, Particles: {rate: 20, life: 2, velocity: [0, -10]}}")->Get<Particles>();
  // Checked before any step, so the particles must start as if they had long been running: 20 a
  // second for 2 seconds gives 40.
  EXPECT_NEAR(snow->count(), 40, 2);
  Step(200);
  EXPECT_NEAR(snow->count(), 40, 2);
  EXPECT_GT(Brightness(), 1000);
  snow->rate = 0;
  // With no new ones coming, the steps need only outlast the life of 2 seconds: 120 at sixty a
  // second, and one more.
  Step(121);
  EXPECT_EQ(Brightness(), 0);
  EXPECT_EQ(Random().Integer(0, 1 << 30), untouched.Integer(0, 1 << 30));
}

}  // namespace
}  // namespace sixkeys
