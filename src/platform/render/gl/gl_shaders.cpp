/*
 * Holds the GLSL for meshes, particles and 2D quads and builds programs from it. Each program is
 * pasted together from a version line, #defines that pick a MODE and its variants, and shared
 * blocks. load() links the two 2D programs needed at once; mesh(), particle() and ui() link the
 * others on first request and keep them. A request passes through mayLink(), which spends an
 * allowance of links, and ends in afterLink(), which can hand the compiler's memory back. While
 * the allowance is used up, or after a failure, the caller receives a program whose id is 0.
 */
#include "platform/render/gl/gl_shaders.h"

#include <vector>

#include "platform/core/heap_pages.h"
#include "platform/core/log.h"

namespace platform {

namespace {

// Shared by the mesh and particle programs: colours are authored for display, so lighting works
// in display space; anything above 1 (emission glow, a strongly lit face) is rolled off softly
// and a channel that overflows spills into the others, so a hot red glows towards white
// instead of clipping flat.
const char* kToneMap = R"(
vec3 toneMap(vec3 c) {
  float peak = max(max(c.r, c.g), c.b);
  c += vec3(max(peak - 1.0, 0.0) * 0.15);
  // The roll-off, 1 - exp(-y), with exp(y) cut to its first five terms: a reciprocal instead
  // of an exponential per channel per pixel, within 0.012 of it (under a level of the 0.2 above 0.8).
  vec3 y = max(c - 0.8, 0.0) * 5.0;
  vec3 grow = 1.0 + y * (1.0 + y * (0.5 + y * (1.0 / 6.0 + y * (1.0 / 24.0))));
  return min(c, vec3(0.8)) + 0.2 * (1.0 - 1.0 / grow);
}
// range: where the fog starts, and 1 / the distance over which it thickens to full.
float fogAmount(vec3 world, vec3 cam, vec4 fog, vec2 range) {
  float d = distance(world, cam);
  return fog.a * clamp((d - range.x) * range.y, 0.0, 1.0);
}
)";

// What the mesh programs know of the frame and of the material, the same in both stages: a
// surface lit at its corners (MODE 5) works it all out in the vertex stage.
const char* kMeshUniforms = R"(
uniform vec4 u_color;
uniform vec3 u_emission;
uniform float u_gloss;
uniform sampler2D u_tex;
uniform vec3 u_sky;
uniform vec3 u_equator;
uniform vec3 u_ground;
uniform vec3 u_lightDir;    // towards the light
uniform vec3 u_lightColor;  // colour times intensity
uniform vec3 u_camPos;
uniform vec4 u_fogColor;    // a: 1 with fog, 0 without
uniform vec2 u_fogRange;    // start, 1 / (end - start)
uniform vec3 u_studioDir;   // a soft light above the viewer's left shoulder, for highlights
// The material's SurfaceLook:
uniform vec4 u_body;        // translucency, thickness, inner light, glow tint
uniform vec4 u_accent;      // sheen, highlight, rim, outline
uniform vec4 u_marks;       // stripes, stripe width, unused, haze
uniform vec4 u_vignette;    // colour, a: strength
uniform vec4 u_rimColor;
uniform vec4 u_outlineColor;  // a: the outline's width
uniform vec3 u_shade;
uniform vec3 u_scale;       // the body's size: marks fixed to it keep their size in world units
uniform vec2 u_toNdc;       // 2 / the target's size in pixels
)";

// The light of a lit solid and how a finished colour is treated, shared by the per-pixel and
// the per-corner programs so both draw the same surface.
const char* kLighting = R"(
vec3 ambientLight(vec3 n) {
  return n.y >= 0.0 ? mix(u_equator, u_sky, n.y) : mix(u_equator, u_ground, -n.y);
}
vec3 faceLight(vec3 n) {
  return ambientLight(n) + u_lightColor * clamp((dot(n, u_lightDir) + 0.3) / 1.3, 0.0, 1.0);
}

