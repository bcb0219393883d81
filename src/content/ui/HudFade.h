// Keeps the HUD out of the way: it fades out under any full-screen panel or menu (whose dim
// layer would otherwise let the big score peek through), and the score label fades while the
// ball is behind it, so the HUD never hides the ball.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

namespace platform {
class Camera;
class GameObject;
class Text;
class Image;
class Slider;
}  // namespace platform

class HudFade : public platform::Cloneable<HudFade, platform::Behaviour> {
 public:
  std::vector<platform::GameObject*> covers;  // panels and menus that hide the HUD while up
  std::vector<platform::Text*> texts;
  std::vector<platform::Image*> images;
  platform::Slider* slider = nullptr;
  platform::Text* scoreLabel = nullptr;       // also fades while the ball is under it
  platform::GameObject* ball = nullptr;
  float fadeSeconds = 0.15f;
  float overBallAlpha = 0.18f;

  void Start() override;
  void Update() override;
  // A cover just came up: the HUD goes at once, in the very frame the panel is first drawn.
  void hideNow();

 private:
  void apply();
  bool ballUnder(const platform::Text& label) const;
  // The main camera, looked for among all objects again only once the scene's shape moves.
  const platform::Camera* camera() const;
  float shown_ = 1, scoreShown_ = 1;
  std::vector<float> textAlpha_, imageAlpha_;
  platform::Rgba sliderBack_{}, sliderFill_{};
  bool started_ = false;
  mutable const platform::GameObject* cameraObject_ = nullptr;
  mutable uint64_t cameraShape_ = ~uint64_t{0};
};

// On each panel that covers the HUD: tells the fade the moment the panel opens.
class HudCover : public platform::Cloneable<HudCover, platform::Behaviour> {
 public:
  HudFade* fade = nullptr;
  void OnEnable() override {
    if (fade) fade->hideNow();
  }
};
