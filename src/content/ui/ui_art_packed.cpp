/*
 * Builds the shared UiArt from the packed records on the first call to uiArt; later calls return
 * the same object. Records and fields are matched by slot number, counted along forEachSlot, so
 * the records must be sorted by slot.
 */
#include <cmath>
#include <type_traits>

#include "content/ui/ui_art.h"
#include "content/ui/ui_art_packed.h"

namespace ui_art {

namespace {

platform::SpritePtr unpackedSprite(const PackedPicture& p) {
  auto s = std::make_shared<platform::Sprite>();
  s->name = p.name;
  s->texture = std::make_shared<platform::Texture>(p.name, p.width, p.height, platform::PackedPixels{p.png, p.size, p.palette, p.paletteColours});
  s->texture->opaque = p.opaque;
  s->pixelsPerUnit = p.pixelsPerUnit;
  return s;
}

UiArt loadPackedArt() {
  UiArt art;
  int slot = 0;
  size_t next = 0;
  forEachSlot(art, [&](auto& field) {
    // Takes the run of records for this slot: several extend a list, and none leaves the field
    // null or empty.
    for (; next < kPackedPictureCount && kPackedPictures[next].slot == slot; ++next) {
      if constexpr (std::is_same_v<std::decay_t<decltype(field)>, platform::SpritePtr>)
        field = unpackedSprite(kPackedPictures[next]);
      else
        field.push_back(unpackedSprite(kPackedPictures[next]));
    }
    ++slot;
  });
  return art;
}

}  // namespace

platform::Vec2 designSize(const platform::Sprite& sprite) {
  // Art stored at 50 pixels per unit gives 2, so a picture 360 pixels wide still measures 720.
  const float perPixel = kDesignPixelsPerUnit / sprite.pixelsPerUnit;
  return {std::round(float(sprite.texture->width) * perPixel), std::round(float(sprite.texture->height) * perPixel)};
}

const UiArt& uiArt() {
  static const UiArt art = loadPackedArt();
  return art;
}

}  // namespace ui_art
