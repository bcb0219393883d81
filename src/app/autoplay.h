// Plays like a good player: taps when the ball is centred on the target, waits for a gap in the
// hazards before a drop, and on menus and panels presses what a player would.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/input_state.h"

class GameSession;
namespace platform {
class Button;
class Collider2D;
class GameObject;
}

class Autoplay {
 public:
  explicit Autoplay(GameSession& session) : s_(session) {}
  // Adds this frame's presses to `in` (called before the scene runs the frame).
  void apply(platform::InputState& in);

 private:
  bool pressButton(platform::InputState& in, const char* nameContains);
  void tap(platform::InputState& in, platform::Vec2 at);
  // Whether a drop started now reaches the target without meeting a hazard piece, by
  // extrapolating each piece's recent motion along the ball's predicted fall.
  bool dropLooksSafe() const;
  void trackHazards();
  bool shouldStop() const;

  GameSession& s_;
  bool releasePending_ = false;
  platform::Vec2 pressedAt_{};  // a release lands where the press was
  int cooldown_ = 0;       // frames to wait before the next press
  int waitedForGap_ = 0;   // frames spent waiting for the hazards to clear
  struct Track {
    platform::Vec3 p[3];  // world positions, newest first
    float a[3];           // z angles in degrees, newest first
    int n = 0;
    uint64_t frame = 0;
  };
  std::unordered_map<const void*, Track> tracks_;
  std::vector<platform::GameObject*> watched_;  // the active hazard pieces and targets
  uint64_t shapeSeen_ = ~uint64_t(0);           // the scene shape watched_ was found in
  struct Piece {
    const platform::Collider2D* col;
    platform::Vec3 p;  // where it stands now
    float angle;       // z, in degrees
    platform::Vec3 scale;
    platform::Vec3 vel{}, acc{};  // per frame, and per frame each frame
    float w = 0;                  // degrees per frame
  };
  mutable std::vector<Piece> pieces_;  // the hazard pieces a drop looked at (kept: no allocation per frame)
  std::vector<platform::Button*> buttons_;  // this frame's active buttons
  int loadSeen_ = -1;
};
