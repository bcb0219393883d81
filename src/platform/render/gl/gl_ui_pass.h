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
  void draw(Scene& scene, GlQuadBatch& batch, GlText& text, GlTextureCache& textures);

 private:
  void drawTree(const GameObject* go, float canvasScale, Vec2 chainScale, GlQuadBatch& batch, GlText& text,
                GlTextureCache& textures);
  std::vector<const Canvas*> canvases_;
};

}  // namespace platform
