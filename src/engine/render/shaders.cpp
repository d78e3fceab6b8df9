/*
 * Writes the GLSL ES sources of the fragment and vertex programs, and the uniform values that they
 * read. ProgramKind boils a draw's needs down to a short string, and FragmentShader builds the
 * source from that string alone, so draws of equal kind can share a program. The numbers that
 * differ between such draws go through the two AppendUniforms, as plain floats whose order must
 * match the vec4 elements that the GLSL indexes. A change to a trait, a letter or that order has
 * to be made on both sides.
 */
#include "engine/render/shaders.h"

namespace sixkeys {
namespace {

// A stencil's traits; as an offset from 'a' they are its letter in a program's kind.
enum Trait { kPictured = 1, kSector = 2, kRim = 4 };

// Positions come in pixels: in a target 200 wide, x = 50 becomes -0.5. They are also passed on as
// `pixel`, from which the fragment program finds its place in a node or stencil. The tint is flat,
// so it is taken from one corner and not blended between them.
constexpr const char* kVertex = R"(#version 300 es
uniform vec2 target_size;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 corner_uv;
layout(location = 2) in vec4 corner_color;
out vec2 pixel, uv;
flat out vec4 tint;
void main() {
  pixel = position;
  uv = corner_uv;
  tint = corner_color;
  gl_Position = vec4(position / target_size * 2.0 - 1.0, 0.0, 1.0);
})";

// Needs TEXTURED and STENCILS defined before it. Distances are in the stencil's units and negative
// inside; Inside turns them into pixels, so an edge fades over one pixel: 0.5 on the edge itself,
// 1 from half a pixel within. Sector takes the overlap of two half-planes up to half a turn, and
// their union beyond it. Slice adds up how far x has got along each of three stretches, each at
// its own rate.
constexpr const char* kCommon = R"(
precision highp float;
uniform sampler2D picture, effect_picture, stencil_pictures[STENCILS];
uniform vec4 effect[4], stencils[STENCILS * 8];
in vec2 pixel, uv;
flat in vec4 tint;
out vec4 result;

// The nearest level alone is read, so lean to the sharper one.
const float kSharper = -0.45;

vec2 Place(vec4 axes, vec2 origin) { return axes.xy * pixel.x + axes.zw * pixel.y + origin; }
vec4 Greyed(vec4 color) {
  return vec4(mix(color.rgb, vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114))), effect[1].z), color.a);
}
vec4 Paint(vec2 at) { return Greyed(TEXTURED ? texture(picture, at, kSharper) * tint : tint); }

// A stencil is eight elements from s on; see AppendUniforms.
float Inside(int s, float distance) { return clamp(0.5 - distance * stencils[s + 1].z, 0.0, 1.0); }
float BoxDistance(int s, vec2 p) {
  vec2 corner = abs(p) - stencils[s + 2].xy + stencils[s + 1].w;
  return length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - stencils[s + 1].w;
}
float Sector(int s, vec2 p) {
  vec4 edges = stencils[s + 3];
  float from = -p.x * edges.z, to = dot(p, edges.xy);
  return Inside(s, edges.w > 0.5 ? min(from, to) : max(from, to));
}
float Slice(float x, vec4 at, vec4 to) {
  return to.x + dot(clamp(vec3(x) - at.xyz, vec3(0.0), at.yzw - at.xyz), to.yzw);
}
float Pictured(int s, sampler2D shape, vec2 p) {
  vec2 at = vec2(Slice(p.x, stencils[s + 4], stencils[s + 5]), Slice(p.y, stencils[s + 6], stencils[s + 7]));
  return texture(shape, at, kSharper).a * Inside(s, BoxDistance(s, p));
}
float BoxRim(int s, vec2 p) {
  float distance = BoxDistance(s, p);
  return Inside(s, distance - stencils[s + 2].z) * Inside(s, -distance - 1.0 / stencils[s + 1].z);
}
float PicturedRim(int s, sampler2D shape, vec2 p) {
  float near = 0.0;
  for (int i = 0; i < 12; ++i) {
    float angle = float(i) * 0.5236;
    near = max(near, Pictured(s, shape, p + vec2(cos(angle), sin(angle)) * stencils[s + 2].z));
  }
  return smoothstep(0.25, 0.85, near) * (1.0 - smoothstep(0.9, 1.0, Pictured(s, shape, p)));
}
)";

