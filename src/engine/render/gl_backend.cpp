#include "engine/render/gl_backend.h"

#include "engine/render/shaders.h"

namespace sixkeys {
namespace {

GLint Whole(float value) { return static_cast<GLint>(std::lround(value)); }
const void* BufferOffset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

void Attach(GLuint program, GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  std::array<char, 1024> log{};
  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
  if (!compiled) throw std::runtime_error(fmt::format("OpenGL ES 3 refused a shader: {}", log.data()));
  glAttachShader(program, shader);
  glDeleteShader(shader);
}

void SetFilters(size_t levels) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels) - 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels > 1 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Both fill the bound texture. A sheet of glyphs is sent only what it has gained.
void SendPatches(const TextureChange& sheet, bool fresh) {
  if (fresh) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Whole(sheet.sheet_size.x), Whole(sheet.sheet_size.y), 0, GL_RED,
                 GL_UNSIGNED_BYTE, nullptr);
    for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
      glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    SetFilters(1);
  }
  for (const GlyphPatch& patch : sheet.patches)
    glTexSubImage2D(GL_TEXTURE_2D, 0, patch.x, patch.y, patch.width, patch.height, GL_RED, GL_UNSIGNED_BYTE,
                    patch.coverage.data());
}

// Gives the size of the largest level sent, and how many were.
std::pair<Vec2, GLint> SendLevels(const Mipmaps& levels) {
  GLint largest = 0, level = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  const auto fits = [&](const Bitmap& bitmap) { return std::max(bitmap.width, bitmap.height) <= largest; };
  SetFilters(std::max<size_t>(1, std::ranges::count_if(levels, fits)));
  Vec2 size;
  for (const Bitmap& bitmap : levels) {
    if (!fits(bitmap)) continue;
    if (level == 0) size = Vec2(bitmap.width, bitmap.height);
    glTexImage2D(GL_TEXTURE_2D, level++, GL_RGBA8, bitmap.width, bitmap.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bitmap.pixels.data());
  }
  return {size, level};
}

// The most texels of a texture of that size that one pixel of the batch spans, along either of the pixel
// grid's axes, at any of its quads.
float MostTexelsPerPixel(const DrawList& list, const Batch& batch, Vec2 texture_size) {
  float most = 0;
  for (int quad = batch.first_quad; quad < batch.first_quad + batch.quad_count; ++quad) {
    const Vertex* corner = &list.vertices[size_t{4} * quad];
    const Vec2 across = corner[1].position - corner[0].position, up = corner[3].position - corner[0].position;
    const Vec2 uv_across = (corner[1].uv - corner[0].uv) * texture_size,
               uv_up = (corner[3].uv - corner[0].uv) * texture_size;
    const float area = across.x * up.y - across.y * up.x;
    if (!(std::abs(area) > 1e-6f)) continue;
    // The texels that one pixel's step along x, and along y, goes over.
    const Vec2 along_x = (uv_across * up.y - uv_up * across.y) / area,
               along_y = (uv_up * across.x - uv_across * up.x) / area;
    most = std::max({most, along_x.Length(), along_y.Length()});
  }
  return most;
}

void Aim(GLuint framebuffer, Vec2 origin, Vec2 size) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(Whole(origin.x), Whole(origin.y), Whole(size.x), Whole(size.y));
}

void ClearToBlack(float alpha) {
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, alpha);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
}

void FlipRows(Bitmap& bitmap) {
  const auto row = [&](int y) { return bitmap.pixels.begin() + ptrdiff_t{4} * bitmap.width * y; };
  for (int y = 0; y < bitmap.height / 2; ++y)
    std::swap_ranges(row(y), row(y + 1), row(bitmap.height - 1 - y));
}

}  // namespace

// A texture to draw into.
class GlBackend::Target {
 public:
  explicit Target(Vec2 size) : size(size) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, Whole(size.x), Whole(size.y));
    SetFilters(1);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  }
  Target(const Target&) = delete;
  ~Target() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
  }

  const Vec2 size;
  GLuint texture = 0, framebuffer = 0;
};

