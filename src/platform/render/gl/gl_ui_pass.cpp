/*
 * Draws the scene's canvases in two walks a frame. prepare() gathers the outermost active
 * canvases, sorts them and runs findCover over their trees to remember the last image that hides
 * the screen; draw() then walks the same trees with drawTree and emits quads only from that image
 * on. canvases_ and cover_ are raw pointers into the scene kept between the two calls, so its
 * objects must stay alive and in place until draw() returns. Both walks must visit objects in the
 * same order and agree on tint and rectangle, or the wrong things would be skipped.
 */
#include "platform/render/gl/gl_ui_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gl/gl_quad_batch.h"
#include "platform/render/gl/gl_text.h"
#include "platform/render/gl/gl_texture_cache.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace platform {

namespace {

Rgba tinted(Rgba c, Rgba t) { return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}; }

// What a button does to its graphic: greyed when it cannot be used, darker while held down.
Rgba buttonTint(const Button& b) {
  // Being disabled wins over being pressed.
  if (!b.interactable) return b.disabledColor;
  // Darkened beyond pressedColor itself, so a press shows even where that equals normalColor: a
  // channel of 0.5 becomes 0.44. Alpha stays as set.
  if (b.pressed()) return {b.pressedColor.r * 0.88f, b.pressedColor.g * 0.88f, b.pressedColor.b * 0.88f, b.pressedColor.a};
  return b.normalColor;
}

// The largest rectangle of the sprite's shape that fits in `r`, centred.
Rect fitted(Rect r, float aspect) {
  // Without a usable shape or height the divisions below have no meaning, so the rectangle is kept
  // whole.
  if (aspect <= 0 || r.height <= 0) return r;
  // Too wide for the shape: height decides. A 200 x 100 rectangle with aspect 1 gives a 100 x 100
  // one, moved 50 to the right.
  if (r.width / r.height > aspect) {
    const float w = r.height * aspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
  }
  const float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

// Whether the image, drawn at `r`, paints every pixel of the screen opaquely.
bool hidesScreen(const Image& image, Rgba tint, Rect r, int width, int height) {
  // The button's tint counts too: an opaque image on a button whose disabled colour has alpha 0.5
  // lets the screen behind show.
  if (!image.enabled || tinted(image.color, tint).a < 1) return false;
  if (r.x > 0 || r.y > 0 || r.xMax() < float(width) || r.yMax() < float(height)) return false;
  const Sprite* sprite = image.sprite.get();
  // With no sprite a plain rectangle is drawn, and any rounding would leave the corners of the
  // screen uncovered.
  if (!sprite) return image.cornerRadius <= 0;
  // An image that keeps its aspect may leave bars beside it, so it is not taken as a cover even
  // where it would happen to fit.
  return sprite->texture && sprite->texture->opaque && !image.preserveAspect;
}

// How many texels of the sprite one pixel of `place` spans, along the more squeezed side.
float texelsAcrossPixel(const Sprite& sprite, Rect place) {
  if (!sprite.texture) return 0;
  // The uv size may be negative for a mirrored sprite, and a place thinner than a pixel counts as
  // one. A whole 512-texel side drawn 128 pixels wide gives 4, which planFor turns into two
  // halvings.
  const float across = std::fabs(sprite.uv.width) * float(sprite.texture->width) / std::max(place.width, 1.0f);
  const float down = std::fabs(sprite.uv.height) * float(sprite.texture->height) / std::max(place.height, 1.0f);
  return std::max(across, down);
}

}  // namespace

