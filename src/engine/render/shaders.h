// The shaders' source. Each kind of batch gets a program with only what it needs, because without a graphics
// card every instruction is paid for at every pixel.
#pragma once

#include <string>

#include "engine/render/draw_list.h"

namespace sixkeys {

// Masks nested deeper than this clip to their bounding boxes only.
inline constexpr size_t kMostStencils = 8;
// Texture units: the batch's picture, its effect's, then one for each stencil.
inline constexpr int kPictureUnit = 0, kEffectUnit = 1, kFirstStencilUnit = 2;

// A short text that is equal for batches which can share a program.
std::string ProgramKind(bool textured, Shader shader, std::span<const Stencil> stencils);
std::string VertexShader();
std::string FragmentShader(const std::string& kind);

// The contents of the uniform arrays `effect` and `stencils`, four numbers an element.
void AppendUniforms(const Effect& effect, std::vector<float>& out);
void AppendUniforms(const Stencil& stencil, std::vector<float>& out);

}  // namespace sixkeys
