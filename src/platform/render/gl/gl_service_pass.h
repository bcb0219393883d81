// What the outside services put on screen over the game: the ad banner strip, the full-screen
// house ad with its countdown and close control, and the rate prompt's dialog.
#pragma once

namespace platform {

struct Services;
struct ServiceOverlayLayout;
class GlQuadBatch;
class GlText;

class GlServicePass {
 public:
  void draw(const Services& services, const ServiceOverlayLayout& layout, GlQuadBatch& batch, GlText& text);
};

}  // namespace platform
