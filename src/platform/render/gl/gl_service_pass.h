// What the outside services put on screen over the game: the ad banner strip, the full-screen
// house ad with its countdown and close control, and the rate prompt's dialog.
#pragma once
#include "platform/core/math.h"

namespace platform {

struct BannerView;
struct Services;
struct ServiceOverlayLayout;
class GlQuadBatch;
class GlText;

class GlServicePass {
 public:
  // The full-screen ad's opaque backdrop: under the ad the renderer clears the screen to it,
  // rather than the ad painting every pixel once more.
  static constexpr Rgba kAdBackdrop{0.12f, 0.08f, 0.24f, 1};
  // The colour a banner strip is filled with (its own, or the house colour when it has none).
  static Rgba bannerBackground(const BannerView& banner);

  void draw(const Services& services, const ServiceOverlayLayout& layout, GlQuadBatch& batch, GlText& text);
};

}  // namespace platform
