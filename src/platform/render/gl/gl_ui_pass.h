// The UI part of a frame: every active canvas by sort order, each drawn in hierarchy order
// (a parent under its children): images and panels, sliders, text, with button feedback.
#pragma once
#include <vector>

#include "platform/core/math.h"

namespace platform {

class Scene;
class GameObject;
class Canvas;
class GlQuadBatch;
class GlText;
class GlTextureCache;

class GlUiPass {
 public:
  // Finds the last thing the UI draws that hides the whole `width` x `height` screen (an opaque
  // full-screen panel). True when there is one: nothing drawn before it would show. Call before
  // draw() each frame.
  bool prepare(Scene& scene, int width, int height);
  // Draws what prepare() found, from the covering panel (if any) up.
  void draw(GlQuadBatch& batch, GlText& text, GlTextureCache& textures);

 private:
  void findCover(const GameObject* go, float canvasScale, Vec2 chainScale, int width, int height);
  void drawTree(const GameObject* go, float canvasScale, Vec2 chainScale, GlQuadBatch& batch, GlText& text,
                GlTextureCache& textures);
  std::vector<const Canvas*> canvases_;
  const GameObject* cover_ = nullptr;
  bool skipping_ = false;  // before the cover in drawing order
};

}  // namespace platform
