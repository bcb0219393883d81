/*
 * Fills a new ServiceWords with the game's fixed texts for the interstitial, rewarded and banner
 * ads and the rate prompt, and returns it by value.
 */
#include "content/service_words.h"

platform::ServiceWords gameServiceWords() {
  platform::ServiceWords w;
  w.interstitialTitle = "Splodge Pop";
  w.interstitialBody = "Drop, tap, splash! Stop the jelly ball inside the cube.";
  w.rewardedTitle = "Keep your run going";
  w.rewardedBody = "Watch to the end and your level continues.";
  w.bannerText = "Splodge Pop - how high can you splash?";
  w.rateTitle = "Enjoying Splodge Pop?";
  w.rateMessage = "If popping jelly makes you smile, please take a moment to rate the game. Thank you!";
  return w;
}