// x to the power e for a solid's soft highlights, as (1 - (1 - x) e / 16)^16: four products
// instead of a logarithm and an exponential, on every pixel of every wall. Within 0.015 of the
// power for e from 14 up, and the highlights it shapes are faint (under a sixth of full light).
float highlight(float x, float e) {
  float h = max(1.0 - (1.0 - x) * e * 0.0625, 0.0);
  h *= h;
  h *= h;
  h *= h;
  return h * h;
}

// x to the power e for a sharp highlight (e up to a few hundred, on a see-through body's near
// side), as (1 - (1 - x) e / 64)^64: six products instead of a logarithm and an exponential,
// within 0.006 of the power.
float sharpHighlight(float x, float e) {
  float h = max(1.0 - (1.0 - x) * e * 0.015625, 0.0);
  h *= h;
  h *= h;
  h *= h;
  h *= h;
  h *= h;
  return h * h;
}

// A solid's soft highlights, times the light's colour: the key light's reflection, not the half
// vector (it still sweeps across a flat face under perspective, so the cube's sides catch a soft
// highlight instead of lighting up all at once), and the studio light's.
float solidSpecular(vec3 n, vec3 v) {
  float rl = max(dot(reflect(-v, n), u_lightDir), 0.0);
  float s = highlight(rl, mix(6.0, 48.0, u_gloss)) * u_gloss * 0.18;
  return s + highlight(max(dot(n, normalize(u_studioDir + v)), 0.0), mix(16.0, 90.0, u_gloss)) * u_gloss * 0.35;
}

// The fog, with the look's haze on top of it.
vec3 fogged(vec3 c, vec3 world) {
  float fog = fogAmount(world, u_camPos, u_fogColor, u_fogRange) + u_marks.w * u_fogColor.a;
  return mix(c, u_fogColor.rgb, clamp(fog, 0.0, 1.0));
}

// And how the look treats the finished colour, fog and all: the shade, then the vignette's
// colour towards the picture's edges (ndc: the point's place in the picture, -1 to 1).
vec3 treat(vec3 c, vec2 ndc) {
  c *= u_shade;
#ifdef EDGE_TINT
  c = mix(c, u_vignette.rgb, u_vignette.a * smoothstep(0.15, 2.0, dot(ndc, ndc)));
#endif
  return c;
}
)";

// Runs after kMeshUniforms, kToneMap and kLighting, whose uniforms and functions it uses. MODE 5
// finishes the colour here, so it passes on v_color alone; the other modes hand over position,
// normal and uv for the fragment stage. There the divide by w gives the corner's place in the
// picture, and its floor of 1e-4 covers corners level with or behind the camera. u_uvRect is an
// offset and a size: with (0.5, 0, 0.5, 1), a u of 0.5 lands at 0.75.
const char* kMeshVs = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normalMat;
uniform mat4 u_viewProj;
uniform vec4 u_uvRect;
#if MODE == 5
out vec4 v_color;
#else
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_objPos;
#endif
#if MODE == 4
// A flat face has one normal, so its light from the sky and the key light is the same at every
// corner: worked out here once for the face seen from the front and once from behind.
out vec3 v_light;
out vec3 v_lightBehind;
#endif
void main() {
  vec4 w = u_model * vec4(a_position, 1.0);
  gl_Position = u_viewProj * w;
#if MODE == 5
  // The whole colour at this corner, blended across the triangle.
  vec3 n = normalize(u_normalMat * a_normal);
  vec3 v = normalize(u_camPos - w.xyz);
  if (dot(n, v) < -0.3) n = -n;  // seen clearly from behind, as the per-pixel programs turn it
  vec3 c = toneMap(u_color.rgb * faceLight(n) + u_lightColor * solidSpecular(n, v) + u_emission);
  c = treat(fogged(c, w.xyz), gl_Position.xy / max(gl_Position.w, 1e-4));
  v_color = vec4(c, u_color.a);
#else
  v_world = w.xyz;
  v_objPos = a_position;
  v_normal = u_normalMat * a_normal;
  v_uv = u_uvRect.xy + a_uv * u_uvRect.zw;
#endif
#if MODE == 4
  v_normal = normalize(v_normal);
  v_light = faceLight(v_normal);
  v_lightBehind = faceLight(-v_normal);
#endif
}
)";

