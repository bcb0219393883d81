// The rate-the-app prompt: shown when the player has played enough, or on demand; and the local
// prompt we ship, whose counts persist in a small key=value state file.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/settings.h"
#include "platform/services/service_words.h"

namespace platform {

enum class RateChoice { Rate, Later, Never };

struct RatePromptView {
  bool visible = false;
  std::string title;
  std::string message;
};

class RatePrompt {
 public:
  virtual ~RatePrompt() = default;
  // Shows the prompt if the display conditions are met; `closed` is called from update()
  // after the prompt closes. Not called at all when the prompt is not shown.
  virtual void showIfAllowed(std::function<void()> closed) = 0;
  // Shows the prompt regardless of the conditions, with no closed callback.
  virtual void showNow() = 0;
  virtual void countCustomEvent() = 0;
  // Once per frame from the main loop with the frame's real seconds: play time, callbacks.
  virtual void update(double realDeltaSeconds) = 0;

  // For prompts the game draws itself; a prompt that draws its own UI shows nothing here.
  virtual const RatePromptView& view() const;
  virtual void choose(RateChoice /*choice*/) {}
};

// Thresholds are settings. A first showing waits for rate.min_app_starts (3), rate.min_custom_events
// (5), rate.min_play_seconds (600) of play and rate.min_real_seconds (86400) of wall-clock time since
// the first start; after "later" it waits for rate.postpone_app_starts (5) more app starts,
// rate.postpone_play_seconds (600) more play and rate.postpone_real_seconds (86400) more wall-clock time.
class LocalRatePrompt : public RatePrompt {
 public:
  enum class Decision { None, Later, Never, Rated };
  struct State {
    int64_t appStarts = 0;
    int64_t customEvents = 0;
    double playSeconds = 0;
    double firstStartTime = 0;  // wall clock, seconds since the epoch
    Decision decision = Decision::None;
    int64_t postponedAtAppStart = 0;  // app starts counted when "later" was chosen
    double postponedAtPlaySeconds = 0;
    double postponedAtTime = 0;       // wall clock when "later" was chosen
  };

  // Counts this construction as one app start and saves at once. `wallClock` gives seconds since
  // the epoch (the device's clock, virtual in headless runs); without one the system clock serves.
  LocalRatePrompt(std::string stateFilePath, const Settings& settings,
                  std::function<void(const std::string& url)> openUrl, std::string storeUrl,
                  std::function<double()> wallClock = nullptr);
  ~LocalRatePrompt() override;  // saves the play time not yet written
  LocalRatePrompt(const LocalRatePrompt&) = delete;
  LocalRatePrompt& operator=(const LocalRatePrompt&) = delete;

  void showIfAllowed(std::function<void()> closed) override;
  void showNow() override;
  void countCustomEvent() override;
  void update(double realDeltaSeconds) override;
  const RatePromptView& view() const override { return view_; }
  void setWords(const ServiceWords& words) {
    view_.title = words.rateTitle;
    view_.message = words.rateMessage;
  }
  // Closes the prompt; Rate opens the store page. Ignored while the prompt is hidden.
  void choose(RateChoice choice) override;

  bool allowed() const;
  const State& state() const { return state_; }

 private:
  void load();
  void save();
  void show();

  std::string path_;
  std::function<void(const std::string&)> openUrl_;
  std::string storeUrl_;
  std::function<double()> wallClock_;
  int64_t minAppStarts_;
  int64_t minCustomEvents_;
  double minPlaySeconds_;
  double minRealSeconds_;
  int64_t postponeAppStarts_;
  double postponePlaySeconds_;
  double postponeRealSeconds_;

  State state_;
  double unsavedPlaySeconds_ = 0;
  std::string saveText_;  // the last save's bytes; its room is reused by the next
  bool saveFailed_ = false;
  RatePromptView view_;
  std::function<void()> closed_;
  std::vector<std::function<void()>> queued_;
};

}  // namespace platform
