// Where the ad overlay, the banner strip and the rate prompt sit on a screen: shared by the
// renderer that draws them and the window loop that turns clicks on them into choices.
#pragma once
#include <optional>

#include "platform/core/math.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/rate_prompt.h"

namespace platform {

struct ServiceOverlayLayout {
  float unit = 30;        // one layout unit in pixels, from the screen's short side
  Rect screen;
  Rect adCard;            // the house ad's picture area
  Rect adClose;           // the close control (a round button, top right of the safe area)
  Rect adBadge;           // the small "Ad" tag, top left
  Rect bannerTop, bannerBottom;
  Rect rateCard;
  Rect rateTitle, rateMessage;
  Rect rateButtons[3];    // Rate, Later, Never from top to bottom

  // Pixels, origin bottom-left; `safeArea` keeps controls clear of notches and rounded corners.
  static ServiceOverlayLayout compute(int width, int height, Rect safeArea);

  Rect banner(BannerPosition p) const { return p == BannerPosition::TopCenter ? bannerTop : bannerBottom; }
  bool hitsAdClose(Vec2 p) const;
  std::optional<RateChoice> rateChoiceAt(Vec2 p) const;
};

}  // namespace platform