// The mesh fragment shader is built once per look (MODE, a MeshLook): a software rasteriser runs
// every branch of a shader for every pixel, so the walls must not pay for a translucent body's highlights.
const char* kVersion = "#version 300 es\n";
// Indexed by MeshLook; each also built with TEXTURED, as sampling nothing still costs per pixel,
// and with MARKS and EDGE_TINT (mesh_variant).
const char* const kModes[kMeshLooks] = {"#define MODE 0\n", "#define MODE 1\n", "#define MODE 2\n", "#define MODE 3\n",
                                        "#define MODE 4\n", "#define MODE 5\n"};
// The shaders ask only whether this name is defined, not for its value, so a variant is switched
// off by leaving the line out rather than by defining it as 0.
const char* kTextured = "#define TEXTURED 1\n";
// Read by the fragment stage only, where it brings in the rim of solids, the stripes and the
// outline.
const char* kMarks = "#define MARKS 1\n";
// Unlike the two above, this has to reach both stages: treat() runs in the fragment shader for
// most looks but in the vertex shader for MODE 5.
const char* kEdgeTint = "#define EDGE_TINT 1\n";
// GLSL ES gives a fragment shader no default precision for floats, so this must stand before the
// first float declaration. The uniforms are declared in both stages and must agree in precision to
// link, which is why both get the same line.
const char* kHighp = "precision highp float;\n";

// The inputs repeat the outputs of kMeshVs under the same MODE tests. Change a name or type in
// both together, or the program no longer links.
const char* kMeshFsHead = R"(
#if MODE == 5
in vec4 v_color;
#else
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_objPos;
#endif
#if MODE == 4
in vec3 v_light;
in vec3 v_lightBehind;
#endif
out vec4 o_color;
)";

// MODE 1 keeps the pixels whose normal faces away and MODE 2 the rest, so drawing both covers a
// see-through body once. A normal with nv at -0.5 is turned round, one at -0.2 only loses its
// sign. An outline width of 0.1 on a smooth body becomes a threshold of sqrt(1 - 0.81), about
// 0.44, below which nv counts as outline. On a box the middle one of the three distances is used:
// 0, 0.05 and 0.3 give 0.05, the way to the nearest edge of that face.
const char* kMeshFsBody = R"(
#if MODE == 5
void main() {
  o_color = vec4(v_color.rgb * v_color.a, v_color.a);  // premultiplied
}
#else
// 1 on the outline, 0 away from it: along the silhouette of a smooth body (nv, the view's
// cosine, small there; the width a share of the radius), along the edges of a unit box's faces
// (the width in world units).
float outlineAt(float nv) {
  float w = u_outlineColor.a;
#if MODE == 4
  vec3 q = max(u_scale * (0.5 - abs(v_objPos)), vec3(0.0));  // how far in from each pair of faces
  float lo = min(q.x, min(q.y, q.z)), hi = max(q.x, max(q.y, q.z));
  float toEdge = q.x + q.y + q.z - lo - hi;  // the face's own axis is the nearest: skip it
  float aa = max(fwidth(toEdge), 1e-4);  // smoothstep of an empty range is undefined
  return 1.0 - smoothstep(w - aa, w + aa, toEdge);
#else
  float t = sqrt(max(1.0 - (1.0 - w) * (1.0 - w), 0.0));
  float aa = max(fwidth(nv), 1e-4);
  return 1.0 - smoothstep(t - aa, t + aa, nv);
#endif
}

// What the look draws on the lit surface (MARKS): bands fixed to the body and the outline (`line`).
vec3 dress(vec3 c, float line) {
  float s = (v_objPos.x * u_scale.x + v_objPos.y * u_scale.y) / max(u_marks.y, 1e-3);
  float fs = max(fwidth(s), 1e-4);
  float band = smoothstep(0.25 - fs, 0.25 + fs, abs(fract(s) - 0.5));
  c *= 1.0 - u_marks.x * band;
  return mix(c, u_outlineColor.rgb, line);
}