// Each defines Shaded(), given the place in the node's rectangle and the values that the painter chose.
const char* EffectSource(Shader shader) {
  switch (shader) {
    // At a.x = 0 `left` is 1 everywhere and the picture is whole; at 1 it is 0, as the grain stays
    // below 1. In between, colour pales first and fades only once `left` is under a third: at 0.5
    // it is three quarters pale but still at full strength.
    case Shader::Dissolve:
      return R"(
float Hash(vec2 cell) {
  vec2 p = fract(cell * vec2(0.3183, 0.3679) + 0.137) * 23.0;
  return fract(p.x * p.y * (p.x + p.y));
}
float Noise(vec2 p) {
  vec2 cell = floor(p), t = smoothstep(0.0, 1.0, p - cell);
  return mix(mix(Hash(cell), Hash(cell + vec2(1, 0)), t.x), mix(Hash(cell + vec2(0, 1)), Hash(cell + 1.0), t.x), t.y);
}
vec4 Shaded(vec2 unit, vec4 a, vec4 b) {
  vec2 p = unit * a.zw;
  float grain = Noise(p / 110.0) * 0.7 + Noise(p / 31.0) * 0.3;
  float left = clamp((grain - a.x * 1.12 + 0.12) / 0.12, 0.0, 1.0);
  vec4 color = Paint(uv);
  return vec4(mix(vec3(1.0, 0.95, 0.85) * color.a, color.rgb, left * left), color.a) * min(left * 3.0, 1.0);
})";
    case Shader::Wave:
      return R"(
vec4 Shaded(vec2 unit, vec4 a, vec4 b) {
  vec2 p = unit * a.zw;
  return Paint(uv + vec2(sin(p.y / 34.0 + a.y), cos(p.x / 47.0 + a.y)) * a.x * 4.0);
})";
    // The factor 1 + a.y lets the soft edge clear the far side at a.x = 1. With a.y = 0.2 and a.x
    // = 0.5, places up to 0.4 along are whole and those from 0.6 on are hidden. The width a.y must
    // not be 0, being divided by.
    case Shader::Reveal:
      return R"(
vec4 Shaded(vec2 unit, vec4 a, vec4 b) {
  float along = mix(1.0 - unit.y, unit.x, a.z);
  return Paint(uv) * clamp((a.x * (1.0 + a.y) - along) / a.y, 0.0, 1.0);
})";
    case Shader::Scratch:
      return R"(
vec4 Shaded(vec2 unit, vec4 a, vec4 b) {
  return Paint(uv) * (1.0 - texture(effect_picture, vec2(unit.x, 1.0 - unit.y)).a);
})";
    // Reads the effect picture without Paint, so tint and grey have no part in it. The ring lies
    // at distance a.z and dies out a.w to either side; the floor of 1e-4 keeps the centre from
    // dividing by zero.
    case Shader::Ripple:
      return R"(
vec4 Shaded(vec2 unit, vec4 a, vec4 b) {
  vec2 away = (unit - a.xy) * vec2(b.w, 1.0);
  float distance = max(length(away), 1e-4);
  float height = sin(distance * b.x + b.y) * b.z * max(0.0, 1.0 - abs(distance - a.z) / max(a.w, 1e-4));
  vec4 color = texture(effect_picture, unit + away / distance / vec2(b.w, 1.0) * height * 0.008);
  return vec4(color.rgb * (1.0 + height * 0.04), color.a);
})";
    default:
      return "vec4 Shaded(vec2 unit, vec4 a, vec4 b) { return Paint(uv); }";
  }
}

std::string StencilSource(int index, int traits) {
  const char* cover = traits & kPictured
                          ? (traits & kRim ? "PicturedRim(s, shape, p)" : "Pictured(s, shape, p)")
                          : (traits & kRim ? "BoxRim(s, p)" : "Inside(s, BoxDistance(s, p))");
  // The sampler's index is written out as a literal, because GLSL ES 3.00 takes only constant
  // indices into sampler arrays. Index 1 with traits 3 gives s = 8 and the cover Pictured times
  // Sector. The braces let each stencil declare s and p anew.
  return fmt::format(
      "#define shape stencil_pictures[{}]\n"
      "{{ const int s = {}; vec2 p = Place(stencils[s], stencils[s + 1].xy); result *= {}{}; }}\n"
      "#undef shape\n",
      index, index * 8, cover, traits & kSector ? " * Sector(s, p)" : "");
}

