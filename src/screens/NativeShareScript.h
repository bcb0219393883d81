// Keeps a screenshot of the first burst of each scene and hands it, with a challenge text and the
// store page, to the system share sheet when the player presses share.
#pragma once
#include <string>

#include "platform/scene/behaviour.h"

class NativeShareScript : public platform::Cloneable<NativeShareScript, platform::Behaviour> {
 public:
  // Path of the last screenshot taken in this scene; empty until the first capture.
  std::string filePath;

  // Called by the ball at the first burst: captures the screen 0.3 s later.
  void ScreenshotNShare();
  // Bound to the share button.
  void ShareNow();

  static constexpr const char* kSubject = "Splodge Pop";
  static constexpr const char* kChallenge = "Can you beat my score in this Jelly splashing game?\n";

 private:
  platform::Routine TakeScreenshotAndShare();
};