GlBackend::GlBackend() {
  GLint version = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &version);
  if (version < 3) throw std::runtime_error("OpenGL ES 3 is not available");
  glGenVertexArrays(1, &vertex_array_);
  glBindVertexArray(vertex_array_);
  glGenBuffers(1, &vertex_buffer_);
  glGenBuffers(1, &index_buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
  glVertexAttribPointer(0, 2, GL_FLOAT, false, sizeof(Vertex), BufferOffset(offsetof(Vertex, position)));
  glVertexAttribPointer(1, 2, GL_FLOAT, false, sizeof(Vertex), BufferOffset(offsetof(Vertex, uv)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, true, sizeof(Vertex), BufferOffset(offsetof(Vertex, color)));
  for (const GLuint attribute : {0, 1, 2}) glEnableVertexAttribArray(attribute);
  glGenSamplers(1, &tiling_sampler_);
  glSamplerParameteri(tiling_sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glGenSamplers(1, &largest_level_sampler_);
  glSamplerParameteri(largest_level_sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(largest_level_sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(largest_level_sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glDisable(GL_DITHER);
  ProgramOfKind(ProgramKind(true, Shader::Plain, {}));
}

GlBackend::~GlBackend() {
  for (const auto& [key, texture] : textures_) glDeleteTextures(1, &texture.name);
  for (const auto& [kind, program] : programs_) glDeleteProgram(program.name);
  glDeleteSamplers(1, &tiling_sampler_);
  glDeleteSamplers(1, &largest_level_sampler_);
  glDeleteBuffers(1, &vertex_buffer_);
  glDeleteBuffers(1, &index_buffer_);
  glDeleteVertexArrays(1, &vertex_array_);
}

Bitmap GlBackend::Read(const DrawList& list, Rect area) {
  // In bands, which spares a second copy of the whole picture. The picture is made after the first band,
  // whose textures have then taken in, and freed, the pixels that were decoded for them.
  constexpr int kBandRows = 512;
  const int width = Whole(area.size().x), height = Whole(area.size().y);
  const Target band(Vec2(width, std::min(height, kBandRows)));
  Bitmap bitmap;
  for (int row = 0; row < height; row += kBandRows) {
    Draw(list, band.framebuffer, -area.min - Vec2(0, row));
    if (bitmap.empty()) bitmap = Bitmap(width, height);
    glReadPixels(0, 0, width, std::min(height - row, kBandRows), GL_RGBA, GL_UNSIGNED_BYTE,
                 &bitmap.pixels[size_t{4} * width * row]);
  }
  FlipRows(bitmap);
  return bitmap;
}

void GlBackend::Apply(TextureChanges& changes) {
  for (TextureChange& change : changes) {
    if (change.freed) {
      if (const auto found = textures_.find(change.picture); found != textures_.end()) {
        glDeleteTextures(1, &found->second.name);
        textures_.erase(found);
      }
      turnover_ = true;
      continue;
    }
    const auto [found, fresh] = textures_.try_emplace(change.picture);
    Texture& texture = found->second;
    if (fresh) glGenTextures(1, &texture.name);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    if (change.decoding) change.levels = FinishDecoding(*change.decoding);
    const bool sheet = change.sheet_size.x > 0;
    if (sheet) {
      SendPatches(change, fresh);
      texture.size = change.sheet_size;
    } else {
      const auto [size, levels] = SendLevels(change.levels);
      texture.size = size;
      texture.levels = levels > 1;
    }
    // Glyph sheets are neither large nor made often.
    turnover_ |= !sheet;
    // The pixels are freed as soon as the driver has its copy.
    change = {};
  }
  changes.clear();
}

void GlBackend::Fill(Color colour) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(colour.r, colour.g, colour.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
}

void GlBackend::Fill(Color colour, std::span<const Rect> areas) {
  if (areas.empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glEnable(GL_SCISSOR_TEST);
  glClearColor(colour.r, colour.g, colour.b, 1);
  for (const Rect& area : areas) {
    glScissor(Whole(area.min.x), Whole(area.min.y), Whole(area.size().x), Whole(area.size().y));
    glClear(GL_COLOR_BUFFER_BIT);
  }
}

void GlBackend::Draw(const DrawList& list, GLuint framebuffer, Vec2 origin) {
  into_window_ = framebuffer == 0;
  SendVertices(list);
  if (std::ranges::none_of(list.batches, &Batch::to_layer)) {
    layer_.reset();
  } else if (!layer_ || layer_->size != list.size) {
    layer_ = std::make_unique<Target>(list.size);
  }
  Aim(framebuffer, origin, list.size);
  ClearToBlack(1);
  bool in_layer = false;
  for (const Batch& batch : list.batches) {
    if (std::exchange(in_layer, batch.to_layer) != batch.to_layer) {
      Aim(in_layer ? layer_->framebuffer : framebuffer, in_layer ? Vec2() : origin, list.size);
      if (in_layer) ClearToBlack(0);
    }
    DrawBatch(list, batch, in_layer ? Vec2() : origin, &batch == list.batches.data());
  }
}

void GlBackend::DrawBatch(const DrawList& list, const Batch& batch, Vec2 origin, bool first) {
  UseProgram(list, batch);
  // Blended on black, a premultiplied picture gives its own colours, and leaves the black's alpha as it was.
  // So a backdrop with a few clear pixels, such as a sky's, is written as it is, with the alpha kept, and
  // costs what an opaque one does. Only a plain picture's single quad in the window's frame, whose ways of
  // drawing the driver has mostly compiled already.
  const bool on_black = first && into_window_ && !batch.opaque && !batch.to_layer && batch.quad_count == 1 &&
                        batch.effect < 0 && batch.stencil_count == 0;
  batch.opaque || on_black ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
  if (on_black) glColorMask(true, true, true, false);
  const Vec2 corner = origin + batch.clip.min, size = batch.clip.size();
  glScissor(Whole(corner.x), Whole(corner.y), Whole(size.x), Whole(size.y));
  glDrawElements(GL_TRIANGLES, batch.quad_count * 6, GL_UNSIGNED_INT,
                 BufferOffset(sizeof(GLuint) * 6 * batch.first_quad));
  if (on_black) glColorMask(true, true, true, true);
}

void GlBackend::UseProgram(const DrawList& list, const Batch& batch) {
  const Effect* effect = batch.effect < 0 ? nullptr : &list.effects[batch.effect];
  const auto stencils = list.StencilsOf(batch).last(std::min<size_t>(batch.stencil_count, kMostStencils));
  Program& program =
      ProgramOfKind(ProgramKind(batch.picture, effect ? effect->shader : Shader::Plain, stencils));
  glUseProgram(program.name);
  glUniform2f(program.target_size, list.size.x, list.size.y);
  Bind(kPictureUnit, batch.picture, batch.tiled, ReadsLargestLevel(list, batch));
  const auto send = [this](GLint location) {
    if (!uniforms_.empty())
      glUniform4fv(location, static_cast<GLsizei>(uniforms_.size() / 4), uniforms_.data());
    uniforms_.clear();
  };
  if (effect) {
    AppendUniforms(*effect, uniforms_);
    send(program.effect);
    program.greyed = effect->grey != 0;
    Bind(kEffectUnit, effect->picture);
    if (effect->shader == Shader::Ripple) {
      glActiveTexture(GL_TEXTURE0 + kEffectUnit);
      glBindTexture(GL_TEXTURE_2D, layer_->texture);
    }
  } else if (program.greyed) {
    uniforms_.assign(16, 0);
    send(program.effect);
    program.greyed = false;
  }
  for (int unit = kFirstStencilUnit; const Stencil& stencil : stencils) {
    AppendUniforms(stencil, uniforms_);
    Bind(unit++, stencil.patch.picture, stencil.patch.tiled);
  }
  send(program.stencils);
}

GlBackend::Program& GlBackend::ProgramOfKind(const std::string& kind) {
  if (const auto found = programs_.find(kind); found != programs_.end()) return found->second;
  turnover_ = true;
  const GLuint name = glCreateProgram();
  Attach(name, GL_VERTEX_SHADER, VertexShader());
  Attach(name, GL_FRAGMENT_SHADER, FragmentShader(kind));
  glLinkProgram(name);
  GLint linked = 0;
  glGetProgramiv(name, GL_LINK_STATUS, &linked);
  if (!linked) throw std::runtime_error("OpenGL ES 3 cannot link the shaders");
  glUseProgram(name);
  const auto uniform = [&](const std::string& variable) {
    return glGetUniformLocation(name, variable.c_str());
  };
  glUniform1i(uniform("effect_picture"), kEffectUnit);
  for (int i = 0; i < kMostStencils; ++i)
    glUniform1i(uniform(fmt::format("stencil_pictures[{}]", i)), kFirstStencilUnit + i);
  return programs_[kind] = {name, uniform("target_size"), uniform("effect"), uniform("stencils")};
}

void GlBackend::SendVertices(const DrawList& list) {
  glBufferData(GL_ARRAY_BUFFER, std::span(list.vertices).size_bytes(), list.vertices.data(), GL_STREAM_DRAW);
  if (list.vertices.size() / 4 <= indexed_quads_) return;
  indexed_quads_ = list.vertices.size() / 2;
  std::vector<GLuint> indices;
  for (GLuint first = 0; first < indexed_quads_ * 4; first += 4)
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STATIC_DRAW);
}

bool GlBackend::ReadsLargestLevel(const DrawList& list, const Batch& batch) const {
  // The shader leans to the sharper level by 0.45, and the nearest is read: below 2^0.95 texels a pixel, the
  // largest. Software GL then spares itself the choice, which costs it as much as a third of a pixel's time.
  constexpr float kMostTexels = 1.5f;
  // Each way of sampling is a shader of its own to the driver, which keeps them all: so only the plain
  // pictures of the window's frames, which make most of its pixels, are read so.
  if (!into_window_ || !batch.picture || batch.tiled || batch.to_layer || batch.effect >= 0 ||
      batch.stencil_count > 0)
    return false;
  const auto found = textures_.find(batch.picture);
  return found != textures_.end() && found->second.levels &&
         MostTexelsPerPixel(list, batch, found->second.size) <= kMostTexels;
}

void GlBackend::Bind(int unit, const PictureSource* source, bool tiled, bool largest_level) {
  if (!source) return;
  glActiveTexture(GL_TEXTURE0 + unit);
  // One that was never given a texture draws as none.
  const auto found = textures_.find(source);
  glBindTexture(GL_TEXTURE_2D, found == textures_.end() ? 0 : found->second.name);
  glBindSampler(unit, tiled ? tiling_sampler_ : largest_level ? largest_level_sampler_ : 0);
}

}  // namespace sixkeys