bool GlUiPass::prepare(Scene& scene, int width, int height) {
  canvases_.clear();
  cover_ = nullptr;
  for (const auto& o : scene.objects()) {
    if (!o->activeInHierarchy()) continue;
    const Canvas* c = o->GetComponent<Canvas>();
    if (!c) continue;
    // A canvas inside another canvas is drawn as part of its parent's tree.
    const GameObject* p = o->parent();
    while (p && !p->GetComponent<Canvas>()) p = p->parent();
    // Only outermost canvases are listed, so the sortOrder of a nested one has no effect here.
    if (!p) canvases_.push_back(c);
  }
  // Stable, so canvases with equal sortOrder keep the order the scene lists them in.
  std::stable_sort(canvases_.begin(), canvases_.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  for (const Canvas* c : canvases_) findCover(c->gameObject(), c->scaleFactor(), {1, 1}, width, height);
  return cover_ != nullptr;
}

void GlUiPass::findCover(const GameObject* go, float canvasScale, Vec2 chainScale, int width, int height) {
  // activeSelf is enough: the walk never enters an inactive parent, and prepare() checked the
  // ancestors of each root.
  if (!go->activeSelf()) return;
  const bool isCanvas = go->GetComponent<Canvas>() != nullptr;
  if (!isCanvas) chainScale = {chainScale.x * go->transform.localScale.x, chainScale.y * go->transform.localScale.y};
  if (const RectTransform* rt = go->GetComponent<RectTransform>(); rt && !isCanvas)
    if (const Image* image = go->GetComponent<Image>()) {
      const Button* button = go->GetComponent<Button>();
      // The search goes on after a match, so a later cover replaces an earlier one and the last in
      // drawing order remains.
      if (hidesScreen(*image, button ? buttonTint(*button) : Rgba::white(), rt->screenRect(), width, height)) cover_ = go;
    }
  for (const GameObject* child : go->children()) findCover(child, canvasScale, chainScale, width, height);
}

void GlUiPass::draw(GlQuadBatch& batch, GlText& text, GlTextureCache& textures) {
  skipping_ = cover_ != nullptr;
  for (const Canvas* c : canvases_) drawTree(c->gameObject(), c->scaleFactor(), {1, 1}, batch, text, textures);
}

void GlUiPass::drawTree(const GameObject* go, float canvasScale, Vec2 chainScale, GlQuadBatch& batch, GlText& text,
                        GlTextureCache& textures) {
  if (!go->activeSelf()) return;
  const bool isCanvas = go->GetComponent<Canvas>() != nullptr;
  if (!isCanvas) chainScale = {chainScale.x * go->transform.localScale.x, chainScale.y * go->transform.localScale.y};
  // Comes before the RectTransform is fetched, so that the cover itself is drawn as well as what
  // follows it.
  if (go == cover_) skipping_ = false;
  // While skipping, an object draws nothing but its children are still walked, since the cover may
  // lie among them.
  const RectTransform* rt = skipping_ ? nullptr : go->GetComponent<RectTransform>();
  if (rt && !isCanvas) {
    const Rect r = rt->screenRect();
    const Button* button = go->GetComponent<Button>();
    const Rgba tint = button ? buttonTint(*button) : Rgba::white();
    const Image* image = go->GetComponent<Image>();
    if (image && image->enabled) {
      const Rgba c = tinted(image->color, tint);
      const Sprite* sprite = image->sprite.get();
      Rect place = r;
      // The height checks keep the aspect's division from dividing by zero; a sprite that fails
      // them fills the whole rectangle.
      if (sprite && sprite->texture && image->preserveAspect && sprite->texture->height > 0 && sprite->uv.height > 0)
        place = fitted(r, (sprite->uv.width * sprite->texture->width) / (sprite->uv.height * sprite->texture->height));
      // Scaled by the place really drawn rather than by the full rectangle, so a fitted picture is
      // uploaded at the size it shows.
      const GlPicture picture = sprite ? textures.picture(sprite->texture, texelsAcrossPixel(*sprite, place)) : GlPicture{};
      if (picture.id) {
        batch.setTexture(picture.id);
        const Rect uv = sprite->uv;
        // The uv covers the picture, not its padding: a 64-texel side padded to 65 has a scale of
        // 64/65, so a uv width of 1 ends where the picture does.
        batch.image(place, {uv.x * picture.uScale, uv.y * picture.vScale, uv.width * picture.uScale, uv.height * picture.vScale}, c);
      } else {
        // Reached without a sprite and also when its texture gave no GL picture. The smaller axis
        // scale sets the rounding: radius 10 at canvas scale 2 under a chain scale of 1 by 0.5
        // gives 10 pixels.
        const float radius = image->cornerRadius * canvasScale * std::min(chainScale.x, chainScale.y);
        batch.roundRect(r, c, radius);
      }
    }
    if (const Slider* s = go->GetComponent<Slider>()) {
      const float radius = r.height * 0.5f;
      batch.roundRect(r, s->backgroundColor, radius);
      const float fw = r.width * std::clamp(s->normalized(), 0.0f, 1.0f);
      // A fill of half a pixel or less is left out. The radius is held to half the fill's width:
      // on a bar 20 high, a fill 6 wide is rounded by 3, not 10.
      if (fw > 0.5f) batch.roundRect({r.x, r.y, fw, r.height}, s->fillColor, std::min(radius, fw * 0.5f));
    }
    const Text* t = go->GetComponent<Text>();
    if (t && t->enabled && !t->text.empty()) {
      GlText::Style style;
      style.pixelSize = t->fontSize * canvasScale * chainScale.y;
      style.align = t->alignment;
      // The button's tint goes to the image where the object has one, even a disabled one; text
      // takes it only on a button without an Image.
      style.color = (button && !image) ? tinted(t->color, tint) : t->color;
      style.outline = t->outline;
      text.draw(batch, t->text, r, style);
    }
  }
  // Children come after their parent, so they land on top of it.
  for (const GameObject* child : go->children()) drawTree(child, canvasScale, chainScale, batch, text, textures);
}

}  // namespace platform