void main() {
  vec4 base = u_color;
#ifdef TEXTURED
  base *= texture(u_tex, v_uv);
#endif
  vec3 c;
  float a = base.a;
#if MODE == 3
  // Unlit and sprites: the colour as authored plus emission, rolled off at white.
  c = base.rgb + u_emission;
  float peak = max(max(c.r, c.g), c.b);
  c = min(c + vec3(max(peak - 1.0, 0.0) * 0.15), vec3(1.0));
#else
#if MODE == 4
  vec3 n = v_normal;  // one unit normal over the whole face
#else
  vec3 n = normalize(v_normal);
#endif
  vec3 v = normalize(u_camPos - v_world);
  float nv = dot(n, v);
  // A see-through shape is split by its normals, not by winding, into two programs: the far wall
  // first, then the near one, so a translucent body shows its own depth.
#if MODE == 1
  if (nv >= 0.0) discard;
#elif MODE == 2
  if (nv < 0.0) discard;
#endif
  // Only a surface clearly seen from behind turns its normal round (a quad's back, a translucent body's far
  // wall); at a silhouette the smoothed normal merely grazes away and must keep its light.
  bool behind = nv < -0.3;
  if (behind) n = -n;
  nv = abs(nv);
#if MODE == 1 || MODE == 2 || defined(MARKS)
  float edge = 1.0 - clamp(nv, 0.0, 1.0);
  float fres = edge * edge * edge;
  vec3 rim = mix(u_sky, u_rimColor.rgb, u_rimColor.a) * fres * u_accent.z;
#else
  vec3 rim = vec3(0.0);  // a lit solid's rim is one of its marks
#endif
#if MODE == 1 || MODE == 2
  float seen = 1.0 - u_body.x;  // how much of the near side covers what is behind it
  float nl = dot(n, u_lightDir);
  float wrap = clamp((nl + 0.6) / 1.6, 0.0, 1.0);
  // 1 in the middle of a face, 0 towards the edges and corners: the body is thicker there.
  float core = 1.0 - clamp((length(v_objPos) - 0.5) / 0.36, 0.0, 1.0);
  vec3 body = base.rgb * (ambientLight(n) * 0.55 + u_lightColor * wrap * 0.45 + u_body.z);
  body *= mix(1.0 - 0.65 * u_body.y, 1.0 + 0.35 * u_body.y, core);
  // A pale body takes the hue of its glow, so a white base still reads as coloured.
  float glowPeak = max(u_emission.r, max(u_emission.g, u_emission.b));
  vec3 hue = u_emission / max(glowPeak, 1e-3);
  body *= mix(vec3(1.0), hue, u_body.w * smoothstep(0.02, 0.2, glowPeak));
  vec3 glow = u_emission * (0.4 + 0.9 * core) * (1.0 - 0.5 * fres);
#if MODE == 1
  // The far wall seen through the near one: deeper in colour, no reflections of its own.
  c = toneMap(body * 0.8 + glow);
  a = base.a * seen * 0.64 * smoothstep(0.0, 0.3, nv);  // fades out where it peeks past the silhouette
#else
  vec3 r = reflect(-v, n);
  float rl = max(dot(r, u_lightDir), 0.0);
  float gloss = max(u_gloss, 0.3);
  float soft = highlight(rl, mix(6.0, 30.0, gloss)) * 0.3 * gloss;
  float sharp = sharpHighlight(rl, mix(60.0, 260.0, gloss)) * 1.2 * gloss;
  // A highlight that is always somewhere on the near side.
  float studio = sharpHighlight(max(dot(n, normalize(u_studioDir + v)), 0.0), mix(30.0, 120.0, gloss)) * u_accent.y * gloss;
  float sky = smoothstep(0.1, 0.9, r.y) * 0.12 * gloss;
  // Light pools under the top of each side: the body looks lit from within at its upper edge.
  float sheen = smoothstep(0.1, 0.5, v_objPos.y) * (1.0 - abs(n.y)) * u_accent.x;
  sharp += studio;
  sky += sheen;
  c = toneMap(body + glow + rim + u_lightColor * (soft + sharp) + vec3(sky));
  a = clamp(base.a * seen * (1.0 - 0.35 * fres) + (sharp + soft + fres * 0.3) * base.a, 0.0, 1.0);
#endif
#else
#if MODE == 4
  vec3 diffuse = base.rgb * (behind ? v_lightBehind : v_light);
#else
  vec3 diffuse = base.rgb * faceLight(n);
#endif
  c = toneMap(diffuse + u_lightColor * solidSpecular(n, v) + u_emission + rim);
#endif
#if defined(MARKS) && MODE != 1
  // (The far wall is seen through the near one's outline.)
  float line = u_accent.w * outlineAt(nv);
  c = dress(c, line);
#if MODE == 2
  a = max(a, line * base.a);  // a see-through body's outline still covers what is behind it
#endif
#endif
#endif
  c = fogged(c, v_world);
#if MODE != 3
  c = treat(c, gl_FragCoord.xy * u_toNdc - 1.0);
#endif
  o_color = vec4(c * a, a);  // premultiplied
}
#endif
)";

