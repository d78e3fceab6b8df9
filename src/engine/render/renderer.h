// Puts the world's canvases into a window.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/geometry.h"

namespace sixkeys {

// Where the logical screen lies in a drawable of that many pixels: centred, as large as fits.
Rect Letterbox(Vec2 drawable_size);
// What a picture at `picture` leaves of a drawable of that many pixels: up to four rectangles, apart.
std::vector<Rect> Margins(Vec2 drawable_size, Rect picture);

// How a thread of the renderer's own reaches the window. The window needs no depth, stencil or alpha bits.
struct RenderSurface {
  // Makes the window's OpenGL ES 3 context current on the calling thread, or none.
  std::function<void(bool current)> make_current;
  std::function<void()> present;
  // Shown as soon as the context can draw, so that the window is not black while the first frame is made.
  std::optional<Color> ground;
  // Beside the screen, where the window's shape is not the screen's.
  Color margin = Color::Hex(0);
};

// Draws on a thread of its own, which the context must be free to be made current on, while the game goes on.
// While one exists, captures are drawn with it. Throws std::runtime_error when the context is of no use.
class Renderer {
 public:
  Renderer(Vec2 drawable_size, const RenderSurface& surface);
  ~Renderer();

  // Has the scene drawn letterboxed and moved by `shake` screen units, and shown. False, with nothing sent,
  // when the frame would equal the last one, or holds back for its pictures.
  bool DrawFrame(Vec2 drawable_size, Vec2 shake = {});
  // Whether the frame last sent is yet to show.
  bool waiting() const;
  // Whether the last frame would have equalled the last one sent, which may be still on its way to the
  // screen, and had nothing to hand over.
  bool still() const;
  // How many frames DrawFrame has sent, and which of them, counted so, is the latest on the screen. One sent
  // while the drawing thread was still at work may be left out for the next, and never show.
  long frames_sent() const;
  long frame_shown() const;
  // The window has lost its picture: the next frame is drawn whatever it holds.
  void Invalidate();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

struct RenderStats {
  long frames_drawn = 0;  // Into the window, and for captures.
  size_t texture_bytes = 0;
  int captures_being_read = 0;
};
// Needs no renderer.
RenderStats CurrentRenderStats();

}  // namespace sixkeys
