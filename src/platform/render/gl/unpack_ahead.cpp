/*
 * Hands the UI font's atlas and the packed pictures of active, enabled UI images to unpackAhead,
 * each with its size and bytes per pixel, before the renderer needs them.
 */
#include "platform/render/gl/unpack_ahead.h"

#include "platform/render/font_atlas.h"
#include "platform/render/texture.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"

namespace platform {

void unpackFontAhead() {
  const FontAtlas& atlas = kUiFontAtlas;
  unpackAhead(atlas.png, atlas.pngSize, atlas.width, atlas.height, 1);
}

void unpackShownPicturesAhead(const Scene& scene) {
  for (const auto& object : scene.objects()) {
    // Templates and inactive objects are passed over, as their pictures are not on show yet.
    if (object->isTemplate() || !object->activeInHierarchy()) continue;
    const Image* image = object->GetComponent<Image>();
    if (!image || !image->enabled || !image->sprite || !image->sprite->texture) continue;
    // Only textures with neither unpacked pixels nor a paint are decoded from their PNG.
    const Texture& texture = *image->sprite->texture;
    // A palette picture's PNG is its grey indices, one byte a pixel (unpackPixels maps them).
    if (texture.rgba.empty() && !texture.paint)
      unpackAhead(texture.packed.png, texture.packed.size, texture.width, texture.height, texture.packed.palette ? 1 : 4);
  }
}

}  // namespace platform
