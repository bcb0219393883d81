// Draws a scene with OpenGL ES 3.0: the world from the main camera, then the UI canvases, then
// whatever the outside services show (banner, full-screen ad, rate prompt). Needs a current
// GLES 3 context for its whole life; create it after the context and destroy it before.
// What content can rely on: a Sprite's uv rect is in texture coordinates with v = 0 at the
// texture's top row; translucent, particle and alpha < 1 materials blend, sorted far to near; particles
// whose material has a non-black emission colour add light, others cover; emission above 1 glows.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl/gl_mesh_cache.h"
#include "platform/render/gl/gl_quad_batch.h"
#include "platform/render/gl/gl_scene_pass.h"
#include "platform/render/gl/gl_service_pass.h"
#include "platform/render/gl/gl_shaders.h"
#include "platform/render/gl/gl_text.h"
#include "platform/render/gl/gl_texture_cache.h"
#include "platform/render/gl/gl_ui_pass.h"

namespace platform {

class Scene;
struct Services;

class GlRenderer {
 public:
  // Null with `error` set when the context lacks what the renderer needs.
  static std::unique_ptr<GlRenderer> create(std::string* error);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Draws one frame into the bound framebuffer of width x height pixels. `services` may be null.
  // The canvases lay out by the scene device's screen size: keep it equal to width x height.
  void draw(Scene& scene, const Services* services, int width, int height);

  // Reads back the frame just drawn (before it is presented): RGBA8, top row first, opaque.
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
  // Writes the frame just drawn as a PNG of the frame's size; false if it cannot be written.
  bool captureToPng(const std::string& path) const;

  // Call once per presented frame when no display paces the frames: waits until the frame
  // before this one is drawn, so at most two frames are ever queued in the driver (without it
  // they pile up in its memory) while the CPU still works one frame ahead.
  void throttle();
  // Waits until everything drawn so far is on the target.
  static void finish();

  int lastDrawCalls() const { return drawCalls_; }
  // Programs linked so far: each is a pause the first time, and memory for the context's life.
  int programsLinked() const { return shaders_.linkCount(); }
  // "vendor / renderer / version" of the context, for the log.
  static std::string contextDescription();

 private:
  GlRenderer() = default;
  bool init(std::string* error);
  void warmUpWorld(Scene& scene, int width, int height);

  GlShaders shaders_;
  GlQuadBatch batch_;
  GlText text_;
  GlTextureCache textures_;
  GlMeshCache meshes_;
  GlScenePass scenePass_;
  GlUiPass uiPass_;
  GlServicePass servicePass_;
  int width_ = 0, height_ = 0;
  int drawCalls_ = 0;
  int framesDrawn_ = 0;
  // What play's first seconds draw, made ahead under a menu: the hidden world's programs (one a
  // frame, until a pass needs no new one), the 2D panels' program, the particles'.
  enum class WarmUp { World, Panels, Particles, Done };
  WarmUp warmUp_ = WarmUp::World;
  bool ready_ = false;
  GLsync lastFrame_ = nullptr;
};

}  // namespace platform