// Particles: camera-facing quads built on the CPU; a_uv runs -1..1 over the quad,
// a_local.x picks the look (0: a wet drop with a highlight, 1: a soft glow, 2: a paper strip
// whose turn a_local.y shades it).
const char* kParticleVs = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec2 a_local;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_world;
out float v_kind;
out float v_flip;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_world = a_position;
  v_kind = a_local.x;
  v_flip = a_local.y;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// Kept apart from the body so that kToneMap can go between them: GLSL needs fogAmount() declared
// before main() calls it. #version has to open the source, so nothing may be put before this
// piece.
const char* kParticleFsHead = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_world;
in float v_kind;
in float v_flip;
uniform vec3 u_camPos;
uniform vec4 u_fogColor;
uniform vec2 u_fogRange;
uniform int u_additive;
out vec4 o_color;
)";

// The kind arrives as an interpolated float, so it is compared with 0.5 and 1.5, halfway between
// the values, rather than for equality. Drops and glows discard everything from radius 1 outwards,
// which cuts the quad's corners off. A glow halfway out keeps exp(-1) * 0.5, about 18% of its
// alpha. An additive particle writes alpha 0, so under premultiplied blending it covers nothing,
// and fog dims it instead of tinting it, since mixing in the fog's colour would add that light to
// the picture.
const char* kParticleFsBody = R"(
void main() {
  float r = length(v_uv);
  float a = 0.0;
  vec3 c = v_color.rgb;
  if (v_kind > 1.5) {
    // Paper: a crisp strip, darker as it turns edge-on, with a glint when it faces the light.
    if (abs(v_uv.y) > 0.55) discard;
    a = v_color.a;
    float face = abs(v_flip);
    c = c * (0.55 + 0.45 * face) + vec3(0.35) * smoothstep(0.85, 1.0, v_flip);
  } else if (r >= 1.0) {
    discard;
  } else if (v_kind > 0.5) {
    a = v_color.a * exp(-r * r * 4.0) * (1.0 - r);
  } else {
    a = v_color.a * (1.0 - smoothstep(0.6, 1.0, r));
    c += vec3(0.3) * (1.0 - smoothstep(0.0, 0.4, length(v_uv - vec2(-0.32, 0.32))));
  }
  c = min(c, vec3(1.0));
  float f = fogAmount(v_world, u_camPos, u_fogColor, u_fogRange);
  if (u_additive != 0) {
    o_color = vec4(c * a * (1.0 - f), 0.0);
  } else {
    c = mix(c, u_fogColor.rgb, f);
    o_color = vec4(c * a, a);
  }
}
)";

// One vertex stage for every 2D mode. The position's z is dropped, so all corners lie at z 0
// before u_proj. Attribute locations are fixed here, with 1 left free, and the vertex layout of
// whatever feeds these programs has to use the same numbers.
const char* kUiVs = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec2 a_local;
layout(location = 5) in vec4 a_shape;
uniform mat4 u_proj;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
out vec4 v_shape;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_local = a_local;
  v_shape = a_shape;
  gl_Position = u_proj * vec4(a_position.xy, 0.0, 1.0);
}
)";

