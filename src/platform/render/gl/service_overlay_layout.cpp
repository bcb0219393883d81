/*
 * Works out the rectangles of the ad overlay, banners and rate prompt in multiples of one unit,
 * and tests points against those same rectangles. Hits therefore match the drawing only if both
 * use a layout computed for the same size and safe area.
 */
#include "platform/render/gl/service_overlay_layout.h"

#include <algorithm>

namespace platform {

namespace {
// A press a little outside a small round control still means it: fingers are wide.
Rect grown(Rect r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }
}  // namespace

ServiceOverlayLayout ServiceOverlayLayout::compute(int width, int height, Rect safe) {
  ServiceOverlayLayout l;
  const float w = float(std::max(width, 1)), h = float(std::max(height, 1));
  // An empty safe area stands for the whole screen.
  if (safe.width <= 0 || safe.height <= 0) safe = {0, 0, w, h};
  l.screen = {0, 0, w, h};
  // Sized by the short side as it would be in portrait, so a landscape window keeps things small.
  const float u = std::max(8.0f, std::min(w, h * 0.5625f) / 18.0f);
  // A 1080 x 1920 screen gives 60 and a 1920 x 1080 one 33.75; small windows stop at 8.
  l.unit = u;

  const float closeSize = 1.7f * u, margin = 0.7f * u;
  l.adClose = {safe.x + safe.width - margin - closeSize, safe.y + safe.height - margin - closeSize, closeSize,
               closeSize};
  l.adBadge = {safe.x + margin, safe.y + safe.height - margin - 1.1f * u, 2.4f * u, 1.1f * u};
  const float cardW = std::min(w - 2 * u, 16 * u);
  const float cardH = std::min(h - 8 * u, 22 * u);
  l.adCard = {(w - cardW) * 0.5f, (h - cardH) * 0.5f, cardW, cardH};

  // 5.5% of the height, at most 2.2 units but never under 32 pixels: 105.6 on a 1080 x 1920
  // screen.
  const float bannerH = std::max(32.0f, std::min(h * 0.055f, 2.2f * u));
  l.bannerBottom = {0, safe.y, w, bannerH};
  l.bannerTop = {0, safe.y + safe.height - bannerH, w, bannerH};

  const float rw = std::min(w - 2 * u, 15 * u);
  const float buttonH = 1.9f * u, gap = 0.45f * u, pad = 0.9f * u;
  const float titleH = 2.4f * u, messageH = 4.2f * u;
  // Must add up the same steps as the walk below, 15.8 units in all, so that the last button ends
  // one pad above the card's bottom edge.
  const float rh = pad + titleH + 0.3f * u + messageH + 0.5f * u + 3 * buttonH + 2 * gap + pad;
  l.rateCard = {(w - rw) * 0.5f, (h - rh) * 0.5f, rw, rh};
  // y is the bottom edge of the item being placed and moves down the card.
  float y = l.rateCard.y + rh - pad - titleH;
  l.rateTitle = {l.rateCard.x + pad, y, rw - 2 * pad, titleH};
  y -= 0.3f * u + messageH;
  l.rateMessage = {l.rateCard.x + pad, y, rw - 2 * pad, messageH};
  y -= 0.5f * u;
  for (Rect& b : l.rateButtons) {
    y -= buttonH;
    b = {l.rateCard.x + pad, y, rw - 2 * pad, buttonH};
    y -= gap;
  }
  return l;
}

// The margin is 24 pixels on each side at a unit of 60.
bool ServiceOverlayLayout::hitsAdClose(Vec2 p) const { return grown(adClose, 0.4f * unit).contains(p); }

std::optional<RateChoice> ServiceOverlayLayout::rateChoiceAt(Vec2 p) const {
  // Same order as rateButtons, top to bottom; a point in a gap between buttons chooses nothing.
  const RateChoice choices[3] = {RateChoice::Rate, RateChoice::Later, RateChoice::Never};
  for (int i = 0; i < 3; ++i)
    if (rateButtons[i].contains(p)) return choices[i];
  return std::nullopt;
}

}  // namespace platform
