// The procedural pictures of the game's menus and HUD: numerals, world faces, icons, buttons and
// backdrops. Painted when the game is built (a host tool runs the painting code) and kept in the
// binary packed; loaded once per process on first use and shared by every scene load.
#pragma once
#include <vector>

#include "platform/render/texture.h"

namespace ui_art {

struct UiArt {
  // Numerals 0 to 8 for the world on the level-complete panel.
  std::vector<platform::SpritePtr> worldDigits;
  // Numerals for the level within a world: [1]..[4], and [5] for the fifth; [0] is never shown.
  std::vector<platform::SpritePtr> levelDigits;
  // Round badges 1 to 5 for the open world tile; [0] is never shown.
  std::vector<platform::SpritePtr> levelBadges;
  // One smiling jelly face per world colour theme, 0 to 7.
  std::vector<platform::SpritePtr> worldFaces;
  platform::SpritePtr lockedTile;   // a world not reached yet
  platform::SpritePtr clearedTile;  // a finished world
  platform::SpritePtr lock;
  platform::SpritePtr endless;      // the endless levels' "infinity"
  platform::SpritePtr star;
  platform::SpritePtr finger;
  platform::SpritePtr logo;

  // Glossy buttons, painted at the size they are shown.
  platform::SpritePtr playButton;      // 720 x 190, green
  platform::SpritePtr continueButton;  // 700 x 170, orange
  platform::SpritePtr adButton;        // 700 x 170, blue
  platform::SpritePtr restartButton;   // 700 x 150, green
  platform::SpritePtr resetButton;     // 500 x 120, rose
  platform::SpritePtr endlessButton;   // 640 x 170, purple
  platform::SpritePtr backButton;      // 600 x 150, blue
  platform::SpritePtr roundPink, roundBlue, roundGold;  // 170 x 170
  platform::SpritePtr shareIcon, rateIcon, infoIcon;

  platform::SpritePtr menuBackdrop;   // translucent, over the running game
  platform::SpritePtr levelBackdrop;  // the world map
};

const UiArt& uiArt();

// Pixels per UI unit (the reference canvas's) of the art as it is painted. A build for smaller
// screens may store it smaller, with fewer pixels per unit; it is laid out the same.
constexpr float kDesignPixelsPerUnit = 100;
// The size a picture of the UI art was painted at, in UI units.
platform::Vec2 designSize(const platform::Sprite& sprite);

// Paints every picture: what the build-time baker runs; the game itself loads what it wrote.
UiArt paintUiArt();

// Calls `slot` with each field of `art` in one fixed order, a SpritePtr or a vector of them: the
// baker writes the pictures in this order and the game reads them back in it.
template <class Art, class Slot>
void forEachSlot(Art& art, Slot&& slot) {
  slot(art.worldDigits);
  slot(art.levelDigits);
  slot(art.levelBadges);
  slot(art.worldFaces);
  slot(art.lockedTile);
  slot(art.clearedTile);
  slot(art.lock);
  slot(art.endless);
  slot(art.star);
  slot(art.finger);
  slot(art.logo);
  slot(art.playButton);
  slot(art.continueButton);
  slot(art.adButton);
  slot(art.restartButton);
  slot(art.resetButton);
  slot(art.endlessButton);
  slot(art.backButton);
  slot(art.roundPink);
  slot(art.roundBlue);
  slot(art.roundGold);
  slot(art.shareIcon);
  slot(art.rateIcon);
  slot(art.infoIcon);
  slot(art.menuBackdrop);
  slot(art.levelBackdrop);
}

}  // namespace ui_art
