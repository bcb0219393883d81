// The renderer's GLSL ES 3.00 programs (so the same sources run on WebGL2) and their uniform
// locations, compiled once per GL context.
#pragma once
#include <GLES3/gl3.h>

#include <string>

namespace platform {

// Vertex attribute slots shared by every program.
namespace gl_attr {
constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
constexpr GLuint kUv = 2;
constexpr GLuint kColor = 3;
constexpr GLuint kLocal = 4;
constexpr GLuint kShape = 5;
}  // namespace gl_attr

// Kinds of 2D quad, each drawn by a program of its own: a software rasteriser would otherwise run
// every kind's code for every pixel.
namespace ui_mode {
constexpr int kRoundRect = 0;  // solid rounded rectangle, anti-aliased
constexpr int kTexture = 1;    // sprite texture tinted by colour
constexpr int kSdfText = 2;    // glyph from the distance-field atlas; u_edge is the edge threshold
constexpr int kShadow = 3;     // blurred rounded rectangle; a_shape.w is the blur radius
constexpr int kCount = 4;
}  // namespace ui_mode

// The looks of the mesh program, each a program of its own: lit surfaces, a translucent body's far wall and
// near wall (each keeps only the pixels of its own side), flat colour for unlit meshes and world
// sprites, lit surfaces made of flat faces, whose light from sky and key light is per face, and
// lit surfaces whose whole colour is worked out at their corners (SurfaceLook::lightAtCorners).
enum MeshLook {
  kMeshLit,
  kMeshTranslucentFar,
  kMeshTranslucentNear,
  kMeshFlat,
  kMeshLitFaceted,
  kMeshLitAtCorners,
  kMeshLooks
};

// Each look comes in variants, each a program of its own for the same reason: with a texture,
// with marks on the surface (bands, an outline, a lit solid's rim) and with an edge tint.
namespace mesh_variant {
constexpr unsigned kTextured = 1, kMarks = 2, kEdgeTint = 4, kCount = 8;
}  // namespace mesh_variant

struct GlMeshProgram {
  GLuint id = 0;
  GLint model = -1, normalMat = -1, viewProj = -1, color = -1, emission = -1, gloss = -1;
  GLint tex = -1, uvRect = -1, sky = -1, equator = -1, ground = -1, lightDir = -1, lightColor = -1;
  GLint camPos = -1, fogColor = -1, fogRange = -1, studioDir = -1;
  GLint body = -1, accent = -1, marks = -1, rimColor = -1, outlineColor = -1, shade = -1, vignette = -1;
  GLint scale = -1, toNdc = -1;  // SurfaceLook
};

struct GlParticleProgram {
  GLuint id = 0;
  GLint viewProj = -1, camPos = -1, fogColor = -1, fogRange = -1, additive = -1;
};

struct GlUiProgram {
  GLuint id = 0;
  GLint proj = -1, tex = -1, edge = -1;
};

class GlShaders {
 public:
  // Checks that the driver builds the programs every first frame needs (the 2D ones for
  // pictures and text); the others are linked when first used. False with `error` set when the
  // driver refuses one.
  bool load(std::string* error);
  void unload();

  // The mesh program for a look and variant (mesh_variant bits); linked when first asked for (a frame
  // that draws no world, as the main menu's first, links none). Id 0 if the driver refused it.
  const GlMeshProgram& mesh(MeshLook look, unsigned variant) const;
  const GlParticleProgram& particle() const;
  // The 2D program of a ui_mode, linked when first used.
  const GlUiProgram& ui(int mode) const;

  // From now on the driver may drop its GLSL compiler after each link, and the heap pages the
  // link freed go back to the system. On Mesa the compiler is the built-in function library,
  // several MiB kept for the context's life otherwise; the next compile rebuilds it (~10 ms).
  // Call it once the first frame's programs are linked: later programs are linked one at a
  // time, as play first needs them, so their peak stays low.
  void releaseCompilerAfterLinks();

  // At most `n` more programs are linked from now on: one asked for past that comes back unlinked
  // (id 0) and is linked when asked for again once the limit is lifted (n < 0, the default). A
  // warm-up spreads its links over frames this way.
  void limitLinks(int n) { linksLeft_ = n; }
  // How many programs have been linked (or tried) so far.
  int linkCount() const { return links_; }

 private:
  static bool loadMesh(GlMeshProgram& m, MeshLook look, unsigned variant, std::string* error);
  static bool loadUi(GlUiProgram& u, int mode, std::string* error);
  void afterLink() const;
  bool mayLink() const;

  mutable GlParticleProgram particle_;
  mutable GlUiProgram ui_[ui_mode::kCount];
  mutable bool particleTried_ = false, uiTried_[ui_mode::kCount] = {};
  mutable GlMeshProgram mesh_[kMeshLooks][mesh_variant::kCount];
  mutable bool meshTried_[kMeshLooks][mesh_variant::kCount] = {};
  bool releaseCompiler_ = false;
  mutable int linksLeft_ = -1, links_ = 0;
};

}  // namespace platform