// a_shape = (half width, half height, corner radius, edge softness) in pixels (the softness is
// half a pixel for a panel, the blur radius for a shadow); a_local is the pixel position relative
// to the shape's centre. Text's edge threshold of the distance field (0.5 the glyph's own edge,
// lower grows it into an outline) is u_edge, not an attribute. So the panel and shadow programs
// read the same varyings, as the text and picture programs do, and a software rasteriser shares
// the per-triangle setup code it compiles for each such set. Built once per MODE (a ui_mode).
const char* const kUiModes[ui_mode::kCount] = {"#define MODE 0\n", "#define MODE 1\n", "#define MODE 2\n",
                                                "#define MODE 3\n"};
// Starts without a #version, which loadUi() puts in front along with the MODE. roundBox() is the
// distance to the rounded edge, negative inside. For a panel of half size 50 by 20 with radius 10,
// the point (50, 0) gives 10 - 10 = 0, so with a softness of 0.5 the edge itself is half covered
// and half a pixel further in is full. A shadow of softness 8 instead fades from full at 8 pixels
// inside to nothing at 8 outside, so its quad has to reach beyond the shape.
const char* kUiFs = R"(precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec4 v_shape;
uniform sampler2D u_tex;
uniform float u_edge;
out vec4 o_color;
float roundBox(vec2 p, vec2 b, float r) {
  vec2 q = abs(p) - b + vec2(r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
  vec4 c = v_color;
#if MODE == 0
  float d = roundBox(v_local, v_shape.xy, v_shape.z);
  c.a *= clamp(v_shape.w - d, 0.0, 1.0);
#elif MODE == 1
  c *= texture(u_tex, v_uv);
#elif MODE == 2
  float sd = texture(u_tex, v_uv).r;
  float w = max(fwidth(sd) * 0.7, 1e-3);
  c.a *= smoothstep(u_edge - w, u_edge + w, sd);
#else
  float d = roundBox(v_local, v_shape.xy, v_shape.z);
  c.a *= 1.0 - smoothstep(-v_shape.w, v_shape.w, d);
#endif
  o_color = vec4(c.rgb * c.a, c.a);  // premultiplied
}
)";

