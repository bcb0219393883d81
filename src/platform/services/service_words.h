// What the shipped services say on screen. The platform's own words are plain; a game gives
// its own through makeLocalServices.
#pragma once
#include <string>

namespace platform {

struct ServiceWords {
  std::string interstitialTitle = "Advertisement";
  std::string interstitialBody = "An advertisement would show here.";
  std::string rewardedTitle = "Rewarded video";
  std::string rewardedBody = "Watch to the end for your reward.";
  std::string bannerText = "Advertisement";
  std::string rateTitle = "Enjoying the game?";
  std::string rateMessage = "Please take a moment to rate it. Thank you!";
  std::string copiedNote = "Copied to clipboard";  // after a share on the desktop
};

}  // namespace platform
