// The account values the outside services need (SDK key, ad units, leaderboard, store page),
// read from settings and checked for their formats before any service starts.
#pragma once
#include <string>
#include <vector>

#include "platform/core/settings.h"

namespace platform {

struct ServiceSettings {
  std::string sdkKey;           // ads.sdk_key: 86 characters of A-Z a-z 0-9 - _
  std::string interstitialAdId; // ads.interstitial_unit: 16 lowercase hex digits
  std::string rewardedAdId;     // ads.rewarded_unit
  std::string bannerAdUnitId;   // ads.banner_unit
  std::string leaderboardId;    // leaderboard.high_score_id: 18 characters of A-Z a-z 0-9 - _
  std::string storeUrl;         // store.url: https://...
};

// Fills `out` with whatever is set and returns one line per missing or malformed value; empty
// when all are good. The lines name the key and the rule, never the value: these are secrets.
// The services' numbers (ad timings, rate prompt thresholds) and switches are checked too: one
// outside its bounds or not a number is a start-up error, not a silent fallback.
std::vector<std::string> validateServiceSettings(const Settings& settings, ServiceSettings& out);

}  // namespace platform
