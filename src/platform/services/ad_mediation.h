// The ad-mediation service the game's ad controller talks to, and the house-ad network we ship.
// Single-threaded: every callback and event is delivered inside update(), never inside a request.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/services/service_words.h"

namespace platform {

enum class BannerPosition { TopCenter, BottomCenter };
enum class AdKind { None, Interstitial, Rewarded };

// Error codes carried by the failure events. The game receives them and ignores them.
namespace ad_error {
constexpr int kNoFill = 204;          // the network had no ad to serve
constexpr int kNotInitialized = -1;   // a load before initialisation finished
constexpr int kNotReady = -2;         // a show of a unit that is not loaded
constexpr int kAlreadyShowing = -3;   // a show while another ad covers the screen
}  // namespace ad_error

// Subscribe by assigning; an empty member is simply not called.
struct AdEvents {
  using UnitFn = std::function<void(const std::string& unit)>;
  using UnitErrorFn = std::function<void(const std::string& unit, int errorCode)>;
  UnitFn interstitialLoaded;
  UnitErrorFn interstitialLoadFailed;
  UnitErrorFn interstitialDisplayFailed;
  UnitFn interstitialHidden;
  UnitFn rewardedLoaded;
  UnitErrorFn rewardedLoadFailed;
  UnitErrorFn rewardedDisplayFailed;
  UnitFn rewardedDisplayed;
  UnitFn rewardedClicked;
  UnitFn rewardedHidden;
  std::function<void(const std::string& unit, const std::string& label, int amount)> rewardedReceivedReward;
};

// A full-screen ad as the renderer draws it and the autoplay closes it.
struct AdOverlay {
  bool visible = false;
  AdKind kind = AdKind::None;
  double secondsLeft = 0;  // game seconds until the close control works
  bool closable = false;
  std::string title;
  std::string body;
};

struct BannerView {
  bool created = false;
  bool visible = false;
  Rgba background{};
  BannerPosition position = BannerPosition::BottomCenter;
  std::string text;
};

class AdMediation {
 public:
  virtual ~AdMediation() = default;

  // The key goes to the network once, before initialize(). It is never logged.
  virtual void setSdkKey(std::string key) = 0;
  // Called once, from update(), when initialisation has finished.
  virtual void setInitializedCallback(std::function<void()> done) = 0;
  virtual void initialize() = 0;

  // Loads start now; the outcome arrives later as a loaded or load-failed event.
  virtual void loadInterstitial(const std::string& unit) = 0;
  virtual bool isInterstitialReady(const std::string& unit) const = 0;
  virtual void showInterstitial(const std::string& unit) = 0;
  virtual void loadRewarded(const std::string& unit) = 0;
  virtual bool isRewardedReady(const std::string& unit) const = 0;
  virtual void showRewarded(const std::string& unit) = 0;

  virtual void createBanner(const std::string& unit, BannerPosition position) = 0;
  virtual void setBannerBackgroundColor(const std::string& unit, Rgba colour) = 0;
  virtual void showBanner(const std::string& unit) = 0;
  virtual void hideBanner(const std::string& unit) = 0;

  // Once per frame from the main loop, with the current game time in seconds.
  virtual void update(double gameTime) = 0;

  // What is on screen, for networks whose ads the game draws itself. A network that
  // draws its own ads reports nothing visible and refuses closeOverlay().
  virtual const AdOverlay& overlay() const;
  virtual const BannerView& banner() const;
  // The player pressed the overlay's close control; false when it cannot close (yet).
  virtual bool closeOverlay() { return false; }

  AdEvents& events() { return events_; }

 protected:
  AdEvents events_;
};

// House ads served locally. Timings come from settings (seconds of game time):
//   ads.load_latency_s (1.0), ads.load_failure_rate (0.0), ads.interstitial_min_s (0),
//   ads.reward_countdown_s (5). Load failures draw from a generator seeded by `seed`.
class LocalAdNetwork : public AdMediation {
 public:
  LocalAdNetwork(const Settings& settings, uint64_t seed);

  void setSdkKey(std::string key) override;
  void setInitializedCallback(std::function<void()> done) override;
  void initialize() override;

  void loadInterstitial(const std::string& unit) override { load(AdKind::Interstitial, unit); }
  bool isInterstitialReady(const std::string& unit) const override { return ready(AdKind::Interstitial, unit); }
  void showInterstitial(const std::string& unit) override { show(AdKind::Interstitial, unit); }
  void loadRewarded(const std::string& unit) override { load(AdKind::Rewarded, unit); }
  bool isRewardedReady(const std::string& unit) const override { return ready(AdKind::Rewarded, unit); }
  void showRewarded(const std::string& unit) override { show(AdKind::Rewarded, unit); }

  void createBanner(const std::string& unit, BannerPosition position) override;
  void setBannerBackgroundColor(const std::string& unit, Rgba colour) override;
  void showBanner(const std::string& unit) override;
  void hideBanner(const std::string& unit) override;

  void update(double gameTime) override;

  const AdOverlay& overlay() const override { return overlay_; }
  const BannerView& banner() const override { return banner_; }
  bool closeOverlay() override;

  bool initialized() const { return initialized_; }
  // The texts of the ads shown from now on.
  void setWords(const ServiceWords& words) { words_ = words; }

  // What a rewarded ad pays out; the game ignores both.
  static constexpr const char* kRewardLabel = "continue";
  static constexpr int kRewardAmount = 1;

 private:
  struct UnitState {
    bool loading = false;
    bool ready = false;
  };
  struct Pending {
    double due;
    uint64_t seq;
    std::function<void()> deliver;
  };

  void load(AdKind kind, const std::string& unit);
  bool ready(AdKind kind, const std::string& unit) const;
  void show(AdKind kind, const std::string& unit);
  void deliverLoad(AdKind kind, const std::string& unit, bool ok, int errorCode);
  void displayFailed(AdKind kind, const std::string& unit, int errorCode);
  void queue(double delay, std::function<void()> deliver);
  void refreshOverlay();
  std::map<std::string, UnitState>& units(AdKind kind);
  const std::map<std::string, UnitState>& units(AdKind kind) const;

  double loadLatency_;
  double failureRate_;
  double interstitialMin_;
  double rewardCountdown_;
  Random random_;

  bool hasKey_ = false;
  bool initStarted_ = false;
  bool initialized_ = false;
  std::function<void()> initializedCallback_;

  double now_ = 0;
  bool clockStarted_ = false;
  uint64_t nextSeq_ = 0;
  std::vector<Pending> pending_;
  std::vector<Pending> due_;  // this frame's answers (kept for its capacity)

  std::map<std::string, UnitState> interstitials_;
  std::map<std::string, UnitState> rewarded_;

  ServiceWords words_;
  AdOverlay overlay_;
  std::string overlayUnit_;
  double overlayShownAt_ = 0;
  double overlayMinSeconds_ = 0;

  BannerView banner_;
  std::string bannerUnit_;
};

}  // namespace platform
