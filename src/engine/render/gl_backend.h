// Draws lists with OpenGL ES 3. The context must be current on the calling thread for all its life, and only
// one exists at a time.
#pragma once

#include <GLES3/gl3.h>

#include <span>
#include <unordered_map>

#include "engine/render/draw_list.h"

namespace sixkeys {

// What a picture's texture gains or loses, in the order given.
struct TextureChange {
  const PictureSource* picture = nullptr;
  bool freed = false;
  Mipmaps levels;
  std::shared_ptr<Decoding> decoding;  // Of levels still on their way, which are then waited for.
  // A glyph sheet is sent only what it has gained, and made clear the first time.
  std::vector<GlyphPatch> patches;
  Vec2 sheet_size;
};
using TextureChanges = std::vector<TextureChange>;

// Keeps no picture: what it has, and whether it is a picture's latest, is the caller's to know.
class GlBackend {
 public:
  // Throws std::runtime_error when the context is of no use.
  GlBackend();
  GlBackend(const GlBackend&) = delete;
  ~GlBackend();

  // Empties the list.
  void Apply(TextureChanges& changes);
  // Into the window, on black, with the list's lower left corner at `origin`.
  void Draw(const DrawList& list, Vec2 origin) { Draw(list, 0, origin); }
  // Draws aside, and reads a rectangle of whole pixels.
  Bitmap Read(const DrawList& list, Rect area);
  // The whole window in one colour, as it stands before its first frame.
  void Fill(Color colour);
  // These rectangles of the window's pixels, from its lower left corner.
  void Fill(Color colour, std::span<const Rect> areas);

  // Whether pictures' textures or shader programs have been made or freed since the last call. The driver
  // then leaves much memory free in the allocator, which is worth handing back to the system.
  bool TakeTurnover() { return std::exchange(turnover_, false); }

 private:
  class Target;
  struct Program {
    GLuint name;
    GLint target_size, effect, stencils;
    bool greyed = false;  // Its effect's values, which a plain batch reads, are not all nought.
  };
  struct Texture {
    GLuint name = 0;
    Vec2 size;            // Of its largest level.
    bool levels = false;  // Whether it has smaller ones.
  };

  void Draw(const DrawList& list, GLuint framebuffer, Vec2 origin);
  // `first` on the black that the target is cleared to.
  void DrawBatch(const DrawList& list, const Batch& batch, Vec2 origin, bool first);
  void UseProgram(const DrawList& list, const Batch& batch);
  Program& ProgramOfKind(const std::string& kind);
  void SendVertices(const DrawList& list);
  // Whether the batch's picture shows no smaller than its texture's largest level would be read anyway.
  bool ReadsLargestLevel(const DrawList& list, const Batch& batch) const;
  void Bind(int unit, const PictureSource* source, bool tiled = false, bool largest_level = false);

  std::unordered_map<const PictureSource*, Texture> textures_;
  std::unordered_map<std::string, Program> programs_;
  std::unique_ptr<Target> layer_;
  std::vector<float> uniforms_;
  GLuint vertex_array_ = 0, vertex_buffer_ = 0, index_buffer_ = 0, tiling_sampler_ = 0,
         largest_level_sampler_ = 0;
  size_t indexed_quads_ = 0;
  bool turnover_ = false;
  bool into_window_ = false;  // Whether the list being drawn is the window's frame.
};

}  // namespace sixkeys