// Returns a shader the caller must delete, or 0 after a failure, when nothing is left to free.
// `error` may be null; otherwise it receives the stage's name and the driver's log, cut to the
// buffer's size.
GLuint compile(GLenum type, const std::vector<const char*>& parts, std::string* error) {
  GLuint s = glCreateShader(type);
  // GL joins the parts in the order given, as if they were one text. Null in place of the lengths
  // means that every part ends at its terminating zero.
  glShaderSource(s, GLsizei(parts.size()), parts.data(), nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Compiles both stages and joins them. The caller owns the program it returns; on 0, whatever had
// been made up to the failure is already deleted, and `error`, if given, tells which step failed.
GLuint link(const std::vector<const char*>& vs, const std::vector<const char*>& fs, std::string* error) {
  GLuint v = compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return 0;
  GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // The shaders are still attached, so GL only marks them here and frees them together with the
  // program. Deleting them before the link is checked means neither outcome has to do it.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  // Asking for the status makes this thread wait until the driver has finished the link, so the
  // cost of a new program is felt here.
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace

// Builds one look in one variant and looks up its uniforms. Returns false with m.id at 0 when the
// link fails, and the locations are then left untouched.
bool GlShaders::loadMesh(GlMeshProgram& m, MeshLook look, unsigned variant, std::string* error) {
  // The variant is a set of independent bits, each choosing one #define, so any combination is a
  // program of its own.
  const char* tex = (variant & mesh_variant::kTextured) ? kTextured : "";
  const char* marks = (variant & mesh_variant::kMarks) ? kMarks : "";
  const char* tint = (variant & mesh_variant::kEdgeTint) ? kEdgeTint : "";
  // The order matters. The version line comes first, then the defines that the later #if tests
  // read, then the precision, the uniforms, and the functions that use them. kLighting stands
  // after kToneMap because fogged() calls fogAmount().
  m.id = link({kVersion, kModes[look], tint, kHighp, kMeshUniforms, kToneMap, kLighting, kMeshVs},
              {kVersion, kModes[look], tex, marks, tint, kHighp, kMeshFsHead, kMeshUniforms, kToneMap, kLighting,
               kMeshFsBody},
              error);
  if (!m.id) return false;
  GLuint p = m.id;
  // A uniform that the chosen look does not use gets location -1, which glUniform calls silently
  // ignore. So code that sets uniforms can treat all looks alike: the unlit MODE 3, for one, has
  // no use for u_lightDir.
  m.model = glGetUniformLocation(p, "u_model");
  m.normalMat = glGetUniformLocation(p, "u_normalMat");
  m.viewProj = glGetUniformLocation(p, "u_viewProj");
  m.uvRect = glGetUniformLocation(p, "u_uvRect");
  m.color = glGetUniformLocation(p, "u_color");
  m.emission = glGetUniformLocation(p, "u_emission");
  m.gloss = glGetUniformLocation(p, "u_gloss");
  m.tex = glGetUniformLocation(p, "u_tex");
  m.sky = glGetUniformLocation(p, "u_sky");
  m.equator = glGetUniformLocation(p, "u_equator");
  m.ground = glGetUniformLocation(p, "u_ground");
  m.lightDir = glGetUniformLocation(p, "u_lightDir");
  m.lightColor = glGetUniformLocation(p, "u_lightColor");
  m.camPos = glGetUniformLocation(p, "u_camPos");
  m.fogColor = glGetUniformLocation(p, "u_fogColor");
  m.fogRange = glGetUniformLocation(p, "u_fogRange");
  m.studioDir = glGetUniformLocation(p, "u_studioDir");
  m.body = glGetUniformLocation(p, "u_body");
  m.accent = glGetUniformLocation(p, "u_accent");
  m.marks = glGetUniformLocation(p, "u_marks");
  m.rimColor = glGetUniformLocation(p, "u_rimColor");
  m.outlineColor = glGetUniformLocation(p, "u_outlineColor");
  m.shade = glGetUniformLocation(p, "u_shade");
  m.vignette = glGetUniformLocation(p, "u_vignette");
  m.scale = glGetUniformLocation(p, "u_scale");
  m.toNdc = glGetUniformLocation(p, "u_toNdc");
  return true;
}

// Links the program on its first request and returns the stored one from then on. The variant is
// wrapped into range, but `look` indexes the table directly and must be below kMeshLooks. The
// reference stays valid, though the program behind it may have id 0, so check the id before
// drawing with it.
const GlMeshProgram& GlShaders::mesh(MeshLook look, unsigned variant) const {
  const unsigned t = variant % mesh_variant::kCount;
  // The tried flag is tested first because mayLink() spends from the allowance: a program that
  // already exists must not cost a link. When the allowance is at 0 the flag stays false, and a
  // later request tries again.
  if (!meshTried_[look][t] && mayLink()) {
    // Set before the outcome is known, so a program that fails is reported once and not compiled
    // again on every draw.
    meshTried_[look][t] = true;
    std::string error;
    if (!loadMesh(mesh_[look][t], look, t, &error)) log().warning("Renderer: a mesh program failed: " + error);
    // Called after a failed link too, as the compiler has been at work either way.
    afterLink();
  }
  return mesh_[look][t];
}

// The same try-once scheme as mesh(), for a single program: the drop, glow and paper looks are
// told apart per particle inside the shader, and the blend by u_additive.
const GlParticleProgram& GlShaders::particle() const {
  if (!particleTried_ && mayLink()) {
    particleTried_ = true;
    std::string error;
    GlParticleProgram& p = particle_;
    // The vertex source and the fragment head carry their own #version, so unlike the mesh
    // programs no kVersion is put in front.
    p.id = link({kParticleVs}, {kParticleFsHead, kToneMap, kParticleFsBody}, &error);
    if (!p.id) log().warning("Renderer: the particle program failed: " + error);
    afterLink();
    p.viewProj = glGetUniformLocation(p.id, "u_viewProj");
    p.camPos = glGetUniformLocation(p.id, "u_camPos");
    p.fogColor = glGetUniformLocation(p.id, "u_fogColor");
    p.fogRange = glGetUniformLocation(p.id, "u_fogRange");
    p.additive = glGetUniformLocation(p.id, "u_additive");
  }
  return particle_;
}

// As mesh(), but the mode is not wrapped and must lie from 0 to ui_mode::kCount - 1. The picture
// and text modes normally come ready from load(), so in practice this links the panel and shadow
// ones.
const GlUiProgram& GlShaders::ui(int mode) const {
  if (!uiTried_[mode] && mayLink()) {
    uiTried_[mode] = true;
    std::string error;
    if (!loadUi(ui_[mode], mode, &error)) log().warning("Renderer: a 2D program failed: " + error);
    afterLink();
  }
  return ui_[mode];
}

bool GlShaders::loadUi(GlUiProgram& u, int mode, std::string* error) {
  // kUiVs brings its own #version while kUiFs does not, because the MODE line has to come between
  // the version and the code that tests it.
  u.id = link({kUiVs}, {kVersion, kUiModes[mode], kUiFs}, error);
  if (!u.id) return false;
  u.proj = glGetUniformLocation(u.id, "u_proj");
  // Only the picture and text modes sample a texture, and only text reads u_edge; elsewhere these
  // locations are -1.
  u.tex = glGetUniformLocation(u.id, "u_tex");
  u.edge = glGetUniformLocation(u.id, "u_edge");
  return true;
}

// Needs a current GL context. Stops at the first program that fails and returns false with the
// reason in `error`; a program linked before that stays until unload().
bool GlShaders::load(std::string* error) {
  // The programs every first frame draws with, pictures and text, say whether this driver takes
  // the house GLSL at all. Both are linked here rather than in that frame: a driver that works
  // through a queue in order (a browser's GPU process) answers a status query asked in the
  // middle of the frame only after the frame's texture uploads.
  for (int mode : {ui_mode::kTexture, ui_mode::kSdfText}) {
    // Marks the mode as done, so that ui() returns this program rather than linking a second one
    // over it and losing the first id.
    uiTried_[mode] = true;
    // Counted by hand because these links do not go through mayLink(): they succeed even with an
    // allowance of 0 and take nothing from it.
    ++links_;
    if (!loadUi(ui_[mode], mode, error)) return false;
  }
  return true;
}

// Frees the compiler at once and makes every later on-demand link do so again through afterLink().
// Linking stays possible, since GL brings the compiler back when a shader is next compiled. load()
// does not look at the flag, so calling this after load() covers its two links as well.
void GlShaders::releaseCompilerAfterLinks() {
  releaseCompiler_ = true;
  glReleaseShaderCompiler();
}

// Decides whether one more link may happen and, if so, books it. linksLeft_ is 0 for none,
// negative for no limit, and otherwise a count: from 2, two calls return true and the third
// returns false until the count is raised. links_ adds up the links begun, failed ones included.
// As a true answer has already been paid for, call this only right before linking.
bool GlShaders::mayLink() const {
  if (linksLeft_ == 0) return false;
  if (linksLeft_ > 0) --linksLeft_;
  ++links_;
  return true;
}

// Does nothing unless releaseCompilerAfterLinks() was called. The compiler is released before the
// heap pages are returned, so that the memory it gives up can be among them.
void GlShaders::afterLink() const {
  if (!releaseCompiler_) return;
  glReleaseShaderCompiler();
  // The compile's working memory, and the compiler's, are free now: handed back rather than
  // kept resident for the run.
  returnFreeHeapPages();
}

// Deletes every program and puts the tables back to their first state, so a second call finds
// nothing to delete. The GL context that made the programs must still be current. The link count,
// the allowance and the compiler setting are kept.
void GlShaders::unload() {
  for (int look = 0; look < kMeshLooks; ++look)
    for (unsigned t = 0; t < mesh_variant::kCount; ++t) {
      if (mesh_[look][t].id) glDeleteProgram(mesh_[look][t].id);
      mesh_[look][t] = GlMeshProgram{};
      // With the flag cleared as well as the id, the next request links the program anew; left
      // set, mesh() would go on returning the empty one.
      meshTried_[look][t] = false;
    }
  if (particle_.id) glDeleteProgram(particle_.id);
  particle_ = GlParticleProgram{};
  particleTried_ = false;
  for (int m = 0; m < ui_mode::kCount; ++m) {
    if (ui_[m].id) glDeleteProgram(ui_[m].id);
    ui_[m] = GlUiProgram{};
    uiTried_[m] = false;
  }
}

}  // namespace platform
