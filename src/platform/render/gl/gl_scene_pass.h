// The world part of a frame: meshes (lit, translucent, unlit), world sprites and particle systems seen
// from the scene's main camera: solids near to far first, then everything see-through far to near.
#pragma once
#include <GLES3/gl3.h>

#include <array>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/gl/gl_mat4.h"
#include "platform/render/gl/gl_shaders.h"
#include "platform/render/mesh.h"

namespace platform {

class Scene;
class GameObject;
class Material;
class MeshRenderer;
class SpriteRenderer;
class ParticleSystem;
class GlShaders;
class GlMeshCache;
class GlTextureCache;
struct GlMeshBuffers;
struct GlMeshProgram;

class GlScenePass {
 public:
  bool init();
  void release();

  // Draws into the bound width x height target, whose colour and depth are already cleared.
  // Does nothing without an active camera.
  // `withTemplates`: the templates' objects too, as if they were in play.
  void draw(Scene& scene, const GlShaders& shaders, GlMeshCache& meshes, GlTextureCache& textures, int width,
            int height, bool withTemplates = false);

  // draw() of the scene and its templates, with every pixel of the target kept as it is: the
  // driver makes the programs' code for what play shows (the scissor is no part of it) unseen.
  void drawUnseen(Scene& scene, const GlShaders& shaders, GlMeshCache& meshes, GlTextureCache& textures, int width,
                  int height);

  // A covering (not additive) billboard drawn unseen, as a splash's drops are: play's first
  // particles. After a draw(), whose per-frame uniforms stand.
  void drawUnseenParticles(const GlShaders& shaders);

  int drawCalls() const { return drawCalls_; }

  // Hand the solids to the driver before the see-through things are set up: a software
  // rasteriser's threads then fill them in while this thread bins the rest of the frame.
  void setFlushAfterSolids(bool on) { flushAfterSolids_ = on; }

 private:
  // FarSide: a see-through body's far side, drawn apart from its near side (a Mesh item).
  enum class Kind { Mesh, FarSide, Sprite, Particles, Glow };
  // Solid: opaque; Blended: see-through, or a see-through body's near side.
  enum class Pass { Solid, Blended, FarSide };
  struct Item {
    Kind kind;
    const void* what;  // MeshRenderer, SpriteRenderer or ParticleSystem
    GameObject* object;
    float depth;       // along the camera's view axis
    int order;         // sorting order; higher draws later among see-through things
  };
  struct Frame {
    GlMat4 viewProj;
    Vec3 camPos, camRight, camUp, camForward;
    Vec3 lightDir, lightColor;
    Rgba fogColor;
    bool fog = false;
    float fogStart = 0, fogScale = 1;  // fogScale: 1 / (end - start)
    Rgba sky, equator, ground;
    Vec2 toNdc;  // pixels to normalised device coordinates
    // The view's six sides, inward: a x + b y + c z + d >= 0 inside. Empty: nothing is left out.
    std::vector<std::array<float, 4>> sides;
  };
  // Wholly outside the view: a sphere there draws no pixel, and the driver need not set it up.
  bool outOfView(Vec3 centre, float radius) const;

  void gather(Scene& scene, bool withTemplates);
  void useMeshProgram(const GlMeshProgram& p);
  void drawMesh(const Item& item, const GlShaders& shaders, GlMeshCache& meshes, GlTextureCache& textures,
                Pass pass);
  void drawSprite(const Item& item, const GlShaders& shaders, GlMeshCache& meshes, GlTextureCache& textures);
  void drawParticles(const Item& item, const GlShaders& shaders);
  // kind: 0 a wet drop, 1 a soft glow, 2 a paper strip whose turn `flip` (-1..1) narrows and shades it.
  void addBillboard(Vec3 centre, float halfSize, float rotationDeg, Vec3 stretch, Rgba colour, float kind,
                    float flip = 0);
  void flushBillboards(const GlShaders& shaders, bool additive);
  static bool isTransparent(const Material& m);
  static MeshLook lookOf(const Material& m);

  Frame frame_;
  std::vector<Item> opaque_, transparent_;
  std::vector<float> billboard_;  // billboards waiting to be drawn, all of one blend
  bool pendingAdditive_ = false;
  GLuint particleVao_ = 0, particleVbo_ = 0, particleIbo_ = 0;
  MeshPtr quad_;
  int drawCalls_ = 0;
  bool flushAfterSolids_ = false;
  GLuint boundProgram_ = 0;
  std::vector<GLuint> primed_;  // programs whose per-frame uniforms are set
};

}  // namespace platform
