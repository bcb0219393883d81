#include "content/ui/LevelTally.h"

#include <string>

#include "ball/Ball_player.h"
#include "levelflow/GlobalVariables.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

void LevelTally::Update() {
  if (!ball) return;
  const int state = ball->game_started;
  if (state != lastState_ && (state == 3 || state == 4)) {
    if (level != GlobalVariables::level) {
      level = GlobalVariables::level;
      bursts = perfects = 0;
    }
    ++bursts;
    if (state == 4) ++perfects;
  }
  lastState_ = state;
}

int LevelStars::starsFor(int perfects, int bursts) {
  if (bursts <= 0) return 1;
  if (perfects >= bursts) return 3;
  return 2 * perfects >= bursts ? 2 : 1;
}

void LevelStars::OnEnable() {
  if (!tally) return;
  // The panel opens after the level was raised: the counts are the finished level's when they
  // were made at the level before.
  const bool current = tally->level == GlobalVariables::level - 1;
  const int bursts = current ? tally->bursts : 0, perfects = current ? tally->perfects : 0;
  const int lit = starsFor(perfects, bursts);
  // Middle first, then left, then right.
  const int order[3] = {1, 0, 2};
  for (int i = 0; i < 3 && i < int(stars.size()); ++i) {
    auto* img = stars[size_t(order[i])]->GetComponent<platform::Image>();
    if (img) img->color = i < lit ? platform::Rgba(1, 1, 1, 1) : platform::Rgba(0.25f, 0.2f, 0.4f, 0.9f);
  }
  if (caption)
    caption->text = bursts > 0 ? "PERFECT " + std::to_string(perfects) + " / " + std::to_string(bursts) : "";
}