// The slices' places from `centre`, then the first uv and how fast it changes along each stretch.
void AppendSlices(const Slices& slices, float centre, std::vector<float>& out) {
  for (const float at : slices.at) out.push_back(at - centre);
  out.push_back(slices.uv[0]);
  for (int i = 0; i < 3; ++i) {
    const float length = slices.at[i + 1] - slices.at[i];
    // Places 0, 10, 90, 100 with uvs 0, 0.25, 0.75, 1 give rates of 0.025, 0.00625 and 0.025. An
    // empty stretch gets 0 in place of a division by zero.
    out.push_back(length > 0 ? (slices.uv[i + 1] - slices.uv[i]) / length : 0);
  }
}

void AppendTransform(const Transform& transform, std::vector<float>& out) {
  for (const Vec2 part : {transform.x_axis, transform.y_axis, transform.origin})
    out.insert(out.end(), {part.x, part.y});
}

}  // namespace

std::string ProgramKind(bool textured, Shader shader, std::span<const Stencil> stencils) {
  std::string kind{textured ? 't' : '-', static_cast<char>('0' + static_cast<int>(shader))};
  // A full sweep of 1 needs no sector test. A textured draw with shader number 2 and one rimmed,
  // pictureless, unswept stencil has the kind "t2e".
  for (const Stencil& stencil : stencils)
    kind += static_cast<char>('a' + (stencil.patch.picture ? kPictured : 0) +
                              (stencil.patch.sweep != 1 ? kSector : 0) + (stencil.rim > 0 ? kRim : 0));
  return kind;
}

std::string VertexShader() { return kVertex; }

std::string FragmentShader(const std::string& kind) {
  const int stencil_count = static_cast<int>(kind.size()) - 2;
  // A GLSL array cannot have length 0, so room for one stencil is declared even when there is
  // none. The bool is formatted as true or false, which GLSL reads as it stands.
  std::string source =
      fmt::format("#version 300 es\n#define TEXTURED {}\n#define STENCILS {}\n{}{}\n", kind[0] == 't',
                  std::max(stencil_count, 1), kCommon, EffectSource(static_cast<Shader>(kind[1] - '0')));
  source += "void main() {\nresult = Shaded(Place(effect[0], effect[1].xy), effect[2], effect[3]);\n";
  for (int i = 0; i < stencil_count; ++i) source += StencilSource(i, kind[2 + i] - 'a');
  return source + "}";
}

void AppendUniforms(const Effect& effect, std::vector<float>& out) {
  AppendTransform(effect.to_unit_square, out);
  // Grey lands in effect[1].z, and the 0 fills that element up, so that the values start at
  // effect[2].
  out.insert(out.end(), {effect.grey, 0});
  out.insert(out.end(), effect.values.begin(), effect.values.end());
}

void AppendUniforms(const Stencil& stencil, std::vector<float>& out) {
  const Patch& patch = stencil.patch;
  const Vec2 centre = patch.box.centre(), half = patch.box.size() / 2;
  // The determinant is a pixel's area in the stencil's units: at half a unit per pixel it is 0.25,
  // which makes 2 pixels per unit.
  const float pixels_per_unit = 1 / std::sqrt(std::abs(stencil.from_pixels.Determinant()));
  const float turn = std::abs(patch.sweep), angle = turn * 360 * kRadiansPerDegree,
              way = patch.sweep < 0 ? -1 : 1;
  // Puts the box's centre at the origin, which BoxDistance relies on when it folds the corners
  // together with abs. The slices below are measured from the same centre.
  AppendTransform(Transform{.origin = -centre} * stencil.from_pixels, out);
  out.insert(out.end(), {pixels_per_unit, patch.radius});
  out.insert(out.end(), {half.x, half.y, stencil.rim, 0});
  // The sweep starts at the upward axis and turns towards positive x, or the other way when
  // negative. For 0.25 this is 0, -1, 1, 0.25, which keeps the quarter where x and y are both
  // positive.
  out.insert(out.end(), {std::cos(angle) * way, -std::sin(angle), way, turn});
  AppendSlices(patch.x, centre.x, out);
  AppendSlices(patch.y, centre.y, out);
}

}  // namespace sixkeys
