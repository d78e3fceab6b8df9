// Puts the world's canvases into a window.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/base/geometry.h"

namespace sixkeys {

// Where the logical screen lies in a drawable of that many pixels: centred, as large as fits.
Rect Letterbox(Vec2 drawable_size);

// Needs a current OpenGL ES 3 context for all its life; the window needs no depth, stencil or alpha bits.
// While one exists, captures are drawn with it. Throws std::runtime_error when the context is of no use.
class Renderer {
 public:
  explicit Renderer(Vec2 drawable_size);
  ~Renderer();

  // Draws the scene letterboxed and moved by `shake` screen units. False, with nothing drawn and so nothing
  // to swap, when the frame would equal the last one, or is `waiting` for its pictures.
  bool DrawFrame(Vec2 drawable_size, Vec2 shake = {});
  bool waiting() const;
  // The window has lost its picture: the next frame is drawn whatever it holds.
  void Invalidate();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

struct RenderStats {
  long frames_drawn = 0;  // Into the window, and for captures.
  size_t texture_bytes = 0;
};
// Needs no renderer.
RenderStats CurrentRenderStats();

}  // namespace sixkeys
