// The five outside services the game uses, built together from settings and ticked together
// by the main loop.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/settings.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/analytics.h"
#include "platform/services/leaderboard.h"
#include "platform/services/rate_prompt.h"
#include "platform/services/service_settings.h"
#include "platform/services/service_words.h"
#include "platform/services/share_sheet.h"

namespace platform {

struct Services {
  std::unique_ptr<AdMediation> ads;
  std::unique_ptr<Analytics> analytics;
  std::unique_ptr<Leaderboard> leaderboard;
  std::unique_ptr<ShareSheet> share;
  std::unique_ptr<RatePrompt> rate;
  ServiceSettings ids;

  // Once per frame: game time (seconds since start) for the ads, real frame seconds for the
  // rate prompt's play time. Every service's callbacks are delivered from here.
  void update(double gameTime, double realDelta);
};

// The services we ship: house ads, analytics to "<dataDir>/analytics.jsonl", a leaderboard in
// "<dataDir>/leaderboard.txt", the desktop share sheet and the rate prompt with its state in
// "<dataDir>/rate_prompt.txt". `openUrl` opens the store page; `wallClock` (seconds since the epoch,
// the system clock when empty) times the rate prompt's real-time waits. Returns null with `*error`
// set (one line per bad setting) when the account settings do not validate. `words` are what the
// house ads and the rate prompt say.
std::unique_ptr<Services> makeLocalServices(const Settings& settings, const std::string& dataDir, uint64_t seed,
                                            std::function<void(const std::string&)> openUrl, std::string* error,
                                            std::function<double()> wallClock = nullptr,
                                            const ServiceWords& words = {});

}  // namespace platform
